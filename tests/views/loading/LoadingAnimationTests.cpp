// The draw state of a view that waits for data, its loading animation with the one 200 ms timer
// that drives it, the tick that ends it once loading ended, and the embedded working area whose
// hiding stops the animation and gives the view's requests up.
#include "tests/views/loading/LoadingViewScene.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using loadingtest::CountingQueue;
using loadingtest::LoadingScene;
using loadingtest::Placeholder;
using OnDemandLoad::Queue::Status;

constexpr int kReady = 1;
constexpr int kFailed = 2;
constexpr int kLoading = 3;

// The working areas answer one embedded area for every view.
class OneEmbeddedArea final : public WorkingAreaStandIn {
public:
    explicit OneEmbeddedArea(CEmbeddedWorkingAreaWnd& area) : m_area(area) {}
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView&) override { return &m_area; }

private:
    CEmbeddedWorkingAreaWnd& m_area;
};

// The working areas answer the area while the guard lives.
class EmbeddedAreaScope {
public:
    explicit EmbeddedAreaScope(CEmbeddedWorkingAreaWnd& area)
    {
        SetWorkingAreaServices(std::make_unique<OneEmbeddedArea>(area));
    }
    ~EmbeddedAreaScope() { SetWorkingAreaServices(nullptr); }
    EmbeddedAreaScope(const EmbeddedAreaScope&) = delete;
    EmbeddedAreaScope& operator=(const EmbeddedAreaScope&) = delete;
};

class LoadingAnimation : public LoadingScene {
protected:
    // The view waits for an unresolved placeholder whose request a held worker serves.
    void WaitForHeldPlaceholder()
    {
        view->ShowVirtualSlice(odm::VirtualSlice(NewPlaceholder("1.3.1")), Series(), false);
        loader.gate.WaitForArrivals(1);
        ASSERT_TRUE(view->IsWaitingForData());
        ASSERT_NE(view->LoadingImage(), nullptr) << "every view has its loading image";
    }
    UINT_PTR AnimationTimerId() const { return reinterpret_cast<UINT_PTR>(view->m_hWnd); }
};

