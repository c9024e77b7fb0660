// The load queues of the view kinds over stand-in views and images of stored objects: the queue
// class each kind gets, request chaining through the test's loader, the statuses a view reads,
// progress, the range lists of a percentage grey scale, cine, fusion failures, analyses,
// waveforms, withdrawal on Reset and series prefetch.
#include "ViewLoadTestSupport.h"

#include "objectmodel/VirtualImage_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "studies/ImageViewLoadQueue.h"
#include "studies/ObjectViewLoadQueue.h"
#include "studies/SeriesViewLoadQueue.h"
#include "studies/ViewLoadQueueFactory.h"

#include <json/json.h>

#include <thread>
#include <typeinfo>

using namespace viewloadtest;
using LocalStudies::OnDemandLoadStatus;
using OnDemandLoad::Queue::Progress;
using OnDemandLoad::Queue::Status;
namespace Queue = OnDemandLoad::Queue;

namespace {

// Reads the image view queue's elements under its lock.
class ExposedImageQueue final : public Queue::ForImageView {
public:
    using ForImageView::ForImageView;
    // Returns a copy made under m_lock, so the test can walk the lists after the lock is released,
    // while completions on loader workers may change the queue's own elements.
    std::vector<utility::intrusive_ptr<odm::ImageList_C>> RangeLists()
    {
        std::lock_guard guard(m_lock);
        return m_rangeLists.Get();
    }
    std::size_t CineImageCount()
    {
        std::lock_guard guard(m_lock);
        return m_cineImages.Get().size();
    }
    void RequestNext() { LoadNext(); }
};

class ViewLoadQueues : public ViewLoadFixture {
protected:
    // Sets the status on the stored object, while State reads it back through the image. The
    // numbers State returns in these tests are 1 for waiting and 3 for failed.
    static void SetState(const ImagePtr& image, OnDemandLoadStatus status)
    {
        image->GetDicomObject()->SetOnDemandLoadStatus(status);
    }
    static std::int32_t State(const ImagePtr& image) { return image->GetOnDemandLoadStatus(); }
    // Every load request after this gets an empty handle: chains end at once.
    void StopLoader() { m_loader->Stop(); }
    // Holds the worker that changes the image's load state in `gate`.
    void HoldWithGate(const ImagePtr& image, loadertest::Gate& gate)
    {
        // The handler stays connected in m_handlers after the test's local gate is gone. The gate
        // is captured by reference, so it has to outlive the last state change of this image's
        // object; the tests open it and wait for the running tasks before it leaves scope.
        m_handlers.Connect(
            image->GetDicomObject().get(), image->GetDicomObject()->OnDemandLoadStatusChanged,
            [this, &gate](ObjectPtr, OnDemandLoadStatus) {
                // The signal must come before the pass: the worker blocks in the closed gate, so
                // with the order reversed WaitUntilHeld would never return and the test would
                // never get to open the gate.
                SetEvent(m_held);
                gate.Pass();
            },
            nullptr);
    }
    // Returns once a worker is held, answering the messages sent to this thread meanwhile (the
    // image's own handler of the state change runs here).
    void WaitUntilHeld() { OnDemandLoad::detail::WaitWithMessageDispatch({m_held}); }
    ~ViewLoadQueues() override { CloseHandle(m_held); }

    // An auto-reset event that starts unsignalled. Each successful wait consumes the signal, so
    // one test can hold a first image and later a second one with the same handle.
    HANDLE m_held = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // A placeholder of the series that could not be read.
    void AddFailedObject(const studytest::SeriesPtr& series)
    {
        // The UID ends in .99 to stay apart from the images of WaitingSeries, which end in .1, .2
        // and so on. The object is not passed to Watch, so it never appears in Failed().
        studytest::CopySpec spec;
        spec.studyUid = m_studyUid;
        spec.seriesUid = series->GetSeriesUID();
        spec.sopUid = series->GetSeriesUID() + ".99";
        const ObjectPtr object = m_store.Add(spec);
        const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", spec.sopUid, 99, series, nullptr, object));
        series->AddVirtualImage(placeholder);
        // This entry is what makes the fusion and series row queues report Failed in the tests
        // below. The status of the stored object itself is not touched here.
        series->AddUnavailableImage(placeholder);
    }
};

// The grey scale adjustment of CT for one test, set in the settings cache only: the user's
// profile, which other programs share, is left as it is.
class PercentGreyScale {
public:
    // The settings lock is held just for the write and is free again when the constructor returns,
    // before a queue is made that reads the setting.
    explicit PercentGreyScale(const std::string& value)
    {
        std::lock_guard guard(Settings::GetSettingsLock());
        Settings::GetModalitySettings("CT").AdjustGrayScale = value;
    }
    // Discards the cache with the changed value, so the next test starts from the stored settings.
    // The object must be a named local that lives as long as the queue is used; an unnamed
    // temporary would undo the setting at the end of its own statement.
    ~PercentGreyScale() { Settings::ResetCache(); }
};

}

