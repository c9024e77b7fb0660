// Both forms of the wait dialog drawn on the headless screen and saved as PNGs beside the test
// program: the bar at half way, and the clock in its first state; the bar and the clock probed.
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/WaitDialogFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace waitdialogtest {

namespace {

// A pixel of the dialog's back buffer at a client point of `window`, one of its children.
COLORREF ShownPixel(HWND dialog, HWND window, POINT client)
{
    return uitest::FramedClientPixel(dialog, window, client);
}

bool Near(COLORREF shown, COLORREF expected, int tolerance)
{
    return std::abs(GetRValue(shown) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(shown) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(shown) - GetBValue(expected)) <= tolerance;
}

::testing::AssertionResult IsNear(COLORREF shown, COLORREF expected, int tolerance = 1)
{
    if (Near(shown, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown " << int(GetRValue(shown)) << "," << int(GetGValue(shown)) << ","
                                         << int(GetBValue(shown)) << ", expected " << int(GetRValue(expected)) << ","
                                         << int(GetGValue(expected)) << "," << int(GetBValue(expected));
}

}

TEST_F(WaitDialogTest, TheProgressFormAtHalfWayShowsHalfABar)
{
    JobWorker worker;
    ScriptedWaitDlg dialog(true, true, L"Exporting the series", worker.thread, [&](ScriptedWaitDlg& shown) {
        shown.SetProgress(50, 100, nullptr);
        shown.Tick();
        const HWND top = shown.GetSafeHwnd();
        uitest::PaintWhole(top);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("wait-dialog-progress.png"), error))
            << error;

        const HWND bar = shown.GetProgressBar().GetSafeHwnd();
        RECT client{};
        ::GetClientRect(bar, &client);
        const int middle = client.bottom / 2;
        // The filled quarter and the empty three quarters differ; the two halves' own pixels
        // agree among themselves.
        const COLORREF filled = ShownPixel(top, bar, POINT{client.right / 4, middle});
        const COLORREF empty = ShownPixel(top, bar, POINT{client.right * 3 / 4, middle});
        EXPECT_FALSE(Near(filled, empty, 16));
        EXPECT_TRUE(IsNear(ShownPixel(top, bar, POINT{client.right / 2 - 4, middle}), filled, 2));
        EXPECT_TRUE(IsNear(ShownPixel(top, bar, POINT{client.right / 2 + 4, middle}), empty, 2));
        ASSERT_TRUE(worker.Finish());
        shown.Tick();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(WaitDialogTest, TheClockInItsFirstStateLightsTheTopDotOnly)
{
    JobWorker worker;
    ScriptedWaitDlg dialog(false, false, L"Loading the study", worker.thread, [&](ScriptedWaitDlg& shown) {
        const HWND top = shown.GetSafeHwnd();
        uitest::PaintWhole(top);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("wait-dialog-clock.png"), error))
            << error;
        CWaitAnimateCtrl& clock = shown.GetClock();
        ASSERT_EQ(clock.GetFrame(), 0);
        ASSERT_NE(clock.GetRenderer(), nullptr);
        RECT client{};
        ::GetClientRect(clock.GetSafeHwnd(), &client);
        const CWaitAnimateCtrl::ClockVariables sizes =
            CWaitAnimateCtrl::ComputeClockVariables(client.right, client.bottom);
        const int left = (client.right - sizes.size) / 2;
        const int upper = (client.bottom - sizes.size) / 2;
        const int half = sizes.dot / 2;
        const auto dotCentre = [&](int x, int y) { return POINT{left + x + half, upper + y + half}; };
        const auto& v = sizes.variables;
        // The dialog's light background, 240 grey, shows in the corner and in the middle of the ring.
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), POINT{0, 0}), RGB(240, 240, 240)));
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), POINT{client.right / 2, client.bottom / 2}),
                           RGB(240, 240, 240)));
        // The top dot is lit: the opaque lit colour at its centre.
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[3], v[1])), RGB(38, 160, 218)));
        // The others are unlit: grey 160 at alpha 110 over the background, 160 * 110/255 + 240 *
        // 145/255 = 205.5.
        const COLORREF unlit = RGB(205, 205, 205);
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[5], v[3])), unlit, 2)) << "right";
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[3], v[5])), unlit, 2)) << "bottom";
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[1], v[3])), unlit, 2)) << "left";
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[2], v[2])), unlit, 2)) << "top left";

        // Turning: in state 12 the head is at the bottom dot, the end of the tail just after it.
        for (int tick = 0; tick < 12; ++tick)
            ::SendMessageW(clock.GetSafeHwnd(), WM_TIMER, CWaitAnimateCtrl::kAnimationTimerId, 0);
        ::UpdateWindow(clock.GetSafeHwnd());
        ASSERT_EQ(clock.GetFrame(), 12);
        EXPECT_TRUE(
            m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("wait-dialog-clock-turning.png"), error))
            << error;
        EXPECT_TRUE(IsNear(ShownPixel(top, clock.GetSafeHwnd(), dotCentre(v[3], v[5])), RGB(38, 160, 218))) << "head";
        ASSERT_TRUE(worker.Finish());
        shown.Tick();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

}
