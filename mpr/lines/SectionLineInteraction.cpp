// The mouse on the section lines: hit tests, the hover highlight, and the drags that move, turn
// and thicken a section.
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/lines/SectionLineViewGeometry.h"

#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "core/geometry/Line2.h"
#include "core/geometry/Point3.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "mpr/neighbours/ThreeDViews.h"
#include "mpr/sections/CSection.h"
#include "mpr/sections/ThreadFramePanes.h"
#include "mpr/views/CSectionView.h"
#include "settings/CachedGetters.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mpr {

namespace {

// A handle is met within this squared pixel distance, a slab edge within this pixel distance.
constexpr int kHandleReachSquared = 18;
// The handle's reach is squared, so 18 stands for about 4.2 pixels; this one is a plain distance,
// as IsNearSegment takes it.
constexpr double kSlabEdgeReach = 5.0;
// Two lines closer in angle than this whose feet of the pointer lie closer than this in pixels
// lie on one another: only the nearer takes the pointer.
constexpr double kCollinearAngle = 0.02;
constexpr double kCollinearFeet = 2.0;
// The handles keep their places on the screen after a move while both lie this near the moved
// line, in image units.
constexpr double kHandleFollowReach = 3.0;
// Rotation in orthogonal mode keeps the handles this far from the centre, as line fractions;
// free rotation keeps them within half the line either side.
constexpr double kOrthogonalHandleMinimum = 0.1;
constexpr double kOrthogonalHandleMaximum = 0.45;
constexpr double kFreeHandleLimit = 0.5;
// A slab is never thinner than this, in millimetres.
constexpr double kThinnestSlab = 2.0;

bool IsOfViewType(CBaseView& view, frames::ViewType type)
{
    return frames::HasViewTypeBits(view.GetViewType(), type);
}

// The mouse tools whose press may take a hovered line into a drag, and that such a drag gives
// back to when it ends.
bool StartsSectionLineDrag(int code)
{
    // Each code here is also a hover code, so the hover has already set the lines' states when a
    // press under one of these tools asks for a drag.
    return code == frames::VM_UNKNOWN || code == frames::VM_ROTATE || code == frames::VM_SECT_PLANE_MOVE ||
           code == frames::VM_MANUAL_REGISTRATION_COMBINE || code == frames::VM_CPR_ADD_POINT ||
           code == frames::VM_CPR_EDIT_POINT;
}

// The action codes under which a mouse move is a hover over the lines, not a drag of them.
bool IsHoverCode(int code)
{
    // VM_ACTIVE_SECTION_LINE is left to the default, and that is what turns a move into a drag
    // step in the tracker's HitTest. The shutter and stack codes highlight the lines too, but
    // BeginDrag refuses them.
    switch (code) {
    case frames::VM_UNKNOWN:
    case frames::VM_ROTATE:
    case frames::VM_SECT_PLANE_MOVE:
    case frames::VM_MANUAL_REGISTRATION_COMBINE:
    case frames::VM_SHUTTER_RECTANGLE:
    case frames::VM_SHUTTER_ELLIPSE:
    case frames::VM_STACK:
    case frames::VM_SHUTTER_HI:
    case frames::VM_CPR_ADD_POINT:
    case frames::VM_CPR_EDIT_POINT:
        return true;
    default:
        return false;
    }
}

zolib::Line2 LineOf(const SectionLineSegment& segment)
{
    return zolib::Line2(segment.first, segment.second);
}

// Measured to the segment, not to its endless line: a pointer beyond an end is as far away as that
// end. HoverTest compares lines by this when several are met at once.
double SegmentDistance(const SectionLineSegment& segment, const zolib::Point2& point)
{
    return std::sqrt(LineOf(segment).SegmentDistanceSquared(point));
}

// The parameter of the point's foot along A-B from A, in the units of the segment.
double ParameterAlong(const zolib::Point2& a, const zolib::Point2& b, const zolib::Point2& point)
{
    // The result is not clamped. With A at (0,0) and B at (10,0), the point (3,4) gives 3 and
    // (-2,5) gives -2; values below 0 or above the length mean a foot beyond an end, and callers
    // test or clamp for that. A segment without length has no direction to normalise and gives 0.
    zolib::Point2 unit = b - a;
    if (unit.LengthSquared() <= 0.0)
        return 0.0;
    unit.Normalize();
    return zolib::Point2::Dot(point - a, unit);
}

// The double arrow across the line that a hover of it shows, by the slope of its pixel segment:
// steeper than `steep` (dx / dy) counts as horizontal, flatter than `flat` as vertical.
// The slopes where a line's arrow turns from upright to diagonal to level: tan 67.5° and
// tan 22.5° for a line, tan 60° and tan 30° for a slab edge.
constexpr double kLineCursorSteep = 2.41;
constexpr double kLineCursorFlat = 0.41;
constexpr double kEdgeCursorSteep = 1.73;
constexpr double kEdgeCursorFlat = 0.57;

// Takes a pixel segment. With dx 100 and dy 50 the ratio is 2: below 2.41, so a line shows a
// diagonal arrow, but above 1.73, so a slab edge shows the upright one.
std::uint16_t CursorAcross(const SectionLineSegment& segment, double steep, double flat)
{
    const double dx = segment.second.x - segment.first.x;
    const double dy = segment.second.y - segment.first.y;
    if (std::fabs(dx) < 1e-6)
        return kLineCursorWestEast;
    // The flat test must come before the division, which would otherwise divide by zero on a level
    // line.
    if (std::fabs(dy) < 1e-6 || std::fabs(dx / dy) > steep)
        return kLineCursorNorthSouth;
    if (std::fabs(dx / dy) < flat)
        return kLineCursorWestEast;
    // Pixel y grows downwards, so a positive ratio is a line that falls to the right, and the
    // arrow across it points north-east and south-west.
    return dx / dy > 0 ? kLineCursorNorthEastSouthWest : kLineCursorNorthWestSouthEast;
}

// Null when the thread's frame is of another kind; DragStep then repaints without opening a batch.
CGenericFrameWnd* ThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
}

