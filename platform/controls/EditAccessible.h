#pragma once
// The accessible object of an "Edit" control: editable text whose value is its text, except a
// password's, which is protected and never read out.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class EditAccessible final : public ControlAccessible {
public:
    explicit EditAccessible(HWND window) : ControlAccessible(window) {}

protected:
    LONG Role() const override { return ROLE_SYSTEM_TEXT; }
    LONG State() const override;
    // The text is the value, not the name: an edit is named by its label.
    std::wstring Name() const override { return {}; }
    std::optional<std::wstring> Value() const override;
};

}
