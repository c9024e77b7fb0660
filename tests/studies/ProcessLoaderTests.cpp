// The process's loader as the object model reaches it: built by the first request, serving on
// its own worker threads, and refusing everything once shut down.
#include "LoaderTestSupport.h"

#include "imagedata/DICOM.h"
#include "objectmodel/OnDemandLoader.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoad.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using loadertest::Gate;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using PlaceholderPtr = utility::intrusive_ptr<odm::VirtualImage_C>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Registers the process loader for the suite and supplies series, placeholders and images to
// request. A test that follows an image passes Signal as the callback, checks that the handle is
// not empty, and then calls WaitForCallback. The check matters because a refused request never
// sets the event, and the wait would not end.
class ProcessLoader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OnDemandLoad::RegisterProcessLoader(); }
    // The loader is stopped before its registration is withdrawn, so no worker is still serving
    // requests at that point.
    static void TearDownTestSuite()
    {
        OnDemandLoad::Shutdown();
        OnDemandLoad::RegisterLoader(nullptr);
    }

    // A manual-reset event, initially not set: once a callback sets it, it stays set until Signal
    // resets it, so a callback that finishes before the wait begins is not missed.
    ProcessLoader() : m_called(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~ProcessLoader() override
    {
        // Callbacks hold a plain copy of this handle, so a test must have waited for its requests
        // before the fixture is destroyed.
        CloseHandle(m_called);
        // Placeholders and their series hold each other.
        for (const SeriesPtr& series : m_series)
            series->Clear();
    }

    SeriesPtr NewSeries()
    {
        // The fixture keeps the series so that its destructor can clear it and break the cycle
        // with its placeholders.
        m_series.push_back(odm::SeriesBase_C::Create(nullptr));
        return m_series.back();
    }

    // A completion callback that the test waits for with WaitForCallback.
    OnDemandLoad::CompletionCallback Signal()
    {
        // Reset while the arguments of the request are evaluated, before the loader can run the
        // callback. There is one event for the fixture, so requests using it must follow one
        // another.
        ResetEvent(m_called);
        return [event = m_called] { SetEvent(event); };
    }
    // Images follow their objects' status on this thread: the test waits as the interface
    // thread does, answering the messages sent to it.
    void WaitForCallback() { OnDemandLoad::detail::WaitWithMessageDispatch({m_called}); }

    static PlaceholderPtr AddPlaceholder(const SeriesPtr& series, const ObjectPtr& object)
    {
        // The placeholder takes its instance UID from the object. That is how a real image of the
        // same object can later be matched to it in the series.
        const PlaceholderPtr placeholder(new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", object->GetSOPInstanceUID(),
                                                                 1, series, nullptr, object));
        series->AddVirtualImage(placeholder);
        return placeholder;
    }
    // An image of the object that needs two frames of the object's file, none of them present.
    static ImagePtr ImageWithFrames(const ObjectPtr& object, const SeriesPtr& series = nullptr)
    {
        const utility::intrusive_ptr<qvtest::TestImage> image = qvtest::TestImage::Make(object, series);
        ImageData::DicomPixelDescription description;
        // 16 rows with a stride of 16 give 256 bytes per frame. The table places the frames one
        // after the other: the first starts at 1000 and the second at 1000 + 256 = 1256.
        description.columns = 16;
        description.rows = 16;
        description.rowStride = 16;
        description.frameCount = 2;
        const ImageData::DicomFrameTableEntry frames[2] = {{1000, 256}, {1256, 256}};
        image->SetFrameSource(ImageData::DICOM::Create(object, nullptr, description, frames, 2, nullptr, true));
        return image;
    }

    HANDLE m_called;
    // Series made by NewSeries, kept until the destructor clears them.
    std::vector<SeriesPtr> m_series;
};

