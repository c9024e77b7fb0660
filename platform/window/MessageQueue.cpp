/*
 * Keeps one queue per thread and moves messages through it: other threads add posted messages,
 * input and sent messages under the queue lock and wake the owner, and the owner takes them out
 * with Retrieve and ServeInbox. A sent message travels as a shared record: ServeInbox runs it on
 * the owner thread, then Complete stores the result and wakes the sender. CurrentQueue makes the
 * queue and enters it in a process-wide registry, through which QueueOfThread finds it from
 * elsewhere. At thread exit EndThreadWindowing removes the thread's windows, closes the queue and
 * takes it out of the registry.
 */
#include "platform/window/MessageQueue.h"

#include "platform/base/SystemInfo.h"
#include "platform/threads/ThreadExit.h"
#include "platform/threads/ThreadState.h"
#include "platform/threads/WaitConstants.h"
#include "platform/threads/Waker.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowGone.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

struct QueueRegistry {
    std::mutex lock;   // Guards queues.
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

QueueRegistry& Registry()
{
    // Allocated once and never deleted, so a thread that ends while static objects are being
    // destroyed can still lock the registry.
    static QueueRegistry& registry = *new QueueRegistry;
    return registry;
}

// A plain pointer, so that nothing of it is destroyed before the thread-exit callback runs;
// the registry owns the queue.
thread_local MessageQueue* t_queue = nullptr;
namespace {
// The senders of the sent messages the thread is answering, innermost last.
thread_local std::vector<DWORD> t_answeringSenders;
}

// Expects input messages only: whatever is neither a key nor a move counts as a button, so 0x0201
// gives QS_MOUSEBUTTON, while 0x0200 is WM_MOUSEMOVE and gives QS_MOUSEMOVE.
UINT QueueStatusKind(UINT message)
{
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        return QS_KEY;
    if (message == WM_MOUSEMOVE)
        return QS_MOUSEMOVE;
    return QS_MOUSEBUTTON;
}

// Walks from the window up through its parents; a window counts as its own descendant. A window
// that no longer exists matches nothing, so messages left over for it are found only by a filter
// without a window.
bool IsSameOrDescendant(HWND window, HWND ancestor)
{
    std::shared_ptr<WindowRecord> record = LookUpWindow(window);
    while (record) {
        if (record->handle == ancestor)
            return true;
        HWND parent;
        {
            // Held just to read the parent, and released before the next lookup.
            std::shared_lock guard(WindowLock());
            parent = record->parent;
        }
        record = parent != nullptr ? LookUpWindow(parent) : nullptr;
    }
    return false;
}

// When a thread ends, its windows go without their procedures being called (the thread's code
// has finished), senders still waiting on it are released with 0, and its posted messages drop.
void EndThreadWindowing()
{
    MessageQueue* queue = t_queue;
    if (queue == nullptr)
        return;
    const auto presenter = GetWindowPresenter();
    for (const auto& window : WindowsOfThread(GetCurrentThreadId())) {
        if (presenter && IsPresentedWindow(window->handle))
            presenter->WindowDestroyed(window->handle);
        ForgetInputWindow(window->handle);
        ForgetLayeredWindow(window->handle);
        RemoveWindow(window->handle);
        TellWindowGone(window->handle);
    }
    // From here on Post, PostInput and Send return false, also for threads that got the queue from
    // QueueOfThread earlier and still hold it.
    queue->Close();
    std::shared_ptr<MessageQueue> owned;
    {
        std::lock_guard guard(Registry().lock);
        const auto found = Registry().queues.find(queue->ThreadId());
        if (found != Registry().queues.end()) {
            // Moved out rather than erased in place, so that the queue is not destroyed under the
            // registry lock. It goes when `owned` leaves scope, after t_queue has been cleared.
            owned = std::move(found->second);
            Registry().queues.erase(found);
        }
    }
    t_queue = nullptr;
}

unsigned long long Now()
{
    return GetTickCount64();
}

}

