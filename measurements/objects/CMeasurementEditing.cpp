// Building and editing a measurement: groups and points, hit tests, drags and the snapshot
// that undoes one, own calibration and cursors.
#include "measurements/objects/CMeasurement.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCursors.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"

#include <algorithm>
#include <cmath>

namespace {

using measurements::kHitCreating;
using measurements::kHitLabel;
using measurements::kHitPoint;
using measurements::kHitSegment;

// The projection mode of a curved-reformation view in which the lines of a distance or a ratio
// keep along the path or straight across it.
constexpr int kSnappingProjection = 1;

// The plane a caller passes when it has none: a section view's point is then taken on the
// section's plane.
bool IsNoPlaneMarker(const zolib::Plane& plane)
{
    // The comparison is exact on all four coefficients, so a caller with no plane has to pass the
    // very value UnsetSectionPlane returns; a plane that is merely close to it counts as a real
    // one.
    const zolib::Plane marker = CMeasurementText::UnsetSectionPlane();
    return plane.A() == marker.A() && plane.B() == marker.B() && plane.C() == marker.C() && plane.D() == marker.D();
}

// The finite test is needed beside the sign test: infinity is greater than 0 and would pass alone,
// while a NaN fails both.
bool IsPositiveSpacing(double spacing)
{
    return std::isfinite(spacing) && spacing > 0;
}

// Where a point lies by global index: its group's index and its index in the group; group -1
// out of range.
struct GroupPoint {
    std::int32_t group = -1;
    std::int32_t local = -1;
};

// Walks the groups with a running count of the points before each one. With groups of 2 and 3
// points, global index 3 misses the range 0 to 1, then falls into 2 to 4 and gives group 1, local
// 1. A negative index or one past the last point matches no range, and an empty group is stepped
// over.
GroupPoint FindGlobalPoint(const std::vector<std::unique_ptr<CMeasurementPointGroup>>& groups,
                           std::int32_t globalIndex)
{
    std::int32_t first = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const std::int32_t count = groups[group]->GetPointCount();
        if (globalIndex >= first && globalIndex < first + count)
            return {static_cast<std::int32_t>(group), globalIndex - first};
        first += count;
    }
    return {};
}

// An index that no longer names a point is ignored, so a snapshot entry without its point does no
// harm in Drag or RestorePoints.
void SetPointByGlobalIndex(const std::vector<std::unique_ptr<CMeasurementPointGroup>>& groups,
                           std::int32_t globalIndex, const zolib::Point3& point)
{
    if (const GroupPoint found = FindGlobalPoint(groups, globalIndex); found.group >= 0)
        groups[static_cast<std::size_t>(found.group)]->SetPoint(found.local, point);
}

// The link state becomes at least linked when the newest group knows its series, else at least
// not linked.
void RaiseLinkStateForLastGroup(CMeasurement& measurement)
{
    const CMeasurementPointGroup* last = measurement.GetGroup(measurement.GetGroupCount() - 1);
    if (last == nullptr)
        return;
    // The newest group's series alone decides the candidate state; the older groups have already
    // left their mark in the measurement's link state.
    const std::int32_t state = last->GetSeries() ? kMeasurementLinked : kMeasurementNotLinked;
    // Taking the larger value means a later group can raise the state but not lower it, so the
    // numeric order of the link states matters here and in Relink.
    measurement.SetLinkState(std::max(measurement.GetLinkState(), state));
}

bool IsSnappingCurvedView(CBaseView* view)
{
    return LabelView::GetCurvedProjectionMode(view) == kSnappingProjection;
}

ISection* GetSectionOf(CBaseView* view)
{
    return view != nullptr ? measurements::GetSectionServices().GetSectionOfView(*view) : nullptr;
}

// Views that are not image views have no frame of their own here and count as frame 0.
std::int32_t GetShownFrameIndex(CBaseView* view)
{
    const auto* imageView = dynamic_cast<const CImageView*>(view);
    return imageView != nullptr ? imageView->GetCurrentFrame() : 0;
}

} // namespace

