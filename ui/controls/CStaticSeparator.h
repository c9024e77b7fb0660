#pragma once
// A static that divides a dialog into sections: an etched line (light grey over white, or the
// dark theme's separator pens) through its middle, interrupted near its left end by its caption
// when it has one. The control paints itself entirely, including a border, so that a separator
// no taller than its border still shows its line.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CStatic.h"
#include "platform/mfc/core/CRect.h"

class CDC;
class CPen;

class CStaticSeparator : public CStatic {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CStaticSeparator() = default;
    ~CStaticSeparator() override;

    // The owner-draw notice only has the window repainted at once: all drawing happens in the
    // control's own paint handlers.
    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Fills `rect` with the brush the parent answers WM_CTLCOLORSTATIC with (the system's answer
    // when it gives none); a hollow brush shows the parent's background instead.
    void FillBackground(CDC& dc, const CRect& rect);
    // The upper pen across the middle of `rect`, the lower pen one row below it.
    static void DrawEtchedLine(CDC& dc, const CRect& rect, CPen& upper, CPen& lower);

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    BOOL OnEraseBkgnd(HDC dc);
    // Answers 0: the control paints its whole border itself.
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void OnPaint();

private:
    // Paints the client area into `dc`.
    void PaintClient(CDC& dc, const CRect& client);

    // The border region of the last non-client paint.
    platform::GdiHandle<HRGN> m_borderRegion;
};
