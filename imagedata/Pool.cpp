#include "imagedata/Pool.h"
#include "imagedata/ManagedObject.h"
#include "imagedata/Membership.h"

namespace ManagedMemory {
namespace {

// Until the start-up sets the budgets, the library pools share this total.
constexpr std::uint64_t kInitialLibraryLimit = 64ull * 1024 * 1024;

struct Pools {
    CounterSet library;
    CounterSet displayed;
    Pool processing{library, nullptr};
    Pool sources{library, &processing};
    Pool displayedPool{displayed, nullptr};

    Pools() { library.totalLimit = kInitialLibraryLimit; }
};

Pools& ThePools() noexcept
{
    static Pools pools;
    return pools;
}

void SubtractClamped(std::atomic<std::uint64_t>& value, std::uint64_t amount) noexcept
{
    std::uint64_t current = value.load();
    while (!value.compare_exchange_weak(current, current > amount ? current - amount : 0)) {
    }
}

}

std::recursive_mutex& MemoryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

CounterSet& LibraryCounters() noexcept { return ThePools().library; }
CounterSet& DisplayedCounters() noexcept { return ThePools().displayed; }

Pool::Pool(CounterSet& totalCounters, Pool* overflowPool) noexcept : total(totalCounters), overflow(overflowPool) {}

Pool& Pool::Get(PoolReference reference) noexcept
{
    Pools& pools = ThePools();
    switch (reference) {
    case PoolReference::Sources:
        return pools.sources;
    case PoolReference::Processing:
        return pools.processing;
    case PoolReference::Displayed:
        break;
    }
    return pools.displayedPool;
}

void Pool::LinkFront(ManagedObject& object) noexcept
{
    PoolListHook& hook = object.m_hook;
    hook.previous = &m_head;
    hook.next = m_head.next;
    m_head.next->previous = &hook;
    m_head.next = &hook;
}

void Pool::Unlink(ManagedObject& object) noexcept
{
    PoolListHook& hook = object.m_hook;
    if (!hook.IsLinked())
        return;
    hook.previous->next = hook.next;
    hook.next->previous = hook.previous;
    hook.previous = hook.next = &hook;
}

ManagedObject* Pool::Back() const noexcept { return m_head.previous->object; }

void Pool::ForEachObject(const std::function<void(ManagedObject&)>& visit) const
{
    for (const PoolListHook* hook = m_head.next; hook != &m_head; hook = hook->next)
        visit(*hook->object);
}

bool Pool::IsEmpty() const noexcept { return !m_head.IsLinked(); }

void Pool::MoveMembershipTo(Pool& other, Membership& membership) noexcept
{
    SubtractClamped(used, membership.bytes);
    other.used += membership.bytes;
    // The displayed pool counts against totals of its own: bytes that change family take
    // their share of the totals along, or the family they left would keep them for ever.
    if (&other.total != &total) {
        SubtractClamped(total.totalUsed, membership.bytes);
        SubtractClamped(total.bufferCount, membership.buffers);
        other.total.totalUsed += membership.bytes;
        other.total.bufferCount += membership.buffers;
    }
    membership.currentPool = &other;
}

void Pool::MoveToOverflow(ManagedObject& object) noexcept
{
    MoveMembershipTo(*overflow, *object.m_membership);
    overflow->LinkFront(object);
}

void Pool::Account(Membership& membership, std::uint64_t size)
{
    total.bufferCount += 1;
    const std::uint64_t totalUsed = (total.totalUsed += size);
    const bool withinTotal = overflow == nullptr && totalUsed < total.totalLimit;
    if (!withinTotal && used + size > limit) {
        try {
            bool spill = overflow != nullptr && total.totalUsed >= total.totalLimit;
            while (!IsEmpty() && used + size > limit) {
                ManagedObject& object = *Back();
                Unlink(object);
                if (overflow != nullptr) {
                    MoveToOverflow(object);
                    spill = true;
                } else {
                    object.Release();
                    if (total.totalUsed < total.totalLimit)
                        break;
                }
            }
            if (spill)
                overflow->Evict();
        } catch (...) {
            // An object that failed to let go fails the allocation: the buffer it was making
            // room for is not accounted, so its share of the totals goes back.
            SubtractClamped(total.totalUsed, size);
            SubtractClamped(total.bufferCount, 1);
            throw;
        }
    }
    // The allocating object may itself have been spilled above; its bytes belong where it is
    // now, where its tokens will unaccount them.
    membership.bytes += size;
    membership.buffers += 1;
    membership.currentPool->used += size;
}

void Pool::Unaccount(std::uint64_t size) noexcept
{
    SubtractClamped(used, size);
    SubtractClamped(total.totalUsed, size);
    SubtractClamped(total.bufferCount, 1);
}

void Pool::Evict()
{
    for (Pool* pool = this; pool != nullptr; pool = pool->overflow) {
        while (!pool->IsEmpty() && pool->used > pool->limit) {
            ManagedObject& object = *pool->Back();
            Unlink(object);
            if (pool->overflow != nullptr) {
                pool->MoveToOverflow(object);
                continue;
            }
            // The test follows the release: a pool over its own limit always releases at
            // least its least recently used object.
            object.Release();
            if (pool->total.totalUsed < pool->total.totalLimit)
                break;
        }
    }
}

}
