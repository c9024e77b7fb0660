#include "platform/controls/EditAccessible.h"

#include "platform/controls/EditMessages.h"
#include "platform/window/WindowFunctions.h"

namespace platform {

namespace {

DWORD EditStyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

}

LONG EditAccessible::State() const
{
    const DWORD style = EditStyleOf(Window());
    LONG state = 0;
    if ((style & ES_READONLY) != 0)
        state |= STATE_SYSTEM_READONLY;
    if ((style & ES_PASSWORD) != 0)
        state |= STATE_SYSTEM_PROTECTED;
    return state;
}

std::optional<std::wstring> EditAccessible::Value() const
{
    if ((EditStyleOf(Window()) & ES_PASSWORD) != 0)
        return std::nullopt;
    return WindowText();
}

}
