#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudiesListOwner.h"
#include "platform/resources/ResourceIdentifiers.h"

const CRuntimeClass CStudiesListCtrl::kRuntimeClass =
    RuntimeClassFor<CStudiesListCtrl, CListCtrlPlus>("CStudiesListCtrl");

const MessageMap* CStudiesListCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CStudiesListCtrl::OnDestroy>(),
        WindowMessageEntry<WM_SETFOCUS, &CStudiesListCtrl::OnSetFocus>(),
        WindowMessageEntry<WM_CHAR, &CStudiesListCtrl::OnChar>(),
        WindowMessageEntry<WM_TIMER, &CStudiesListCtrl::OnTimer>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CStudiesListCtrl::OnLButtonDown>(),
        NotifyReflectEntry<static_cast<int>(LVN_GETDISPINFOW), &CStudiesListCtrl::OnGetDispInfo>(),
        NotifyReflectEntry<static_cast<int>(NM_CUSTOMDRAW), &CStudiesListCtrl::OnCustomDraw>(),
        NotifyReflectEntry<static_cast<int>(LVN_ITEMCHANGED), &CStudiesListCtrl::OnItemChanged>(),
        NotifyReflectEntry<static_cast<int>(LVN_ODSTATECHANGED), &CStudiesListCtrl::OnODStateChanged>(),
        NotifyReflectEntry<static_cast<int>(LVN_KEYDOWN), &CStudiesListCtrl::OnKeyDown>(),
        NotifyReflectEntry<static_cast<int>(LVN_COLUMNCLICK), &CStudiesListCtrl::OnColumnClick>(),
        NotifyReflectEntry<static_cast<int>(NM_CLICK), &CStudiesListCtrl::OnClick>(),
        NotifyReflectEntry<static_cast<int>(NM_DBLCLK), &CStudiesListCtrl::OnDblClick>(),
        MessageEntry<CListCtrlPlus::kWheelForwardMessage, &CStudiesListCtrl::OnWheelRows>(),
        CommandRangeEntry<ID_ST_LIST_HDR_FIRST, ID_ST_LIST_HDR_LAST, &CStudiesListCtrl::OnToggleColumn>(),
        UpdateCommandUIRangeEntry<ID_ST_LIST_HDR_FIRST, ID_ST_LIST_HDR_LAST, &CStudiesListCtrl::OnUpdateToggleColumn>(),
    };
    static constexpr MessageMap map{&CListCtrlPlus::GetThisMessageMap, entries};
    return &map;
}

CStudiesListCtrl::CStudiesListCtrl(StudiesListOwner* owner) : m_owner(owner)
{
    SetSortedColumnHighlight(true);
    BuildSourceNames();
}

// The embedded lists are child windows of this list: they are destroyed before the members their
// messages might reach, and before the bases destroy the list's own window.
CStudiesListCtrl::~CStudiesListCtrl()
{
    m_seriesListLayout.clear();
    m_columns.clear();
    m_visibleToColumn.clear();
    m_columnToVisible.clear();
    m_columnCount = 0;
    DestroyRows();
    // The window outlives this object's members when a base destroys it: it must not keep the
    // state icons' list as its own.
    if (GetSafeHwnd() != nullptr)
        SetImageList(nullptr, LVSIL_SMALL);
    m_sourceNames.clear();
    m_readingStateTexts.clear();
    m_typedText.clear();
    m_studies = nullptr;
}
