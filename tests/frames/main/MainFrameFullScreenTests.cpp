// The main frame in full screen with the frames of other monitors, and the hiding and
// restoring of the program's windows around the touch-screen mode.
#include "app/core/ThreadWindows.h"
#include "frames/main/CMainFrame.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

// The main windows of the DICOM print and touch-screen threads as the application answers them.
HWND g_printWindow = nullptr;
HWND g_touchWindow = nullptr;
HWND PrintWindow()
{
    return g_printWindow;
}
HWND TouchWindow()
{
    return g_touchWindow;
}

// The top-level windows among `windows`, top of the z-order first.
std::vector<HWND> InZOrder(const std::vector<HWND>& windows)
{
    std::vector<HWND> ordered;
    for (HWND window = ::GetWindow(windows.front(), GW_HWNDFIRST); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (std::find(windows.begin(), windows.end(), window) != windows.end())
            ordered.push_back(window);
    }
    return ordered;
}

class MainFrameFullScreen : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen(
            {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, false}});
    }
    void TearDown() override
    {
        RegisterDicomPrintWindowLookup(nullptr);
        RegisterTouchScreenWindowLookup(nullptr);
        framestest::MainFrameTest::TearDown();
    }
    // A visible top-level window at `rect`, owned by `owner` when one is given.
    static void MakeWindow(CWnd& window, const RECT& rect, HWND owner = nullptr)
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Probe", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                                    rect.right - rect.left, rect.bottom - rect.top, owner, nullptr));
    }

    // Outlive the frame, which keeps pointers to them.
    CWorkingAreaFrameWnd m_firstOnSecond;
    CWorkingAreaFrameWnd m_secondOnSecond;
    CWorkingAreaFrameWnd m_onPrimary;
    CWnd m_owned[3];
    CWnd m_stranger;
};

TEST_F(MainFrameFullScreen, OneExtraFramePerFurtherMonitorGoesFullScreenAndTheOthersComeToTheTop)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    MakeWindow(m_firstOnSecond, {1400, 100, 1800, 400});
    MakeWindow(m_secondOnSecond, {1500, 200, 1900, 500});
    MakeWindow(m_onPrimary, {700, 100, 1000, 400});
    for (CWorkingAreaFrameWnd* extra : {&m_firstOnSecond, &m_secondOnSecond, &m_onPrimary})
        frame->AddExtraScreenFrame(extra);
    const std::vector<HWND> all = {frame->GetSafeHwnd(), m_firstOnSecond.GetSafeHwnd(), m_secondOnSecond.GetSafeHwnd(),
                                   m_onPrimary.GetSafeHwnd()};

    for (const int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        // The first frame lies lowest, so that raising the others shows.
        ::SetWindowPos(m_firstOnSecond.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const HWND foreground = ::GetForegroundWindow();
        EXPECT_TRUE(frame->SetFullScreenMode(mode));
        EXPECT_TRUE(m_firstOnSecond.fullScreen);
        EXPECT_FALSE(m_secondOnSecond.fullScreen) << "its monitor is taken";
        EXPECT_FALSE(m_onPrimary.fullScreen) << "the main frame's monitor is never taken";
        const std::vector<HWND> order = InZOrder(all);
        const auto rank = [&](HWND window) { return std::find(order.begin(), order.end(), window) - order.begin(); };
        EXPECT_LT(rank(m_secondOnSecond.GetSafeHwnd()), rank(m_firstOnSecond.GetSafeHwnd()));
        EXPECT_LT(rank(m_onPrimary.GetSafeHwnd()), rank(m_firstOnSecond.GetSafeHwnd()));
        EXPECT_EQ(::GetForegroundWindow(), foreground) << "raised without activation";
        EXPECT_TRUE(frame->SetFullScreenMode(0));
        EXPECT_FALSE(m_firstOnSecond.fullScreen);
    }
    EXPECT_EQ(m_firstOnSecond.switches, (std::vector<bool>{true, false, true, false, true, false, true, false}));
    EXPECT_TRUE(m_secondOnSecond.switches.empty());
    EXPECT_TRUE(m_onPrimary.switches.empty());

    // Frames left in full screen from before leave it unless chosen.
    m_secondOnSecond.fullScreen = true;
    m_onPrimary.fullScreen = true;
    EXPECT_TRUE(frame->SetFullScreenMode(2));
    EXPECT_EQ(m_secondOnSecond.switches, (std::vector<bool>{false}));
    EXPECT_EQ(m_onPrimary.switches, (std::vector<bool>{false}));
    EXPECT_TRUE(m_firstOnSecond.fullScreen);
    EXPECT_TRUE(frame->SetFullScreenMode(0));

    // A mode the frames do not know switches no frame.
    EXPECT_FALSE(frame->SetFullScreenMode(5));
    EXPECT_EQ(frame->GetFullScreenMode(), 0);
    EXPECT_EQ(m_firstOnSecond.switches.size(), 10u);
}

