#pragma once
// The metrics of the font selected into a device context, in pixels.
#include "platform/base/Types.h"

struct TEXTMETRICW {
    LONG tmHeight;             // cell height: ascent plus descent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;    // cell height minus character height
    LONG tmExternalLeading;    // space the face suggests between lines
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// tmPitchAndFamily bits. TMPF_FIXED_PITCH set means a variable pitch, as on the platform.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;
