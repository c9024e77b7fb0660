#pragma once
// The warning sound. The sound of each kind belongs to the desktop's sound theme, which this
// layer does not play yet; every beep is kept in a record the program's tests read, so that a
// refusal the user only hears is still seen.
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

// Any thread. `type` is the icon kind of the message box whose sound it is (MB_ICONHAND, ...,
// MB_OK) or 0xFFFFFFFF for the plain beep. Always TRUE.
BOOL MessageBeep(UINT type);

namespace platform {

// The kinds beeped in the process, oldest first; only the most recent kBeepRecordSize are kept.
inline constexpr std::size_t kBeepRecordSize = 256;
std::vector<UINT> RecordedBeeps();
void ClearRecordedBeeps();

}