TEST_F(ViewLoadQueues, TheKindCodeChoosesTheQueueClass)
{
    StandInImageView image;
    StandInFusionImageView fusionImage;
    StandInFusionView fusion;
    StandInSectionView section;
    StandInCPRView cpr;
    StandInAnalysisView analysis;
    StandInWaveformView waveform;
    StandInBitmapView bitmap;
    // The type is held by reference because std::type_info cannot be copied. The view is passed as
    // the common base LoadingView, so the factory has to find out for itself whether it offers the
    // interface that the kind needs.
    struct Case {
        std::int32_t kind;
        Queue::LoadingView* view;
        const std::type_info& type;
    };
    // The code decides, not the view: kinds 11 and 4 both get the image view, yet 4 ends in the
    // empty queue. Likewise 515 and 3 share the bitmap view and get different classes.
    const Case cases[] = {
        {5, &fusion, typeid(Queue::ForFusionView)},
        {147, &fusion, typeid(Queue::ForFusionView)},
        {11, &image, typeid(Queue::ForImageView)},
        {43, &image, typeid(Queue::ForImageView)},
        {267, &image, typeid(Queue::ForImageView)},
        {75, &fusionImage, typeid(Queue::ForFusionImageView)},
        {19, &section, typeid(Queue::ForSeriesRow<Queue::SeriesRowView>)},
        {4099, &section, typeid(Queue::ForSeriesRow<Queue::SeriesRowView>)},
        {2051, &cpr, typeid(Queue::ForCPRView)},
        {1025, &analysis, typeid(Queue::ForQuantitativeAnalysesView)},
        {8193, &waveform, typeid(Queue::ForWavefomView)},
        {515, &bitmap, typeid(Queue::ForReprojectionView)},
        {3, &bitmap, typeid(Queue::Elements::EmptyQueue)},
        {4, &image, typeid(Queue::Elements::EmptyQueue)},
    };
    for (const Case& item : cases) {
        const std::unique_ptr<Queue::Instance> queue = Queue::MakeQueue(item.kind, *item.view, Access());
        ASSERT_NE(queue, nullptr);
        // Applied to a reference to a polymorphic object, typeid yields the class that was really
        // made rather than Instance.
        const Queue::Instance& made = *queue;
        EXPECT_EQ(typeid(made), item.type) << item.kind;
        EXPECT_EQ(queue->GetPriority(), OnDemandLoad::PriorityMiddle);
    }

    // A bitmap view loads nothing; a reprojection view shows what it has.
    const auto bitmapQueue = Queue::MakeQueue(3, bitmap, Access());
    bitmapQueue->Update(true);
    EXPECT_EQ(bitmapQueue->GetStatus(true), Status::Void);
    EXPECT_EQ(bitmapQueue->GetProgress(), (Progress{0, 0}));
    const auto reprojection = Queue::MakeQueue(515, bitmap, Access());
    reprojection->Update(true);
    // Progress is 0 of 0 for both bitmap queues, so the status alone tells them apart: Void for
    // the empty queue, Loaded for the reprojection queue, with or without the view's reading.
    EXPECT_EQ(reprojection->GetStatus(true), Status::Loaded);
    EXPECT_EQ(reprojection->GetStatus(false), Status::Loaded);
    EXPECT_EQ(reprojection->GetProgress(), (Progress{0, 0}));

    // A view without what its kind's queue reads is refused.
    EXPECT_THROW(Queue::MakeQueue(11, bitmap, Access()), std::invalid_argument);
    // The section view does supply a series selection, but it is no CPRView, which also has to
    // answer GetSeries, so the factory throws instead of making a queue that lacks a source.
    EXPECT_THROW(Queue::MakeQueue(2051, section, Access()), std::invalid_argument);
}