utility::intrusive_ptr<odm::Series> ShownSeriesOf(CBaseView& view)
{
    auto* context = dynamic_cast<CViewContext*>(&view);
    return context != nullptr ? context->GetShownObject(true) : nullptr;
}

} // namespace

// --- One line ----------------------------------------------------------------------------------------

SectionLineHit SectionLine::HitTest(CBaseView& view, const zolib::Point2& point) const
{
    // The parts are tried in a fixed order and the first that fits wins: handles, the line, then
    // for each side the slab edge and the slab between it and the line. The pixel segment is
    // filled in even on a miss, since the tracker measures distances with it. A line without a
    // segment in this view gives the default hit.
    SectionLineHit hit;
    const std::optional<SectionLineSegment> segment = GetSegment(view, true, 0.0, false);
    if (!segment)
        return hit;
    hit.segment = *segment;
    const zolib::Point2& a = segment->first;
    const zolib::Point2& b = segment->second;
    // The user's setting governs the line and the stretches beyond the handles; the handles and
    // slab edges have reaches of their own.
    const double reach = Settings::GetMouseActionZoneSensitivityPx();
    const bool orthogonal = IsOrthogonal();

    if (!Is3DSection()) {
        const CSegment* viewSegment = view.GetSegment();
        const bool linkedPair = viewSegment != nullptr && viewSegment->IsLinkedPair();
        // In orthogonal mode without a linked pair the handles would be the two ends of the line,
        // and Rotate refuses to turn there, so none is offered and the ends count as part of the
        // line.
        const std::optional<SectionLineHandles> handles =
            !orthogonal || linkedPair ? GetHandles(view, true) : std::nullopt;
        if (handles) {
            const double length = zolib::Point2::Distance(a, b);
            // Orthogonal handles are placed from the projected centre, so one may fall off the
            // clipped line. With length 200, the centre at 20 and a fraction of 0.3, the first
            // handle lands at 20 - 60 = -40 and takes no part, and neither does its stretch.
            const auto takesPart = [&](const zolib::Point2& handle) {
                if (!orthogonal)
                    return true;
                const double t = ParameterAlong(a, b, handle);
                return t >= 0.0 && t <= length;
            };
            // The first handle with the stretch towards A, then the second towards B.
            const std::array<zolib::Point2, 2> ends{a, b};
            for (std::size_t side = 0; side < 2; ++side) {
                const zolib::Point2& handle = handles->handles[side];
                if (!takesPart(handle))
                    continue;
                // The cast drops the fraction before comparing, so a squared distance of 18.9
                // still meets the handle and 19 does not.
                if (static_cast<int>(zolib::Point2::DistanceSquared(point, handle)) <= kHandleReachSquared) {
                    hit.part = kPartHandle;
                    hit.grabbedPart = side == 0 ? kGrabbedFirstHandle : kGrabbedSecondHandle;
                    return hit;
                }
                // In orthogonal mode the stretch from a handle out to its end turns the section
                // too, and what lies between the handles moves it. In free mode the stretches
                // belong to the line.
                if (orthogonal && zolib::Line2(handle, ends[side]).IsNearSegment(point, reach)) {
                    hit.part = kPartHandle;
                    hit.grabbedPart = side == 0 ? kGrabbedFirstStretch : kGrabbedSecondStretch;
                    return hit;
                }
            }
        }
    }

    // Tested after the handles, because they lie on the line and it would otherwise take the
    // pointer from them.
    if (LineOf(*segment).IsNearSegment(point, reach)) {
        hit.part = kPartLine;
        hit.grabbedPart = kGrabbedWholeLine;
        return hit;
    }

    // The slab can be met only while it has a thickness and the line is already highlighted or its
    // edges are switched on. So a first hover has to find the line or a handle before a later one
    // can find an edge.
    if (m_thickness <= 0.0 || (m_state <= 0 && !m_slabEdgesShown))
        return hit;
    const zolib::Line2 centre = LineOf(*segment);
    // The offset is added to the plane's D by GetSegment: a thickness of 10 gives edges at +5 and
    // -5. Where a thin slab brings both edges within reach, the plus edge is the one reported.
    for (const auto& [offset, part] :
         {std::pair{m_thickness / 2, kPartSlabEdgePlus}, std::pair{-m_thickness / 2, kPartSlabEdgeMinus}}) {
        const std::optional<SectionLineSegment> edgeSegment = GetSegment(view, true, offset, false);
        if (!edgeSegment)
            continue;
        const zolib::Line2 edge = LineOf(*edgeSegment);
        if (edge.IsNearSegment(point, kSlabEdgeReach)) {
            hit.part = part;
            hit.grabbedPart = kGrabbedWholeLine;
            return hit;
        }
        // Between the line and this edge, beside one of the two segments.
        const double between = centre.DistanceToPoint(edgeSegment->first);
        // The two distances are to endless parallel lines. With the edge 20 pixels from the line,
        // a point 8 from the line and 12 from the edge is inside; a point 8 off on the other side
        // is 28 from the edge and is not. The foot on one of the segments keeps the band from
        // running on past both ends.
        if (centre.DistanceToPoint(point) < between && edge.DistanceToPoint(point) < between &&
            (centre.SegmentContains(centre.ProjectPoint(point)) || edge.SegmentContains(edge.ProjectPoint(point)))) {
            hit.part = kPartSlab;
            hit.grabbedPart = kGrabbedWholeLine;
            return hit;
        }
    }
    return hit;
}

