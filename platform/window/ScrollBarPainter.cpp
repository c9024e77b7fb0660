#include "platform/window/ScrollBarPainter.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include <algorithm>

namespace {

RECT Shifted(RECT rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A button: face, light top-left and dark bottom-right lines; pushed, a flat shadow frame.
void DrawButtonBox(HDC dc, const RECT& rect, bool pushed)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (pushed) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = RGB(105, 105, 105);
    Fill(dc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, light);
    Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, light);
    Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
    Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
    Fill(dc, RECT{rect.left + 1, rect.bottom - 2, rect.right - 1, rect.bottom - 1}, shadow);
    Fill(dc, RECT{rect.right - 2, rect.top + 1, rect.right - 1, rect.bottom - 1}, shadow);
}

enum class Pointing { Up, Down, Left, Right };

// A filled triangle centred in the button, a third of its smaller side wide.
void DrawArrowGlyph(HDC dc, RECT rect, Pointing pointing, bool disabled, bool pushed)
{
    if (pushed)
        rect = Shifted(rect, 1, 1);
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    const int half = std::max(1, side / 4);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const auto draw = [&](int dx, int dy, COLORREF colour) {
        for (int step = 0; step < half; ++step) {
            // Rows (or columns) from the tip outwards, each two pixels wider.
            const int tip = half / 2;
            RECT line{};
            switch (pointing) {
            case Pointing::Up: line = RECT{cx - step, cy - tip + step, cx + step + 1, cy - tip + step + 1}; break;
            case Pointing::Down: line = RECT{cx - step, cy + tip - step, cx + step + 1, cy + tip - step + 1}; break;
            case Pointing::Left: line = RECT{cx - tip + step, cy - step, cx - tip + step + 1, cy + step + 1}; break;
            case Pointing::Right: line = RECT{cx + tip - step, cy - step, cx + tip - step + 1, cy + step + 1}; break;
            }
            Fill(dc, Shifted(line, dx, dy), colour);
        }
    };
    if (disabled) {
        draw(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(0, 0, GetSysColor(COLOR_GRAYTEXT));
    } else {
        draw(0, 0, GetSysColor(COLOR_BTNTEXT));
    }
}

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}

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
    const bool inactive = !look.enabled || values.disabledArrows == ESB_DISABLE_BOTH || values.minimum >= values.maximum;
    HBRUSH track = look.track != nullptr ? look.track : DefaultScrollBarTrackBrush();
    const struct {
        ScrollBarPart part;
        UINT disabledBit;
        Pointing pointing;
    } arrows[] = {
        {ScrollBarPart::FirstArrow, ESB_DISABLE_LTUP, shown.vertical ? Pointing::Up : Pointing::Left},
        {ScrollBarPart::SecondArrow, ESB_DISABLE_RTDN, shown.vertical ? Pointing::Down : Pointing::Right},
    };
    for (const auto& arrow : arrows) {
        const RECT rect = shown.PartRect(arrow.part);
        if (IsEmptyRect(rect))
            continue;
        const bool disabled = inactive || (values.disabledArrows & arrow.disabledBit) != 0;
        const bool pushed = !disabled && look.pushed == arrow.part;
        DrawButtonBox(dc, rect, pushed);
        DrawArrowGlyph(dc, rect, arrow.pointing, disabled, pushed);
    }
    if (!shown.thumb) {
        const RECT rect = shown.PartRect(ScrollBarPart::Track);
        if (!IsEmptyRect(rect))
            FillRect(dc, &rect, track);
        return;
    }
    for (ScrollBarPart page : {ScrollBarPart::PageBefore, ScrollBarPart::PageAfter}) {
        const RECT rect = shown.PartRect(page);
        if (!IsEmptyRect(rect))
            FillRect(dc, &rect, look.pushed == page ? GetSysColorBrush(COLOR_BTNSHADOW) : track);
    }
    DrawButtonBox(dc, shown.PartRect(ScrollBarPart::Thumb), false);
}