// Binds the groups again unless the measurement is already linked. The state restarts at linked
// and the highest number a group's BindReferences returns wins, so one group that stays unbound
// decides for the whole measurement. Without groups the result is linked.
std::int32_t CMeasurement::Relink()
{
    if (m_linkState == kMeasurementLinked)
        return m_linkState;
    m_linkState = kMeasurementLinked;
    for (const auto& group : m_groups)
        m_linkState = std::max(m_linkState, static_cast<std::int32_t>(group->BindReferences()));
    return m_linkState;
}

// Resets the state a former use of the object may have left: storage mode, pending updates, own
// calibration, hot label and settings. The groups and the hot point are not touched here. A kind
// that starts with points, such as the distance, calls this first and adds them afterwards.
std::int32_t CMeasurement::BeginCreation(CBaseView* view)
{
    m_storageMode = kStorageUndecided;
    m_labelOutdated = false;
    m_sectionValuesOutdated = false;
    m_recomputePending = false;
    m_hasOwnCalibration = false;
    m_transversalId = view != nullptr ? view->GetTransversalId() : 0;
    m_hotLabel = nullptr;
    m_hotLabelGroup = -1;
    // Made anew: loading over the old settings would keep a colour the user chose where the
    // type has none stored.
    *m_settings = CMeasurementSettings(m_type, view);
    // From here on GetPoint and GetImagePoint answer only for views that show the measurement; a
    // loaded one skips that test.
    m_loaded = false;
    m_linkState = kMeasurementLinked;
    return 0;
}

// Appends to the last group, and the view's kind decides how the point is tied down. The image and
// the plane are hints: a null image means the one the view shows, and the plane counts only on a
// section view. Neither is used for the very first point, which goes through CreateGroup and takes
// both from the view.
std::int32_t CMeasurement::AddPoint(const zolib::Point3& point, CBaseView* view, std::int32_t flags,
                                    const utility::intrusive_ptr<odm::Image>& image, const zolib::Plane& plane)
{
    if (m_groups.empty())
        return CreateGroup(point, view, flags);
    CMeasurementPointGroup& group = *m_groups.back();
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        return group.AppendPoint(point);
    case MeasurementViewKind::Image: {
        const utility::intrusive_ptr<odm::Image> target = image ? image : LabelView::GetShownImage(view);
        return group.AttachToImage(point, target, GetShownFrameIndex(view), *this);
    }
    case MeasurementViewKind::Section: {
        // A plane given by the caller is used as it is, so the view's section is looked up only
        // when there is none.
        if (!IsNoPlaneMarker(plane))
            return group.AppendPointOnPlane(point, plane);
        const ISection* section = GetSectionOf(view);
        return section != nullptr ? group.AttachToSection(point, *section, *this) : -1;
    }
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    return -1;
}

// The first point may go through an overridden AddGroupAtScreen, which can change the flags; a
// later point passes them on by value and leaves the caller's as they were.
std::int32_t CMeasurement::AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (m_groups.empty())
        return AddGroupAtScreen(point, view, flags);
    if (!IsShownOnView(view))
        return -1;
    return AddPoint(ScreenToImagePoint(view, point), view, flags, LabelView::GetShownImage(view),
                    CMeasurementText::UnsetSectionPlane());
}

// Takes ownership and returns the new group's index. Values and link state are not brought up to
// date here; that is left to the caller.
std::int32_t CMeasurement::AddGroup(std::unique_ptr<CMeasurementPointGroup> group)
{
    m_groups.push_back(std::move(group));
    return static_cast<std::int32_t>(m_groups.size()) - 1;
}

// The result is what CreateGroup returns, positive when the point was accepted, and not the index
// of the group as in AddGroup.
std::int32_t CMeasurement::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (!IsShownOnView(view) || LabelView::AsBitmapView(view) == nullptr)
        return -1;
    const std::int32_t result = CreateGroup(ScreenToImagePoint(view, point), view, flags);
    RaiseLinkStateForLastGroup(*this);
    return result;
}

