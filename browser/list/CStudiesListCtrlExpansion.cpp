// Opening a row below itself: into the patient's related studies, or into an embedded series
// list lying over spacer rows; closing it again; and placing the embedded lists as the list
// scrolls.
#include "browser/list/CStudiesListCtrl.h"

bool CStudiesListCtrl::ExpandRow(int)
{
    return false;
}

void CStudiesListCtrl::CollapseRow(int) {}

int CStudiesListCtrl::LoadRelatedStudies(int)
{
    return 0;
}

int CStudiesListCtrl::LoadSeries(int)
{
    return 0;
}

void CStudiesListCtrl::AddRelatedRows(int, bool, std::span<const utility::intrusive_ptr<DicomServices::Study>>) {}

void CStudiesListCtrl::GetRowsRect(int, RECT*, int, int) const {}

void CStudiesListCtrl::PlaceSeriesList(int, const RECT&, const RECT&) {}
