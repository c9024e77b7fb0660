#pragma once
// The accessible object of a "ScrollBar" control: a scroll bar whose value is its position,
// unavailable while its arrows are both disabled or it is disabled.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class ScrollBarAccessible final : public ControlAccessible {
public:
    explicit ScrollBarAccessible(HWND window) : ControlAccessible(window) {}

protected:
    LONG Role() const override { return ROLE_SYSTEM_SCROLLBAR; }
    LONG State() const override;
    std::optional<std::wstring> Value() const override;
};

}
