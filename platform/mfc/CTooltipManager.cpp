#include "platform/mfc/CTooltipManager.h"

#include <bit>

void CTooltipManager::SetTooltipParams(UINT types, const CRuntimeClass* toolTipClass, const CMFCToolTipInfo* params)
{
    for (int index = 0; index < kTooltipKindCount; ++index) {
        if ((types & (1u << index)) == 0)
            continue;
        Kind& kind = m_kinds[static_cast<std::size_t>(index)];
        kind.toolTipClass = toolTipClass;
        if (params != nullptr)
            kind.params = *params;
        else
            kind.params.reset();
    }
}

int CTooltipManager::KindIndex(UINT type)
{
    if (type == 0 || (type & AFX_TOOLTIP_TYPE_ALL) != type || !std::has_single_bit(type))
        return -1;
    return std::countr_zero(type);
}

const CRuntimeClass* CTooltipManager::GetTooltipClass(UINT type) const
{
    const int index = KindIndex(type);
    return index < 0 ? nullptr : m_kinds[static_cast<std::size_t>(index)].toolTipClass;
}

const CMFCToolTipInfo* CTooltipManager::GetTooltipParams(UINT type) const
{
    const int index = KindIndex(type);
    if (index < 0 || !m_kinds[static_cast<std::size_t>(index)].params)
        return nullptr;
    return &*m_kinds[static_cast<std::size_t>(index)].params;
}
