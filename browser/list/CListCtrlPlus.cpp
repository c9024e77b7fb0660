#include "browser/list/CListCtrlPlus.h"

const CRuntimeClass CListCtrlPlus::kRuntimeClass = RuntimeClassFor<CListCtrlPlus, CListCtrlEx>("CListCtrlPlus");

const MessageMap* CListCtrlPlus::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEWHEEL, &CListCtrlPlus::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CListCtrlEx::GetThisMessageMap, entries};
    return &map;
}

CListCtrlPlus::CListCtrlPlus() = default;
CListCtrlPlus::~CListCtrlPlus() = default;

BOOL CListCtrlPlus::OnMouseWheel(UINT, short, CPoint)
{
    // Filled with the wheel forwarding.
    return static_cast<BOOL>(Default());
}
