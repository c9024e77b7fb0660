#include "platform/controls/StaticAccessible.h"

#include "platform/controls/StaticMessages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowStyleBits.h"

namespace platform {

HRESULT StaticAccessible::get_accState(VARIANT child, VARIANT* state)
{
    const HRESULT hr = ControlAccessible::get_accState(child, state);
    if (SUCCEEDED(hr))
        state->lVal &= ~STATE_SYSTEM_FOCUSABLE;
    return hr;
}

LONG StaticAccessible::Role() const
{
    switch (StyleOf(Window()) & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
    case SS_OWNERDRAW:
        return ROLE_SYSTEM_STATICTEXT;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
        return ROLE_SYSTEM_SEPARATOR;
    default:
        return ROLE_SYSTEM_GRAPHIC;
    }
}

std::wstring StaticAccessible::Name() const
{
    if ((StyleOf(Window()) & SS_NOPREFIX) == 0)
        return ControlAccessible::Name();
    return WindowText();
}

}
