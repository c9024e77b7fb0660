#pragma once
// What a flat window implements to paint parts of its own caption. The frame asks for each part
// before painting it and leaves alone the parts the window painted.
#include "platform/base/Types.h"

class CFlatWindowCaptionDrawer {
public:
    // The parts of the caption, in the order they are painted.
    enum Part : int {
        kCaptionBackground = 1,
        kCaptionIcon = 2,
        kTitleBackground = 3,
        kTitleText = 4,
        kMinimizeBackground = 5,
        kMinimizeGlyph = 6,
        kMaximizeBackground = 7,
        kMaximizeGlyph = 8,
        kCloseBackground = 9,
        kCloseGlyph = 10,
    };

    virtual ~CFlatWindowCaptionDrawer() = default;
    // True when the window painted `part` into `rect` of `dc` itself.
    virtual bool DrawCaptionPart(int part, HDC dc, const RECT& rect) = 0;
};
