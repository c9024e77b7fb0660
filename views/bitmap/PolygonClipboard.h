#pragma once
// One contour outline on the clipboard under the program's polygon format, as normalised image
// points of the view it was copied in, so that it can be pasted onto the plane of another view.
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"

// Copies the outline (patient coordinates, millimetres) as points of the main frame's active
// bitmap view; false when nothing was copied.
bool CopyPolygonToClipboard(const zolib::Polygon3& outline);
bool IsPolygonOnClipboard();
// Appends the clipboard's points to `out`; false, leaving `out` alone, without a polygon there.
bool PastePolygonFromClipboard(zolib::Polygon& out);
