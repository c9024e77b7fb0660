// The ratio's labels: each line's length as a percentage of the other's, at the end of each line,
// and the list text made of both.
#include "measurements/objects/CMeasurementRatio.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/TwoLineMeasurement.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

using TwoLineMeasurement::kValueKey;

// A line shorter than this has no length to compare.
constexpr double kShortestRatioLine = 1e-6;
constexpr std::int32_t kLineAEnd = 1;
constexpr std::int32_t kLineBEnd = 3;

// The ratio as a whole percentage: ratio x 100 + 0.5 cut towards zero. The cut is made on the
// double, so a ratio beyond what an int holds (lines of 1000 mm and 1e-5 mm give 10^10 percent)
// still prints its digits; within an int's range the text is that of the int.
std::wstring FormatRatioPercent(double ratio)
{
    // Adding 0 turns a negative zero into the zero an int prints.
    const double percent = std::trunc(ratio * 100.0 + 0.5) + 0.0;
    if (!std::isfinite(percent))
        return L"???";
    // The largest double has 309 digits.
    wchar_t text[400];
    std::swprintf(text, sizeof text / sizeof text[0], L"%.0f%%", percent);
    return text;
}

}

bool CMeasurementRatio::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement3DLine::UpdateValues(view, force, flags);
    double lengthA = -1;
    double lengthB = -1;
    double unusedAngle = -1;
    if (!ComputeValues(lengthA, lengthB, unusedAngle, view)) {
        // Four groups that give no lengths hold points read from an item that are no numbers: no
        // label or value is left that could pass for one measured from them.
        if (GetGroupCount() == 4) {
            for (const auto& group : GetGroups())
                TwoLineMeasurement::ClearLabelAndValues(*group);
        }
        return false;
    }
    const std::int32_t count = GetGroupCount();
    const bool comparable = std::isfinite(lengthA) && std::isfinite(lengthB) && lengthA >= kShortestRatioLine &&
                            lengthB >= kShortestRatioLine;
    if (!comparable) {
        const std::wstring text = (flags & measurements::kHitCreating) != 0 ? std::wstring{} : std::wstring(L"???");
        for (const std::int32_t end : {kLineAEnd, kLineBEnd}) {
            if (end >= count)
                continue;
            CMeasurementPointGroup& group = *GetGroup(end);
            TwoLineMeasurement::ShowLabel(group, text);
            SetMeasurementValue(group.GetValues(), kValueKey, kMissingMeasurementValue, nullptr, nullptr);
        }
        return true;
    }
    const double ratios[] = {lengthA / lengthB, lengthB / lengthA};
    const std::int32_t ends[] = {kLineAEnd, kLineBEnd};
    for (int k = 0; k < 2; ++k) {
        CMeasurementPointGroup& group = *GetGroup(ends[k]);
        TwoLineMeasurement::ShowLabel(group, FormatRatioPercent(ratios[k]));
        SetMeasurementValue(group.GetValues(), kValueKey, ratios[k], nullptr, nullptr);
    }
    return true;
}

bool CMeasurementRatio::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    if (GetGroupCount() != 4)
        return false;
    std::wstring parts[2];
    const std::int32_t ends[] = {kLineAEnd, kLineBEnd};
    for (int k = 0; k < 2; ++k) {
        const CMeasurementPointGroup& group = *GetGroup(ends[k]);
        std::wstring label = TwoLineMeasurement::GetLabelText(group);
        if (label.find(L'%') != std::wstring::npos) {
            parts[k] = std::move(label);
            continue;
        }
        const double ratio = GetMeasurementValue(group.GetValues(), kValueKey);
        parts[k] = ratio == kMissingMeasurementValue ? std::wstring(L"???") : FormatRatioPercent(ratio);
    }
    text = parts[0] + L" ; " + parts[1];
    return true;
}
