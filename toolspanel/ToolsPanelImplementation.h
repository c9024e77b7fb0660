#pragma once
// The tools panel's answers to the frames: the main frame's tools pane is a CToolsGenericTab
// holding a CToolsGenericDlg, and every question about the panel is the dialog's own. The main
// thumbnails bar's palette, while a Thumbnails page shows it, is the page's.
#include "frames/neighbours/ToolsPanel.h"

namespace toolspanel {

class ToolsPanelImplementation final : public ToolsPanelServices {
public:
    ToolsPanelImplementation();
    ~ToolsPanelImplementation() override;

    CWnd* GetSubDialog(CToolsGenericDlg& panel, UINT id) override;
    // The cine sub-dialogs of both pages are CToolsCineTab.
    CToolsCineTab* AsCineTab(CWnd& subDialog) override;
    void RefreshCineTab(CToolsCineTab& page) override;

    CToolsGenericTab* NewToolsPane() override;
    CDockablePane* GetPaneOf(CToolsGenericTab& pane) override;
    void SetOwnerWindow(CToolsGenericTab& pane, HWND owner) override;
    void SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog) override;
    void DeleteToolsPane(CToolsGenericTab* pane) override;
    CToolsGenericDlg* CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId) override;
    CWnd* GetWindowOf(CToolsGenericDlg& dialog) override;
    // Nothing more: the panel restores its pages while it is made, before it hides the context
    // pages whose sub-dialogs did not float again.
    void RestoreTabPages(CToolsGenericDlg& dialog) override;
    // A palette the panel still holds goes back to its bar, or with the panel when the bar is gone
    // or holds another.
    void DeleteToolsDialog(CToolsGenericDlg* dialog) override;
    void SavePageState(CToolsGenericDlg& panel) override;

    bool HasFloatingFrame(CWnd& subDialog) override;
    void ActivateSubDialog(CToolsGenericDlg& panel, UINT id) override;
    // The hanging-protocol sub-dialog and the layouts sub-dialog of the Layout page.
    bool IsHangingProtocolTab(CWnd& subDialog) override;
    bool IsLayoutTab(CWnd& subDialog) override;
    void RefreshSubDialog(CWnd& subDialog) override;

    // The main frame's panel; other frames have none.
    CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd& frame) override;
    bool IsToolsPanel(const CBasePane& pane) override;
    void AttachThumbnailsPalette(CToolsGenericDlg& panel) override;
    void ReleaseThumbnailsPalette(CToolsGenericDlg& panel) override;

    // A page with no tab whose sub-dialog floats counts as shown.
    bool IsPageShown(CToolsGenericDlg& panel, int page) override;
    // Nothing for a page the panel does not have.
    void ShowPage(CToolsGenericDlg& panel, int page, bool select) override;
    // Only while none of the page's sub-dialogs floats.
    void HidePage(CToolsGenericDlg& panel, int page) override;
    void SelectThumbnailsPage(CToolsGenericDlg& panel) override;
    std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg& panel) override;

    bool HasTabControl(CToolsGenericDlg& panel) override;
    int GetTabPlacement(CToolsGenericDlg& panel) override;
    CRect GetPageAreaRect(CToolsGenericDlg& panel) override;
    CRect GetThumbnailsTabRect(CToolsGenericDlg& panel) override;
    bool IsThumbnailsPageVisible(CToolsGenericDlg& panel) override;
    CWnd* GetThumbnailsPage(CToolsGenericDlg& panel) override;
};

}
