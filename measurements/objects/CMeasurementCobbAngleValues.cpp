// The Cobb angle's value and label: the angle between its lines at the end of line 1 nearer to
// where they cross, with their distance in front when they do not meet in patient space, and the
// list text made of it.
#include "measurements/objects/CMeasurementCobbAngle.h"

#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/TwoLineMeasurement.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using TwoLineMeasurement::kSizeKey;
using TwoLineMeasurement::kValueKey;

constexpr wchar_t kDegreeUnit[] = L"\u00B0";
// Lines nearer than this meet; their distance is not shown.
constexpr double kShortestCobbDistance = 0.001;
// Lines whose directions' determinant is no larger than this are taken for parallel.
constexpr double kParallelDeterminant = 1e-6;

const char* CobbLengthUnitKey(const std::wstring& unit)
{
    return unit == L"mm" ? "mm" : "px";
}

// Where the infinite lines P0P1 and P2P3 cross, in the view's image coordinates; the origin for
// parallel lines.
zolib::Point2 FindCrossing(const std::array<zolib::Point2, 4>& points)
{
    const zolib::Point2 first = points[1] - points[0];
    const zolib::Point2 second = points[3] - points[2];
    const double determinant = first.x * second.y - first.y * second.x;
    if (std::fabs(determinant) <= kParallelDeterminant)
        return {};
    const zolib::Point2 between = points[2] - points[0];
    const double along = (between.x * second.y - between.y * second.x) / determinant;
    return points[0] + first * along;
}

bool ShowsPlaneGeometry(CBaseView* view)
{
    const ImagePlaneGeometry* geometry = CMeasurement::GetViewPlaneGeometry(LabelView::AsBitmapView(view));
    return geometry != nullptr && geometry->IsValid();
}

}

bool CMeasurementCobbAngle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement3DLine::UpdateValues(view, force, flags);
    double distance = -1;
    double unusedLength = -1;
    double angle = -1;
    if (!ComputeLengthsAndAngle(distance, unusedLength, angle, view, flags) || !std::isfinite(distance) ||
        !std::isfinite(angle)) {
        // Four groups that give no values hold points read from an item that are no numbers: no
        // label or value is left that could pass for one measured from them.
        if (GetGroupCount() == 4) {
            for (const auto& group : GetGroups())
                TwoLineMeasurement::ClearLabelAndValues(*group);
        }
        return false;
    }
    const std::optional<std::array<zolib::Point2, 4>> points =
        TwoLineMeasurement::GetImagePointsOnView(*this, view, flags);
    for (const auto& group : GetGroups())
        TwoLineMeasurement::ClearLabelAndValues(*group);

    const bool undefined = angle == kUndefinedAngle;
    if (undefined && (flags & measurements::kHitCreating) != 0)
        return true;
    std::wstring text = undefined ? std::wstring(L"???") : FormatLengthValue(angle, kDegreeUnit);
    const std::wstring unit = GetLengthUnit(view, L"mm");
    const bool withDistance = ShowsPlaneGeometry(view) && distance > kShortestCobbDistance;
    if (withDistance)
        text = FormatLengthValue(distance, unit) + L", " + text;

    // Without the points on this view nothing tells the ends apart: the label goes to P1, as it does
    // when both ends lie equally near the crossing.
    bool endNearer = true;
    if (points) {
        const zolib::Point2 crossing = FindCrossing(*points);
        endNearer = zolib::Point2::Distance((*points)[1], crossing) <= zolib::Point2::Distance((*points)[0], crossing);
    }
    CMeasurementPointGroup& carrier = *GetGroup(endNearer ? 1 : 0);
    TwoLineMeasurement::ShowLabel(carrier, text);
    if (!undefined)
        SetMeasurementValue(carrier.GetValues(), kValueKey, angle, nullptr, "deg");
    if (withDistance)
        SetMeasurementValue(carrier.GetValues(), kSizeKey, distance, nullptr, CobbLengthUnitKey(unit));
    return true;
}

bool CMeasurementCobbAngle::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    for (const auto& group : GetGroups()) {
        const double angle = GetMeasurementValue(group->GetValues(), kValueKey);
        if (std::isfinite(angle) && angle >= 0) {
            text = FormatLengthValue(angle, kDegreeUnit);
            const double distance = GetMeasurementValue(group->GetValues(), kSizeKey);
            if (std::isfinite(distance) && distance >= kShortestCobbDistance)
                text.insert(0, FormatLengthValue(distance, GetLengthUnit(nullptr, L"mm")).append(L", "));
            return true;
        }
        if (std::wstring label = TwoLineMeasurement::GetLabelText(*group); !label.empty()) {
            text = std::move(label);
            return true;
        }
    }
    return false;
}