// Builds the group apart from the list and appends it only once its first point is accepted, that
// is with a result above 0. The result stays 0 when the view shows no image, has no section or is
// of a kind that takes no points. The recomputation and the link state follow in either case.
std::int32_t CMeasurement::CreateGroup(const zolib::Point3& point, CBaseView* view, std::int32_t flags)
{
    // Only the first group may bring in its image's user calibration. The own calibration holds
    // for the whole measurement, so a second end on another image must not replace it.
    const bool first = m_groups.empty();
    auto group = std::make_unique<CMeasurementPointGroup>(GetGroupCount());
    std::int32_t result = 0;
    switch (ClassifyView(view)) {
    case MeasurementViewKind::Transversal:
        // A transversal view takes the point only when the measurement is bound to that very view.
        if (dynamic_cast<CViewContext*>(view) != nullptr && IsBoundToView(view))
            result = group->AppendPoint(point);
        break;
    case MeasurementViewKind::Image: {
        const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
        if (!image)
            break;
        result = group->AttachToImage(point, image, GetShownFrameIndex(view), *this);
        double spacingX = 0;
        double spacingY = 0;
        // A calibration that is not two lengths would scale every value of the measurement by
        // nonsense; the image's own spacing then holds.
        if (result > 0 && first && image->GetUserCalibration(spacingX, spacingY) && IsPositiveSpacing(spacingX) &&
            IsPositiveSpacing(spacingY))
            SetOwnCalibration(spacingX, spacingY, view, flags);
        break;
    }
    case MeasurementViewKind::Section:
        if (const ISection* section = GetSectionOf(view))
            result = group->AttachToSection(point, *section, *this);
        break;
    case MeasurementViewKind::OtherBitmap:
    case MeasurementViewKind::Other:
        break;
    }
    // A refused point (another series) leaves no empty group behind either.
    if (result > 0)
        m_groups.push_back(std::move(group));
    // Has to come after the group is appended: the recomputation that SetOwnCalibration starts
    // above runs while the new group is not yet in the list.
    RecomputeValues(view, flags);
    RaiseLinkStateForLastGroup(*this);
    return result;
}

// The base kind takes no points by click and reports a refusal.
std::int32_t CMeasurement::AddPointOnClick(POINT, CBaseView*, std::int32_t&)
{
    return -1;
}

// Moves one stored point to a window position. It gives -1 for a missing group or point, a section
// view without a section, or a view kind that cannot move points; otherwise the group's own move
// decides.
std::int32_t CMeasurement::MovePoint(std::int32_t point, std::int32_t group, POINT screen, CBaseView* view)
{
    if (m_groups.empty())
        return -1;
    const MeasurementViewKind kind = ClassifyView(view);
    // Answered before the group and point are checked, so a transversal view gives 0 and moves
    // nothing even for an index out of range.
    if (kind == MeasurementViewKind::Transversal)
        return 0;
    CMeasurementPointGroup* target = GetGroup(group);
    if (target == nullptr || point < 0 || point >= target->GetPointCount())
        return -1;
    const zolib::Point3 moved = ScreenToImagePoint(view, screen);
    if (kind == MeasurementViewKind::Image) {
        const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
        return target->MovePointOnImage(point, moved, image.get(), GetShownFrameIndex(view));
    }
    if (kind == MeasurementViewKind::Section) {
        const ISection* section = GetSectionOf(view);
        return section != nullptr ? target->MovePointOnSection(point, moved, *section) : -1;
    }
    return -1;
}

bool CMeasurement::GetPointByIndex(std::int32_t globalIndex, CBaseView* view, zolib::Point3& point, std::int32_t flags)
{
    const GroupPoint found = FindGlobalPoint(m_groups, globalIndex);
    return found.group >= 0 && GetPoint(found.local, found.group, view, point, flags);
}

bool CMeasurement::GetScreenPointByIndex(std::int32_t globalIndex, CBaseView* view, POINT& point, std::int32_t flags)
{
    const GroupPoint found = FindGlobalPoint(m_groups, globalIndex);
    return found.group >= 0 && GetScreenPoint(found.local, found.group, view, point, flags);
}

// Gives the stored x and y as they are and drops z, where GetPoint asks the group for the point's
// place on the view. Group -1 stands for the last group.
bool CMeasurement::GetImagePoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point2& out)
{
    if (!m_loaded && !IsShownOnView(view))
        return false;
    const CMeasurementPointGroup* found = GetGroup(group == -1 ? GetGroupCount() - 1 : group);
    if (found == nullptr || point < 0 || point >= found->GetPointCount())
        return false;
    const zolib::Point3 stored = found->GetPoint(point);
    out = zolib::Point2{stored.x, stored.y};
    return true;
}

