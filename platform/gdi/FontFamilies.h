#pragma once
// The font families installed on the system.
#include "platform/gdi/LogFont.h"
#include "platform/gdi/TextMetric.h"

inline constexpr int LF_FULLFACESIZE = 64;

// What the enumeration hands its callback as the LOGFONTW: the description extended by the
// face's full name, style and script, UTF-16 like the face name.
struct ENUMLOGFONTEXW {
    LOGFONTW elfLogFont;
    char16_t elfFullName[LF_FULLFACESIZE];
    char16_t elfStyle[LF_FACESIZE];
    char16_t elfScript[LF_FACESIZE];
};

inline constexpr DWORD RASTER_FONTTYPE = 0x0001;
inline constexpr DWORD DEVICE_FONTTYPE = 0x0002;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// Answers non-zero to go on, 0 to stop. The LOGFONTW is the start of an ENUMLOGFONTEXW.
using FONTENUMPROCW = int (*)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

// Calls `callback` once for every installed family when the description's face name is empty,
// or once for every style of the family it names (compared without regard to case). Only
// families that are installed are listed, never names that drawing maps to another family, so a
// program can tell whether a face is really present. The character set reported is the one
// asked for, or ANSI_CHARSET for DEFAULT_CHARSET. Answers the callback's last answer, or 1 when
// nothing was listed; 0 for a handle that names no device context (ERROR_INVALID_HANDLE) and
// without a description or callback (ERROR_INVALID_PARAMETER).
int EnumFontFamiliesExW(HDC dc, const LOGFONTW* font, FONTENUMPROCW callback, LPARAM data, DWORD flags);
