#include "frames/touch/TouchRepeatConfiguration.h"

#include "ui/controls/CButtonEx.h"

#include <cmath>

namespace {

// A stored value that is no finite number counts as not stored.
double TouchRepeatStored(double value)
{
    return std::isfinite(value) ? value : -1.0;
}

double AtLeastZeroOr(double stored, double fallback)
{
    return stored >= 0 ? stored : fallback;
}

double AboveZeroOr(double stored, double fallback)
{
    return stored > 0 ? stored : fallback;
}

}

const wchar_t* GetTouchRepeatGroupName(TouchRepeatGroup group)
{
    switch (group) {
    case TouchRepeatGroup::Image:
        return L"Image";
    case TouchRepeatGroup::Fps:
        return L"FPS";
    case TouchRepeatGroup::Window:
        return L"Window";
    case TouchRepeatGroup::Level:
        return L"Level";
    case TouchRepeatGroup::Shape:
        return L"Shape";
    case TouchRepeatGroup::Zoom:
        return L"Zoom";
    case TouchRepeatGroup::Pan:
        return L"Pan";
    }
    return L"";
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

    const double step = TouchRepeatStored(stored.InitialStep);
    const double acceleration = TouchRepeatStored(stored.Acceleration);
    const double limit = TouchRepeatStored(stored.StepLimit);
    switch (group) {
    case TouchRepeatGroup::Image:
        values.initialStep = AtLeastZeroOr(step, 1.0);
        values.acceleration = AtLeastZeroOr(acceleration, 1.2);
        values.stepLimit = limit;
        break;
    case TouchRepeatGroup::Fps:
        values.initialStep = AtLeastZeroOr(step, 2.5);
        values.acceleration = AtLeastZeroOr(acceleration, 1.0);
        values.stepLimit = limit;
        break;
    case TouchRepeatGroup::Window:
    case TouchRepeatGroup::Level:
        values.initialStep = AboveZeroOr(step, 10.0);
        values.acceleration = AtLeastZeroOr(acceleration, 1.13);
        values.stepLimit = rangeWidth * (limit > 0 ? limit / 100.0 : 0.05);
        break;
    case TouchRepeatGroup::Shape:
        values.initialStep = AboveZeroOr(step, 1.0);
        values.acceleration = AtLeastZeroOr(acceleration, 1.3);
        values.stepLimit = 200.0 * (limit > 0 ? limit / 100.0 : 0.05);
        break;
    case TouchRepeatGroup::Zoom:
        values.initialStep = step >= 0 ? step / 100.0 : 0.01;
        values.acceleration = AtLeastZeroOr(acceleration, 1.3);
        values.stepLimit = limit;
        break;
    case TouchRepeatGroup::Pan:
        values.initialStep = AtLeastZeroOr(step, 5.0);
        values.acceleration = AtLeastZeroOr(acceleration, 1.0);
        values.stepLimit = limit;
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
