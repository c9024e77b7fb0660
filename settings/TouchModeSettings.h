#pragma once
// The repeat and step parameters of a touch-mode control, kept in "Settings\Touch mode" under
// names that begin with the control's prefix. Read on every call.
#include <string>

namespace Settings {

// -1 in a field means not set.
struct TouchModeSettings {
    int RepeatDelay = -1;
    int RepeatRate = -1;
    double InitialStep = -1;
    double Acceleration = -1;
    double StepLimit = -1;
};

// The numbers are stored as texts; one that is no number reads as 0.
TouchModeSettings& GetTouchModeSettings(TouchModeSettings& result, const std::wstring& prefix);

}
