#pragma once
// How a primitive reaches a graphics' device context: one DeviceDrawing of the DC per call,
// made under the DC's origins and clip as they were when the graphics was made, with the
// pixel-centre rule (integer coordinates are pixel centres, cairo's are half a pixel away)
// and the world transform applied once here. Internal to the module.
#include "platform/gdiplus/FigurePoint.h"
#include "platform/gdiplus/GdiplusObjects.h"
#include "platform/gdiplus/GdiplusPathObjects.h"

#include <functional>
#include <vector>

namespace platform::gdiplus {

// A primitive's figures in world coordinates, added to the context's path.
using Outline = std::function<void(cairo_t*)>;

// `extent`: world points whose hull holds the figures (corners, control points); they must map
// within the device range, else ValueOverflow and nothing is drawn. `closed`: the figures are
// all closed, so the pen's start and end caps play no part.
[[nodiscard]] Gdiplus::Status StrokeOutline(GpGraphics& graphics, const GpPen& pen,
                                            const std::vector<FigurePoint>& extent, bool closed,
                                            const Outline& outline);
[[nodiscard]] Gdiplus::Status FillOutline(GpGraphics& graphics, const Fill& fill, Gdiplus::FillMode mode,
                                          const std::vector<FigurePoint>& extent, const Outline& outline);

// Fills what the shape covers: nothing for a path without points.
[[nodiscard]] Gdiplus::Status FillShape(GpGraphics& graphics, const Fill& fill, const PathShape& shape);
// Fills the region that the steps make of an infinite or empty start, evaluated into a coverage
// mask of the visible area (hard-edged unless smoothing is on).
[[nodiscard]] Gdiplus::Status FillRegionSteps(GpGraphics& graphics, const Fill& fill, bool startsInfinite,
                                              const std::vector<RegionStep>& steps);
// Runs `paint` with the fill as the context's source and the world as its user space (text).
[[nodiscard]] Gdiplus::Status PaintWithFill(GpGraphics& graphics, const Fill& fill,
                                            const std::vector<FigurePoint>& extent,
                                            const std::function<void(cairo_t*)>& paint);

}
