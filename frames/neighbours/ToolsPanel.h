#pragma once
// What the frames use of the tools panel: the main frame's tools pane with the panel in it, the
// panel's sub-dialogs by identifier, and the cine pages among them, which follow the image a view
// shows. Until toolspanel/ registers the subsystem's services at start-up, the stand-in makes a
// docking pane holding an empty window in the panel's place, which has no sub-dialogs and no pages.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

#include <memory>
#include <vector>

class CBasePane;
class CDockablePane;
class CGenericFrameWnd;
class CToolsCineTab;
class CToolsGenericDlg;
class CToolsGenericTab;
class CWnd;

namespace frames {
// The pages of the tools panel by number (9 is not used).
inline constexpr int kToolsToolsPage = 0;
inline constexpr int kLayoutToolsPage = 1;
inline constexpr int kMeasurementsToolsPage = 2;
inline constexpr int kSectionsToolsPage = 3;
inline constexpr int kFusionToolsPage = 4;
inline constexpr int kThreeDToolsPage = 5;
inline constexpr int kDsaToolsPage = 6;
inline constexpr int kRoiToolsPage = 7;
inline constexpr int kAutoRoiToolsPage = 8;
inline constexpr int kAnalysesToolsPage = 10;
inline constexpr int kThumbnailsToolsPage = 11;
inline constexpr int kCurvedReformationToolsPage = 12;
// The identifiers of the panel's two cine sub-dialogs, "CINE1" on the Tools page and "CINE2" on
// the DSA page, which follow the image the active view plays.
inline constexpr UINT kCine1SubDialogId = 0x10005;
inline constexpr UINT kCine2SubDialogId = 0x800002;
// Where the panel's page tabs run: along its left or its right edge.
inline constexpr int kToolsTabsLeft = 0;
inline constexpr int kToolsTabsRight = 1;
}

class ToolsPanelServices {
public:
    virtual ~ToolsPanelServices() = default;

    // The panel's sub-dialog with the identifier, or null.
    virtual CWnd* GetSubDialog(CToolsGenericDlg& panel, UINT id) = 0;
    // The sub-dialog as a cine page, or null when it is none.
    virtual CToolsCineTab* AsCineTab(CWnd& subDialog) = 0;
    // The cine page shows the state of the active view again.
    virtual void RefreshCineTab(CToolsCineTab& page) = 0;

