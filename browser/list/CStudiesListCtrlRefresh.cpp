// Refilling the rows from the shown source's studies list while keeping expanded rows and the
// selection; the sort key stored for the source; the studies and series the user chose; the
// remembered position; the names of the studies sources.
#include "browser/list/CStudiesListCtrl.h"

std::string MergeMultiValue(const std::string&, const std::string&)
{
    return {};
}

void CStudiesListCtrl::ResetCaches() {}

void CStudiesListCtrl::RefillRows() {}

std::vector<SelectedStudy> CStudiesListCtrl::GetSelectedStudies() const
{
    return {};
}

void CStudiesListCtrl::RememberPosition(const DicomServices::Study*) {}

void CStudiesListCtrl::RestorePosition() {}

void CStudiesListCtrl::BuildSourceNames() {}

StudiesListItem* CStudiesListCtrl::GetRow(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}

const StudiesListItem* CStudiesListCtrl::GetRow(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}
