#pragma once
// What the drawing shutter shapes share on their way to the view: a point of a shape in image
// pixels placed in the view, the shape's region made only as large as the part of it that can
// matter, and the last step that narrows the open area by that region.
#include "platform/base/Types.h"

#include <vector>

namespace ImageData {
class Graph;
}

class CRgn;

namespace shutters {

// False for an image without width or height: its shape points have no place in the view.
bool HasArea(SIZE imageSize);

// The view pixel of the image point (x, y): divided by the image size, put through the graph's
// zoom and pan, truncated. `imageSize` must have area (HasArea).
POINT MapImagePoint(const ImageData::Graph& graph, SIZE imageSize, double x, double y);

// The rectangle two mapped corners span, whichever way the view turned them.
RECT SpanOf(POINT first, POINT second);

// The shape as a region of `shape` (which holds none yet), exact wherever it meets `source`. A
// shape far larger than the source (a shutter zoomed far in, or coordinates far outside the
// image) is rasterised over the source's extent only, so its size costs nothing. False when no
// region could be made or a large shape has no source to be bounded by.
[[nodiscard]] bool MakeEllipse(CRgn& shape, const RECT& span, const CRgn* source);
// The same for a polygon filled by winding; `enclosesNothing` tells whether the whole polygon,
// not only its part near the source, holds no pixel.
[[nodiscard]] bool MakeWindingPolygon(CRgn& shape, const std::vector<POINT>& vertices, const CRgn* source,
                                      bool& enclosesNothing);

// shape := source AND shape, then target := target AND shape; whether the last combination
// succeeded. A missing source or target fails.
[[nodiscard]] bool NarrowByShape(CRgn& shape, CRgn* source, CRgn* target);

}
