// A view takes a slice to show, asks the loader for the image of an unresolved placeholder once,
// gets the loaded image back on its own thread as a deferred update, and gives its requests up,
// waiting for the one whose completion runs, when its pending data is released.
#include "tests/views/loading/LoadingViewScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using loadingtest::LoadingScene;
using loadingtest::Placeholder;
using loadingtest::Task;

TEST_F(LoadingScene, TheSameUnresolvedSliceKeepsItsRequestAndTheSameResolvedOneDropsIt)
{
    const Placeholder placeholder = NewPlaceholder("1.2.1");
    const odm::VirtualSlice slice(placeholder);
    view->ShowVirtualSlice(slice, Series(), false);
    const Task first = view->PendingImageRequest();
    ASSERT_FALSE(first.IsEmpty()) << "an unresolved placeholder is asked for";
    EXPECT_EQ(first.image, placeholder);
    // The worker holds the request inside its load; nothing completes meanwhile. Behind it waits
    // the request for the rest of the series (the empty instance).
    loader.gate.WaitForArrivals(1);
    const std::vector<std::string> requested{"1.2.1", ""};
    EXPECT_EQ(loader.ListedImages(), requested);

    view->ShowVirtualSlice(slice, Series(), false);
    const Task again = view->PendingImageRequest();
    EXPECT_EQ(again.callback, first.callback) << "the pending request is kept";
    EXPECT_EQ(loader.ListedImages(), requested) << "no second request is queued";
    EXPECT_EQ(view->ShownSlice(), slice);

    // Once resolved, the same placeholder is taken again and its request dropped.
    const auto image = qvtest::TestImage::Make(
        loadingtest::ObjectPtr(new loadertest::StatusObject("1.2.1", LocalStudies::OnDemandLoadStatus::Loaded)));
    placeholder->SetReplacementImage(image);
    ASSERT_FALSE(placeholder->IsPending());
    view->ShowVirtualSlice(slice, Series(), false);
    EXPECT_TRUE(view->PendingImageRequest().IsEmpty());
    EXPECT_EQ(view->ShownSlice(), slice);
}

TEST_F(LoadingScene, AnotherSliceReplacesTheRequestAndAResolvedImageAsksForNothing)
{
    const Placeholder first = NewPlaceholder("1.2.2");
    const Placeholder second = NewPlaceholder("1.2.3");
    view->ShowVirtualSlice(odm::VirtualSlice(first), Series(), false);
    loader.gate.WaitForArrivals(1);
    const std::weak_ptr<OnDemandLoad::detail::Task::Callback> firstRequest = view->PendingImageRequest().callback;
    view->ShowVirtualSlice(odm::VirtualSlice(second), Series(), false);
    EXPECT_EQ(view->PendingImageRequest().image, second);
    EXPECT_TRUE(firstRequest.expired()) << "the request of the former slice is dropped";

    const auto image = qvtest::TestImage::Make(
        loadingtest::ObjectPtr(new loadertest::StatusObject("1.2.4", LocalStudies::OnDemandLoadStatus::Loaded)));
    view->ShowVirtualSlice(odm::VirtualSlice(utility::intrusive_ptr<odm::Image>(image)), nullptr, false);
    EXPECT_TRUE(view->PendingImageRequest().IsEmpty());
    EXPECT_FALSE(view->IsWaitingForData()) << "a loaded image without series has nothing to come";

    // An empty slice changes nothing.
    view->ShowVirtualSlice(odm::VirtualSlice(), Series(), false);
    EXPECT_EQ(view->ShownSlice().GetImage(), image);
}

