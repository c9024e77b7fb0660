// The load job of a study over a real local store: what it lists as missing (reports first, the
// series asked for, the always-kept class), private objects attached unread, the study's record
// and its seen mark, a stop of the load, derived images completed by the finish, and the reader
// seam.
#include "tests/registration/LoadStudyTestSupport.h"

#include "localstudies/Studies.h"
#include "objectmodel/Image.h"
#include "registration/AssociatedObjectsReader.h"
#include "registration/CLoadStudy.h"
#include "studies/CEventHandler.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using loadtest::kRoot;
using loadtest::StoredCopy;
using studytest::StudyPtr;

// Objects of this class are listed even when their series was not asked for, and the finish of a
// load completes them.
constexpr char kProjectionClass[] = "1.3.6.1.4.1.32473.1.14";
// Objects of this class go into the second list of ListMissingObjects, and the load attaches them
// without giving them a series.
constexpr char kPrivateClass[] = "1.3.6.1.4.1.32473.1.10";

// A progress that records what it is told and answers "go on" as it was told.
class RecordingProgress final : public CEventHandler {
public:
    explicit RecordingProgress(bool goOn = true) : m_goOn(goOn) {}
    bool ShouldContinue() override { return m_goOn; }
    // Only start and end are kept and the third argument is dropped, so a range from 0 to 2 is
    // recorded as "range 0 2".
    std::int32_t SetRange(std::uint32_t start, std::uint32_t end, std::uint32_t) override
    {
        Record(L"range " + std::to_wstring(start) + L" " + std::to_wstring(end));
        return kSuccess;
    }
    std::int32_t ResetPosition() override
    {
        Record(L"reset");
        return kSuccess;
    }
    std::int32_t StepIt() override
    {
        Record(L"step");
        return kSuccess;
    }
    std::int32_t SetStatusText(const wchar_t* text) override
    {
        // A null text is recorded as an empty one, because a std::wstring must not be built from a
        // null pointer.
        Record(L"text " + std::wstring(text != nullptr ? text : L""));
        return kSuccess;
    }
    // Returns a copy made under the lock, so a test can look at the calls while another thread
    // still records.
    std::vector<std::wstring> Calls()
    {
        std::lock_guard guard(m_lock);
        return m_calls;
    }

private:
    void Record(std::wstring call)
    {
        // All the recording overrides come through here, so this one lock keeps their calls whole
        // and in order.
        std::lock_guard guard(m_lock);
        m_calls.push_back(std::move(call));
    }
    // Set by the constructor and not changed afterwards, which is why ShouldContinue reads it
    // without the lock. The question itself is not recorded.
    bool m_goOn;
    std::mutex m_lock;
    std::vector<std::wstring> m_calls;
};

// Files objects of one study and gives back their UIDs. Series "1" becomes kRoot + "2.1" and
// instance "5" becomes kRoot + "3.5". The three helpers share the "3." prefix, so an instance
// number may be used only once in a test, whichever helper takes it.
class LoadStudy : public loadtest::LoadFixture {
protected:
    const std::string study = kRoot + "1";

    std::string Image(const std::string& series, const std::string& instance, const char* sample = "CT_small.dcm")
    {
        StoredCopy copy;
        copy.sample = sample;
        copy.studyUid = study;
        copy.seriesUid = kRoot + "2." + series;
        copy.sopUid = kRoot + "3." + instance;
        // A failed store is noted without ending the helper, so the UID comes back in either case
        // and the test goes on to its own checks.
        EXPECT_TRUE(Store(copy));
        return copy.sopUid;
    }
    // Starts from the CT sample and changes only its class, in the data set and in the meta
    // header, so the pixel data and the other attributes stay those of a CT image.
    std::string OfClass(const std::string& sopClass, const std::string& series, const std::string& instance)
    {
        StoredCopy copy;
        copy.studyUid = study;
        copy.seriesUid = kRoot + "2." + series;
        copy.sopUid = kRoot + "3." + instance;
        copy.sopClass = sopClass;
        EXPECT_TRUE(Store(copy));
        return copy.sopUid;
    }
    std::string Report(const std::string& instance)
    {
        StoredCopy copy;
        copy.sample = "test-SR.dcm";
        copy.studyUid = study;
        // All reports share series 2.9, which no image of these tests uses.
        copy.seriesUid = kRoot + "2.9";
        copy.sopUid = kRoot + "3." + instance;
        EXPECT_TRUE(Store(copy));
        return copy.sopUid;
    }
    // The open study as the loader opens it: from a record that holds only its UID.
    StudyPtr Open()
    {
        // With only the UID filled in, any other attribute the study shows after a load must have
        // come from the store.
        STUDY record;
        record.studyInstanceUID = study;
        return OpenStudies().OpenStudy(record, false);
    }
};

