#pragma once
// What a measurement answers the manager when the mouse button is let go (GetHitFlags): bits the
// manager acts on one by one, first the combination of a new density area with an existing one,
// then storing the new measurement, ending the edit, resetting the tool and telling the views.
#include <cstdint>

namespace measurements {

// Cut the new area out of an existing one it meets (Shift held).
inline constexpr std::int32_t kReleaseSubtract = 0x1;
// Add the new area to an existing one it meets (Ctrl held).
inline constexpr std::int32_t kReleaseUnite = 0x2;
// The tool goes back to none.
inline constexpr std::int32_t kReleaseResetTool = 0x08;
// The edit ends.
inline constexpr std::int32_t kReleaseEndEditing = 0x10;
// The views are told that a measurement changed.
inline constexpr std::int32_t kReleaseNotify = 0x20;
// The new measurement goes into the store.
inline constexpr std::int32_t kReleaseStore = 0x40;

}
