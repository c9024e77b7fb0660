// Bringing the main window (or the window that asked for a load) to the front once a load
// started: nothing while the touch-mode frame runs, a minimised window restored, the dialog it
// owns brought forward in its place, and a flashing request when the desktop refuses.
#include "app/core/CGuiThread.h"
#include "app/core/GuiThreadSlot.h"
#include "platform/window/WindowFlash.h"
#include "platform/window/WindowTree.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/LoadingFakes.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <vector>

namespace activation_tests {

// Checks CMainFrame::BringToFront against real window state: which window is in front, whether one
// is still minimised, and which flash requests the host recorded. SetUp loads the frame without
// showing it and puts a foreign window in front, so any change of foreground comes from the case.
// The watchers' layout count tells whether the frame went through its first showing. Windows made
// by a case are kept in m_windows and destroyed before the base class takes the frame down.
class Activation : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_frame = LoadMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // Another program's window is in front.
        m_other = Window(nullptr, WS_VISIBLE);
        ASSERT_NE(::SetForegroundWindow(m_other), FALSE);
        // Requests made while the windows were set up must not count towards a case.
        m_host->ClearFlashRequests();
    }
    void TearDown() override
    {
        m_host->SetRefusesForegroundChanges(false);
        // Newest first means an owned dialog goes before its owner. A handle the case already
        // destroyed only makes DestroyWindow fail, which is ignored here.
        for (HWND window : m_windows)
            ::DestroyWindow(window);
        MainFrameTest::TearDown();
    }
    // A null owner gives an independent top-level window, which can play another program; the
    // frame's handle as owner gives one that GetLastActivePopup can report.
    HWND Window(HWND owner, DWORD style)
    {
        const HWND window = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"QvActivationWindow", DefWindowProcW), L"",
                                              WS_POPUP | style, 650, 10, 100, 80, owner, nullptr, nullptr, nullptr);
        m_windows.insert(m_windows.begin(), window);
        return window;
    }

    loadingfakes::Watchers m_watchers;
    CMainFrame* m_frame = nullptr;
    HWND m_other = nullptr;
    std::vector<HWND> m_windows; // destroyed newest first
};

TEST_F(Activation, WithTheTouchModeFrameRunningNothingComesForward)
{
    // A thread object that is never started stands for the running touch-mode thread.
    CGuiThread touchThread;
    // The slot holds the address of a local object, so it is emptied again right after the call,
    // before any check.
    GetTouchModeThreadSlot().Put(&touchThread);
    // Minimised first, so that a wrongly performed restore would show.
    m_frame->ShowWindow(SW_MINIMIZE);
    m_frame->BringToFront(nullptr);
    GetTouchModeThreadSlot().Forget(&touchThread);
    EXPECT_NE(::IsIconic(m_frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::GetForegroundWindow(), m_other);
    EXPECT_EQ(m_watchers.log.layoutReads, 0) << "not even the first showing";
}

TEST_F(Activation, AMinimisedFrameIsRestoredAndComesToTheFront)
{
    m_frame->ShowWindow(SW_MINIMIZE);
    m_frame->BringToFront(nullptr);
    EXPECT_EQ(::IsIconic(m_frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::GetForegroundWindow(), m_frame->GetSafeHwnd());
    // Minimising alone reads no layout, as the touch-mode case shows with its count of 0, so this
    // one read belongs to BringToFront.
    EXPECT_EQ(m_watchers.log.layoutReads, 1);
    EXPECT_TRUE(m_host->FlashRequests().empty());
}

TEST_F(Activation, TheDialogTheFrameOwnsAndLastActivatedComesForwardInItsPlace)
{
    // The frame is shown beforehand, so the later call is about the dialog and not about a first
    // showing.
    m_frame->EnsureShown();
    const HWND dialog = Window(m_frame->GetSafeHwnd(), WS_VISIBLE);
    ::SetActiveWindow(dialog);
    ::SetForegroundWindow(m_other);
    // GetLastActivePopup returns the frame itself when no owned popup was active last; the case
    // would then prove nothing.
    ASSERT_EQ(::GetLastActivePopup(m_frame->GetSafeHwnd()), dialog);
    m_frame->BringToFront(nullptr);
    EXPECT_EQ(::GetForegroundWindow(), dialog);
}

TEST_F(Activation, ARequesterWindowComesForwardAndTheMainFrameIsShownFirst)
{
    const HWND requester = Window(nullptr, WS_VISIBLE | WS_MINIMIZE);
    m_frame->BringToFront(requester);
    EXPECT_EQ(::IsIconic(requester), FALSE);
    EXPECT_EQ(::GetForegroundWindow(), requester);
    EXPECT_EQ(m_watchers.log.layoutReads, 1) << "the main frame had never been shown";

    // A requester whose window went meanwhile leaves the main frame to come forward.
    const HWND gone = Window(nullptr, WS_VISIBLE);
    ::DestroyWindow(gone);
    m_frame->BringToFront(gone);
    EXPECT_EQ(::GetForegroundWindow(), m_frame->GetSafeHwnd());
}

TEST_F(Activation, ARefusingDesktopIsAskedToFlashTheTargetUntilItComesForward)
{
    for (const bool mainFrame : {true, false}) {
        SCOPED_TRACE(mainFrame ? "the main frame" : "a requester");
        // The host adds up requests, so each round starts from none.
        m_host->ClearFlashRequests();
        const HWND target = mainFrame ? m_frame->GetSafeHwnd() : Window(nullptr, WS_VISIBLE);
        // The refusal spans just the one call, so that neither the making of the target nor the
        // next round is affected.
        m_host->SetRefusesForegroundChanges(true);
        m_frame->BringToFront(mainFrame ? nullptr : target);
        m_host->SetRefusesForegroundChanges(false);
        EXPECT_EQ(::GetForegroundWindow(), m_other);
        const std::vector<FLASHWINFO> flashes = m_host->FlashRequests();
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0].hwnd, target);
        // FLASHW_TIMERNOFG keeps the flashing going until the window comes to the foreground; the
        // other two flags cover the caption and the taskbar button.
        EXPECT_EQ(flashes[0].dwFlags, FLASHW_CAPTION | FLASHW_TRAY | FLASHW_TIMERNOFG);
        EXPECT_EQ(flashes[0].uCount, 3u);
        EXPECT_EQ(flashes[0].dwTimeout, 0u) << "the default rate";
    }
}

TEST_F(Activation, TheLoadingDialogsRequestReachesTheFrameUnderItsOwnName)
{
    m_frame->ShowWindow(SW_MINIMIZE);
    // Called through the interface, with the frame itself as the argument.
    static_cast<IMainFrame*>(m_frame)->FinishStudyOpening(m_frame);
    EXPECT_EQ(::IsIconic(m_frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::GetForegroundWindow(), m_frame->GetSafeHwnd());
}

}