TEST_F(ViewLoadQueues, AnEmptyQueueIsVoidAndAViewWithoutImageEmptiesItsQueue)
{
    StandInSectionView section;
    // The section view's selection is left default constructed, so the queue finds no series and
    // ends up with no elements.
    const auto rows = Queue::MakeQueue(19, section, Access());
    rows->Update(false);
    EXPECT_EQ(rows->GetStatus(true), Status::Void);
    EXPECT_EQ(rows->GetProgress(), (Progress{0, 0}));

    StandInImageView view;
    view.current = WaitingSeries(1).front();
    Queue::ForImageView queue(view, Access());
    // With the loader stopped the image stays waiting, which keeps the progress at 0 of 1 instead
    // of letting it run to 1 of 1 before the check.
    StopLoader();
    queue.Update(false);
    EXPECT_EQ(queue.GetProgress(), (Progress{0, 1}));
    // Set deduces its type from both arguments, so the empty image has to be written as
    // ImagePtr(); a plain nullptr would not compile. The next Update reads the view again and
    // drops the old element, taking the progress from 0 of 1 to 0 of 0.
    view.Set(view.current, ImagePtr());
    queue.Update(false);
    EXPECT_EQ(queue.GetStatus(true), Status::Void);
    EXPECT_EQ(queue.GetProgress(), (Progress{0, 0}));
}

TEST_F(ViewLoadQueues, AnImageViewAsksForOnePieceAtATimeInElementOrder)
{
    const Images shown = WaitingSeries(3);
    // The presentation state is played by the object of an image in a series of its own. The queue
    // gets it as a plain stored object, so it waits and fails like the others.
    const Images states = WaitingSeries(1);
    StandInImageView view;
    view.current = shown[0];
    view.entryMode = true;
    view.entryImages = {shown[1], shown[2]};
    view.states[shown[0].get()] = {states[0]->GetDicomObject()};
    Queue::ForImageView queue(view, Access());

    EXPECT_EQ(queue.GetStatus(false), Status::Void);
    queue.Update(false);
    WaitForFailures(4);
    const std::vector<const LocalStudies::IDicomObject*> expected = {
        shown[0]->GetDicomObject().get(), shown[1]->GetDicomObject().get(), shown[2]->GetDicomObject().get(),
        states[0]->GetDicomObject().get()};
    // The order of failures equals the order of requests because the next piece is requested after
    // the previous one has called back. Here it is the current image, the two entry images, then
    // the presentation state.
    EXPECT_EQ(Failed(), expected);

    // The chain has ended; the view still reads "not loaded" until it forces an update.
    EXPECT_EQ(queue.GetStatus(false), Status::Failed);
    EXPECT_EQ(queue.GetStatus(true), Status::NotLoaded);
    // A failed element counts as done: 1 current image, 2 entry images and 1 presentation state
    // give 4 of 4, although nothing was loaded.
    EXPECT_EQ(queue.GetProgress(), (Progress{4, 4}));
    queue.Update(true);
    EXPECT_EQ(queue.GetStatus(true), Status::Failed);
}

TEST_F(ViewLoadQueues, AnImageOfAReplacedObjectIsLoadedForLoadingAndNotLoadedForTheView)
{
    StandInImageView view;
    view.current = WaitingSeries(1).front();
    // The status is set before the queue is filled, so the first Update already meets a replaced
    // object. Loading treats it as finished and requests nothing, while the view's reading still
    // says that the image cannot be shown as loaded.
    SetState(view.current, OnDemandLoadStatus::Replaced);
    Queue::ForImageView queue(view, Access());
    queue.Update(true);
    EXPECT_EQ(queue.GetStatus(false), Status::Loaded);
    EXPECT_EQ(queue.GetStatus(true), Status::NotLoaded);
    EXPECT_TRUE(Failed().empty());
}

