/*
 * Carries out the tools panel's services for callers that hold only references or pointers to its
 * classes. Most methods pass the call on to the pane, the panel or a page. Those given a general
 * window or frame first find its real class with a dynamic cast, and another class gets a null, a
 * false or no action. The pane and its dialog are made and deleted through separate calls, and the
 * caller keeps the pointers in between.
 */
#include "toolspanel/ToolsPanelImplementation.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CRect.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CToolsHPTab.h"
#include "toolspanel/pages/CToolsLayoutTab.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsGenericTab.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/pages/CToolsCineTab.h"

#include <memory>
#include <vector>

namespace toolspanel {

namespace {

CToolsRollUpSubDialog* AsSubDialog(CWnd& window)
{
    // Null for a window that is not a roll-up sub-dialog; the callers here test for that.
    return dynamic_cast<CToolsRollUpSubDialog*>(&window);
}
}

ToolsPanelImplementation::ToolsPanelImplementation() = default;
ToolsPanelImplementation::~ToolsPanelImplementation() = default;

CWnd* ToolsPanelImplementation::GetSubDialog(CToolsGenericDlg& panel, UINT id)
{
    return panel.FindSubDialog(static_cast<int>(id));
}

CToolsCineTab* ToolsPanelImplementation::AsCineTab(CWnd& subDialog)
{
    return dynamic_cast<CToolsCineTab*>(&subDialog);
}

void ToolsPanelImplementation::RefreshCineTab(CToolsCineTab& page)
{
    page.ReadViewState();
}

// --- The main frame's tools pane and the panel in it ---------------------------------------------------

CToolsGenericTab* ToolsPanelImplementation::NewToolsPane()
{
    // The pane is a plain heap object that belongs to the caller, with DeleteToolsPane as its
    // counterpart.
    return new CToolsGenericTab;
}

CDockablePane* ToolsPanelImplementation::GetPaneOf(CToolsGenericTab& pane)
{
    // This conversion to the base class needs the full definition of the pane, which a caller with
    // only a forward declaration lacks.
    return &pane;
}

void ToolsPanelImplementation::SetOwnerWindow(CToolsGenericTab& pane, HWND owner)
{
    pane.SetOwner(CWnd::FromHandle(owner));
}

void ToolsPanelImplementation::SetToolsDialog(CToolsGenericTab& pane, CToolsGenericDlg* dialog)
{
    pane.SetDialog(dialog);
}

void ToolsPanelImplementation::DeleteToolsPane(CToolsGenericTab* pane)
{
    delete pane;
}

// Creates the dialog as a child of the pane but does not register it there; SetToolsDialog is the
// separate step for that. The caller owns the result and gives it back to DeleteToolsDialog.
CToolsGenericDlg* ToolsPanelImplementation::CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId)
{
    // The smart pointer deletes the dialog on the failure path; only a dialog whose window was
    // created is released to the caller.
    auto dialog = std::make_unique<CToolsGenericDlg>(&pane);
    if (dialog->Create(dialogId, &pane) == FALSE) {
        // A failed Create may still leave a window behind. It is destroyed here, while the dialog
        // object is still whole, before the smart pointer deletes that object.
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        return nullptr;
    }
    return dialog.release();
}

CWnd* ToolsPanelImplementation::GetWindowOf(CToolsGenericDlg& dialog)
{
    return &dialog;
}

void ToolsPanelImplementation::RestoreTabPages(CToolsGenericDlg&) {}

void ToolsPanelImplementation::DeleteToolsDialog(CToolsGenericDlg* dialog)
{
    if (dialog == nullptr)
        return;
    delete dialog;
}

void ToolsPanelImplementation::SavePageState(CToolsGenericDlg& panel)
{
    panel.SaveState();
}

// --- Sub-dialogs -------------------------------------------------------------------------------------------

bool ToolsPanelImplementation::HasFloatingFrame(CWnd& subDialog)
{
    const CToolsRollUpSubDialog* tool = AsSubDialog(subDialog);
    // A window of another class counts as not floating.
    return tool != nullptr && tool->IsFloating();
}

void ToolsPanelImplementation::ActivateSubDialog(CToolsGenericDlg& panel, UINT id)
{
    panel.ActivateSubDialog(static_cast<int>(id));
}

bool ToolsPanelImplementation::IsHangingProtocolTab(CWnd& subDialog)
{
    return dynamic_cast<const CToolsHPTab*>(&subDialog) != nullptr;
}

