#pragma once
// The pools of the notification manager's small records, one per kind, and an allocator that
// lets the manager's maps take their nodes from a pool. They are made on first use and live
// until the process ends.
#include "app/tables/FixedBlockPool.h"

#include <cstddef>
#include <new>

namespace NotificationPools {

FixedBlockPool& Receivers();        // receiver records, 48 bytes, 1024 a block
FixedBlockPool& ReceiverMapNodes(); // nodes of the receiver maps, 88 bytes, 1024 a block
FixedBlockPool& Entries();          // notifications on their way to another thread, 88 bytes, 100 a block
FixedBlockPool& Windows();          // delivery windows, 240 bytes, 10 a block
FixedBlockPool& ThreadMapNodes();   // nodes of the map of bound threads, 48 bytes, 1024 a block

}

// A standard allocator over one pool, for node containers: single nodes that fit an element
// come from the pool, anything else from the heap.
template <class T, FixedBlockPool& (*Pool)()>
class PoolAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = PoolAllocator<U, Pool>;
    };

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, Pool>&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        if (FitsPool(count))
            return static_cast<T*>(Pool().Allocate());
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{alignof(T)}));
    }
    void deallocate(T* memory, std::size_t count) noexcept
    {
        if (FitsPool(count))
            Pool().Release(memory);
        else
            ::operator delete(memory, std::align_val_t{alignof(T)});
    }

    template <class U>
    bool operator==(const PoolAllocator<U, Pool>&) const noexcept
    {
        return true;
    }

private:
    static bool FitsPool(std::size_t count) noexcept
    {
        return count == 1 && sizeof(T) <= Pool().ElementSize() && alignof(T) <= 16;
    }
};