TEST_F(ViewLoadQueues, APercentGreyScaleQueuesTheSelectedListUnlessTheRangeIsNotNeeded)
{
    struct Case {
        const char* name;
        std::string setting;
        bool rangeOverride;
        bool companionRange;
        bool loaded; // every image loaded: the series knows its range
        bool queued;
    };
    // The first row is the one that queues a list; each later row changes one condition of it. The
    // "%%" row shows that the setting has to equal "%" and not merely contain it.
    const Case cases[] = {
        {"percent", "%", false, false, false, true},
        {"other setting", "Linear", false, false, false, false},
        {"percent among more", "%%", false, false, false, false},
        {"range override", "%", true, false, false, false},
        {"companion range", "%", false, true, false, false},
        {"range known", "%", false, false, true, false},
    };
    // No request can complete from here on, so waiting images keep their state and the counts
    // below do not depend on timing.
    StopLoader();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const PercentGreyScale setting(item.setting);
        studytest::SeriesPtr series;
        const Images images = WaitingSeries(3, "CT", &series);
        if (item.loaded) {
            for (const ImagePtr& image : images)
                SetState(image, OnDemandLoadStatus::Loaded);
        }
        StandInImageView view;
        // The middle image is shown, so a list that started at the current image would hold two
        // images and fail the comparison with all three.
        view.current = images[1];
        view.rangeOverride = item.rangeOverride;
        view.companionRange = item.companionRange;
        ExposedImageQueue queue(view, Access());
        queue.Update(false);
        const auto lists = queue.RangeLists();
        ASSERT_EQ(lists.size(), item.queued ? 1u : 0u);
        if (item.queued) {
            EXPECT_EQ(lists.front()->GetImages(), images);
            // The total is 4: the current image once, plus the 3 images of the range list. The
            // current image is in that list too and is counted both times.
            EXPECT_EQ(queue.GetProgress(), (Progress{0, 4}));
        }
    }
}

TEST_F(ViewLoadQueues, CineOverThreeSeriesHoldsTheLoopAndOneRangeListPerSeries)
{
    // Declared before the queue, so it is destroyed after it and the setting holds for the queue's
    // whole life.
    const PercentGreyScale setting("%");
    StopLoader();
    Images loop;
    for (int series = 0; series < 3; ++series) {
        const Images images = WaitingSeries(2);
        loop.insert(loop.end(), images.begin(), images.end());
    }
    StandInImageView view;
    view.current = loop[0];
    view.cinePlaying = true;
    view.imageSet = loop;
    ExposedImageQueue queue(view, Access());
    queue.Update(false);
    EXPECT_EQ(queue.CineImageCount(), 6u);
    // The loop has 6 images in 3 series of 2, which gives one list per series. The first images of
    // the lists are therefore loop[0], loop[2] and loop[4].
    ASSERT_EQ(queue.RangeLists().size(), 3u);
    for (std::size_t index = 0; index < 3; ++index)
        EXPECT_EQ(queue.RangeLists()[index]->GetFirst(), loop[2 * index]);

    // Images that join the image set while cine plays are added, and counted, by UpdateCine.
    const Images joined = WaitingSeries(2);
    view.imageSet->insert(view.imageSet->end(), joined.begin(), joined.end());
    // The total is compared with its earlier value because it also contains the current image and
    // the range lists. UpdateCine adds the 2 joined images alone; a range list for their series
    // would have raised the total by 2 more.
    const std::uint64_t totalBefore = queue.GetProgress().second;
    queue.UpdateCine();
    EXPECT_EQ(queue.CineImageCount(), 8u);
    EXPECT_EQ(queue.GetProgress().second, totalBefore + 2);

    // While the loop runs, only the shown image counts.
    SetState(loop[0], OnDemandLoadStatus::Loaded);
    // The shown image is loaded but the other loop images still wait, so the whole set counts as
    // not loaded. The status changes two lines further down without an Update, because GetStatus
    // asks the view whether cine is running.
    EXPECT_EQ(queue.GetStatus(false), Status::NotLoaded);
    view.Set(view.cineRunning, true);
    EXPECT_EQ(queue.GetStatus(false), Status::Loaded);

    // Cine that stops drops the loop.
    view.Set(view.cinePlaying, false);
    // An Update is needed here, as the loop images are elements of the queue and stay in it until
    // the view is read again. The view still says that cine is running, so playing is what decides
    // whether the loop is kept.
    queue.Update(true);
    EXPECT_EQ(queue.CineImageCount(), 0u);
}

