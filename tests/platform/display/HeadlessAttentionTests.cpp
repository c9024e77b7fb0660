// The headless host plays a desktop that may keep the foreground from the program and records
// the program's requests for the user's attention.
#include "platform/display/DisplayHeadless.h"

#include "platform/base/LastError.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFlash.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

namespace {

// Gives each test an 800 x 600 headless host and removes its windows afterwards.
class HeadlessAttention : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        ASSERT_TRUE(m_host);
    }
    void TearDown() override
    {
        for (HWND window : m_windows)
            DestroyWindow(window);
        // Switches the refusal off even when a test stopped early at a failed ASSERT.
        m_host->SetRefusesForegroundChanges(false);
    }
    HWND Shown(HWND owner = nullptr, DWORD style = WS_POPUP)
    {
        const HWND window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvAttentionWindow", DefWindowProcW), L"",
                                            style | WS_VISIBLE, 10, 10, 100, 80, owner, nullptr, nullptr, nullptr);
        // Inserting at the front lets TearDown walk forwards and still destroy an owned window
        // before its owner.
        m_windows.insert(m_windows.begin(), window);
        return window;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::vector<HWND> m_windows; // destroyed newest first
};

}

TEST_F(HeadlessAttention, ARefusingDesktopKeepsTheForegroundWhereItIs)
{
    const HWND first = Shown();
    const HWND second = Shown();
    ASSERT_TRUE(SetForegroundWindow(first));
    m_host->SetRefusesForegroundChanges(true);
    // The refusal shows in the return value, and neither the foreground nor the active window
    // moves to the second one.
    EXPECT_FALSE(SetForegroundWindow(second));
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(GetActiveWindow(), first);
    // The window in front may still be asked for: nothing changes hands.
    EXPECT_TRUE(SetForegroundWindow(first));
    m_host->SetRefusesForegroundChanges(false);
    EXPECT_TRUE(SetForegroundWindow(second));
    EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(HeadlessAttention, AFlashRequestReachesTheHostForTheTopLevelWindow)
{
    const HWND frame = Shown(nullptr, WS_OVERLAPPEDWINDOW);
    // Not added to m_windows, because destroying the frame destroys its child too.
    const HWND child = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvAttentionWindow", DefWindowProcW), L"",
                                       WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
    const HWND other = Shown();
    // Takes activation away from the frame, on which the return value of the first flash depends.
    ASSERT_TRUE(SetForegroundWindow(other));
    m_host->ClearFlashRequests();

    FLASHWINFO request{sizeof(FLASHWINFO), child, FLASHW_CAPTION | FLASHW_TRAY | FLASHW_TIMERNOFG, 3, 0};
    // The result is not success or failure but whether the caption was drawn active before the
    // call.
    EXPECT_FALSE(FlashWindowEx(&request)) << "the frame was not the active window";
    const std::vector<FLASHWINFO> recorded = m_host->FlashRequests();
    ASSERT_EQ(recorded.size(), 1u);
    // The request named the child, but the host receives the top-level window that holds it.
    // Flags, count and timeout arrive unchanged.
    EXPECT_EQ(recorded[0].hwnd, frame);
    EXPECT_EQ(recorded[0].dwFlags, FLASHW_CAPTION | FLASHW_TRAY | FLASHW_TIMERNOFG);
    EXPECT_EQ(recorded[0].uCount, 3u);
    EXPECT_EQ(recorded[0].dwTimeout, 0u);

    ASSERT_TRUE(SetForegroundWindow(frame));
    request.dwFlags = FLASHW_STOP;
    EXPECT_TRUE(FlashWindowEx(&request)) << "the frame's caption is drawn active now";
    // FLASHW_STOP is passed on to the host like any other request, so it makes the second record.
    EXPECT_EQ(m_host->FlashRequests().size(), 2u);
}

TEST_F(HeadlessAttention, ABadFlashRequestFailsAndReachesNoHost)
{
    const HWND window = Shown();
    m_host->ClearFlashRequests();
    // One byte short, as the size must match the structure exactly.
    FLASHWINFO wrongSize{sizeof(FLASHWINFO) - 1, window, FLASHW_ALL, 1, 0};
    FLASHWINFO noWindow{sizeof(FLASHWINFO), nullptr, FLASHW_ALL, 1, 0};
    EXPECT_FALSE(FlashWindowEx(nullptr));
    EXPECT_FALSE(FlashWindowEx(&wrongSize));
    // Read straight after the call with the wrong size, before the next failing call replaces the
    // error code.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(FlashWindowEx(&noWindow));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_TRUE(m_host->FlashRequests().empty());
}
