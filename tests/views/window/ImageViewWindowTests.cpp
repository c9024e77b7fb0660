// The image view's own window handlers: its size kept as the client rectangle, and hiding and
// showing the window while cine plays.
#include "platform/window/WindowFunctions.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

namespace imageviewwindowtest {

namespace {

using ImageViewWindow = ImageViewWindowScene;

TEST_F(ImageViewWindow, KeepsItsClientRectangleWhenSized)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    ASSERT_TRUE(view->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE));
    const RECT client = windowView->LastClientRect();
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
}

TEST_F(ImageViewWindow, AHiddenViewLeavesTheCineThreadsAndShownAgainContinuesItsSchedule)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    CImageView::CineState& cine = view->GetCineState();
    windowView->PlayForward();
    {
        const std::lock_guard lock(cine.cineLock);
        cine.running = true;
        cine.startTime = 1000;
        cine.frameTime = 1100;
        cine.lastUpdateTime = WindowTestView::CineClock() - 250;
    }
    (void)view->ShowWindow(SW_HIDE);
    EXPECT_TRUE(view->IsCinePlaying()) << "suspended, not stopped";
    EXPECT_FALSE(view->IsCineRunning());

    (void)view->ShowWindow(SW_SHOW);
    EXPECT_TRUE(view->IsCinePlaying());
    const std::lock_guard lock(cine.cineLock);
    // The time the view was away moves the schedule on: what was due stays due.
    const std::uint32_t away = cine.lastUpdateTime - (WindowTestView::CineClock() - 250);
    EXPECT_EQ(cine.startTime, 1000 + away);
    EXPECT_EQ(cine.frameTime, 1100 + away);
}

TEST_F(ImageViewWindow, HiddenAndShownWithoutCineLeavesTheCineStateAlone)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    CImageView::CineState& cine = view->GetCineState();
    {
        const std::lock_guard lock(cine.cineLock);
        cine.startTime = 1000;
        cine.lastUpdateTime = 10;
    }
    (void)view->ShowWindow(SW_HIDE);
    (void)view->ShowWindow(SW_SHOW);
    EXPECT_FALSE(view->IsCinePlaying());
    const std::lock_guard lock(cine.cineLock);
    EXPECT_EQ(cine.startTime, 1000u);
    EXPECT_EQ(cine.lastUpdateTime, 10u);
}

}

}
