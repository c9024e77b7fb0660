#pragma once
// How own-drawn tooltips whose parameters ask for the visual manager's colours fill their
// background and draw their border and separator. The plain default paints the tooltip colours
// of the system; every interface thread paints through its visual manager.
#include "platform/base/Types.h"

class CDC;
class CMFCToolTipCtrl;

class CToolTipPainter {
public:
    virtual ~CToolTipPainter() = default;
    // Fills `rect` and chooses the text and line colours.
    virtual void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                               COLORREF& lineColor);
    virtual void OnDrawToolTipBorder(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF lineColor);
    // The line between the label and the description, from x1 to x2 (excluded) on row y.
    virtual void OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl* toolTip, int x1, int x2, int y);
};

// The calling thread's painter: its visual manager (CMFCVisualManager::GetInstance), which
// draws the plain default unless its look changes it.
CToolTipPainter& GetToolTipPainter();
