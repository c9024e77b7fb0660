#pragma once
// The "SysTabControl32" control's styles, items, messages and notifications.
#include "platform/controls/CommonNotifications.h"
#include "platform/window/ControlMessages.h"

inline constexpr DWORD TCS_BOTTOM = 0x0002;   // tabs below the pages
inline constexpr DWORD TCS_RIGHT = 0x0002;    // with TCS_VERTICAL: tabs right of the pages
inline constexpr DWORD TCS_FORCEICONLEFT = 0x0010;
inline constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
inline constexpr DWORD TCS_HOTTRACK = 0x0040;
inline constexpr DWORD TCS_VERTICAL = 0x0080;   // tabs in columns beside the pages
inline constexpr DWORD TCS_TABS = 0x0000;
inline constexpr DWORD TCS_BUTTONS = 0x0100;
inline constexpr DWORD TCS_SINGLELINE = 0x0000;
inline constexpr DWORD TCS_MULTILINE = 0x0200;
inline constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr DWORD TCS_TOOLTIPS = 0x4000;
inline constexpr DWORD TCS_FOCUSNEVER = 0x8000;

inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_RTLREADING = 0x0004;   // accepted; text reads left to right
inline constexpr UINT TCIF_PARAM = 0x0008;
inline constexpr UINT TCIF_STATE = 0x0010;

inline constexpr DWORD TCIS_BUTTONPRESSED = 0x0001;
inline constexpr DWORD TCIS_HIGHLIGHTED = 0x0002;

struct TCITEMW {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
// lParam: the image list; answer: the previous one.
inline constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
// wParam: the index; answer TRUE or FALSE.
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
// wParam: the index; lParam: a RECT filled in client coordinates.
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
// wParam: the index; answer: the previous selection, -1 for an index outside the items.
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// lParam: a TCHITTESTINFO; answer: the tab's index or -1.
inline constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
// wParam: TRUE turns a display rectangle into the window's, FALSE the reverse; lParam: the RECT.
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
// lParam: MAKELONG(width, height); answer: the previous size the same way.
inline constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
// lParam: MAKELONG(horizontal, vertical) space around each tab's content.
inline constexpr UINT TCM_SETPADDING = TCM_FIRST + 43;
inline constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
inline constexpr UINT TCM_GETTOOLTIPS = TCM_FIRST + 45;
inline constexpr UINT TCM_SETTOOLTIPS = TCM_FIRST + 46;
inline constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
inline constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;
inline constexpr UINT TCM_GETITEMW = TCM_FIRST + 60;
inline constexpr UINT TCM_SETITEMW = TCM_FIRST + 61;
// wParam: where; lParam: a TCITEMW; answer: the new tab's index or -1.
inline constexpr UINT TCM_INSERTITEMW = TCM_FIRST + 62;

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

inline constexpr UINT TCHT_NOWHERE = 0x0001;
inline constexpr UINT TCHT_ONITEMICON = 0x0002;
inline constexpr UINT TCHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

inline constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
inline constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
// The selection is about to change by the user's hand: a true answer keeps it.
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

// The owner-draw type of a tab (WM_DRAWITEM's CtlType).
inline constexpr UINT ODT_TAB = 101;
