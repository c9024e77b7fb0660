#pragma once
// The short sounds of refused input and of the message box's icons.
#include "platform/base/Types.h"

// MB_OK, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK or 0xFFFFFFFF (a
// simple beep; any other value sounds as MB_OK): a tone of its own, 150 ms or shorter, played on
// the module's beep thread while the caller goes on. A beep asked while one sounds is dropped.
// FALSE (ERROR_NOT_FOUND) when no sound device can be opened.
BOOL MessageBeep(UINT type);

namespace platform {

// Waits until no beep sounds any more, at most `milliseconds`; false when one still does.
bool WaitForBeepsToEnd(unsigned milliseconds);

}
