#pragma once
// The accessible object of a "Button" control: a push button, check box, radio button or group
// box with its checked, mixed, pressed and default states, and the click as its default action.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class ButtonAccessible final : public ControlAccessible {
public:
    explicit ButtonAccessible(HWND window) : ControlAccessible(window) {}

protected:
    LONG Role() const override;
    LONG State() const override;
    std::optional<std::wstring> DefaultAction() const override;
    bool DoDefaultAction() override;
};

}
