/*
 * Hands a call to a window's thread as a sent message and waits for its outcome, the deadline or
 * the abandon flag. Sender and owner thread share one SentMessage, whose lock guards the outcome
 * and the pointer to the sender's waker. The snapshot reader takes another way: it copies the
 * window's record under the window lock and involves no other thread.
 */
#include "platform/window/SendWithDeadline.h"

#include "platform/base/SystemInfo.h"
#include "platform/threads/ThreadState.h"
#include "platform/threads/Threads.h"
#include "platform/threads/Waker.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowRecord.h"

#include <memory>
#include <mutex>

namespace platform {

Waker& DeadlineSenderWaker()
{
    return CurrentThreadState().WakerOf();
}

// Set the abandon flag before calling this, or the waiter may check it too early and go back to
// waiting.
void WakeDeadlineSender(Waker& waker)
{
    waker.Notify();
}

DeadlineSendResult SendWithDeadline(HWND window, std::function<LRESULT()> call, DWORD timeoutMs,
                                    const std::atomic<bool>* abandon)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return {DeadlineSendStatus::WindowGone, 0};
    // Waiting here for the own thread to serve the message would block it, so the call runs
    // directly; neither the timeout nor the flag applies.
    if (record->threadId == GetCurrentThreadId()) {
        try {
            return {DeadlineSendStatus::Done, call()};
        } catch (...) {
            return {DeadlineSendStatus::Failed, 0};
        }
    }

    Waker& waker = CurrentThreadState().WakerOf();
    // Shared ownership keeps the message alive for the owner thread after a waiter has left.
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = WM_NULL;
    sent->wParam = 0;
    sent->lParam = 0;
    sent->senderWaker = &waker;
    sent->call = std::move(call);
    if (!record->queue->Send(sent))
        return {DeadlineSendStatus::WindowGone, 0};

    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        // Read before the state is checked, so that a wake-up arriving between the check and the
        // wait can be noticed.
        const std::uint32_t seen = waker.Sequence();
        {
            std::lock_guard guard(sent->lock);
            // Tested before the deadline, so a call that has finished counts even if it finished
            // late.
            if (sent->done) {
                if (!sent->ran)
                    return {DeadlineSendStatus::WindowGone, 0};
                if (sent->threw)
                    return {DeadlineSendStatus::Failed, 0};
                return {DeadlineSendStatus::Done, sent->result};
            }
            const ULONGLONG now = GetTickCount64();
            const bool abandoned = abandon != nullptr && abandon->load();
            if (now >= deadline || abandoned) {
                // The owner thread may come to the call later: it must not wake a waiter that left.
                sent->senderWaker = nullptr;
                return {abandoned ? DeadlineSendStatus::Abandoned : DeadlineSendStatus::TimedOut, 0};
            }
        }
        // The clock is read again, and a passed deadline gives 0, as the unsigned difference would
        // wrap to a huge wait.
        const ULONGLONG now = GetTickCount64();
        waker.Wait(seen, static_cast<DWORD>(deadline > now ? deadline - now : 0));
    }
}

bool ReadWindowSnapshot(HWND window, WindowSnapshot& snapshot)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return false;
    // Held over all the copies, so the fields belong to one moment.
    std::shared_lock guard(WindowLock());
    snapshot.className = record->windowClass ? record->windowClass->name : std::wstring();
    snapshot.text = record->text;
    snapshot.style = record->style;
    snapshot.exStyle = record->exStyle;
    snapshot.id = record->id;
    snapshot.parent = record->parent;
    snapshot.owner = record->owner;
    snapshot.threadId = record->threadId;
    return true;
}

}
