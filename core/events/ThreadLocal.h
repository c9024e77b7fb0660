#pragma once
// A per-thread variable in the program's thread storage blocks: declared once at namespace scope,
// constructed in a thread on its first use there, destroyed when that thread ends.
#include "core/events/ThreadStorage.h"

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

namespace threadlocal {

template <class T>
class ThreadLocal {
public:
    // Constant-initialised, so that the variable may be used from another unit's static
    // initialiser before any dynamic initialisation ran: its place in the blocks is reserved
    // on first use instead.
    constexpr ThreadLocal() noexcept = default;
    ThreadLocal(const ThreadLocal&) = delete;
    ThreadLocal& operator=(const ThreadLocal&) = delete;

    // The calling thread's instance.
    T& Get()
    {
        auto* slot = static_cast<Slot*>(ThreadStorage::VariableAddress(Offset()));
        if (slot == nullptr)
            throw std::bad_alloc();
        if (!slot->constructed) {
            new (&slot->storage) T();
            slot->constructed = true;
            ThreadStorage::RegisterCleanup(&Destroy, slot);
        }
        return *std::launder(reinterpret_cast<T*>(&slot->storage));
    }

    // The calling thread's instance if it was made, without making it.
    T* GetIfMade()
    {
        auto* slot = static_cast<Slot*>(ThreadStorage::VariableAddress(Offset()));
        if (slot == nullptr || !slot->constructed)
            return nullptr;
        return std::launder(reinterpret_cast<T*>(&slot->storage));
    }

private:
    // A zeroed block means "not constructed yet".
    struct Slot {
        alignas(T) unsigned char storage[sizeof(T)];
        bool constructed;
    };

    static void Destroy(void* variable)
    {
        auto* slot = static_cast<Slot*>(variable);
        // Clear first: a destructor that reaches this variable again sees it gone.
        slot->constructed = false;
        std::launder(reinterpret_cast<T*>(&slot->storage))->~T();
    }

    static constexpr std::size_t kUnreserved = static_cast<std::size_t>(-1);

    // The variable's place, reserved by the first thread that asks; a place reserved by a
    // thread that lost the race stays unused.
    std::size_t Offset()
    {
        const std::size_t offset = m_offset.load();
        if (offset != kUnreserved)
            return offset;
        std::size_t expected = kUnreserved;
        const std::size_t reserved = ThreadStorage::Reserve(sizeof(Slot), alignof(Slot));
        return m_offset.compare_exchange_strong(expected, reserved) ? reserved : expected;
    }

    std::atomic<std::size_t> m_offset{kUnreserved};
};

}
