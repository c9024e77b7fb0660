#include "platform/mfc/ToolTipPainter.h"

#include "platform/controls/TooltipControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CMFCToolTipCtrl.h"

#include <atomic>

namespace {

std::atomic<CToolTipPainter*> g_installedPainter{nullptr};

}

void CToolTipPainter::OnFillToolTip(CDC* dc, CMFCToolTipCtrl*, const RECT& rect, COLORREF& textColor,
                                    COLORREF& lineColor)
{
    FillRect(dc->GetSafeHdc(), &rect, GetSysColorBrush(COLOR_INFOBK));
    textColor = GetSysColor(COLOR_INFOTEXT);
    lineColor = GetSysColor(COLOR_INFOTEXT);
}

void CToolTipPainter::OnDrawToolTipBorder(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF lineColor)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, lineColor);
    const HGDIOBJ oldPen = SelectObject(dc->GetSafeHdc(), pen);
    const HGDIOBJ oldBrush = SelectObject(dc->GetSafeHdc(), GetStockObject(NULL_BRUSH));
    platform::DrawTipBox(dc->GetSafeHdc(), rect, toolTip != nullptr && toolTip->GetParams().m_bRoundedCorners);
    SelectObject(dc->GetSafeHdc(), oldBrush);
    SelectObject(dc->GetSafeHdc(), oldPen);
    DeleteObject(pen);
}

CToolTipPainter& GetToolTipPainter()
{
    static CToolTipPainter plain;
    CToolTipPainter* const installed = g_installedPainter.load();
    return installed != nullptr ? *installed : plain;
}

void SetToolTipPainter(CToolTipPainter* painter)
{
    g_installedPainter.store(painter);
}
