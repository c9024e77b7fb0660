/*
 * Fills a touch-mode record from the store, joining the control's prefix to each entry name, so
 * one section can serve several controls.
 */
#include "settings/TouchModeSettings.h"

#include "settings/Profile.h"

#include <cwchar>

namespace Settings {
namespace {

constexpr const wchar_t* kTouchMode = L"Settings\\Touch mode";

// A missing entry becomes the text "-1", the same not-set value the integer fields use. Parsing
// stops at trailing text, so "2.5x" gives 2.5.
double ReadNumber(const std::wstring& name)
{
    return std::wcstod(Profile::ReadString(kTouchMode, name.c_str(), L"-1").c_str(), nullptr);
}

}

TouchModeSettings& GetTouchModeSettings(TouchModeSettings& result, const std::wstring& prefix)
{
    result.RepeatDelay = static_cast<int>(Profile::ReadInt(kTouchMode, (prefix + L"RepeatDelay").c_str(), -1));
    result.RepeatRate = static_cast<int>(Profile::ReadInt(kTouchMode, (prefix + L"RepeatRate").c_str(), -1));
    result.InitialStep = ReadNumber(prefix + L"InitialStep");
    result.Acceleration = ReadNumber(prefix + L"Acceleration");
    result.StepLimit = ReadNumber(prefix + L"StepLimit");
    return result;
}

}
