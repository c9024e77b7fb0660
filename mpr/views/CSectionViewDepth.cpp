// The section view's depth: moves of the plane along its normal to a depth, by a browse drag and
// by the segment's steps, the halt on the contour planes of the current structure, the scroll-bar
// records and the mouse wheel.
#include "mpr/views/CSectionView.h"

#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Rois.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "mpr/lines/SectionLineTracker.h"
#include "platform/controls/Control.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "views/base/ScrollRecord.h"
#include "views/base/ViewMouseHooks.h"
#include "views/neighbours/Options.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/ScrollStepUnits.h"
#include "workspace/segments/SectionSliceStep.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A move shorter than this (millimetres) leaves the plane where it is.
constexpr double kMinimumDepthChange = 0.01;
// A contour plane this close to the current depth is the one the plane lies on.
constexpr double kOnContourTolerance = 1e-6;
// Two unit normals whose sum is below this in every component point opposite ways.
constexpr double kOppositeNormalTolerance = 0.01;
// A browse drag over this share of the view's height crosses the whole depth range.
constexpr double kDragHeightShare = 0.8;
// The depth scroll bar counts ten positions per step, and its page is a hundred of them.
constexpr double kScrollPositionsPerStep = 10.0;
constexpr int kDepthScrollPage = 100;
// The extra positions of the depth bar beyond the range, so that its last page reaches the end.
constexpr int kDepthScrollExtra = kDepthScrollPage - 1;
// A product of depths and positions per millimetre is taken as the whole number it lies this close
// to, a deliberate tolerance for rounding error: the depths are sums of rounded steps, whose binary
// values land a hair beside the mark, and such a hair must not open one more position.
constexpr double kScrollRoundingSlack = 1e-9;

int CeilPositions(double value)
{
    return static_cast<int>(std::ceil(value - kScrollRoundingSlack));
}

bool AreOpposite(const zolib::Point3& first, const zolib::Point3& second)
{
    const zolib::Point3 sum = first + second;
    return std::fabs(sum.x) < kOppositeNormalTolerance && std::fabs(sum.y) < kOppositeNormalTolerance &&
           std::fabs(sum.z) < kOppositeNormalTolerance;
}

}

// --- ISectionView's depth answers ----------------------------------------------------------------

bool CSectionView::HasRange() const
{
    return m_section.IsDepthRangeValid();
}

double CSectionView::GetRangeMinimum() const
{
    return m_section.GetDepthMinimum();
}

double CSectionView::GetRangeMaximum() const
{
    return m_section.GetDepthMaximum();
}

double CSectionView::GetSectionPosition() const
{
    return m_section.GetDepthCurrent();
}

bool CSectionView::SetSectionPosition(double position)
{
    return SetDepthPosition(position);
}

double CSectionView::GetSliceSpacing() const
{
    return m_section.GetSamplingSpacing();
}

double CSectionView::GetDepthStep() const
{
    return SliceStep(GetSliceSpacing());
}

// --- Depth moves ---------------------------------------------------------------------------------

bool CSectionView::SetDepthPosition(double depth)
{
    if (!m_section.IsDepthRangeValid() || !std::isfinite(depth))
        return false;
    const double current = m_section.GetDepthCurrent();
    if (std::fabs(depth - current) < kMinimumDepthChange || depth < m_section.GetDepthMinimum() ||
        depth > m_section.GetDepthMaximum())
        return false;

    // The magnifier lets go of the old picture and takes the view again once the plane moved.
    CGenericFrameWnd* frame = GetFrame();
    CMagnifierCursor* magnifier = frame != nullptr ? frame->GetMagnifierCursor() : nullptr;
    const bool magnified = GetActionCode(0, m_lastMousePoint) == frames::VM_ACTIVE_MAGNIFY && magnifier != nullptr &&
                           magnifier->GetView() == this;
    if (magnified)
        ResetMagnifierOfView();

    const double target = SnapToContours(current, depth);
    const zolib::Point3 normal = m_section.GetPlane().GetNormal();
    const zolib::Plane plane(normal.x, normal.y, normal.z, -target);
    const zolib::Point3 up = m_section.GetUp();
    const zolib::Point3 right = m_section.GetRight();
    RequestPlane(plane, true, &up, &right);

    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    CMeasurementManager* manager = measurements.GetMeasurementManager();
    if (manager != nullptr)
        measurements.OnViewPlaneChanged(*manager, *this, m_section.GetPlane());
    if (magnified && frame != nullptr)
        frame->UpdateMagnifier(this, true);
    if (manager != nullptr && ::IsWindow(m_hWnd) != FALSE && GetFramePosition() >= 0)
        measurements.UpdateCursorState(*manager, *this);
    return true;
}

