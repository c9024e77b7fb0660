#include "ui/controls/CGraphicChoiceButton.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CGraphicChoicePopupMenu.h"

const CRuntimeClass CGraphicChoiceButton::kRuntimeClass =
    RuntimeClassFor<CGraphicChoiceButton, CChoiceButton>("CGraphicChoiceButton");

CGraphicChoiceButton::CGraphicChoiceButton() = default;

CGraphicChoiceButton::~CGraphicChoiceButton() = default;

void CGraphicChoiceButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, 0, SWP_FRAMECHANGED);
    CChoiceButton::PreSubclassWindow();
}

void CGraphicChoiceButton::DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    const CRect rect = GetTextRect(dc, item);
    if (rect.Width() <= 0)
        return;
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    DrawItemGraphic(m_selection, graphics, rect);
}

void CGraphicChoiceButton::DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int)
{
    if ((item.itemState & ODS_FOCUS) == 0 || (item.itemState & ODS_NOFOCUSRECT) != 0)
        return;
    const CRect rect = GetTextRect(dc, item);
    const COLORREF oldColor = dc.SetTextColor(RGB(0, 0, 0));
    const HGDIOBJ oldBrush = dc.SelectObject(GetStockObject(BLACK_BRUSH));
    dc.DrawFocusRect(&rect);
    dc.SelectObject(oldBrush);
    dc.SetTextColor(oldColor);
}

void CGraphicChoiceButton::NotifyDropDown()
{
    if (!BeginDropDown())
        return;
    CGraphicChoicePopupMenu menu(this);
    for (const ChoiceItem& item : m_items)
        menu.AddColoredItem(item.text, item.color, item.hasColor != 0, item.data);
    ShowChoicePopup(menu);
}
