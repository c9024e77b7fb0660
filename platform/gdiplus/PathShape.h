#pragma once
// What a path covers: its figures filled by its fill mode or, once widened, the area that a
// pen's stroke of those figures covers. The widened form is kept as the stroke itself rather
// than as an outline polygon, so that filling it inks exactly the stroke's pixels.
#include "platform/gdiplus/GdiplusObjects.h"
#include "platform/gdiplus/PathFigures.h"

#include <memory>

namespace platform::gdiplus {

struct PathShape {
    PathFigures figures;
    Gdiplus::FillMode mode = Gdiplus::FillModeAlternate;
    std::shared_ptr<const GpPen> widenedWith;   // null: not widened; a copy, never in the table
};

// Copies everything of a pen but its place in the table of live objects.
void CopyPenStyle(const GpPen& from, GpPen& to);
std::shared_ptr<const GpPen> CopyPen(const GpPen& pen);

}
