#pragma once
// A pool of equally sized elements for small records that are made and dropped often from any
// thread. Elements come from blocks that the pool allocates whole and frees only when it is
// destroyed; a released element goes onto a lock-free free list and is the next one handed out.
// Only growth takes the pool's lock.
#include "app/tables/LockFreeList.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

class FixedBlockPool {
public:
    // The element size is `size` rounded up to a multiple of 16, at least 16; a block holds
    // `count` elements, or 64 when `count` is below 2.
    FixedBlockPool(std::uint32_t size, std::uint32_t count);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // An element aligned to 16 bytes; throws std::bad_alloc when a new block cannot be had.
    [[nodiscard]] void* Allocate();
    // Gives an element of this pool back; null is ignored.
    void Release(void* element) noexcept;

    std::uint32_t ElementSize() const noexcept { return m_elementSize; }
    std::uint32_t ElementsPerBlock() const noexcept { return m_elementsPerBlock; }
    std::size_t BlockCount() const;
    // Walks the free list; only meaningful while no other thread uses the pool.
    std::size_t FreeCount() const noexcept { return m_free.Count(); }

private:
    struct Block;

    void Grow(); // under m_growLock

    std::uint32_t m_elementSize;
    std::uint32_t m_elementsPerBlock;
    Block* m_blocks = nullptr; // guarded by m_growLock
    LockFreeList m_free;
    mutable std::mutex m_growLock;
};
