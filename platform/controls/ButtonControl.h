#pragma once
// The "Button" control: push buttons, check boxes, radio buttons, group boxes, owner-drawn and
// split buttons.
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/Control.h"

namespace platform {

class ButtonControl : public Control {
public:
    explicit ButtonControl(HWND window) : Control(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
};

LRESULT ButtonWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}
