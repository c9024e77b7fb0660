#pragma once
// The slice plane of an image as the split and the spacing statistics read it: the plane of its
// plane geometry, copied under the image lock, and the slice position along the plane's normal.
#include "core/geometry/Plane.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <optional>

namespace odm {

// The plane of the image's valid plane geometry; empty when it has none.
inline std::optional<zolib::Plane> GetSlicePlane(const Image& image)
{
    ImagePlaneGeometry geometry;
    if (!image.CopyPlaneGeometry(geometry) || !geometry.IsValid())
        return std::nullopt;
    return geometry.GetPlane();
}

// Whether the image's pixel source holds more than one frame.
inline bool HasSeveralFrames(const Image& image)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    return source && source->GetFrameCount() > 1;
}

// The position of the plane along its own normal.
inline double GetSlicePosition(const zolib::Plane& plane)
{
    return -plane.D();
}

}
