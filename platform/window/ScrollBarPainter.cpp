/*
 * Draws a bar in one pass from its geometry, values and look, with the default track brush as the
 * one thing kept between calls. The arrows come first, then either the bare track, when the
 * geometry has no thumb, or both page areas and the thumb. Positions come from the geometry; the
 * values here decide just whether the arrows are grey.
 */
#include "platform/window/ScrollBarPainter.h"

#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>

namespace {

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}

// Averages the two system colours channel by channel, so 240 and 255 give 247. The brush is made
// on the first call and shared by later ones, so callers must not delete it.
HBRUSH platform::DefaultScrollBarTrackBrush()
{
    static HBRUSH brush = [] {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        return CreateSolidBrush(RGB(static_cast<BYTE>((GetRValue(face) + GetRValue(light)) / 2),
                                    static_cast<BYTE>((GetGValue(face) + GetGValue(light)) / 2),
                                    static_cast<BYTE>((GetBValue(face) + GetBValue(light)) / 2)));
    }();
    return brush;
}

void platform::PaintScrollBar(HDC dc, const ScrollBarGeometry& shown, const ScrollBarValues& values,
                              const ScrollBarLook& look)
{
    // An empty range, such as 0 to 0, greys both arrows even when no disable bit is set.
    const bool inactive = !look.enabled || values.disabledArrows == ESB_DISABLE_BOTH || values.minimum >= values.maximum;
    HBRUSH track = look.track != nullptr ? look.track : DefaultScrollBarTrackBrush();
    const struct {
        ScrollBarPart part;
        UINT disabledBit;
        UINT glyph;
    } arrows[] = {
        {ScrollBarPart::FirstArrow, ESB_DISABLE_LTUP, shown.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT},
        {ScrollBarPart::SecondArrow, ESB_DISABLE_RTDN, shown.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT},
    };
    for (const auto& arrow : arrows) {
        RECT rect = shown.PartRect(arrow.part);
        if (IsEmptyRect(rect))
            continue;
        // Disabled wins over pushed, so a grey arrow is never drawn sunken.
        const bool disabled = inactive || (values.disabledArrows & arrow.disabledBit) != 0;
        UINT state = arrow.glyph;
        if (disabled)
            state |= DFCS_INACTIVE;
        else if (look.pushed == arrow.part)
            state |= DFCS_PUSHED;
        DrawFrameControl(dc, &rect, DFC_SCROLL, state);
    }
    if (!shown.thumb) {
        const RECT rect = shown.PartRect(ScrollBarPart::Track);
        if (!IsEmptyRect(rect))
            FillRect(dc, &rect, track);
        return;
    }
    for (ScrollBarPart page : {ScrollBarPart::PageBefore, ScrollBarPart::PageAfter}) {
        const RECT rect = shown.PartRect(page);
        // The shadow brush belongs to the system and needs no deletion.
        if (!IsEmptyRect(rect))
            FillRect(dc, &rect, look.pushed == page ? GetSysColorBrush(COLOR_BTNSHADOW) : track);
    }
    RECT thumb = shown.PartRect(ScrollBarPart::Thumb);
    DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}
