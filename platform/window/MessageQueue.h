#pragma once
// The message queue of one thread: posted messages, input, the inbox of messages sent from
// other threads, the quit flag and timers. Internal to the platform layer.
//
// The queue belongs to its thread; other threads only add to it. Everything that may end a wait
// of the owner bumps the owner's Waker, under the queue lock, while the queue is alive: the
// owner marks it dead, under the same lock, before its Waker goes away.
#include "platform/threads/Forward.h"
#include "platform/window/Messages.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A message sent from another thread. The sender waits until `done`; the record is shared
// so that it outlives whichever side finishes last.
struct SentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The sending thread; 0 for a notification nobody waits for.
    DWORD senderThread = 0;

    std::mutex lock;   // Guards result and done, and keeps the sender from leaving while it is
                       // being woken.
    LRESULT result = 0;
    bool done = false;
    // The sender blocks until done, so it outlives the record's use. Null for a notification
    // that nobody waits for, and cleared by a sender with a deadline when it stops waiting.
    Waker* senderWaker = nullptr;

    // Set for a call run on the owner thread in place of the window procedure; the call owns
    // whatever it writes. `ran` says it ran (else the window or its thread was gone), `threw`
    // that it ended with an exception, which the owner thread does not pass on.
    std::function<LRESULT()> call;
    bool ran = false;
    bool threw = false;

    void Complete(LRESULT value);
};

// What an input message carries beside its MSG, from the input record that made it.
struct InputDetail {
    UINT sideKey = 0;        // the left or right key (VK_LSHIFT...) behind a generic one, or 0
    int hitCode = 0;         // the WM_NCHITTEST answer of the target for mouse messages
    std::wstring characters; // what a key press types, posted by TranslateMessage
};

struct MessageFilter {
    HWND window = nullptr;   // null: any; (HWND)-1: thread messages only; else that window and its descendants
    UINT first = 0;
    UINT last = 0;           // 0 and 0: every message

    bool Matches(const MSG& message) const;
};

class MessageQueue {
public:
    MessageQueue(DWORD threadId, Waker& ownerWaker);
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    DWORD ThreadId() const { return m_threadId; }

    // Any thread. False when the owning thread has ended.
    bool Post(const MSG& message);
    bool PostInput(const MSG& message, InputDetail detail = {});
    bool Send(std::shared_ptr<SentMessage> message);
    // Owner thread.
    void PostQuit(int exitCode);
    // Any thread: a window of the owner now needs painting.
    void NotifyPaint();

    // Owner thread: the message that PostFromSignal posts from then on; ArmSignal with no
    // message (window null and message 0) disarms it. Disarmed when the owner ends.
    void ArmSignal(const MSG& message);
    // Any thread, also from a signal handler: posts the armed message, once however often it
    // comes before the owner looks. Takes no lock and allocates nothing; the message enters the
    // posted messages when the owner next looks at its queue.
    void PostFromSignal() noexcept;

    // Owner thread: dispatches every message in the inbox; returns whether there were any.
    bool ServeInbox();

    // Owner thread: the retrieval order of GetMessage/PeekMessage after the inbox: posted,
    // input, inbox again, quit, paint, timers. Returns whether a message was found; `detail`, when
    // given, receives what an input message carries (and is left alone for other messages),
    // and `fromInput` says which kind was found.
    bool Retrieve(const MessageFilter& filter, bool remove, MSG& out, InputDetail* detail = nullptr,
                  bool* fromInput = nullptr);

    // Owner thread: the kinds of messages waiting (status), and those that arrived since the
    // owner last looked (change). Looking clears the change bits named by `clear`.
    UINT Status();
    UINT TakeChanges(UINT mask);
    void ClearChanges();

    // Milliseconds until the next timer falls due; INFINITE without timers.
    DWORD MillisecondsToNextTimer();

    // Owner thread. A timer with the same window and id replaces the old one.
    void SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
    bool KillTimer(HWND window, UINT_PTR id);
    void KillTimersOf(HWND window);
    // Owner thread: a timer of the layer itself, which posts WM_SYSTIMER and never meets a
    // program's WM_TIMER timer of the same window and id.
    void SetSystemTimer(HWND window, UINT_PTR id, UINT elapse);
    bool KillSystemTimer(HWND window, UINT_PTR id);

    // Owner thread, as it ends: no more messages are accepted, waiting senders are released
    // with the result 0 and queued messages are dropped.
    void Close();

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT elapse;
        TIMERPROC procedure;
        unsigned long long due;
        UINT message = WM_TIMER;   // or WM_SYSTIMER
    };

    void NotifyLocked(UINT change);
    // Moves a message posted from a signal among the posted messages.
    void TakeSignalledLocked();
    bool TakeDueTimer(const MessageFilter& filter, bool remove, MSG& out);

    const DWORD m_threadId;

    std::mutex m_lock;   // Guards every member below.
    Waker* m_ownerWaker;   // null once the owner has ended
    std::deque<MSG> m_posted;
    struct QueuedInput {
        MSG message;
        InputDetail detail;
    };
    std::deque<QueuedInput> m_input;
    std::deque<std::shared_ptr<SentMessage>> m_inbox;
    bool m_quit = false;
    int m_exitCode = 0;
    UINT m_changes = 0;
    std::vector<Timer> m_timers;
    MSG m_signalMessage{};

    // Read by a signal handler, which may take no lock: the owner's Waker while a message is
    // armed, and whether the armed message was posted since the owner last looked.
    std::atomic<Waker*> m_signalWaker{nullptr};
    std::atomic<bool> m_signalled{false};
    static_assert(std::atomic<Waker*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
};

// The calling thread's queue, made on first use. Null is never returned.
MessageQueue& CurrentQueue();
std::shared_ptr<MessageQueue> CurrentQueueShared();
// The calling thread's queue when it has one.
MessageQueue* CurrentQueueIfAny();
// The queue of a running thread that has one.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId);

// Calls a window procedure of the calling thread's window; 0 for a window that is gone.
LRESULT DispatchToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The same for a sent message, which the thread's WH_CALLWNDPROC hooks see first.
// `fromThisThread` says whether the sender is the owner thread itself.
LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread);

// For tests of the order of a look at the queue: run on the owner thread by every PeekMessage
// and GetMessage right after the inbox was served and before the queue is searched, so that a
// test can place a message in that moment. Null (nothing run) otherwise.
void SetAfterInboxServedForTesting(void (*hook)());
}
