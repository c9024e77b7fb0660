// The block brought in line with its study's series, and the signature filter that puts it into
// signature mode and out of it.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/windows/CThumbGrid.h"

bool CThmbStudyInfo::SyncWithSeries(const SeriesDict_C::SeriesList&)
{
    return false;
}

CThmbStudyInfo::GridPtr CThmbStudyInfo::SetSignatureFilter(utility::intrusive_ptr<sig::Signature>)
{
    return nullptr;
}
