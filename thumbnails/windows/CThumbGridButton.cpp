// The display-items button in the first free cell: the visual manager's page-button face and
// border with a right-pointing arrow.
#include "thumbnails/windows/CThumbGrid.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "ui/controls/drawing/SymbolGlyphFont.h"

#include <string>

void CThumbGrid::DrawDisplayItemsButton(CDC& dc, const RECT& rect, bool hot, bool pressed)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    const CGlobalData& data = GetGlobalData();
    COLORREF textColour = data.clrBarText;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    CRect button(rect);
    if (look != nullptr) {
        if (dynamic_cast<CMFCVisualManagerOffice2007*>(look) != nullptr) {
            // The look's page-button picture is made for taller buttons: it is stretched over a
            // face a quarter taller each way (of odd height, so that its middle line stays one
            // row) and only the button's own part shows.
            const int quarter = button.Height() / 4;
            CRect face(button.left, button.top - quarter, button.right, button.bottom + quarter);
            if (face.Height() % 2 == 0)
                face.bottom += 1;
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(&button);
            look->OnFillOutlookPageButton(&dc, face, hot, pressed, textColour);
            dc.RestoreDC(saved);
        } else {
            look->OnFillOutlookPageButton(&dc, button, hot, pressed, textColour);
        }
        look->OnDrawOutlookPageButtonBorder(&dc, button, hot, pressed);
    }

    LOGFONTW description{};
    data.fontRegular.GetLogFont(&description);
    const HFONT glyphFont = ui::GetSymbolGlyphFont(description);
    if (glyphFont == nullptr)
        return;
    // The font's right-pointing triangle.
    const std::wstring glyph = L"4";
    const HGDIOBJ oldFont = dc.SelectObject(glyphFont);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(textColour);
    const CSize size = dc.GetTextExtent(glyph);
    dc.TextOut(button.left + 2, button.top + (button.Height() - size.cy) / 2 + 1, glyph);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}
