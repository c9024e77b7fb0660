#include "platform/gdi/HandleSlots.h"

#include <utility>

namespace platform {

namespace {

constexpr std::size_t kFirstCapacity = 1024;
constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

}

HandleSlots::HandleSlots() : m_slots(kFirstCapacity), m_mask(kFirstCapacity - 1) {}

std::size_t HandleSlots::IndexOf(std::uintptr_t key) const
{
    if (key == 0)
        return kNotFound;
    for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
        if (m_slots[i].key == key)
            return i;
        if (m_slots[i].key == 0)
            return kNotFound;
    }
}

const std::shared_ptr<const GdiObject>* HandleSlots::Find(std::uintptr_t key) const
{
    const std::size_t index = IndexOf(key);
    return index == kNotFound ? nullptr : &m_slots[index].object;
}

void HandleSlots::Insert(std::uintptr_t key, std::shared_ptr<const GdiObject> object)
{
    // At most half full, so that runs of taken slots stay short.
    if ((m_size + 1) * 2 > m_slots.size())
        Grow();
    std::size_t i = Home(key);
    while (m_slots[i].key != 0)
        i = (i + 1) & m_mask;
    m_slots[i].key = key;
    m_slots[i].object = std::move(object);
    ++m_size;
}

std::shared_ptr<const GdiObject> HandleSlots::Remove(std::uintptr_t key)
{
    std::size_t hole = IndexOf(key);
    if (hole == kNotFound)
        return nullptr;
    std::shared_ptr<const GdiObject> removed = std::move(m_slots[hole].object);
    --m_size;
    // Each later slot of the run whose home is not between the hole and itself would no longer
    // be reached from its home: it moves into the hole, which moves on to where it was.
    for (std::size_t next = (hole + 1) & m_mask; m_slots[next].key != 0; next = (next + 1) & m_mask) {
        const std::size_t home = Home(m_slots[next].key);
        const bool reachable = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (reachable)
            continue;
        m_slots[hole] = std::move(m_slots[next]);
        hole = next;
    }
    m_slots[hole].key = 0;
    m_slots[hole].object.reset();
    return removed;
}

void HandleSlots::Grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    for (Slot& slot : old) {
        if (slot.key == 0)
            continue;
        std::size_t i = Home(slot.key);
        while (m_slots[i].key != 0)
            i = (i + 1) & m_mask;
        m_slots[i] = std::move(slot);
    }
}

}
