#pragma once
// The font description that fonts are created from and read back as, and that settings store as
// 92-byte binary values. Its fields lie in the stored order with no padding, so a stored value
// is copied into and out of it as it is. The face name is UTF-16: wchar_t is wider on this
// platform and would change the stored form.
#include "platform/base/Types.h"

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char16_t lfFaceName[32];
};

static_assert(sizeof(LOGFONTW) == 92, "the stored font description is 92 bytes long");

inline constexpr int LF_FACESIZE = 32;

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
