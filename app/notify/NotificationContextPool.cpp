#include "app/notify/NotificationContextPool.h"

#include "platform/base/SystemInfo.h"

#include <cstddef>
#include <new>

namespace {

class PooledNotificationContext;

// A context's place in its pool. The link and the index lie outside the context object, so
// that both outlive it while the slot waits on the pool's list.
struct ContextSlot {
    void* link;
    NotificationContextPool* pool;
    std::uint32_t index;
    alignas(16) unsigned char storage[48];
};

class PooledNotificationContext final : public NotificationContext {
public:
    PooledNotificationContext(std::uint32_t index, DWORD owner) noexcept : NotificationContext(index), m_owner(owner) {}

    DWORD Owner() const noexcept { return m_owner; }

    // The last release deletes the context through its virtual destructor; the memory goes
    // back to the pool it came from.
    static void operator delete(void* memory) noexcept
    {
        auto* slot = reinterpret_cast<ContextSlot*>(static_cast<unsigned char*>(memory) - offsetof(ContextSlot, storage));
        slot->pool->GiveBack(slot);
    }

private:
    ~PooledNotificationContext() override = default;

    DWORD m_owner;
};

static_assert(sizeof(PooledNotificationContext) <= sizeof(ContextSlot::storage));

constexpr std::uint32_t kContextsPerBlock = 64;

}

NotificationContextPool::NotificationContextPool() : m_fresh(sizeof(ContextSlot), kContextsPerBlock) {}

NotificationContextPtr NotificationContextPool::Create()
{
    auto* slot = static_cast<ContextSlot*>(m_returned.Pop());
    if (slot == nullptr) {
        slot = static_cast<ContextSlot*>(m_fresh.Allocate());
        slot->pool = this;
        slot->index = m_nextIndex.fetch_add(1);
    }
    auto* context = new (slot->storage) PooledNotificationContext(slot->index, GetCurrentThreadId());
    return NotificationContextPtr(context);
}

void NotificationContextPool::GiveBack(void* slot) noexcept
{
    m_returned.Push(slot);
}

NotificationContextPool& NotificationContextPool::Process()
{
    // Made on first use, which may come before the program's other static objects exist.
    static NotificationContextPool& pool = *new NotificationContextPool;
    return pool;
}

DWORD NotificationContextOwner(const NotificationContext& context) noexcept
{
    const auto* pooled = dynamic_cast<const PooledNotificationContext*>(&context);
    return pooled != nullptr ? pooled->Owner() : 0;
}

NotificationContextPtr CreateNotificationContext()
{
    return NotificationContextPool::Process().Create();
}

void StartThreadNotificationContexts()
{
    RegisterNotificationContextMaker(CreateNotificationContext);
    EnsureThreadNotificationContext();
}
