// The item lists of a study block's grids.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

bool CThmbStudyInfo::IsAnnotationsFilterOn() const
{
    return m_annotationsFilter && m_signatureFilter == nullptr;
}

void CThmbStudyInfo::BuildItems(const GridPtr&, ItemList&, GroupEnds&) {}

void CThmbStudyInfo::AddGridTab(const RecordPtr&) {}
