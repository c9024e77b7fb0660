#pragma once
// The press-and-hold settings of the touch buttons. Every group of touch buttons reads one record
// of "Settings\Touch mode" under its group name and applies it to its buttons: the delay before
// the first repeat, the repeat interval, the first step, its growth at each repeat and the
// largest step. A button that decreases gets the negated step and limit, so that both buttons of
// a pair change by the same amounts in opposite directions.
#include "settings/TouchModeSettings.h"

class CButtonEx;

enum class TouchRepeatGroup { Image, Fps, Window, Level, Shape, Zoom, Pan };

// The values a group's buttons are given. A delay or rate of -1 keeps the button's own.
struct TouchRepeatValues {
    int repeatDelay = -1;
    int repeatRate = -1;
    double initialStep = 1.0;
    double acceleration = 1.0;
    double stepLimit = 0.0; // used only when above 0
};

// The group's name under "Settings\Touch mode".
const wchar_t* GetTouchRepeatGroupName(TouchRepeatGroup group);

// The group's values from a stored record, with the group's defaults and scaling. `rangeWidth`
// is the width of the value range that the window, level and shape limits are a share of
// (ignored by the other groups).
TouchRepeatValues MakeTouchRepeatValues(TouchRepeatGroup group, const Settings::TouchModeSettings& stored,
                                        double rangeWidth);
// The same, read from the settings.
TouchRepeatValues ReadTouchRepeatValues(TouchRepeatGroup group, double rangeWidth);

// Switches repeating on for the button and gives it the values; `decreases` negates the step
// and the limit.
void ApplyTouchRepeatValues(CButtonEx& button, const TouchRepeatValues& values, bool decreases);
