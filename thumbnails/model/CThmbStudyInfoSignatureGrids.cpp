// The grids of signature mode: what one signature covers of the study, grouped by status and
// object, and the objects it names that the study lacks.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

void CThmbStudyInfo::BuildSignatureGrids(GridPtr& out, const StudyPtr&, const Study_C::SignatureList*)
{
    out = nullptr;
}

CThmbStudyInfo::RecordPtr CThmbStudyInfo::MakeSignatureGridRecord(const StudyPtr&, const Study_C::SignatureObject&)
{
    return nullptr;
}

bool CThmbStudyInfo::SameSignatureGroup(const Study_C::SignatureObject&, const Study_C::SignatureObject&)
{
    return false;
}