namespace {

// A call with a deadline runs only while its window exists; an exception ends the call, not the
// thread that serves it.
LRESULT RunCall(SentMessage& message)
{
    // Returning here leaves `ran` false, which is how the sender tells a call that never ran from
    // one that returned 0.
    if (!LookUpWindow(message.window))
        return 0;
    bool threw = false;
    LRESULT result = 0;
    try {
        result = message.call();
    } catch (...) {
        threw = true;
    }
    // Taken only after the call has finished, and released on return: Complete locks the same
    // non-recursive mutex next. Both flags are thus set before `done` becomes true.
    std::lock_guard guard(message.lock);
    message.ran = true;
    message.threw = threw;
    return result;
}

}

void SentMessage::Complete(LRESULT value)
{
    // Result, flag and wake-up happen under one lock, so a sender that sees `done` also sees the
    // result, and senderWaker cannot be cleared between the test and the Notify.
    std::lock_guard guard(lock);
    result = value;
    done = true;
    if (senderWaker != nullptr)
        senderWaker->Notify();
}

bool MessageFilter::Matches(const MSG& message) const
{
    // The range is inclusive at both ends: first 0x0100 and last 0x0109 let 0x0109 through and
    // stop 0x0113.
    if (first != 0 || last != 0) {
        if (message.message < first || message.message > last)
            return false;
    }
    if (window == nullptr)
        return true;
    if (window == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
        return message.hwnd == nullptr;
    return message.hwnd != nullptr && IsSameOrDescendant(message.hwnd, window);
}

MessageQueue::MessageQueue(DWORD threadId, Waker& ownerWaker) : m_threadId(threadId), m_ownerWaker(&ownerWaker) {}

// The caller holds m_lock and has checked that m_ownerWaker is not null. The change bit is set
// before the wake-up, so the woken owner finds it.
void MessageQueue::NotifyLocked(UINT change)
{
    m_changes |= change;
    m_ownerWaker->Notify();
}

void MessageQueue::ArmSignal(const MSG& message)
{
    std::lock_guard guard(m_lock);
    const bool armed = message.hwnd != nullptr || message.message != 0;
    m_signalMessage = message;
    // A signal that came for the previous message and was not yet taken is dropped here, so it
    // cannot post the new one.
    m_signalled = false;
    // Stored last: once a handler sees a Waker here, the message it stands for is already in
    // place.
    m_signalWaker = armed ? m_ownerWaker : nullptr;
}

void MessageQueue::PostFromSignal() noexcept
{
    Waker* waker = m_signalWaker.load();
    if (waker == nullptr)
        return;
    // Set before the wake-up; the other way round the owner could wake, find nothing and sleep
    // again. It is a flag and not a count, so three signals before the next look post one message.
    m_signalled = true;
    // Lock-free: an atomic bump and, for a sleeping owner, one futex call.
    waker->Notify();
}

void MessageQueue::TakeSignalledLocked()
{
    // The exchange reads and clears in one step, so a signal arriving just afterwards sets the
    // flag anew and is posted at the next look.
    if (!m_signalled.exchange(false) || m_ownerWaker == nullptr || m_signalWaker.load() == nullptr)
        return;
    MSG message = m_signalMessage;
    // Stamped when the owner takes it, not when the signal came.
    message.time = GetTickCount();
    m_posted.push_back(message);
    m_changes |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

bool MessageQueue::Post(const MSG& message)
{
    std::lock_guard guard(m_lock);
    if (m_ownerWaker == nullptr)
        return false;
    m_posted.push_back(message);
    NotifyLocked(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
    return true;
}

bool MessageQueue::PostInput(const MSG& message, InputDetail detail)
{
    std::lock_guard guard(m_lock);
    if (m_ownerWaker == nullptr)
        return false;
    // Mouse moves that nobody has taken yet are folded into the newest one.
    if (message.message == WM_MOUSEMOVE && !m_input.empty() && m_input.back().message.message == WM_MOUSEMOVE
        && m_input.back().message.hwnd == message.hwnd) {
        m_input.back() = QueuedInput{message, std::move(detail)};
    } else {
        m_input.push_back(QueuedInput{message, std::move(detail)});
    }
    NotifyLocked(QueueStatusKind(message.message));
    return true;
}

bool MessageQueue::Send(std::shared_ptr<SentMessage> message)
{
    std::lock_guard guard(m_lock);
    if (m_ownerWaker == nullptr)
        return false;
    m_inbox.push_back(std::move(message));
    NotifyLocked(QS_SENDMESSAGE);
    return true;
}

void MessageQueue::PostQuit(int exitCode)
{
    std::lock_guard guard(m_lock);
    // Quit is a flag, not a queued message, so Retrieve can hold it back until the posted messages
    // are gone. A second call before it is retrieved just replaces the exit code.
    m_quit = true;
    m_exitCode = exitCode;
    if (m_ownerWaker != nullptr)
        NotifyLocked(QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

void MessageQueue::NotifyPaint()
{
    std::lock_guard guard(m_lock);
    if (m_ownerWaker != nullptr)
        NotifyLocked(QS_PAINT);
}

// Runs until the inbox is empty, so messages that arrive while one is being handled are served
// too.
bool MessageQueue::ServeInbox()
{
    bool served = false;
    for (;;) {
        std::shared_ptr<SentMessage> message;
        {
            std::lock_guard guard(m_lock);
            if (m_inbox.empty())
                return served;
            // Taken off the queue before it is handled, so that a procedure which serves the inbox
            // again does not meet the same message twice. The lock is released first, because the
            // procedure may itself use this queue.
            message = std::move(m_inbox.front());
            m_inbox.pop_front();
        }
        served = true;
        // Nested serving stacks up: while answering thread 7 and, inside that, thread 9, the list
        // is {7, 9}, and each Release pops its own entry.
        t_answeringSenders.push_back(message->senderThread);
        // A procedure that throws still releases its sender, with 0.
        struct Release {
            SentMessage& message;
            LRESULT result = 0;
            ~Release()
            {
                t_answeringSenders.pop_back();
                message.Complete(result);
            }
        } release{*message};
        // Either way the value goes into `release`, whose destructor hands it to the sender at the
        // end of this pass.
        if (message->call)
            release.result = RunCall(*message);
        else
            release.result = SendToWindow(message->window, message->message, message->wParam, message->lParam, false);
    }
}

bool IsAnsweringMessageSentBy(DWORD threadId)
{
    // 0 is the sender of notifications nobody waits for, so it never counts as a waiting thread.
    return threadId != 0 &&
           std::find(t_answeringSenders.begin(), t_answeringSenders.end(), threadId) != t_answeringSenders.end();
}

// With `remove` false the message stays where it is, and the next look with the same filter can
// find it again. The inbox is served on the way only when no posted or input message matched.
bool MessageQueue::Retrieve(const MessageFilter& filter, bool remove, MSG& out, InputDetail* detail,
                            bool* fromInput)
{
    if (fromInput != nullptr)
        *fromInput = false;
    {
        std::unique_lock guard(m_lock);
        TakeSignalledLocked();
        // The filter may look up windows; that lock is never taken the other way round.
        for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
            if (filter.Matches(*it)) {
                out = *it;
                if (remove)
                    m_posted.erase(it);
                return true;
            }
        }
        for (auto it = m_input.begin(); it != m_input.end(); ++it) {
            if (filter.Matches(it->message)) {
                out = it->message;
                if (fromInput != nullptr)
                    *fromInput = true;
                if (detail != nullptr)
                    *detail = remove ? std::move(it->detail) : it->detail;
                if (remove)
                    m_input.erase(it);
                return true;
            }
        }
    }
    // Called without the queue lock, since it takes that lock itself and runs window procedures,
    // which may post here.
    ServeInbox();
    {
        std::lock_guard guard(m_lock);
        // Checked again under the lock, because the procedures just served may have posted
        // messages or asked to quit. The filter is not applied to WM_QUIT, but a posted message
        // that the filter passed over still holds it back.
        if (m_quit && m_posted.empty()) {
            out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_exitCode), 0, GetTickCount(), CursorPosition()};
            if (remove)
                m_quit = false;
            return true;
        }
    }
    // WM_PAINT stays until the window validates its update region.
    if (FindWindowToPaint(m_threadId, filter, out))
        return true;
    return TakeDueTimer(filter, remove, out);
}

bool MessageQueue::TakeDueTimer(const MessageFilter& filter, bool remove, MSG& out)
{
    std::lock_guard guard(m_lock);
    const unsigned long long now = Now();
    for (Timer& timer : m_timers) {
        if (timer.due > now)
            continue;
        const MSG candidate{timer.window, timer.message, timer.id, reinterpret_cast<LPARAM>(timer.procedure),
                            static_cast<DWORD>(now), CursorPosition()};
        if (!filter.Matches(candidate))
            continue;
        out = candidate;
        if (remove)
            timer.due = now + timer.elapse;
        return true;
    }
    return false;
}

UINT MessageQueue::Status()
{
    // Looked up before the queue lock is taken: the paint search takes the window lock.
    UINT status = HasWindowToPaint(m_threadId) ? QS_PAINT : 0;
    std::lock_guard guard(m_lock);
    TakeSignalledLocked();
    if (!m_posted.empty() || m_quit)
        status |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (!m_inbox.empty())
        status |= QS_SENDMESSAGE;
    for (const QueuedInput& input : m_input)
        status |= QueueStatusKind(input.message.message);
    const unsigned long long now = Now();
    for (const Timer& timer : m_timers) {
        if (timer.due <= now)
            status |= QS_TIMER;
    }
    return status;
}

// Clears just the bits it reports: with changes 0x0109 and mask 0x0001 it returns 0x0001 and
// leaves 0x0108 for a later call.
UINT MessageQueue::TakeChanges(UINT mask)
{
    std::lock_guard guard(m_lock);
    TakeSignalledLocked();
    UINT changes = m_changes & mask;
    // A timer that fell due is news as long as it is not taken.
    if ((mask & QS_TIMER) != 0) {
        const unsigned long long now = Now();
        for (const Timer& timer : m_timers) {
            if (timer.due <= now)
                changes |= QS_TIMER;
        }
    }
    m_changes &= ~changes;
    return changes;
}

void MessageQueue::ClearChanges()
{
    std::lock_guard guard(m_lock);
    m_changes = 0;
}

DWORD MessageQueue::MillisecondsToNextTimer()
{
    std::lock_guard guard(m_lock);
    if (m_timers.empty())
        return INFINITE;
    const unsigned long long now = Now();
    unsigned long long next = ~0ull;
    for (const Timer& timer : m_timers)
        next = std::min(next, timer.due);
    // INFINITE means that there is no timer, so a longer wait is capped one below it. A timer
    // already due gives 0, which also keeps the unsigned subtraction from wrapping.
    return next <= now ? 0 : static_cast<DWORD>(std::min<unsigned long long>(next - now, INFINITE - 1));
}

// Setting an existing timer again restarts its period: elapse 500 set at 10000 falls due at 10500,
// whatever was left before. The owner is not woken, as it is the one calling.
void MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    std::lock_guard guard(m_lock);
    const unsigned long long due = Now() + elapse;
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == id && timer.message == WM_TIMER) {
            timer = Timer{window, id, elapse, procedure, due};
            return;
        }
    }
    m_timers.push_back(Timer{window, id, elapse, procedure, due});
}

