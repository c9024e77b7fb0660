// The series dictionary of a study: its set and cached lists, sub-numbers, the image look-up,
// clearing, the sorted list over series whose display order forms a cycle, and the merge of a
// new series into the dictionary.
#include "StudyTestSupport.h"

#include "objectmodel/ImageList_C.h"

#include <algorithm>

using namespace studytest;

namespace {

class SeriesDict : public ::testing::Test {
protected:
    StudyPtr MakeStudy(const std::string& uid)
    {
        return m_closer.Keep(Study_C::Create(MakeRecord(uid), false));
    }
    // Puts a sample object with the given UIDs into the store. A frame count of 0 or 1 keeps the
    // default sample of CopySpec; a higher one, as the frame look-up test needs, switches to the
    // MR sample.
    ObjectPtr Copy(const std::string& studyUid, const std::string& seriesUid, const std::string& sopUid,
                   std::int32_t frames = 0)
    {
        CopySpec spec;
        spec.studyUid = studyUid;
        spec.seriesUid = seriesUid;
        spec.sopUid = sopUid;
        spec.frames = frames;
        if (frames > 1)
            spec.sample = "MR_small.dcm";
        return m_store.Add(spec);
    }

    StudyCloser m_closer;
    SampleStore m_store;
};

}

TEST_F(SeriesDict, InsertsEachSeriesOnceAndKeepsItsListsUntilTheSetChanges)
{
    const StudyPtr study = MakeStudy(kRoot + "10");
    SeriesDict_C& dict = study->GetSeriesDict();
    // Held to the end of the test because later checks compare lists by address: another address
    // means that a new list was built, the same address that the cached one was handed out.
    const auto empty = dict.GetSeriesList(false);
    EXPECT_TRUE(empty.empty()) << "an empty dictionary gives an empty list";
    EXPECT_EQ(dict.GetSeriesCount(true), 0u);
    EXPECT_TRUE(dict.GetSortedSeriesList(true).empty());
    EXPECT_FALSE(dict.Insert(nullptr));

    // MakeSeries also enters the series into the dictionary, which is why the explicit Insert of
    // it below is refused.
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "10.1");
    const auto plain = dict.GetSeriesList(false);
    const auto sorted = dict.GetSortedSeriesList(false);
    // The change gives a new list instead of altering the old one, so a caller still going through
    // the earlier list is not disturbed.
    EXPECT_NE(&plain.Get(), &empty.Get());
    EXPECT_EQ(&dict.GetSeriesList(false).Get(), &plain.Get()) << "the same list without an Insert";
    EXPECT_FALSE(dict.Insert(series)) << "the same series again";
    EXPECT_EQ(&dict.GetSeriesList(false).Get(), &plain.Get()) << "a refused Insert keeps the lists";
    EXPECT_EQ(&dict.GetSortedSeriesList(false).Get(), &sorted.Get());

    const SeriesPtr other = SampleStore::MakeSeries(study, kRoot + "10.2");
    EXPECT_NE(&dict.GetSeriesList(false).Get(), &plain.Get());
    const auto list = dict.GetSeriesList(false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*list.begin(), series) << "creation order";
}

