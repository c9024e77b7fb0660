#include "frames/touch/TouchRepeatConfiguration.h"

#include "ui/controls/CButtonEx.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// A stored value that is no finite number counts as not stored.
double TouchRepeatStored(double value)
{
    return std::isfinite(value) ? value : -1.0;
}

// What the stored limit is a share of, in percent; `Stored` takes it as it stands.
enum class TouchRepeatLimit { Stored, ShareOfRange, ShareOfShape };

// One group's name and defaults. A step of 0 counts as stored where `zeroStepStored`; the step
// is then scaled by `stepScale` (the zoom step is stored in hundredths).
struct TouchRepeatGroupRow {
    const wchar_t* name;
    double defaultStep;
    bool zeroStepStored;
    double stepScale;
    double defaultAcceleration;
    TouchRepeatLimit limit;
};

// In the order of TouchRepeatGroup.
constexpr TouchRepeatGroupRow kTouchRepeatGroups[] = {
    {L"Image", 1.0, true, 1.0, 1.2, TouchRepeatLimit::Stored},
    {L"FPS", 2.5, true, 1.0, 1.0, TouchRepeatLimit::Stored},
    {L"Window", 10.0, false, 1.0, 1.13, TouchRepeatLimit::ShareOfRange},
    {L"Level", 10.0, false, 1.0, 1.13, TouchRepeatLimit::ShareOfRange},
    {L"Shape", 1.0, false, 1.0, 1.3, TouchRepeatLimit::ShareOfShape},
    {L"Zoom", 1.0, true, 0.01, 1.3, TouchRepeatLimit::Stored},
    {L"Pan", 5.0, true, 1.0, 1.0, TouchRepeatLimit::Stored},
};
static_assert(std::size(kTouchRepeatGroups) == static_cast<std::size_t>(TouchRepeatGroup::Pan) + 1);

// The width the shape limit is a share of.
constexpr double kTouchShapeRange = 200.0;

const TouchRepeatGroupRow& GetTouchRepeatGroupRow(TouchRepeatGroup group)
{
    return kTouchRepeatGroups[static_cast<std::size_t>(group)];
}

}

const wchar_t* GetTouchRepeatGroupName(TouchRepeatGroup group)
{
    return GetTouchRepeatGroupRow(group).name;
}

TouchRepeatValues MakeTouchRepeatValues(TouchRepeatGroup group, const Settings::TouchModeSettings& stored,
                                        double rangeWidth)
{
    TouchRepeatValues values;
    // A delay of a few milliseconds would repeat at once; the buttons wait at least 10.
    if (stored.RepeatDelay != -1)
        values.repeatDelay = stored.RepeatDelay >= 1 && stored.RepeatDelay <= 9 ? 10 : stored.RepeatDelay;
    if (stored.RepeatRate != -1)
        values.repeatRate = stored.RepeatRate >= 0 && stored.RepeatRate <= 10 ? 10 : stored.RepeatRate;

    const TouchRepeatGroupRow& row = GetTouchRepeatGroupRow(group);
    const double step = TouchRepeatStored(stored.InitialStep);
    const double acceleration = TouchRepeatStored(stored.Acceleration);
    const double limit = TouchRepeatStored(stored.StepLimit);
    const bool stepStored = row.zeroStepStored ? step >= 0 : step > 0;
    values.initialStep = (stepStored ? step : row.defaultStep) * row.stepScale;
    values.acceleration = acceleration >= 0 ? acceleration : row.defaultAcceleration;
    const double share = limit > 0 ? limit / 100.0 : 0.05;
    switch (row.limit) {
    case TouchRepeatLimit::Stored:
        values.stepLimit = limit;
        break;
    case TouchRepeatLimit::ShareOfRange:
        values.stepLimit = rangeWidth * share;
        break;
    case TouchRepeatLimit::ShareOfShape:
        values.stepLimit = kTouchShapeRange * share;
        break;
    }
    return values;
}

TouchRepeatValues ReadTouchRepeatValues(TouchRepeatGroup group, double rangeWidth)
{
    Settings::TouchModeSettings stored;
    Settings::GetTouchModeSettings(stored, GetTouchRepeatGroupName(group));
    return MakeTouchRepeatValues(group, stored, rangeWidth);
}

void ApplyTouchRepeatValues(CButtonEx& button, const TouchRepeatValues& values, bool decreases)
{
    button.m_autoRepeat = true;
    if (values.repeatDelay != -1)
        button.m_initialDelay = values.repeatDelay;
    if (values.repeatRate != -1)
        button.m_repeatPeriod = values.repeatRate;
    const double sign = decreases ? -1.0 : 1.0;
    button.SetNumericStep(values.acceleration, sign * values.initialStep);
    if (values.stepLimit > 0)
        button.SetNumericStepLimit(sign * values.stepLimit);
}