void SectionLine::BeginDrag(const std::optional<zolib::Point2>& imagePoint)
{
    // Dropping the start plane makes the first Rotate step of this drag take its pivot, grip and
    // axes afresh; a leftover would turn the section from the previous drag's start.
    m_rotationStartPlane.reset();
    if (imagePoint)
        m_lastMouse = *imagePoint;
}

bool SectionLine::DragStep(const zolib::Point2& point, CBaseView& view)
{
    // The result is true only when the drag has ended here because the view lost the capture; an
    // ordinary step returns false.
    if (!AppliesTo(view))
        return false;
    if (m_state > 0 && ::GetCapture() != view.GetSafeHwnd()) {
        // The capture went elsewhere (another window, a menu, a dialog): the button's release
        // will not come here, so the drag ends now as the release would end it.
        EndDrag(view, point);
        return true;
    }
    // The state was set by the hover before the press and picks the kind of drag. For a slab edge
    // the signed half thickness tells ChangeThickness which of the two edges is being pulled.
    switch (m_state) {
    case kPartLine:
        Move(point, view);
        break;
    case kPartHandle:
        Rotate(point, view);
        break;
    case kPartSlabEdgePlus:
        ChangeThickness(point, view, m_thickness / 2);
        break;
    case kPartSlabEdgeMinus:
        ChangeThickness(point, view, -m_thickness / 2);
        break;
    default:
        break;
    }
    return false;
}

