#pragma once
// A status pane whose tip shows the tooltip text set on it (SetToolTipText), not the pane's text:
// the view-mode pane names what its text is about in its tip.
#include "platform/mfc/bars/CMFCRibbonStatusBarPane.h"

class CMFCRibbonStatusBarPaneEx : public CMFCRibbonStatusBarPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonStatusBarPaneEx() = default;
    CMFCRibbonStatusBarPaneEx(UINT id, LPCWSTR text, BOOL isStatic = FALSE)
        : CMFCRibbonStatusBarPane(id, text, isStatic)
    {
    }
    ~CMFCRibbonStatusBarPaneEx() override = default;

    std::wstring GetToolTipText() const override;
};
