#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudiesListOwner.h"
#include "platform/resources/ResourceIdentifiers.h"

const CRuntimeClass CStudiesListCtrl::kRuntimeClass =
    RuntimeClassFor<CStudiesListCtrl, CListCtrlPlus>("CStudiesListCtrl");

const MessageMap* CStudiesListCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(LVN_COLUMNCLICK), &CStudiesListCtrl::OnColumnClick>(),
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
    m_sourceNames.clear();
    m_readingStateTexts.clear();
    m_typedText.clear();
    m_studies = nullptr;
}

// The refill, drawing and expansion of the list fill these.
void CStudiesListCtrl::ResetCaches() {}
void CStudiesListCtrl::RefillRows() {}
void CStudiesListCtrl::UpdateExpanderColumnWidth() {}
void CStudiesListCtrl::RememberPosition(const DicomServices::Study*) {}
bool CStudiesListCtrl::ExpandRow(int)
{
    return false;
}
void CStudiesListCtrl::BuildSourceNames() {}