void SectionLine::EndDrag(CBaseView& view, const zolib::Point2& point)
{
    // Ends the mouse action but leaves the line's state alone, so the highlight stays until a
    // hover or ClearHighlight changes it.
    const POINT at{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
    if (view.GetActionCode(0, at) == frames::VM_ACTIVE_SECTION_LINE) {
        const CGenericFrameWnd* frame = view.GetFrame();
        const int previous = frame != nullptr ? frame->GetLastViewMode() : frames::VM_UNKNOWN;
        // Only a tool that could have started the drag is given back: after VM_ROTATE the view
        // returns to rotating, while a last mode such as VM_STACK leaves it at VM_UNKNOWN.
        view.SetCurrentAction(
            previous != frames::VM_UNKNOWN && StartsSectionLineDrag(previous) ? previous : frames::VM_UNKNOWN, true);
    }
    m_rotationStartPlane.reset();
}

void SectionLine::Move(const zolib::Point2& point, CBaseView& view)
{
    if (!IsOfViewType(view, frames::ViewType::Image) && !IsOfViewType(view, frames::ViewType::Section))
        return;
    const SectionLineViewGeometry target(view);
    if (!target.IsUsable() || m_section == nullptr)
        return;
    // The plane is fetched again and the handles are computed from it before anything moves; their
    // old places are needed below to carry them along with the mouse.
    m_plane = m_section->GetPlane();
    const std::optional<SectionLineHandles> handles = GetHandles(view, false);
    const zolib::Point2 m = target.PixelsToImage(point);
    const zolib::Point3 patient = target.ToPatient(m);

    // The 3D view's services do the moving here. The depth range and the handle fractions play no
    // part in this case, but the mouse position is still kept for the next step.
    if (Is3DSection()) {
        if (m_owner != nullptr && IsOfViewType(*m_owner, frames::ViewType::ThreeD))
            GetThreeDViewServices().MoveSectionPlane(*m_owner, *m_section, patient);
        m_lastMouse = m;
        return;
    }

    // The moved plane keeps its orientation and takes only a new D, so that it runs through the
    // point under the mouse.
    zolib::Plane moved = m_section->GetPlane();
    moved.PassThrough(patient);
    if (m_section->IsDepthRangeValid()) {
        // Depth is -D. With a range of -40 to 60, a mouse that gives D = -75 means depth 75, which
        // is cut to 60, and the plane is rebuilt with D = -60.
        const double depth = std::clamp(-moved.D(), m_section->GetDepthMinimum(), m_section->GetDepthMaximum());
        moved = zolib::Plane(moved.A(), moved.B(), moved.C(), -depth);
    }
    const bool orthogonal = IsOrthogonal();
    if (auto* owner = dynamic_cast<CSectionView*>(m_owner)) {
        // In orthogonal mode the owner gets its own current in-plane axes along with the plane; in
        // free mode it gets none.
        if (orthogonal) {
            const ISectionView::Axes axes = owner->GetInPlaneAxes();
            m_axis1 = axes.first;
            m_axis2 = axes.second;
            owner->SetPlane(moved, false, &axes);
        } else {
            owner->SetPlane(moved, false, static_cast<const ISectionView::Axes*>(nullptr));
        }
        // Read back from the section instead of copied from the local plane, so that the segment
        // below is cut with the plane the section really holds.
        m_plane = m_section->GetPlane();
    }

    // Free handles are stored as fractions from the middle of the clipped line, and a move can
    // change both its middle and its length. The fractions are worked out again so that the
    // handles travel with the mouse. Orthogonal handles are measured from the centre and keep
    // theirs.
    if (!orthogonal && handles) {
        const zolib::Point2 shift = m - m_lastMouse;
        const zolib::Point2 first = handles->handles[0] + shift;
        const zolib::Point2 second = handles->handles[1] + shift;
        if (const std::optional<SectionLineSegment> segment = GetSegment(view, false, 0.0, false)) {
            const zolib::Line2 line = LineOf(*segment);
            const double length = zolib::Point2::Distance(segment->first, segment->second);
            // Near the moved segment itself, not merely its line: a handle beyond an end would
            // take a fraction past the line.
            constexpr double kReachSquared = kHandleFollowReach * kHandleFollowReach;
            if (length > 0.0 && line.SegmentDistanceSquared(first) <= kReachSquared &&
                line.SegmentDistanceSquared(second) <= kReachSquared) {
                m_handle2Fraction = (ParameterAlong(segment->first, segment->second, second) - length / 2) / length;
                m_handle1Fraction = (length / 2 - ParameterAlong(segment->first, segment->second, first)) / length;
            }
        }
    }
    m_lastMouse = m;
}

void SectionLine::Rotate(const zolib::Point2& point, CBaseView& view)
{
    // The handle and stretch codes are tested as one continuous range, so their order in the
    // enumeration matters; a grab of the whole line must fall outside it.
    if (m_grabbedPart < kGrabbedFirstHandle || m_grabbedPart > kGrabbedSecondStretch || Is3DSection() ||
        m_section == nullptr)
        return;
    const bool orthogonal = IsOrthogonal();
    const CSegment* viewSegment = view.GetSegment();
    if (orthogonal && (viewSegment == nullptr || !viewSegment->IsLinkedPair()))
        return;
    auto* owner = dynamic_cast<CSectionView*>(m_owner);
    const SectionLineViewGeometry target(view);
    if (owner == nullptr || !target.IsUsable())
        return;
    const zolib::Point2 m = target.PixelsToImage(point);
    const zolib::Point3 mouse = target.ToPatient(m);
    m_plane = m_section->GetPlane();

    // Taken once for each drag. Later steps turn these starting axes by the full angle from the
    // grip to the mouse, not the previous step's result, so rounding errors do not add up over a
    // long drag.
    if (!m_rotationStartPlane) {
        const std::optional<SectionLineHandles> handles = GetHandles(view, false);
        if (!handles)
            return;
        m_rotationStartPlane = m_section->GetPlane();
        m_pivot = handles->handles[0];
        m_grip = handles->handles[1];
        // The pivot is the handle opposite the one held. It starts as the first handle, which
        // suits a grab on the second side, and is swapped for a grab on the first.
        if (m_grabbedPart == kGrabbedFirstHandle || m_grabbedPart == kGrabbedFirstStretch)
            std::swap(m_pivot, m_grip);
        // In orthogonal mode the section turns about the centre, whichever handle or stretch is
        // held.
        if (orthogonal)
            m_pivot = target.ToImage(GetOrthogonalCentre());
        const ISectionView::Axes axes = owner->GetInPlaneAxes();
        m_axis1 = axes.first;
        m_axis2 = axes.second;
    }

    const zolib::Point3 pivot = target.ToPatient(m_pivot);
    const zolib::Point3 grip = target.ToPatient(m_grip);
    const zolib::Point3 toMouse = (mouse - pivot).Normalized();
    const zolib::Point3 toGrip = (grip - pivot).Normalized();
    const zolib::Point3 axis = zolib::Point3::Cross(toMouse, toGrip);
    // With the mouse in line with the grip, on the same side of the pivot or the opposite one, the
    // cross product vanishes and there is no axis to turn about, so the step is skipped.
    if (axis.Length() < 1e-6)
        return;
    // The turn that takes the grip's direction onto the mouse's: about -axis by their angle.
    const double angle = std::acos(std::clamp(zolib::Point3::Dot(toMouse, toGrip), -1.0, 1.0));
    // The cross product runs from mouse to grip and must be reversed. With the grip along x and
    // the mouse along y it is -z; reversed to +z, a quarter turn carries x onto y.
    const zolib::Point3 unit = axis.Normalized() * -1.0;
    // Directions turn about the axis through the origin.
    ISectionView::Axes turned{m_axis1, m_axis2};
    zolib::RotateAboutAxis(turned.first, zolib::Point3{}, unit, angle);
    zolib::RotateAboutAxis(turned.second, zolib::Point3{}, unit, angle);
    // The new normal comes from the turned axes in both modes, though they are handed to the owner
    // only in orthogonal mode. Parallel or zero axes give no normal, and the section then stays as
    // it is.
    const zolib::Point3 normal = zolib::Point3::Cross(turned.first, turned.second);
    if (normal.Length() < 1e-12)
        return;
    // Built through the pivot, so that the pivot stays on the line while the rest turns around it.
    const zolib::Plane plane(pivot, normal.Normalized());
    owner->SetPlane(plane, false, orthogonal ? &turned : nullptr);
    m_section->RefreshViews(&view, true);
    m_plane = m_section->GetPlane();

    // The turned line is clipped anew and may have another length, so the handle fractions are
    // worked out again from where the mouse and the pivot now fall along it.
    if (const std::optional<SectionLineSegment> segment = GetSegment(view, false, 0.0, false)) {
        zolib::Point2 a = segment->first;
        zolib::Point2 b = segment->second;
        // Swapping the ends lets one set of formulas serve both handles, with the mouse always on
        // the far side. On a line of 200 with the first handle held 40 from the original start and
        // the pivot at 150, the parameters become 160 and 50, the fractions 0.3 and 0.25, and the
        // swap further down assigns them to the first and second handle.
        if (m_grabbedPart == kGrabbedFirstHandle)
            std::swap(a, b);
        const double length = zolib::Point2::Distance(a, b);
        if (length > 0.0) {
            const double atMouse = ParameterAlong(a, b, m);
            const double atPivot = ParameterAlong(a, b, m_pivot);
            if (orthogonal) {
                // A drag by a stretch turns the line without shifting the handles; a drag by a
                // handle sets both to the same distance from the centre.
                if (m_grabbedPart == kGrabbedFirstHandle || m_grabbedPart == kGrabbedSecondHandle) {
                    // The mouse is first brought onto the line. With length 200 and the centre at
                    // 90, a mouse at 150 gives 60 / 200 = 0.3; one at 260 counts as 200, gives
                    // 0.55 and is then held to 0.45.
                    const double distance = std::fabs(std::clamp(atMouse, 0.0, length) - atPivot) / length;
                    const double fraction = std::clamp(distance, kOrthogonalHandleMinimum, kOrthogonalHandleMaximum);
                    m_handle1Fraction = fraction;
                    m_handle2Fraction = fraction;
                }
            } else {
                double second = std::clamp((atMouse - length / 2) / length, -kFreeHandleLimit, kFreeHandleLimit);
                double first = std::clamp((length / 2 - atPivot) / length, -kFreeHandleLimit, kFreeHandleLimit);
                if (m_grabbedPart == kGrabbedFirstHandle)
                    std::swap(first, second);
                m_handle1Fraction = first;
                m_handle2Fraction = second;
            }
        }
    }
    RedrawViewNowOrBatched(view);
}

void SectionLine::ChangeThickness(const zolib::Point2& point, CBaseView& view, double offset)
{
    const SectionLineViewGeometry target(view);
    if (!target.IsUsable() || m_section == nullptr)
        return;
    const std::optional<SectionLineSegment> centreSegment = GetSegment(view, false, 0.0, false);
    const std::optional<SectionLineSegment> edgeSegment = GetSegment(view, false, offset, false);
    if (!centreSegment || !edgeSegment)
        return;
    const zolib::Line2 centre = LineOf(*centreSegment);
    const zolib::Point2 m = target.PixelsToImage(point);
    // How far, in image units, half the thickness reaches in this view; it is the scale that turns
    // mouse travel into millimetres.
    const double edgeDistance = centre.DistanceToPoint(LineOf(*edgeSegment).ProjectPoint(m));
    // An edge that lies on the line (a slab too thin for the view's grid) gives no scale to
    // measure the drag by; the thickness stays rather than becoming infinite or NaN.
    if (!(edgeDistance >= 1e-9))
        return;
    const double mouseDistance = centre.DistanceToPoint(m);
    const double lastDistance = centre.DistanceToPoint(m_lastMouse);
    // Works from the travel since the last accepted step, so that grabbing an edge slightly off
    // its line causes no jump. With a thickness of 10, the edge 25 units out, the last mouse at 25
    // and the new one at 30, the result is 10 * 30 / 25 = 12.
    double thickness = m_thickness * (mouseDistance + edgeDistance - lastDistance) / edgeDistance;
    // Rounds to whole millimetres after the lower limit: 12.4 becomes 12, 12.5 becomes 13 and 1.2
    // becomes 2.
    thickness = std::floor(std::max(thickness, kThinnestSlab) + 0.5);
    // Whole millimetres within the volume's depth: rounding must not carry a thickness past a
    // range that ends at a fraction of a millimetre.
    if (m_section->IsDepthRangeValid())
        thickness = std::min(thickness, std::floor(m_section->GetDepthMaximum() - m_section->GetDepthMinimum()));
    // Returning before m_lastMouse is updated lets small movements add up. At thickness 10 with
    // the edge 25 units out, one unit gives 10.4 and changes nothing; a second, still measured
    // from the old position, gives 10.8 and so 11. The negated comparison also stops a NaN.
    if (!(std::fabs(thickness - m_thickness) > 1e-6))
        return;
    const CMultipleViewPane* pane = view.GetPane();
    CSegmentManager* manager = pane != nullptr ? pane->GetSegmentManager() : nullptr;
    // The thickness is not stored in the line here. It goes through the segment manager to the
    // group of the section's own view, which may be another view than the one under the mouse;
    // without that view the step has no effect.
    ISegmentView* sectionView = manager != nullptr ? manager->FindSectionViewOfSection(m_section) : nullptr;
    if (sectionView == nullptr)
        return;
    const CSegment* segment = sectionView->GetSegment();
    manager->UpdateGroupOfView(sectionView, segment != nullptr ? segment->GetSlabMode() : 0, thickness);
    m_lastMouse = m;
}

// --- The tracker -------------------------------------------------------------------------------------

bool SectionLineTracker::HitTest(POINT point, CBaseView& view)
{
    // The result has two meanings: in a hover, that some line's highlight changed; in a drag step,
    // that a drag ended.
    if (IsHoverCode(view.GetActionCode(0, point)))
        return HoverTest(point, view);
    return DragStep(point, view);
}

bool SectionLineTracker::AreLinesSwitchedOn(CBaseView& view)
{
    // Curved reformation views follow a setting of their own. In a preserved paint the lines count
    // as switched off whatever the settings say, which stops hovers and drag steps alike.
    const bool switchedOn = frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::CurvedReformation)
                                ? Settings::GetIsSectionLineInCPRVisible()
                                : Settings::GetIsSectionLineVisible();
    return switchedOn && !view.IsPreservedPaint();
}

