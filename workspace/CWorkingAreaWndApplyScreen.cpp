/*
 * The entry points that apply a stored screen layout to the working area. Those with a result
 * report success without reading the screen, the pane groups or the content, and the others return
 * without effect.
 */
#include "workspace/CWorkingAreaWnd.h"

#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

bool CWorkingAreaWnd::ApplyScreen(Layouts::SCREEN*, Layouts::PaneGroupTable&, const LayoutContent*)
{
    // True here does not mean that any pane was created or changed.
    return true;
}

void CWorkingAreaWnd::ApplyScreenInFrame(Layouts::SCREEN*, Layouts::SCREEN*, Layouts::PaneGroupTable&,
                                         std::vector<CMultipleViewPane*>&, const std::map<std::int32_t, std::int32_t>&,
                                         bool)
{
}

// The view list and the content map stay as the caller passed them, also when the result is true.
bool CWorkingAreaWnd::ApplySegmentNode(Layouts::SEGMENT*, std::int32_t, Layouts::PaneGroupTable&,
                                       std::vector<CMultipleViewPane*>&, ContentMap*, bool)
{
    return true;
}

void CWorkingAreaWnd::ExportNodeToSegment(Layouts::SEGMENT*, std::int32_t, std::int32_t&, bool) const {}
