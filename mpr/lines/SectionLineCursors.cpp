// The cursor that the section lines give a view.
#include "mpr/lines/SectionLineTracker.h"

#include "frames/generic/ViewModes.h"
#include "mpr/views/CSectionView.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "views/base/CBaseView.h"

#include <cstdint>

namespace mpr {

// Chooses the cursor for a view from the tracker's hit state and the view's action code, loads it,
// and turns a loaded cursor back into its resource id. An id of 0 means that the section lines
// offer no cursor: the loader returns null for it, and the reverse lookup gives it for null or for
// a handle it does not list. The loader and the lookup take cursors from the same resource module,
// so their handles can be compared.
std::uint16_t GetSectionLineCursorId(const SectionLineTracker* tracker, CBaseView& view)
{
    const int code = view.GetActionCode(0, POINT{0, 0});
    if (!IsSectionLineHit(tracker)) {
        const bool lineTool = code == frames::VM_SECTION_LINE || code == frames::VM_ACTIVE_SECTION_LINE;
        return lineTool ? kLineToolCursor : 0;
    }
    switch (static_cast<SectionLinePart>(tracker->GetState())) {
    case SectionLinePart::Line:
        if (code == frames::VM_ACTIVE_SECTION_LINE && tracker->GetCursorId() == kLineCursorMove) {
            // Dragging the crossing of two lines in one of the three planes of an MPR layout.
            const auto* sectionView = dynamic_cast<const CSectionView*>(&view);
            if (sectionView != nullptr && sectionView->IsStandardOrientation())
                return kLineCrossingDragCursor;
        }
        return tracker->GetCursorId();
    case SectionLinePart::Handle:
        return kLineHandleCursor;
    case SectionLinePart::SlabEdgePlus:
    case SectionLinePart::SlabEdgeMinus:
        return tracker->GetCursorId();
    default:
        return 0;
    }
}

HCURSOR GetSectionLineCursor(const SectionLineTracker* tracker, CBaseView& view)
{
    const std::uint16_t id = GetSectionLineCursorId(tracker, view);
    return id != 0 ? ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)) : nullptr;
}

std::uint16_t SectionLineCursorIdOf(HCURSOR cursor)
{
    if (cursor == nullptr)
        return 0;
    for (const std::uint16_t id :
         {kLineCursorNorthWestSouthEast, kLineCursorNorthEastSouthWest, kLineCursorNorthSouth, kLineCursorWestEast,
          kLineCursorMove, kLineCrossingDragCursor, kLineHandleCursor, kLineToolCursor}) {
        // LoadCursorW returns the existing shared handle when the resource is already loaded, so
        // handles can stand for ids and nothing here has to be destroyed.
        if (::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)) == cursor)
            return id;
    }
    return 0;
}
}
