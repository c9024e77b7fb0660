#pragma once
// A per-thread variable in the program's thread storage blocks: declared once at namespace scope,
// constructed in a thread on its first use there, destroyed when that thread ends.
#include "core/events/ThreadStorage.h"

#include <new>
#include <utility>

namespace threadlocal {

template <class T>
class ThreadLocal {
public:
    ThreadLocal() : m_offset(ThreadStorage::Reserve(sizeof(Slot), alignof(Slot))) {}
    ThreadLocal(const ThreadLocal&) = delete;
    ThreadLocal& operator=(const ThreadLocal&) = delete;

    // The calling thread's instance.
    T& Get()
    {
        auto* slot = static_cast<Slot*>(ThreadStorage::VariableAddress(m_offset));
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
        auto* slot = static_cast<Slot*>(ThreadStorage::VariableAddress(m_offset));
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

    std::size_t m_offset;
};

}
