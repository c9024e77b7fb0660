#pragma once
// A pane dialog that answers accessibility queries: the class library's controls of the pane come
// first in its numbering, then its caption bar and caption buttons. It can be made by name.
#include "app/automation/CAccessiblePaneWnd.h"
#include "app/automation/DockablePaneFacts.h"
#include "platform/mfc/docking/CPaneDialog.h"

class CAccessiblePaneDialog : public CAccessiblePaneWnd<CPaneDialog> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CAccessiblePaneDialog() : CAccessiblePaneWnd<CPaneDialog>(m_paneFacts, PaneNumbering::Dialog) {}

    // Close, pin and menu, each an accessible button.
    void SetCaptionButtons() override;

private:
    // The children the class library's pane counts for itself.
    LONG LibraryChildren();

    DockablePaneFacts m_paneFacts{*this, [this] { return LibraryChildren(); }};
};