TEST_F(MainFrameFullScreen, HiddenWindowsComeBackBottomFirstWithTheirEnabledStates)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    const HWND main = frame->GetSafeHwnd();
    for (int i = 0; i < 3; ++i)
        MakeWindow(m_owned[i], {100 + 50 * i, 100, 400 + 50 * i, 300}, main);
    MakeWindow(m_stranger, {900, 500, 1100, 700});
    ::EnableWindow(m_owned[1].GetSafeHwnd(), FALSE);
    const std::vector<HWND> owned = {m_owned[0].GetSafeHwnd(), m_owned[1].GetSafeHwnd(), m_owned[2].GetSafeHwnd()};
    const std::vector<HWND> before = InZOrder({main, owned[0], owned[1], owned[2]});
    ASSERT_EQ(before.size(), 4u);

    CWnd topArea; // the fakes only hand it round
    m_fakes.log.topAutoHideArea = &topArea;
    std::list<CMainFrame::HiddenWindow>& hidden = frame->GetHiddenWindows();
    frame->HideOrRestoreWindows(hidden, false, true, true, true, false);
    EXPECT_EQ(m_fakes.log.fullScreenCalls, (std::vector<std::string>{"hide the top area"}));
    m_fakes.log.topAutoHideArea = nullptr;
    std::vector<HWND> listed;
    std::vector<bool> enabled;
    for (const auto& entry : hidden) {
        listed.push_back(entry.window);
        enabled.push_back(entry.wasEnabled);
        EXPECT_FALSE(::IsWindowVisible(entry.window));
    }
    EXPECT_EQ(listed, std::vector<HWND>(before.rbegin(), before.rend())) << "bottom first";
    std::vector<bool> expectedEnabled;
    for (auto window = before.rbegin(); window != before.rend(); ++window)
        expectedEnabled.push_back(*window != owned[1]);
    EXPECT_EQ(enabled, expectedEnabled);
    EXPECT_TRUE(::IsWindowVisible(m_stranger.GetSafeHwnd())) << "a window of no chosen frame stays";

    // Restoring brings each back above the one before; the list stays for the next restore.
    ::SetForegroundWindow(m_stranger.GetSafeHwnd());
    frame->HideOrRestoreWindows(hidden, true, false, false, false, false);
    for (const HWND window : before)
        EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(::IsWindowEnabled(owned[1]));
    EXPECT_TRUE(::IsWindowEnabled(owned[2]));
    EXPECT_EQ(InZOrder({main, owned[0], owned[1], owned[2]}), before);
    EXPECT_EQ(::GetForegroundWindow(), before.front());
    EXPECT_EQ(hidden.size(), 4u);

    // A window that went while hidden is skipped.
    frame->HideOrRestoreWindows(hidden, false, false, true, false, false);
    const HWND gone = owned[2];
    m_owned[2].DestroyWindow();
    frame->HideOrRestoreWindows(hidden, true, false, false, false, false);
    EXPECT_TRUE(::IsWindowVisible(main));
    EXPECT_TRUE(::IsWindowVisible(owned[0]));
    EXPECT_FALSE(::IsWindow(gone));
    EXPECT_EQ(::GetForegroundWindow(), InZOrder({main, owned[0], owned[1]}).front());
}

