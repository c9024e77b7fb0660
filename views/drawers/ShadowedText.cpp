/*
 * Draws a text and its shadow through repeated DrawText calls on the caller's DC, the shadow
 * copies first so that the text ends up on top.
 */
#include "views/drawers/ShadowedText.h"

#include "platform/mfc/core/CDC.h"

namespace views {

void DrawShadowedText(CDC* dc, const RECT& rect, const std::wstring& text, int offset, COLORREF textColour,
                      COLORREF shadowColour, bool outline, UINT format)
{
    if (dc == nullptr)
        return;
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc->SetTextColor(shadowColour);
    format |= DT_NOPREFIX;
    const auto drawMoved = [&](int dx, int dy) {
        // A fresh rectangle for each copy, since DrawText may change the one it is given, as with
        // DT_CALCRECT.
        RECT moved{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
        dc->DrawText(text, &moved, format);
    };
    if (outline) {
        drawMoved(-offset, 0);
        drawMoved(offset, 0);
        drawMoved(0, -offset);
        drawMoved(0, offset);
    } else {
        drawMoved(offset, offset);
    }
    dc->SetTextColor(textColour);
    drawMoved(0, 0);
    dc->SetTextColor(previousColour);
    dc->SetBkMode(previousMode);
}

}