double CSectionView::SnapToContours(double current, double target)
{
    if (target == current)
        return target;
    RoiServices& rois = GetRoiServices();
    const utility::intrusive_ptr<IStructure> structure = rois.GetCurrentStructure();
    if (!structure || !CMainFrame::IsStructureShownInView(this, structure))
        return target;
    const zolib::Point3 normal = m_section.GetPlane().GetNormal();
    const bool upwards = target > current;
    for (const zolib::Plane& contour : rois.GetContourPlanes(*structure)) {
        // A contour plane facing the other way lies at the depth its offset names.
        const double depth = AreOpposite(contour.GetNormal(), normal) ? contour.D() : -contour.D();
        if (std::fabs(depth - current) < kOnContourTolerance)
            continue;
        if (upwards && depth > current)
            target = std::min(target, depth);
        else if (!upwards && depth < current)
            target = std::max(target, depth);
    }
    return target;
}

bool CSectionView::MoveDepthByDrag(double dy, double /*magnitude*/)
{
    if (auto* segment = dynamic_cast<CSegment_MPR*>(GetSegment()))
        segment->UpdateSynchronisation(false);
    if (!m_section.IsDepthRangeValid())
        return false;
    CRect client;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    // A collapsed view has no height to measure the drag against: it moves nothing rather than
    // jumping to an end of the range.
    const double height = client.Height();
    if (height <= 0.0)
        return false;
    const double minimum = m_section.GetDepthMinimum();
    const double maximum = m_section.GetDepthMaximum();
    const double depth = m_section.GetDepthCurrent() - dy / (kDragHeightShare * height) * (maximum - minimum);
    return SetDepthPosition(std::clamp(depth, minimum, maximum));
}

// --- Scroll bars ---------------------------------------------------------------------------------

void CSectionView::GetScrollState(SCROLLINFO& dimension, SCROLLINFO& depth)
{
    odm::DimensionCursor cursor = m_selection.GetDimensionCursor(false);
    const CMultipleViewPane* pane = GetPane();
    const ISegmentWorkingArea* area = pane != nullptr ? pane->GetWorkingArea() : nullptr;
    if (area != nullptr && area->GetDimensionTarget() != 0)
        if (const CSegment* segment = GetSegment())
            cursor = segment->GetImageSelection(area->GetDimensionTarget()).GetDimensionCursor(false);
    dimension = MakeScrollRecord(static_cast<int>(cursor.positions.size()) - 1, 1, cursor.current);

    // The depth bar reads the answers the segment steps by.
    const double step = GetDepthStep();
    if (!HasRange() || step <= 0.0) {
        depth = MakeScrollRecord(0, kDepthScrollPage, 0);
        return;
    }
    const double perMillimetre = kScrollPositionsPerStep / step;
    const double maximum = GetRangeMaximum();
    depth = MakeScrollRecord(CeilPositions((maximum - GetRangeMinimum()) * perMillimetre) + kDepthScrollExtra,
                             kDepthScrollPage, CeilPositions((maximum - GetSectionPosition()) * perMillimetre));
}

CBaseView::ScrollInfo CSectionView::GetScrollInfo()
{
    SCROLLINFO dimension{};
    SCROLLINFO depth{};
    GetScrollState(dimension, depth);
    ScrollInfo info;
    info.minimum = depth.nMin;
    info.maximum = depth.nMax;
    info.position = depth.nPos;
    info.step = static_cast<std::int32_t>(depth.nPage);
    return info;
}

// --- The wheel -----------------------------------------------------------------------------------

BOOL CSectionView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    if (auto* calling = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
        calling != nullptr && calling->IsWheelBlocked())
        return TRUE;
    if (m_pane == nullptr || !IsSelectedInPane() || (flags & (MK_SHIFT | MK_CONTROL)) != 0)
        return CBitmapView::OnMouseWheel(flags, delta, point);

    m_wandRegion.reset();
    views::GetOptionsServices().MarkWheelUsed();
    // Less than a notch waits for the next turn; past one the rest keeps the sign of the sum.
    const int count = -platform::TakeWheelNotches(m_wheelRemainder, delta);
    const bool throughDimension = (GetHotKeyModifiers() & kHotKeyAlt) != 0;
    if (CGenericFrameWnd* frame = GetFrame())
        frame->ScrollImages(count, throughDimension ? kScrollUnitColumn : kScrollUnitImage, kScrollStepWhole);
    return TRUE;
}

// --- What automation clients read ----------------------------------------------------------------

bool CSectionView::BuildViewStateJson(Json::Value& json)
{
    if (m_section.IsDepthRangeValid())
        json["sectionDepth"] = m_section.GetDepthCurrent();
    if (const mpr::SectionLineTracker* tracker = mpr::GetSectionLineTracker()) {
        json["sectionLines"] = tracker->DescribeLinesIn(*this);
        json["sectionLineCursor"] = mpr::GetSectionLineCursorId(tracker, *this);
    }
    // The cursor on the screen, which the view under the pointer set in its WM_SETCURSOR: which
    // of the section lines' cursors it is, 0 for any other.
    json["shownSectionLineCursor"] = mpr::SectionLineCursorIdOf(::GetCursor());
    return CBitmapView::BuildViewStateJson(json);
}
