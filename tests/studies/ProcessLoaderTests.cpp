// The process's loader as the object model reaches it: built by the first request, serving on
// its own worker threads, and refusing everything once shut down.
#include "LoaderTestSupport.h"

#include "objectmodel/OnDemandLoader.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/OnDemandLoad.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using loadertest::Gate;
using loadertest::StatusObject;
using LocalStudies::OnDemandLoadStatus;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

class ProcessLoader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OnDemandLoad::RegisterProcessLoader(); }
    static void TearDownTestSuite()
    {
        OnDemandLoad::Shutdown();
        OnDemandLoad::RegisterLoader(nullptr);
    }
};

// The tests of this suite run in this order: the first builds the loader, the last stops it.
TEST_F(ProcessLoader, TheFirstRequestBuildsTheLoaderAndItsCallbackRunsOnAWorker)
{
    EXPECT_FALSE(OnDemandLoad::detail::Loader::IsConstructed());
    OnDemandLoad::ReleaseAssociations();  // nothing to do before the loader exists
    EXPECT_FALSE(OnDemandLoad::detail::Loader::IsConstructed());
    Gate done;
    done.Open();
    std::thread::id caller;
    const ObjectPtr object(new StatusObject("1.2.3", OnDemandLoadStatus::Waiting));
    const OnDemandLoad::RequestHandle handle = OnDemandLoad::LoadObject(
        object,
        [&] {
            caller = std::this_thread::get_id();
            done.Pass();
        },
        OnDemandLoad::kPriorityMiddle);
    EXPECT_TRUE(OnDemandLoad::detail::Loader::IsConstructed());
    ASSERT_FALSE(handle.IsEmpty());
    done.WaitForArrivals(1);
    EXPECT_NE(caller, std::this_thread::get_id());
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed) << "the object task fetches nothing";
}

TEST_F(ProcessLoader, MakingAnObjectAvailableFollowsItsReplacementAndFailsAWaitingOne)
{
    const ObjectPtr waiting(new StatusObject("1.2.4", OnDemandLoadStatus::Waiting));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(waiting, OnDemandLoad::kPriorityMiddle), nullptr);
    EXPECT_EQ(waiting->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);

    const ObjectPtr replacement(new StatusObject("1.2.5", OnDemandLoadStatus::Loaded));
    const ObjectPtr replaced(new StatusObject("1.2.5", OnDemandLoadStatus::Replaced));
    replaced->SetReplacement(replacement);
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(replaced, OnDemandLoad::kPriorityMiddle), replacement);

    const ObjectPtr loaded(new StatusObject("1.2.6", OnDemandLoadStatus::Loaded));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(loaded, OnDemandLoad::kPriorityMiddle), loaded);
    const ObjectPtr failedReplacement(new StatusObject("1.2.7", OnDemandLoadStatus::Replaced));
    failedReplacement->SetReplacement(ObjectPtr(new StatusObject("1.2.7", OnDemandLoadStatus::Waiting)));
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(failedReplacement, OnDemandLoad::kPriorityMiddle), nullptr)
        << "a replacement that is itself still waiting is not loaded";
}

TEST_F(ProcessLoader, CancellingARunningRequestReturnsOnlyAfterItsCallbackHasRun)
{
    Gate held;
    std::atomic<bool> finished{false};
    const ObjectPtr object(new StatusObject("1.2.8", OnDemandLoadStatus::Waiting));
    OnDemandLoad::RequestHandle handle = OnDemandLoad::LoadObject(
        object,
        [&] {
            held.Pass();
            finished = true;
        },
        OnDemandLoad::kPriorityMiddle);
    held.WaitForArrivals(1);
    std::thread opener([&] { held.Open(); });
    OnDemandLoad::CancelObjectRequest(std::move(handle));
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
    std::vector<OnDemandLoad::Image::detail::Task> handles{OnDemandLoad::detail::Loader::Instance().LoadImage(
        series, placeholder, [&done] { done.Pass(); }, OnDemandLoad::PriorityLow)};
    ASSERT_FALSE(handles.front().IsEmpty());
    done.WaitForArrivals(1);
    EXPECT_FALSE(OnDemandLoad::SetImagePriority(handles.front(), OnDemandLoad::PriorityTop)) << "already served";
    OnDemandLoad::WaitForImages(handles);
    EXPECT_TRUE(handles.front().IsEmpty());
    EXPECT_FALSE(placeholder->IsPending());
    EXPECT_EQ(series->GetUnavailableImageCount(), 1);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
}

TEST_F(ProcessLoader, AfterShutdownEveryLoadIsRefusedAndBlockingLoadsReturnAtOnce)
{
    OnDemandLoad::Shutdown();
    const ObjectPtr object(new StatusObject("1.2.9", OnDemandLoadStatus::Waiting));
    EXPECT_TRUE(OnDemandLoad::LoadObject(object, [] {}, OnDemandLoad::kPriorityMiddle).IsEmpty());
    OnDemandLoad::LoadObjectAndWait(object, OnDemandLoad::PriorityTop);
    EXPECT_EQ(OnDemandLoad::MakeObjectAvailable(object, OnDemandLoad::kPriorityMiddle), nullptr);
    EXPECT_EQ(object->GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting) << "nothing ran";
    OnDemandLoad::WaitForRunningTasks();
    OnDemandLoad::Image::detail::Task image;
    OnDemandLoad::WaitForImage(image);
    EXPECT_FALSE(OnDemandLoad::SetImagePriority(image, OnDemandLoad::PriorityTop));
    OnDemandLoad::Shutdown();  // a second stop does nothing
}

}
