#pragma once
// What the frames use of the tools panel: its sub-dialogs by identifier, and the cine pages among
// them, which follow the image a view shows. The subsystem registers its services at start-up;
// until then the main frame has no tools panel, so nothing is asked of one.
#include "platform/base/Types.h"

#include <memory>

class CToolsCineTab;
class CToolsGenericDlg;
class CToolsGenericTab;
class CWnd;

class ToolsPanelServices {
public:
    virtual ~ToolsPanelServices() = default;

    // The panel's sub-dialog with the identifier, or null.
    [[nodiscard]] virtual CWnd* GetSubDialog(CToolsGenericDlg& panel, UINT id) = 0;
    // The sub-dialog as a cine page, or null when it is none.
    [[nodiscard]] virtual CToolsCineTab* AsCineTab(CWnd& subDialog) = 0;
    // The cine page shows the state of the active view again.
    virtual void RefreshCineTab(CToolsCineTab& page) = 0;

    // --- The main frame's shut-down
    // The panel stores its selected page and the order of its pages.
    virtual void SavePageState(CToolsGenericDlg& panel) = 0;
    // Destroys the tools pane's window (when it has one) and deletes the pane.
    virtual void DestroyToolsPane(CToolsGenericTab* pane) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ToolsPanelStandIn : public ToolsPanelServices {
public:
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT) override { return nullptr; }
    CToolsCineTab* AsCineTab(CWnd&) override { return nullptr; }
    void RefreshCineTab(CToolsCineTab&) override {}
    // The main frame's shut-down.
    void SavePageState(CToolsGenericDlg&) override {}
    void DestroyToolsPane(CToolsGenericTab*) override {}
};

// Null returns to the stand-in.
void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services);
[[nodiscard]] ToolsPanelServices& GetToolsPanelServices();
