/*
 * Measures the box between the first two points of group 0. The points are normalised, their
 * difference is multiplied by the size in pixels of the image or the plane's section, and the
 * result is scaled to centimetres where a spacing is known. The storage mode picks the branch, and
 * when its image or section cannot be had the extent stays zero.
 */
#include "measurements/objects/BoxExtent.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/RegionValueTexts.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <cstdint>

namespace measurements {

BoxExtent GetStoredBoxExtent(const CMeasurement& measurement)
{
    BoxExtent extent;
    const CMeasurementPointGroup* group = measurement.GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 2)
        return extent;
    const utility::intrusive_ptr<odm::Image> image = measurement.GetGroupImage(0);
    if (measurement.GetStorageMode() == kStoredOnImages && image) {
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        const zolib::Point2 first = NormalisedPoint(geometry, group->GetPoint(0));
        const zolib::Point2 second = NormalisedPoint(geometry, group->GetPoint(1));
        // The extents keep their sign: a second point with the smaller x gives a negative
        // extent.x.
        extent.x = (second.x - first.x) * image->GetColumns();
        extent.y = (second.y - first.y) * image->GetRows();
        double spacingX = 1;
        double spacingY = 1;
        // The one spacing answer that scales the extents also names their unit.
        extent.inCentimetres = measurement.GetPixelSpacing(0, spacingX, spacingY);
        if (extent.inCentimetres) {
            // Spacing is in millimetres, hence the 10: 200 columns at 0.5 mm give 200 * 0.5 / 10 =
            // 10 cm.
            extent.x *= spacingX / 10.0;
            extent.y *= spacingY / 10.0;
        }
    } else if (measurement.GetStorageMode() == kStoredOnPlanes) {
        const auto references = group->GetReferenceImages();
        ImagePlaneGeometry geometry;
        std::int32_t width = 0;
        std::int32_t height = 0;
        double spacingX = 0;
        double spacingY = 0;
        // The section supplies the geometry, size and spacing used below, all of which must come
        // from this one call to fit together. If it fails, the extent stays (0, 0) in pixels.
        if (GetSectionServices().GetPlaneSection(group->GetPlane(), references[0].get(), references[1].get(), geometry,
                                                 width, height, spacingX, spacingY)) {
            const zolib::Point2 first = NormalisedPoint(&geometry, group->GetPoint(0));
            const zolib::Point2 second = NormalisedPoint(&geometry, group->GetPoint(1));
            extent.x = (second.x - first.x) * width;
            extent.y = (second.y - first.y) * height;
            // A plane group has no image of its own: the section's spacing tells the unit.
            extent.inCentimetres = spacingX > 0 && spacingY > 0;
            if (extent.inCentimetres) {
                extent.x *= spacingX / 10.0;
                extent.y *= spacingY / 10.0;
            }
        }
    }
    return extent;
}
}
