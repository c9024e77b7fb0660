/*
 * Delivers notification codes to receivers on the threads that registered them, and runs callables
 * on bound threads. Register files one pool entry per code; Send walks the code's receivers, and
 * DeliverToReceiver either calls the handler directly or wraps the arguments in a block sent or
 * posted to the thread's message-only window. There the window procedure passes the block to
 * DeliverQueued, which checks the registration again before calling. One lock guards the tables
 * and another the thread map; neither is held while a handler runs, so a handler may itself
 * register, unregister or send.
 */
#include "app/notify/CNotificationManager.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"

#include <new>
#include <string>

// A notification on its way to another thread: the manager, the arguments, the code and a copy
// of the receiver's registration.
struct CNotificationManager::QueuedNotification {
    CNotificationManager* manager;
    UINT_PTR first;
    UINT_PTR second;
    std::uint32_t code;
    bool posted; // the receiving window gives a posted notification back to its pool
    CReceiverEntry entry;
    std::shared_ptr<const void> held; // what the arguments point to, kept until delivered
};
static_assert(sizeof(CNotificationManager::QueuedNotification) <= 88, "the block size of NotificationPools::Entries");

struct CNotificationManager::DeliveryWindow {
    HWND handle = nullptr;
};

namespace {

using QueuedNotification = CNotificationManager::QueuedNotification;

static_assert(sizeof(QueuedNotification) <= 88);

LRESULT NotificationWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CNotificationManager::kQueuedNotificationMessage: {
        auto* notification = reinterpret_cast<QueuedNotification*>(wParam);
        const INT_PTR result = notification->manager->DeliverQueued(*notification);
        // Nobody waits for a posted block, so it is freed here. A sent one still belongs to
        // DeliverToReceiver, which frees it after SendMessageW returns; freeing it here as well
        // would release it twice.
        if (notification->posted) {
            notification->~QueuedNotification();
            NotificationPools::Entries().Release(notification);
        }
        return result;
    }
    case CNotificationManager::kCallableMessage: {
        // PostToThread passes lParam 1 with a heap copy and 0 with the waiting caller's own
        // object, which must not be deleted here.
        auto* callable = reinterpret_cast<std::function<void()>*>(wParam);
        // A posted call owns its copy, even when calling it throws.
        const std::unique_ptr<std::function<void()>> owned(lParam != 0 ? callable : nullptr);
        (*callable)();
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Calls `visit` for every entry of the receiver's map chain, its own class's map first, that
// names a code the manager carries.
template <class Visit>
void ForEachMapEntry(const CNotificationTarget& receiver, Visit&& visit)
{
    for (const NotificationMap* map = &receiver.GetNotificationMap(); map != nullptr; map = map->base) {
        // An entry with a null handler ends each array. Codes outside the range are skipped
        // because FindSlot and MakeSlot index the table without a check.
        for (const NotificationMapEntry* item = map->entries; item->handler != nullptr; ++item) {
            if (item->code < kNotificationCodeCount)
                visit(*item);
        }
    }
}

// Each manager registers a class of its own name, so that a manager made after another was
// deleted (tests do) does not collide with the windows the first one left behind.
std::wstring NextClassName()
{
    static std::atomic<unsigned> made{0};
    // The count before the increment is returned, so the first manager gets QvNotificationWindow1
    // and the second QvNotificationWindow2.
    return L"QvNotificationWindow" + std::to_wstring(made.fetch_add(1) + 1);
}

}

CNotificationManager::CNotificationManager() : m_className(NextClassName())
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = NotificationWindowProcedure;
    windowClass.lpszClassName = m_className.c_str();
    // Must come before any thread binds: without the class, CreateWindowExW fails and
    // BindCurrentThread returns false.
    RegisterClassW(&windowClass);
}

