/*
 * Paints the parts of a tooltip with plain GDI calls; the fill hands text and line colours back to
 * its caller, the border takes its line colour as an argument, and the separator uses a system
 * colour of its own.
 */
#include "platform/mfc/bars/ToolTipPainter.h"

#include "platform/controls/TooltipControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

void CToolTipPainter::OnFillToolTip(CDC* dc, CMFCToolTipCtrl*, const RECT& rect, COLORREF& textColor,
                                    COLORREF& lineColor)
{
    // GetSysColorBrush gives a brush the system owns, so it is not deleted here.
    FillRect(dc->GetSafeHdc(), &rect, GetSysColorBrush(COLOR_INFOBK));
    textColor = GetSysColor(COLOR_INFOTEXT);
    lineColor = GetSysColor(COLOR_INFOTEXT);
}

void CToolTipPainter::OnDrawToolTipBorder(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF lineColor)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, lineColor);
    const HGDIOBJ oldPen = SelectObject(dc->GetSafeHdc(), pen);
    // The null brush keeps a shape drawn with the DC's brush from covering the background.
    const HGDIOBJ oldBrush = SelectObject(dc->GetSafeHdc(), GetStockObject(NULL_BRUSH));
    platform::DrawTipBox(dc->GetSafeHdc(), rect, toolTip != nullptr && toolTip->GetParams().m_bRoundedCorners);
    // The old objects go back first, because a pen must not be deleted while it is selected into a
    // DC.
    SelectObject(dc->GetSafeHdc(), oldBrush);
    SelectObject(dc->GetSafeHdc(), oldPen);
    DeleteObject(pen);
}

void CToolTipPainter::OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl*, int x1, int x2, int y)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    const HGDIOBJ oldPen = SelectObject(dc->GetSafeHdc(), pen);
    MoveToEx(dc->GetSafeHdc(), x1, y, nullptr);
    // LineTo leaves out its end point: x1 = 2 and x2 = 10 colour pixels 2 to 9.
    LineTo(dc->GetSafeHdc(), x2, y);
    SelectObject(dc->GetSafeHdc(), oldPen);
    DeleteObject(pen);
}

CToolTipPainter& GetToolTipPainter()
{
    return *CMFCVisualManager::GetInstance();
}