TEST_F(MainFrameFullScreen, HidingWithNoFrameChosenHidesNothingAndEmptiesTheList)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    std::list<CMainFrame::HiddenWindow> hidden{{m_stranger.GetSafeHwnd(), true}};
    frame->HideOrRestoreWindows(hidden, false, true, false, true, true);
    EXPECT_TRUE(hidden.empty());
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    frame->HideOrRestoreWindows(hidden, true, false, false, false, false);
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
}

TEST_F(MainFrameFullScreen, TheFourChoicesPickTheFramesWhoseWindowsHide)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    const HWND main = frame->GetSafeHwnd();
    MakeWindow(m_owned[0], {100, 100, 300, 300}, main);
    MakeWindow(m_onPrimary, {700, 100, 1000, 400});
    frame->AddExtraScreenFrame(&m_onPrimary);
    MakeWindow(m_owned[1], {300, 500, 500, 700});                            // the DICOM print frame
    MakeWindow(m_owned[2], {600, 500, 800, 700});                            // the touch-mode frame
    MakeWindow(m_stranger, {900, 500, 1100, 700}, m_owned[2].GetSafeHwnd()); // owned by the touch-mode frame
    g_printWindow = m_owned[1].GetSafeHwnd();
    g_touchWindow = m_owned[2].GetSafeHwnd();
    RegisterDicomPrintWindowLookup(&PrintWindow);
    RegisterTouchScreenWindowLookup(&TouchWindow);
    const HWND extra = m_onPrimary.GetSafeHwnd();
    const HWND print = g_printWindow;
    const HWND touch = g_touchWindow;
    const HWND ownedByTouch = m_stranger.GetSafeHwnd();

    struct Case {
        const char* name;
        bool extraFrames, mainFrame, printFrame, touchFrame;
        std::vector<HWND> hidden;
    };
    const Case cases[] = {
        {"the main frame with what it owns", false, true, false, false, {main, m_owned[0].GetSafeHwnd()}},
        {"the extra-screen frames", true, false, false, false, {extra}},
        {"the DICOM print frame", false, false, true, false, {print}},
        {"the touch-mode frame with what it owns", false, false, false, true, {touch, ownedByTouch}},
        {"as the touch-screen mode asks", true, true, true, false, {main, m_owned[0].GetSafeHwnd(), extra, print}},
    };
    const std::vector<HWND> all = {main, m_owned[0].GetSafeHwnd(), extra, print, touch, ownedByTouch};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::list<CMainFrame::HiddenWindow> hidden;
        frame->HideOrRestoreWindows(hidden, false, c.extraFrames, c.mainFrame, c.printFrame, c.touchFrame);
        for (const HWND window : all) {
            const bool chosen = std::find(c.hidden.begin(), c.hidden.end(), window) != c.hidden.end();
            EXPECT_EQ(::IsWindowVisible(window) == FALSE, chosen) << window;
        }
        EXPECT_EQ(hidden.size(), c.hidden.size());
        frame->HideOrRestoreWindows(hidden, true, false, false, false, false);
        for (const HWND window : all)
            EXPECT_TRUE(::IsWindowVisible(window)) << window;
    }
    // A hidden touch-mode frame is no owner to look for.
    ::ShowWindow(touch, SW_HIDE);
    std::list<CMainFrame::HiddenWindow> hidden;
    frame->HideOrRestoreWindows(hidden, false, false, false, false, true);
    EXPECT_TRUE(hidden.empty());
    EXPECT_TRUE(::IsWindowVisible(ownedByTouch)) << "what it owns stays";
}

}
