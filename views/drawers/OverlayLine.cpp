/*
 * Turns a style number into a GDI pen style and paints a line over its black shadow.
 */
#include "views/drawers/OverlayLine.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"

namespace views {

int PenStyleOfSetting(int style)
{
    switch (style) {
    case 1:
        return PS_DASH;
    case 2:
        return PS_DOT;
    case 3:
        return PS_DASHDOT;
    case 4:
        return PS_NULL;
    default:
        return PS_SOLID;
    }
}

void DrawShadowedOverlayLine(CDC& dc, POINT a, POINT b, int penStyle, int width, int shadowOffset, COLORREF colour)
{
    if (penStyle == PS_NULL)
        return;
    CPen shadow(penStyle, width, RGB(0, 0, 0));
    CPen line(penStyle, width, colour);
    // The shadow goes first so that the coloured line covers it where they overlap. Only this
    // first SelectObject returns the DC's own pen; the later one would return the shadow pen.
    const HPEN previous = dc.SelectObject(&shadow);
    dc.MoveTo(a.x + shadowOffset, a.y + shadowOffset);
    dc.LineTo(b.x + shadowOffset, b.y + shadowOffset);
    dc.SelectObject(&line);
    dc.MoveTo(a);
    dc.LineTo(b);
    // The old pen must be back before the two local pens are destroyed, as GDI does not delete a
    // selected pen.
    dc.SelectObject(static_cast<HGDIOBJ>(previous));
}

}
