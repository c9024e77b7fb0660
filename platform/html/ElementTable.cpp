/*
 * Maps opaque handles to elements through a vector of reusable slots, under one mutex. HandleFor
 * gives an attached element one slot, found again by address; Use and Unuse count the program's
 * holds; Sweep runs after a document change and decides which slots become passive and which are
 * freed. Freeing raises the slot's generation, which is what turns old handles invalid. Elements
 * leaving the table are collected in a local vector and destroyed after the mutex is released.
 */
#include "platform/html/ElementTable.h"

namespace platform::html {

namespace {

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;

// The low half is the index plus one, so that zero can mean no slot; the high half is the
// generation. Index 2 with generation 5 gives 0x500000003.
ElementHandle MakeHandle(std::size_t index, std::uint32_t generation)
{
    const std::uint64_t word = (static_cast<std::uint64_t>(generation) << 32) | (index + 1);
    return reinterpret_cast<ElementHandle>(static_cast<std::uintptr_t>(word));
}

}

// The root counts as under itself, and nothing is under a null root. The local pointer keeps each
// parent alive while the climb stands on it.
bool IsUnder(const litehtml::element& element, const litehtml::element* root)
{
    if (root == nullptr)
        return false;
    const litehtml::element* at = &element;
    litehtml::element::ptr parent;
    while (at != root) {
        parent = at->parent();
        if (!parent)
            return false;
        at = parent.get();
    }
    return true;
}

ElementTable& ElementTable::Instance()
{
    // Never destroyed: windows on threads still running at exit may ask.
    static ElementTable* const table = new ElementTable;
    return *table;
}

// Reverses MakeHandle and checks the result. Once the slot of 0x500000003 is freed its generation
// is 6, so that handle no longer matches even when the slot serves another element.
ElementTable::Slot* ElementTable::Resolve(ElementHandle handle)
{
    const auto word = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    const std::uint64_t index = (word & kIndexMask);
    if (index == 0 || index > m_slots.size())
        return nullptr;
    Slot& slot = m_slots[index - 1];
    if (!slot.element || slot.generation != static_cast<std::uint32_t>(word >> 32))
        return nullptr;
    return &slot;
}

void ElementTable::Free(std::size_t index, std::vector<litehtml::element::ptr>& released)
{
    Slot& slot = m_slots[index];
    // A passive slot has already given up its map entry. If the element was attached again, the
    // entry under its address belongs to another slot and must stay.
    if (!slot.passive)
        m_byElement.erase(slot.element.get());
    released.push_back(std::move(slot.element));
    slot.element.reset();
    slot.window = nullptr;
    slot.uses = 0;
    slot.passive = false;
    // Generation 0 is never handed out, so a made-up handle of zeros stays invalid.
    if (++slot.generation == 0)
        slot.generation = 1;
    m_free.push_back(index);
}

ElementHandle ElementTable::HandleFor(HWND window, const litehtml::element::ptr& element, bool attached)
{
    if (!element)
        return nullptr;
    std::lock_guard lock(m_lock);
    if (const auto found = m_byElement.find(element.get()); found != m_byElement.end()) {
        Slot& slot = m_slots[found->second];
        if (!attached) {
            // Left its document without a sweep yet: from now on a passive slot of its own.
            m_byElement.erase(found);
            slot.passive = true;
        }
        return MakeHandle(found->second, slot.generation);
    }
    std::size_t index = 0;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = m_slots.size();
        m_slots.emplace_back();
    }
    // The reference is taken only after emplace_back, which may move the slots in memory.
    Slot& slot = m_slots[index];
    slot.element = element;
    slot.window = window;
    slot.uses = 0;
    slot.passive = !attached;
    if (attached)
        m_byElement[element.get()] = index;
    return MakeHandle(index, slot.generation);
}

UINT ElementTable::Find(ElementHandle handle, Found& found)
{
    std::lock_guard lock(m_lock);
    const Slot* slot = Resolve(handle);
    if (slot == nullptr)
        return kDomInvalidHandle;
    // The shared pointer is copied while the lock is held, so the caller's element outlives a
    // Sweep on another thread.
    found.element = slot->element;
    found.window = slot->window;
    return slot->passive ? kDomPassiveHandle : kDomOk;
}

UINT ElementTable::Use(ElementHandle handle)
{
    std::lock_guard lock(m_lock);
    Slot* slot = Resolve(handle);
    if (slot == nullptr)
        return kDomInvalidHandle;
    ++slot->uses;
    return kDomOk;
}

UINT ElementTable::Unuse(ElementHandle handle)
{
    // Declared outside the locked block so that elements die after unlocking. The mutex is not
    // recursive, and a teardown that came back to the table would block on it.
    std::vector<litehtml::element::ptr> released;
    {
        std::lock_guard lock(m_lock);
        Slot* slot = Resolve(handle);
        // A release without a matching Use is refused, so the count cannot go below zero.
        if (slot == nullptr || slot->uses <= 0)
            return kDomInvalidHandle;
        // At zero uses an attached element keeps its slot, and so its handle; a passive one has
        // nothing else to keep it.
        if (--slot->uses == 0 && slot->passive)
            Free(static_cast<std::size_t>(slot - m_slots.data()), released);
    }
    return kDomOk;
}

void ElementTable::Sweep(HWND window, const litehtml::element* root)
{
    std::vector<litehtml::element::ptr> released;
    {
        std::lock_guard lock(m_lock);
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            if (!slot.element || slot.window != window)
                continue;
            // A passive slot nobody holds (made for an element already out of its document).
            if (slot.passive && slot.uses == 0) {
                Free(i, released);
                continue;
            }
            if (slot.passive || IsUnder(*slot.element, root))
                continue;
            // A held slot keeps its index and generation, so the program's handle still resolves,
            // but Find now reports it as passive.
            if (slot.uses > 0) {
                m_byElement.erase(slot.element.get());
                slot.passive = true;
            } else {
                Free(i, released);
            }
        }
    }
}

}