// The point's place on the given view, with z set to 0. Group -1 means the last group; a missing
// group or point gives false and leaves the output alone. The calibration, the drawing and
// GetScreenPoint all read points through this method.
bool CMeasurement::GetPoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out, std::int32_t)
{
    if (!m_loaded && !IsShownOnView(view))
        return false;
    const CMeasurementPointGroup* found = GetGroup(group == -1 ? GetGroupCount() - 1 : group);
    if (found == nullptr || point < 0 || point >= found->GetPointCount())
        return false;
    const zolib::Point2 onView = found->GetPoint2DOnView(point, view);
    out = zolib::Point3{onView.x, onView.y, 0.0};
    return true;
}

bool CMeasurement::GetScreenPoint(std::int32_t point, std::int32_t group, CBaseView* view, POINT& out,
                                  std::int32_t flags)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    zolib::Point3 image;
    if (bitmap == nullptr || !GetPoint(point, group, view, image, flags))
        return false;
    // This is the way back from ScreenToImagePoint: the place on the view becomes client
    // coordinates, which are rounded to whole pixels below.
    const zolib::Point2 client = bitmap->NormalizedToView(zolib::Point2{image.x, image.y}, 0);
    // A point read from another installation's item may be no number, or lie where no window
    // coordinate reaches: it has no place on the screen.
    constexpr double kFarthest = 1e9;
    // The comparisons are negated on purpose: a NaN is not less than anything, so it is refused
    // here, while a plain "greater or equal" test would let it through. The limit of 1e9 also lies
    // below the LONG maximum of 2147483647, so the rounding and the casts cannot overflow.
    if (!(std::fabs(client.x) < kFarthest) || !(std::fabs(client.y) < kFarthest))
        return false;
    out = POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    return true;
}

bool CMeasurement::GetPointDefault(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                                   std::int32_t)
{
    return GetPoint(point, group, view, out, 0);
}

// Tests the points first and the labels second, and a label wins where both are hit. Besides
// answering, it prepares a drag: a point hit stores the hot point, the snapshot and the anchor,
// and a label hit stores the hot label. `changed` tells whether the hit differs from the previous
// one.
bool CMeasurement::HitTest(POINT point, CBaseView* view, bool& changed, std::int32_t& hitFlags)
{
    changed = false;
    const std::int32_t index = HitTestPoint(point, view, hitFlags);
    if (index != m_hotPoint)
        changed = true;
    const auto [label, group] = HitTestLabel(point, view, hitFlags);
    if (label == nullptr) {
        // Called for a miss as well, so that index -1 clears the former hot point.
        SetHotPoint(index, hitFlags, 0);
        if (index == -1)
            return false;
        // The anchor and the snapshot belong together: Drag adds the way from this anchor to the
        // points as they were at this moment.
        m_dragAnchor = ScreenToImagePoint(view, point);
        return true;
    }
    // Both comparisons must come before SetHotLabel, which overwrites the flags and the stored
    // label.
    if (hitFlags != kHitLabel)
        changed = true;
    if (label != m_hotLabel)
        changed = true;
    SetHotLabel(label, group, hitFlags);
    return true;
}

