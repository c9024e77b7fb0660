// The import of objects of a stored study: contexts shared between threads, objects that were not
// requested, the end of each image's import, and the loader of listed objects with its owner,
// placeholders, cancel and the drain between documents and images.
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/LoaderTestSupport.h"

#include "core/events/Event.h"
#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/CHangingProtocolManager.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CEventHandler.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"
#include "studies/StudyImportContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using namespace importtest;

// Prefix of every UID made here: a study adds 1, a series 2. and its suffix, an instance 3. and
// its suffix. The three kinds therefore cannot collide.
const std::string kStudy = studytest::kRoot + "351.";

// A progress sink that records what it is told and answers "go on" a set number of times.
class RecordingSink final : public CEventHandler {
public:
    // Each question uses up one of the continues, so RecordingSink(2) answers yes twice and then
    // no. The default is large enough never to run out in these tests.
    explicit RecordingSink(int continues = 1 << 30) : m_continues(continues) {}
    bool ShouldContinue() override
    {
        std::lock_guard guard(lock);
        return m_continues-- > 0;
    }
    std::int32_t SetRange(std::uint32_t start, std::uint32_t end, std::uint32_t step) override
    {
        std::lock_guard guard(lock);
        // Calls are stored as text in one list, so a test can compare their order across all
        // methods at once. ShouldContinue is deliberately absent from that list.
        calls.push_back(L"range " + std::to_wstring(start) + L" " + std::to_wstring(end) + L" " + std::to_wstring(step));
        return kSuccess;
    }
    std::int32_t ResetPosition() override
    {
        std::lock_guard guard(lock);
        calls.push_back(L"reset");
        return kSuccess;
    }
    std::int32_t StepIt() override
    {
        std::lock_guard guard(lock);
        calls.push_back(L"step");
        return kSuccess;
    }
    std::int32_t SetStatusText(const wchar_t* text) override
    {
        std::lock_guard guard(lock);
        // Building a wstring from a null pointer is undefined, so a null text is recorded under a
        // name of its own.
        calls.push_back(L"text " + std::wstring(text != nullptr ? text : L"(none)"));
        return kSuccess;
    }

    // Guards both calls and m_continues; a test takes it as well before reading calls.
    std::mutex lock;
    std::vector<std::wstring> calls;

private:
    int m_continues;
};

class ListedObjects : public ImportFixture {
protected:
    // A copy of the sample in the test study, with its own series and instance UIDs.
    ObjectPtr Copy(const std::string& sample, const std::string& series, const std::string& instance)
    {
        studytest::CopySpec spec;
        spec.sample = sample;
        spec.studyUid = kStudy + "1";
        spec.seriesUid = kStudy + "2." + series;
        spec.sopUid = kStudy + "3." + instance;
        // The placeholder test expects this number, and the modality below, on the series it
        // finds.
        spec.seriesNumber = 7;
        spec.modality = sample == "MR_small.dcm" ? "MR" : "CT";
        return store.Add(spec);
    }
    bool Load(const std::vector<ObjectPtr>& objects, CEventHandler* sink = nullptr,
              std::shared_ptr<zodcm::StudiesSource> owner = nullptr)
    {
        // The loader is given UIDs, not objects. A null entry becomes a UID that no stored copy
        // has, which is how a test asks for an unknown object.
        std::vector<std::string> uids;
        for (const ObjectPtr& object : objects)
            uids.push_back(object ? object->GetSOPInstanceUID() : std::string("1.2.3.4.missing"));
        // Every call has its own services object, so the sink belongs to this one load. The owner
        // decides what becomes of an object that is to be fetched later: a placeholder with it,
        // nothing without it.
        CDICOMServices services(nullptr, sink);
        return services.LoadStudyObjects(kStudy + "1", uids, std::move(owner));
    }
};

