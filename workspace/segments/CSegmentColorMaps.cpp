// The segment's two colour-map choices as far as putting content in and resetting settings drop
// them, and the views taking their colour maps anew.
#include "workspace/segments/CSegment.h"

#include "workspace/segments/ISegmentView.h"

void CSegment::ClearColorMaps(ISegmentView* view, bool reapply)
{
    m_baseColorMap = {};
    m_fusedColorMap = {};
    if (reapply)
        ReapplyColorMaps(view);
}

void CSegment::ReapplyColorMaps(ISegmentView* view)
{
    for (const auto& entry : m_viewGrid) {
        entry.first->RefreshColorMaps();
        entry.first->Invalidate(FALSE);
    }
    if (view && !HasView(view)) {
        view->RefreshColorMaps();
        view->Invalidate(FALSE);
    }
}
