#pragma once
// The accessible object of a tooltip: a tooltip named by the text it shows, read-only.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class TooltipAccessible final : public ControlAccessible {
public:
    explicit TooltipAccessible(HWND window) : ControlAccessible(window) {}

protected:
    LONG Role() const override { return ROLE_SYSTEM_TOOLTIP; }
    LONG State() const override { return STATE_SYSTEM_READONLY; }
    // The tip's text as shown: its ampersands are the text's own.
    std::wstring Name() const override { return WindowText(); }
};

}