TEST_F(ListedObjects, ImagesOfOneSeriesShareANewSeriesInTheDictionary)
{
    // The first two copies share series 2.1 and the third has 2.2, so three images must end up in
    // two series.
    const ObjectPtr first = Copy("CT_small.dcm", "1", "1");
    const ObjectPtr second = Copy("CT_small.dcm", "1", "2");
    const ObjectPtr other = Copy("MR_small.dcm", "2", "3");
    RecordingSink sink;
    EXPECT_TRUE(Load({first, second, other}, &sink));
    const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
    ASSERT_TRUE(study);
    const auto series = study->GetSeriesDict().GetSeriesList(false);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(ImagesOf(kStudy + "1").size(), 3u);
    EXPECT_EQ(StudyImportContexts::Count(false), 0u) << "every context is released";
    EXPECT_FALSE(RequestedSeries::Instance().IsRequested(kStudy + "1", "")) << "the registration is released";

    // One text is sent before the loop and then a step and a text for each object, so the text for
    // image 1 appears twice while there are three steps for three objects.
    const std::vector<std::wstring> expected = {
        L"range 0 3 1", L"reset", L"text Loading image 1 of 3", L"step", L"text Loading image 1 of 3",
        L"step",        L"text Loading image 2 of 3",           L"step", L"text Loading image 3 of 3"};
    std::lock_guard guard(sink.lock);
    EXPECT_EQ(sink.calls, expected);
}

TEST_F(ListedObjects, AnEmptyListSaysLoadingImagesAndImportsNothing)
{
    RecordingSink sink;
    // An empty list counts as success. With nothing to count, the text has no numbers, no step
    // follows and the study is not opened.
    EXPECT_TRUE(Load({}, &sink));
    EXPECT_FALSE(OpenStudies().FindStudy(kStudy + "1"));
    EXPECT_FALSE(RequestedSeries::Instance().IsRequested(kStudy + "1", ""));
    std::lock_guard guard(sink.lock);
    EXPECT_EQ(sink.calls, (std::vector<std::wstring>{L"range 0 0 1", L"reset", L"text Loading images..."}));
}

TEST_F(ListedObjects, ACancelAfterTheSecondObjectLeavesTheRestUntouched)
{
    std::vector<ObjectPtr> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(Copy("CT_small.dcm", "1", std::to_string(i)));
    // The sink is asked before each object: yes for the first two, no for the third. Load still
    // returns true, the two images stay, and the registration of the study must be released on
    // this path too.
    RecordingSink sink(2);
    EXPECT_TRUE(Load(objects, &sink));
    EXPECT_EQ(ImagesOf(kStudy + "1").size(), 2u);
    EXPECT_FALSE(RequestedSeries::Instance().IsRequested(kStudy + "1", ""));
}

TEST_F(ListedObjects, UnknownObjectsAreSkipped)
{
    // Unknown UIDs stand before and after the good one, so the test fails if the loader stops at
    // the first miss or lets a miss spoil the result.
    EXPECT_TRUE(Load({nullptr, Copy("CT_small.dcm", "1", "1"), nullptr}));
    EXPECT_EQ(ImagesOf(kStudy + "1").size(), 1u);
}

TEST_F(ListedObjects, DocumentsAndImagesAlternatingAreAllFiled)
{
    // The queue is drained at each switch between a document and an image.
    studytest::CopySpec report;
    report.sample = "test-SR.dcm";
    report.studyUid = kStudy + "1";
    report.sopUid = kStudy + "3.90";
    const ObjectPtr document = store.Add(report);
    ASSERT_TRUE(document);
    // The study is opened before the load, and the pointer is held so that the report can be
    // looked up in it afterwards.
    STUDY record;
    ASSERT_TRUE(guard.state->localStudies->FindStudyRecord(kStudy + "1", record));
    const StudyPtr study = OpenStudies().OpenStudy(record, false);
    // The order image, document, image, image has two switches, one into the document and one out
    // of it.
    EXPECT_TRUE(Load({Copy("CT_small.dcm", "1", "1"), document, Copy("CT_small.dcm", "1", "2"),
                      Copy("CT_small.dcm", "1", "3")}));
    EXPECT_EQ(ImagesOf(kStudy + "1").size(), 3u);
    EXPECT_TRUE(study->FindObject(kStudy + "3.90")) << "the report is recorded with its study";
}