TEST_F(ViewLoadQueues, CineInsideAMultiFrameObjectNeedsNothingBeyondTheImage)
{
    const PercentGreyScale setting("%");
    StopLoader();
    studytest::SeriesPtr series;
    // These images give the series something a range list could hold; otherwise an empty result
    // would prove nothing about cine.
    const Images others = WaitingSeries(2, "CT", &series);
    studytest::CopySpec spec;
    spec.studyUid = m_studyUid;
    spec.seriesUid = series->GetSeriesUID();
    spec.sopUid = series->GetSeriesUID() + ".50";
    // One stored object with three frames is what makes this cine run inside a single object. It
    // is the shown image's own object, so loading it brings all frames.
    spec.frames = 3;
    const ObjectPtr object = m_store.Add(spec);
    object->SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    const ImagePtr multiFrame = studytest::SampleStore::AddImage(series, object);
    // A precondition of the last check: an image that did not wait could be counted as done and
    // the progress would not be 0 of 1.
    ASSERT_EQ(State(multiFrame), 1);

    StandInImageView view;
    view.current = multiFrame;
    view.cinePlaying = true;
    view.states[multiFrame.get()] = {others[0]->GetDicomObject()};
    ExposedImageQueue queue(view, Access());
    queue.Update(false);
    EXPECT_TRUE(queue.RangeLists().empty());
    EXPECT_EQ(queue.CineImageCount(), 0u);
    // The presentation state set above would make the total 2, as it does count for an image view
    // without cine, and the range list would add more. A total of 1 shows that both were left out.
    EXPECT_EQ(queue.GetProgress(), (Progress{0, 1}));
}

TEST_F(ViewLoadQueues, AFusionImageViewReportsAFailureOfItsFusedSeriesAtOnce)
{
    struct Case {
        const char* name;
        bool unavailableObject; // the fused series counts an object that failed to load
        bool chainGoesOn;       // a chain under way still requests what is left
    };
    const Case cases[] = {{"failed object of the series", true, true}, {"failed image of the list", false, false}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Failed() keeps growing over the cases of one test, so expected counts are relative to
        // its size at the start of the case.
        const std::size_t before = Failed().size();
        StandInFusionImageView view;
        view.current = WaitingSeries(1).front();
        studytest::SeriesPtr fused;
        const Images fusedImages = WaitingSeries(3, "PT", &fused);
        // With all fused images loaded, the one failure introduced next is the sole reason for the
        // fused series to report Failed.
        for (const ImagePtr& image : fusedImages)
            SetState(image, OnDemandLoadStatus::Loaded);
        if (item.unavailableObject)
            AddFailedObject(fused);
        else
            SetState(fusedImages[1], OnDemandLoadStatus::Failed);
        view.fusion.fused = odm::SeriesSubset(fused);
        Queue::ForFusionImageView queue(view, Access());
        const auto nothingRequested = [&] {
            // A request is queued before Update or LoadNext returns, and a finished one leaves
            // the image failed.
            const Json::Value status = m_loader->ObjectStatus();
            // JsonCpp's empty() is true for a missing or null value and false for any string, even
            // one of length zero. The condition on currentUID therefore holds when no object is
            // named at all.
            return status["list"].empty() && status["currentUID"].empty() && State(view.current) == 1;
        };

        // Update starts no chain.
        queue.Update(false);
        EXPECT_EQ(queue.GetStatus(false), Status::Failed);
        EXPECT_EQ(queue.GetStatus(true), Status::Failed);
        EXPECT_TRUE(nothingRequested());

        // Calls the chain step directly, as Update left it unstarted. With a failed object counted
        // by the series, the current image is still requested and fails; with a failed image in
        // the fused list, the step requests nothing.
        queue.LoadNext();
        if (item.chainGoesOn) {
            WaitForFailures(before + 1);
            EXPECT_EQ(State(view.current), 3);
        } else {
            EXPECT_TRUE(nothingRequested());
        }

        // No Update follows: GetProgress asks the view itself and answers 0 of 0 even though the
        // queue still holds its elements.
        view.Set(view.fusionShowsNothing, true);
        EXPECT_EQ(queue.GetProgress(), (Progress{0, 0}));
    }
}