bool SectionLineTracker::HoverTest(POINT point, CBaseView& view)
{
    // Works in two passes. The first gives each line a provisional code, and a later line may take
    // the pointer from earlier ones; the second writes the outcome to the lines. The lines' states
    // are therefore still those of the previous hover during the hit tests, which
    // SectionLine::HitTest relies on to decide whether slab edges can be met.
    if (!AreLinesSwitchedOn(view))
        return false;
    m_state = kPartNothing;
    struct Result {
        SectionLine* line = nullptr;
        std::int32_t code = kPartNothing;
        SectionLineSegment segment;
    };
    std::vector<Result> results;
    results.reserve(m_lines.size());
    for (const auto& entry : m_lines)
        results.push_back({entry.second.get(), kPartNothing, {}});
    const zolib::Point2 at(point);
    std::int32_t lastGrabbed = kGrabbedNothing;

    // Whether an earlier line of the slab family lies at most as near as this one (it keeps the
    // pointer); the farther ones let go.
    const auto nearerSlabBefore = [&](std::size_t index) {
        const double distance = SegmentDistance(results[index].segment, at);
        for (std::size_t earlier = 0; earlier < index; ++earlier) {
            if ((results[earlier].code & kPartSlab) == 0)
                continue;
            if (SegmentDistance(results[earlier].segment, at) <= distance)
                return true;
            results[earlier].code = kPartNothing;
        }
        return false;
    };

    for (std::size_t index = 0; index < results.size(); ++index) {
        SectionLine& line = *results[index].line;
        // A line that is skipped keeps the code for nothing, so the second pass removes any
        // highlight it still has.
        if (!line.ShowsIn(view) || !line.AppliesTo(view))
            continue;
        const SectionLineHit hit = line.HitTest(view, at);
        results[index].segment = hit.segment;
        if (hit.part == kPartNothing)
            continue;
        lastGrabbed = hit.grabbedPart;
        if (hit.part == kPartLine) {
            bool lost = false;
            const zolib::Line2 mine = LineOf(hit.segment);
            for (std::size_t earlier = 0; earlier < index && !lost; ++earlier) {
                Result& other = results[earlier];
                if (other.code == kPartLine) {
                    const zolib::Line2 theirs = LineOf(other.segment);
                    if (mine.AngleTo(theirs) < kCollinearAngle &&
                        zolib::Point2::Distance(mine.ProjectPoint(at), theirs.ProjectPoint(at)) < kCollinearFeet) {
                        if (SegmentDistance(hit.segment, at) < SegmentDistance(other.segment, at))
                            other.code = kPartNothing;
                        else
                            lost = true;
                    }
                    // Lines that cross at a larger angle both keep the pointer.
                } else if ((other.code & kPartSlab) != 0 && other.line->GetState() > kPartSlab) {
                    // An earlier line whose slab edge was already highlighted keeps the pointer,
                    // so the edge does not slip away where another line crosses it. Other earlier
                    // slab hits give way to the line.
                    lost = true;
                } else {
                    other.code = kPartNothing;
                }
            }
            if (!lost) {
                results[index].code = kPartLine;
                m_state = kPartLine;
                m_cursorId = CursorAcross(hit.segment, kLineCursorSteep, kLineCursorFlat);
            }
        } else if (hit.part == kPartHandle) {
            // The same handle is still under the pointer: returning here skips the second pass and
            // leaves the states of the lines as they are.
            if (line.GetState() == kPartHandle && line.GetGrabbedPart() == hit.grabbedPart) {
                m_state = kPartHandle;
                return false;
            }
            // A handle outranks whatever the earlier lines had, and the break keeps later lines
            // from being asked at all.
            for (std::size_t earlier = 0; earlier < index; ++earlier)
                results[earlier].code = kPartNothing;
            results[index].code = kPartHandle;
            m_state = kPartHandle;
            break;
        } else if (hit.part == kPartSlab) {
            // The inside of a slab gives way to a line already met; between several slabs the one
            // whose centre line is nearest takes the pointer.
            if (m_state == kPartLine)
                continue;
            if ((m_state & kPartSlab) == 0 || !nearerSlabBefore(index)) {
                results[index].code = kPartSlab;
                m_state = kPartSlab;
            }
        } else if (m_state != kPartLine || line.GetState() == hit.part) {
            // A slab edge.
            if ((m_state & kPartSlab) != 0 && nearerSlabBefore(index))
                continue;
            // An edge that is accepted stands alone: the earlier lines let go, so that a thickness
            // drag changes one slab.
            if (m_state > kPartNothing)
                for (std::size_t earlier = 0; earlier < index; ++earlier)
                    results[earlier].code = kPartNothing;
            results[index].code = hit.part;
            m_state = hit.part;
            m_cursorId = CursorAcross(hit.segment, kEdgeCursorSteep, kEdgeCursorFlat);
        }
    }

    bool changed = false;
    int crossing = 0;
    for (Result& result : results) {
        SectionLine& line = *result.line;
        // Counted before the check for unchanged lines, so the crossing cursor also holds while
        // the pointer rests on the crossing.
        if (result.code == kPartLine)
            ++crossing;
        // The grabbed part is one value for the whole hover, taken from the last line that was
        // hit. A line is left alone only if both its code and that value are unchanged.
        if (result.code == line.GetState() && line.GetGrabbedPart() == lastGrabbed)
            continue;
        line.SetState(result.code);
        line.SetGrabbedPart(lastGrabbed);
        if (CSection* section = line.GetSection())
            section->SetViewsHighlight(result.code != kPartNothing ? 1 : 0);
        changed = true;
    }
    // Several whole lines under the pointer are all in the line state, and DragStep moves each
    // such line, so the cursor shows a move in two directions.
    if (crossing > 1)
        m_cursorId = kLineCursorMove;
    return changed;
}

