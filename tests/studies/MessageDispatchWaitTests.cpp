// The waits that keep delivering messages sent to the waiting thread.
#include "studies/MessageDispatchWait.h"

#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace dispatchwaittest {

constexpr UINT kAsk = WM_APP + 7;

LRESULT AnswerAsk(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == kAsk ? 42 : DefWindowProcW(window, message, wParam, lParam);
}

// A message sent while another wait of this thread took the news of it without delivering it
// (as a wait that returns for its events does) is delivered by the next wait all the same, so
// that its sender goes on.
TEST(MessageDispatchWait, AMessageSentBeforeTheWaitIsDeliveredToo)
{
    struct Case {
        const char* name;
        std::function<void(HANDLE)> wait;
    };
    const Case cases[] = {
        {"waiting for any event, with a limit",
         [](HANDLE event) { OnDemandLoad::detail::WaitForAnyWithMessageDispatch({event}, 60000); }},
        {"waiting for every event", [](HANDLE event) { OnDemandLoad::detail::WaitWithMessageDispatch({event}); }},
    };
    const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvDispatchWaitWindow", AnswerAsk);
    ASSERT_NE(windowClass, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = CreateWindowExW(0, windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        HANDLE answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE waitEnds = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        LRESULT answer = 0;
        std::thread sender([&] {
            answer = SendMessageW(window, kAsk, 0, 0);
            SetEvent(answered);
        });
        // Ends the wait under test once the sender was answered, or after a time in which it
        // should have been, so that a fault fails the test instead of hanging it.
        std::atomic<bool> answeredInTime{false};
        std::thread watch([&] {
            answeredInTime = WaitForSingleObject(answered, 10000) == WAIT_OBJECT_0;
            SetEvent(waitEnds);
        });

        ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60000, QS_SENDMESSAGE), WAIT_OBJECT_0);
        c.wait(waitEnds);
        EXPECT_TRUE(answeredInTime);

        // Whatever the wait did, the sender is answered before it is joined.
        MSG message{};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        sender.join();
        watch.join();
        EXPECT_EQ(answer, 42);
        CloseHandle(answered);
        CloseHandle(waitEnds);
        DestroyWindow(window);
    }
}

}
