#pragma once
// The colours the section lines of the A, B and C sections take with the frame colours at their
// defaults ("FrameMPRColor_A", "FrameMPRColor_B", "FrameMPRColor_C"; 0x00BBGGRR).
#include "platform/base/Types.h"

namespace mprtest {

inline constexpr COLORREF kLineColourA = 0xF00090;
inline constexpr COLORREF kLineColourB = 0xF08000;
inline constexpr COLORREF kLineColourC = 0x00A0F0;
inline constexpr COLORREF kNoLineColour = 0xFFFFFFFF;

// The line colour of a section of kind 1 (A), 2 (C) or 3 (B); no colour for any other kind.
inline COLORREF LineColourOfKind(int kind)
{
    switch (kind) {
    case 1:
        return kLineColourA;
    case 2:
        return kLineColourC;
    case 3:
        return kLineColourB;
    default:
        return kNoLineColour;
    }
}

}
