#pragma once
// The notification codes every common control (header, list view, tree view) sends in WM_NOTIFY
// with a plain NMHDR or its own record, and the first codes of each control's own range.
#include "platform/window/ControlMessages.h"

inline constexpr UINT NM_OUTOFMEMORY = static_cast<UINT>(-1);
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RETURN = static_cast<UINT>(-4);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT NM_RDBLCLK = static_cast<UINT>(-6);
inline constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
inline constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);
inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
inline constexpr UINT NM_HOVER = static_cast<UINT>(-13);
inline constexpr UINT NM_RELEASEDCAPTURE = static_cast<UINT>(-16);

// The owner-draw type of a header item (WM_DRAWITEM's CtlType).
inline constexpr UINT ODT_HEADER = 100;
