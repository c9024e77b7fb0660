// The main frame's orders over series, images and image-set entries and studies, and its
// questions about the recently loaded studies.
#include "frames/main/SeriesOrders.h"
#include "frames/main/StudyQueries.h"

#include "app/state/Global_C.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using frames::ImageOrder;
using ordertest::ImagePtr;
using ordertest::SeriesPtr;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// An entry shaped as an image set's: the image, two owned records and the display hints.
struct Entry {
    ImagePtr image;
    std::unique_ptr<std::string> initial;
    std::unique_ptr<std::string> current;
    std::uint32_t sectionOrientation = 0;
    bool cutLinesOff = false;
    std::uint8_t rotationSteps = 0;
};

std::vector<Entry> EntriesOf(const std::vector<ImagePtr>& images)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < images.size(); ++i) {
        Entry entry;
        entry.image = images[i];
        entry.initial = std::make_unique<std::string>("initial " + std::to_string(i));
        entry.current = std::make_unique<std::string>("current " + std::to_string(i));
        entry.sectionOrientation = static_cast<std::uint32_t>(i);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ImagePtr> ImagesOf(const std::vector<Entry>& entries)
{
    std::vector<ImagePtr> images;
    for (const Entry& entry : entries)
        images.push_back(entry.image);
    return images;
}

// ------------------------------------------------------------------ image order

struct TwoSeriesCase {
    const char* name;
    std::int32_t secondMode; // the first series sorts by position number, ascending
    ImageOrder order;
    // Indexes into {A1, A2, A3, B1, B2}: series A (number 1) comes first in display order.
    std::vector<int> expected;
};

class ImageOrderOfTwoSeries : public testing::TestWithParam<TwoSeriesCase> {};

TEST_P(ImageOrderOfTwoSeries, PlainListsAndEntriesKeepTheSeriesTogether)
{
    const TwoSeriesCase& c = GetParam();
    studytest::GlobalStateGuard state;
    studytest::StudyCloser closer;
    const utility::intrusive_ptr<odm::IStudy> study(
        closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "142.10"), false)).get());
    ordertest::SeriesMaker maker;
    // B is made first, so that neither creation nor address order gives the display order.
    const SeriesPtr b = maker.Series(2, c.secondMode, study);
    const SeriesPtr a = maker.Series(1, odm::SortMode::kPosition, study);
    const ImagePtr b2 = maker.Image(b, 2);
    const ImagePtr a3 = maker.Image(a, 3);
    const ImagePtr a1 = maker.Image(a, 1);
    const ImagePtr b1 = maker.Image(b, 1);
    const ImagePtr a2 = maker.Image(a, 2);
    const std::vector<ImagePtr> named{a1, a2, a3, b1, b2};
    std::vector<ImagePtr> expected;
    for (const int index : c.expected)
        expected.push_back(named[static_cast<std::size_t>(index)]);

    const std::vector<ImagePtr> input{b1, a3, b2, a1, a2};
    std::vector<ImagePtr> plain = input;
    frames::SortImages(plain, c.order);
    EXPECT_EQ(plain, expected);

    std::vector<Entry> entries = EntriesOf(input);
    frames::SortImageSetEntries(entries, c.order);
    EXPECT_EQ(ImagesOf(entries), expected);
    // Whole entries moved: each keeps the records it was made with.
    for (const Entry& entry : entries) {
        const auto from = static_cast<std::size_t>(std::find(input.begin(), input.end(), entry.image) - input.begin());
        ASSERT_TRUE(entry.initial && entry.current);
        EXPECT_EQ(*entry.initial, "initial " + std::to_string(from));
        EXPECT_EQ(*entry.current, "current " + std::to_string(from));
        EXPECT_EQ(entry.sectionOrientation, from);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ImageOrderOfTwoSeries,
    testing::Values(
        TwoSeriesCase{"ForwardBothAscending", odm::SortMode::kPosition, ImageOrder::kForward, {0, 1, 2, 3, 4}},
        TwoSeriesCase{"ReverseBothAscending", odm::SortMode::kPosition, ImageOrder::kReverse, {4, 3, 2, 1, 0}},
        TwoSeriesCase{"ForwardSecondDescending", odm::SortMode::kPosition + 1, ImageOrder::kForward, {0, 1, 2, 4, 3}},
        TwoSeriesCase{"ReverseSecondDescending", odm::SortMode::kPosition + 1, ImageOrder::kReverse, {3, 4, 2, 1, 0}}),
    [](const testing::TestParamInfo<TwoSeriesCase>& param) { return std::string(param.param.name); });