// A loaded image without series waits only while data of its own is still to come: not once its
// object is replaced by one that holds the data, but while the replacement is still expected.
TEST_F(LoadingScene, AnImageWaitsWhileItsObjectIsStillToCome)
{
    using LocalStudies::OnDemandLoadStatus;
    const struct {
        OnDemandLoadStatus status;
        bool waits;
    } cases[] = {
        {OnDemandLoadStatus::Loaded, false},
        {OnDemandLoadStatus::Failed, false},
        {OnDemandLoadStatus::Replaced, false},
        {OnDemandLoadStatus::WaitingForReplacement, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        const auto image =
            qvtest::TestImage::Make(loadingtest::ObjectPtr(new loadertest::StatusObject("1.2.11", c.status)));
        view->ShowVirtualSlice(odm::VirtualSlice(utility::intrusive_ptr<odm::Image>(image)), nullptr, false);
        EXPECT_EQ(view->IsWaitingForData(), c.waits);
        EXPECT_TRUE(view->PendingImageRequest().IsEmpty()) << "a loaded image is not asked for";
    }
}

TEST_F(LoadingScene, WithNoWaitTheViewDoesNotWaitEvenForAnUnresolvedImage)
{
    const Placeholder placeholder = NewPlaceholder("1.2.5");
    view->ShowVirtualSlice(odm::VirtualSlice(placeholder), Series(), true);
    EXPECT_FALSE(view->IsWaitingForData());
    EXPECT_FALSE(view->PendingImageRequest().IsEmpty()) << "the image is asked for all the same";

    const Placeholder other = NewPlaceholder("1.2.6");
    view->ShowVirtualSlice(odm::VirtualSlice(other), Series(), false);
    EXPECT_TRUE(view->IsWaitingForData());
}

// The worker calls the completion on its own thread; the completion reaches the view's thread
// through the frame, posts a loaded-image update, and the 1 ms timer 300 applies it there.
TEST_F(LoadingScene, ALoaderThreadCompletionReachesTheViewAsADeferredUpdateThroughTheFrame)
{
    const Placeholder placeholder = NewPlaceholder("1.2.7");
    ASSERT_EQ(view->Frame(), &frame);
    // The workers wait inside the load until the view has shown the slice, so that the view
    // is seen waiting for it.
    view->ShowVirtualSlice(odm::VirtualSlice(placeholder), Series(), false);
    ASSERT_TRUE(view->IsWaitingForData());

    // What the first hand-over left, seen before the pump can dispatch the 1 ms timer (on a slow
    // run the timer is due within the same drain of the queue). Two completions come: the image
    // and the rest of its series (which posts a reload), in either order.
    bool deferred = false;
    UINT_PTR timer = 0;
    bool appliedAtHandOver = true;
    bool seen = false;
    frame.afterRunHere = [&] {
        if (std::exchange(seen, true))
            return;
        deferred = view->HasDeferredUpdate();
        timer = view->DeferredUpdateTimer();
        appliedAtHandOver = !view->applied.empty();
    };
    loader.gate.Open();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return frame.callsRunHere.load() == 2; }));
    frame.afterRunHere = nullptr;
    EXPECT_EQ(frame.callsFromOtherThreads.load(), 2) << "both handed over by loader threads";
    EXPECT_TRUE(deferred);
    EXPECT_EQ(timer, CBaseView::kDeferredUpdateTimer);
    EXPECT_FALSE(appliedAtHandOver) << "applied by the timer, not by the hand-over";

    ASSERT_TRUE(qvtest::PumpUntil([&] { return !view->applied.empty() && !view->HasDeferredUpdate(); }));
    ASSERT_EQ(view->applied.size(), 1u);
    EXPECT_NE(view->applied.front().image, nullptr);
    EXPECT_EQ(view->applied.front().image, placeholder->GetReplacementImage());
    EXPECT_EQ(view->applied.front().owner, Series());
    EXPECT_FALSE(view->IsWaitingForData()) << "an applied update ends the wait";
    EXPECT_FALSE(view->HasDeferredUpdate());
    EXPECT_EQ(view->DeferredUpdateTimer(), 0u);
    // The timer was killed: it fires no second time.
    EXPECT_FALSE(view->KillTimer(CBaseView::kDeferredUpdateTimer));
}

// The completion runs while the view releases its data: the release waits for it, serving the
// frame's sent hand-over meanwhile, and the completion brings nothing to the emptied view.
TEST_F(LoadingScene, ReleasingPendingDataWaitsForACompletionThatRunsAndLeavesAnEmptySlice)
{
    std::promise<void> arrival;
    std::future<void> arrived = arrival.get_future();
    frame.arrival = &arrival;
    const Placeholder placeholder = NewPlaceholder("1.2.8");
    view->ShowVirtualSlice(odm::VirtualSlice(placeholder), Series(), false);
    loader.gate.Open();
    // The worker is inside the completion now, about to send the hand-over to this thread, which
    // is not serving messages yet.
    ASSERT_EQ(arrived.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(frame.callsRunHere.load(), 0);

    view->ReleasePendingData();
    EXPECT_EQ(frame.callsRunHere.load(), 1) << "the release returned only after the completion";
    EXPECT_TRUE(view->ShownSlice().IsEmpty());
    EXPECT_TRUE(view->PendingImageRequest().IsEmpty());
    EXPECT_FALSE(view->HasDeferredUpdate()) << "a completion of released data posts nothing";
    EXPECT_FALSE(view->IsWaitingForData());
    qvtest::DrainQueue();
    EXPECT_TRUE(view->applied.empty());
}

TEST_F(LoadingScene, ReleasingARequestThatNoWorkerServesReturnsAtOnceAndDropsIt)
{
    const Placeholder held = NewPlaceholder("1.2.9");
    const Placeholder queued = NewPlaceholder("1.2.10");
    loadingtest::LoadingTestView* first = view.get();
    first->ShowVirtualSlice(odm::VirtualSlice(held), Series(), false);
    loader.gate.WaitForArrivals(1);
    // A second view's requests (its image, then the rest of its series) wait behind the held one
    // and the first view's request for its series.
    auto second = std::make_unique<loadingtest::LoadingTestView>();
    second->SetLoaderAccess(loader.Access());
    ASSERT_TRUE(second->CreateEx(0, nullptr, L"second", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    second->ShowVirtualSlice(odm::VirtualSlice(queued), Series(), false);
    EXPECT_EQ(loader.ListedImages(), (std::vector<std::string>{"1.2.9", "", "1.2.10", ""}));
    second->ReleasePendingData();
    EXPECT_EQ(loader.ListedImages(), (std::vector<std::string>{"1.2.9", ""})) << "both of its requests are dropped";
    EXPECT_TRUE(second->ShownSlice().IsEmpty());
    second->DestroyWindow();
}

}
