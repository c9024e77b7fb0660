#pragma once
// The actions the mouse buttons of the image views can start. The settings assign one entry to
// the left and one to the right button; on a press the view asks to allow the entry's action
// code, runs the entry's press operation, and the matching release operation on the release.
// The view base maps the operations named here to its own.
#include "platform/base/Types.h"

#include <array>
#include <cstdint>

// The view operation a press starts.
enum class MouseButtonPress : std::uint32_t {
    None, // the button does nothing
    Move,
    Zoom,
    Rotate,
    Gray,
    GrayRect,
    Magnify,
    Stack,
};

// The view operation that ends the action on the release.
enum class MouseButtonRelease : std::uint32_t {
    None,
    Shared, // clears the view's drag state and refreshes its cursor
    Gray,
    GrayRect,
};

struct MouseButtonAction {
    std::uint32_t index;
    UINT nameId; // the resource string of the action's name
    MouseButtonPress press;
    MouseButtonRelease release;
    std::uint32_t actionCode; // what the view is asked to allow before the action starts
};

extern const std::array<MouseButtonAction, 8> MouseButtonActions;

// The entry of `index` 0 to 7; null for any other index (negative ones included).
const MouseButtonAction* GetMouseButtonAction(int index) noexcept;
