// What the cardiothoracic ratio measures and shows: the two cardiac half-widths, the thoracic
// width and their ratio, the labels at the segment ends and the ratio's label above the middle
// of the thoracic segment, and the ratio as the measurement list's text.
#include "measurements/objects/CMeasurementCTR.h"

#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// The value key of a measurement's single value ("VALUE").
constexpr std::int32_t kCTRRatioValueKey = 6;
// The smallest gap between a box and its anchor.
constexpr std::int32_t kLeastCTRLabelMargin = 5;

// The value, or the missing-value marker when it is no finite number.
double FiniteCTRValueOrMissing(double value)
{
    return std::isfinite(value) ? value : kMissingMeasurementValue;
}

}

bool CMeasurementCTR::ComputeValues(double& d1, double& d2, double& d3, double& ratio, CBaseView* view, std::int32_t)
{
    d1 = kMissingMeasurementValue;
    d2 = kMissingMeasurementValue;
    d3 = kMissingMeasurementValue;
    ratio = kMissingMeasurementValue;
    Points points;
    double width = 0;
    double height = 0;
    if (!GetNormalizedPoints(points) || !GetImageExtent(view, width, height))
        return false;
    const auto length = [&](std::size_t a, std::size_t b) {
        return FiniteCTRValueOrMissing(
            std::hypot((points[a].x - points[b].x) * width, (points[a].y - points[b].y) * height));
    };
    d1 = length(0, 1);
    d2 = length(2, 3);
    d3 = length(4, 5);
    if (d1 != kMissingMeasurementValue && d2 != kMissingMeasurementValue && d3 != kMissingMeasurementValue && d3 != 0)
        ratio = FiniteCTRValueOrMissing((d1 + d2) / d3);
    return true;
}

bool CMeasurementCTR::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement2DLine::UpdateValues(view, force, flags);
    CMeasurementPointGroup* group = GetGroup(0);
    double d1 = 0;
    double d2 = 0;
    double d3 = 0;
    double ratio = 0;
    if (group == nullptr || group->GetPointCount() != kPointCount || !ComputeValues(d1, d2, d3, ratio, view, flags)) {
        // A ratio whose points are no numbers shows nothing rather than the last values.
        if (group != nullptr && group->GetPointCount() == kPointCount) {
            for (const std::int32_t anchor : {0, 3, 4, 5})
                group->SetExtraLabelText(std::wstring(), anchor);
            SetMeasurementValue(group->GetValues(), kCTRRatioValueKey, kMissingMeasurementValue, nullptr, nullptr);
        }
        return false;
    }
    const std::wstring unit = GetLengthUnit(view, L"mm");
    const auto lengthText = [&](double length) {
        return length == kMissingMeasurementValue ? std::wstring() : FormatLengthValue(length, unit);
    };
    group->SetExtraLabelText(lengthText(d1), 0);
    group->SetExtraLabelText(lengthText(d2), 3);
    group->SetExtraLabelText(lengthText(d3), 5);
    group->SetExtraLabelText(
        ratio == kMissingMeasurementValue ? std::wstring() : views::resourcetext::Format(IDS_MEAS_CTR_F_X, {ratio}), 4);
    SetMeasurementValue(group->GetValues(), kCTRRatioValueKey, ratio, nullptr, nullptr);
    return true;
}

bool CMeasurementCTR::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() != kPointCount)
        return false;
    const double ratio = GetMeasurementValue(group->GetValues(), kCTRRatioValueKey);
    if (!std::isfinite(ratio) || ratio < 0)
        return false;
    wchar_t shown[64];
    const int length = std::swprintf(shown, std::size(shown), L"%.2lf", ratio);
    if (length <= 0)
        return false;
    text.assign(shown, static_cast<std::size_t>(length));
    return true;
}

bool CMeasurementCTR::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                                           zolib::Point2& offset, std::int32_t flags)
{
    if (group != 0 || (anchor != 0 && anchor != 3 && anchor != 4 && anchor != 5))
        return CMeasurement2DLine::ComputeLabelPosition(size, group, anchor, view, offset, flags);
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    const std::int32_t width = size.right - size.left;
    const std::int32_t height = size.bottom - size.top;
    const std::int32_t margin = std::max(kLeastCTRLabelMargin, height / 2);
    // Above the anchor: inside the segment from its outer ends, centred over the thoracic middle.
    std::int32_t left = 0;
    if (anchor == 3 || anchor == 5)
        left = -width;
    else if (anchor == 4)
        left = -width / 2;
    offset = LabelView::ClientVectorToImage(view, zolib::Point2{double(left), double(-height - margin)});
    return true;
}
