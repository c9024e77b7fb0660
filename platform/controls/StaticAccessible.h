#pragma once
// The accessible object of a "Static" control: a label read by its text, a picture or frame as a
// graphic, an etched line as a separator; never focusable.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class StaticAccessible final : public ControlAccessible {
public:
    explicit StaticAccessible(HWND window) : ControlAccessible(window) {}

    HRESULT get_accState(VARIANT child, VARIANT* state) override;

protected:
    LONG Role() const override;
    LONG State() const override { return STATE_SYSTEM_READONLY; }
    // A label that shows its ampersands is named by them too.
    std::wstring Name() const override;
};

}
