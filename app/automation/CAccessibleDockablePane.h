#pragma once
// A dockable pane that answers accessibility queries: its caption bar and caption buttons are its
// elements, and it describes its docking state as JSON.
#include "app/automation/CAccessiblePaneWnd.h"
#include "app/automation/DockablePaneFacts.h"
#include "platform/mfc/docking/CDockablePane.h"

class CAccessibleDockablePane : public CAccessiblePaneWnd<CDockablePane> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CAccessibleDockablePane() : CAccessiblePaneWnd<CDockablePane>(m_paneFacts, PaneNumbering::Pane) {}

    // Close, pin and menu, each an accessible button.
    void SetCaptionButtons() override;
    // The pane itself has no help topic; its elements answer for themselves.
    HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic) override;

private:
    DockablePaneFacts m_paneFacts{*this};
};
