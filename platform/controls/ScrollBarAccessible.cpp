#include "platform/controls/ScrollBarAccessible.h"

#include "platform/window/MessageFunctions.h"
#include "platform/window/ScrollBarFunctions.h"

#include <string>

namespace platform {

LONG ScrollBarAccessible::State() const
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    if (SendMessageW(Window(), SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)) == 0)
        return 0;
    // rgstate[1] and [5] are the two arrows.
    const bool bothArrowsOff = (info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) != 0 &&
                               (info.rgstate[CCHILDREN_SCROLLBAR] & STATE_SYSTEM_UNAVAILABLE) != 0;
    return bothArrowsOff ? STATE_SYSTEM_UNAVAILABLE : 0;
}

std::optional<std::wstring> ScrollBarAccessible::Value() const
{
    return std::to_wstring(static_cast<int>(SendMessageW(Window(), SBM_GETPOS, 0, 0)));
}

}
