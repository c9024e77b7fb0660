#include "ui/controls/ChoiceSwatch.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"

CRect ChoiceSwatchRect(const CRect& area, const CRect& text)
{
    // Measured from the area's own left edge, so that an entry further right in its bar gets the
    // same square as one at the bar's edge.
    const int room = static_cast<int>((text.left - area.left) * 0.9);
    const int side = room * 4 / 6;
    CRect square;
    square.left = area.left + side / 2;
    square.top = area.top + (area.Height() - side) / 2;
    square.right = square.left + side;
    square.bottom = square.top + side;
    if (text.Height() % 2 != 0) {
        square.right -= 1;
        square.top += 1;
    }
    return square;
}

void DrawChoiceSwatch(HDC dc, const CRect& square, COLORREF colour)
{
    if (square.IsRectEmpty())
        return;
    const platform::GdiHandle<HBRUSH> frame(CreateSolidBrush(RGB(0, 0, 0)));
    FrameRect(dc, &square, frame.Get());
    CRect inside = square;
    inside.DeflateRect(1, 1);
    if (inside.IsRectEmpty())
        return;
    const platform::GdiHandle<HBRUSH> fill(CreateSolidBrush(colour));
    FillRect(dc, &inside, fill.Get());
}
