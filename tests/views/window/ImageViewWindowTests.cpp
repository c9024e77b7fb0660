// The image view's own window handlers: its size kept as the client rectangle, and hiding and
// showing the window while cine plays.
#include "platform/window/WindowFunctions.h"
#include "tests/views/frames/FramePhantom.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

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

// The cine clock of the view while a test of cine runs.
std::atomic<std::uint32_t> g_clock{0};
std::uint32_t ReadTestClock()
{
    return g_clock.load();
}

// The view with a four-frame phantom that cine can play at 100 ms per frame, on the test's clock.
class ImageViewWindowCine : public ImageViewWindowScene {
protected:
    ImageViewWindowCine() { CImageView::SetCineClockSource(&ReadTestClock); }
    ~ImageViewWindowCine() override
    {
        if (view)
            view->StopCine(false);
        CImageView::SetCineClockSource(nullptr);
    }

    void ShowPhantom()
    {
        framestest::PhantomSpec spec;
        spec.frames = 4;
        const std::string path = framestest::WritePhantom(raw, "window-cine.dcm", spec);
        ASSERT_FALSE(path.empty());
        const auto object = raw.Add(path);
        ASSERT_TRUE(object);
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        ASSERT_FALSE(images.empty());
        image = images.front();
        ASSERT_NO_FATAL_FAILURE(ShowImage());
        view->SetupCine(true);
        view->SetCineSpeed(100);
    }
};

TEST_F(ImageViewWindowCine, AHiddenViewLeavesTheCineThreadsAndShownAgainContinuesItsSchedule)
{
    ASSERT_NO_FATAL_FAILURE(ShowPhantom());
    g_clock = 1000;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    CImageView::CineState& cine = view->GetCineState();
    std::uint32_t startTime = 0;
    std::uint32_t frameTime = 0;
    std::uint32_t lastUpdate = 0;
    {
        const std::lock_guard lock(cine.cineLock);
        startTime = cine.startTime;
        frameTime = cine.frameTime;
        lastUpdate = cine.lastUpdateTime;
    }
    g_clock = 1250;
    view->ShowWindow(SW_HIDE);
    EXPECT_TRUE(view->IsCinePlaying()) << "suspended, not stopped";
    EXPECT_FALSE(view->IsCineRunning());

    g_clock = 6250;
    view->ShowWindow(SW_SHOW);
    EXPECT_TRUE(view->IsCinePlaying());
    EXPECT_TRUE(view->IsCineRunning()) << "showing the window starts the suspended cine again";
    const std::lock_guard lock(cine.cineLock);
    // The time since the schedule was last based moves it on: what was due stays due.
    const std::uint32_t away = 6250 - lastUpdate;
    EXPECT_EQ(cine.startTime, startTime + away);
    EXPECT_EQ(cine.frameTime, frameTime + away);
    EXPECT_EQ(cine.lastUpdateTime, 6250u);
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
    view->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    EXPECT_FALSE(view->IsCinePlaying());
    const std::lock_guard lock(cine.cineLock);
    EXPECT_EQ(cine.startTime, 1000u);
    EXPECT_EQ(cine.lastUpdateTime, 10u);
}

}

}
