#include "imagedata/ZoomPanGeometry.h"

namespace ImageData {

DataProperties::Vector GetNormalizedExtents(double width, double height, const DataProperties::Rect& view)
{
    const double viewWidth = view.right - view.left;
    const double viewHeight = view.bottom - view.top;
    if (!(width > 0) || !(height > 0) || !(viewWidth > 0) || !(viewHeight > 0))
        return {1.0, 1.0};
    if (width / height >= viewWidth / viewHeight)
        return {1.0, height / width};
    return {width / height, 1.0};
}

DataProperties::Vector AlignmentFactors(std::int32_t alignment)
{
    DataProperties::Vector factors{0.5, 0.5};
    if ((alignment & 0x20) != 0)
        factors.x = 0.0;
    else if ((alignment & 0x40) != 0)
        factors.x = 1.0;
    if ((alignment & 0x02) != 0)
        factors.y = 0.0;
    else if ((alignment & 0x04) != 0)
        factors.y = 1.0;
    return factors;
}

void ShiftPanForZoomChange(double from, double to, DataProperties::Vector& pan, const DataProperties::Rect& view,
                           double imageWidth, double imageHeight, std::int32_t alignment)
{
    if (!(imageWidth > 0) || !(imageHeight > 0) || from == 0 || to == 0)
        return;
    const DataProperties::Vector extents = GetNormalizedExtents(imageWidth, imageHeight, view);
    const DataProperties::Vector factors = AlignmentFactors(alignment);
    const double k = 1.0 / from - 1.0 / to;
    pan.x += k * extents.x * factors.x;
    pan.y += k * extents.y * factors.y;
}

void ZoomPanAboutPoint(double from, double to, DataProperties::Vector& pan, double scale,
                       const DataProperties::Vector& anchorShift, const DataProperties::Rect& view, double imageWidth,
                       double imageHeight, const DataProperties::Vector& anchor)
{
    if (from == 0 || scale == 0)
        return;
    const double r = to / from;
    const DataProperties::Vector extents = GetNormalizedExtents(imageWidth, imageHeight, view);
    const double tx = (1.0 - r) * anchor.x * extents.x;
    const double ty = (1.0 - r) * anchor.y * extents.y;
    pan.x = (r * (pan.x / scale + anchorShift.x) + tx - anchorShift.x) * scale;
    pan.y = (r * (pan.y / scale + anchorShift.y) + ty - anchorShift.y) * scale;
}

}
