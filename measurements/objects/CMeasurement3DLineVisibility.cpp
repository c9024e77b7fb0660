// On which image, frame or section each point of a three-dimensional line shows, and where a
// point lies in the image coordinates of a view: a point shows on the image it was placed on,
// and on a parallel image of its series when no other image of the series lies nearer to it.
#include "measurements/objects/CMeasurement3DLine.h"

#include "app/core/CViewContext.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/VisiblePointMask.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageKeyRange.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/IsSameImage.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"
#include "workspace/segments/ISection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Normals whose components differ by no more than this are the same direction.
constexpr double kNormalTolerance = 1e-4;
// A point this near to an image's plane, with no image of the series nearer, shows on it.
constexpr double kNearImage = 0.01;

bool IsSamePlaneValue(const zolib::Plane& plane, const zolib::Plane& other)
{
    return plane.A() == other.A() && plane.B() == other.B() && plane.C() == other.C() && plane.D() == other.D();
}

// Whether an image of the series with a plane geometry lies strictly nearer to the point than
// `distance`.
bool HasNearerImage(odm::Series* series, const zolib::Point3& point, double distance)
{
    const ImagePlaneGeometry* geometry = nullptr;
    auto* base = dynamic_cast<odm::SeriesBase_C*>(series);
    if (base == nullptr)
        return false;
    const utility::intrusive_ptr<odm::ImageList_C> list = base->GetImageList();
    if (!list)
        return false;
    for (const utility::intrusive_ptr<odm::Image>& image : *list) {
        if (image && (geometry = image->GetPlaneGeometry()) != nullptr && geometry->IsValid() &&
            geometry->GetPlane().DistanceTo(point) < distance)
            return true;
    }
    return false;
}

// The group's image as GetImage gives it. A stack's groups lie on images that nothing replaced,
// and those are read without counting them; only a replacement, found by lookup, is held here.
class GroupImage {
public:
    explicit GroupImage(const CMeasurementPointGroup& group) : m_image(group.PeekImage())
    {
        if (m_image == nullptr) {
            m_replacement = group.GetImage();
            m_image = m_replacement.get();
        }
    }
    const odm::Image* get() const { return m_image; }

private:
    const odm::Image* m_image;
    utility::intrusive_ptr<odm::Image> m_replacement;
};

// Whether the group lies on the image or one linked with it. Most groups of a stack lie on
// another image, and two images neither of which links to another are the same only as one object:
// that answer needs none of the locks of the full comparison. Asked only for images among
// replacements, so it stays out of line and leaves the common path's registers to that path.
[[gnu::noinline]] bool IsGroupOnImage(const CMeasurementPointGroup& group, const odm::Image* image)
{
    const GroupImage groupImage(group);
    const odm::Image* own = groupImage.get();
    if (own == image)
        return image != nullptr;
    if (own == nullptr || image == nullptr || (!own->HasLinkedImage() && !image->HasLinkedImage()))
        return false;
    return odm::IsSameImage(own, image);
}

// The image a group's place in a series is named by: its own, else its first reference slice.
utility::intrusive_ptr<odm::Image> GetReferenceImage(const CMeasurementPointGroup& group)
{
    if (utility::intrusive_ptr<odm::Image> image = group.GetImage())
        return image;
    return group.GetReferenceImages()[0];
}

}

bool CMeasurement3DLine::IsFinitePoint(const zolib::Point3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool CMeasurement3DLine::GetImagePlane(const odm::Image& image, zolib::Plane& plane)
{
    const ImagePlaneGeometry* geometry = image.GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid())
        return false;
    plane = geometry->GetPlane();
    return true;
}

CMeasurementPointGroup* CMeasurement3DLine::FindGroupOfPoint(std::int32_t globalIndex, std::int32_t& local) const
{
    std::int32_t first = 0;
    for (std::int32_t index = 0; index < GetGroupCount(); ++index) {
        CMeasurementPointGroup* group = GetGroup(index);
        const std::int32_t count = group->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count) {
            local = globalIndex - first;
            return group;
        }
        first += count;
    }
    return nullptr;
}

bool CMeasurement3DLine::GetGroupPlaneForVisibility(std::int32_t index, zolib::Plane& plane) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    if (group == nullptr)
        return false;
    if (const GroupImage image(*group); image.get() != nullptr && GetImagePlane(*image.get(), plane))
        return true;
    if (IsSamePlaneValue(group->GetPlane(), UnplacedPlane()))
        return false;
    plane = group->GetPlane();
    return true;
}

