// The slices of a synchronised follower in plane order, and the slice nearest to a plane: the
// follower's cells find their images through it, one cell at a time, while the primary moves.
#include "workspace/segments/CSegment_Image.h"

#include "objectmodel/CompareImages.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegmentSlabBuild.h"
#include "workspace/segments/CSegmentSyncGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// A follower's best slice counts only within half of the largest of these (in millimetres).
constexpr double kSliceSearchFloor = 5.7;
// The distance the search starts from: farther than any slice of a patient.
constexpr double kSliceSearchStart = 65536.0;

// Half the largest of the image's slice thickness, its spacing between slices and the floor.
double SliceTolerance(const odm::Image& image)
{
    double spacing = 0.0;
    if (!image.GetSpacingBetweenSlices(spacing) || !std::isfinite(spacing))
        spacing = 0.0;
    double thickness = image.GetSliceThickness();
    if (!std::isfinite(thickness))
        thickness = 0.0;
    return 0.5 * std::max({thickness, spacing, kSliceSearchFloor});
}

}

void CSegment_Image::UpdateSliceOrder()
{
    if (!m_primarySegment || !m_selection.series) {
        m_sliceOrder.clear();
        m_sliceOrderPlanes.clear();
        RebuildPositionTable(-1, true);
        return;
    }

    // The slices are the images of the segment's own layout, one per plane: no slab combines them.
    const std::int32_t slabMode = m_slabMode;
    m_slabMode = 0;
    RebuildPositionTable(-1, false);
    m_slabMode = slabMode;

    const CSegmentSyncGroup* group = m_primarySegment->GetSyncGroup();
    const SyncSliceFilter* filter = group ? group->GetSliceFilter(this) : nullptr;
    const bool automatic = group && group->GetLinkType(this) == SyncLink::kAutomatic;
    odm::ImageList_C::ImageVector slices;
    slices.reserve(static_cast<std::size_t>(std::max(GetImageCount(), 0)));
    ForEachCellImage([&](const ImagePtr& image) {
        if (image->IsLocalizer() || !UsablePlaneOf(image.get()))
            return;
        if (filter && !filter->Matches(image, automatic))
            return;
        slices.push_back(image);
    });
    // The image list sorts each image's keys once, with a sort that stays within the range
    // although the plane order compares normals within a tolerance.
    const odm::ImageList_C ordered(slices, odm::SortMode::kPlane);
    m_sliceOrder.assign(ordered.begin(), ordered.end());
    m_sliceOrderPlanes.clear();
    m_sliceOrderPlanes.reserve(m_sliceOrder.size());
    for (const ImagePtr& image : m_sliceOrder)
        m_sliceOrderPlanes.push_back(UsablePlaneOf(image.get()).value_or(zolib::Plane()));

    RebuildPositionTable(-1, true);
}

CSegment::ImagePtr CSegment_Image::FindSliceNearPlane(const zolib::Plane& plane,
                                                      std::vector<ImagePtr>* slabImages) const
{
    if (m_sliceOrder.empty() || m_sliceOrderPlanes.size() != m_sliceOrder.size())
        return nullptr;
    const zolib::Point3 normal = plane.GetNormal();
    const double planePosition = -plane.D();
    // A slice's position along its normal.
    const auto positionAt = [&](std::size_t place) { return -m_sliceOrderPlanes[place].D(); };

    // The slice order runs along the slices' normal; a plane facing the other way is the same
    // plane with its position negated.
    std::size_t bestPlace = 0;
    bool found = false;
    double bestDistance = kSliceSearchStart;
    for (std::size_t place = 0; place < m_sliceOrder.size(); ++place) {
        const zolib::Plane& slicePlane = m_sliceOrderPlanes[place];
        const double cosine = zolib::Point3::Dot(slicePlane.GetNormal(), normal);
        // Also false for a normal that is zero or not finite: such a plane matches nothing.
        if (!(std::fabs(cosine) > kSyncDriftTolerance))
            continue;
        const double distance = std::fabs(positionAt(place) - (cosine < 0.0 ? -planePosition : planePosition));
        if (distance < bestDistance) {
            bestPlace = place;
            bestDistance = distance;
            found = true;
        } else if (distance > bestDistance) {
            break;
        }
    }
    if (!found)
        return nullptr;
    const ImagePtr& result = m_sliceOrder[bestPlace];
    if (!Settings::GetSyncFindNearest() && Settings::GetSyncAllViews() && bestDistance > SliceTolerance(*result))
        return nullptr;

    if (slabImages && m_slabMode != 0) {
        slabImages->clear();
        slabImages->push_back(result);
        const double position = positionAt(bestPlace);
        const double half = m_slabThickness / 2.0;
        for (std::size_t place = bestPlace; place-- > 0;) {
            if (positionAt(place) < position - half)
                break;
            slabImages->push_back(m_sliceOrder[place]);
        }
        for (std::size_t place = bestPlace + 1; place < m_sliceOrder.size(); ++place) {
            if (positionAt(place) > position + half)
                break;
            slabImages->push_back(m_sliceOrder[place]);
        }
    }
    return result;
}