TEST(ImageOrder, AnEntryOfAReplacedImageHoldsTheReplacingImageAfterTheSort)
{
    ordertest::SeriesMaker maker;
    const SeriesPtr series = maker.Series(1);
    const ImagePtr first = maker.Image(series, 1);
    const ImagePtr second = maker.Image(series, 2);
    const ImagePtr third = maker.Image(series, 3);
    // The replacing image carries a number that puts it last.
    const ImagePtr replacing = maker.Replace(series, first, 4);
    ASSERT_EQ(first->GetLinkedImage(), replacing);

    std::vector<Entry> entries = EntriesOf({first, third, second});
    frames::SortImageSetEntries(entries, ImageOrder::kForward);
    EXPECT_EQ(ImagesOf(entries), (std::vector<ImagePtr>{second, third, replacing}));
    EXPECT_EQ(*entries[2].initial, "initial 0");

    // A plain list keeps the replaced image, in its own place.
    std::vector<ImagePtr> plain{third, first, second};
    frames::SortImages(plain, ImageOrder::kForward);
    EXPECT_EQ(plain, (std::vector<ImagePtr>{first, second, third}));
}

TEST(ImageOrder, ImagesWithoutASeriesComeBeforeEverySeriesAndAfterThemInReverse)
{
    ordertest::SeriesMaker maker;
    const SeriesPtr series = maker.Series(1);
    const ImagePtr one = maker.Image(series, 1);
    const ImagePtr two = maker.Image(series, 2);
    seriesstandin::ImageSpec wanted;
    wanted.uid = "1.2.826.0.1.3680043.10.543.142.99";
    wanted.instanceNumber = 0;
    const ImagePtr loose = seriesstandin::AsImage(seriesstandin::MakeImage(wanted));
    ASSERT_EQ(loose->GetSeries(), nullptr);
    for (const ImageOrder order : {ImageOrder::kForward, ImageOrder::kReverse}) {
        std::vector<Entry> entries = EntriesOf({two, nullptr, one, loose});
        frames::SortImageSetEntries(entries, order);
        // Among themselves they keep their order.
        const std::vector<ImagePtr> expected = order == ImageOrder::kForward
                                                   ? std::vector<ImagePtr>{nullptr, loose, one, two}
                                                   : std::vector<ImagePtr>{two, one, nullptr, loose};
        EXPECT_EQ(ImagesOf(entries), expected);
    }
}

// The plane modes compare within a tolerance, which is no strict weak order once positions lie
// within it of each other; the sort stays in the vector, keeps every entry once and still
// leaves no neighbouring pair of a series inverted.
class ImageOrderWithinTolerance : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"0.5"));
        Settings::ResetImageListSortCorrection();
    }
    void TearDown() override
    {
        Profile::DeleteRegistryValue(L"Settings", L"ImageListSortCorrection");
        Settings::ResetImageListSortCorrection();
    }
};

// One series in each of its sort modes, with the tolerance of the plane modes at 0.5: the
// image order follows the mode and the reverse image order is its exact mirror.
struct ModeCase {
    const char* name;
    std::int32_t mode;
    std::vector<int> expected; // indexes into {A, B, C}, made in that order
};

class ImageOrderOfOneSeries : public ImageOrderWithinTolerance, public testing::WithParamInterface<ModeCase> {};