std::int32_t CMeasurement3DLine::GetVisiblePointsOnImageWithoutPlane(const odm::Image& image, std::int32_t frame) const
{
    // Without a plane the points are fractions of the one image they were placed on.
    const utility::intrusive_ptr<odm::Image> own = GetGroup(0)->GetImage();
    if (!odm::IsSameImage(own.get(), &image))
        return VisiblePointMask::kNotShown;
    std::int32_t mask = 0;
    for (std::int32_t index = 0; index < GetGroupCount() && index < VisiblePointMask::kHighestBit; ++index)
        if (frame == -1 || GetGroup(index)->GetFrame() == frame)
            mask |= std::int32_t{1} << index;
    return VisiblePointMask::OrNotShown(mask);
}

bool CMeasurement3DLine::IsNearPointShown(std::int32_t index, const odm::Image& image, const zolib::Plane& imagePlane,
                                          const zolib::Point3& point, double distance) const
{
    zolib::Plane plane;
    if (!GetGroupPlaneForVisibility(index, plane) ||
        !zolib::IsSameOrOppositeDirection(plane.GetNormal(), imagePlane.GetNormal(), kNormalTolerance))
        return false;
    // Whether another image of the series lies nearer decides a point off the plane; the search
    // runs only for those.
    return distance == 0 || !HasNearerImage(image.GetSeries().get(), point, distance);
}

std::int32_t CMeasurement3DLine::GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t)
{
    // A question is asked for every slice a user scrolls past, so its common path takes no lock
    // and counts no object: the image's plane is read once, its series is only compared, a
    // group's own image is read without counting it, and a group's plane is read only for a point
    // near the image's plane.
    const std::vector<std::unique_ptr<CMeasurementPointGroup>>& groups = GetGroups();
    if (image == nullptr || groups.empty())
        return VisiblePointMask::kNotShown;
    const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid())
        return GetVisiblePointsOnImageWithoutPlane(*image, frame);
    const zolib::Plane imagePlane = geometry->GetPlane();
    const bool anyFrame = frame == -1;
    // The frames of an enhanced object are images of their own, told apart by their planes.
    const bool byFrame = !anyFrame && !image->IsEnhancedMultiFrame();
    const bool onFirstFrame = anyFrame || frame == groups.front()->GetFrame();
    // An image that neither replaced another nor was replaced is a group's image only as the very
    // object the group holds; only an image among replacements needs the comparison that follows
    // the links.
    const bool amongReplacements = image->HasLinkedImage() || image->HasReplacedImage();
    const std::int32_t count = std::min(static_cast<std::int32_t>(groups.size()), VisiblePointMask::kHighestBit);
    std::int32_t mask = 0;
    for (std::int32_t index = 0; index < count; ++index) {
        const CMeasurementPointGroup& group = *groups[static_cast<std::size_t>(index)];
        if (!image->IsInSeries(group.GetSeries().get()) || (byFrame && group.GetFrame() != frame))
            continue;
        const std::int32_t bit = std::int32_t{1} << index;
        if (onFirstFrame && (amongReplacements ? IsGroupOnImage(group, image) : group.HoldsImage(image))) {
            mask |= bit;
            continue;
        }
        const std::vector<zolib::Point3>& points = group.GetPoints();
        if (points.empty())
            continue;
        // A point farther than the limit from the image's plane shows on no parallel image, so
        // the distance decides most groups and the group's plane is read only for the others.
        const zolib::Point3& point = points.front();
        const double distance = std::fabs(imagePlane.SignedDistance(point));
        if (distance < kNearImage && IsNearPointShown(index, *image, imagePlane, point, distance))
            mask |= bit;
    }
    return VisiblePointMask::OrNotShown(mask);
}

std::int32_t CMeasurement3DLine::GetVisiblePointsOnSection(const ISection* section, double slab, std::int32_t)
{
    const std::int32_t count = GetGroupCount();
    if (section == nullptr || count == 0)
        return VisiblePointMask::kNotShown;
    measurements::SectionServices& sections = measurements::GetSectionServices();
    ImagePlaneGeometry geometry;
    if (!sections.GetSectionPlaneGeometry(*section, geometry) || !geometry.IsValid())
        return VisiblePointMask::kNotShown;
    const std::array<zolib::Point3, 4> corners = GetSectionCorners(geometry);
    const zolib::Plane sectionPlane = section->GetPlane();
    const utility::intrusive_ptr<odm::SeriesBase_C> source = sections.GetSourceSeries(*section);
    const odm::Series* sourceSeries = source.get();
    std::int32_t mask = 0;
    for (std::int32_t index = 0; index < count && index < VisiblePointMask::kHighestBit; ++index) {
        zolib::Plane plane;
        if (sourceSeries == nullptr || GetGroup(index)->GetSeries().get() != sourceSeries ||
            !GetGroupPlaneForVisibility(index, plane))
            continue;
        const bool onSection = slab > 0 ? IsPlaneInSlab(plane, sectionPlane, slab) : AreCornersOnPlane(corners, plane);
        if (onSection)
            mask |= std::int32_t{1} << index;
    }
    return VisiblePointMask::OrNotShown(mask);
}

