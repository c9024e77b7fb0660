#pragma once
// How feature-pack tooltips whose parameters ask for the visual manager's colours fill their
// background and draw their border. The plain default paints the tooltip colours of the system;
// a visual manager installs its own painter.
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
};

// The painter in use (the plain default until one is installed); never null.
CToolTipPainter& GetToolTipPainter();
// Installs `painter` (null: the plain default); the caller keeps it alive while installed.
void SetToolTipPainter(CToolTipPainter* painter);