TEST_F(ListedObjects, WithoutOwnerAnObjectToFetchLaterIsOnlyMarked)
{
    const ObjectPtr object = Copy("CT_small.dcm", "1", "1");
    // The state is set after Copy, since the study has to be stored before its state can change.
    // Load still returns true below, although nothing was imported.
    ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 1));
    EXPECT_TRUE(Load({object}));
    EXPECT_FALSE(OpenStudies().FindStudy(kStudy + "1")) << "neither imported nor shown";
    EXPECT_FALSE(RequestedSeries::Instance().IsRequested(kStudy + "1", ""));
}

TEST_F(ListedObjects, WithOwnerAnObjectToFetchLaterGetsAPlaceholderInANewSeries)
{
    const ObjectPtr object = Copy("CT_small.dcm", "1", "1");
    // Set once the copy is stored and before the load, so the load meets an object that is still
    // to be fetched and, having an owner, makes a placeholder.
    ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 3));
    const auto owner = std::make_shared<zodcm::StudiesSource>();
    EXPECT_TRUE(Load({object}, nullptr, owner));
    const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
    ASSERT_TRUE(study);
    const auto series = study->GetSeriesDict().GetSeriesList(false);
    ASSERT_EQ(series.size(), 1u);
    const SeriesPtr& made = *series.begin();
    // The series is described without reading any pixel data; UID, modality and number are those
    // Copy gave to the stored object.
    EXPECT_EQ(made->GetSeriesUID(), kStudy + "2.1");
    EXPECT_EQ(made->GetModality(), "CT");
    EXPECT_EQ(made->GetSeriesNumber(), 7);
    EXPECT_EQ(made->GetStudyInstanceUID(), kStudy + "1");
    EXPECT_EQ(made->GetPatientName(), study->GetPatientName());
    // Placeholders are not counted as images. They are reached through FindVirtualImage instead.
    EXPECT_EQ(made->GetImageCount(), 0) << "no pixel data is loaded";
    const auto placeholder = made->FindVirtualImage(kStudy + "3.1");
    ASSERT_TRUE(placeholder);
    ASSERT_TRUE(placeholder->GetObject());
    EXPECT_EQ(placeholder->GetObject()->GetSOPInstanceUID(), object->GetSOPInstanceUID());
    EXPECT_EQ(placeholder->GetObject()->GetSource(), owner) << "the owner is attached";
}

TEST_F(ListedObjects, APlaceholderJoinsTheOpenSeriesOfItsObject)
{
    // This load runs before the access state changes, so the first object becomes a real image and
    // opens series 2.1, the one the second object belongs to.
    EXPECT_TRUE(Load({Copy("CT_small.dcm", "1", "1")}));
    const ObjectPtr later = Copy("CT_small.dcm", "1", "2");
    ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 3));
    EXPECT_TRUE(Load({later}, nullptr, std::make_shared<zodcm::StudiesSource>()));
    const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
    ASSERT_TRUE(study);
    const auto series = study->GetSeriesDict().GetSeriesList(false);
    ASSERT_EQ(series.size(), 1u) << "no second series";
    // The count stays at the one real image; the second object is present only as a placeholder.
    EXPECT_EQ((*series.begin())->GetImageCount(), 1);
    EXPECT_TRUE((*series.begin())->FindVirtualImage(kStudy + "3.2"));
}

