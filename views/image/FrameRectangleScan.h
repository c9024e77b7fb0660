#pragma once
// The stored values under a rectangle of the view, read from a frame of the graph before
// window/level: the region window/level of image and section views alike.
#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "platform/base/Types.h"
#include "views/image/RectangleValueRange.h"

#include <optional>

namespace ImageData {
class Graph;
}

namespace views {

// What a rectangle that covers no whole pixel once clipped gives.
enum class EmptyRegion {
    // Nothing: the window stays.
    Nothing,
    // The one pixel at its clipped top-left corner: a rectangle finer than one image pixel (the
    // view zoomed in, or a rectangle of no extent at a point) takes the pixel under it.
    CornerPixel,
};

// The view rectangle's corners (either order) are mapped to normalised coordinates of the frame
// through the graph (a turned or mirrored view may bring either corner to either side), scaled by
// the frame's size, left and top floored and right and bottom truncated, then clipped to the
// frame. The smallest and largest sample of the pixels covered; nothing when the rectangle lies
// outside the frame, when it covers no whole pixel once clipped and `empty` says so, for a frame
// without size, pixels or a depth of 1 to 3 bytes, or when the frame's bytes end before the
// region does.
std::optional<ValueRange> ScanFrameUnderRectangle(const ImageData::Graph& graph, const RECT& rect,
                                                  const ImageData::FrameGeometry& geometry,
                                                  const ImageData::FrameData& frame, EmptyRegion empty);
}