// Moves the hot label, or the points of the snapshot, to follow the cursor. Nothing happens on a
// view where no point is visible. The flags choose what moves, so they must be those of the hit
// test or the creation step that took the snapshot.
bool CMeasurement::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    if (GetVisiblePoints(view, hitFlags) < 1)
        return false;
    if (!LabelView::IsInsideClient(view, point)) {
        // While the cursor is outside the view the drag is undone; coming back resumes it.
        if ((hitFlags & kHitLabel) != 0)
            DragLabel(point, view);
        else
            RestorePoints();
        if (view != nullptr)
            view->Invalidate();
        return true;
    }
    if ((hitFlags & kHitLabel) != 0 && m_hotLabel != nullptr)
        m_hotLabel->MoveTo(point, view, *this, m_hotLabelGroup, LabelView::GetShownSlabThickness(view), hitFlags);
    if ((hitFlags & (kHitSegment | kHitPoint | kHitCreating)) != 0) {
        m_lastDragView.exchange(view);
        const zolib::Point3 mouse = ScreenToImagePoint(view, point);
        // The whole way since the press, not the step since the last move. With the anchor at (10,
        // 10) and the mouse at (13, 12), a snapshot point (5, 5) goes to (8, 7); with the mouse
        // then at (14, 12) it goes to (9, 7), again counted from (5, 5), so rounding errors do not
        // add up.
        zolib::Point3 delta = mouse - m_dragAnchor;
        const bool lineKind = m_type == frames::DISTANCE || m_type == frames::RATIO;
        const bool snapping = lineKind && IsSnappingCurvedView(view);
        // SnapshotPoints in this class keeps all the points, so a line with two ends gets here
        // only when its snapshot was narrowed to the dragged end. Otherwise the points move by the
        // plain delta below.
        if (snapping && (hitFlags & (kHitPoint | kHitCreating)) != 0 && m_snapshot.size() == 1) {
            // A single point snaps against its partner, so that the line lies either along the
            // path or straight across it.
            const std::int32_t dragged = m_snapshot.front().index;
            zolib::Point3 moved = mouse;
            // The partner comes from flipping the lowest bit, which pairs 0 with 1 and 2 with 3.
            // This needs the two ends of a line to follow each other in global order, the first at
            // an even index. Without a partner the point simply goes to the mouse.
            if (const GroupPoint partner = FindGlobalPoint(m_groups, dragged ^ 1); partner.group >= 0) {
                CMeasurementPointGroup& group = *m_groups[static_cast<std::size_t>(partner.group)];
                zolib::Point3 other = group.GetPoint(partner.local);
                // The y coordinate is the distance from the path. With the partner at (10, 2) and
                // the mouse at (18, 3), the x distance 8 exceeds 3, so both ends drop to y 0 and
                // the line runs along the path. With the mouse at (12, 5), 2 does not exceed 5, so
                // the point takes x 10 and the line stands straight across.
                if (std::fabs(moved.x - other.x) > std::max(std::fabs(moved.y), std::fabs(other.y))) {
                    moved.y = 0;
                    other.y = 0;
                    group.SetPoint(partner.local, other);
                } else {
                    moved.x = other.x;
                }
            }
            SetPointByGlobalIndex(m_groups, dragged, moved);
        } else {
            // Exact equality is enough, because snapping along the path writes the same 0 to both
            // ends.
            if (snapping && (hitFlags & kHitSegment) != 0 && m_snapshot.size() == 2 &&
                m_snapshot[0].point.y == m_snapshot[1].point.y) {
                // A line along the path stays on it.
                delta.y = 0;
                delta.z = 0;
            }
            for (const SnapshotPoint& snapshot : m_snapshot)
                SetPointByGlobalIndex(m_groups, snapshot.index, snapshot.point + delta);
        }
    }
    // A drag flagged as neither a point hit nor a profile change leaves the values alone: moving a
    // segment or the end being created does not recompute them here, and a profile is left out
    // even for a point.
    if ((hitFlags & kHitPoint) != 0 && m_type != frames::PROFILE)
        RecomputeValues(view, hitFlags);
    if (view != nullptr)
        view->Invalidate();
    return true;
}

// The flags come in by value, so the caller does not see the new ones; the hot point, hot label,
// snapshot and anchor change just as in HitTest.
bool CMeasurement::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    bool changed = false;
    HitTest(point, view, changed, hitFlags);
    return changed;
}

// Any hit counts as one on the annotation label, except while the measurement is being created.
void CMeasurement::GetHitFlags(std::int32_t& out, CBaseView*, std::int32_t hitFlags)
{
    out = hitFlags != 0 && (hitFlags & kHitCreating) == 0 ? measurements::kHitAnnotationLabel : 0;
}

void CMeasurement::OnCreationStep(CBaseView*, std::int32_t, std::int32_t& code)
{
    code = measurements::kStepEditEnds;
}

void CMeasurement::OnFrameChanged(CBaseView*, std::int32_t, std::int32_t) {}