// Each test of this suite runs in a process of its own: the process's loader is built once and,
// once stopped, never starts again.
TEST_F(ProcessLoader, TheFirstRequestBuildsTheLoaderAndItsCallbackRunsOnAWorker)
{
    // Holds only while nothing earlier in this process has made a request, hence one process per
    // test.
    EXPECT_FALSE(OnDemandLoad::detail::Loader::IsConstructed());
    OnDemandLoad::ReleaseAssociations();  // nothing to do before the loader exists
    EXPECT_FALSE(OnDemandLoad::detail::Loader::IsConstructed());
    Gate done;
    // Opened in advance, so the callback passes without blocking and the gate merely counts its
    // arrival.
    done.Open();
    std::thread::id caller;
    const ObjectPtr object(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting));
    const OnDemandLoad::RequestHandle handle = OnDemandLoad::LoadObject(
        object,
        [&] {
            // Written before the gate is passed, so the test thread may read it once
            // WaitForArrivals has returned. Reading it earlier would prove nothing, since an unset
            // ID also differs from this thread's.
            caller = std::this_thread::get_id();
            done.Pass();
        },
        OnDemandLoad::kPriorityMiddle);
    EXPECT_TRUE(OnDemandLoad::detail::Loader::IsConstructed());
    ASSERT_FALSE(handle.IsEmpty());
    done.WaitForArrivals(1);
    EXPECT_NE(caller, std::this_thread::get_id());
    // The status is already final when the callback runs, so it can be checked without a further
    // wait.
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed) << "the stand-in's data set cannot be read";
}

TEST_F(ProcessLoader, MakingAnObjectAvailableFollowsItsReplacementAndFailsAWaitingOne)
{
    // The load is attempted and fails, which shows in two ways: the result is null and the status
    // moves from Waiting to Failed.
    const ObjectPtr waiting(new StatusObject("1.2.4", OnDemandLoadStatus::Waiting));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(waiting, OnDemandLoad::kPriorityMiddle), nullptr);
    EXPECT_EQ(waiting->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);

    const ObjectPtr replacement(new StatusObject("1.2.5", OnDemandLoadStatus::Loaded));
    const ObjectPtr replaced(new StatusObject("1.2.5", OnDemandLoadStatus::Replaced));
    // Both objects carry the same instance UID. The caller gets the replacement back, not the
    // object it passed in, and has to go on with that one.
    replaced->SetReplacement(replacement);
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(replaced, OnDemandLoad::kPriorityMiddle), replacement);

    // An object that is already loaded comes back as it is.
    const ObjectPtr loaded(new StatusObject("1.2.6", OnDemandLoadStatus::Loaded));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(loaded, OnDemandLoad::kPriorityMiddle), loaded);
    const ObjectPtr failedReplacement(new StatusObject("1.2.7", OnDemandLoadStatus::Replaced));
    failedReplacement->SetReplacement(ObjectPtr(new StatusObject("1.2.7", OnDemandLoadStatus::Waiting)));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(failedReplacement, OnDemandLoad::kPriorityMiddle), nullptr)
        << "a replacement that is itself still waiting is not loaded";
}

TEST_F(ProcessLoader, CancellingARunningRequestReturnsOnlyAfterItsCallbackHasRun)
{
    // Left closed, so the callback blocks inside the worker and the request is still running when
    // it is cancelled.
    Gate held;
    // Atomic because the worker writes it and the test thread reads it.
    std::atomic<bool> finished{false};
    const ObjectPtr object(new StatusObject("1.2.8", OnDemandLoadStatus::Waiting));
    OnDemandLoad::RequestHandle handle = OnDemandLoad::LoadObject(
        object,
        [&] {
            held.Pass();
            finished = true;
        },
        OnDemandLoad::kPriorityMiddle);
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    // Makes sure the callback has begun. Cancelled any earlier, the request could still be in the
    // queue and its callback might never run.
    held.WaitForArrivals(1);
    // The gate needs a second thread, because this one blocks in the cancel call until the
    // callback is over. Waiting for the gate to open on this thread afterwards would deadlock.
    std::thread opener([&] { held.Open(); });
    OnDemandLoad::CancelObjectRequest(std::move(handle));
    // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been
    // joined, which ends the process.
    EXPECT_TRUE(finished);
    opener.join();
}

