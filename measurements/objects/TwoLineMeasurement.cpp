// How the two-line measurements are created, read back from their older stored form, hit, measured
// and outlined, and the label and value rows they write.
#include "measurements/objects/TwoLineMeasurement.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurement3DLine.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <cmath>
#include <memory>
#include <utility>

namespace TwoLineMeasurement {

namespace {

// The stored-form reads whose groups were taken over (every group linked, or one not loaded yet).
constexpr std::int32_t kReadLinked = 2;
constexpr std::int32_t kReadNotLoaded = 3;
constexpr std::int32_t kOlderFormPoints = 4;

// Both points of one line at the press point: a refusal of either is the press's refusal.
bool AddLineAtPress(CMeasurement3DLine& measurement, POINT point, CBaseView* view, std::int32_t& flags)
{
    for (int end = 0; end < 2; ++end) {
        if (measurement.CMeasurement3DLine::AddGroupAtScreen(point, view, flags) <= 0)
            return false;
    }
    return true;
}

}

std::int32_t AddLineGroupAtScreen(CMeasurement3DLine& measurement, POINT point, CBaseView* view, std::int32_t& flags)
{
    if (!measurement.IsShownOnView(view))
        return -1;
    std::int32_t hitFlags = measurements::kHitNothing;
    std::int32_t grabbed = -1;
    switch (measurement.GetGroupCount()) {
    case 0:
        grabbed = 1;
        break;
    case 2:
        if (measurement.GetHotPoint() >= 0) {
            // Line 1 stays where the press put its end; line 2 begins at the next press.
            measurement.SetHotPoint(-1, hitFlags, 0);
            flags = measurements::kHitCreating;
            measurement.RecomputeValues(view, flags);
            return 1;
        }
        grabbed = 3;
        break;
    default:
        flags = measurements::kHitNothing;
        measurement.RecomputeValues(view, flags);
        return 1;
    }
    if (!AddLineAtPress(measurement, point, view, flags))
        return -1;
    measurement.SetHotPoint(grabbed, hitFlags, 0);
    measurement.SetDragAnchor(CMeasurement::ScreenToImagePoint(view, point));
    flags = measurements::kHitCreating;
    measurement.RecomputeValues(view, flags);
    return 1;
}

std::int32_t BeginLineCreation(CMeasurement3DLine& measurement, CBaseView* view)
{
    std::int32_t flags = measurement.CMeasurement3DLine::BeginCreation(view);
    // The manager begins the measurement at the press: line 1 starts where the cursor is.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press))
        AddLineGroupAtScreen(measurement, press, view, flags);
    return flags;
}

void SplitOlderStoredForm(CMeasurement& measurement, std::int32_t status)
{
    if ((status != kReadLinked && status != kReadNotLoaded) || measurement.GetGroupCount() != 1)
        return;
    CMeasurementPointGroup& first = *measurement.GetGroup(0);
    if (first.GetPointCount() != kOlderFormPoints)
        return;
    const std::vector<zolib::Point3> points = first.GetPoints();
    std::vector<std::unique_ptr<CMeasurementPointGroup>> copies;
    for (int k = 1; k < kOlderFormPoints; ++k) {
        auto copy = std::make_unique<CMeasurementPointGroup>(first, k);
        // The stored label stays with group 0 alone; a copy on every point would show it four times.
        copy->DeleteMainLabel();
        copy->AppendPoint(points[static_cast<std::size_t>(k)]);
        copies.push_back(std::move(copy));
    }
    first.ClearPoints();
    first.AppendPoint(points[0]);
    for (std::unique_ptr<CMeasurementPointGroup>& copy : copies)
        measurement.AddGroup(std::move(copy));
}

void GetHitFlags(CMeasurement3DLine& measurement, std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    measurement.CMeasurement3DLine::GetHitFlags(out, view, hitFlags);
    if ((hitFlags & (measurements::kHitSegment | measurements::kHitPoint)) != 0)
        measurement.RecomputeValues(view, hitFlags);
}

bool GetScreenPolyline(CMeasurement& measurement, CBaseView* view, std::int32_t group, std::int32_t anchor,
                       std::vector<zolib::Point2>& points, std::int32_t flags)
{
    if (anchor != 0 || group < 0 || group >= measurement.GetGroupCount())
        return false;
    POINT start{};
    POINT end{};
    if (!GetGroupScreenPoint(measurement, group, view, flags, start) ||
        !GetGroupScreenPoint(measurement, group ^ 1, view, flags, end))
        return false;
    points.emplace_back(start);
    points.emplace_back(end);
    return true;
}

zolib::Point2 GetPointAlong(CMeasurement& measurement, CBaseView* view, const zolib::Point2& parameter,
                            std::int32_t group, std::int32_t flags)
{
    std::vector<zolib::Point2> segment;
    if (GetScreenPolyline(measurement, view, group, 0, segment, flags))
        return segment[0] + (segment[1] - segment[0]) * parameter.x;
    if (POINT point{}; GetGroupScreenPoint(measurement, group, view, flags, point))
        return zolib::Point2(point);
    return {};
}

zolib::Point2 GetRatioAlong(CMeasurement& measurement, CBaseView* view, const zolib::Point2& clientPoint,
                            std::int32_t group, std::int32_t flags)
{
    std::vector<zolib::Point2> segment;
    if (!GetScreenPolyline(measurement, view, group, 0, segment, flags))
        return {};
    const zolib::Point2 along = segment[1] - segment[0];
    const double squared = along.LengthSquared();
    if (squared == 0)
        return {};
    const double ratio = std::fabs(zolib::Point2::Dot(clientPoint - segment[0], along)) / squared;
    return zolib::Point2{ratio, ratio};
}

bool GetGroupScreenPoint(CMeasurement& measurement, std::int32_t group, CBaseView* view, std::int32_t flags, POINT& out)
{
    return group >= 0 && group < measurement.GetGroupCount() && measurement.GetScreenPoint(0, group, view, out, flags);
}

std::optional<std::array<zolib::Point2, 4>> GetImagePointsOnView(CMeasurement& measurement, CBaseView* view,
                                                                 std::int32_t flags)
{
    std::array<zolib::Point2, 4> points{};
    for (std::size_t k = 0; k < points.size(); ++k) {
        zolib::Point3 image;
        if (!measurement.GetPoint(0, static_cast<std::int32_t>(k), view, image, flags) || !std::isfinite(image.x) ||
            !std::isfinite(image.y))
            return std::nullopt;
        points[k] = zolib::Point2{image.x, image.y};
    }
    return points;
}

void ShowLabel(CMeasurementPointGroup& group, const std::wstring& text)
{
    // The value box hangs from the group's one point; the group's own label is the user's text.
    if (!text.empty() || group.FindExtraLabel(0) != nullptr)
        group.SetExtraLabelText(text, 0);
}

void ClearLabelAndValues(CMeasurementPointGroup& group)
{
    ShowLabel(group, {});
    SetMeasurementValue(group.GetValues(), kValueKey, kMissingMeasurementValue, nullptr, nullptr);
    SetMeasurementValue(group.GetValues(), kSizeKey, kMissingMeasurementValue, nullptr, nullptr);
}

std::wstring GetLabelText(const CMeasurementPointGroup& group)
{
    const CMeasurementText* label = group.FindExtraLabel(0);
    return label != nullptr ? label->GetText() : std::wstring{};
}

}
