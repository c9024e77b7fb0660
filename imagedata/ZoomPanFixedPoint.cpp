// Owner: the bitmap view's zoom and pan. The pan computations the views make about a fixed image
// point and for an orientation.
#include "imagedata/ZoomPanGeometry.h"

namespace ImageData {

DataProperties::Vector ComputeFixedPointPan(double /*to*/, double /*from*/, double /*scale*/,
                                            const DataProperties::Vector& pan,
                                            const DataProperties::Vector* /*limitLow*/,
                                            const DataProperties::Vector* /*limitHigh*/,
                                            const DataProperties::Rect& /*client*/, double /*imageWidth*/,
                                            double /*imageHeight*/, const DataProperties::Vector& /*point*/)
{
    return pan;
}

DataProperties::Vector ComputeOrientationOffset(double /*zoom*/, const DataProperties::Rect& /*client*/,
                                                double /*imageWidth*/, double /*imageHeight*/,
                                                std::int32_t /*orientation*/)
{
    return DataProperties::Vector{};
}

DataProperties::Vector FittedRatio(double width, double height, const DataProperties::Rect& rect)
{
    return GetNormalizedExtents(width, height, rect);
}

}
