#pragma once
// What the box kinds (the ellipse, the rectangle) share when they compute their values for a view:
// the corners read on the view, the image's size, the kind's own statistics over the frame, the
// area and perimeter with their units, the pixel values as the view shows them, the cell record's
// label text and the pixel-values event. Only the statistics differ from kind to kind.
#include "core/geometry/Point2.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/BoxMeasures.h"
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>
#include <functional>

class CBaseView;
class CMeasurement2DRectangle;
struct MeasurementCellState;

namespace measurements {

// The kind's statistics of its corners (normalised image coordinates, handed back sorted) on an
// image of `width` x `height` pixels with those spacings, reading inside the frame only: the
// kind's statistics function itself (ComputeRectangleStatistics, ComputeEllipseStatistics).
using BoxMeasuring = void (*)(const PixelStatisticsFrame& frame, zolib::Point2& corner1, zolib::Point2& corner2,
                              std::int32_t width, std::int32_t height, double spacingX, double spacingY,
                              BoxMeasures& out);
// The map the values go to (the box's GetStatisticsTarget for the view and force); null for none.
using BoxValueTarget = std::function<MeasurementValueMap*(MeasurementCellState*& record)>;

// The box's ComputeStatistics: false without groups, when a corner cannot be read on the view (the
// target's six keys removed) or the image's size is unknown; else the values are stored and the
// answer is whether pixels were given.
bool ComputeBoxValues(CMeasurement2DRectangle& box, const PixelStatisticsFrame& frame, CBaseView* view, bool force,
                      std::int32_t flags, const BoxValueTarget& chooseTarget, BoxMeasuring measure);
}