// The pixel-data load of a placeholder made from the listed objects: a readable object replaces
// it with its image; an unreadable one leaves an unavailable image in its place, marked failed.
TEST_F(ListedObjects, LoadingAPlaceholderReplacesItByTheObjectReadOrByAnUnavailableImage)
{
    struct Case {
        const char* name;
        bool readable;
    };
    const Case cases[] = {{"readable", true}, {"unreadable", false}};
    // Both cases use the same study, which stays open between them. A new number for each gives
    // the second case series 2.2 and instance 3.2, apart from what the first has left.
    int instance = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string uid = std::to_string(++instance);
        const ObjectPtr object = Copy("CT_small.dcm", uid, uid);
        // Set in every round, because the round before ended with state 1 and the load here has to
        // produce a placeholder again.
        ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 3));
        ASSERT_TRUE(Load({object}, nullptr, std::make_shared<zodcm::StudiesSource>()));
        const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
        ASSERT_TRUE(study);
        // In the second round the study also holds the series of the first, so the right one is
        // picked by its UID.
        SeriesPtr series;
        for (const SeriesPtr& each : study->GetSeriesDict().GetSeriesList(false))
            if (each->GetSeriesUID() == kStudy + "2." + uid)
                series = each;
        ASSERT_TRUE(series);
        CDICOMServices services(nullptr, nullptr);
        utility::intrusive_ptr<odm::VirtualImage_C> placeholder = series->FindVirtualImage(kStudy + "3." + uid);
        ASSERT_TRUE(placeholder && placeholder->GetObject());
        if (!test.readable) {
            // An object of the series whose data set cannot be read.
            placeholder = new odm::VirtualImage_C(
                "1.2.840.10008.5.1.4.1.1.2", kStudy + "3.9", 2, series, nullptr,
                ObjectPtr(new loadertest::StatusObject(kStudy + "3.9", LocalStudies::OnDemandLoadStatus::Waiting)));
            // The series now has two placeholders. The original is loaded right away, which leaves
            // the unreadable one as the only one pending and explains the two images expected
            // below, one real and one unavailable.
            series->AddVirtualImage(placeholder);
            study->LoadVirtualImage(series->FindVirtualImage(kStudy + "3." + uid), services);
        }
        // Counting starts after the extra load of the unreadable case, so only the load under test
        // is counted.
        std::atomic<int> replaced{0};
        events::handler<decltype(study->VirtualImageReplaced)> handler([&] { ++replaced; }, nullptr);
        study->VirtualImageReplaced.Subscribe(handler);
        ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 1));

        // The outcome has the same shape in both cases: the placeholder is no longer pending, the
        // series has none left, and a replacement image exists. A failed read shows in the status
        // of the image's object and in the unavailable count.
        study->LoadVirtualImage(placeholder, services);
        EXPECT_FALSE(placeholder->IsPending());
        EXPECT_FALSE(series->HasVirtualImages());
        EXPECT_EQ(series->GetImageCount(), test.readable ? 1 : 2);
        EXPECT_EQ(series->GetUnavailableImageCount(), test.readable ? 0 : 1);
        const auto image = placeholder->GetReplacementImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetDicomObject()->GetOnDemandLoadStatus(),
                  test.readable ? LocalStudies::OnDemandLoadStatus::Loaded : LocalStudies::OnDemandLoadStatus::Failed);
        // At least one notification is required; the exact number is not fixed by this test.
        EXPECT_GE(replaced.load(), 1);

        // The second load is measured against this value. It must add no image and send no further
        // notification.
        const int before = replaced.load();
        study->LoadVirtualImage(placeholder, services);
        EXPECT_EQ(series->GetImageCount(), test.readable ? 1 : 2) << "a replaced placeholder is not loaded again";
        EXPECT_EQ(replaced.load(), before);
    }
}

