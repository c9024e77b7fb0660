#include "platform/window/MessageFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/threads/ThreadState.h"
#include "platform/threads/WaitConstants.h"
#include "platform/threads/WaitCore.h"
#include "platform/threads/Waker.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr UINT kUserTimerMinimum = 10;
constexpr UINT kUserTimerMaximum = 0x7FFFFFFF;
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

std::atomic<void (*)()> g_afterInboxServed{nullptr};

// A look at the queue: the change bits are cleared before the inbox is served, so that a
// message sent after the inbox was found empty stays news for the next wait (cleared after, it
// would sit in the inbox unannounced while the look returns a posted message, and a wait for
// sent messages would sleep with its sender stuck).
void LookAtQueue(platform::MessageQueue& queue)
{
    queue.ClearChanges();
    queue.ServeInbox();
    if (void (*const hook)() = g_afterInboxServed.load(std::memory_order_relaxed))
        hook();
}

bool IsUsableFilter(HWND window)
{
    return window == nullptr || window == kThreadMessagesOnly || IsWindow(window);
}

MSG Stamp(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, GetTickCount(), platform::CursorPosition()};
}

// One retrieval with what comes after it: an input message taken from the queue goes through
// activation, the cursor and the keyboard hook, which may eat it (then the next one is looked
// for), and every message returned goes through the WH_GETMESSAGE hooks, which may rewrite it.
bool RetrieveAndFilter(platform::MessageQueue& queue, const platform::MessageFilter& filter, bool remove, MSG& out)
{
    for (;;) {
        MSG found{};
        platform::InputDetail detail;
        bool fromInput = false;
        if (!queue.Retrieve(filter, remove, found, &detail, &fromInput))
            return false;
        if (remove) {
            platform::RememberRetrievedMessage(found);
            if (fromInput && !platform::TakeInputMessage(found, detail))
                continue;
        }
        platform::CallHookChain(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE,
                                reinterpret_cast<LPARAM>(&found));
        out = found;
        return true;
    }
}

struct QueueWait {
    platform::MessageQueue* queue;
    DWORD wakeMask;
    bool inputAvailable;
};