bool SectionLineTracker::DragStep(POINT point, CBaseView& view)
{
    // A highlight of just the slab's inside is no drag, so the step ends before the frame's batch
    // is opened.
    if (!IsSectionLineHit(this) || !AreLinesSwitchedOn(view))
        return false;
    CGenericFrameWnd* frame = ThreadFrame();
    // Opens the frame's batch: while it is open, the views that each line's step repaints are
    // marked with the frame, and the flush at the end paints each of them once.
    if (frame != nullptr)
        frame->MarkSectionLineRepaint(nullptr, nullptr);
    // The keys are gathered before the first step because a step can change the map, which could
    // spoil an iteration over it. They serve only for the lookup below and are not dereferenced.
    std::vector<const CSection*> dragged;
    for (const auto& entry : m_lines)
        if (entry.second->GetState() > kPartNothing)
            dragged.push_back(entry.first);
    bool ended = false;
    bool processed = false;
    const zolib::Point2 at(point);
    for (const CSection* key : dragged) {
        // A step may register lines anew; one that went in the meantime is skipped.
        const auto found = m_lines.find(key);
        if (found == m_lines.end())
            continue;
        SectionLine& line = *found->second;
        // A line whose drag has just ended still has its views refreshed, and the remaining lines
        // still take their step, so that sections dragged together finish at the same point.
        if (line.DragStep(at, view))
            ended = true;
        if (CSection* section = line.GetSection())
            section->RefreshViews(nullptr, true);
        processed = true;
    }
    if (processed)
        RedrawViewNowOrBatched(view);
    // Closes the batch opened above. There is no return in between, and one added there would
    // leave the frame collecting repaints.
    if (frame != nullptr)
        frame->FlushSectionLineRepaints();
    return ended;
}