TEST_F(ViewLoadQueues, AFusionImageViewLoadsItsFusedListAfterTheImagePieces)
{
    StandInFusionImageView view;
    view.current = WaitingSeries(1).front();
    studytest::SeriesPtr fused;
    const Images fusedImages = WaitingSeries(2, "PT", &fused);
    view.fusion.fused = odm::SeriesSubset(fused);
    Queue::ForFusionImageView queue(view, Access());
    queue.Update(false);
    // The total is 1 current image plus 2 fused images. It can be checked while requests are
    // running, because completions move the first number of the progress and not the second.
    EXPECT_EQ(queue.GetProgress().second, 3u);
    WaitForFailures(3);
    // The failure of the current image does not end the chain: the fused list is requested after
    // it and brings the count to 3 of 3.
    EXPECT_EQ(Failed().front(), view.current->GetDicomObject().get());
    EXPECT_EQ(queue.GetStatus(false), Status::Failed);
    EXPECT_EQ(queue.GetProgress(), (Progress{3, 3}));
}

TEST_F(ViewLoadQueues, VolumeViewsLoadTheVolumeListsOfTheirSeries)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        std::uint64_t failures;
        std::uint64_t total;
    };
    // A 3D view stops requesting once its base list has failed, before it reaches the fused one.
    for (const Case& item : {Case{"section", 19, 3, 3}, Case{"CPR", 2051, 2, 2}, Case{"3D", 5, 3, 5}}) {
        SCOPED_TRACE(item.name);
        studytest::SeriesPtr first;
        studytest::SeriesPtr second;
        const Images firstImages = WaitingSeries(3, "CT", &first);
        const Images secondImages = WaitingSeries(2, "CT", &second);
        StandInSectionView section;
        section.selection = odm::SeriesSubset(first);
        StandInCPRView cpr;
        cpr.selection = odm::SeriesSubset(first);
        cpr.shown = odm::SeriesSubset(second);
        StandInFusionView fusion;
        fusion.fusion.base = odm::SeriesSubset(first);
        fusion.fusion.fused = odm::SeriesSubset(second);
        // The conditional operator needs one common type for its branches, hence the casts of
        // three unrelated view classes to their shared base.
        Queue::LoadingView& view = item.kind == 19 ? static_cast<Queue::LoadingView&>(section)
                                   : item.kind == 2051 ? static_cast<Queue::LoadingView&>(cpr)
                                                       : static_cast<Queue::LoadingView&>(fusion);
        const std::size_t before = Failed().size();
        const auto queue = Queue::MakeQueue(item.kind, view, Access());
        queue->Update(false);
        WaitForFailures(before + item.failures);
        m_loader->WaitForRunningTasks();
        // WaitForFailures returns once at least the wanted number has failed, so the exact count
        // is checked again here to catch a request beyond it, such as one for the fused list of
        // the 3D view.
        EXPECT_EQ(Failed().size(), before + item.failures);
        EXPECT_EQ(queue->GetStatus(false), Status::Failed);
        EXPECT_EQ(queue->GetProgress(), (Progress{item.failures, item.total}));
    }
}

TEST_F(ViewLoadQueues, ASeriesRowWithAFailedObjectReportsFailedWhateverStillWaits)
{
    studytest::SeriesPtr series;
    WaitingSeries(2, "CT", &series);
    AddFailedObject(series);
    StandInSectionView section;
    section.selection = odm::SeriesSubset(series);
    Queue::ForSeriesRow<Queue::SeriesRowView> queue(section, Access());
    queue.Update(false);
    EXPECT_EQ(queue.GetStatus(false), Status::Failed);
    // Lets a request that Update might have made run to its end first; without this wait, an empty
    // failure list could just mean that the task had not finished yet.
    m_loader->WaitForRunningTasks();
    EXPECT_TRUE(Failed().empty());
}

