// The neutral answers of the services that an applied layout's content asks of later folders
// (defined here: an empty selection needs the series' definition).
#include "objectmodel/SeriesBase_C.h"
#include "workspace/services/WorkspaceServices.h"

ImageSelection WorkspaceServices::GetViewImageSelection(const ISegmentView& /*view*/)
{
    return {};
}

ImageSelection WorkspaceServices::GetCPRSeriesSubset(const ISegmentView& /*view*/)
{
    return {};
}
