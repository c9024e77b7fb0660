#pragma once
// The state a control's procedure keeps for its window. The window owns it: the procedure makes
// it when the window is created and frees it when the window goes, and a window destroyed
// without that (a subclass that swallowed WM_NCDESTROY) still frees it with its record.
#include "platform/base/Types.h"

#include <memory>

namespace platform {

class ControlState {
public:
    ControlState() = default;
    ControlState(const ControlState&) = delete;
    ControlState& operator=(const ControlState&) = delete;
    virtual ~ControlState() = default;
};

// Gives the window its state, replacing (and releasing) any it had. FALSE for a handle that names
// no window.
bool SetControlState(HWND window, std::shared_ptr<ControlState> state);
// The window's state; null when it has none. The caller's reference keeps the state alive while
// a message handled through it destroys the window.
std::shared_ptr<ControlState> GetControlState(HWND window);
// The window releases its state; it is freed once the last caller holding it is done.
void ReleaseControlState(HWND window);

}
