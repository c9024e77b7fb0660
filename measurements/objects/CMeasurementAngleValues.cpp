// The angle's values and labels: the vertex shows the angle in degrees, each free end the length of
// its arm, in millimetres where a pixel size is known and in pixels otherwise; and the list text.
#include "measurements/objects/CMeasurementAngle.h"

#include "measurements/MeasurementValueTexts.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <cmath>
#include <string>

namespace {

constexpr std::int32_t kAngleValueKey = 6; // "VALUE"
constexpr wchar_t kAngleDegreeUnit[] = L"\u00B0";
constexpr wchar_t kUndefinedAngleText[] = L"???";

// The value box at the group's point shows the text; a group without one gets none for an empty
// text. (The group's own label is the user's text.)
void ShowAngleText(CMeasurementPointGroup& group, const std::wstring& text)
{
    if (!text.empty() || group.FindExtraLabel(0) != nullptr)
        group.SetExtraLabelText(text, 0);
}

void RemoveAngleValue(CMeasurementPointGroup& group)
{
    SetMeasurementValue(group.GetValues(), kAngleValueKey, kMissingMeasurementValue, nullptr, nullptr);
}

}

bool CMeasurementAngle::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    CMeasurement3DLine::UpdateValues(view, force, flags);
    double firstArm = -1;
    double secondArm = -1;
    double angle = -1;
    // Points that are no numbers (read from a stored item) measure nothing.
    if (!ComputeValues(firstArm, secondArm, angle, view) || !std::isfinite(firstArm) || !std::isfinite(secondArm) ||
        !std::isfinite(angle)) {
        for (const auto& group : GetGroups()) {
            ShowAngleText(*group, {});
            RemoveAngleValue(*group);
        }
        return false;
    }
    const bool creating = (flags & measurements::kHitCreating) != 0;
    const std::wstring unit = GetLengthUnit(view, L"mm");
    const char* unitKey = unit == L"mm" ? "mm" : "px";
    // An arm of no length shows nothing while it is being drawn.
    const auto showArm = [&](CMeasurementPointGroup& group, double length) {
        ShowAngleText(group, length == 0 && creating ? std::wstring{} : FormatLengthValue(length, unit));
        SetMeasurementValue(group.GetValues(), kAngleValueKey, length, nullptr, unitKey);
    };
    const std::int32_t count = GetGroupCount();
    if (count == 3 && secondArm >= 0)
        showArm(*GetGroup(kSecondArmEnd), secondArm);
    if (count >= 2) {
        CMeasurementPointGroup& vertex = *GetGroup(kVertex);
        if (angle == kUndefinedAngle) {
            // An arm of no length leaves the angle undefined.
            ShowAngleText(vertex, creating ? std::wstring{} : std::wstring{kUndefinedAngleText});
            RemoveAngleValue(vertex);
        } else if (angle >= 0) {
            ShowAngleText(vertex, FormatLengthValue(angle, kAngleDegreeUnit));
            SetMeasurementValue(vertex.GetValues(), kAngleValueKey, angle, nullptr, "deg");
        }
    }
    if (firstArm >= 0)
        showArm(*GetGroup(kFirstArmEnd), firstArm);
    return true;
}

bool CMeasurementAngle::GetValueText(std::wstring& text, std::int32_t, std::int32_t)
{
    if (GetGroupCount() < 3)
        return false;
    const CMeasurementPointGroup& vertex = *GetGroup(kVertex);
    if (const double angle = GetMeasurementValue(vertex.GetValues(), kAngleValueKey); angle >= 0) {
        text = FormatLengthValue(angle, kAngleDegreeUnit);
        return true;
    }
    if (const CMeasurementText* box = vertex.FindExtraLabel(0))
        text = box->GetText();
    return true;
}