// A whole-series request over three stored objects, one of 100 frames: one object per batch,
// its callback once after the third, the multi-frame object read whole in its batch (the
// series files it as one image of 100 frames).
TEST_F(ListedObjects, AWholeSeriesRequestOfTheLoaderReadsOneObjectPerBatchOnAWorker)
{
    std::vector<ObjectPtr> objects{Copy("CT_small.dcm", "1", "1"), Copy("CT_small.dcm", "1", "2")};
    studytest::CopySpec multiFrame;
    multiFrame.studyUid = kStudy + "1";
    multiFrame.seriesUid = kStudy + "2.1";
    multiFrame.sopUid = kStudy + "3.3";
    multiFrame.seriesNumber = 7;
    multiFrame.modality = "CT";
    // All frames belong to one stored object, so this object must fill one batch and count as one
    // image, not as a hundred.
    multiFrame.frames = 100;
    objects.push_back(store.Add(multiFrame));
    ASSERT_TRUE(objects.back());
    // State 3 lets the load make placeholders for all three objects. It is set back to 1 below,
    // before the loader is asked to read them.
    ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 3));
    ASSERT_TRUE(Load(objects, nullptr, std::make_shared<zodcm::StudiesSource>()));
    ASSERT_TRUE(guard.state->localStudies->SetStudyAccessState(kStudy + "1", 1));
    const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
    ASSERT_TRUE(study);
    const auto list = study->GetSeriesDict().GetSeriesList(false);
    ASSERT_EQ(list.size(), 1u);
    const SeriesPtr series = *list.begin();
    // Taken while all three placeholders are pending, and used again at the end to check that none
    // still is.
    const auto placeholders = series->GetVirtualImages(true);
    ASSERT_TRUE(placeholders);
    ASSERT_EQ(placeholders->size(), 3u);

    // Each batch is one placeholder here: its UID and the frames of what replaced it.
    std::vector<std::pair<std::string, std::int32_t>> batches;
    // The hook passes each placeholder on to the regular load function and then notes what
    // replaced it. A placeholder without a replacement is recorded with -1 frames, so a failed
    // read shows up in the comparison below.
    OnDemandLoad::detail::Loader loader(OnDemandLoad::detail::Loader::Options{
        .loadPlaceholder = [&batches](CDICOMServices* services, const SeriesPtr& requested,
                                      const utility::intrusive_ptr<odm::VirtualImage_C>& image) {
            OnDemandLoad::detail::LoadPlaceholderOfStudy(services, requested, image);
            const auto replacement = image->GetReplacementImage();
            batches.emplace_back(image->GetSopInstanceUid(), replacement ? replacement->GetFrameCount(false) : -1);
        }});
    loadertest::Gate done;
    // Opened in advance, so the callback can pass without waiting. The gate serves only to tell
    // this thread that the callback has arrived.
    done.Open();
    int calls = 0;
    OnDemandLoad::Image::detail::Task request = loader.LoadImage(
        series, nullptr,
        [&] {
            ++calls;
            done.Pass();
        },
        OnDemandLoad::PriorityMiddle);
    // An empty task would mean that nothing was queued, and the wait below would have no callback
    // to wait for.
    ASSERT_FALSE(request.IsEmpty());
    // Wait for the callback, then for the request, then stop the loader. Both calls and batches
    // are written without a lock by the lambdas above, so they are read only after Stop. A second
    // callback arriving before that point would also be counted.
    done.WaitForArrivals(1);
    loader.WaitForImage(request);
    loader.Stop();
    EXPECT_EQ(calls, 1);
    // The comparison includes the order: the objects are read one by one from 3.1 to 3.3, each of
    // them once.
    EXPECT_EQ(batches, (std::vector<std::pair<std::string, std::int32_t>>{
                           {kStudy + "3.1", 1}, {kStudy + "3.2", 1}, {kStudy + "3.3", 100}}));
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(series->GetImageCount(), 3);
    EXPECT_EQ(series->GetUnavailableImageCount(), 0);
    for (const auto& placeholder : placeholders->GetItems())
        EXPECT_FALSE(placeholder->IsPending()) << placeholder->GetSopInstanceUid();
}

