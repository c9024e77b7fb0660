// The ellipse's area as one short text (lists of measurements show it): the computed area while
// there is one, else the area worked out from the corners on the image or plane they lie on.
#include "measurements/objects/CMeasurementEllipse.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/RegionValueTexts.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <cmath>
#include <numbers>

bool CMeasurementEllipse::GetValueText(std::wstring& text, std::int32_t, std::int32_t flags)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 2)
        return false;
    if (measurements::GetAreaTextWithoutCounting(*this, flags, text))
        return true;

    // The extent of the box in cm (pixels without a spacing).
    double extentX = 0;
    double extentY = 0;
    // The one spacing answer that scales the extents also names their unit.
    bool inCentimetres = false;
    const utility::intrusive_ptr<odm::Image> image = GetGroupImage(0);
    if (GetStorageMode() == kStoredOnImages && image) {
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        const zolib::Point2 first = measurements::NormalisedPoint(geometry, group->GetPoint(0));
        const zolib::Point2 second = measurements::NormalisedPoint(geometry, group->GetPoint(1));
        extentX = (second.x - first.x) * image->GetColumns();
        extentY = (second.y - first.y) * image->GetRows();
        double spacingX = 1;
        double spacingY = 1;
        inCentimetres = GetPixelSpacing(0, spacingX, spacingY);
        if (inCentimetres) {
            extentX *= spacingX / 10.0;
            extentY *= spacingY / 10.0;
        }
    } else if (GetStorageMode() == kStoredOnPlanes) {
        const auto references = group->GetReferenceImages();
        ImagePlaneGeometry geometry;
        std::int32_t width = 0;
        std::int32_t height = 0;
        double spacingX = 0;
        double spacingY = 0;
        if (measurements::GetSectionServices().GetPlaneSection(group->GetPlane(), references[0].get(),
                                                               references[1].get(), geometry, width, height, spacingX,
                                                               spacingY)) {
            const zolib::Point2 first = measurements::NormalisedPoint(&geometry, group->GetPoint(0));
            const zolib::Point2 second = measurements::NormalisedPoint(&geometry, group->GetPoint(1));
            extentX = (second.x - first.x) * width;
            extentY = (second.y - first.y) * height;
            // A plane group has no image of its own: the section's spacing tells the unit.
            inCentimetres = spacingX > 0 && spacingY > 0;
            if (inCentimetres) {
                extentX *= spacingX / 10.0;
                extentY *= spacingY / 10.0;
            }
        }
    }
    const double area = std::numbers::pi * std::fabs(extentX / 2.0 * (extentY / 2.0));
    if (area == 0.0 || !std::isfinite(area)) {
        text = L"???";
        return true;
    }
    text = measurements::FormatAreaText(area, measurements::SquareUnitOf(inCentimetres ? L"cm" : L"px"));
    return true;
}