TEST_F(ViewLoadQueues, AnAnalysisOverLoadedImagesIsLoadedAndAnErrorStateFails)
{
    const Images images = WaitingSeries(2);
    SetState(images[0], OnDemandLoadStatus::Loaded);
    StandInAnalysisView view;
    view.regionImages = {images[0]};
    Queue::ForQuantitativeAnalysesView queue(view, Access());
    queue.Update(false);
    // The view reads Loaded after an unforced Update, since there was nothing to wait for. With a
    // waiting image the view's reading would stay behind until Update(true).
    EXPECT_EQ(queue.GetStatus(true), Status::Loaded);

    // images[1] is listed twice but counted once: one loaded and one failing image give the 2 of 2
    // below, not 3 of 3.
    view.regionImages = {images[0], images[1], images[1]};
    queue.Reset();
    queue.Update(false);
    WaitForFailures(1);
    EXPECT_EQ(queue.GetProgress(), (Progress{2, 2}));
    queue.Update(true);
    EXPECT_EQ(queue.GetStatus(true), Status::Failed);

    for (std::int32_t state : {3, 4}) {
        view.state = state;
        EXPECT_EQ(queue.GetStatus(false), Status::Failed) << state;
    }
}

TEST_F(ViewLoadQueues, AWaveformWithoutContentStaysWhenTheViewMovesOn)
{
    const Images images = WaitingSeries(2);
    const utility::intrusive_ptr<StandInWaveform> first(new StandInWaveform(images[0]->GetDicomObject()));
    const utility::intrusive_ptr<StandInWaveform> second(new StandInWaveform(images[1]->GetDicomObject()));
    StandInWaveformView view;
    Queue::ForWavefomView queue(view, Access());
    // The view shows no waveform yet, so the queue stays without an element and its status is
    // Void.
    queue.Update(false);
    EXPECT_EQ(queue.GetStatus(true), Status::Void);

    view.shown = first;
    queue.Update(false);
    WaitForFailures(1);
    view.shown = second;
    // Even a forced Update keeps the first waveform while its content is missing. The Failed
    // status belongs to that one, and the second object stays waiting, as the state of 1 below
    // confirms.
    queue.Update(true);
    EXPECT_EQ(queue.GetStatus(true), Status::Failed);
    m_loader->WaitForRunningTasks();
    EXPECT_EQ(State(images[1]), 1);

    // Content is what releases the first waveform: its object is still failed, yet the next Update
    // now takes the second one and requests it.
    first->content = true;
    queue.Update(true);
    WaitForFailures(2);
    EXPECT_EQ(Failed().back(), images[1]->GetDicomObject().get());
}

TEST_F(ViewLoadQueues, ResetGivesUpTheOutstandingRequestAndTheChainEnds)
{
    const Images images = WaitingSeries(3);
    loadertest::Gate gate;
    HoldWithGate(images[0], gate);
    StandInImageView view;
    view.current = images[0];
    view.entryMode = true;
    view.entryImages = {images[1], images[2]};
    // Held by pointer so that the test can destroy the queue in the middle, while a request is
    // still held.
    auto queue = std::make_unique<Queue::ForImageView>(view, Access());
    queue->Update(false);
    WaitUntilHeld();
    // A request is outstanding: not loaded, whatever the elements say.
    SetState(images[1], OnDemandLoadStatus::Loaded);
    SetState(images[2], OnDemandLoadStatus::Loaded);
    EXPECT_EQ(queue->GetStatus(false), Status::NotLoaded);

    // Nobody calls the queue back now, so Reset does not wait for the held task.
    queue->Reset();
    // The gate is still closed here, so a Reset that waited for its task would block forever. The
    // elements are gone at once, and the second check, after the task has finished, shows that the
    // late completion does not bring them back.
    EXPECT_EQ(queue->GetStatus(true), Status::Void);
    gate.Open();
    m_loader->WaitForRunningTasks();
    EXPECT_EQ(queue->GetStatus(true), Status::Void);

    // Destroying a queue whose request is held gives it up the same way.
    const Images more = WaitingSeries(2);
    loadertest::Gate second;
    HoldWithGate(more[0], second);
    view.Set(view.current, more[0]);
    view.Set(view.entryImages, Images{more[1]});
    // The queue can be used again after Reset: this Update fills it from the view's new images and
    // starts a new chain.
    queue->Update(true);
    WaitUntilHeld();
    // This is the reset of the unique_ptr, which destroys the queue, and not the queue's own
    // Reset. The gate opens afterwards, so the task finishes when its queue no longer exists.
    queue.reset();
    second.Open();
    m_loader->WaitForRunningTasks();
    // The second image still waits: a chain that had gone on after the destruction would have
    // requested it and left it failed with state 3.
    EXPECT_EQ(State(more[1]), 1);
}