// A tick is made only when it is retrieved, so killing a timer that is already due also removes
// its pending message.
bool MessageQueue::KillTimer(HWND window, UINT_PTR id)
{
    std::lock_guard guard(m_lock);
    return std::erase_if(m_timers, [&](const Timer& timer) {
               return timer.window == window && timer.id == id && timer.message == WM_TIMER;
           }) > 0;
}

void MessageQueue::SetSystemTimer(HWND window, UINT_PTR id, UINT elapse)
{
    std::lock_guard guard(m_lock);
    const unsigned long long due = Now() + elapse;
    for (Timer& timer : m_timers) {
        // The message number is part of the key, which keeps this timer apart from a WM_TIMER one
        // with the same window and id.
        if (timer.window == window && timer.id == id && timer.message == WM_SYSTIMER) {
            timer = Timer{window, id, elapse, nullptr, due, WM_SYSTIMER};
            return;
        }
    }
    m_timers.push_back(Timer{window, id, elapse, nullptr, due, WM_SYSTIMER});
}

bool MessageQueue::KillSystemTimer(HWND window, UINT_PTR id)
{
    std::lock_guard guard(m_lock);
    return std::erase_if(m_timers, [&](const Timer& timer) {
               return timer.window == window && timer.id == id && timer.message == WM_SYSTIMER;
           }) > 0;
}

