#include "core/events/domain.h"

#include "core/events/ThreadLocal.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <system_error>

namespace events::detail {
namespace {

// The thread's hold on its domain. When the thread ends its domain is closed, so that callers
// still aiming at it fail instead of waiting for ever.
struct DomainSlot {
    utility::intrusive_ptr<domain> current;
    ~DomainSlot()
    {
        if (current)
            current->Close();
    }
};

threadlocal::ThreadLocal<DomainSlot> t_domain;
threadlocal::ThreadLocal<utility::intrusive_ptr<_AlertableWaitEvent>> t_waitEvent;

LRESULT RemoteCallWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunQueuedCallsMessage) {
        DomainSlot* slot = t_domain.GetIfMade();
        if (slot != nullptr && slot->current && slot->current->Window() == window)
            slot->current->RunQueuedCalls();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

const std::string& WindowClassName()
{
    // Registered once per process and never unregistered.
    static const std::string name = [] {
        std::string className = RemoteCallWindowClassName(GetCurrentProcessId());
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RemoteCallWindowProcedure;
        windowClass.lpszClassName = className.c_str();
        RegisterClassA(&windowClass);
        return className;
    }();
    return name;
}

[[noreturn]] void ThrowEnded()
{
    throw domain_ended_error();
}

}

domain_ended_error::domain_ended_error()
    : std::system_error(std::make_error_code(std::errc::owner_dead),
                        "the thread that owns the target event domain has ended")
{
}

_AlertableWaitEvent::_AlertableWaitEvent() : m_event(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    if (m_event == nullptr)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "cannot create a wait event");
}

_AlertableWaitEvent::~_AlertableWaitEvent()
{
    CloseHandle(m_event);
}

void _AlertableWaitEvent::Signal()
{
    SetEvent(m_event);
}

std::string RemoteCallWindowClassName(DWORD processId)
{
    return "events::domain::RemoteCallWnd[" + std::to_string(processId) + "]";
}

domain::domain() : m_owner(GetCurrentThreadId())
{
    m_window = CreateWindowExA(0, WindowClassName().c_str(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

domain::~domain()
{
    if (m_window != nullptr && GetCurrentThreadId() == m_owner)
        DestroyWindow(m_window);
    Close();
}

utility::intrusive_ptr<domain> domain::Current()
{
    DomainSlot& slot = t_domain.Get();
    if (!slot.current)
        slot.current = new domain();
    return slot.current;
}

utility::intrusive_ptr<_AlertableWaitEvent> domain::WaitEvent()
{
    std::lock_guard guard(m_mutex);
    if (!m_waitEvent)
        m_waitEvent = new _AlertableWaitEvent();
    return m_waitEvent;
}

bool domain::Enqueue(CallRecord& record)
{
    std::lock_guard guard(m_mutex);
    if (m_closed)
        return false;
    record.previous = m_tail;
    record.next = nullptr;
    if (m_tail != nullptr)
        m_tail->next = &record;
    else
        m_head = &record;
    m_tail = &record;
    record.linked = true;
    return true;
}

void domain::Unlink(CallRecord& record)
{
    std::lock_guard guard(m_mutex);
    if (!record.linked)
        return;
    (record.previous != nullptr ? record.previous->next : m_head) = record.next;
    (record.next != nullptr ? record.next->previous : m_tail) = record.previous;
    record.previous = record.next = nullptr;
    record.linked = false;
}

CallRecord* domain::PopOldest()
{
    std::lock_guard guard(m_mutex);
    CallRecord* oldest = m_head;
    if (oldest == nullptr)
        return nullptr;
    m_head = oldest->next;
    (m_head != nullptr ? m_head->previous : m_tail) = nullptr;
    oldest->previous = oldest->next = nullptr;
    oldest->linked = false;
    return oldest;
}

void domain::RunQueuedCalls()
{
    if (GetCurrentThreadId() != m_owner)
        return;
    while (CallRecord* record = PopOldest()) {
        std::exception_ptr error;
        try {
            (*record->call)();
        } catch (...) {
            // Handed to the caller, which rethrows it on its own thread.
            error = std::current_exception();
        }
        // The caller reads `done` under this lock, so it cannot leave (and free the record)
        // before we are through with it.
        std::lock_guard guard(record->lock);
        record->error = error;
        record->done = true;
        record->waiter->Signal();
    }
}

void domain::Close()
{
    CallRecord* pending;
    {
        std::lock_guard guard(m_mutex);
        m_closed = true;
        pending = m_head;
        m_head = m_tail = nullptr;
    }
    while (pending != nullptr) {
        CallRecord* next = pending->next;
        pending->previous = pending->next = nullptr;
        pending->linked = false;
        std::lock_guard guard(pending->lock);
        pending->abandoned = true;
        pending->done = true;
        pending->waiter->Signal();
        pending = next;
    }
}

utility::intrusive_ptr<_AlertableWaitEvent> ThreadWaitEvent()
{
    auto& event = t_waitEvent.Get();
    if (!event)
        event = new _AlertableWaitEvent();
    return event;
}

void RunQueuedCalls()
{
    domain::Current()->RunQueuedCalls();
}

void Invoke(const utility::intrusive_ptr<domain>& target, const std::function<void()>& call)
{
    if (!target || target->OwnerThread() == GetCurrentThreadId()) {
        if (!call)
            throw std::bad_function_call();
        call();
        return;
    }

    const utility::intrusive_ptr<_AlertableWaitEvent> mine = ThreadWaitEvent();
    CallRecord record;
    record.waiter = mine.get();
    record.call = &call;
    if (!target->Enqueue(record))
        ThrowEnded();
    target->WaitEvent()->Signal();
    SendMessageW(target->Window(), kRunQueuedCallsMessage, 0, 0);
    RunQueuedCalls();

    const HANDLE wake = mine->Handle();
    for (;;) {
        {
            std::lock_guard guard(record.lock);
            if (record.done)
                break;
        }
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_SENDMESSAGE, 0);
        if (result == WAIT_OBJECT_0 + 1) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);   // dispatches what was sent to us
        } else {
            RunQueuedCalls();
        }
    }
    target->Unlink(record);
    if (record.error)
        std::rethrow_exception(record.error);
    if (record.abandoned)
        ThrowEnded();
}

}
