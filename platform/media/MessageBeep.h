#pragma once
// The short sounds of refused input and of the message box's icons.
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

// MB_OK, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK or 0xFFFFFFFF (a
// simple beep; any other value sounds as MB_OK): a tone of its own, 150 ms or shorter, played on
// the module's beep thread while the caller goes on. A beep asked while one sounds is dropped.
// FALSE (ERROR_NOT_FOUND) when no sound device can be opened. Any thread. Every beep asked,
// dropped or not, is kept in a record the program's tests read, so that a refusal the user only
// hears is still seen.
BOOL MessageBeep(UINT type);

namespace platform {

// The kinds beeped in the process, oldest first; only the most recent kBeepRecordSize are kept.
inline constexpr std::size_t kBeepRecordSize = 256;
std::vector<UINT> RecordedBeeps();
void ClearRecordedBeeps();

// Waits until no beep sounds any more, at most `milliseconds`; false when one still does.
bool WaitForBeepsToEnd(unsigned milliseconds);

}
