// SIGTERM and SIGINT reach the program as the end of the session: WM_ENDSESSION (TRUE) posted to
// the window named at installation, on its thread's queue, woken from its sleep; a signal the
// program was started with ignored stays ignored. Each case changes the process's signal
// dispositions and runs in a process of its own.
#include "WindowTestSupport.h"

#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SessionEndSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace {

constexpr DWORD kLongEnough = 10000;

sighandler_t HandlerOf(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(SessionEndSignals, EachSignalPostsTheEndOfTheSessionOnceToTheWindow)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const HWND window = windowtest::CreateMessageWindow();
        ASSERT_TRUE(platform::InstallSessionEndSignals(window));
        // Twice before the queue is looked at: the session ends once.
        ASSERT_EQ(raise(signal), 0);
        ASSERT_EQ(raise(signal), 0);
        MSG message{};
        ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.hwnd, window);
        EXPECT_EQ(message.message, WM_ENDSESSION);
        EXPECT_EQ(message.wParam, WPARAM{TRUE});
        EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << message.message;

        // Taken away, the signal has its default action again and posts nothing.
        platform::RemoveSessionEndSignals();
        EXPECT_EQ(HandlerOf(signal), SIG_DFL);
        DestroyWindow(window);
    }
}

TEST(SessionEndSignals, AThreadAsleepInItsMessageLoopWakesAndClosesItsWindow)
{
    HANDLE installed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    MSG seen{};
    HWND window = nullptr;
    std::thread loop([&] {
        window = windowtest::CreateMessageWindow();
        EXPECT_TRUE(platform::InstallSessionEndSignals(window));
        SetEvent(installed);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_ENDSESSION) {
                seen = message;
                break;
            }
            DispatchMessageW(&message);
        }
        platform::RemoveSessionEndSignals();
        DestroyWindow(window);
        SetEvent(ended);
    });
    ASSERT_EQ(WaitForSingleObject(installed, kLongEnough), WAIT_OBJECT_0);
    // To the process, as a session manager sends it: any thread may take it.
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    const DWORD waited = WaitForSingleObject(ended, kLongEnough);
    if (waited != WAIT_OBJECT_0)
        PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0);
    loop.join();
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(seen.hwnd, window);
    EXPECT_EQ(seen.message, WM_ENDSESSION);
    CloseHandle(installed);
    CloseHandle(ended);
}

TEST(SessionEndSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    ASSERT_NE(signal(SIGINT, SIG_IGN), SIG_ERR);
    const HWND window = windowtest::CreateMessageWindow();
    ASSERT_TRUE(platform::InstallSessionEndSignals(window));
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    ASSERT_EQ(raise(SIGINT), 0);
    MSG message{};
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << message.message;
    // SIGTERM, not ignored, still ends the session.
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_ENDSESSION);
    platform::RemoveSessionEndSignals();
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
    DestroyWindow(window);
}

}