// The process loader serves placeholders: one whose series has no study to read it through is
// retired as unavailable, so its request still ends.
TEST_F(ProcessLoader, APlaceholderRequestIsServedAndItsHandleIsWaitedForThroughTheFreeFunctions)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    const ObjectPtr object(new StatusObject("1.2.5", OnDemandLoadStatus::Waiting));
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", "1.2.5", 1, series, nullptr, object));
    series->AddVirtualImage(placeholder);
    Gate done;
    done.Open();
    // Asks the loader itself for the placeholder, while the priority change and the wait below go
    // through the free functions.
    std::vector<OnDemandLoad::Image::detail::Task> handles{OnDemandLoad::detail::Loader::Instance().LoadImage(
        series, placeholder, [&done] { done.Pass(); }, OnDemandLoad::PriorityLow)};
    ASSERT_FALSE(handles.front().IsEmpty());
    done.WaitForArrivals(1);
    EXPECT_FALSE(OnDemandLoad::SetImagePriority(handles.front(), OnDemandLoad::PriorityTop)) << "already served";
    OnDemandLoad::WaitForImages(handles);
    // Waiting also empties the handles in the vector, so they no longer refer to a request.
    EXPECT_TRUE(handles.front().IsEmpty());
    EXPECT_FALSE(placeholder->IsPending());
    // Being retired shows in three places: the placeholder is no longer pending, the series counts
    // one unavailable image, and the object has failed.
    EXPECT_EQ(series->GetUnavailableImageCount(), 1);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
}

