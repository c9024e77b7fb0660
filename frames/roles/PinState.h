#pragma once
// Whether a view keeps what it shows when its segment moves on.
#include <cstdint>

enum class PinState : std::int32_t {
    // The view shows what its pane's segment gives it.
    NotPinned = 0,
    // The user pinned the view.
    ByUser = 1,
    // The view keeps its content because a view of another class took its cell.
    ByOtherView = 2,
};
