/*
 * Provides the measurement tests with a simple line whose geometry and answers they control. Both
 * ends live in point group 0, and the geometry queries turn them into client coordinates through a
 * CBitmapView. Label placement and visibility come straight from members instead of being worked
 * out from the view.
 */
#include "tests/measurements/TestMeasurementKind.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "studies/Study_C.h"
#include "views/bitmap/CBitmapView.h"

#include <cmath>

namespace measurementtest {

// The two points are placeholders: SetLine and AttachToImage address indices 0 and 1 and do not
// check that they exist.
TestMeasurementKind::TestMeasurementKind(std::int32_t type, utility::intrusive_ptr<Study_C> owner)
    : CMeasurement(std::move(owner), type)
{
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    group->AppendPoint(zolib::Point3{0, 0, 0});
    group->AppendPoint(zolib::Point3{0, 0, 0});
    CMeasurement::AddGroup(std::move(group));
}

void TestMeasurementKind::SetLine(const zolib::Point2& first, const zolib::Point2& second)
{
    CMeasurementPointGroup* group = GetGroup(0);
    group->SetPoint2D(0, first);
    group->SetPoint2D(1, second);
}

void TestMeasurementKind::AttachToImage(const utility::intrusive_ptr<odm::Image>& image, std::int32_t frame)
{
    CMeasurementPointGroup* group = GetGroup(0);
    // Copied before the group is cleared, since both points are put back from this list, in their
    // old order.
    const std::vector<zolib::Point3> points = group->GetPoints();
    group->ClearPoints();
    group->AttachToImage(points[0], image, frame, *this);
    group->AppendPoint(points[1]);
}

// Returns a default point when the view is no bitmap view or the point does not exist. A caller
// cannot tell that from a real position, so those that report failure check the view and group
// first.
zolib::Point2 TestMeasurementKind::ClientPoint(std::int32_t point, CBaseView* view)
{
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    zolib::Point3 image;
    if (bitmap == nullptr || !GetPoint(point, 0, view, image, 0))
        return {};
    return bitmap->NormalizedToView(zolib::Point2{image.x, image.y}, 0);
}

void TestMeasurementKind::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new TestMeasurementKind(*this));
}

bool TestMeasurementKind::ComputeLabelPosition(const RECT& size, std::int32_t, std::int32_t, CBaseView*,
                                               zolib::Point2& offset, std::int32_t)
{
    // Recorded before the offset is checked, so the requested size is known even when the
    // placement is refused.
    m_lastLabelSize = size;
    if (!m_labelOffset)
        return false;
    offset = *m_labelOffset;
    return true;
}

bool TestMeasurementKind::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return ComputeLabelPosition(size, 0, 0, view, offset, 0);
}

std::int32_t TestMeasurementKind::HitTestPoint(POINT, CBaseView*, std::int32_t)
{
    return -1;
}

bool TestMeasurementKind::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    pointIndex = 1;
    groupIndex = 0;
    return true;
}

bool TestMeasurementKind::GetPoint(std::int32_t point, std::int32_t group, CBaseView*, zolib::Point3& out, std::int32_t)
{
    const CMeasurementPointGroup* found = GetGroup(group);
    // Valid indices run from 0 to the count minus one; on failure the output keeps its old value.
    if (found == nullptr || point < 0 || point >= found->GetPointCount())
        return false;
    out = found->GetPoint(point);
    return true;
}

bool TestMeasurementKind::GetScreenPoint(std::int32_t point, std::int32_t group, CBaseView* view, POINT& out,
                                         std::int32_t flags)
{
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    zolib::Point3 image;
    if (bitmap == nullptr || !GetPoint(point, group, view, image, flags))
        return false;
    const zolib::Point2 client = bitmap->NormalizedToView(zolib::Point2{image.x, image.y}, 0);
    // Rounds to the nearest pixel, halves away from zero: 10.6 becomes 11, where the cast alone
    // would give 10.
    out = POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    return true;
}

bool TestMeasurementKind::CollectSegments(CBaseView* view, std::int32_t group, std::int32_t,
                                          std::vector<Segment>& segments, std::int32_t)
{
    // Without the view check, another kind of view would yield a segment between two default
    // points and still report success.
    if (group != 0 || dynamic_cast<CBitmapView*>(view) == nullptr)
        return false;
    segments = {Segment{ClientPoint(0, view), ClientPoint(1, view)}};
    return true;
}

bool TestMeasurementKind::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t,
                                            std::vector<zolib::Point2>& points, std::int32_t)
{
    if (group != 0 || dynamic_cast<CBitmapView*>(view) == nullptr)
        return false;
    points = {ClientPoint(0, view), ClientPoint(1, view)};
    return true;
}

zolib::Point2 TestMeasurementKind::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t,
                                                 std::int32_t, std::int32_t)
{
    const zolib::Point2 first = ClientPoint(0, view);
    // Parameter 0 gives the first end and 1 the second; values outside that range continue the
    // line. With ends (10,20) and (30,20), 0.25 gives (15,20). Only the parameter's x counts.
    return first + (ClientPoint(1, view) - first) * parameter.x;
}

zolib::Point2 TestMeasurementKind::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t,
                                                 std::int32_t, std::int32_t)
{
    const zolib::Point2 first = ClientPoint(0, view);
    const zolib::Point2 direction = ClientPoint(1, view) - first;
    const double length = direction.LengthSquared();
    // Coinciding ends leave no direction to project on and would divide by zero; written this way,
    // the test also catches a NaN length.
    if (!(length > 0))
        return {};
    // The inverse of GetPointAlong for points on the line; others are projected onto it at a right
    // angle. With ends (10,20) and (30,20), the point (15,50) gives (5*20 + 30*0) / 400 = 0.25.
    // The ratio is not clamped to 0..1.
    return {zolib::Point2::Dot(clientPoint - first, direction) / length, 0};
}

std::int32_t TestMeasurementKind::GetVisiblePoints(CBaseView*, std::int32_t)
{
    return m_visibleMask;
}

bool TestMeasurementKind::IsShownOnView(CBaseView*)
{
    return m_shown;
}

// Shares its flag with IsShownOnView, so a test cannot show the line on one kind of view and hide
// it on the other.
bool TestMeasurementKind::IsShownOnSectionView(CBaseView*)
{
    return m_shown;
}

}
