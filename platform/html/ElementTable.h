#pragma once
// The handles the program holds onto document elements. A handle names a slot and the slot's
// generation, so one whose element is gone answers "invalid" instead of reaching freed memory.
// A slot lives while its element is in its window's document or is held (Sciter_UseElement);
// a held element that left its document keeps its slot as a passive one until released.
#include "platform/html/SciterFunctions.h"

#include <litehtml.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::html {

class ElementTable {
public:
    static ElementTable& Instance();

    // The element's handle, made on first use. `attached`: whether it is in its window's
    // current document (a detached element gets a passive slot).
    ElementHandle HandleFor(HWND window, const litehtml::element::ptr& element, bool attached);

    struct Found {
        litehtml::element::ptr element;
        HWND window = nullptr;
    };
    // kDomOk with the element, kDomPassiveHandle (and the element) for a held element that left
    // its document, kDomInvalidHandle for anything else.
    UINT Find(ElementHandle handle, Found& found);

    UINT Use(ElementHandle handle);
    UINT Unuse(ElementHandle handle);

    // After the window's document changed: the slots of its elements no longer under `root`
    // (all of them for null) become passive when held and are freed otherwise.
    void Sweep(HWND window, const litehtml::element* root);

private:
    struct Slot {
        std::uint32_t generation = 1;
        litehtml::element::ptr element; // null: a free slot
        HWND window = nullptr;
        int uses = 0;
        bool passive = false;
    };
    ElementTable() = default;
    // The slot a handle names, or null; the caller holds m_lock.
    Slot* Resolve(ElementHandle handle);
    // Frees the slot; its element is moved to `released`, to be let go outside the lock.
    void Free(std::size_t index, std::vector<litehtml::element::ptr>& released);

    std::mutex m_lock; // Guards m_slots, m_free and m_byElement.
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::unordered_map<const litehtml::element*, std::size_t> m_byElement; // live, non-passive slots
};

// Whether the element is in the tree under `root`.
bool IsUnder(const litehtml::element& element, const litehtml::element* root);

}
