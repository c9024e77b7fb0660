#pragma once
// The non-client area of a 300 x 80 sizable flat window at scale 1, painted into a memory
// surface: border 1, caption height 31 (the caption 30 high below the top border), caption
// buttons 46 wide, an icon square of 30 at the caption's left. The surface starts magenta, so a
// probe tells what the painter left alone.
//
// Worked by hand from that geometry: the 10 x 10 glyph square of a button starts 18 pixels right
// of the button's left edge and 10 below the caption's top (y 11 to 20); the minimise line is
// row 16; a button's leftmost column and bottom row (y 30) are the caption colour.
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "ui/dialogs/CFlatCaptionPainter.h"

#include <gtest/gtest.h>

namespace flatcaptiontest {

inline constexpr COLORREF kUntouched = mfctest::kMagenta;
inline constexpr int kWidth = 300;
inline constexpr int kHeight = 80;

inline constexpr COLORREF kActiveBorder = RGB(26, 129, 216);
inline constexpr COLORREF kInactiveBorder = RGB(158, 158, 158);
inline constexpr COLORREF kHotClose = RGB(232, 17, 32);
inline constexpr COLORREF kPressedClose = RGB(241, 112, 122);
inline constexpr COLORREF kLightHot = RGB(211, 211, 211);
inline constexpr COLORREF kLightPressed = RGB(204, 204, 204);
inline constexpr COLORREF kDarkHot = RGB(80, 80, 80);
inline constexpr COLORREF kDarkPressed = RGB(96, 96, 96);
inline constexpr COLORREF kDarkCaption = RGB(55, 55, 55);
inline constexpr COLORREF kDarkGlyph = RGB(205, 205, 205);
inline constexpr COLORREF kDisabledGlyph = RGB(169, 169, 169);

// Left edges of the buttons and the glyph squares.
inline constexpr int kMinimizeLeft = 161;
inline constexpr int kMaximizeLeft = 207;
inline constexpr int kCloseLeft = 253;
inline constexpr int kGlyphTop = 11;
inline constexpr int kCloseGlyph = kCloseLeft + 18;
inline constexpr int kMinimizeGlyph = kMinimizeLeft + 18;
inline constexpr int kMaximizeGlyph = kMaximizeLeft + 18;

// A spot of a button's face outside its glyph.
inline POINT FaceSpot(int buttonLeft)
{
    return POINT{buttonLeft + 6, 5};
}

inline FlatCaptionPaintInput SizableInput(CDC& dc)
{
    FlatCaptionPaintInput input;
    input.dc = &dc;
    input.visible = CRect(0, 0, kWidth, kHeight);
    input.borderLeft = input.borderTop = input.borderRight = input.borderBottom = 1;
    input.captionHeight = 31;
    input.caption = CRect(1, 1, 299, 31);
    input.icon = CRect(1, 1, 31, 31);
    input.title = CFlatCaptionPainter::TitleRect(input.caption, input.icon, 46, true, true);
    input.minimizeButton = CRect(kMinimizeLeft, 1, kMaximizeLeft, 31);
    input.maximizeButton = CRect(kMaximizeLeft, 1, kCloseLeft, 31);
    input.closeButton = CRect(kCloseLeft, 1, 299, 31);
    input.hasMinimizeBox = input.hasMaximizeBox = true;
    input.activeCaption = true;
    input.text = L"Study list";
    return input;
}

// A maximised window of the same width: no borders, the caption 23 high from the top; the
// buttons keep the width of the window's normal caption.
inline FlatCaptionPaintInput MaximizedInput(CDC& dc)
{
    FlatCaptionPaintInput input = SizableInput(dc);
    input.maximized = true;
    input.borderLeft = input.borderTop = input.borderRight = input.borderBottom = 0;
    input.captionHeight = 23;
    input.caption = CRect(0, 0, kWidth, 23);
    input.icon = CRect(0, 0, 23, 23);
    input.title = CFlatCaptionPainter::TitleRect(input.caption, input.icon, 46, true, true);
    input.minimizeButton = CRect(162, 0, 208, 23);
    input.maximizeButton = CRect(208, 0, 254, 23);
    input.closeButton = CRect(254, 0, 300, 23);
    return input;
}

}