bool CMeasurement3DLine::IsShownOnSectionView(CBaseView* view)
{
    if (GetGroupCount() == 0)
        return true;
    if (view == nullptr)
        return false;
    measurements::SectionServices& sections = measurements::GetSectionServices();
    const ISection* section = sections.GetSectionOfView(*view);
    if (section == nullptr)
        return false;
    const CMeasurementPointGroup& first = *GetGroup(0);
    const utility::intrusive_ptr<odm::SeriesBase_C> source = sections.GetSourceSeries(*section);
    const utility::intrusive_ptr<odm::Image> image = GetReferenceImage(first);
    if (!source || static_cast<const odm::Series*>(source.get()) != first.GetSeries().get() || !image)
        return false;
    odm::ImageList_C::ImageVector slices;
    const std::int32_t sliceCount = sections.GetSliceCount(*section);
    slices.reserve(static_cast<std::size_t>(std::max(sliceCount, 0)));
    for (std::int32_t index = 0; index < sliceCount; ++index)
        slices.push_back(sections.GetSlice(*section, index));
    if (slices.empty())
        return false;
    const utility::intrusive_ptr<odm::ImageList_C> list(new odm::ImageList_C(std::move(slices)));
    const std::vector<odm::ImageReferenceKey> range =
        list->GetKeyRange(list->GetFirst().get(), list->GetAt(static_cast<std::int64_t>(list->size()) - 1).get());
    return odm::KeyRangeContains(odm::GetImageReferenceKey(*image), range);
}

bool CMeasurement3DLine::GetPoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                  std::int32_t flags)
{
    const std::int32_t count = GetGroupCount();
    if (view == nullptr || count == 0 || group >= count || group < -1)
        return false;
    const CMeasurementPointGroup& found = *GetGroup(group == -1 ? count - 1 : group);
    if (point < 0 || point >= found.GetPointCount())
        return false;
    const ImagePlaneGeometry* viewGeometry = GetViewPlaneGeometry(LabelView::AsBitmapView(view));
    const bool viewHasGeometry = viewGeometry != nullptr && viewGeometry->IsValid();
    if ((flags & measurements::kPointStrict) == 0) {
        if (GetVisiblePoints(view, flags) < 1)
            return false;
    } else {
        auto* context = dynamic_cast<CViewContext*>(view);
        if (context == nullptr || dynamic_cast<CViewTransformation*>(view) == nullptr ||
            context->GetCurrentSeries().get() != found.GetSeries().get())
            return false;
        const utility::intrusive_ptr<odm::Image> own = found.GetImage();
        const bool groupHasGeometry = own && own->HasPlaneGeometry();
        if (groupHasGeometry != viewHasGeometry)
            return false;
        if (!groupHasGeometry) {
            const utility::intrusive_ptr<odm::Image> shown = context->GetCurrentImage();
            if (!own || !odm::IsSameImage(shown.get(), own.get()))
                return false;
        }
    }
    const zolib::Point3 stored = found.GetPoint(point);
    // Points read from a foreign item may be no numbers; such a point has no place on a view.
    if (!IsFinitePoint(stored))
        return false;
    zolib::Point2 onView;
    if (IsBoundToView(view)) {
        onView = found.GetPoint2DOnView(point, view);
    } else {
        const MeasurementViewKind kind = ClassifyView(view);
        if (kind == MeasurementViewKind::Image && !viewHasGeometry)
            onView = zolib::Point2{stored.x, stored.y};
        else if ((kind == MeasurementViewKind::Image || kind == MeasurementViewKind::Section) && viewHasGeometry)
            onView = viewGeometry->PatientToImage(stored);
        else
            return false;
    }
    if (!std::isfinite(onView.x) || !std::isfinite(onView.y))
        return false;
    out = zolib::Point3{onView.x, onView.y, 0.0};
    return true;
}
