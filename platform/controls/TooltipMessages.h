#pragma once
// The messages, records, styles and notifications of the tooltip control ("tooltips_class32").
#include "platform/window/ControlMessages.h"
#include "platform/window/Messages.h"

#include <cstddef>

inline constexpr const wchar_t* TOOLTIPS_CLASSW = L"tooltips_class32";

// Styles.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;   // tips show while the owner's top-level is inactive too
inline constexpr DWORD TTS_NOPREFIX = 0x02;    // '&' is shown, not stripped
inline constexpr DWORD TTS_NOANIMATE = 0x10;   // accepted; tips never animate
inline constexpr DWORD TTS_NOFADE = 0x20;      // accepted; tips never fade
inline constexpr DWORD TTS_BALLOON = 0x40;     // a rounded box with a stem towards the tool

// Tool flags.
inline constexpr UINT TTF_IDISHWND = 0x0001;     // uId is the tool's own window
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_RTLREADING = 0x0004;   // accepted
inline constexpr UINT TTF_SUBCLASS = 0x0010;
inline constexpr UINT TTF_TRACK = 0x0020;        // shown by TTM_TRACKACTIVATE only
inline constexpr UINT TTF_ABSOLUTE = 0x0080;     // a tracking tip's top-left is the tracked point
inline constexpr UINT TTF_TRANSPARENT = 0x0100;
inline constexpr UINT TTF_PARSELINKS = 0x1000;
inline constexpr UINT TTF_DI_SETITEM = 0x8000;

// The text of a tool that asks its window with TTN_GETDISPINFOW before each show.
inline const LPWSTR LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));

// TTM_SETDELAYTIME / TTM_GETDELAYTIME.
inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
inline constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
inline constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
inline constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
inline constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
inline constexpr UINT TTM_SETMARGIN = WM_USER + 26;
inline constexpr UINT TTM_GETMARGIN = WM_USER + 27;
inline constexpr UINT TTM_POP = WM_USER + 28;
inline constexpr UINT TTM_UPDATE = WM_USER + 29;
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
inline constexpr UINT TTM_DELTOOLW = WM_USER + 51;
inline constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
inline constexpr UINT TTM_SETTOOLINFOW = WM_USER + 54;
inline constexpr UINT TTM_GETTEXTW = WM_USER + 56;
inline constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
inline constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59;

// Notifications, to the tool's window.
inline constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
inline constexpr UINT TTN_SHOW = TTN_FIRST - 1;           // a true answer: the handler placed the tip
inline constexpr UINT TTN_POP = TTN_FIRST - 2;
inline constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
inline constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;

// A tool. Three sizes are taken: the whole record (72 bytes), the one without lpReserved (64)
// and the one without lParam either (56).
struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;         // the window that holds the tool and hears its notifications
    UINT_PTR uId;      // the tool's id, or with TTF_IDISHWND the tool's window
    RECT rect;         // in hwnd's client coordinates
    HINSTANCE hinst;   // with a string id in lpszText: the module holding the string
    LPWSTR lpszText;   // text, LPSTR_TEXTCALLBACKW, or a string id
    LPARAM lParam;
    void* lpReserved;
};
static_assert(sizeof(TOOLINFOW) == 72, "the tool record is 72 bytes long");
using LPTOOLINFOW = TOOLINFOW*;
inline constexpr UINT TTTOOLINFOW_V1_SIZE = offsetof(TOOLINFOW, lParam);     // 56
inline constexpr UINT TTTOOLINFOW_V2_SIZE = offsetof(TOOLINFOW, lpReserved); // 64
inline constexpr UINT TTTOOLINFOW_V3_SIZE = sizeof(TOOLINFOW);               // 72

// TTN_GETDISPINFOW's record: the window answers lpszText (a text, or a string id with hinst),
// or fills szText.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
