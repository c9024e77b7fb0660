#pragma once
// Event domains: every thread that takes part in the events library has one, with a queue of
// calls that other threads want run on it and a hidden message-only window through which they
// wake it. A thread that waits for another keeps running the calls queued for itself and keeps
// dispatching messages sent to its windows, so two threads that call each other never deadlock.
#include "core/events/events_counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>

namespace events::detail {

// One auto-reset event, unnamed, created unsignalled.
class _AlertableWaitEvent final : public counted_base<_AlertableWaitEvent> {
public:
    _AlertableWaitEvent();
    ~_AlertableWaitEvent() override;
    void Signal();
    HANDLE Handle() const { return m_event; }

private:
    HANDLE m_event;
};

// A call queued for another thread. Lives in the caller's stack frame while the caller waits.
struct CallRecord {
    CallRecord* previous = nullptr;   // links in the target domain's queue, under its mutex
    CallRecord* next = nullptr;
    bool linked = false;

    std::mutex lock;   // Guards done, error and abandoned.
    _AlertableWaitEvent* waiter = nullptr;   // the caller's thread event; the caller outlives its use
    const std::function<void()>* call = nullptr;
    bool done = false;
    std::exception_ptr error;   // what the call threw on the owning thread
    bool abandoned = false;     // the owning thread ended before the call ran
};

class domain final : public counted_base<domain> {
public:
    // The calling thread's domain, made on first use with its message-only window.
    static utility::intrusive_ptr<domain> Current();

    ~domain() override;

    DWORD OwnerThread() const { return m_owner; }
    HWND Window() const { return m_window; }

    // The domain's wait event, made on first request.
    utility::intrusive_ptr<_AlertableWaitEvent> WaitEvent();

    // Any thread: appends a record; false when the owning thread has ended.
    bool Enqueue(CallRecord& record);
    void Unlink(CallRecord& record);

    // Owner thread: runs every queued call, oldest first, one at a time.
    void RunQueuedCalls();

    // Owner thread, as it ends: refuses further calls and releases the callers of the calls
    // still queued, which fail in their callers.
    void Close();

private:
    domain();
    CallRecord* PopOldest();

    std::mutex m_mutex;   // Guards m_waitEvent, m_head, m_tail and m_closed.
    utility::intrusive_ptr<_AlertableWaitEvent> m_waitEvent;
    const DWORD m_owner;
    CallRecord* m_head = nullptr;
    CallRecord* m_tail = nullptr;
    bool m_closed = false;
    HWND m_window = nullptr;
};

// Thrown in the caller of a call aimed at a domain whose thread has ended.
class domain_ended_error : public std::system_error {
public:
    domain_ended_error();
};

// The message that tells a domain's thread to run its queued calls.
inline constexpr UINT kRunQueuedCallsMessage = 0x0400 + 1;

// "events::domain::RemoteCallWnd[" + process id + "]".
std::string RemoteCallWindowClassName(DWORD processId);

// Runs `call` on the thread that owns `target` and returns when it has run: at once when the
// caller owns it (an empty call throws std::bad_function_call), otherwise through the target's
// queue while the caller keeps serving its own. What the call throws is thrown again here; a
// call whose target thread has ended throws domain_ended_error, a std::system_error.
void Invoke(const utility::intrusive_ptr<domain>& target, const std::function<void()>& call);

// Runs the calls queued for the calling thread's domain.
void RunQueuedCalls();

// The calling thread's own wait event, used while it waits for a call it queued elsewhere.
utility::intrusive_ptr<_AlertableWaitEvent> ThreadWaitEvent();

}
