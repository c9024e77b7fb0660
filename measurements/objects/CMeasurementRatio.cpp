// The ratio's construction, creation by two lines, its older stored form, its hit test, outline
// and snapshot, and the two lengths it compares.
#include "measurements/objects/CMeasurementRatio.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/TwoLineMeasurement.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// One point group per point makes this both the point count SnapshotPoints tests and the group
// count ComputeValues tests.
constexpr std::size_t kRatioPoints = 4;
}

CMeasurementRatio::CMeasurementRatio(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement3DLine(std::move(owner), frames::RATIO)
{
}

void CMeasurementRatio::LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter)
{
    // The base reads first because the split works on what it has loaded into this object. The
    // status is not tested in between, so the split is also called after a read that failed.
    CMeasurement3DLine::LoadFromItem(status, item, converter);
    TwoLineMeasurement::SplitOlderStoredForm(*this, status);
}

std::int32_t CMeasurementRatio::BeginCreation(CBaseView* view)
{
    return TwoLineMeasurement::BeginLineCreation(*this, view);
}

void CMeasurementRatio::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementRatio(*this));
}

std::int32_t CMeasurementRatio::AddGroup(std::unique_ptr<CMeasurementPointGroup> group)
{
    return CMeasurement3DLine::AddGroup(std::move(group));
}

std::int32_t CMeasurementRatio::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    return TwoLineMeasurement::AddLineGroupAtScreen(*this, point, view, flags);
}

void CMeasurementRatio::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    TwoLineMeasurement::GetHitFlags(*this, out, view, hitFlags);
}

std::int32_t CMeasurementRatio::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    // The line base already takes the gap between the two lines for no line of the ratio.
    return CMeasurement3DLine::HitTestPoint(point, view, flags);
}

zolib::Point2 CMeasurementRatio::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                               std::int32_t, std::int32_t flags)
{
    // The anchor is not passed on: the group's point already tells which of the two lines is
    // meant.
    return TwoLineMeasurement::GetPointAlong(*this, view, parameter, group, flags);
}

zolib::Point2 CMeasurementRatio::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                               std::int32_t, std::int32_t flags)
{
    return TwoLineMeasurement::GetRatioAlong(*this, view, clientPoint, group, flags);
}

bool CMeasurementRatio::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                          std::vector<zolib::Point2>& points, std::int32_t flags)
{
    return TwoLineMeasurement::GetScreenPolyline(*this, view, group, anchor, points, flags);
}

void CMeasurementRatio::SnapshotPoints(std::int32_t hitFlags)
{
    const std::int32_t hot = GetHotPoint();
    // A whole line counts as grabbed only when all four points exist, the hit is not on a single
    // point, and the hot point holds a line code. Otherwise the base's snapshot stays complete.
    const bool lineGrabbed = GetPointCount() == static_cast<std::int32_t>(kRatioPoints) &&
                             (hitFlags & measurements::kHitPoint) == 0 &&
                             (hot == TwoLineMeasurement::kLineCode1 || hot == TwoLineMeasurement::kLineCode2);
    if (!lineGrabbed) {
        CMeasurement3DLine::SnapshotPoints(hitFlags);
        return;
    }
    // The grabbed line moves as a whole and the other stays: its two lengths are what is compared.
    CMeasurement3DLine::SnapshotPoints(hitFlags);
    // Line code 4 gives first = 0 and keeps points 0 and 1; line code 6 gives first = 2 and keeps
    // points 2 and 3. The pruning has to follow the base call, which takes the snapshot being
    // pruned.
    const std::int32_t first = hot - TwoLineMeasurement::kLineCode1;
    std::erase_if(GetEditableSnapshot(),
                  [first](const SnapshotPoint& point) { return point.index != first && point.index != first + 1; });
}

std::int32_t CMeasurementRatio::GetLineEndType()
{
    // Read from the settings at each call and not kept, so Draw passes on the style set at that
    // time.
    return MapLineStyleToEndType(Settings::GetMeasurementLineStyleRatio());
}

bool CMeasurementRatio::ComputeValues(double& firstLength, double& secondLength, double& angle, CBaseView* view)
{
    // All three results are set before the first check, so after a false return the caller finds
    // -1 and no leftover value.
    firstLength = -1;
    secondLength = -1;
    angle = -1;
    // UpdateValues tells the two failures apart by this count: with four groups it clears labels
    // and values, with any other count it leaves them.
    if (GetGroupCount() != static_cast<std::int32_t>(kRatioPoints))
        return false;
    std::vector<zolib::Point3> points;
    if (!GetMeasuredPoints(view, points))
        return false;
    // Lengths of 30 and 40 become 75% and 133% in UpdateValues. Coinciding points give 0 and still
    // return true; UpdateValues checks for lines too short before it divides.
    firstLength = zolib::Point3::Distance(points[0], points[1]);
    secondLength = zolib::Point3::Distance(points[2], points[3]);
    return true;
}
