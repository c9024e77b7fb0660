#pragma once
// A pane of a ribbon status bar: a text (and optional image) button; a static pane only shows
// its text and sends nothing when clicked. Its tip is the pane's own: its text as the label (so
// that a text cut short by the bar can be read whole), with its description below; the tooltip
// text set on it does not show unless a derived class answers it from GetToolTipText.
#include "platform/mfc/bars/CMFCRibbonButton.h"

class CMFCRibbonStatusBarPane : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonStatusBarPane() = default;
    CMFCRibbonStatusBarPane(UINT id, LPCWSTR text, BOOL isStatic = FALSE);
    ~CMFCRibbonStatusBarPane() override;

    BOOL IsStatic() const { return m_bIsStatic; }

    // The pane's own tip label: its text.
    std::wstring GetToolTipText() const override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnDraw(CDC* dc) override;
    void OnClick(CPoint point) override;
    // A text has no command state (a static pane's text is set by the program).
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    BOOL m_bIsStatic = FALSE;
};
