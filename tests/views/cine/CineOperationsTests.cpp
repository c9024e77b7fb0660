// The cine operations of an image view on its own thread: setting up a period, speed and mode,
// playing in either direction, suspending and resuming on the test clock, and a hidden view.
#include "settings/ModalitySettings.h"
#include "tests/views/cine/CineScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace cinetest {
namespace {

using CineOperations = CineScene;

// With a frame time of 0 the image offers no period of its own, so SetupCine turns to the
// modality's setting. Each case writes the setting first and then calls SetupCine, since that call
// is what takes the rate over into framePeriod.
TEST_F(CineOperations, AnImageWithoutAFrameTimePlaysAtTheModalitysDefaultRate)
{
    ASSERT_TRUE(ShowPhantom());
    // What the object model gives for a frame time it does not know.
    image->SetFrameTime(0);
    const std::string modality = view->GetShownSeries()->GetModality();
    const double rate = Settings::GetModalityDefaultFrameRate(modality);
    struct Case {
        const char* name;
        double rate;
        double period;
    };
    // A period is 1000 / rate in milliseconds, so 10 per second gives 100, and -1 stands for no
    // timed stepping. The first row takes its expectation from PeriodOfRate and so fits whatever
    // rate is configured; the check after the loop that this period is above 0 shows the row did
    // not merely match -1 with -1.
    const Case cases[] = {
        {"the default rate", rate, CImageView::PeriodOfRate(rate)},
        {"10 per second", 10, 100},
        {"a rate of 0", 0, -1},
        {"a rate that is not a number", std::numeric_limits<double>::quiet_NaN(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetModalityDefaultFrameRate(modality, c.rate);
        view->SetupCine(true);
        const CImageView::CineState& cine = view->GetCineState();
        EXPECT_EQ(cine.frameSource, 0);
        EXPECT_EQ(cine.frameCount, 4u);
        EXPECT_DOUBLE_EQ(cine.framePeriod, c.period);
    }
    // Puts back the rate read before the loop. The loop checks with EXPECT only, so a failed case
    // still gets here.
    Settings::SetModalityDefaultFrameRate(modality, rate);
    EXPECT_GT(CImageView::PeriodOfRate(rate), 0);
}

TEST_F(CineOperations, PlayingForwardWhileForwardDoesNothingAndWhileBackwardReversesAtOnce)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    g_clock = 1000;
    view->PlayCineForward(false);
    CImageView::CineState& cine = view->GetCineState();
    ASSERT_TRUE(view->IsCinePlaying());
    ASSERT_TRUE(view->IsCineRunning());
    EXPECT_EQ(cine.startTime, 1000u);

    // Half a second on and with the other step argument, a restart would show as a start time of
    // 1500 or as stepMode turned on.
    g_clock = 1500;
    view->PlayCineForward(true);
    EXPECT_EQ(cine.state, CImageView::kCineForward);
    EXPECT_EQ(cine.startTime, 1000u) << "the schedule goes on";
    EXPECT_FALSE(cine.stepMode);

    view->PlayCineBackward(false);
    EXPECT_EQ(cine.state, CImageView::kCineBackward);
    EXPECT_EQ(cine.direction, CImageView::kCineBackward);
    EXPECT_TRUE(view->IsCineRunning());
    view->PlayCineBackward(true);
    EXPECT_EQ(cine.state, CImageView::kCineBackward);
    EXPECT_FALSE(cine.stepMode) << "playing backward while backward does nothing";
    g_clock = 1600;
    view->PlayCineForward(false);
    EXPECT_EQ(cine.state, CImageView::kCineForward);
    EXPECT_EQ(cine.direction, CImageView::kCineForward);
    EXPECT_TRUE(view->IsCineRunning());

    // Toggling a playing cine stops it and sets the direction field to stopped too; toggling once
    // more plays forward, which was also the last direction played.
    view->ToggleCine();
    EXPECT_FALSE(view->IsCinePlaying());
    EXPECT_FALSE(view->IsCineRunning());
    EXPECT_EQ(cine.direction, CImageView::kCineStopped);
    EXPECT_EQ((view->OnCineFrameMessage(0, 0)), 1) << "a stopped view leaves the draw thread's set";
    view->ToggleCine();
    EXPECT_EQ(cine.state, CImageView::kCineForward);
}

TEST_F(CineOperations, SpeedZeroIsOneMillisecondAndNoneStopsSteppingButKeepsTheState)
{
    ASSERT_TRUE(ShowPhantom());
    view->PlayCineForward(false);
    CImageView::CineState& cine = view->GetCineState();
    // SetCineSpeed takes a period in milliseconds, not a rate: 0 is raised to 1, while -1 is
    // stored as it is and means that no tick steps the view.
    view->SetCineSpeed(0);
    EXPECT_DOUBLE_EQ(cine.framePeriod, 1.0);
    EXPECT_TRUE(view->IsCineRunning());

    view->SetCineSpeed(-1);
    EXPECT_DOUBLE_EQ(cine.framePeriod, -1.0);
    EXPECT_EQ(cine.state, CImageView::kCineForward) << "the state stays";
    EXPECT_FALSE(view->IsCineRunning()) << "no timed stepping";
    g_clock = 5000;
    view->OnCineTick();
    EXPECT_EQ(cine.preparedFrame.load(), nullptr);

    // No play call is needed here: the state stayed forward through the -1, so a usable period
    // alone sets the view running again.
    view->SetCineSpeed(50);
    EXPECT_DOUBLE_EQ(cine.framePeriod, 50.0);
    EXPECT_TRUE(view->IsCineRunning()) << "a rate again resumes the playing state";
}

TEST_F(CineOperations, OnlyLoopingAndSweepingAreModes)
{
    ASSERT_TRUE(ShowPhantom());
    view->PlayCineForward(false);
    CImageView::CineState& cine = view->GetCineState();
    const std::uint32_t start = cine.startTime;
    // Mode 0 is the looping already in force, and 2, -1 and 7 are no modes at all. None of them
    // may change sweepMode, stop the cine or move its start.
    for (const std::int32_t mode : {2, 0, -1, 7}) {
        SCOPED_TRACE(mode);
        view->SetCineMode(mode);
        EXPECT_EQ(cine.sweepMode, 0);
        EXPECT_EQ(cine.state, CImageView::kCineForward);
        EXPECT_TRUE(view->IsCineRunning());
        EXPECT_EQ(cine.startTime, start);
    }
    view->SetCineMode(1);
    EXPECT_EQ(cine.sweepMode, 1);
    EXPECT_EQ(cine.state, CImageView::kCineForward);
    EXPECT_TRUE(view->IsCineRunning()) << "a playing cine plays on in the new mode";
}

TEST_F(CineOperations, ASuspendedCineResumesOnTheFrameItWasOn)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    g_clock = 1000;
    view->PlayCineForward(false);
    ASSERT_TRUE(TickAndDeliver(1100));
    CImageView::CineState& cine = view->GetCineState();
    ASSERT_EQ(cine.currentFrame, 1);

    // Suspending ends the stepping but keeps the playing state, so IsCineRunning and IsCinePlaying
    // differ from here until ResumeCine. Frame 1 has been due for 50 of its 100 ms.
    g_clock = 1150;
    view->SuspendCine(false);
    EXPECT_FALSE(view->IsCineRunning());
    EXPECT_TRUE(view->IsCinePlaying());
    g_clock = 6150;
    view->ResumeCine();
    EXPECT_TRUE(view->IsCineRunning());
    // On the old schedule 5150 ms would have passed since 1000, which is 51 periods and frame 51 %
    // 4 = 3. Resuming starts the schedule anew at 6150 with frame 1.
    EXPECT_EQ(view->ComputeCineFrame(6150), 1) << "not 5 s further";
    EXPECT_FALSE(TickAndDeliver(6150)) << "the frame on screen is the one due";
    // Frame 1 gets a full period after the resume, and the 50 ms it had before do not count: at
    // 6200 it is still due, and frame 2 follows at 6250.
    EXPECT_FALSE(TickAndDeliver(6200));
    EXPECT_TRUE(TickAndDeliver(6250));
    EXPECT_EQ(cine.currentFrame, 2);
}

TEST_F(CineOperations, AHiddenViewIsNotStepped)
{
    ASSERT_TRUE(ShowPhantom());
    view->SetCineSpeed(100);
    view->PlayCineForward(false);
    // Hiding the parent hides the view without telling it: cine still runs, and only the tick's
    // own look at the window keeps it from stepping.
    CWnd* parent = view->GetParent();
    ASSERT_NE(parent, nullptr);
    parent->ShowWindow(SW_HIDE);
    ASSERT_FALSE(::IsWindowVisible(view->m_hWnd));
    ASSERT_TRUE(view->IsCineRunning());
    // At 200 ms frame 2 is due while frame 0 is on screen, so an empty slot after the tick comes
    // from the hidden window and not from a lack of work.
    g_clock = 200;
    view->OnCineTick();
    CImageView::CineState& cine = view->GetCineState();
    EXPECT_EQ(cine.preparedFrame.load(), nullptr);
    EXPECT_EQ((view->OnCineFrameMessage(0, 0)), 0) << "it stays in the draw thread's set";
    EXPECT_EQ(cine.currentFrame, 0);

    // Shown again, the schedule goes on where the clock is.
    parent->ShowWindow(SW_SHOW);
    // The start time is still 0, so the view goes straight from frame 0 to frame 200 / 100 = 2;
    // frame 1 is skipped, not made up for.
    EXPECT_TRUE(TickAndDeliver(200));
    EXPECT_EQ(cine.currentFrame, 2);
}

TEST_F(CineOperations, WhileAFrameIsPendingTheViewIgnoresInvalidation)
{
    ASSERT_TRUE(ShowPhantom());
    ::ValidateRect(view->m_hWnd, nullptr);
    // The flag is set by hand and cine is not played, so it alone decides the outcome. The window
    // was validated just before, because GetUpdateRect could otherwise report an area left from
    // earlier painting.
    view->GetCineState().framePending = true;
    view->Invalidate(TRUE);
    RECT update{};
    EXPECT_FALSE(::GetUpdateRect(view->m_hWnd, &update, FALSE));
    // The same call with the flag cleared does mark the window, which shows that the flag held the
    // first one back.
    view->GetCineState().framePending = false;
    view->Invalidate(TRUE);
    EXPECT_TRUE(::GetUpdateRect(view->m_hWnd, &update, FALSE));
}

}
}