TEST_P(ImageOrderOfOneSeries, FollowsTheSeriesModeAndMirrorsItInReverse)
{
    const ModeCase& c = GetParam();
    ordertest::SeriesMaker maker;
    const SeriesPtr series = maker.Series(1, c.mode);
    // Serial numbers go A, B, C; instance numbers B, C, A; acquisition numbers C, A, B; heights
    // A, B, C, with A and B within the tolerance of each other and C beyond both.
    const ImagePtr a = maker.Image(series, 3, 0.0, 0, 2);
    const ImagePtr b = maker.Image(series, 1, 0.3, 0, 3);
    const ImagePtr cImage = maker.Image(series, 2, 1.0, 0, 1);
    const std::vector<ImagePtr> named{a, b, cImage};
    std::vector<ImagePtr> forward;
    for (const int index : c.expected)
        forward.push_back(named[static_cast<std::size_t>(index)]);
    const std::vector<ImagePtr> reverse(forward.rbegin(), forward.rend());

    const std::vector<ImagePtr> input{cImage, a, b};
    for (const ImageOrder order : {ImageOrder::kForward, ImageOrder::kReverse}) {
        const std::vector<ImagePtr>& expected = order == ImageOrder::kForward ? forward : reverse;
        std::vector<ImagePtr> plain = input;
        frames::SortImages(plain, order);
        EXPECT_EQ(plain, expected);
        std::vector<Entry> entries = EntriesOf(input);
        frames::SortImageSetEntries(entries, order);
        EXPECT_EQ(ImagesOf(entries), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ImageOrderOfOneSeries,
    testing::Values(ModeCase{"Serial", odm::SortMode::kSerial, {0, 1, 2}},
                    ModeCase{"SerialDescending", odm::SortMode::kSerial + 1, {2, 1, 0}},
                    ModeCase{"Position", odm::SortMode::kPosition, {1, 2, 0}},
                    ModeCase{"PositionDescending", odm::SortMode::kPosition + 1, {0, 2, 1}},
                    ModeCase{"Acquisition", odm::SortMode::kAcquisition, {2, 0, 1}},
                    ModeCase{"AcquisitionDescending", odm::SortMode::kAcquisition + 1, {1, 0, 2}},
                    ModeCase{"Plane", odm::SortMode::kPlane, {0, 1, 2}},
                    ModeCase{"PlaneDescending", odm::SortMode::kPlane + 1, {2, 1, 0}},
                    // A and B lie within the tolerance, so their instance numbers decide.
                    ModeCase{"PlaneWithTolerance", odm::SortMode::kPlaneWithTolerance, {1, 0, 2}},
                    ModeCase{"PlaneWithToleranceDescending", odm::SortMode::kPlaneWithTolerance + 1, {2, 0, 1}}),
    [](const testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.name); });

TEST_F(ImageOrderWithinTolerance, TwentyThousandEntriesSortInsideTheVector)
{
    ASSERT_DOUBLE_EQ(odm::GetSortTolerance(), 0.5);
    std::mt19937 random(142);
    std::uniform_real_distribution<double> jitter(-0.45, 0.45);
    std::uniform_int_distribution<int> number(0, 50);
    ordertest::SeriesMaker maker;
    const std::vector<SeriesPtr> series{maker.Series(1, odm::SortMode::kPlaneWithTolerance),
                                        maker.Series(2, odm::SortMode::kPlaneWithTolerance + 1)};
    constexpr int kCount = 20000;
    std::vector<ImagePtr> images;
    images.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        images.push_back(maker.Image(series[i % 2], number(random), (i % 7) * 0.3 + jitter(random)));
    std::shuffle(images.begin(), images.end(), random);

    for (const ImageOrder order : {ImageOrder::kForward, ImageOrder::kReverse}) {
        std::vector<Entry> entries = EntriesOf(images);
        frames::SortImageSetEntries(entries, order);
        ASSERT_EQ(entries.size(), images.size());
        std::set<const odm::Image*> seen;
        for (const Entry& entry : entries)
            seen.insert(entry.image.get());
        EXPECT_EQ(seen.size(), images.size());
        // The series stay together, in display order or its reverse.
        const SeriesPtr& leading = order == ImageOrder::kForward ? series[0] : series[1];
        const auto firstOfOther = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
            return entry.image->GetSeries().get() != leading.get();
        });
        EXPECT_EQ(firstOfOther - entries.begin(), kCount / 2);
        EXPECT_TRUE(std::all_of(firstOfOther, entries.end(),
                                [&](const Entry& entry) { return entry.image->GetSeries().get() != leading.get(); }));
        // Inside each series no image goes before its predecessor under the series' mode (or
        // its mirror): whatever the comparison, a sort leaves no neighbouring pair inverted.
        int inverted = 0;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            const ImagePtr& previous = entries[i - 1].image;
            const ImagePtr& next = entries[i].image;
            if (previous->GetSeries() != next->GetSeries())
                continue;
            const SeriesPtr& own = next->GetSeries().get() == series[0].get() ? series[0] : series[1];
            const std::int32_t mode = own->GetOrdering();
            const bool before = order == ImageOrder::kForward ? odm::CompareImages(mode, next, previous)
                                                              : odm::CompareImages(mode, previous, next);
            inverted += before ? 1 : 0;
        }
        EXPECT_EQ(inverted, 0);
    }
}

// ------------------------------------------------------------------ studies

constexpr std::int32_t kDay = 2459000; // a Julian day number

class StudyOrders : public testing::Test {
protected:
    StudyPtr Study(const std::string& suffix, std::int32_t date, std::int32_t time)
    {
        return m_closer.Keep(Study_C::Create(
            studytest::MakeRecord(studytest::kRoot + "142." + suffix, "Doe^Jane", "P1", date, time), false));
    }

    studytest::GlobalStateGuard m_state;
    studytest::StudyCloser m_closer;
};

