#pragma once
// What DefWindowProc answers for the messages that controls send their parents and that travel
// between windows about controls. Internal to the platform layer.
#include "platform/base/Types.h"

namespace platform {

// WM_CTLCOLOR*: the colours a control draws with when its parent chooses none. The keyboard cues
// (WM_QUERYUISTATE, WM_UPDATEUISTATE, WM_CHANGEUISTATE): a change asked of any window climbs to
// its top-level window, which passes it down its whole tree. False for other messages.
bool DefaultControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

}
