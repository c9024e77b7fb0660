#pragma once
// How the section lines convert points in a view: client pixels, the image coordinates of the
// view's shown frame (the units its zoom/pan stage maps to the client area) and patient space,
// through the view's transformation and its image plane geometry.
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"

#include <cmath>

namespace mpr {

// The point `t` along the unit vector from `start`.
inline zolib::Point2 Along(const zolib::Point2& start, const zolib::Point2& unit, double t)
{
    return start + unit * t;
}

// The point on the nearest whole pixel.
inline zolib::Point2 Rounded(const zolib::Point2& point)
{
    return {std::round(point.x), std::round(point.y)};
}

// The view's transformation and its valid image plane geometry; both null when it lacks either.
struct SectionLineViewGeometry {
    CViewTransformation* transformation = nullptr;
    const ImagePlaneGeometry* geometry = nullptr;

    explicit SectionLineViewGeometry(CBaseView& view) : transformation(dynamic_cast<CViewTransformation*>(&view))
    {
        geometry = transformation != nullptr ? transformation->GetPlaneGeometry() : nullptr;
        if (geometry != nullptr && !geometry->IsValid())
            geometry = nullptr;
    }
    bool IsUsable() const { return geometry != nullptr; }
    zolib::Point2 ToImage(const zolib::Point3& patient) const
    {
        return transformation->NormalizedToImage(geometry->PatientToImage(patient));
    }
    zolib::Point3 ToPatient(const zolib::Point2& image) const
    {
        return geometry->ImageToPatient(transformation->ImageToNormalized(image));
    }
    zolib::Point2 ToPixels(const zolib::Point2& image) const { return transformation->ImageToView(image, 0); }
    // The view's pixel to normalised mapping, then the frame's extent.
    zolib::Point2 PixelsToImage(const zolib::Point2& pixels) const
    {
        return transformation->NormalizedToImage(transformation->ViewToImage(pixels));
    }
    zolib::Point3 FromPixels(const zolib::Point2& pixels) const
    {
        return geometry->ImageToPatient(transformation->ViewToImage(pixels));
    }
};

}