TEST_F(ListedObjects, AnObjectOfAStudyNotRequestedLeavesNoTrace)
{
    const ObjectPtr object = Copy("CT_small.dcm", "1", "1");
    // Created before the import, so that an insertion during it would be recorded.
    InsertedStudies inserted;
    CDICOMServices services(nullptr, nullptr);
    // No series of this study was registered. The result true says that the object was dealt with,
    // not that it was filed, and the import context must be released on this path as well.
    EXPECT_TRUE(services.ImportObject(object, false, false)) << "processed";
    EXPECT_FALSE(OpenStudies().FindStudy(kStudy + "1"));
    EXPECT_TRUE(inserted.Studies().empty());
    EXPECT_EQ(StudyImportContexts::Count(false), 0u);
}

TEST_F(ListedObjects, AnObjectOfARequestedSeriesOnlyIsFiledAndOthersAreNot)
{
    const ObjectPtr wanted = Copy("CT_small.dcm", "1", "1");
    const ObjectPtr other = Copy("CT_small.dcm", "2", "2");
    const std::vector<std::string> series = {kStudy + "2.1"};
    // A list limits the registration to the series in it, here 2.1. The tests that pass a null
    // pointer register the study without such a limit.
    RequestedSeries::Instance().Register(kStudy + "1", &series);
    CDICOMServices services(nullptr, nullptr);
    EXPECT_TRUE(services.ImportObject(wanted, false, false));
    // Skipping an object of another series is no failure either, so both imports return true and
    // only the image list tells them apart.
    EXPECT_TRUE(services.ImportObject(other, false, false));
    const auto images = ImagesOf(kStudy + "1");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front()->GetDicomObject(), wanted);
}

TEST_F(ListedObjects, ADetachedImportNeverOpensItsStudy)
{
    const ObjectPtr object = Copy("CT_small.dcm", "1", "1");
    // The study is registered as requested, so it stays closed because of the last argument of
    // ImportObject and not for want of a request.
    RequestedSeries::Instance().Register(kStudy + "1", nullptr);
    CDICOMServices services(nullptr, nullptr);
    EXPECT_TRUE(services.ImportObject(object, false, true));
    EXPECT_FALSE(OpenStudies().FindStudy(kStudy + "1"));
    // The argument true selects the detached contexts; the other tests count with false.
    EXPECT_EQ(StudyImportContexts::Count(true), 0u);
}

TEST_F(ListedObjects, ConcurrentImportsOfOneNewStudyInsertItOnce)
{
    std::vector<ObjectPtr> objects;
    for (int i = 0; i < 8; ++i)
        objects.push_back(Copy("CT_small.dcm", "1", std::to_string(i)));
    RequestedSeries::Instance().Register(kStudy + "1", nullptr);
    InsertedStudies inserted;
    std::vector<std::thread> threads;
    // The threads take every second object, 0, 2, 4, 6 and 1, 3, 5, 7, so each is imported once
    // and both threads meet the new study at about the same time. The index t is captured by value
    // because the loop goes on changing it.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([&objects, t] {
            CDICOMServices services(nullptr, nullptr);
            for (std::size_t i = std::size_t(t); i < objects.size(); i += 2)
                EXPECT_TRUE(services.ImportObject(objects[i], false, false));
        });
    // Both threads use objects by reference, and the checks below read what they filed, so they
    // have to be joined first.
    for (std::thread& thread : threads)
        thread.join();
    const StudyPtr study = OpenStudies().FindStudy(kStudy + "1");
    ASSERT_TRUE(study);
    // Comparing the whole list proves two things: there was a single insertion, and the study
    // inserted is the one that is found afterwards.
    EXPECT_EQ(inserted.Studies(), std::vector<StudyPtr>{study}) << "inserted once";
    EXPECT_EQ(ImagesOf(kStudy + "1").size(), objects.size());
    EXPECT_EQ(study->GetSeriesDict().GetSeriesList(false).size(), 1u);
    EXPECT_EQ(StudyImportContexts::Count(false), 0u);
}

