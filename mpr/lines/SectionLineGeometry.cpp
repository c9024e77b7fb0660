// Where a section line lies in a view: the plane met with the view's image plane and clipped to a
// box, the owner's viewing direction, and the handles and indicators along the line.
//
// Image coordinates are those of the view's shown frame (the units its zoom/pan stage maps to the
// client area), so that lengths along a line and the projection of a point onto it keep the
// frame's proportions; the plane geometry's normalised coordinates would not.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineViewGeometry.h"

#include "core/geometry/Line3.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/CSection.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/VoxelVolume.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/CReferenceLineDrawer.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"

#include <cmath>
#include <vector>

namespace mpr {

namespace {

using ViewGeometry = SectionLineViewGeometry;

// The 3D view a section view or an image view is linked to, as each finds its own; none for
// every other kind of view.
IFrameView* Linked3DViewOf(CBaseView& view)
{
    if (auto* sectionView = dynamic_cast<CSectionView*>(&view))
        return sectionView->GetLinked3DView();
    if (auto* imageView = dynamic_cast<CImageView*>(&view))
        return imageView->FindLinkedView();
    return nullptr;
}
}

bool SectionLine::ClipToBox(CBaseView& view, const zolib::Line3& line, zolib::Point3& from, zolib::Point3& to) const
{
    std::vector<zolib::Point3> corners;
    if (odm::VoxelVolume* volume = m_section != nullptr ? m_section->GetVolume() : nullptr) {
        for (int corner = 0; corner < 8; ++corner)
            corners.push_back(volume->GetCorner(corner));
    } else if (Is3DSection()) {
        if (IFrameView* linked = Linked3DViewOf(view)) {
            if (const auto box = GetThreeDViewServices().GetRotationCentreBox(*linked))
                corners.assign(box->begin(), box->end());
        }
    }
    // Without any box the line has no extent to show: no segment, so nothing is drawn or hit.
    return views::CReferenceLineDrawer::ClipLineToBox(line, corners, from, to);
}

std::optional<SectionLineSegment> SectionLine::GetSegment(CBaseView& view, bool inPixels, double offset,
                                                          bool wantDirection) const
{
    const ViewGeometry target(view);
    if (!target.IsUsable() || m_section == nullptr)
        return std::nullopt;
    const zolib::Plane moved(m_plane.A(), m_plane.B(), m_plane.C(), m_plane.D() + offset);
    zolib::Line3 line;
    if (target.geometry->GetPlane().IntersectPlane(moved, line) == zolib::Plane::kNone)
        return std::nullopt;
    zolib::Point3 from;
    zolib::Point3 to;
    if (!ClipToBox(view, line, from, to))
        return std::nullopt;
    SectionLineSegment segment{target.ToImage(from), target.ToImage(to), {}};
    if (inPixels) {
        segment.first = target.ToPixels(segment.first);
        segment.second = target.ToPixels(segment.second);
    }
    if (!wantDirection || m_owner == nullptr)
        return segment;
    const ViewGeometry owner(*m_owner);
    RECT client{};
    if (::IsWindow(m_owner->GetSafeHwnd()) != FALSE)
        m_owner->GetClientRect(&client);
    if (!owner.IsUsable() || client.right <= client.left || client.bottom <= client.top)
        return segment;
    const auto corner = [&owner](LONG x, LONG y) {
        return owner.FromPixels({static_cast<double>(x), static_cast<double>(y)});
    };
    const zolib::Point3 bottomLeft = corner(client.left, client.bottom);
    const zolib::Point3 bottomRight = corner(client.right, client.bottom);
    const zolib::Point3 topLeft = corner(client.left, client.top);
    const zolib::Point3 normal =
        zolib::Point3::Cross((bottomRight - bottomLeft).Normalized(), (topLeft - bottomLeft).Normalized());
    zolib::Point2 direction =
        target.ToPixels(target.ToImage(bottomLeft + normal)) - target.ToPixels(target.ToImage(bottomLeft));
    direction.Normalize();
    segment.direction = direction;
    return segment;
}

std::optional<SectionLineHandles> SectionLine::GetHandles(CBaseView& view, bool inPixels) const
{
    const std::optional<SectionLineSegment> segment = GetSegment(view, false, 0.0, false);
    if (!segment)
        return std::nullopt;
    const zolib::Point2 a = segment->first;
    const zolib::Point2 b = segment->second;
    const double length = zolib::Point2::Distance(a, b);
    zolib::Point2 unit = b - a;
    unit.Normalize();
    SectionLineHandles result;
    result.indicators = {Along(a, unit, length / 2 - length * m_indicatorFraction),
                         Along(a, unit, length / 2 + length * m_indicatorFraction)};
    const CSegment* viewSegment = view.GetSegment();
    const bool orthogonal = IsOrthogonal();
    if (Is3DSection() || (orthogonal && (viewSegment == nullptr || !viewSegment->IsLinkedPair()))) {
        result.handles = {a, b};
    } else if (orthogonal) {
        const ViewGeometry target(view);
        const double centre = zolib::Point2::Dot(target.ToImage(GetOrthogonalCentre()) - a, unit);
        result.handles = {Along(a, unit, centre - length * m_handle1Fraction),
                          Along(a, unit, centre + length * m_handle2Fraction)};
    } else {
        result.handles = {Along(a, unit, length / 2 - length * m_handle1Fraction),
                          Along(a, unit, length / 2 + length * m_handle2Fraction)};
    }
    if (inPixels) {
        const ViewGeometry target(view);
        for (zolib::Point2& point : result.indicators)
            point = target.ToPixels(point);
        for (zolib::Point2& point : result.handles)
            point = Rounded(target.ToPixels(point));
    }
    return result;
}

}
