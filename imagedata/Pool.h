#pragma once
// One of the three memory pools: a least-recently-used list of managed objects, the pool's own
// budget and the bytes accounted to it, and the counter set it shares.
#include "imagedata/PoolReference.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ManagedMemory {
class ManagedObject;
class Membership;

// Links of a managed object in its pool's list; a list head is a hook without an object.
// An unlinked hook points at itself.
struct PoolListHook {
    PoolListHook* previous = this;
    PoolListHook* next = this;
    ManagedObject* object = nullptr;

    bool IsLinked() const noexcept { return next != this; }
};

// Counters shared by the pools of one family: the library pools (sources and processing) share
// one set, the displayed pool has its own whose total limit stays 0.
struct CounterSet {
    std::atomic<std::uint64_t> totalUsed{0};
    std::atomic<std::uint64_t> totalLimit{0};
    std::atomic<std::uint64_t> bufferCount{0};
};

// The process-wide re-entrant memory lock. It guards every pool list, every membership's pool
// fields and the moves between pools. It comes before any node or cache lock: no code takes it
// while holding one of those, while eviction (holding it) may take a node's lock inside.
std::recursive_mutex& MemoryLock();

class Pool {
public:
    Pool(CounterSet& total, Pool* overflow) noexcept;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    static Pool& Get(PoolReference reference) noexcept;

    // The lists and the moves below need the memory lock held.
    void LinkFront(ManagedObject& object) noexcept;
    static void Unlink(ManagedObject& object) noexcept;
    ManagedObject* Back() const noexcept;
    bool IsEmpty() const noexcept;
    // Hands every object of the list to `visit`, most recently used first.
    void ForEachObject(const std::function<void(ManagedObject&)>& visit) const;

    // Accounts a new buffer of `size` bytes of `membership` (whose current pool is this one),
    // spilling or releasing older objects as the budget asks. The bytes land in the pool the
    // membership is in afterwards: the allocating object itself may have been spilled.
    void Account(Membership& membership, std::uint64_t size);
    // Takes `size` bytes off this pool and the shared total (each clamped at 0), one buffer less.
    void Unaccount(std::uint64_t size) noexcept;
    // Moves an object's bytes (and, across counter sets, its share of the totals) to `other`
    // and makes `other` its current pool.
    void MoveMembershipTo(Pool& other, Membership& membership) noexcept;
    // Evicts least recently used objects while this pool is over its limit, then goes on with
    // the overflow chain.
    void Evict();

    std::atomic<std::uint64_t> limit{0};
    std::atomic<std::uint64_t> used{0};
    CounterSet& total;
    Pool* const overflow;

private:
    // Moves `object`, already unlinked from this pool, to the overflow pool.
    void MoveToOverflow(ManagedObject& object) noexcept;

    // Head of the circular list: next is the most recently used object, previous the least.
    PoolListHook m_head;
};

// The counters of the library pools (sources and processing) and of the displayed pool.
CounterSet& LibraryCounters() noexcept;
CounterSet& DisplayedCounters() noexcept;

}
