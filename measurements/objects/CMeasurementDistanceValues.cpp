// The distance's value and label: the length on the second end's group once both ends exist, in
// millimetres where a pixel size is known and in pixels otherwise, and the list text made of it.
#include "measurements/objects/CMeasurementDistance.h"

#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr std::int32_t kDistanceValueKey = 6; // "VALUE"

// The value box at the group's point shows the text; a group without one gets none for an empty
// text. (The group's own label is the user's text.)
void ShowDistanceText(CMeasurementPointGroup& group, const std::wstring& text)
{
    if (!text.empty() || group.FindExtraLabel(0) != nullptr)
        group.SetExtraLabelText(text, 0);
}

// The text a group shows: its value box's, else the user's label.
std::wstring ShownDistanceText(const CMeasurementPointGroup& group)
{
    if (const CMeasurementText* box = group.FindExtraLabel(0); box != nullptr && !box->GetText().empty())
        return box->GetText();
    const CMeasurementText* label = group.GetMainLabel();
    return label != nullptr ? label->GetText() : std::wstring{};
}

void ClearDistanceValue(CMeasurementPointGroup& group)
{
    ShowDistanceText(group, {});
    SetMeasurementValue(group.GetValues(), kDistanceValueKey, kMissingMeasurementValue, nullptr, nullptr);
}

}

bool CMeasurementDistance::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement3DLine::UpdateValues(view, force, flags);
    if (GetPointCount() == 0)
        return false;
    double length = -1;
    double unusedLength = -1;
    double unusedAngle = -1;
    // Ends read from a stored item may be no numbers at all; such a length is not shown or kept.
    if (!ComputeValues(length, unusedLength, unusedAngle, view) || !std::isfinite(length)) {
        for (std::int32_t i = 0; i < GetGroupCount() && i < 2; ++i)
            ClearDistanceValue(*GetGroup(i));
        return false;
    }
    const std::wstring unit = GetLengthUnit(view, L"mm");
    // A distance just begun has no length worth showing yet.
    const bool justBegun = length == 0 && (flags & measurements::kHitCreating) != 0;
    const std::wstring text = length >= 0 && !justBegun ? FormatLengthValue(length, unit) : std::wstring{};
    CMeasurementPointGroup& carrier = *GetGroup(GetGroupCount() >= 2 ? 1 : 0);
    if (GetGroupCount() >= 2)
        ClearDistanceValue(*GetGroup(0));
    ShowDistanceText(carrier, text);
    SetMeasurementValue(carrier.GetValues(), kDistanceValueKey, length, nullptr, unit == L"mm" ? "mm" : "px");
    return true;
}

bool CMeasurementDistance::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    for (const auto& group : GetGroups()) {
        const double value = GetMeasurementValue(group->GetValues(), kDistanceValueKey);
        if (value > 0) {
            text = FormatLengthValue(value, GetLengthUnit(nullptr, L"mm"));
            return true;
        }
        if (std::wstring shown = ShownDistanceText(*group); !shown.empty()) {
            text = std::move(shown);
            return true;
        }
    }
    return false;
}
