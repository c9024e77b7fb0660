/*
 * Derives the accessible state and value of an edit control from its window style and text, read
 * afresh at every call.
 */
#include "platform/controls/EditAccessible.h"

#include "platform/controls/EditMessages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowStyleBits.h"

namespace platform {

LONG EditAccessible::State() const
{
    const DWORD style = StyleOf(Window());
    LONG state = 0;
    if ((style & ES_READONLY) != 0)
        state |= STATE_SYSTEM_READONLY;
    if ((style & ES_PASSWORD) != 0)
        state |= STATE_SYSTEM_PROTECTED;
    return state;
}

// None for a password, which differs from the empty string.
std::optional<std::wstring> EditAccessible::Value() const
{
    if ((StyleOf(Window()) & ES_PASSWORD) != 0)
        return std::nullopt;
    return WindowText();
}

}
