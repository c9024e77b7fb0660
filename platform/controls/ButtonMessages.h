#pragma once
// The "Button" control's styles, messages, states and notifications.
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"

// The styles templates hold are with the other template styles; these complete them.
inline constexpr DWORD BS_USERBUTTON = 0x0008;
inline constexpr DWORD BS_PUSHBOX = 0x000A;
inline constexpr DWORD BS_SPLITBUTTON = 0x000C;
inline constexpr DWORD BS_DEFSPLITBUTTON = 0x000D;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
inline constexpr DWORD BS_LEFTTEXT = 0x0020;
inline constexpr DWORD BS_RIGHTBUTTON = BS_LEFTTEXT;
inline constexpr DWORD BS_TEXT = 0x0000;
inline constexpr DWORD BS_ICON = 0x0040;
inline constexpr DWORD BS_BITMAP = 0x0080;
inline constexpr DWORD BS_TOP = 0x0400;
inline constexpr DWORD BS_BOTTOM = 0x0800;
inline constexpr DWORD BS_VCENTER = 0x0C00;
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr DWORD BS_NOTIFY = 0x4000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BM_GETIMAGE = 0x00F6;
inline constexpr UINT BM_SETIMAGE = 0x00F7;

// BM_GETCHECK, BM_SETCHECK; BM_GETSTATE adds BST_PUSHED and BST_FOCUS.
inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

// WM_COMMAND codes (BN_CLICKED and BN_DOUBLECLICKED are in ControlMessages.h).
inline constexpr UINT BN_PAINT = 1;
inline constexpr UINT BN_HILITE = 2;
inline constexpr UINT BN_UNHILITE = 3;
inline constexpr UINT BN_DISABLE = 4;
inline constexpr UINT BN_DBLCLK = BN_DOUBLECLICKED;
inline constexpr UINT BN_PUSHED = BN_HILITE;
inline constexpr UINT BN_UNPUSHED = BN_UNHILITE;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;

// WM_NOTIFY codes.
inline constexpr UINT BCN_FIRST = 0u - 1250u;
inline constexpr UINT BCN_HOTITEMCHANGE = BCN_FIRST + 0x0001;
inline constexpr UINT BCN_DROPDOWN = BCN_FIRST + 0x0002;

// BCN_DROPDOWN's record: the button's client rectangle.
struct NMBCDROPDOWN {
    NMHDR hdr;
    RECT rcButton;
};
