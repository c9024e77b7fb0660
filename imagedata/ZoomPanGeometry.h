#pragma once
// The geometry the zoom/pan stage shares with the views: the image's extents relative to its
// limiting axis, the pan shift that keeps the alignment anchor in place when the zoom changes,
// and zooming about a point.
#include "imagedata/DataProperties.h"

#include <cstdint>

namespace ImageData {

// (1, h / w) when the image is at least as wide, relative to its height, as the view; else
// (w / h, 1). A size or view without extent gives (1, 1).
DataProperties::Vector GetNormalizedExtents(double width, double height, const DataProperties::Rect& view);

// Horizontal and vertical anchor of an alignment code: 0 left/top, 1 right/bottom, 0.5 centred.
DataProperties::Vector AlignmentFactors(std::int32_t alignment);

// Shifts `pan` for a zoom change from `from` to `to` so that the alignment anchor stays where it
// is on the view. An image without size, or a zoom of 0, leaves the pan.
void ShiftPanForZoomChange(double from, double to, DataProperties::Vector& pan, const DataProperties::Rect& view,
                           double imageWidth, double imageHeight, std::int32_t alignment);

// Pan after zooming from `from` to `to` about `anchor` (in units of the image's extents), with
// the view's scale and the anchor shift that keeps the alignment anchor in place at that scale.
void ZoomPanAboutPoint(double from, double to, DataProperties::Vector& pan, double scale,
                       const DataProperties::Vector& anchorShift, const DataProperties::Rect& view, double imageWidth,
                       double imageHeight, const DataProperties::Vector& anchor);

// The pan that keeps the image point `point` on the same view pixel when the zoom goes from
// `from` to `to`, for a view of `client` showing an image of that size at `scale` with that
// alignment, kept within the pan limits when the view has them (null: none). The point and the
// size are in the same units and as the view shows them: the image after its orientation, with
// the aspect correction of the zoom/pan stage (its scaled image size). Zooms that are not
// positive, or an image without size, leave the pan.
DataProperties::Vector ComputeFixedPointPan(double to, double from, double scale, const DataProperties::Vector& pan,
                                            const DataProperties::Vector* limitLow,
                                            const DataProperties::Vector* limitHigh, const DataProperties::Rect& client,
                                            double imageWidth, double imageHeight, const DataProperties::Vector& point,
                                            std::int32_t alignment = kAlignCentred);

// The pan offset that an orientation code (0 to 7) causes at a zoom, for a view of `client`
// showing an image of that size (as shown, centred): along each shown axis that the code
// reverses, a pan p of the oriented view shows what the unreversed view shows at offset - p.
// Other axes, zoom 1 and a zoom that is not positive give 0.
DataProperties::Vector ComputeOrientationOffset(double zoom, const DataProperties::Rect& client, double imageWidth,
                                                double imageHeight, std::int32_t orientation);
}
