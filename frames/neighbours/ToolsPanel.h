#pragma once
// What the frames use of the tools panel: the main frame's tools pane with the panel in it, the
// panel's sub-dialogs by identifier, and the cine pages among them, which follow the image a
// view shows. The subsystem registers its services at start-up; until then the stand-in makes a
// docking pane holding an empty window in the panel's place, which has no sub-dialogs and no
// pages.
#include "platform/base/Types.h"

#include <memory>
#include <vector>

class CDockablePane;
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

    // --- The main frame's tools pane and the tools panel in it ---------------------------------------
    // The pane, its window not made yet (the frame creates it as a dockable pane); null when
    // none can be made. The frame destroys its window and then deletes it (DeleteToolsPane).
    [[nodiscard]] virtual CToolsGenericTab* NewToolsPane() = 0;
    [[nodiscard]] virtual CDockablePane* GetPaneOf(CToolsGenericTab& pane) = 0;
    // The window the pane's panel treats as its owner.
    virtual void SetOwnerWindow(CToolsGenericTab& pane, HWND owner) = 0;
    // The panel the pane holds and lays out (null: none).
    virtual void SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog) = 0;
    virtual void DeleteToolsPane(CToolsGenericTab* pane) = 0;
    // The tools panel made as dialog `dialogId` inside the pane, not shown yet; null when it
    // cannot be made.
    [[nodiscard]] virtual CToolsGenericDlg* CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId) = 0;
    [[nodiscard]] virtual CWnd* GetWindowOf(CToolsGenericDlg& dialog) = 0;
    // The panel shows the tab pages the user left it with.
    virtual void RestoreTabPages(CToolsGenericDlg& dialog) = 0;
    // Deletes the panel; its window is gone or never was.
    virtual void DeleteToolsDialog(CToolsGenericDlg* dialog) = 0;
    // --- The main frame's shut-down
    // The panel stores its selected page and the order of its pages.
    virtual void SavePageState(CToolsGenericDlg& panel) = 0;
    // --- The tools-page commands
    // Whether the sub-dialog floats in a frame of its own instead of lying in the panel.
    [[nodiscard]] virtual bool HasFloatingFrame(CWnd& subDialog) = 0;
    // Selects the page that holds the sub-dialog and scrolls to it (a floating one is
    // activated where it floats).
    virtual void ActivateSubDialog(CToolsGenericDlg& panel, UINT id) = 0;
    // --- The main frame's hanging-protocol and layout switches
    // Whether the sub-dialog is the hanging-protocol page, or the layout page.
    [[nodiscard]] virtual bool IsHangingProtocolTab(CWnd& subDialog) = 0;
    [[nodiscard]] virtual bool IsLayoutTab(CWnd& subDialog) = 0;
    // --- Magic synchronisation ------------------------------------------------------------------
    // The sub-dialog reads the settings and states it shows again.
    virtual void RefreshSubDialog(CWnd& subDialog) = 0;

    // --- The panel's pages (3 sections, 4 fusion, 5 3D, 6 DSA, 7 ROI, 10, 11 thumbnails, 12 CPR)
    // Whether the page's tab is in the tab control.
    [[nodiscard]] virtual bool IsPageShown(CToolsGenericDlg& panel, int page) = 0;
    // Takes the page's tab out, switching to another page first when it is the selected one.
    virtual void HidePage(CToolsGenericDlg& panel, int page) = 0;
    // --- Tab pages: inserts the page's tab when it is hidden, selecting it when asked
    virtual void ShowPage(CToolsGenericDlg& panel, int page, bool select) = 0;
    // --- The main thumbnails palette as a page of the panel
    // Selects the thumbnails page (page 11).
    virtual void SelectThumbnailsPage(CToolsGenericDlg& panel) = 0;
    // --- The main frame's accessible children
    // The panel's sub-dialogs in their order.
    [[nodiscard]] virtual std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg& panel) = 0;
};

// The subsystem's answers before it registers: a plain tools pane (below), else no object,
// false, 0, no action. A partial implementation derives from it and overrides only what it
// answers.
class ToolsPanelStandIn : public ToolsPanelServices {
public:
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT) override { return nullptr; }
    CToolsCineTab* AsCineTab(CWnd&) override { return nullptr; }
    void RefreshCineTab(CToolsCineTab&) override {}

    // A plain dockable pane holding one empty child window in the panel's place, so that the
    // main window shows its tools pane before the tools panel exists; the child has no pages.
    CToolsGenericTab* NewToolsPane() override;
    CDockablePane* GetPaneOf(CToolsGenericTab& pane) override;
    void SetOwnerWindow(CToolsGenericTab&, HWND) override {}
    void SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog) override;
    void DeleteToolsPane(CToolsGenericTab* pane) override;
    CToolsGenericDlg* CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId) override;
    CWnd* GetWindowOf(CToolsGenericDlg& dialog) override;
    void RestoreTabPages(CToolsGenericDlg&) override {}
    void DeleteToolsDialog(CToolsGenericDlg* dialog) override;
    // The main frame's shut-down.
    void SavePageState(CToolsGenericDlg&) override {}
    // The tools-page commands.
    bool HasFloatingFrame(CWnd&) override { return false; }
    void ActivateSubDialog(CToolsGenericDlg&, UINT) override {}
    // The main frame's hanging-protocol and layout switches.
    bool IsHangingProtocolTab(CWnd&) override { return false; }
    bool IsLayoutTab(CWnd&) override { return false; }
    // Magic synchronisation.
    void RefreshSubDialog(CWnd&) override {}
    // The panel's pages.
    bool IsPageShown(CToolsGenericDlg&, int) override { return false; }
    void HidePage(CToolsGenericDlg&, int) override {}
    // Tab pages.
    void ShowPage(CToolsGenericDlg&, int, bool) override {}
    // The main thumbnails palette as a page of the panel.
    void SelectThumbnailsPage(CToolsGenericDlg&) override {}
    // The main frame's accessible children.
    std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg&) override { return {}; }
};

// Null returns to the stand-in.
void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services);
[[nodiscard]] ToolsPanelServices& GetToolsPanelServices();
