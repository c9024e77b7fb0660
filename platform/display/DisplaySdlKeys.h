#pragma once
// The SDL2 host's key table: SDL's scancodes (the USB usage numbers of the keys) to virtual keys
// and the scan codes the window messages carry.
#include "platform/base/Types.h"

namespace platform {

struct KeyCodes {
    UINT virtualKey = 0;   // VK_*; the left or right key (VK_LSHIFT...) for the modifiers
    UINT scanCode = 0;     // set-1 scan code, without the extended prefix
};

// False for a scancode the table does not know: such a key is not reported.
bool KeyCodesOfScancode(int scancode, KeyCodes& codes);

}
