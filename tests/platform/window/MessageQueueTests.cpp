/*
 * Exercises the per-thread message queue with real threads: sending between threads, retrieval
 * order and filters, posting, message waits, timers and registered messages. Test windows share
 * one handler, set with windowtest::SetHandler, and one journal of received messages; a handler
 * may capture a test's locals and is therefore taken off before they go away. Threads are brought
 * into step with events and a semaphore, so that a window exists before it is used and a message
 * is known to be queued before the order is judged.
 */
#include "WindowTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

using windowtest::TheJournal;

namespace {

// Milliseconds. An upper limit for waits that normally end much sooner, so a failure shows instead
// of hanging.
constexpr DWORD kLongEnough = 10000;
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

// A thread with a message window and a message loop, for the cross-thread tests.
class PumpThread {
public:
    // Returns once the thread has its window and id. The event also orders those writes before
    // reads from the creating thread, so the members need no lock.
    PumpThread()
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            // Created here, not in the constructor's thread, because a window belongs to the
            // thread that creates it and its sent messages run there.
            m_window = windowtest::CreateMessageWindow();
            m_threadId = GetCurrentThreadId();
            SetEvent(ready);
            MSG message;
            // GetMessageW gives 0 for WM_QUIT and -1 for an error, so either ends the loop.
            while (GetMessageW(&message, nullptr, 0, 0) > 0)
                DispatchMessageW(&message);
        });
        EXPECT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
        CloseHandle(ready);
    }
    ~PumpThread()
    {
        // Addressed to the thread, the quit makes its GetMessageW return 0; the join then waits
        // until the thread no longer uses this object.
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    HWND Window() const { return m_window; }
    DWORD ThreadId() const { return m_threadId; }

private:
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

}

TEST(SentMessages, RunOnTheOwnerThreadAndReturnItsResult)
{
    PumpThread other;
    DWORD ranOn = 0;
    // Runs on the other thread, yet writes a local of this one. A plain variable suffices because
    // SendMessageW below returns after the handler has answered.
    windowtest::SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != kPing)
            return false;
        ranOn = GetCurrentThreadId();
        result = static_cast<LRESULT>(wParam * 2);
        return true;
    });
    EXPECT_EQ(SendMessageW(other.Window(), kPing, 21, 0), 42);
    EXPECT_EQ(ranOn, other.ThreadId());
    // The handler refers to locals by reference, so it goes before they do.
    windowtest::SetHandler(nullptr);
}

TEST(SentMessages, ASenderKeepsServingMessagesSentToItsOwnWindows)
{
    // The other thread answers our message by sending one back to our window before it returns:
    // that only completes if we serve our inbox while we wait.
    PumpThread other;
    HWND mine = windowtest::CreateMessageWindow();
    DWORD pongRanOn = 0;
    windowtest::SetHandler([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == kPing) {
            // Runs on the other thread while the test thread waits in its own send: pong gives 10,
            // plus 1 makes the 11 expected below.
            result = SendMessageW(mine, kPong, 0, 0) + 1;
            return true;
        }
        if (message == kPong) {
            pongRanOn = GetCurrentThreadId();
            result = 10;
            return true;
        }
        return false;
    });
    EXPECT_EQ(SendMessageW(other.Window(), kPing, 0, 0), 11);
    EXPECT_EQ(pongRanOn, GetCurrentThreadId());
    windowtest::SetHandler(nullptr);
    DestroyWindow(mine);
}

TEST(SentMessages, AThreadKnowsWhoseSentMessagesItIsAnswering)
{
    // Our ping is answered with a pong back to our window: while the pong runs here we answer the
    // other thread's send (and the other thread, in the ping, answers ours); outside it, nobody's.
    PumpThread other;
    HWND mine = windowtest::CreateMessageWindow();
    const DWORD me = GetCurrentThreadId();
    struct Seen {
        // Each flag starts at the answer that would fail, so a handler that never ran is noticed
        // too.
        bool otherInPong = false;
        bool meInPong = true;
        bool meInPing = false;
    } seen;
    windowtest::SetHandler([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message == kPing) {
            seen.meInPing = platform::IsAnsweringMessageSentBy(me);
            result = SendMessageW(mine, kPong, 0, 0);
            return true;
        }
        if (message == kPong) {
            seen.otherInPong = platform::IsAnsweringMessageSentBy(other.ThreadId());
            seen.meInPong = platform::IsAnsweringMessageSentBy(me);
            return true;
        }
        return false;
    });
    EXPECT_FALSE(platform::IsAnsweringMessageSentBy(other.ThreadId()));
    SendMessageW(other.Window(), kPing, 0, 0);
    EXPECT_TRUE(seen.meInPing);
    EXPECT_TRUE(seen.otherInPong);
    EXPECT_FALSE(seen.meInPong);
    // Answered, the send is no longer one this thread is in.
    EXPECT_FALSE(platform::IsAnsweringMessageSentBy(other.ThreadId()));
    EXPECT_FALSE(platform::IsAnsweringMessageSentBy(0));
    windowtest::SetHandler(nullptr);
    DestroyWindow(mine);
}