void MessageQueue::KillTimersOf(HWND window)
{
    std::lock_guard guard(m_lock);
    // Takes both kinds of timer, since the message number is not compared.
    std::erase_if(m_timers, [&](const Timer& timer) { return timer.window == window; });
}

void MessageQueue::Close()
{
    std::deque<std::shared_ptr<SentMessage>> waiting;
    {
        std::lock_guard guard(m_lock);
        m_ownerWaker = nullptr;
        m_signalWaker = nullptr;
        // With m_ownerWaker null, Send refuses new messages under the same lock, so nothing can
        // enter the inbox after this swap and leave its sender waiting.
        waiting.swap(m_inbox);
        m_posted.clear();
        m_input.clear();
        m_timers.clear();
    }
    // Done after the queue lock is released, so that the lock of a message is not taken inside it.
    for (const auto& message : waiting)
        message->Complete(0);
}

MessageQueue& CurrentQueue()
{
    if (t_queue == nullptr) {
        static std::once_flag registered;
        // Registered once for the whole process, by the first thread that needs a queue; the
        // callback returns at once on a thread without one.
        std::call_once(registered, [] { AddThreadExitCallback(ThreadExitStage::WindowSystem, EndThreadWindowing); });
        ThreadState& state = CurrentThreadState();
        auto queue = std::make_shared<MessageQueue>(state.Id(), state.WakerOf());
        t_queue = queue.get();
        std::lock_guard guard(Registry().lock);
        Registry().queues[state.Id()] = std::move(queue);
    }
    return *t_queue;
}