CNotificationManager::~CNotificationManager()
{
    // The maps hold plain pointers to pool blocks, so each entry is destroyed and given back by
    // hand. No lock is taken; no other thread may be using the manager by now.
    for (std::unique_ptr<CodeTable>& table : m_tables) {
        if (!table)
            continue;
        for (CodeSlot& slot : *table) {
            for (auto& [receiver, entry] : slot.receivers) {
                entry->~CReceiverEntry();
                NotificationPools::Receivers().Release(entry);
            }
        }
    }
    // Windows still bound stay; their threads destroy them when they end. Their records go.
    for (auto& [thread, window] : m_threads) {
        window->~DeliveryWindow();
        NotificationPools::Windows().Release(window);
    }
    UnregisterClassW(m_className.c_str(), nullptr);
}

// Null means that nothing has registered in this table yet; in an existing table, a code without
// receivers gives an empty slot. The caller checks the code's range.
CNotificationManager::CodeSlot* CNotificationManager::FindSlot(std::uint32_t table, std::uint32_t code)
{
    if (table >= m_tables.size() || !m_tables[table])
        return nullptr;
    return &(*m_tables[table])[code];
}

CNotificationManager::CodeSlot& CNotificationManager::MakeSlot(std::uint32_t table, std::uint32_t code)
{
    // Context 3 registering first grows the vector to four elements, with 0 to 2 left null. Growth
    // moves only the owning pointers, so slots and iterators that a Send keeps while unlocked stay
    // valid.
    if (m_tables.size() <= table)
        m_tables.resize(std::size_t{table} + 1);
    if (!m_tables[table])
        m_tables[table] = std::make_unique<CodeTable>();
    return (*m_tables[table])[code];
}

bool CNotificationManager::Register(CNotificationTarget& receiver, std::uint32_t /*flag*/)
{
    const DWORD thread = GetCurrentThreadId();
    const std::uint32_t context = receiver.GetNotificationContextIndex();
    std::lock_guard guard(m_tableLock);
    ForEachMapEntry(receiver, [&](const NotificationMapEntry& item) {
        const std::uint32_t table = NotificationTableFor(item.code, context);
        CodeSlot& slot = MakeSlot(table, item.code);
        // Tested before allocating, so a duplicate takes no pool block and keeps the thread
        // recorded first, even when this call comes from another thread.
        if (slot.receivers.contains(&receiver))
            return;
        auto* entry = new (NotificationPools::Receivers().Allocate()) CReceiverEntry{item.handler, &receiver, thread, table};
        slot.receivers.emplace(&receiver, entry);
        slot.changes.fetch_add(1);
    });
    return true;
}

bool CNotificationManager::Unregister(CNotificationTarget& receiver, std::uint32_t /*flag*/)
{
    // Must be the index used at registration; with another one, the context-bound codes are looked
    // up in the wrong table and their entries stay.
    const std::uint32_t context = receiver.GetNotificationContextIndex();
    std::lock_guard guard(m_tableLock);
    ForEachMapEntry(receiver, [&](const NotificationMapEntry& item) {
        CodeSlot* slot = FindSlot(NotificationTableFor(item.code, context), item.code);
        if (slot == nullptr)
            return;
        if (const auto found = slot->receivers.find(&receiver); found != slot->receivers.end()) {
            CReceiverEntry* entry = found->second;
            slot->receivers.erase(found);
            entry->~CReceiverEntry();
            NotificationPools::Receivers().Release(entry);
        }
        // Counted even when the receiver was not found; a Send under way then merely searches
        // again by address.
        slot->changes.fetch_add(1);
    });
    return true;
}

INT_PTR CNotificationManager::Send(std::uint32_t code, UINT_PTR first, UINT_PTR second, std::uint32_t asynchronous)
{
    return Send(code, first, second, asynchronous, nullptr);
}