TEST_F(StudyOrders, LaterStudiesComeFirstAndUndatedOnesLast)
{
    const StudyPtr undated = Study("1", -1, -1);
    const StudyPtr early = Study("2", kDay, 80000000);
    const StudyPtr late = Study("3", kDay, 120000000);
    const StudyPtr dayOnly = Study("4", kDay + 1, -1);
    const StudyPtr sameAsLate = Study("5", kDay, 120000000);
    std::vector<StudyPtr> studies{undated, early, nullptr, late, dayOnly, sameAsLate};
    frames::SortStudiesByRecency(studies);
    ASSERT_EQ(studies.size(), 6u);
    EXPECT_EQ(studies[0], dayOnly);
    // Equal date and time: either order.
    EXPECT_EQ((std::set<StudyPtr>{studies[1], studies[2]}), (std::set<StudyPtr>{late, sameAsLate}));
    EXPECT_EQ(studies[3], early);
    EXPECT_EQ(studies[4], undated);
    EXPECT_EQ(studies[5], nullptr);
}

TEST_F(StudyOrders, FindStudyByUIDFindsTheFirstOfTheSameBytes)
{
    const StudyPtr first = Study("7", -1, -1);
    const StudyPtr longer = Study("77", -1, -1);
    const StudyPtr again = Study("7", -1, -1);
    const std::vector<StudyPtr> studies{longer, nullptr, first, again};
    EXPECT_EQ(frames::FindStudyByUID(studies.begin(), studies.end(), studytest::kRoot + "142.7"), studies.begin() + 2);
    EXPECT_EQ(frames::FindStudyByUID(studies.begin(), studies.end(), studytest::kRoot + "142.77"), studies.begin());
    EXPECT_EQ(frames::FindStudyByUID(studies.begin(), studies.end(), studytest::kRoot + "142."), studies.end());
    EXPECT_EQ(frames::FindStudyByUID(studies.begin(), studies.end(), std::string()), studies.end());
}

TEST(StudyQueries, DatasetAdaptersAreAppendedInListOrderAndKeepTheirObjects)
{
    const std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects{
        seriesstandin::MakeObject("1.2.826.0.1.3680043.10.543.142.91"), nullptr,
        seriesstandin::MakeObject("1.2.826.0.1.3680043.10.543.142.92")};
    std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>> adapters;
    adapters.emplace_back(new sig::DicomObjectDatasetAdapter(objects[2]));
    frames::AppendDatasetAdapters(adapters, objects.begin(), objects.end());
    ASSERT_EQ(adapters.size(), 3u);
    EXPECT_EQ(adapters[0]->GetObject(), objects[2]);
    EXPECT_EQ(adapters[1]->GetObject(), objects[0]);
    EXPECT_EQ(adapters[2]->GetObject(), objects[2]);
}

// ------------------------------------------------------------------ the recently loaded studies

struct RecentCase {
    const char* name;
    bool loaded;     // the study is listed as recently loaded
    bool planes;     // its series has single-frame images with plane geometry
    bool multiFrame; // and a multi-frame image
    bool derived;    // one of its images is derived, so the series does not count
    bool geometric;  // expected answers
    bool multiFrameAnswer;
};

class RecentStudies : public testing::TestWithParam<RecentCase> {
protected:
    ~RecentStudies() override { Global_C::Instance().GetOpenStudies().ClearLoadedStudies(); }

    studytest::GlobalStateGuard m_state;
    studytest::StudyCloser m_closer;
};

TEST_P(RecentStudies, OnlyNonDerivedSeriesOfLoadedStudiesCount)
{
    const RecentCase& c = GetParam();
    Global_C::Instance().GetOpenStudies().ClearLoadedStudies();
    const std::string uid = studytest::kRoot + "142.20";
    const StudyPtr study = m_closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false));
    ordertest::SeriesMaker maker;
    const SeriesPtr series =
        maker.Series(1, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()));
    series->SetSeriesUID(uid + ".1");
    ASSERT_TRUE(study->GetSeriesDict().Insert(series));
    const ImagePtr plain = maker.Image(series, 1);
    if (c.planes)
        maker.Image(series, 2, 0.0);
    if (c.multiFrame)
        maker.Image(series, 3, 1.0, 3);
    if (c.derived)
        plain->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", uid + ".9", -1});
    if (c.loaded)
        Global_C::Instance().GetOpenStudies().AddLoadedStudy(study);

    EXPECT_EQ(frames::HasRecentGeometricSeries(), c.geometric);
    EXPECT_EQ(frames::HasRecentMultiFrameSeries(), c.multiFrameAnswer);
}

INSTANTIATE_TEST_SUITE_P(Queries, RecentStudies,
                         testing::Values(RecentCase{"NoRecentStudy", false, true, true, false, false, false},
                                         RecentCase{"NeitherKind", true, false, false, false, false, false},
                                         RecentCase{"Planes", true, true, false, false, true, false},
                                         // A multi-frame image never joins the geometric images.
                                         RecentCase{"MultiFrame", true, false, true, false, false, true},
                                         RecentCase{"BothButDerived", true, true, true, true, false, false}),
                         [](const testing::TestParamInfo<RecentCase>& param) { return std::string(param.param.name); });

}
