#pragma once
// A pane of a ribbon status bar: a text (and optional image) button; a static pane only shows
// its text and sends nothing when clicked.
#include "platform/mfc/CMFCRibbonButton.h"

class CMFCRibbonStatusBarPane : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonStatusBarPane() = default;
    CMFCRibbonStatusBarPane(UINT id, LPCWSTR text, BOOL isStatic = FALSE);
    ~CMFCRibbonStatusBarPane() override;

    [[nodiscard]] BOOL IsStatic() const { return m_bIsStatic; }

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnDraw(CDC* dc) override;
    void OnClick(CPoint point) override;
    // A text has no command state (a static pane's text is set by the program).
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    BOOL m_bIsStatic = FALSE;
};