INT_PTR CNotificationManager::Send(std::uint32_t code, UINT_PTR first, UINT_PTR second, std::uint32_t asynchronous,
                                   const std::shared_ptr<const void>& held)
{
    if (code >= kNotificationCodeCount)
        return 1;
    const DWORD sender = GetCurrentThreadId();
    const std::uint32_t table = NotificationTableFor(code, GetThreadNotificationContextIndex());
    INT_PTR result = 1;

    std::unique_lock lock(m_tableLock);
    CodeSlot* slot = FindSlot(table, code);
    if (slot == nullptr)
        return 1;
    auto next = slot->receivers.begin();
    // Take receivers A, B and C in address order. If A's handler unregisters A and B, the iterator
    // to A is dead, but the count has changed, and the search beyond A's address finds C. A
    // receiver added during the walk is called in it only if its address is still ahead.
    while (next != slot->receivers.end()) {
        const auto current = next;
        // Copied, because the entry may be released by the handler or another thread once the lock
        // is dropped.
        const CReceiverEntry delivered = *current->second;
        const std::uint32_t changes = slot->changes.load();
        lock.unlock();
        // An answer of 0 is remembered but does not end the walk.
        if (DeliverToReceiver(sender, delivered, code, first, second, asynchronous, held) == 0)
            result = 0;
        lock.lock();
        // Unchanged, the map still holds the delivered entry and the walk goes on after it;
        // changed, it goes on at the first receiver beyond the one just called.
        if (slot->changes.load() == changes)
            next = std::next(current);
        else
            next = slot->receivers.upper_bound(delivered.receiver);
    }
    return result;
}

INT_PTR CNotificationManager::SendTo(CNotificationTarget& receiver, std::uint32_t code, UINT_PTR first, UINT_PTR second,
                                     std::uint32_t asynchronous)
{
    if (code >= kNotificationCodeCount)
        return 1;
    CReceiverEntry entry;
    {
        std::lock_guard guard(m_tableLock);
        // Uses the receiver's own context, where Send uses that of the sending thread.
        CodeSlot* slot = FindSlot(NotificationTableFor(code, receiver.GetNotificationContextIndex()), code);
        if (slot == nullptr)
            return 1;
        const auto found = slot->receivers.find(&receiver);
        if (found == slot->receivers.end())
            return 1;
        // Copied out so that the handler runs unlocked; the mutex is not recursive, and a handler
        // that sends would lock it again.
        entry = *found->second;
    }
    return DeliverToReceiver(GetCurrentThreadId(), entry, code, first, second, asynchronous);
}

INT_PTR CNotificationManager::DeliverToReceiver(DWORD sendingThread, const CReceiverEntry& entry, std::uint32_t code,
                                                UINT_PTR first, UINT_PTR second, std::uint32_t asynchronous,
                                                const std::shared_ptr<const void>& held)
{
    // 0x100 is therefore synchronous and 0x101 asynchronous.
    const bool posted = (asynchronous & 0xFF) != 0;
    // An asynchronous send to the own thread still goes through its message queue, so the handler
    // runs later, not inside this call.
    if (!posted && entry.thread == sendingThread)
        return entry.handler(*entry.receiver, first, second);

    void* memory = nullptr;
    try {
        memory = NotificationPools::Entries().Allocate();
    } catch (const std::bad_alloc&) {
        return 1;
    }
    auto* notification = new (memory) QueuedNotification{this, first, second, code, posted, entry, held};
    // From here on, each way out must either give the block back or have handed it to the window
    // by a successful post.
    const auto giveBack = [notification] {
        notification->~QueuedNotification();
        NotificationPools::Entries().Release(notification);
    };
    const HWND window = LiveWindowOf(entry.thread);
    if (window == nullptr) {
        giveBack();
        return 1;
    }
    const auto message = reinterpret_cast<WPARAM>(notification);
    if (posted) {
        // After a successful post the receiving thread may already have freed the block, so it
        // must not be touched here again.
        const BOOL queued = PostMessageW(window, kQueuedNotificationMessage, message, 0);
        if (!queued)
            giveBack();
        return queued;
    }
    // Waits for the handler's answer, so a receiving thread that does not process messages holds
    // up the sender.
    const LRESULT answer = SendMessageW(window, kQueuedNotificationMessage, message, 0);
    giveBack();
    return answer;
}