TEST_F(SeriesDict, SubNumbersTellApartSeriesOfOneUidAndNumber)
{
    // One series of a case. A number of -1 before the call means that none was given yet; -1 as
    // the expected value means that the series needs none, being alone with its UID and series
    // number.
    struct Member {
        std::string uid;
        std::int32_t number;
        std::int32_t subNumberBefore;
        std::string firstImage; // empty: no image
        std::int32_t expected;
    };
    struct Case {
        const char* name;
        std::vector<Member> members;
    };
    const std::string a = kRoot + "11.1";
    const std::string b = kRoot + "11.2";
    // In the first case 11.9.1 orders before 11.9.2, so the second series gets 1 and the first 2,
    // while the lone one keeps -1. In the second case 1 and 3 are kept and the newcomer gets 4,
    // one above the highest; the gap at 2 is not filled. In the last case UID and number differ as
    // a pair, so each series is alone and the earlier 2 is taken back to -1.
    const Case cases[] = {
        {"two series of one UID and number, by their first image; a lone one",
         {{a, 1, -1, kRoot + "11.9.2", 2}, {a, 1, -1, kRoot + "11.9.1", 1}, {b, 1, -1, kRoot + "11.9.3", -1}}},
        {"a group holding 1 and 3 plus a new member",
         {{a, 4, 1, kRoot + "11.8.1", 1}, {a, 4, 3, kRoot + "11.8.2", 3}, {a, 4, -1, kRoot + "11.8.3", 4}}},
        {"a series without images comes first in its group",
         {{a, 5, -1, kRoot + "11.7.1", 2}, {a, 5, -1, "", 1}}},
        {"another series number is another group", {{a, 6, -1, kRoot + "11.6.1", -1}, {a, 7, 2, "", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StudyPtr study = MakeStudy(kRoot + "11");
        std::vector<SeriesPtr> series;
        for (const Member& member : c.members) {
            // Two members with the same UID still become two series, because the dictionary
            // refuses only a series object it already holds, not a repeated UID.
            SeriesPtr made = SampleStore::MakeSeries(study, member.uid, member.number);
            made->SetSubNumber(member.subNumberBefore);
            if (!member.firstImage.empty())
                SampleStore::AddImage(made, Copy(kRoot + "11", member.uid, member.firstImage));
            series.push_back(made);
        }
        // Called once after all members and their images exist, since a member's number depends on
        // the others in its group and on their first images.
        study->GetSeriesDict().AssignSubNumbers();
        for (std::size_t i = 0; i < series.size(); ++i)
            EXPECT_EQ(series[i]->GetSubNumber(), c.members[i].expected) << "member " << i;
        study->Clear();
    }
}

TEST_F(SeriesDict, SeriesWithADerivedImageLeaveTheFilteredListAtOnce)
{
    const StudyPtr study = MakeStudy(kRoot + "12");
    SeriesDict_C& dict = study->GetSeriesDict();
    const SeriesPtr source = SampleStore::MakeSeries(study, kRoot + "12.1");
    const ImagePtr original = SampleStore::AddImage(source, Copy(kRoot + "12", kRoot + "12.1", kRoot + "12.1.1"));
    const SeriesPtr projections = SampleStore::MakeSeries(study, kRoot + "12.2");
    const ImagePtr projection = SampleStore::AddImage(projections, Copy(kRoot + "12", kRoot + "12.2", kRoot + "12.2.1"));
    // These queries come before the change on purpose: they fill the cached lists and the kept
    // answer about derived images, so that the checks below can show these being dropped.
    EXPECT_EQ(dict.GetSeriesCount(true), 2u);
    EXPECT_EQ(dict.GetSortedSeriesList(true).size(), 2u);
    EXPECT_FALSE(projections->HasDerivedImages());

    // The reference names the image of the first series, which turns this one into a derived
    // image. Nothing is inserted into the dictionary, so the change has to reach the cached lists
    // from the image itself.
    projection->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", kRoot + "12.1.1", -1});
    EXPECT_EQ(dict.GetSortedSeriesList(true).size(), 1u) << "the cached lists are not used any more";
    EXPECT_TRUE(projections->HasDerivedImages());
    EXPECT_EQ(dict.GetSeriesCount(true), 1u);
    EXPECT_EQ(dict.GetSeriesCount(false), 2u);
    EXPECT_EQ(*dict.GetSeriesList(true).begin(), source);
    EXPECT_EQ(projection->GetSourceSeries(), source) << "the series of the first referenced image present";

    projections->Clear();
    EXPECT_FALSE(projections->HasDerivedImages()) << "Clear drops the kept answer";
}

TEST_F(SeriesDict, FindsImagesByInstanceAndFrame)
{
    const StudyPtr study = MakeStudy(kRoot + "13");
    SeriesDict_C& dict = study->GetSeriesDict();
    // One object is used in two series: as a whole image of three frames in the first, and as an
    // image of frame 3 alone in the second.
    const ObjectPtr multiFrame = Copy(kRoot + "13", kRoot + "13.1", kRoot + "13.1.1", 3);
    ASSERT_TRUE(multiFrame);
    const SeriesPtr whole = SampleStore::MakeSeries(study, kRoot + "13.1");
    const ImagePtr wholeImage = SampleStore::AddImage(whole, multiFrame);
    // The cases below rest on this count, so the test ends here if the copy did not get its three
    // frames.
    ASSERT_EQ(wholeImage->GetFrameCount(false), 3);
    const SeriesPtr frames = SampleStore::MakeSeries(study, kRoot + "13.2");
    const ImagePtr frameImage = SampleStore::AddImage(frames, multiFrame, 3);
    const ObjectPtr single = Copy(kRoot + "13", kRoot + "13.3", kRoot + "13.3.1");
    const SeriesPtr singles = SampleStore::MakeSeries(study, kRoot + "13.3");
    const ImagePtr singleImage = SampleStore::AddImage(singles, single);

    struct Case {
        const char* name;
        std::string uid;
        std::int32_t frame;
        ImagePtr expected;
    };
    // FindImage counts frames from zero: in a three-frame image 2 is still held, while 3 is beyond
    // the end. That image ends the search with null even though the second series has an image
    // with frame value 3. For a single-frame image the frame is ignored, so 5 finds it.
    const Case cases[] = {
        {"a frame the whole image holds", kRoot + "13.1.1", 2, wholeImage},
        {"frame 3 of the whole three-frame image ends the search", kRoot + "13.1.1", 3, nullptr},
        {"a single-frame image whatever the frame", kRoot + "13.3.1", 5, singleImage},
        {"an unknown instance", kRoot + "13.9", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dict.FindImage(c.uid, c.frame), c.expected);
    }
    // Here the frame must equal the one in the image's key: 3 finds the single-frame series and -1
    // the image added without a frame. The 0 below finds nothing, although FindImage takes any
    // frame for that same image.
    EXPECT_EQ(dict.FindSeriesOfImage(kRoot + "13.1.1", 3), frames) << "the series' own look-up by key";
    EXPECT_EQ(dict.FindSeriesOfImage(kRoot + "13.3.1", -1), singles);
    EXPECT_EQ(dict.FindSeriesOfImage(kRoot + "13.3.1", 0), nullptr);
    EXPECT_EQ(frameImage->GetSeries(), utility::intrusive_ptr<odm::Series>(frames.get()));
}

TEST_F(SeriesDict, ClearEmptiesTheSeriesThatOthersStillHold)
{
    const StudyPtr study = MakeStudy(kRoot + "14");
    const SeriesPtr series = SampleStore::MakeSeries(study, kRoot + "14.1");
    SampleStore::AddImage(series, Copy(kRoot + "14", kRoot + "14.1", kRoot + "14.1.1"));
    ASSERT_EQ(series->GetImageCount(), 1);
    // The test still holds the series, so its images would stay if Clear merely let go of its
    // references; it has to empty each series as well.
    study->GetSeriesDict().Clear();
    EXPECT_EQ(study->GetSeriesDict().GetSeriesCount(false), 0u);
    EXPECT_EQ(series->GetImageCount(), 0);
}

// A, B and C of one study with equal modality, numbers and dates: A has an image, B none, C an
// image acquired before A's. The display order runs A before B before C before A.
TEST_F(SeriesDict, SortedListOfACycleHoldsEachSeriesOnce)
{
    const StudyPtr study = MakeStudy(kRoot + "15");
    // All images get the same day, so the time alone decides between them: C with 80000 lies
    // before A with 120000. The lambda returns nothing because ASSERT_GE may only be used in a
    // void function.
    const auto addAcquired = [&](const SeriesPtr& series, const std::string& uid, std::int32_t time) {
        const ObjectPtr object = Copy(kRoot + "15", series->GetSeriesUID(), uid);
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, nullptr);
        slice->SetInstanceKey({uid, -1, 1});
        slice->SetAcquisitionDate(2451545);
        slice->SetAcquisitionTime(time);
        ASSERT_GE(series->AddImage(ImagePtr(slice), false), 0);
    };
    const SeriesPtr a = SampleStore::MakeSeries(study, kRoot + "15.1", 1);
    addAcquired(a, kRoot + "15.1.1", 120000);
    const SeriesPtr b = SampleStore::MakeSeries(study, kRoot + "15.2", 1);
    const SeriesPtr c = SampleStore::MakeSeries(study, kRoot + "15.3", 1);
    addAcquired(c, kRoot + "15.3.1", 80000);
    // A positive result means that the left series runs before the right one. The three checks
    // establish the cycle first, as the rest would show nothing without it.
    ASSERT_GT(a->Compare(b), 0);
    ASSERT_GT(b->Compare(c), 0);
    ASSERT_GT(c->Compare(a), 0);

    const auto sorted = study->GetSeriesDict().GetSortedSeriesList(false);
    // A cycle has no right order, so only membership is compared: both pointer lists are sorted by
    // address, which exposes a series that is missing or listed twice. A plain std::sort with such
    // a comparison would be undefined behaviour, as it needs a strict weak ordering.
    std::vector<const void*> got;
    for (const SeriesPtr& series : sorted)
        got.push_back(series.get());
    std::sort(got.begin(), got.end());
    std::vector<const void*> expected{a.get(), b.get(), c.get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
}
