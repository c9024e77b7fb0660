// Work run on a helper thread while the calling thread keeps delivering the messages sent to it.
#include "studies/HelperThreadRun.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace helperthreadtest {

constexpr UINT kAsk = WM_APP + 9;

LRESULT AnswerAsk(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAsk ? 42 : DefWindowProcW(window, message, wParam, lParam);
}

// The work sends to a window of the waiting thread: the run ends only because the message is
// delivered while it waits, and the work sees the window's answer.
TEST(HelperThreadRun, AMessageTheWorkSendsToTheCallingThreadIsAnswered)
{
    const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvHelperThreadRunWindow", AnswerAsk);
    ASSERT_NE(windowClass, nullptr);
    HWND window = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    LRESULT answer = 0;
    std::thread::id workThread;
    EXPECT_TRUE(OnDemandLoad::detail::RunOnHelperThread([&] {
        workThread = std::this_thread::get_id();
        answer = SendMessageW(window, kAsk, 0, 0);
    }));
    EXPECT_EQ(answer, 42);
    EXPECT_NE(workThread, std::this_thread::get_id());
    DestroyWindow(window);
}

// Work that throws ends the run with false instead of ending the process; what it did before
// the throw stays done, and the next run goes on as usual.
TEST(HelperThreadRun, WorkThatThrowsAnswersFalse)
{
    bool began = false;
    EXPECT_FALSE(OnDemandLoad::detail::RunOnHelperThread([&] {
        began = true;
        throw std::runtime_error("no room");
    }));
    EXPECT_TRUE(began);
    bool ran = false;
    EXPECT_TRUE(OnDemandLoad::detail::RunOnHelperThread([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

}