namespace cinetest {
namespace {

TEST_F(CineOperations, AViewWhosePaneIsDeletedWithItsWindowStopsItsCineAskingAWholePane)
{
    // The view's window ends with its pane's; its end stops cine, which asks the pane whether the
    // view is selected: the pane must still be one then, not a bare window half destroyed.
    auto pane = std::make_unique<CMultipleViewPane>(0, 0);
    ASSERT_TRUE(pane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, &host.window, 3));
    CImageView child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane.get(),
                             CImageView::kImageViewControlId));
    child.SetPane(pane.get());
    // The handle is kept from before the reset, since the view's own is null afterwards and could
    // not be asked about.
    const HWND window = child.GetSafeHwnd();
    pane.reset();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    // The view still points at the deleted pane; the pointer is cleared before the view's
    // destructor runs.
    child.SetPane(nullptr);
}

TEST_F(CineOperations, TheFramesCineCommandsReachTheView)
{
    ASSERT_TRUE(ShowPhantom());
    // The calls go through the interface the frame uses, and the results are read partly from the
    // view, so both ends of each command are covered.
    IFrameImageView& frames = *view;
    frames.SetCineSpeed(0);
    EXPECT_EQ(frames.GetCineInterval(), 1) << "0 becomes 1";
    frames.SetCineSpeed(125);
    EXPECT_EQ(frames.GetCineInterval(), 125);
    frames.PlayCineBackward(false);
    EXPECT_EQ(view->GetCineState().state, CImageView::kCineBackward);
    frames.PlayCineForward(false);
    EXPECT_EQ(view->GetCineState().state, CImageView::kCineForward);
    frames.SetCineMode(1);
    EXPECT_EQ(frames.GetCineMode(), 1);
    frames.ToggleCine();
    EXPECT_FALSE(view->IsCinePlaying());
    // The cine is stopped by now, and the interval is still stored and given back.
    frames.SetCineSpeed(-1);
    EXPECT_EQ(frames.GetCineInterval(), -1);
}

}
}