// A real image whose object still waits is loaded through its series' placeholder of the same
// instance; without one, and for an object that does not wait, its object is loaded whole.
TEST_F(ProcessLoader, AnImageIsLoadedThroughItsPlaceholderWhileItsObjectWaitsAndOtherwiseAsAWholeObject)
{
    const SeriesPtr series = NewSeries();
    const ObjectPtr withPlaceholder(new StatusObject("1.2.20", OnDemandLoadStatus::Waiting));
    const PlaceholderPtr placeholder = AddPlaceholder(series, withPlaceholder);
    // The request is made with a real image, but the handle names the placeholder found in the
    // series for the same instance. Its object part stays empty, which tells this kind of request
    // from a load of the whole object.
    OnDemandLoad::Image::detail::Task handle =
        OnDemandLoad::LoadImage(qvtest::TestImage::Make(withPlaceholder, series), Signal(), OnDemandLoad::PriorityHigh);
    EXPECT_EQ(handle.series, series);
    EXPECT_EQ(handle.image, placeholder);
    EXPECT_TRUE(handle.object.IsEmpty());
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    WaitForCallback();
    EXPECT_FALSE(placeholder->IsPending()) << "the placeholder was served";
    // The callback has run, but the handle still refers to the request. It is waited for before
    // the variable is used again.
    OnDemandLoad::WaitForImage(handle);

    const ObjectPtr withoutPlaceholder(new StatusObject("1.2.21", OnDemandLoadStatus::Waiting));
    handle = OnDemandLoad::LoadImage(qvtest::TestImage::Make(withoutPlaceholder, series), Signal(),
                                     OnDemandLoad::PriorityHigh);
    // The series has no placeholder for 1.2.21 at this point, so the handle carries the object and
    // no image.
    EXPECT_EQ(handle.object.target, withoutPlaceholder);
    EXPECT_EQ(handle.image, nullptr);
    EXPECT_FALSE(OnDemandLoad::SetImagePriority(handle, OnDemandLoad::PriorityTop)) << "not an image-queue request";
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    WaitForCallback();
    EXPECT_EQ(withoutPlaceholder->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed) << "the stand-in's data set cannot be read";
    OnDemandLoad::WaitForImage(handle);
    EXPECT_TRUE(handle.IsEmpty());

    // A loaded object is not loaded again through a placeholder still listed for it.
    const ObjectPtr loaded(new StatusObject("1.2.22", OnDemandLoadStatus::Loaded));
    // The series lists a placeholder for this instance, as in the first case, but the object's
    // status is Loaded, and the request goes to the object instead.
    const PlaceholderPtr stale = AddPlaceholder(series, loaded);
    handle = OnDemandLoad::LoadImage(qvtest::TestImage::Make(loaded, series), Signal(), OnDemandLoad::PriorityHigh);
    EXPECT_EQ(handle.object.target, loaded);
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    WaitForCallback();
    EXPECT_EQ(loaded->GetOnDemandLoadStatus(), OnDemandLoadStatus::Loaded);
    // Still pending, so the request did not go through the placeholder.
    EXPECT_TRUE(stale->IsPending());
    OnDemandLoad::WaitForImage(handle);

    // Requests with nothing to load are refused with an empty handle: no image, an image without
    // an object, and no owner. The empty callbacks are never called.
    EXPECT_TRUE(OnDemandLoad::LoadImage(nullptr, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    EXPECT_TRUE(OnDemandLoad::LoadImage(qvtest::TestImage::Make(nullptr), [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    EXPECT_TRUE(OnDemandLoad::LoadImageOfOwner(nullptr, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    EXPECT_TRUE(OnDemandLoad::LoadObjectOfImage(nullptr, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
}

// One request for a whole series serves every placeholder it holds.
TEST_F(ProcessLoader, ASeriesRequestServesEveryPlaceholderOfTheSeries)
{
    const SeriesPtr series = NewSeries();
    // Two placeholders with different instances, so the count of two at the end shows that both
    // were served by the one request.
    const PlaceholderPtr first =
        AddPlaceholder(series, ObjectPtr(new StatusObject("1.2.30", OnDemandLoadStatus::Waiting)));
    const PlaceholderPtr second =
        AddPlaceholder(series, ObjectPtr(new StatusObject("1.2.31", OnDemandLoadStatus::Waiting)));
    OnDemandLoad::Image::detail::Task handle =
        OnDemandLoad::LoadImagesOfSeries(series, Signal(), OnDemandLoad::PriorityHigh);
    EXPECT_EQ(handle.series, series);
    EXPECT_EQ(handle.image, nullptr) << "no single placeholder owns the request";
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    // A single callback stands for the whole series. By then neither placeholder is pending any
    // more.
    WaitForCallback();
    OnDemandLoad::WaitForImage(handle);
    EXPECT_FALSE(first->IsPending());
    EXPECT_FALSE(second->IsPending());
    EXPECT_EQ(series->GetUnavailableImageCount(), 2);

    EXPECT_TRUE(OnDemandLoad::LoadImagesOfSeries(
                    nullptr, [] {}, OnDemandLoad::PriorityTop)
                    .IsEmpty());
}

TEST_F(ProcessLoader, BlockingLoadsOfImagesReturnOnceServedAndLoadOnAccessYieldsNullForWhatIsNotFetched)
{
    const SeriesPtr series = NewSeries();
    const ObjectPtr placeheld(new StatusObject("1.2.23", OnDemandLoadStatus::Waiting));
    const PlaceholderPtr placeholder = AddPlaceholder(series, placeheld);
    // Takes no callback: the result can be checked as soon as the call returns.
    OnDemandLoad::LoadImageOfOwnerAndWait(placeholder, OnDemandLoad::PriorityHigh);
    EXPECT_FALSE(placeholder->IsPending());
    EXPECT_EQ(series->GetUnavailableImageCount(), 1);

    const ObjectPtr owned(new StatusObject("1.2.24", OnDemandLoadStatus::Waiting));
    // A second placeholder in the same series. Given the placeholder as owner, the handle names
    // that placeholder and its series.
    const PlaceholderPtr owner = AddPlaceholder(series, owned);
    OnDemandLoad::Image::detail::Task handle = OnDemandLoad::LoadImageOfOwner(owner, Signal(), OnDemandLoad::PriorityLow);
    EXPECT_EQ(handle.series, series);
    EXPECT_EQ(handle.image, owner);
    ASSERT_FALSE(handle.IsEmpty()) << "a refused request never runs its callback";
    WaitForCallback();
    OnDemandLoad::WaitForImage(handle);

    const ObjectPtr whole(new StatusObject("1.2.25", OnDemandLoadStatus::Waiting));
    // The image belongs to no series, so there is no placeholder to go through; its object is
    // loaded whole and fails.
    OnDemandLoad::LoadObjectOfImageAndWait(ImageWithFrames(whole), OnDemandLoad::PriorityMiddle);
    EXPECT_EQ(whole->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);

    for (const bool wholeObject : {true, false}) {
        // A new object for each round, since the first round leaves its object Failed and no
        // longer Waiting.
        const ObjectPtr waiting(new StatusObject("1.2.26", OnDemandLoadStatus::Waiting));
        const ImagePtr image = ImageWithFrames(waiting);
        ASSERT_EQ(image->GetOnDemandLoadStatus(), 1) << "its frames are missing";
        // Null is the answer whether the whole object or just the frames are asked for, and in
        // both cases the object ends as Failed, so a load was really attempted.
        EXPECT_EQ(OnDemandLoad::EnsureImageLoaded(image, wholeObject, OnDemandLoad::PriorityTop), nullptr) << wholeObject;
        EXPECT_EQ(waiting->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed) << wholeObject;
    }
}

TEST_F(ProcessLoader, AfterShutdownEveryLoadIsRefusedAndBlockingLoadsReturnAtOnce)
{
    // Stopped before this test makes a request, so what follows meets a loader that is already
    // shut down.
    OnDemandLoad::Shutdown();
    const ObjectPtr object(new StatusObject("1.2.9", OnDemandLoadStatus::Waiting));
    EXPECT_TRUE(OnDemandLoad::LoadObject(object, [] {}, OnDemandLoad::kPriorityMiddle).IsEmpty());
    OnDemandLoad::LoadObjectAndWait(object, OnDemandLoad::PriorityTop);
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(object, OnDemandLoad::kPriorityMiddle), nullptr);
    // A load that had been tried would have left the object Failed, as in the tests above. Waiting
    // shows that the requests were turned away before touching it.
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting) << "nothing ran";
    OnDemandLoad::WaitForRunningTasks();
    // A handle that was never attached to a request: waiting for it returns, and its priority
    // cannot be changed.
    OnDemandLoad::Image::detail::Task image;
    OnDemandLoad::WaitForImage(image);
    EXPECT_FALSE(OnDemandLoad::SetImagePriority(image, OnDemandLoad::PriorityTop));
    const utility::intrusive_ptr<odm::SeriesBase_C> series = NewSeries();
    // Placeholder and image share the object and the series, so the image could be loaded by
    // either route. Both are refused.
    const PlaceholderPtr placeholder = AddPlaceholder(series, object);
    const ImagePtr waitingImage = ImageWithFrames(object, series);
    EXPECT_TRUE(OnDemandLoad::LoadImage(waitingImage, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    EXPECT_TRUE(OnDemandLoad::LoadImageOfOwner(placeholder, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    EXPECT_TRUE(OnDemandLoad::LoadObjectOfImage(waitingImage, [] {}, OnDemandLoad::PriorityTop).IsEmpty());
    // The blocking forms have no handle to show a refusal. That they return at all, with the
    // placeholder still pending, is the check.
    OnDemandLoad::LoadImageOfOwnerAndWait(placeholder, OnDemandLoad::PriorityTop);
    OnDemandLoad::LoadObjectOfImageAndWait(waitingImage, OnDemandLoad::PriorityTop);
    EXPECT_EQ(OnDemandLoad::EnsureImageLoaded(waitingImage, false, OnDemandLoad::PriorityTop), nullptr);
    EXPECT_TRUE(placeholder->IsPending());
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting) << "nothing ran";
    // TearDownTestSuite stops the loader once more after this, so repeated calls have to be
    // harmless.
    OnDemandLoad::Shutdown();  // a second stop does nothing
}

}
