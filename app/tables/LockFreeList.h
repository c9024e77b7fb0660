#pragma once
// A lock-free last-in, first-out list of memory elements of at least eight bytes, linked
// through their first eight bytes while they are on the list. The elements' memory must stay
// readable for as long as the list is used (it belongs to a pool that never gives it back).
#include <atomic>
#include <cstddef>
#include <cstdint>

class LockFreeList {
public:
    LockFreeList() = default;
    LockFreeList(const LockFreeList&) = delete;
    LockFreeList& operator=(const LockFreeList&) = delete;

    void Push(void* element) noexcept;
    // The element pushed last, or null when the list is empty.
    void* Pop() noexcept;
    // Walks the list; only meaningful while no other thread uses it.
    std::size_t Count() const noexcept;

private:
    // A 16-bit generation count in the top bits beside a 48-bit element address, changed only
    // by compare-and-swap. The count moves on with every change, so a head that was popped and
    // pushed back between a reader's look and its swap no longer compares equal.
    alignas(16) std::atomic<std::uint64_t> m_head{0};
};
