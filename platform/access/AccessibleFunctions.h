#pragma once
// How a window hands out its accessible objects: the query message, the cookies that carry an
// object through a message result, and the standard objects of a plain window.
#include "platform/access/Accessible.h"

// wParam: flags (0); lParam: the object id. A window that has an object of its own answers
// with LresultFromObject; 0 asks for the standard object.
inline constexpr UINT WM_GETOBJECT = 0x003D;

// A positive single-use cookie for `object`'s interface `iid`, which holds one reference until
// it is redeemed; a failure result (negative) when the object lacks the interface.
LRESULT LresultFromObject(REFIID iid, WPARAM wParam, LPUNKNOWN object);
// Redeems a cookie of this process once: the interface `iid` of its object in `object`.
// E_INVALIDARG for a cookie not (or no longer) in the table.
HRESULT ObjectFromLresult(LRESULT result, REFIID iid, WPARAM wParam, void** object);

// The object of `window` with id OBJID_WINDOW or OBJID_CLIENT: the one the window gives for
// WM_GETOBJECT, else its standard object. Other ids give E_INVALIDARG.
HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object);
// The standard object of `window` for OBJID_WINDOW or OBJID_CLIENT.
HRESULT CreateStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void** object);
