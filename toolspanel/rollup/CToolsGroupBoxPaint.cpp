// Painting the group box's caption band: a framed two-part gradient in shades of the bar face,
// the caption, and the expand glyph of the symbol face at the right end.
#include "toolspanel/rollup/CToolsGroupBox.h"

#include "app/core/CQuenryApp.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include <algorithm>

namespace {

// `percent` of `a` and the rest of `b`, per channel.
COLORREF Mix(COLORREF a, COLORREF b, int percent)
{
    const auto channel = [percent](BYTE x, BYTE y) {
        return static_cast<BYTE>((x * percent + y * (100 - percent)) / 100);
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Each channel times `factor`, capped at 255.
COLORREF Scale(COLORREF color, double factor)
{
    const auto channel = [factor](BYTE x) { return static_cast<BYTE>(std::min(255.0, x * factor)); };
    return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

struct BandColours {
    COLORREF outerBorder;
    COLORREF innerTop;
    COLORREF innerBottom;
    COLORREF upperFirst;
    COLORREF upperSecond;
    COLORREF lowerFirst;
    COLORREF lowerSecond;
    COLORREF text;
    COLORREF glyph;
};

// The dark theme's band is darker at its top and keeps more of the bar text in the glyph.
BandColours ColoursOf(COLORREF face, COLORREF text, bool dark)
{
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    if (dark)
        return {Mix(face, black, 80), Mix(face, white, 75), Mix(face, white, 90), Scale(face, 0.9),   Scale(face, 0.75),
                Scale(face, 1.06),    Scale(face, 0.9),     Mix(text, face, 55),  Mix(text, face, 50)};
    return {Mix(face, black, 80),
            Mix(face, white, 80),
            Mix(face, white, 80),
            face,
            Scale(face, 0.9),
            Scale(face, 1.06),
            face,
            Mix(text, face, 60),
            Mix(text, face, 30)};
}

}

void CToolsGroupBox::OnPaint()
{
    CPaintDC paint(this);
    if (!m_hasCaption)
        return;
    CRect client;
    GetClientRect(&client);
    // The sub-dialog covers the content; painting there would only flicker beneath it.
    if (m_expanded)
        paint.ExcludeClipRect(GetContentRect());
    CMemDC buffer(paint, client);
    PaintCaptionBand(buffer.GetDC(), client);
}

void CToolsGroupBox::PaintCaptionBand(CDC& dc, const CRect& client)
{
    const CGlobalData& global = GetGlobalData();
    dc.FillRect(&client, const_cast<CBrush*>(&global.brBarFace));
    const BandColours colours = ColoursOf(global.clrBarFace, global.clrBarText, IsDarkVisualManager());

    const CRect band(client.left, client.top, client.right, client.top + GetMargins().top);
    const int width = band.Width();
    const int height = band.Height();
    dc.FillSolidRect(band.left, band.top, width, 1, colours.outerBorder);
    dc.FillSolidRect(band.left, band.bottom - 1, width, 1, colours.outerBorder);
    dc.FillSolidRect(band.left, band.top, 1, height, colours.outerBorder);
    dc.FillSolidRect(band.right - 1, band.top, 1, height, colours.outerBorder);
    dc.FillSolidRect(band.left + 1, band.top + 1, width - 2, 1, colours.innerTop);
    dc.FillSolidRect(band.left + 1, band.bottom - 2, width - 2, 1, colours.innerBottom);

    const CRect inner(band.left + 1, band.top + 2, band.right - 1, band.bottom - 2);
    const int middle = inner.top + inner.Height() / 2;
    CDrawingManager drawing(dc);
    drawing.FillGradient(CRect(inner.left, inner.top, inner.right, middle), colours.upperFirst, colours.upperSecond,
                         TRUE);
    drawing.FillGradient(CRect(inner.left, middle, inner.right, inner.bottom), colours.lowerFirst, colours.lowerSecond,
                         TRUE);

    // The glyph's square takes the band's height at its right end; the caption stops before it.
    const CRect square(band.right - height, band.top, band.right, band.bottom);
    const int textLeft = band.left + 1 + static_cast<int>(4 * global.GetInterfaceScale());
    CRect textRect(textLeft, band.top, square.left, band.bottom);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.SetTextColor(colours.text);
    const HGDIOBJ previousFont = dc.SelectObject(static_cast<HFONT>(global.fontRegular));
    dc.DrawText(m_caption, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    if (m_subDialog != nullptr && m_subDialog->IsCollapsible()) {
        CRect glyph = square;
        glyph.DeflateRect(1, 1);
        dc.SelectObject(static_cast<HFONT>(global.fontMarlett));
        dc.SetTextColor(colours.glyph);
        // The symbol face's "6" points down (open), its "3" to the left (closed).
        dc.DrawText(m_expanded ? L"6" : L"3", &glyph, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    dc.SelectObject(previousFont);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
}
