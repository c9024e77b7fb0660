#pragma once
// The group box of one docked sub-dialog on a roll-up page: a caption band with the expand glyph
// above the sub-dialog; a click on the band toggles the group, dragging the band starts undocking.
#include "app/automation/CAccessibleChildWnd.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

class CDC;
class CToolsRollupCtrl;
class CToolsRollUpSubDialog;

class CToolsGroupBox : public CWnd, public CAccessibleChildWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CToolsGroupBox(CToolsRollupCtrl* rollup, CToolsRollUpSubDialog* subDialog, bool hasCaption,
                   const std::wstring& caption);
    ~CToolsGroupBox() override;

    void SetExpandedFlag(bool expanded, bool redraw);
    bool IsExpandedFlag() const { return m_expanded; }
    // Left, top (the caption band), right, bottom; all 0 without a caption.
    CRect GetMargins() const;
    CRect GetContentRect() const;
    bool HitTest(CPoint screenPoint) const;
    CToolsRollUpSubDialog* GetSubDialog() const { return m_subDialog; }

    // "ToolsGroup." + the sub-dialog's identifier name; the standard name without a sub-dialog.
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    // {"collapsible", "dockable", "expanded", "visible", "caption", "captionRect"}, the caption
    // band's rectangle in screen coordinates.
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnSize(UINT type, int width, int height);

    CToolsRollupCtrl* m_rollup;         // the page owns its group boxes
    CToolsRollUpSubDialog* m_subDialog; // the panel's page record owns it; may be null
    std::wstring m_caption;
    bool m_expanded = true;
    bool m_hasCaption;
    CPoint m_pressPoint;

private:
    // The caption band, the caption and the expand glyph, into `dc`.
    void PaintCaptionBand(CDC& dc, const CRect& client);
};
