#include "app/tables/LockFreeList.h"

namespace {

static_assert(sizeof(void*) == 8, "the list packs an address into 48 bits");

constexpr std::uint64_t kAddressBits = 48;
constexpr std::uint64_t kAddressMask = (std::uint64_t{1} << kAddressBits) - 1;

std::uint64_t NextHead(std::uint64_t head, const void* element)
{
    const std::uint64_t generation = (head >> kAddressBits) + 1;
    return (generation << kAddressBits) | (reinterpret_cast<std::uintptr_t>(element) & kAddressMask);
}

void* AddressOf(std::uint64_t head)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(head & kAddressMask));
}

// Another thread may read an element's link while the element is being taken off the list,
// so the link is read and written as an atomic word.
std::atomic_ref<std::uintptr_t> LinkOf(void* element)
{
    return std::atomic_ref<std::uintptr_t>(*static_cast<std::uintptr_t*>(element));
}

}

void* LockFreeList::Pop() noexcept
{
    std::uint64_t head = m_head.load(std::memory_order_acquire);
    for (;;) {
        void* element = AddressOf(head);
        if (element == nullptr)
            return nullptr;
        // The element may already have been taken by another thread; the generation count
        // makes the swap below fail in that case.
        const std::uintptr_t next = LinkOf(element).load(std::memory_order_relaxed);
        if (m_head.compare_exchange_weak(head, NextHead(head, reinterpret_cast<void*>(next)), std::memory_order_acq_rel,
                                         std::memory_order_acquire))
            return element;
    }
}

void LockFreeList::Push(void* element) noexcept
{
    std::uint64_t head = m_head.load(std::memory_order_relaxed);
    for (;;) {
        LinkOf(element).store(reinterpret_cast<std::uintptr_t>(AddressOf(head)), std::memory_order_relaxed);
        if (m_head.compare_exchange_weak(head, NextHead(head, element), std::memory_order_release,
                                         std::memory_order_relaxed))
            return;
    }
}

std::size_t LockFreeList::Count() const noexcept
{
    std::size_t count = 0;
    for (void* element = AddressOf(m_head.load()); element != nullptr;
         element = reinterpret_cast<void*>(LinkOf(element).load()))
        ++count;
    return count;
}
