#pragma once
// The pixels of short wide strokes, rasterised once by cairo and kept. Internal to the drawing
// module.
//
// A segment between whole pixels, stroked aliased, covers the same pixels wherever it lies,
// moved by whole pixels: cairo builds the outline from the end points in fixed point and samples
// pixel centres, so a shift by whole pixels shifts every edge and sample alike. The ends of
// markers and arrows repeat a few such segments thousands of times, and stroking each anew costs
// far more than painting its kept pixels.
#include "platform/base/Types.h"

#include <cairo.h>

#include <vector>

namespace platform {

// The pixels a segment from (0, 0) to (dx, dy) covers when cairo strokes it aliased between
// pixel centres with a solid pen `width` pixels wide ending in `cap`: runs of one row each,
// relative to the segment's first point. Null for a segment or pen too big to keep; the caller
// strokes it itself. The runs stay valid until the next call on the same thread.
const std::vector<cairo_rectangle_int_t>* ShortStrokeRuns(long long dx, long long dy, int width, cairo_line_cap_t cap);

}
