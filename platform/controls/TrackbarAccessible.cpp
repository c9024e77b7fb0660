#include "platform/controls/TrackbarAccessible.h"

#include "platform/controls/TrackbarMessages.h"
#include "platform/window/MessageFunctions.h"

#include <string>

namespace platform {

std::optional<std::wstring> TrackbarAccessible::Value() const
{
    return std::to_wstring(static_cast<int>(SendMessageW(Window(), TBM_GETPOS, 0, 0)));
}

}