TEST(SentMessages, TwoThreadsSendingToEachOtherAtOnceBothComplete)
{
    // Each thread sends to the other's window at the same moment; neither pumps a loop.
    HANDLE windowsReady = CreateSemaphoreW(nullptr, 0, 2, nullptr);
    // Manual reset, so one SetEvent lets both threads go; the semaphore is counted down twice
    // first, once for each window created.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Each thread writes its own slot and reads the other's, hence atomic.
    std::atomic<HWND> windows[2] = {nullptr, nullptr};
    LRESULT results[2] = {0, 0};
    windowtest::SetHandler([](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        if (message != kPing)
            return false;
        result = static_cast<LRESULT>(wParam + 100);
        return true;
    });
    auto body = [&](int me) {
        windows[me] = windowtest::CreateMessageWindow();
        ReleaseSemaphore(windowsReady, 1, nullptr);
        WaitForSingleObject(go, kLongEnough);
        // Thread 0 sends 0 and gets 100, thread 1 sends 1 and gets 101, so a swapped or lost
        // answer would show.
        results[me] = SendMessageW(windows[1 - me], kPing, static_cast<WPARAM>(me), 0);
        // Stay alive, serving, until the other side is done with us too.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    };
    std::thread a(body, 0), b(body, 1);
    ASSERT_EQ(WaitForSingleObject(windowsReady, kLongEnough), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(windowsReady, kLongEnough), WAIT_OBJECT_0);
    SetEvent(go);
    a.join();
    b.join();
    EXPECT_EQ(results[0], 100);
    EXPECT_EQ(results[1], 101);
    windowtest::SetHandler(nullptr);
    CloseHandle(windowsReady);
    CloseHandle(go);
}

TEST(SentMessages, ASenderIsReleasedWithZeroWhenTheOwnerThreadEnds)
{
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> window{nullptr};
    std::thread owner([&] {
        window = windowtest::CreateMessageWindow();
        SetEvent(ready);
        // Wait until a message has been sent to us, then end without ever dispatching it.
        while ((GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) == 0)
            MsgWaitForMultipleObjectsEx(0, nullptr, kLongEnough, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    });
    ASSERT_EQ(WaitForSingleObject(ready, kLongEnough), WAIT_OBJECT_0);
    // Drops what creating the window recorded, so that an empty journal later means the ping was
    // never dispatched.
    TheJournal().Clear();
    EXPECT_EQ(SendMessageW(window, kPing, 0, 0), 0);
    owner.join();
    EXPECT_TRUE(TheJournal().MessagesOf(window).empty()) << "the procedure never ran";
    EXPECT_FALSE(IsWindow(window)) << "the thread's windows went with it";
    CloseHandle(ready);
}

TEST(Retrieval, SentBeforePostedAndQuitOnlyOncePostedMessagesAreGone)
{
    // Queued in this order: ping 1, quit 7, ping 2, then a sent pong. They must come out as pong,
    // ping 1, ping 2, quit.
    HWND mine = windowtest::CreateMessageWindow();
    ASSERT_TRUE(PostMessageW(mine, kPing, 1, 0));
    PostQuitMessage(7);
    ASSERT_TRUE(PostMessageW(mine, kPing, 2, 0));
    TheJournal().Clear();
    // Sent from another thread, since a send within the owner thread would call the procedure
    // directly and never wait in the queue.
    std::thread sender([&] { SendMessageW(mine, kPong, 0, 0); });
    // Wait for the sent message to arrive without dispatching it.
    while ((GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) == 0)
        MsgWaitForMultipleObjectsEx(0, nullptr, kLongEnough, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);

    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // Comes after the peek, which serves the pong: before it the sender is still blocked and the
    // join would not end.
    sender.join();
    EXPECT_EQ(TheJournal().MessagesOf(mine), std::vector<UINT>{kPong}) << "the sent message was dispatched first";
    EXPECT_EQ(message.message, kPing);
    EXPECT_EQ(message.wParam, 1u);
    // A peek without removal shows WM_QUIT only once no posted message is left.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, kPing);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 2u);
    // WM_QUIT ignores the filter, and a peek without removal leaves it set.
    ASSERT_TRUE(PeekMessageW(&message, mine, kPing, kPing, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    // Returns FALSE for WM_QUIT and takes it; wParam carries the exit code given to
    // PostQuitMessage.
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(mine);
}

TEST(Retrieval, FiltersSelectByWindowAndRange)
{
    HWND first = windowtest::CreateMessageWindow();
    HWND second = windowtest::CreateMessageWindow();
    PostMessageW(first, WM_USER + 10, 0, 0);
    PostMessageW(second, WM_USER + 20, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER + 30, 0, 0);
    MSG message{};
    // A window filter of -1 selects messages posted to the thread itself, those without a window.
    const HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
    ASSERT_TRUE(PeekMessageW(&message, threadOnly, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 30u);
    ASSERT_TRUE(PeekMessageW(&message, second, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 20u);
    // By now just WM_USER + 10 is left, one below this range.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_USER + 11, WM_USER + 40, PM_REMOVE));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_USER + 10, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(message.hwnd, first);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(Posting, FailsForThreadsWithoutAQueueAndForDeadWindows)
{
    DWORD bare = 0;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread plain([&] {
        // This thread calls no message function, so it gets no queue; it stays alive until the
        // post has been refused, which rules out an ended thread as the cause.
        bare = GetCurrentThreadId();
        SetEvent(ready);
        WaitForSingleObject(finish, kLongEnough);
    });
    WaitForSingleObject(ready, kLongEnough);
    EXPECT_FALSE(PostThreadMessageW(bare, kPing, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
    SetEvent(finish);
    plain.join();

    HWND window = windowtest::CreateMessageWindow();
    DestroyWindow(window);
    EXPECT_FALSE(PostMessageW(window, kPing, 0, 0));
    EXPECT_EQ(SendMessageW(window, kPing, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    CloseHandle(ready);
    CloseHandle(finish);
}

TEST(Waiting, MessageWaitsWakeForNewInputOnlyUnlessAskedForWaitingInput)
{
    HWND window = windowtest::CreateMessageWindow();
    PostMessageW(window, kPing, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_POSTMESSAGE, 0), WAIT_OBJECT_0) << "new input";
    MSG message{};
    // Even without removal this look marks the ping as seen.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    // Seen but not removed: no longer new.
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 1, QS_POSTMESSAGE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_POSTMESSAGE, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0);

    // Created signalled and manual-reset, so waiting does not use it up. With one handle
    // WAIT_OBJECT_0 means the event; input would be WAIT_OBJECT_0 + 1.
    HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(1, &event, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0)
        << "a signalled object comes before input";
    CloseHandle(event);
    PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    DestroyWindow(window);
}

namespace {
// A queued call carries one integer, so the counter's address travels in it.
void CountCall(ULONG_PTR counter)
{
    ++*reinterpret_cast<int*>(counter);
}
}

TEST(Waiting, GetMessageRunsNoQueuedCallsButAnAlertableMessageWaitDoes)
{
    int calls = 0;
    HANDLE self = nullptr;
    // GetCurrentThread gives a pseudo handle that means whichever thread uses it; the helper
    // thread needs a real handle to reach this one.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE, DUPLICATE_SAME_ACCESS);
    const DWORD me = GetCurrentThreadId();
    MSG message{};
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);   // make sure we have a queue
    // Joined at once: the call and the message are both queued before GetMessageW looks. The
    // message is returned while the call stays pending.
    std::thread([&] {
        QueueUserAPC(CountCall, self, reinterpret_cast<ULONG_PTR>(&calls));
        PostThreadMessageW(me, kPing, 0, 0);
    }).join();
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, kPing);
    EXPECT_EQ(calls, 0);
    // The queue is empty now, so the pending call is what ends the wait.
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, kLongEnough, QS_ALLINPUT, MWMO_ALERTABLE), WAIT_IO_COMPLETION);
    EXPECT_EQ(calls, 1);
    CloseHandle(self);
}

TEST(Timers, ATimerThatFallsDueAgainDoesNotPileUp)
{
    HWND window = windowtest::CreateMessageWindow();
    HWND clock = windowtest::CreateMessageWindow();
    ASSERT_EQ(SetTimer(window, 5, 10, nullptr), 5u);
    MSG message{};
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);   // waits until the timer falls due
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 5u);
    // A second timer, set after the first was taken, falls due five of its periods later: waiting
    // for it alone lets the first fall due again and again unretrieved.
    ASSERT_EQ(SetTimer(clock, 6, 50, nullptr), 6u);
    ASSERT_EQ(GetMessageW(&message, clock, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, 6u);
    // Stopped so that the last peek, which takes timer messages for any window, can find just the
    // first timer's.
    EXPECT_TRUE(KillTimer(clock, 6));
    ASSERT_TRUE(PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_TRUE(KillTimer(window, 5));
    EXPECT_FALSE(KillTimer(window, 5));
    DestroyWindow(clock);
    DestroyWindow(window);
}

namespace {
int g_threadTimerCalls = 0;
void OnThreadTimer(HWND window, UINT message, UINT_PTR, DWORD)
{
    if (window == nullptr && message == WM_TIMER)
        ++g_threadTimerCalls;
}
}

TEST(Timers, AThreadTimerCallsItsProcedureThroughDispatch)
{
    g_threadTimerCalls = 0;
    // With a null window the id passed in is ignored and a new one is returned, needed for
    // KillTimer.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, OnThreadTimer);
    ASSERT_NE(id, 0u);
    MSG message{};
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.wParam, id);
    // Retrieval alone runs nothing: DispatchMessageW calls the procedure.
    DispatchMessageW(&message);
    EXPECT_EQ(g_threadTimerCalls, 1);
    KillTimer(nullptr, id);
}

TEST(RegisteredMessages, OneNameGivesOneNumberWhateverItsCase)
{
    const UINT first = RegisterWindowMessageW(L"QvTestMessage");
    // Registered messages are numbered from 0xC000 to 0xFFFF; an empty name is refused with 0.
    EXPECT_GE(first, 0xC000u);
    EXPECT_EQ(RegisterWindowMessageA("qvtestmessage"), first);
    EXPECT_NE(RegisterWindowMessageW(L"QvOtherMessage"), first);
    EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
}

namespace {

// The hook takes a plain function pointer, so the test's lambda with its captures is kept here.
std::function<void()> g_inLook;

void RunInLook()
{
    // Emptied before it is called, so a look made later or from within finds nothing to run.
    if (std::function<void()> inLook = std::exchange(g_inLook, nullptr))
        inLook();
}

}

// A message sent after a look at the queue served the inbox, while that look returns a posted
// message, is news for the next wait for sent messages: otherwise the wait sleeps and its sender
// stays stuck until something else wakes the owner.
TEST(Waiting, AMessageSentWhileALookTakesAPostedOneWakesTheNextWait)
{
    const HWND window = windowtest::CreateMessageWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostMessageW(window, kPong, 0, 0));
    HANDLE sendNow = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> answered{false};
    std::thread sender([&] {
        WaitForSingleObject(sendNow, kLongEnough);
        SendMessageW(window, kPing, 0, 0);
        answered = true;
    });
    // Inside the look: the message is sent and has reached the inbox before the look goes on.
    g_inLook = [&] {
        SetEvent(sendNow);
        // Spins until the ping shows in the queue's status, with a time limit. The unsigned
        // difference stays right when the tick count wraps.
        const DWORD start = GetTickCount();
        while ((platform::CurrentQueue().Status() & QS_SENDMESSAGE) == 0 && GetTickCount() - start < kLongEnough)
            std::this_thread::yield();
    };
    platform::SetAfterInboxServedForTesting(&RunInLook);
    MSG message{};
    const BOOL found = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    platform::SetAfterInboxServedForTesting(nullptr);
    EXPECT_TRUE(found);
    EXPECT_EQ(message.message, kPong);
    // With no handles WAIT_OBJECT_0 stands for input. The flags ask for new input only, so the
    // ping must still count as new.
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, kLongEnough, QS_SENDMESSAGE, 0), WAIT_OBJECT_0);

    // The sender is blocked in SendMessageW until a peek serves its ping, so the join comes after
    // this loop.
    while (!answered.load())
        PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    sender.join();
    CloseHandle(sendNow);
    DestroyWindow(window);
}