std::shared_ptr<MessageQueue> CurrentQueueShared()
{
    // Comes before the lock: CurrentQueue may create the queue and then locks the registry itself,
    // which would deadlock if it were already held.
    const DWORD id = CurrentQueue().ThreadId();
    std::lock_guard guard(Registry().lock);
    return Registry().queues[id];
}

MessageQueue* CurrentQueueIfAny()
{
    return t_queue;
}

// The returned pointer keeps the queue object alive beyond its thread; adding to it then fails
// with false instead of touching freed memory.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId)
{
    std::lock_guard guard(Registry().lock);
    const auto found = Registry().queues.find(threadId);
    return found == Registry().queues.end() ? nullptr : found->second;
}

LRESULT DispatchToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return 0;
    WNDPROC procedure;
    {
        // Only the pointer is read under the window lock. The procedure runs without it, so it can
        // create, change or destroy windows.
        std::shared_lock guard(WindowLock());
        procedure = record->procedure;
    }
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

}

LRESULT platform::SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread)
{
    CWPSTRUCT seen{lParam, wParam, message, window};
    CallHookChain(WH_CALLWNDPROC, HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&seen));
    // The window is looked up after the hooks have run, so one that a hook destroyed gives 0.
    return DispatchToWindow(window, message, wParam, lParam);
}