void CMeasurement::ReplaceImage(const odm::Image* oldImage, const utility::intrusive_ptr<odm::Image>& newImage)
{
    if (oldImage == nullptr)
        return;
    for (const auto& group : m_groups) {
        // The null test is more than a precaution: a group without an image would otherwise equal
        // the linked image of an old image that has none, and would be given the new image.
        const utility::intrusive_ptr<odm::Image> image = group->GetImage();
        // A group reads an image that was replaced as its replacement already.
        if (image && (image.get() == oldImage || image == oldImage->GetLinkedImage()))
            group->SetImage(newImage);
    }
    // The hot label moves a place it keeps for the old image, when that image still lives.
    if (const utility::intrusive_ptr<odm::Image> old = odm::Image::FindById(odm::Image::GetSerial(oldImage));
        m_hotLabel != nullptr && old)
        m_hotLabel->RebindImage(old, newImage);
}

void CMeasurement::OnSectionStep(CBaseView*, std::int32_t flags, std::int32_t& code)
{
    code = (flags & kHitCreating) != 0 ? measurements::kStepTaken : measurements::kStepEditEnds;
}

// Where the label sits, in the view's image coordinates: the top left corner of the main label's
// box when the group has one, else the label point moved by the offset PlaceLabel finds. A main
// label whose box cannot be determined gives false; the second way is not tried then.
bool CMeasurement::GetLabelAnchor(CBaseView* view, zolib::Point3& point, std::int32_t flags)
{
    std::int32_t pointIndex = -1;
    std::int32_t groupIndex = -1;
    if (!GetLabelPoint(pointIndex, groupIndex))
        return false;
    const CMeasurementPointGroup* group = GetGroup(groupIndex);
    if (group == nullptr)
        return false;
    if (CMeasurementText* label = group->GetMainLabel()) {
        RECT box{};
        if (!label->GetRect(view, *this, groupIndex, flags, CMeasurementText::RectPlacement::Placed, box))
            return false;
        const zolib::Point2 corner = LabelView::ClientToImage(view, zolib::Point2{double(box.left), double(box.top)});
        point = zolib::Point3{corner.x, corner.y, 0.0};
        return true;
    }
    // Without a label there is no box to measure, so the offset is asked for with an empty
    // rectangle.
    zolib::Point3 anchor;
    zolib::Point2 offset;
    if (!GetPoint(pointIndex, groupIndex, view, anchor, flags) || !PlaceLabel(RECT{0, 0, 0, 0}, view, offset))
        return false;
    point = zolib::Point3{anchor.x + offset.x, anchor.y + offset.y, anchor.z};
    return true;
}

// The first hit wins: groups in order, and within a group the extra labels before the main one. A
// label without text cannot be hit, as nothing of it is on the screen to grab.
std::pair<CMeasurementText*, std::int32_t> CMeasurement::HitTestLabel(POINT point, CBaseView* view,
                                                                      std::int32_t flags)
{
    const auto hits = [&](CMeasurementText* label, std::int32_t group) {
        return label != nullptr && !label->GetText().empty() && label->HitTest(view, point, *this, group, flags);
    };
    for (std::int32_t group = 0; group < GetGroupCount(); ++group) {
        const CMeasurementPointGroup& candidate = *m_groups[static_cast<std::size_t>(group)];
        for (std::int32_t position = 0; position < candidate.GetExtraLabelCount(); ++position)
            if (CMeasurementText* label = candidate.GetExtraLabel(position); hits(label, group))
                return {label, group};
        if (CMeasurementText* label = candidate.GetMainLabel(); hits(label, group))
            return {label, group};
    }
    return {nullptr, -1};
}

// Each change of the hot point takes a new snapshot, so a later drag starts from the present
// positions. The index is stored unchecked, and -1 means none.
void CMeasurement::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t)
{
    m_hotPoint = index;
    SnapshotPoints(hitFlags);
}

// Passing null lets go of the hot label and leaves the flags alone. A label replaces the flags
// altogether, so a point hit found before it no longer counts in Drag.
void CMeasurement::SetHotLabel(CMeasurementText* label, std::int32_t group, std::int32_t& hitFlags)
{
    if (m_hotLabel != nullptr && m_hotLabel != label)
        m_hotLabel->ClearEditStatus();
    // This bare pointer is kept between mouse events and used by Drag and ReplaceImage, so a label
    // must not be destroyed while it is the hot one.
    m_hotLabel = label;
    m_hotLabelGroup = label != nullptr ? group : -1;
    if (label != nullptr) {
        label->SetEditStatus();
        hitFlags = kHitLabel;
    }
}