bool SectionLineTracker::BeginDrag(POINT point, CBaseView& view)
{
    // This prepares the highlighted lines but does not change the view's action; the result tells
    // the caller whether there is a line to drag.
    if (!StartsSectionLineDrag(view.GetActionCode(0, point)))
        return false;
    const SectionLineViewGeometry target(view);
    // A view without a transformation has no image coordinates: its lines keep no start point
    // rather than one in pixels that a later step would read as image units.
    const std::optional<zolib::Point2> imagePoint =
        target.transformation != nullptr ? std::optional(target.PixelsToImage(zolib::Point2(point))) : std::nullopt;
    bool any = false;
    for (const auto& entry : m_lines) {
        if (entry.second->GetState() <= kPartNothing)
            continue;
        entry.second->BeginDrag(imagePoint);
        any = true;
    }
    return any;
}

bool SectionLineTracker::EndDrag(POINT point, CBaseView& view)
{
    const zolib::Point2 at(point);
    bool ended = false;
    // After a thickness drag only the lines held by an edge are ended, and no new hover test is
    // made, so the edge stays highlighted.
    if (m_state == kPartSlabEdgePlus || m_state == kPartSlabEdgeMinus) {
        for (const auto& entry : m_lines) {
            const std::int32_t state = entry.second->GetState();
            if (state != kPartSlabEdgePlus && state != kPartSlabEdgeMinus)
                continue;
            entry.second->EndDrag(view, at);
            ended = true;
        }
        view.Invalidate(TRUE);
        return ended;
    }
    for (const auto& entry : m_lines) {
        if (entry.second->GetState() <= kPartNothing)
            continue;
        // The first line to end may change the view's action; for the others the action is then no
        // longer the line drag, and they just drop their rotation start.
        entry.second->EndDrag(view, at);
        ended = true;
    }
    // Read after the lines have ended, since that is what may have set it to VM_UNKNOWN. The new
    // hover then matches the highlight to what lies under the pointer now.
    if (view.GetActionCode(0, point) == frames::VM_UNKNOWN) {
        HoverTest(point, view);
        view.Invalidate(TRUE);
    }
    return ended;
}

