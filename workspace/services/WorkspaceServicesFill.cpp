/*
 * Answers whatever view and number it gets with an empty selection.
 */
#include "workspace/services/WorkspaceServices.h"

#include "objectmodel/SeriesBase_C.h"

ImageSelection WorkspaceServices::GetVolumeSelectionForView(std::int32_t, const ISegmentView&)
{
    return {};
}