INT_PTR CNotificationManager::DeliverQueued(const QueuedNotification& notification)
{
    if (notification.code >= kNotificationCodeCount)
        return 1;
    {
        std::lock_guard guard(m_tableLock);
        // The table number comes from the copied entry: asking the receiver for its context would
        // touch an object that may be gone.
        CodeSlot* slot = FindSlot(notification.entry.table, notification.code);
        if (slot == nullptr)
            return 1;
        const auto found = slot->receivers.find(notification.entry.receiver);
        // The receiver may have gone while the notification was on its way, and another object
        // may since have been registered at its address. Only the same registration's handler
        // is called: a handler of another class must never run on that object.
        if (found == slot->receivers.end() || found->second->handler != notification.entry.handler)
            return 1;
    }
    return notification.entry.handler(*notification.entry.receiver, notification.first, notification.second);
}

HWND CNotificationManager::LiveWindowOf(DWORD thread)
{
    DeliveryWindow* dead = nullptr;
    HWND live = nullptr;
    {
        std::lock_guard guard(m_threadLock);
        const auto found = m_threads.find(thread);
        if (found == m_threads.end())
            return nullptr;
        if (found->second != nullptr && IsWindow(found->second->handle))
            live = found->second->handle;
        else {
            // Windows destroys a thread's windows when the thread ends, leaving a record with a
            // dead handle. The lookup that meets it unlinks it under the lock and frees it after
            // unlocking.
            dead = found->second;
            m_threads.erase(found);
        }
    }
    if (dead != nullptr)
        DestroyDeliveryWindow(dead);
    return live;
}

// Expects a record that is not in the thread map. DestroyWindow works only on the thread that made
// the window; the IsWindow test skips handles that are already dead.
void CNotificationManager::DestroyDeliveryWindow(DeliveryWindow* window) noexcept
{
    if (window->handle != nullptr && IsWindow(window->handle))
        DestroyWindow(window->handle);
    window->~DeliveryWindow();
    NotificationPools::Windows().Release(window);
}

bool CNotificationManager::BindCurrentThread()
{
    const DWORD thread = GetCurrentThreadId();
    if (IsCurrentThreadBound())
        return false;
    auto* window = new (NotificationPools::Windows().Allocate()) DeliveryWindow;
    // The calling thread creates the window, so its procedure runs on that thread; this is what
    // carries a delivery across threads.
    window->handle = CreateWindowExW(0, m_className.c_str(), L".", WS_DISABLED, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
    if (window->handle == nullptr) {
        DestroyDeliveryWindow(window);
        return false;
    }
    std::lock_guard guard(m_threadLock);
    // Added only once the window exists, so other threads do not find a record without a handle.
    // The key is the caller's own thread id, so no other thread can add it after the test above.
    m_threads.emplace(thread, window);
    return true;
}

bool CNotificationManager::UnbindCurrentThread()
{
    DeliveryWindow* window = nullptr;
    {
        std::lock_guard guard(m_threadLock);
        const auto found = m_threads.find(GetCurrentThreadId());
        if (found == m_threads.end())
            return false;
        window = found->second;
        m_threads.erase(found);
    }
    if (window != nullptr)
        DestroyDeliveryWindow(window);
    return false;
}

bool CNotificationManager::IsCurrentThreadBound() const
{
    std::lock_guard guard(m_threadLock);
    return m_threads.contains(GetCurrentThreadId());
}

void CNotificationManager::PostToThread(DWORD thread, const std::function<void()>& callable, bool asynchronous)
{
    // A thread therefore needs no delivery window for its own synchronous calls.
    if (!asynchronous && thread == GetCurrentThreadId()) {
        callable();
        return;
    }
    const HWND window = LiveWindowOf(thread);
    if (window == nullptr)
        return;
    if (asynchronous) {
        auto copy = std::make_unique<std::function<void()>>(callable);
        // Ownership passes to the window procedure only when the post succeeds; otherwise the copy
        // is deleted here.
        if (PostMessageW(window, kCallableMessage, reinterpret_cast<WPARAM>(copy.get()), 1))
            copy.release();
        return;
    }
    // The caller's object can be passed without a copy because SendMessageW returns only after the
    // call has run.
    SendMessageW(window, kCallableMessage, reinterpret_cast<WPARAM>(&callable), 0);
}
