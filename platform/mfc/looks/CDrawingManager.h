#pragma once
// Drawing helpers over a DC that bars, panes and controls share: two-colour gradients, colour
// scaling, greying of images and drop shadows. The object only borrows the DC.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

class CDC;

class CDrawingManager {
public:
    // No transparent colour: every pixel takes part.
    static constexpr COLORREF NoTransparentColor = 0xFFFFFFFF;

    explicit CDrawingManager(CDC& dc) : m_dc(dc) {}
    CDrawingManager(const CDrawingManager&) = delete;
    CDrawingManager& operator=(const CDrawingManager&) = delete;

    // Fills `rect` with a gradient from `colorStart` to `colorFinish`. With horizontal bands the
    // colour changes from the bottom row (the start colour) to the top row (the finish colour);
    // with vertical bands from the left column (start) to the right column (finish). The first
    // and last band are exactly the two colours; between them each channel runs monotonically,
    // rounded to the nearest step. An empty rectangle draws nothing.
    void FillGradient(const CRect& rect, COLORREF colorStart, COLORREF colorFinish, BOOL horizontal = TRUE);

    // Each channel of `color` times `percent` / 100, rounded to the nearest whole number and
    // capped at 255; a negative percentage counts as 0.
    static COLORREF PixelAlpha(COLORREF color, int percent);

    // Turns the pixels of `rect` into greys, leaving pixels of `transparentColor` as they are.
    // The grey of (r, g, b) is its luminance (299 r + 587 g + 114 b) / 1000, rounded; with
    // `percentLight` above 0 it is then moved that far towards white. False when the area
    // cannot be read (an empty rectangle, no memory).
    BOOL GrayRect(const CRect& rect, int percentLight = 0, COLORREF transparentColor = NoTransparentColor);

    // The drop shadow of a window or menu occupying `rect`: `depth` pixels to the right of and
    // below it, blended over what the DC shows there in `baseColor`, its strength falling off
    // from `maxBrightness` at the rectangle's edge to `minBrightness` outwards (percentages of
    // opacity, as CMFCShadowRenderer draws it). The rectangle itself is left alone. False for
    // an empty rectangle or parameters the shadow refuses.
    BOOL DrawShadow(const CRect& rect, int depth, int minBrightness = 0, int maxBrightness = 50,
                    COLORREF baseColor = RGB(0, 0, 0));

    // The grey of a colour by the rule GrayRect uses, before lightening.
    static BYTE Luminance(COLORREF color);

private:
    CDC& m_dc;   // The caller's DC outlives this object.
};
