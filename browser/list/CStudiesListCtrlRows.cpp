#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudiesListOwner.h"

void CStudiesListCtrl::RemoveAllRows() {}

void CStudiesListCtrl::BuildRows(std::vector<SavedExpandedRow>&, const zodcm::StudiesSource&, bool,
                                 std::span<const utility::intrusive_ptr<DicomServices::Study>>)
{
}

void CStudiesListCtrl::Reload(bool) {}
void CStudiesListCtrl::ForgetPosition() {}
void CStudiesListCtrl::ClearSelection()
{
    ClearSelection(nullptr);
}
void CStudiesListCtrl::ClearSelection(HWND) {}
int CStudiesListCtrl::HasSelection() const
{
    return 0;
}
bool CStudiesListCtrl::HasLockedOrOnDemandStudies() const
{
    return false;
}
RowKey CStudiesListCtrl::GetRowKey(int) const
{
    return {};
}