    // --- The main frame's tools pane and the tools panel in it ---------------------------------------
    // The pane, its window not made yet (the frame creates it as a dockable pane); null when
    // none can be made. The frame destroys its window and then deletes it (DeleteToolsPane).
    [[nodiscard]] virtual CToolsGenericTab* NewToolsPane() = 0;
    virtual CDockablePane* GetPaneOf(CToolsGenericTab& pane) = 0;
    // The window the pane's panel treats as its owner.
    virtual void SetOwnerWindow(CToolsGenericTab& pane, HWND owner) = 0;
    // The panel the pane holds and lays out (null: none).
    virtual void SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog) = 0;
    virtual void DeleteToolsPane(CToolsGenericTab* pane) = 0;
    // The tools panel made as dialog `dialogId` inside the pane, not shown yet; null when it
    // cannot be made.
    [[nodiscard]] virtual CToolsGenericDlg* CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId) = 0;
    virtual CWnd* GetWindowOf(CToolsGenericDlg& dialog) = 0;
    // The panel shows the tab pages the user left it with.
    virtual void RestoreTabPages(CToolsGenericDlg& dialog) = 0;
    // Deletes the panel; its window is gone or never was.
    virtual void DeleteToolsDialog(CToolsGenericDlg* dialog) = 0;
    // --- The main frame's shut-down
    // The panel stores its selected page and the order of its pages.
    virtual void SavePageState(CToolsGenericDlg& panel) = 0;
    // --- The tools-page commands
    // Whether the sub-dialog floats in a frame of its own instead of lying in the panel.
    virtual bool HasFloatingFrame(CWnd& subDialog) = 0;
    // Selects the page that holds the sub-dialog and scrolls to it (a floating one is
    // activated where it floats).
    virtual void ActivateSubDialog(CToolsGenericDlg& panel, UINT id) = 0;
    // --- The main frame's hanging-protocol and layout switches
    // Whether the sub-dialog is the hanging-protocol page, or the layout page.
    virtual bool IsHangingProtocolTab(CWnd& subDialog) = 0;
    virtual bool IsLayoutTab(CWnd& subDialog) = 0;
    // --- Magic synchronisation ------------------------------------------------------------------
    // The sub-dialog reads the settings and states it shows again.
    virtual void RefreshSubDialog(CWnd& subDialog) = 0;
    // --- The tools panel and the thumbnails bars
    // The frame's tools panel, or null (only the main frame has one).
    virtual CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd& frame) = 0;
    // Whether the pane is the tools panel's pane (a CToolsGenericTab).
    virtual bool IsToolsPanel(const CBasePane& pane) = 0;
    // The Thumbnails page takes the palette of the frame's main thumbnails bar unless it holds
    // one: re-parented to the page and sized to it, the bar giving it up
    // (CImageThumbnailsBar::TakePaletteWnd) and marked as docked into the panel.
    virtual void AttachThumbnailsPalette(CToolsGenericDlg& panel) = 0;
    // The page gives its palette back to the main thumbnails bar (CImageThumbnailsBar::SetPaletteWnd),
    // which takes it as its child, sized to its client area.
    virtual void ReleaseThumbnailsPalette(CToolsGenericDlg& panel) = 0;
    // --- The panel's pages by number (frames::kThumbnailsToolsPage and the others below);
    // showing inserts the page's tab when it is hidden, selecting it when asked
    virtual bool IsPageShown(CToolsGenericDlg& panel, int page) = 0;
    virtual void ShowPage(CToolsGenericDlg& panel, int page, bool select) = 0;
    virtual void HidePage(CToolsGenericDlg& panel, int page) = 0;
    // --- The main thumbnails palette as a page of the panel
    // Selects the thumbnails page (kThumbnailsToolsPage).
    virtual void SelectThumbnailsPage(CToolsGenericDlg& panel) = 0;
    // --- The main frame's accessible children
    // The panel's sub-dialogs in their order.
    virtual std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg& panel) = 0;
    // --- The floating pane frame's Thumbnails drop
    // Whether the panel has its page tab strip yet.
    virtual bool HasTabControl(CToolsGenericDlg& panel) = 0;
    // The edge the page tabs run along: kToolsTabsRight also while there is no tab strip.
    virtual int GetTabPlacement(CToolsGenericDlg& panel) = 0;
    // The panel's page area, in its client coordinates; empty without a panel window.
    virtual CRect GetPageAreaRect(CToolsGenericDlg& panel) = 0;
    // The Thumbnails tab in screen coordinates; empty when the page has no tab.
    virtual CRect GetThumbnailsTabRect(CToolsGenericDlg& panel) = 0;
    // Whether the Thumbnails page has a tab.
    virtual bool IsThumbnailsPageVisible(CToolsGenericDlg& panel) = 0;
    // The Thumbnails page's window, or null.
    virtual CWnd* GetThumbnailsPage(CToolsGenericDlg& panel) = 0;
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
    // The tools panel and the thumbnails bars: no frame has a panel that could hold a palette,
    // so every palette stays in its bar; the tools pane is told by its class name.
    CToolsGenericDlg* GetToolsPanelOf(CGenericFrameWnd&) override { return nullptr; }
    bool IsToolsPanel(const CBasePane& pane) override;
    void AttachThumbnailsPalette(CToolsGenericDlg&) override {}
    void ReleaseThumbnailsPalette(CToolsGenericDlg&) override {}
    // The panel's pages by number.
    bool IsPageShown(CToolsGenericDlg&, int) override { return false; }
    void ShowPage(CToolsGenericDlg&, int, bool) override {}
    void HidePage(CToolsGenericDlg&, int) override {}
    // The main thumbnails palette as a page of the panel.
    void SelectThumbnailsPage(CToolsGenericDlg&) override {}
    // The main frame's accessible children.
    std::vector<CWnd*> GetSubDialogs(CToolsGenericDlg&) override { return {}; }
    // The floating pane frame's Thumbnails drop: no panel, so no tab strip and no page.
    bool HasTabControl(CToolsGenericDlg&) override { return false; }
    int GetTabPlacement(CToolsGenericDlg&) override { return frames::kToolsTabsRight; }
    CRect GetPageAreaRect(CToolsGenericDlg&) override { return CRect(); }
    CRect GetThumbnailsTabRect(CToolsGenericDlg&) override { return CRect(); }
    bool IsThumbnailsPageVisible(CToolsGenericDlg&) override { return false; }
    CWnd* GetThumbnailsPage(CToolsGenericDlg&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services);
ToolsPanelServices& GetToolsPanelServices();
// A test's answers while the override lives.
app::ServiceOverride<ToolsPanelServices> OverrideToolsPanelServices(ToolsPanelServices& services);