TEST_F(ListedObjects, AnEmptySeriesUidEndsTheImportWithoutAStudy)
{
    studytest::CopySpec spec;
    spec.studyUid = kStudy + "1";
    spec.sopUid = kStudy + "3.1";
    // A single blank counts as an empty series UID here.
    spec.seriesUid = " ";
    const ObjectPtr object = store.Add(spec);
    ASSERT_TRUE(object);
    // With the study registered, the import gets past the request check. The result is therefore
    // false, unlike the true given for an object that nobody requested.
    RequestedSeries::Instance().Register(kStudy + "1", nullptr);
    CDICOMServices services(nullptr, nullptr);
    EXPECT_FALSE(services.ImportObject(object, false, false));
    EXPECT_FALSE(OpenStudies().FindStudy(kStudy + "1"));
}

// A hanging-protocol manager whose protocols ask for the given tags.
class CriteriaManager final : public CHangingProtocolManager {
public:
    explicit CriteriaManager(std::vector<odm::CDcmTagEx> criteria) : m_criteria(std::move(criteria)) {}
    // Counts the calls of AddCriteriaTags, so the test can tell that the tags were asked for at
    // all.
    int rebuilds = 0;

protected:
    void AddCriteriaTags(const CHangingProtocol*, TagSet& tags) override
    {
        ++rebuilds;
        // The protocol argument is ignored; whichever protocol is asked about, the tags given to
        // the constructor are added.
        tags.insert(m_criteria.begin(), m_criteria.end());
    }

private:
    std::vector<odm::CDcmTagEx> m_criteria;
};

TEST_F(ListedObjects, FinishedImagesHavePlaneGeometryADefaultWindowAndTheirTags)
{
    const auto manager = std::make_shared<CriteriaManager>(
        std::vector<odm::CDcmTagEx>{odm::CDcmTagEx(0x0018, 0x0050), odm::CDcmTagEx(0x0008, 0x0070)});
    // Registered before the load, because the criteria tags are needed while the images are being
    // finished.
    CHangingProtocolManager::Register(manager);
    EXPECT_TRUE(Load({Copy("CT_small.dcm", "1", "1"), Copy("MR_small.dcm", "2", "2")}));
    // Unregistered before the first ASSERT, so a failure cannot leave this manager in place for
    // later tests. The local pointer keeps it alive for the check of rebuilds.
    CHangingProtocolManager::Register(nullptr);
    EXPECT_GE(manager->rebuilds, 1) << "the criteria tags were collected";
    const auto images = ImagesOf(kStudy + "1");
    ASSERT_EQ(images.size(), 2u);
    for (const ImagePtr& image : images) {
        SCOPED_TRACE(image->GetDicomObject()->GetSOPInstanceUID());
        EXPECT_NE(image->GetPlaneGeometry(), nullptr) << "plane geometry";
        // The window preset is asked of Slice_C, so the image must be one; the cast gives null
        // otherwise and the ASSERT ends the test before the pointer is used.
        auto* slice = dynamic_cast<Slice_C*>(image.get());
        ASSERT_NE(slice, nullptr);
        const ImageData::WindowLevelPreset current = slice->GetCurrentWindowLevelPreset(false);
        EXPECT_GT(current.width, 0.0) << "a default window";
        // Slice thickness, the first of the two criteria tags. The checks below ask for a
        // readable, non-empty value, because an element that is merely present could still be
        // blank.
        DcmElement* thickness = image->GetTagValue(odm::CDcmTagEx(0x0018, 0x0050), nullptr);
        OFString text;
        ASSERT_NE(thickness, nullptr) << "the criteria tag is kept with the image";
        EXPECT_TRUE(thickness->getOFStringArray(text).good());
        EXPECT_FALSE(text.empty());
    }
}

}
