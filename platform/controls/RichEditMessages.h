#pragma once
// The rich edit control's messages, notifications and records: the edit's own messages plus
// the character format, the event mask, streaming and the extended selection.
#include "platform/controls/EditMessages.h"
#include "platform/gdi/LogFont.h"
#include "platform/window/Messages.h"

// The formatting rectangle, shared with the edit's message numbers.
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SETRECT = 0x00B3;

inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
inline constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_REQUESTRESIZE = WM_USER + 65;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;
inline constexpr UINT EM_SETUNDOLIMIT = WM_USER + 82;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
inline constexpr UINT EM_SETTEXTMODE = WM_USER + 89;

// EM_SETTEXTMODE: plain text is the only mode; the undo and code page flags may go with it.
inline constexpr WPARAM TM_PLAINTEXT = 0x0001;
inline constexpr WPARAM TM_RICHTEXT = 0x0002;
inline constexpr WPARAM TM_SINGLELEVELUNDO = 0x0004;
inline constexpr WPARAM TM_MULTILEVELUNDO = 0x0008;
inline constexpr WPARAM TM_SINGLECODEPAGE = 0x0010;
inline constexpr WPARAM TM_MULTICODEPAGE = 0x0020;

// The event mask: which notifications the parent gets beyond focus.
inline constexpr DWORD ENM_NONE = 0x00000000;
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_UPDATE = 0x00000002;
inline constexpr DWORD ENM_SCROLL = 0x00000004;
inline constexpr DWORD ENM_SCROLLEVENTS = 0x00000008;
inline constexpr DWORD ENM_KEYEVENTS = 0x00010000;
inline constexpr DWORD ENM_MOUSEEVENTS = 0x00020000;
inline constexpr DWORD ENM_REQUESTRESIZE = 0x00040000;

// Notifications sent as WM_NOTIFY.
inline constexpr UINT EN_MSGFILTER = 0x0700;
inline constexpr UINT EN_REQUESTRESIZE = 0x0701;

// EM_SETCHARFORMAT's wParam: in plain text every choice formats the whole text.
inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_WORD = 0x0002;
inline constexpr WPARAM SCF_ALL = 0x0004;

// Which fields of a character format count (dwMask) and its effects (dwEffects).
inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_WEIGHT = 0x00400000;
inline constexpr DWORD CFM_UNDERLINETYPE = 0x00800000;
inline constexpr DWORD CFM_BACKCOLOR = 0x04000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x00000001;
inline constexpr DWORD CFE_ITALIC = 0x00000002;
inline constexpr DWORD CFE_UNDERLINE = 0x00000004;
inline constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
inline constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;
inline constexpr BYTE CFU_UNDERLINENONE = 0;
inline constexpr BYTE CFU_UNDERLINE = 1;

struct CHARFORMATW {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;   // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[LF_FACESIZE];
};

struct CHARFORMAT2W : CHARFORMATW {
    WORD wWeight;
    SHORT sSpacing;
    COLORREF crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    SHORT sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bUnderlineColor;
};

// Streaming: plain text in UTF-16, of the whole text or of the selection.
inline constexpr WPARAM SF_TEXT = 0x0001;
inline constexpr WPARAM SF_RTF = 0x0002;
inline constexpr WPARAM SF_UNICODE = 0x0010;
inline constexpr WPARAM SFF_SELECTION = 0x8000;

// Called with a buffer of `cb` bytes to fill (in) or take (out); the bytes done go to *pcb. A
// non-zero answer ends the stream and is kept in dwError.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, BYTE* pbBuff, LONG cb, LONG* pcb);

struct EDITSTREAM {
    DWORD_PTR dwCookie;
    DWORD dwError;
    EDITSTREAMCALLBACK pfnCallback;
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;   // -1 with cpMin 0: the whole text
};

struct POINTL {
    LONG x;
    LONG y;
};

// EN_MSGFILTER: the input message about to be handled; a non-zero answer swallows it.
struct MSGFILTER {
    NMHDR nmhdr;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// EN_REQUESTRESIZE: the rectangle the whole text needs at the current width.
struct REQRESIZE {
    NMHDR nmhdr;
    RECT rc;
};