TEST_F(LoadStudy, ReportsAreListedFirstAndPrivateObjectsApart)
{
    const std::string image = Image("1", "1");
    // Its UID sorts after the image's: the report goes first for its class alone.
    const std::string report = Report("5");
    const std::string privateObject = OfClass(kPrivateClass, "3", "7");
    const StudyPtr opened = Open();
    CLoadStudy load(opened);
    std::vector<std::string> ordinary;
    std::vector<std::string> privateObjects;
    // Nothing has been loaded yet, so all three stored objects count as missing.
    load.ListMissingObjects(ordinary, privateObjects);
    // By UID alone 3.1 would come before 3.5, so this order can only come from the report's class.
    EXPECT_EQ(ordinary, (std::vector<std::string>{report, image}));
    EXPECT_EQ(privateObjects, std::vector<std::string>{privateObject});

    RecordingProgress progress;
    EXPECT_TRUE(load.LoadFromLocalStore(nullptr, progress, nullptr));
    EXPECT_TRUE(opened->FindObject(image));
    EXPECT_TRUE(opened->FindObject(report));
    // Attached, but not read into a series.
    EXPECT_TRUE(opened->FindObject(privateObject));
    // Series 2.3 holds nothing but the private object, so finding that series here would mean the
    // object had been read into one.
    for (const auto& series : opened->GetSeriesDict().GetSeriesList(false))
        EXPECT_NE(series->GetSeriesUID(), kRoot + "2.3");
    // The study took the store's attributes.
    EXPECT_EQ(opened->GetPatientName(), L"CompressedSamples^CT1");
}

TEST_F(LoadStudy, AStudyWithEverythingInTheModelListsAndLoadsNothing)
{
    Image("1", "1");
    Image("1", "2");
    const StudyPtr opened = Open();
    CLoadStudy load(opened);
    // The first load brings both images into the model and leaves nothing missing for the second.
    RecordingProgress first;
    ASSERT_TRUE(load.LoadFromLocalStore(nullptr, first, nullptr));

    RecordingProgress again;
    EXPECT_TRUE(load.LoadFromLocalStore(nullptr, again, nullptr));
    // There is no range and no step, because with nothing to load the job gets no further than the
    // reset and its first text.
    EXPECT_EQ(again.Calls(), (std::vector<std::wstring>{L"reset", L"text Loading study information..."}));
    // The lists start with an entry of their own to show that ListMissingObjects empties them
    // instead of appending.
    std::vector<std::string> ordinary{"stale"};
    std::vector<std::string> privateObjects{"stale"};
    load.ListMissingObjects(ordinary, privateObjects);
    EXPECT_TRUE(ordinary.empty());
    EXPECT_TRUE(privateObjects.empty());
}

TEST_F(LoadStudy, ASeriesRestrictionStillListsTheAlwaysKeptClass)
{
    const std::string wanted = Image("1", "1");
    Image("2", "2");
    // The projection lies in series 2.2, outside the restriction below, next to an ordinary image
    // that has to be left out.
    const std::string projection = OfClass(kProjectionClass, "2", "3");
    const StudyPtr opened = Open();
    // Restricts the load to series 2.1 before the job lists anything. Of the three stored objects,
    // 3.1 is then listed for its series, 3.3 for its class, and 3.2 not at all.
    opened->BeginLoading({kRoot + "2.1"}, true);
    CLoadStudy load(opened);
    std::vector<std::string> ordinary;
    std::vector<std::string> privateObjects;
    load.ListMissingObjects(ordinary, privateObjects);
    // Sorted because this test is about which objects are listed and not about their order; 3.1
    // then stands before 3.3, as expected below.
    std::sort(ordinary.begin(), ordinary.end());
    EXPECT_EQ(ordinary, (std::vector<std::string>{wanted, projection}));
}

TEST_F(LoadStudy, AStoppedLoadEndsBothStepsAtOnce)
{
    Image("1", "1");
    const StudyPtr opened = Open();
    CLoadStudy load(opened);
    // Answers false from the first question on, so the stop is in force before either step begins.
    RecordingProgress stopped(false);
    // A stop is not a failure: the load still returns true.
    EXPECT_TRUE(load.LoadFromLocalStore(nullptr, stopped, nullptr));
    load.FinishLoad(nullptr, stopped, nullptr);
    // Not even the reset or the first text arrives, so the job asks whether to continue before it
    // touches the progress.
    EXPECT_TRUE(stopped.Calls().empty());
    EXPECT_TRUE(opened->GetObjectList().empty());
    // The seen mark belongs to the finish, so a stopped finish has to leave the status as the
    // import set it.
    EXPECT_EQ(RecordOf(study).status, "new") << "not marked seen";
}