TEST_F(LoadingAnimation, TheLoadingElementsStatusIsTheDrawStateOfAViewThatWaitsForNothing)
{
    CountingQueue& queue = view->UseCountingQueue();
    const struct {
        Status status;
        int drawState;
    } cases[] = {
        {Status::Void, kReady},
        {Status::Loaded, kReady},
        {Status::Failed, kFailed},
        {Status::NotLoaded, kLoading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        queue.status = c.status;
        EXPECT_EQ(view->GetDrawState(), c.drawState);
    }
    EXPECT_EQ(queue.updates, 4) << "each look refreshes the element's requests first";
    EXPECT_EQ(queue.forcedUpdates, 0);
}

TEST_F(LoadingAnimation, AViewWaitingForItsPendingImageIsLoadingAndStartsOneTimerHoweverOftenAsked)
{
    view->UseCountingQueue();
    ASSERT_NO_FATAL_FAILURE(WaitForHeldPlaceholder());
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(view->GetDrawState(), kLoading);
    EXPECT_EQ(view->LoadingAnimationTimer(), AnimationTimerId()) << "the timer is named by the window handle";
    EXPECT_TRUE(view->LoadingImage()->IsAnimated());
    // One timer of that id existed: killing it once succeeds, a second time finds none.
    EXPECT_TRUE(view->KillTimer(AnimationTimerId()));
    EXPECT_FALSE(view->KillTimer(AnimationTimerId()));
}

TEST_F(LoadingAnimation, TheTickEndsTheAnimationOnlyOnceTheViewNoLongerWaitsAndItsElementIsNotLoading)
{
    CountingQueue& queue = view->UseCountingQueue();
    ASSERT_NO_FATAL_FAILURE(WaitForHeldPlaceholder());
    ASSERT_EQ(view->GetDrawState(), kLoading);

    view->SendMessage(WM_TIMER, AnimationTimerId(), 0);
    EXPECT_EQ(view->LoadingAnimationTimer(), AnimationTimerId()) << "still waiting for data";
    EXPECT_TRUE(view->LoadingImage()->IsAnimated());

    // Showing the same slice again without waiting ends the wait; the element still loads.
    view->ShowVirtualSlice(view->ShownSlice(), Series(), true);
    queue.status = Status::NotLoaded;
    view->SendMessage(WM_TIMER, AnimationTimerId(), 0);
    EXPECT_EQ(view->LoadingAnimationTimer(), AnimationTimerId()) << "the element still loads";

    queue.status = Status::Loaded;
    view->SendMessage(WM_TIMER, AnimationTimerId(), 0);
    EXPECT_EQ(view->LoadingAnimationTimer(), 0u);
    EXPECT_FALSE(view->KillTimer(AnimationTimerId())) << "the timer was killed";
    EXPECT_FALSE(view->LoadingImage()->IsAnimated());
    EXPECT_EQ(queue.forcedUpdates, 1) << "the element's requests are refreshed with force";
}

TEST_F(LoadingAnimation, RefreshingTheDrawStateAnswersLoadingWhileTheViewWaits)
{
    CountingQueue& queue = view->UseCountingQueue();
    EXPECT_EQ(view->RefreshDrawState(), kReady);
    EXPECT_EQ(queue.resets, 1) << "the element gives its requests up first";
    ASSERT_NO_FATAL_FAILURE(WaitForHeldPlaceholder());
    queue.status = Status::Failed;
    EXPECT_EQ(view->RefreshDrawState(), kLoading);
}

TEST_F(LoadingAnimation, HidingTheEmbeddedAreaOfTheViewStopsItsAnimationAndCancelsItsRequests)
{
    embeddedwindowtest::WindowTestArea area;
    const EmbeddedAreaScope answered(area);
    CountingQueue& queue = view->UseCountingQueue();
    // Subscribing again drops the earlier subscriptions: each event reaches the view once.
    view->Subscribe();
    view->Subscribe();
    ASSERT_NO_FATAL_FAILURE(WaitForHeldPlaceholder());
    ASSERT_EQ(view->GetDrawState(), kLoading);
    const int updatesBefore = queue.updates;

    area.event_EmbeddedWorkingAreaShown.Emit(&area);
    EXPECT_EQ(queue.updates, updatesBefore + 1) << "shown: the element refreshes its requests";
    EXPECT_EQ(queue.forcedUpdates, 0);

    area.event_EmbeddedWorkingAreaHidden.Emit(&area);
    EXPECT_EQ(queue.resets, 1) << "hidden: the element gives its requests up";
    EXPECT_EQ(view->LoadingAnimationTimer(), 0u);
    EXPECT_FALSE(view->KillTimer(AnimationTimerId()));
    EXPECT_FALSE(view->LoadingImage()->IsAnimated());

    view->UnsubscribeAll();
}

TEST_F(LoadingAnimation, AViewOutsideAnEmbeddedAreaHearsNoAreasEvents)
{
    embeddedwindowtest::WindowTestArea area;
    CountingQueue& queue = view->UseCountingQueue();
    view->Subscribe();
    area.event_EmbeddedWorkingAreaHidden.Emit(&area);
    EXPECT_EQ(queue.resets, 0);
}

TEST_F(LoadingAnimation, AStudyAboutToCloseReachesTheViewOnItsThread)
{
    const workspacetest::ApplicationStateScope state;
    Global_C& global = Global_C::Instance();
    view->Subscribe();
    global.BeforeCloseStudy.Emit("1.2.840.1");
    global.BeforeCloseStudy.Emit("");
    EXPECT_EQ(view->closingStudies, (std::vector<std::string>{"1.2.840.1", ""}));
    view->UnsubscribeAll();
}

TEST_F(LoadingAnimation, TheMenusWaitingImageIsKeptUntilItsTickFindsNoMenuToFill)
{
    const utility::intrusive_ptr<Animate::CWaiting> image = view->GetWaitingAnimation();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(view->GetWaitingAnimation(), image) << "one image while it lives";
    EXPECT_TRUE(image->IsAnimated());
    // Without a context menu open on a series pop-up the tick lets the image go.
    image->Redraw();
    EXPECT_FALSE(image->IsAnimated());
    EXPECT_NE(view->GetWaitingAnimation(), image);
}

}
