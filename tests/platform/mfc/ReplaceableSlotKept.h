#pragma once
// Puts the class a replaceable slot had back when a test ends, however it ends. A slot that had
// none set gets the class it then stood for: the slot takes no null.
#include "platform/mfc/core/ReplaceableClasses.h"

namespace mfctest {

class ReplaceableSlotKept {
public:
    ReplaceableSlotKept(ReplaceableClass slot, const CRuntimeClass* standing)
        : m_slot(slot), m_standing(standing), m_before(GetReplaceableClass(slot))
    {
    }
    ~ReplaceableSlotKept() { SetReplaceableClass(m_slot, m_before != nullptr ? m_before : m_standing); }
    ReplaceableSlotKept(const ReplaceableSlotKept&) = delete;
    ReplaceableSlotKept& operator=(const ReplaceableSlotKept&) = delete;
    const CRuntimeClass* Before() const { return m_before; }

private:
    ReplaceableClass m_slot;
    const CRuntimeClass* m_standing;
    const CRuntimeClass* m_before;
};

}
