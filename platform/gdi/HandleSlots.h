#pragma once
// The drawing objects by handle value, in one array probed in line: handles are made in steps of
// four, so a quarter of the value spreads them evenly over a power-of-two array and a search
// needs neither a division nor a node of its own. A slot given up is refilled from the slots
// after it, so a search still stops at the first empty one. Not locked: its owner guards it.
#include "platform/gdi/GdiObjects.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class HandleSlots {
public:
    HandleSlots();

    // The object under `key`, or null; valid until the slots next change.
    const std::shared_ptr<const GdiObject>* Find(std::uintptr_t key) const;
    // `key` is not 0 and names no object yet.
    void Insert(std::uintptr_t key, std::shared_ptr<const GdiObject> object);
    // Takes the object out and gives it to the caller, who lets it go where it likes (outside
    // the lock); null when `key` names none.
    std::shared_ptr<const GdiObject> Remove(std::uintptr_t key);
    std::size_t Size() const { return m_size; }

private:
    struct Slot {
        // 0 in an empty slot: no handle is 0.
        std::uintptr_t key = 0;
        std::shared_ptr<const GdiObject> object;
    };

    std::size_t Home(std::uintptr_t key) const { return static_cast<std::size_t>(key >> 2) & m_mask; }
    std::size_t IndexOf(std::uintptr_t key) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_mask;
    std::size_t m_size = 0;
};

}
