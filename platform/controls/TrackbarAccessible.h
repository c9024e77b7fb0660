#pragma once
// The accessible object of a "msctls_trackbar32" control: a slider whose value is its position.
#include "platform/controls/ControlAccessible.h"

namespace platform {

class TrackbarAccessible final : public ControlAccessible {
public:
    explicit TrackbarAccessible(HWND window) : ControlAccessible(window) {}

protected:
    LONG Role() const override { return ROLE_SYSTEM_SLIDER; }
    std::optional<std::wstring> Value() const override;
};

}
