#include "objectmodel/VolumeListRule.h"

#include "core/geometry/Point3.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace odm {
namespace {

// Normals further apart than this (radians) belong to differently oriented stacks.
constexpr double kMaximumNormalAngle = 1e-6;

// What every image of a volume must share with the first one.
struct VolumeReference {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    double horizontalSpacing = 0.0;
    double verticalSpacing = 0.0;
    std::string sopClassUid;
    zolib::Point3 normal;
};

bool IsMultiFrameSource(const Image& image)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    return source && source->GetFrameCount() >= 2;
}

// Exact equality; a NaN on either side never matches.
bool SameSpacing(double a, double b)
{
    return a == b;
}

}

utility::intrusive_ptr<ImageList_C> BuildVolumeImageList(const ImageList_C* source)
{
    ImageList_C::ImageVector accepted;
    if (source) {
        std::optional<VolumeReference> reference;
        std::set<double> positions;
        for (const utility::intrusive_ptr<Image>& image : *source) {
            if (!image || IsMultiFrameSource(*image))
                continue;
            ImagePlaneGeometry geometry;
            if (!image->CopyPlaneGeometry(geometry))
                continue;
            const zolib::Plane& plane = geometry.GetPlane();
            VolumeReference candidate{image->GetRows(),
                                      image->GetColumns(),
                                      image->GetHorizontalSpacing(),
                                      image->GetVerticalSpacing(),
                                      image->GetSopClassUid(),
                                      plane.GetNormal()};
            if (!reference) {
                reference = std::move(candidate);
            } else if (candidate.rows != reference->rows || candidate.columns != reference->columns
                       || !SameSpacing(candidate.horizontalSpacing, reference->horizontalSpacing)
                       || !SameSpacing(candidate.verticalSpacing, reference->verticalSpacing)
                       || candidate.sopClassUid != reference->sopClassUid
                       || !(zolib::Point3::AngleTo(candidate.normal, reference->normal) <= kMaximumNormalAngle)) {
                continue;
            }
            // One image per plane position: the first in list order stays. A NaN position equals
            // none and would break the set's order, so it never counts as taken.
            const double position = -plane.D();
            if (!std::isnan(position) && !positions.insert(position).second)
                continue;
            accepted.push_back(image);
        }
    }
    return utility::intrusive_ptr<ImageList_C>(new ImageList_C(std::move(accepted)));
}

}
