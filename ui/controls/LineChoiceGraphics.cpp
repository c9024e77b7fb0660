/*
 * Draws sample pictures of line choices with GDI+, centred on the middle row of the given
 * rectangle. Both pictures read the global button-text colour at each call, so a changed colour
 * shows at the next drawing. The line endings sit at fixed pixel offsets from the right edge and
 * do not scale with the rectangle.
 */
#include "ui/controls/LineChoiceGraphics.h"

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CGlobalData.h"

namespace {

Gdiplus::Color OpaqueButtonText()
{
    const COLORREF text = GetGlobalData().clrBtnText;
    return Gdiplus::Color(255, GetRValue(text), GetGValue(text), GetBValue(text));
}

int MiddleRow(const CRect& rect)
{
    return (rect.top + rect.bottom) / 2;
}

}

void DrawLineTypePicture(Gdiplus::Graphics& graphics, const CRect& rect, int dashStyle)
{
    Gdiplus::Pen pen(OpaqueButtonText(), 2.0f);
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(dashStyle));
    const int y = MiddleRow(rect);
    graphics.DrawLine(&pen, rect.left + 2, y, rect.right - 2, y);
}

void DrawMeasurementLineStylePicture(Gdiplus::Graphics& graphics, const CRect& rect, int style)
{
    // Leaves before the smoothing mode is touched; for a known style the graphics object stays
    // anti-aliased after the call.
    if (style < 0 || style > 4)
        return;
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(OpaqueButtonText(), 1.0f);
    const int y = MiddleRow(rect);
    const int l = rect.left + 10;
    const int r = rect.right - 10;
    const int R = rect.right;
    switch (style) {
    case 0:
        graphics.DrawLine(&pen, l, y, r, y);
        break;
    case 1:
        graphics.DrawLine(&pen, l, y, r, y);
        // With R = 100 and y = 10 the strokes run from (89, 11) to (81, 15) and from (89, 9) to
        // (81, 5).
        graphics.DrawLine(&pen, R - 11, y + 1, R - 19, y + 5);
        graphics.DrawLine(&pen, R - 11, y - 1, R - 19, y - 5);
        break;
    case 2:
        graphics.DrawLine(&pen, l, y, r, y);
        graphics.DrawLine(&pen, r, y - 4, r, y + 4);
        break;
    case 3:
        // The line stops at the centre of the square, which spans R - 18 to R - 10.
        graphics.DrawLine(&pen, l, y, R - 14, y);
        graphics.DrawRectangle(&pen, Gdiplus::Rect(R - 18, y - 4, 8, 8));
        break;
    case 4:
        graphics.DrawLine(&pen, l, y, R - 14, y);
        // Turned about its own centre first, then moved to the line's end.
        graphics.RotateTransform(45.0f, Gdiplus::MatrixOrderAppend);
        graphics.TranslateTransform(static_cast<Gdiplus::REAL>(R - 15), static_cast<Gdiplus::REAL>(y - 1),
                                    Gdiplus::MatrixOrderAppend);
        graphics.DrawRectangle(&pen, Gdiplus::Rect(-3, -3, 7, 7));
        // Without this, whatever is drawn next through the same graphics object would be turned
        // and shifted too.
        graphics.ResetTransform();
        break;
    default:
        break;
    }
}
