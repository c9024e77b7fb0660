#pragma once
// The program's publish/subscribe service. A component sends a notification code (0 to 138)
// with two pointer-sized arguments; every receiver registered for the code is called on the
// thread that registered it: directly when that thread sends synchronously, otherwise through
// the hidden delivery window of that thread. A thread without a delivery window receives
// nothing from other threads. The manager also runs callables on another bound thread.
//
// Codes up to kLastContextNotificationCode go through the table of the sender's notification
// context and reach only receivers made under that context; the others go through the shared
// table 0 and reach every receiver.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationPools.h"
#include "platform/window/Messages.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One registration: the handler, the receiver and the thread that registered it.
struct CReceiverEntry {
    NotificationHandler handler = nullptr;
    CNotificationTarget* receiver = nullptr;
    DWORD thread = 0;
    std::uint32_t table = 0; // the table the receiver is registered in for this code
};

class CNotificationManager {
public:
    static constexpr UINT kQueuedNotificationMessage = WM_USER + 1;
    static constexpr UINT kCallableMessage = WM_USER + 38;

    CNotificationManager();
    virtual ~CNotificationManager();
    CNotificationManager(const CNotificationManager&) = delete;
    CNotificationManager& operator=(const CNotificationManager&) = delete;

    // Registers the receiver for every code of its map chain, on the calling thread. The first
    // registration of a code wins, so a derived class's handler stands before its base's, and
    // registering again changes nothing. The flag has no effect. True.
    bool Register(CNotificationTarget& receiver, std::uint32_t flag = 0);
    // Removes the receiver from every code of its map chain. True.
    bool Unregister(CNotificationTarget& receiver, std::uint32_t flag = 0);

    // Calls every receiver of the code, in the order of their addresses; 0 when any of them
    // answered 0, else 1 (also for a code above 138 or without receivers). Only the low byte of
    // `asynchronous` counts.
    INT_PTR Send(std::uint32_t code, UINT_PTR first = 0, UINT_PTR second = 0, std::uint32_t asynchronous = 0);
    INT_PTR Send(NotificationCode code, UINT_PTR first = 0, UINT_PTR second = 0, std::uint32_t asynchronous = 0)
    {
        return Send(static_cast<std::uint32_t>(code), first, second, asynchronous);
    }
    // As Send; every queued delivery keeps `held` until it has run or was dropped, so that the
    // object an argument points to outlives an asynchronous send whose sender lets it go.
    INT_PTR Send(std::uint32_t code, UINT_PTR first, UINT_PTR second, std::uint32_t asynchronous,
                 const std::shared_ptr<const void>& held);
    // Delivers the code to that one receiver when it is registered for it; else 1.
    INT_PTR SendTo(CNotificationTarget& receiver, std::uint32_t code, UINT_PTR first = 0, UINT_PTR second = 0,
                   std::uint32_t asynchronous = 0);
    // Calls the receiver at once when the sending thread registered it and the send is
    // synchronous; otherwise queues the notification to the receiver's thread (1 when that
    // thread has no live delivery window).
    INT_PTR DeliverToReceiver(DWORD sendingThread, const CReceiverEntry& entry, std::uint32_t code, UINT_PTR first,
                              UINT_PTR second, std::uint32_t asynchronous,
                              const std::shared_ptr<const void>& held = nullptr);

    // Gives the calling thread its delivery window; false when it has one already or the window
    // could not be made.
    bool BindCurrentThread();
    // Takes the calling thread's window out of the thread map and destroys it. False.
    bool UnbindCurrentThread();
    bool IsCurrentThreadBound() const;

    // Runs `callable` on `thread`: at once when it is the calling thread and the call is
    // synchronous; otherwise through the thread's window, waiting for it unless asynchronous
    // (an asynchronous call runs a copy). A thread without a live window runs nothing.
    void PostToThread(DWORD thread, const std::function<void()>& callable, bool asynchronous);

    const std::wstring& WindowClassName() const noexcept { return m_className; }

    // What the delivery window does with a queued notification; for the window procedure.
    struct QueuedNotification;
    INT_PTR DeliverQueued(const QueuedNotification& notification);

private:
    using ReceiverMap = std::map<CNotificationTarget*, CReceiverEntry*, std::less<>,
                                 PoolAllocator<std::pair<CNotificationTarget* const, CReceiverEntry*>,
                                               NotificationPools::ReceiverMapNodes>>;
    struct CodeSlot {
        std::atomic<std::uint32_t> changes{0};
        ReceiverMap receivers;
    };
    using CodeTable = std::array<CodeSlot, kNotificationCodeCount>;
    struct DeliveryWindow;
    using ThreadMap = std::map<DWORD, DeliveryWindow*, std::less<>,
                               PoolAllocator<std::pair<const DWORD, DeliveryWindow*>, NotificationPools::ThreadMapNodes>>;

    // Under m_tableLock.
    CodeSlot* FindSlot(std::uint32_t table, std::uint32_t code);
    CodeSlot& MakeSlot(std::uint32_t table, std::uint32_t code);
    // The live window of the thread, dropping a dead entry on the way; null without one.
    HWND LiveWindowOf(DWORD thread);
    static void DestroyDeliveryWindow(DeliveryWindow* window) noexcept;

    mutable std::mutex m_threadLock;
    ThreadMap m_threads; // guarded by m_threadLock
    std::mutex m_tableLock;
    std::vector<std::unique_ptr<CodeTable>> m_tables; // guarded by m_tableLock; element n for context n
    std::wstring m_className;
};

// The table a receiver uses for a code: its context's for the codes that stay within a
// context, else the shared table 0.
constexpr std::uint32_t NotificationTableFor(std::uint32_t code, std::uint32_t contextIndex) noexcept
{
    return code <= kLastContextNotificationCode ? contextIndex : 0;
}