TEST_F(ViewLoadQueues, APrefetchingViewLoadsTheRestOfItsSeriesBehindItsOwnRequests)
{
    struct Case {
        const char* name;
        bool prefetch;
        bool selected;
        // A null priority means that no entry besides the held one is expected in the loader's
        // list.
        const char* priority;
    };
    const Case cases[] = {
        {"selected view", true, true, "current-idle"},
        {"other view", true, false, "displayed-idle"},
        {"no prefetch", false, false, nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const std::size_t before = Failed().size();
        const Images images = WaitingSeries(3);
        loadertest::Gate gate;
        HoldWithGate(images[1], gate);
        StandInImageView view;
        // The middle image is shown, so the rest of the series lies on both sides of it: images[0]
        // and images[2].
        view.current = images[1];
        view.prefetch = item.prefetch;
        view.selected = item.selected;
        Queue::ForImageView queue(view, Access());
        queue.Update(false);
        WaitUntilHeld();
        // The queued entries besides the held one: the prefetch of the first other image.
        std::vector<std::string> queued;
        const Json::Value status = m_loader->ObjectStatus();
        for (const Json::Value& entry : status["list"]) {
            // The held request is still listed by the loader while its worker waits in the gate,
            // so it has to be filtered out by its UID.
            if (entry["instanceUID"].asString() != images[1]->GetDicomObject()->GetSOPInstanceUID())
                queued.push_back(entry["instanceUID"].asString() + " " + entry["priority"].asString());
        }
        // Exactly one prefetch entry is expected, for images[0]. The one for images[2] is not
        // queued yet, because prefetch also goes one image at a time.
        if (item.priority != nullptr)
            EXPECT_EQ(queued, std::vector<std::string>{images[0]->GetDicomObject()->GetSOPInstanceUID() + " " + item.priority});
        else
            EXPECT_TRUE(queued.empty());
        gate.Open();
        // With prefetch all 3 images end failed, without it just the shown one. The wait also
        // makes sure that the workers are through the gate before it goes out of scope.
        WaitForFailures(before + (item.prefetch ? 3 : 1));
        EXPECT_EQ(State(images[2]), item.prefetch ? 3 : 1);
    }
}

TEST_F(ViewLoadQueues, RequestsTakeThePriorityTheViewLastGaveItsQueue)
{
    const Images images = WaitingSeries(2);
    loadertest::Gate gate;
    HoldWithGate(images[0], gate);
    StandInImageView view;
    view.current = images[0];
    view.entryMode = true;
    view.entryImages = {images[1]};
    Queue::ForImageView queue(view, Access());
    // ExchangePriority returns the priority it replaces, so the first call shows the default,
    // Middle, and the next one the value set here.
    EXPECT_EQ(queue.ExchangePriority(OnDemandLoad::PriorityTop), OnDemandLoad::PriorityMiddle);
    queue.Update(false);
    WaitUntilHeld();
    // The next piece is asked for when the held one calls back, at the priority of that moment.
    EXPECT_EQ(queue.ExchangePriority(OnDemandLoad::PriorityLow), OnDemandLoad::PriorityTop);
    const Json::Value held = m_loader->ObjectStatus();
    ASSERT_EQ(held["list"].size(), 1u);
    // The request under way keeps the priority it was made with, although the queue has already
    // been switched to Low.
    EXPECT_EQ(held["list"][0]["priority"].asString(), "top");

    loadertest::Gate next;
    // The second image must be gated before the first gate opens. Otherwise its request could run
    // to the end before the test sees it in the loader's list, and the next wait would never be
    // signalled.
    HoldWithGate(images[1], next);
    gate.Open();
    WaitUntilHeld();
    const Json::Value status = m_loader->ObjectStatus();
    ASSERT_EQ(status["list"].size(), 1u);
    EXPECT_EQ(status["list"][0]["instanceUID"].asString(), images[1]->GetDicomObject()->GetSOPInstanceUID());
    EXPECT_EQ(status["list"][0]["priority"].asString(), "low");
    next.Open();
    WaitForFailures(2);
}