bool SectionLineTracker::ClearHighlight()
{
    // The tracker's own state decides: if the last hover met nothing, the lines are not looked at.
    if (m_state == kPartNothing)
        return false;
    m_state = kPartNothing;
    bool changed = false;
    for (const auto& entry : m_lines) {
        SectionLine& line = *entry.second;
        if (line.GetState() <= kPartNothing)
            continue;
        line.SetState(kPartNothing);
        if (CSection* section = line.GetSection())
            section->SetViewsHighlight(0);
        changed = true;
    }
    // If the active view is still in the line drag, its action is reset, as no line is left to
    // drag; otherwise refreshing the cursor is enough.
    CBaseView* active = GetThreadFrameActiveView();
    if (active != nullptr && active->GetActionCode(0, POINT{0, 0}) == frames::VM_ACTIVE_SECTION_LINE)
        active->SetCurrentAction(frames::VM_UNKNOWN, true);
    else
        CBaseView::RefreshCursorOfViewUnderMouse();
    return changed;
}

bool SectionLineTracker::OnViewActivated(CBaseView& view)
{
    // The result tells whether some line applies to the view. The search stops at the first
    // applying line that shows its slab edges, and that line alone is tested against the cursor.
    bool applies = false;
    SectionLine* shown = nullptr;
    for (const auto& entry : m_lines) {
        if (!entry.second->AppliesTo(view))
            continue;
        applies = true;
        if (entry.second->AreSlabEdgesShown()) {
            shown = entry.second.get();
            break;
        }
    }
    if (shown == nullptr)
        return applies;
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    if (::IsWindow(view.GetSafeHwnd()) != FALSE)
        ::ScreenToClient(view.GetSafeHwnd(), &cursor);
    const SectionLineHit hit = shown->HitTest(view, zolib::Point2(cursor));
    // The line, a handle or an edge under the cursor is lowered to the slab state, so activating
    // the view highlights the slab without arming a drag by that part. The tracker's own state is
    // not touched.
    if (hit.part != kPartNothing && hit.part != kPartSlab)
        shown->SetState(kPartSlab);
    return true;
}

void SectionLineTracker::RedrawSlabViews(CSectionView& sectionView)
{
    const SectionLine* line = FindLine(&sectionView.GetSectionObject());
    if (line == nullptr)
        return;
    // The views to repaint are those showing this same series in which the line has a segment; the
    // section view itself is left out of the loop.
    const utility::intrusive_ptr<odm::Series> series = ShownSeriesOf(sectionView);
    for (IFramePane* pane : GetThreadFramePanes()) {
        if (pane == nullptr)
            continue;
        for (IFrameView* cell : pane->GetCellViews()) {
            auto* view = dynamic_cast<CBaseView*>(cell);
            if (view == nullptr || view == &sectionView || ::IsWindow(view->GetSafeHwnd()) == FALSE)
                continue;
            if (!IsOfViewType(*view, frames::ViewType::Image) && !IsOfViewType(*view, frames::ViewType::Section))
                continue;
            // The segment is asked for last, since it means cutting and clipping the plane, and
            // the cheaper tests have already dropped most of the unsuitable views.
            if (ShownSeriesOf(*view) != series || !line->GetSegment(*view, false, 0.0, false))
                continue;
            view->Invalidate(TRUE);
        }
    }
}

bool IsSectionLineHit(const SectionLineTracker* tracker)
{
    // The slab's inside is highlighted but is nothing to grab: DragStep has no movement for it, so
    // it does not count as a hit.
    return tracker != nullptr && tracker->GetState() != kPartNothing && tracker->GetState() != kPartSlab;
}

}