// Stores the two sizes unchecked: CreateGroup and the distance's OnCalibrationChanged refuse
// values that are not finite and positive before they call it.
void CMeasurement::SetOwnCalibration(double spacingX, double spacingY, CBaseView* view, std::int32_t flags)
{
    m_ownSpacingX = spacingX;
    m_ownSpacingY = spacingY;
    m_hasOwnCalibration = true;
    m_recomputePending = true;
    RecomputeValues(view, flags);
}

HCURSOR CMeasurement::GetHoverCursor(CBaseView*, HINSTANCE module, std::int32_t)
{
    return measurements::LoadMeasurementCursor(module, measurements::kMeasurementHoverCursor);
}

HCURSOR CMeasurement::GetMoveCursor(CBaseView*, HINSTANCE module, std::int32_t)
{
    return measurements::LoadMeasurementCursor(module, measurements::kMeasurementMoveCursor);
}

// The way a label moves while the cursor is outside the view: the slab thickness is 0 here, where
// Drag passes the thickness the view shows.
void CMeasurement::DragLabel(POINT point, CBaseView* view)
{
    if (m_hotLabel != nullptr)
        m_hotLabel->MoveTo(point, view, *this, m_hotLabelGroup, 0.0, kHitLabel);
}

// The index runs on across the groups in the order FindGlobalPoint counts them, so each entry
// finds its point again. Two groups of one point each give the indices 0 and 1.
void CMeasurement::SnapshotPoints(std::int32_t)
{
    m_snapshot.clear();
    std::int32_t index = 0;
    for (const auto& group : m_groups) {
        for (std::int32_t i = 0; i < group->GetPointCount(); ++i)
            m_snapshot.push_back({index++, group->GetPoint(i)});
    }
}

// The snapshot is kept, which lets a drag go on from the same start when the cursor returns. The
// values are not recomputed here.
void CMeasurement::RestorePoints()
{
    for (const SnapshotPoint& snapshot : m_snapshot)
        SetPointByGlobalIndex(m_groups, snapshot.index, snapshot.point);
}

// --- Views --------------------------------------------------------------------------------------

void CMeasurement::FollowMouseWithPoint(std::int32_t index, CBaseView* view, POINT point, std::int32_t& flags)
{
    // SetHotPoint needs flags it may change; a local copy serves, since the caller's are set to
    // creating at the end whatever happens. The index may name a point that does not exist yet, as
    // when a distance has only its first end.
    std::int32_t hitFlags = measurements::kHitNothing;
    SetHotPoint(index, hitFlags, 0);
    // Has to use the same conversion as Drag, or the first mouse move would make the point jump.
    SetDragAnchor(ScreenToImagePoint(view, point));
    flags = measurements::kHitCreating;
}

// Despite the name, the result is in the coordinates the points are kept in: a patient position
// where the view's image has a valid plane, else image coordinates. A view that is no bitmap view
// gives a default point with no sign of failure, which is why AddGroupAtScreen tests the view
// first.
zolib::Point3 CMeasurement::ScreenToImagePoint(CBaseView* view, POINT point)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    if (bitmap == nullptr)
        return {};
    return ImageToKeptPoint(bitmap, bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)}));
}

zolib::Point3 CMeasurement::ImageToKeptPoint(CBitmapView* view, const zolib::Point2& image)
{
    if (const ImagePlaneGeometry* geometry = GetViewPlaneGeometry(view); geometry != nullptr && geometry->IsValid())
        return geometry->ImageToPatient(image);
    // Without a plane z is a constant -1, so the difference of two such points has z 0 and a drag
    // leaves the stored z as it was.
    return zolib::Point3{image.x, image.y, -1.0};
}

// The view itself, the view hosting it and its child pane all count as the same place, so a cursor
// over any of them is over the view.
bool CMeasurement::IsCursorOverView(CBaseView* view)
{
    if (view == nullptr)
        return false;
    if (LabelView::IsCursorOverView(view))
        return true;
    if (auto* host = dynamic_cast<CBaseView*>(view->GetHostView()); host != nullptr && LabelView::IsCursorOverView(host))
        return true;
    return LabelView::IsCursorOverView(view->GetChildPaneView());
}