bool ToolsPanelImplementation::IsLayoutTab(CWnd& subDialog)
{
    return dynamic_cast<const CToolsLayoutTab*>(&subDialog) != nullptr;
}

void ToolsPanelImplementation::RefreshSubDialog(CWnd& subDialog)
{
    if (CToolsRollUpSubDialog* tool = AsSubDialog(subDialog))
        tool->Refresh();
}

// --- The panel and the thumbnails bars ---------------------------------------------------------------------

CToolsGenericDlg* ToolsPanelImplementation::GetToolsPanelOf(CGenericFrameWnd& frame)
{
    // Only the main frame has a tools dialog to offer; every other frame gives null.
    const auto* main = dynamic_cast<const CMainFrame*>(&frame);
    return main != nullptr ? main->GetToolsDialog() : nullptr;
}

bool ToolsPanelImplementation::IsToolsPanel(const CBasePane& pane)
{
    return dynamic_cast<const CToolsGenericTab*>(&pane) != nullptr;
}

void ToolsPanelImplementation::AttachThumbnailsPalette(CToolsGenericDlg& panel)
{
    // The page can exist before its window does, and the palette is attached only once there is a
    // window to hold it. The result is dropped, so a caller can't tell whether it worked.
    if (CToolsThmbWnd* page = panel.GetThumbnailsPage(); page != nullptr && page->GetSafeHwnd() != nullptr)
        static_cast<void>(page->AttachPalette());
}

void ToolsPanelImplementation::ReleaseThumbnailsPalette(CToolsGenericDlg& panel)
{
    // A bar that cannot take the palette back leaves it in the page, which keeps showing it.
    if (CToolsThmbWnd* page = panel.GetThumbnailsPage())
        static_cast<void>(page->ReleasePalette());
}

// --- Pages ---------------------------------------------------------------------------------------------------

bool ToolsPanelImplementation::IsPageShown(CToolsGenericDlg& panel, int page)
{
    // The panel keeps the opposite answer, so it is turned round here.
    return !panel.IsPageHidden(page);
}

void ToolsPanelImplementation::ShowPage(CToolsGenericDlg& panel, int page, bool select)
{
    // Without a window the panel would show the Thumbnails page instead.
    if (CWnd* window = panel.GetPage(page); window != nullptr)
        panel.ShowPageOf(window, true, select);
}

void ToolsPanelImplementation::HidePage(CToolsGenericDlg& panel, int page)
{
    panel.HidePageIfDocked(page);
}

void ToolsPanelImplementation::SelectThumbnailsPage(CToolsGenericDlg& panel)
{
    panel.SelectThumbnailsPage();
}

std::vector<CWnd*> ToolsPanelImplementation::GetSubDialogs(CToolsGenericDlg& panel)
{
    const std::vector<CToolsRollUpSubDialog*> subDialogs = panel.GetSubDialogs();
    // A vector of derived pointers does not convert to one of base pointers, so they are copied
    // one by one. The list is kept in a local because both iterators must come from the same
    // vector. The caller owns the new vector, not the windows in it.
    return std::vector<CWnd*>(subDialogs.begin(), subDialogs.end());
}

// --- The floating pane frame's Thumbnails drop -----------------------------------------------------------------

bool ToolsPanelImplementation::HasTabControl(CToolsGenericDlg& panel)
{
    const CToolsTabCtrl* strip = panel.GetTabCtrl();
    // The strip object alone is not enough; its window must exist too.
    return strip != nullptr && strip->GetSafeHwnd() != nullptr;
}

int ToolsPanelImplementation::GetTabPlacement(CToolsGenericDlg& panel)
{
    return panel.GetTabPlacement();
}

CRect ToolsPanelImplementation::GetPageAreaRect(CToolsGenericDlg& panel)
{
    // Without a window there is no page area to measure, so the answer is a default rectangle.
    return panel.GetSafeHwnd() != nullptr ? panel.GetPageAreaRect() : CRect{};
}

CRect ToolsPanelImplementation::GetThumbnailsTabRect(CToolsGenericDlg& panel)
{
    return panel.GetThumbnailsTabRect();
}

bool ToolsPanelImplementation::IsThumbnailsPageVisible(CToolsGenericDlg& panel)
{
    return panel.IsThumbnailsPageVisible();
}

CWnd* ToolsPanelImplementation::GetThumbnailsPage(CToolsGenericDlg& panel)
{
    // May be null, as the palette methods above allow for, so test it before use.
    return panel.GetThumbnailsPage();
}

}