// A reader that records when the finished load reaches it.
class RecordingReader final : public AssociatedObjectsReader {
public:
    // Reached from FinishLoad. It notes the study and takes the image's state at that very moment,
    // which lets the test tell whether completing the image came before or after this call.
    void ReadAssociatedObjects(CLoadStudy& load, IMainFrame*, CEventHandler&,
                               const std::shared_ptr<zodcm::StudiesSource>&) override
    {
        studies.push_back(load.GetStudy()->GetStudyInstanceUID());
        // The post-load passes ran before.
        derivedStateSeen = derived ? derived->GetDerivedState() : -1;
    }
    std::vector<std::string> studies;
    // Handed over by the test between load and finish, since the image does not exist before the
    // load.
    utility::intrusive_ptr<odm::Image> derived;
    // Stays -1 when the reader is not called or has no image to ask.
    std::int32_t derivedStateSeen = -1;
};

TEST_F(LoadStudy, TheFinishCompletesAProjectionWhoseSourceArrivedAndMarksTheStudySeen)
{
    // The source is filed in the same study, so the load brings it in together with the projection
    // that refers to it.
    const std::string source = Image("1", "1");
    StoredCopy copy;
    copy.studyUid = study;
    copy.seriesUid = kRoot + "2.2";
    copy.sopUid = kRoot + "3.2";
    copy.sopClass = kProjectionClass;
    // Captures by reference, which holds because Store runs the change before it returns.
    copy.change = [&](DcmDataset& data) {
        // The program's own block names the projection's version; version 2 lists its sources.
        const auto put = [](DcmItem& item, DcmElement* element, const char* value) {
            // The value is set first; the insert then replaces an element of the same tag and
            // hands ownership to the item, so nothing made with new here is deleted by hand.
            element->putString(value);
            item.insert(element, true);
        };
        // In DICOM a private creator in element 0010 reserves the elements 1000 to 10FF of its
        // group, here for 1021, 1027 and 102E.
        put(data, new DcmLongString(DcmTag(0x7EFF, 0x0010, EVR_LO)), "ZODTK");
        auto* entities = new DcmSequenceOfItems(DcmTag(0x7EFF, 0x1021, EVR_SQ));
        auto* item = new DcmItem;
        // A reservation holds only for the data set or item it stands in, so the nested item needs
        // its own.
        put(*item, new DcmLongString(DcmTag(0x7EFF, 0x0010, EVR_LO)), "ZODTK");
        // Name and value lie side by side in one item: "MIP VERSION" in 102E and its "2" in 1027.
        put(*item, new DcmLongText(DcmTag(0x7EFF, 0x102E, EVR_LT)), "MIP VERSION");
        put(*item, new DcmLongString(DcmTag(0x7EFF, 0x1027, EVR_LO)), "2");
        // The sequence takes over the item here, and the data set takes over the sequence in the
        // next step.
        entities->append(item);
        data.insert(entities, true);
        DcmItem* reference = nullptr;
        // Creates the sequence and its first item when they are absent; the pointer then leads
        // into the data set, which keeps ownership.
        data.findOrCreateSequenceItem(DCM_ReferencedSOPSequence, reference, 0);
        reference->putAndInsertString(DCM_ReferencedSOPClassUID, "1.2.840.10008.5.1.4.1.1.2");
        reference->putAndInsertString(DCM_ReferencedSOPInstanceUID, source.c_str());
    };
    ASSERT_TRUE(Store(copy));
    auto reader = std::make_shared<RecordingReader>();
    AssociatedObjectsReader::Register(reader);

    const StudyPtr opened = Open();
    CLoadStudy load(opened);
    RecordingProgress progress;
    ASSERT_TRUE(load.LoadFromLocalStore(nullptr, progress, nullptr));
    const utility::intrusive_ptr<odm::Image> projection = opened->FindImage(kRoot + "3.2", 0);
    ASSERT_TRUE(projection);
    EXPECT_EQ(projection->GetDerivedState(), odm::Image::kDerivedIncomplete) << "the load alone leaves it";
    // Set only now, so that the reader looks at the same image the load has just left incomplete.
    reader->derived = projection;

    load.FinishLoad(nullptr, progress, nullptr);
    // The registration is static and outlives the load, so it is taken back before other tests
    // finish loads of their own.
    AssociatedObjectsReader::Register(nullptr);
    EXPECT_EQ(projection->GetDerivedState(), odm::Image::kDerivedComplete);
    // Exactly one entry: the finish called the reader once, and the load before it not at all.
    EXPECT_EQ(reader->studies, std::vector<std::string>{study});
    // The reader already saw the completed state, so derived images are completed before
    // associated objects are read.
    EXPECT_EQ(reader->derivedStateSeen, odm::Image::kDerivedComplete);
    EXPECT_EQ(RecordOf(study).status, "seen");
    ASSERT_FALSE(progress.Calls().empty());
    EXPECT_EQ(progress.Calls().back(), L"text Study loaded");
}

}