bool QueueWaitIsMet(void* context)
{
    auto* wait = static_cast<QueueWait*>(context);
    if (wait->inputAvailable && (wait->queue->Status() & wait->wakeMask) != 0)
        return true;
    return wait->queue->TakeChanges(wait->wakeMask) != 0;
}

}

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax)
{
    if (message == nullptr || !IsUsableFilter(window)) {
        SetLastError(message == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    platform::MessageQueue& queue = platform::CurrentQueue();
    platform::Waker& waker = platform::CurrentThreadState().WakerOf();
    const platform::MessageFilter filter{window, filterMin, filterMax};
    for (;;) {
        const std::uint32_t seen = waker.Sequence();
        LookAtQueue(queue);
        MSG found{};
        if (RetrieveAndFilter(queue, filter, true, found)) {
            *message = found;
            return found.message == WM_QUIT ? FALSE : TRUE;
        }
        // Queued procedure calls also bump the waker; this wait is not alertable, so they stay
        // queued and the loop goes back to sleep on the new sequence number.
        waker.Wait(seen, queue.MillisecondsToNextTimer());
    }
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (message == nullptr || !IsUsableFilter(window)) {
        SetLastError(message == nullptr ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    platform::MessageQueue& queue = platform::CurrentQueue();
    LookAtQueue(queue);
    MSG found{};
    if (!RetrieveAndFilter(queue, platform::MessageFilter{window, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0,
                           found))
        return FALSE;
    *message = found;
    return TRUE;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == nullptr)
        return platform::CurrentQueue().Post(Stamp(nullptr, message, wParam, lParam)) ? TRUE : FALSE;
    const auto record = platform::LookUpWindow(window);
    if (!record || !record->queue->Post(Stamp(window, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<platform::MessageQueue> queue = threadId == GetCurrentThreadId()
        ? platform::CurrentQueueShared()
        : platform::QueueOfThread(threadId);
    if (!queue || !queue->Post(Stamp(nullptr, message, wParam, lParam))) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    platform::CurrentQueue().PostQuit(exitCode);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (record->threadId == GetCurrentThreadId())
        return platform::SendToWindow(window, message, wParam, lParam, true);

    platform::MessageQueue& mine = platform::CurrentQueue();
    platform::Waker& waker = platform::CurrentThreadState().WakerOf();
    auto sent = std::make_shared<platform::SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->senderThread = GetCurrentThreadId();
    sent->senderWaker = &waker;
    if (!record->queue->Send(sent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    for (;;) {
        const std::uint32_t seen = waker.Sequence();
        {
            std::lock_guard guard(sent->lock);
            if (sent->done)
                return sent->result;
        }
        // The owner may be sending to us at the same moment: serve it, or neither returns.
        if (mine.ServeInbox())
            continue;
        waker.Wait(seen, INFINITE);
    }
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (message == nullptr)
        return 0;
    if (message->message == WM_TIMER && message->lParam != 0) {
        const auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    if (message->hwnd == nullptr)
        return 0;
    const auto record = platform::LookUpWindow(message->hwnd);
    if (!record || record->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return platform::DispatchToWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags)
{
    QueueWait wait{&platform::CurrentQueue(), wakeMask, (flags & MWMO_INPUTAVAILABLE) != 0};
    const platform::WaitCondition condition{QueueWaitIsMet, &wait};
    const bool waitAll = (flags & MWMO_WAITALL) != 0;
    const bool alertable = (flags & MWMO_ALERTABLE) != 0;
    // Timers fall due without anybody waking us, so wait at most until the next one.
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD step = milliseconds;
        if (milliseconds != INFINITE) {
            const ULONGLONG elapsed = GetTickCount64() - start;
            step = elapsed >= milliseconds ? 0 : static_cast<DWORD>(milliseconds - elapsed);
        }
        const bool timerBound = (wakeMask & QS_TIMER) != 0;
        if (timerBound)
            step = std::min(step, wait.queue->MillisecondsToNextTimer());
        const DWORD result = platform::WaitCore(count, handles, waitAll, step, alertable, &condition);
        if (result != WAIT_TIMEOUT || !timerBound)
            return result;
        if (milliseconds != INFINITE && GetTickCount64() - start >= milliseconds)
            return WAIT_TIMEOUT;
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask)
{
    return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask, waitAll != FALSE ? MWMO_WAITALL : 0);
}

BOOL WaitMessage()
{
    return MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

DWORD GetQueueStatus(UINT flags)
{
    platform::MessageQueue& queue = platform::CurrentQueue();
    const UINT status = queue.Status() & flags;
    const UINT changes = queue.TakeChanges(flags);
    return MAKELONG(static_cast<WORD>(status), static_cast<WORD>(changes));
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    static std::atomic<UINT_PTR> nextThreadTimer{0x7000};
    elapse = std::clamp(elapse, kUserTimerMinimum, kUserTimerMaximum);
    if (window != nullptr) {
        const auto record = platform::LookUpWindow(window);
        if (!record || record->threadId != GetCurrentThreadId()) {
            SetLastError(record ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        record->queue->SetTimer(window, id, elapse, procedure);
        return id != 0 ? id : 1;
    }
    platform::MessageQueue& queue = platform::CurrentQueue();
    if (id == 0 || !queue.KillTimer(nullptr, id))
        id = nextThreadTimer++;
    queue.SetTimer(nullptr, id, elapse, procedure);
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    platform::MessageQueue* queue = platform::CurrentQueueIfAny();
    if (queue == nullptr || !queue->KillTimer(window, id)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (name == nullptr || name[0] == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    static std::mutex& lock = *new std::mutex;   // Guards names.
    static std::vector<std::wstring>& names = *new std::vector<std::wstring>;
    std::lock_guard guard(lock);
    const std::wstring wanted(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (platform::SameNameIgnoringCase(names[i], wanted))
            return static_cast<UINT>(0xC000 + i);
    }
    if (names.size() >= 0x4000) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names.push_back(wanted);
    return static_cast<UINT>(0xC000 + names.size() - 1);
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring wide = platform::WideFromUtf8(name);
    return RegisterWindowMessageW(wide.c_str());
}

namespace platform {

void SetAfterInboxServedForTesting(void (*hook)())
{
    g_afterInboxServed.store(hook, std::memory_order_relaxed);
}

}
