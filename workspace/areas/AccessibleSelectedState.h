#pragma once
// The selected bit of a working area's or a pane's own accessible state: the window base's
// state, with STATE_SYSTEM_SELECTED set while something in it is selected and cleared otherwise.
#include "platform/access/Accessible.h"

// `result` and `state` are the base's answer for `child`; only an answer about the window itself
// (CHILDID_SELF) is changed.
inline HRESULT WithSelectedBit(HRESULT result, const VARIANT& child, VARIANT& state, bool selected)
{
    if (FAILED(result) || child.vt != VT_I4 || child.lVal != CHILDID_SELF || state.vt != VT_I4)
        return result;
    if (selected)
        state.lVal |= STATE_SYSTEM_SELECTED;
    else
        state.lVal &= ~static_cast<LONG>(STATE_SYSTEM_SELECTED);
    return result;
}
