#pragma once
// The tools pane: the fixed-width dockable pane of the main frame that holds the tools panel.
// It takes only the main thumbnails bar docked onto it, keeps its tabs on the side facing the
// working area, and slides in when the cursor leaves it even while it has the focus.
#include "app/automation/CAccessibleChildWnd.h"
#include "frames/docking/CFixedWidthPane.h"

#include <memory>

class CToolsGenericDlg;

class CToolsGenericTab : public CFixedWidthPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The pane's minimum size before the panel adds to it, in pixels at the normal scale.
    static constexpr int kMinimumWidth = 200;
    static constexpr int kMinimumHeight = 250;

    // Also keeps every pane of the program at least at its minimum size from now on.
    CToolsGenericTab();
    ~CToolsGenericTab() override;

    CToolsGenericDlg* GetDialog() const { return m_dialog; }
    // The panel the pane holds and sizes to its client area (null: none).
    void SetDialog(CToolsGenericDlg* dialog);

    // Only the main frame's thumbnails bar: its palette then lies in the panel's Thumbnails page.
    BOOL CanAcceptPane(const CBasePane* pane) const override;
    // A pane docked here again comes back at its minimum width.
    BOOL DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method) override;
    // The idle pass updates the panel's cine sub-dialogs, in place of the caption's focus look.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // At least the panel's width and its window's height, with the caption while docked.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // 200 x 250 times the whole display scale; with the panel's window, the width the panel
    // requires and that height grown by its dock sites; while docked, grown by the caption.
    void GetMinSize(CSize& size) const override;
    // The panel's tab strip as the top band; no bottom band.
    void GetTabArea(CRect& top, CRect& bottom) const override;
    // The fixed-width pane's items, then the lock of the tab order and, while the Thumbnails page
    // is selected, the command that gives the thumbnail palette back to its own pane.
    BOOL OnBeforeShowPaneMenu(CMenu& menu) override;
    BOOL OnAfterShowPaneMenu(int command) override;
    // The library's test with the active flag cleared, so that the pane slides in once the cursor
    // leaves it even while the focus is inside; a pane sliding in hands that focus to the active
    // view.
    BOOL CheckStopSlideCondition(BOOL direction) override;

    // The panel first, then the pane's own elements.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnWindowPosChanged(WINDOWPOS* position);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

    // The dialog's window while it exists.
    CToolsGenericDlg* LiveDialog() const;
    // Fits the dialog to the pane's client area.
    void FitDialog();
    // A docked pane narrower than its minimum width (the panel's tabs changed sides) widens to it.
    void KeepMinimumWidth();
    // Gives the thumbnail palette back to the main thumbnails bar, which shows.
    void UndockThumbnailsPalette();

    // The main frame's: it takes the panel out of the pane, or deletes the pane, before the panel.
    CToolsGenericDlg* m_dialog = nullptr;
    // The panel as the pane's first accessible child; made with the panel.
    std::unique_ptr<CAccessibleChildWnd> m_dialogChild;
};
