#pragma once
// What DefWindowProc answers for the messages that controls send their parents and that travel
// between windows about controls. Internal to the platform layer.
#include "platform/base/Types.h"

namespace platform {

// WM_CTLCOLOR*: the colours a control draws with when its parent chooses none. False for other
// messages.
bool DefaultControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}
