#include "toolspanel/ToolsPanelImplementation.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/mfc/core/CRect.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsGenericTab.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <memory>
#include <utility>

namespace toolspanel {

namespace {

CToolsRollUpSubDialog* AsSubDialog(CWnd& window)
{
    return dynamic_cast<CToolsRollUpSubDialog*>(&window);
}

// The main thumbnails bar of the frame whose tools pane holds the panel.
CImageThumbnailsBar* MainThumbnailsBarOf(CToolsGenericDlg& panel)
{
    CToolsGenericTab* pane = panel.GetPane();
    auto* frame = pane != nullptr ? dynamic_cast<CGenericFrameWnd*>(pane->GetDockSiteFrameWnd()) : nullptr;
    return frame != nullptr ? frame->GetMainThumbnailsBar() : nullptr;
}

// Gives a held palette to its bar, sized to the bar as the bar sizes it; a bar that has gone
// leaves the palette to go with the holder.
void ReturnPalette(CToolsGenericDlg* panel, CImageThumbnailsBar::OwnedPalette palette, HWND barWindow)
{
    auto* bar = dynamic_cast<CImageThumbnailsBar*>(CWnd::FromHandlePermanent(barWindow));
    if (bar == nullptr || palette == nullptr)
        return;
    CWnd* window = GetThumbnailPaletteServices().GetWindowOf(*palette);
    if (CToolsThmbWnd* page = panel != nullptr ? panel->GetThumbnailsPage() : nullptr;
        page != nullptr && page->GetPalette() == window)
        page->ReleasePalette(bar);
    else if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetParent(bar);
    bar->SetPaletteWnd(std::move(palette));
    bar->SetRecentlyDockedInTB(false);
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    bar->GetClientRect(&client);
    CSize size = client.Size();
    bar->GetMinimumSize(size, bar->IsHorizontalAlignment(), bar->IsFloating() != FALSE);
    window->MoveWindow(CRect{0, 0, size.cx, size.cy}, TRUE);
}

}

ToolsPanelImplementation::ToolsPanelImplementation() = default;
ToolsPanelImplementation::~ToolsPanelImplementation() = default;

CWnd* ToolsPanelImplementation::GetSubDialog(CToolsGenericDlg& panel, UINT id)
{
    return panel.FindSubDialog(static_cast<int>(id));
}

CToolsCineTab* ToolsPanelImplementation::AsCineTab(CWnd&)
{
    return nullptr;
}

void ToolsPanelImplementation::RefreshCineTab(CToolsCineTab&) {}

// --- The main frame's tools pane and the panel in it ---------------------------------------------------

CToolsGenericTab* ToolsPanelImplementation::NewToolsPane()
{
    return new CToolsGenericTab;
}

CDockablePane* ToolsPanelImplementation::GetPaneOf(CToolsGenericTab& pane)
{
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

CToolsGenericDlg* ToolsPanelImplementation::CreateToolsDialog(CToolsGenericTab& pane, UINT dialogId)
{
    auto dialog = std::make_unique<CToolsGenericDlg>(&pane);
    if (dialog->Create(dialogId, &pane) == FALSE) {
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
    if (auto held = m_heldPalettes.find(dialog); held != m_heldPalettes.end()) {
        HeldPalette palette = std::move(held->second);
        m_heldPalettes.erase(held);
        ReturnPalette(dialog->GetSafeHwnd() != nullptr ? dialog : nullptr, std::move(palette.palette), palette.bar);
    }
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
    return tool != nullptr && tool->IsFloating();
}

void ToolsPanelImplementation::ActivateSubDialog(CToolsGenericDlg& panel, UINT id)
{
    panel.ActivateSubDialog(static_cast<int>(id));
}

bool ToolsPanelImplementation::IsHangingProtocolTab(CWnd&)
{
    return false;
}

bool ToolsPanelImplementation::IsLayoutTab(CWnd&)
{
    return false;
}

void ToolsPanelImplementation::RefreshSubDialog(CWnd& subDialog)
{
    if (CToolsRollUpSubDialog* tool = AsSubDialog(subDialog))
        tool->Refresh();
}

// --- The panel and the thumbnails bars ---------------------------------------------------------------------

CToolsGenericDlg* ToolsPanelImplementation::GetToolsPanelOf(CGenericFrameWnd& frame)
{
    const auto* main = dynamic_cast<const CMainFrame*>(&frame);
    return main != nullptr ? main->GetToolsDialog() : nullptr;
}

bool ToolsPanelImplementation::IsToolsPanel(const CBasePane& pane)
{
    return dynamic_cast<const CToolsGenericTab*>(&pane) != nullptr;
}

void ToolsPanelImplementation::AttachThumbnailsPalette(CToolsGenericDlg& panel)
{
    CToolsThmbWnd* page = panel.GetThumbnailsPage();
    CImageThumbnailsBar* bar = MainThumbnailsBarOf(panel);
    if (page == nullptr || page->GetSafeHwnd() == nullptr || bar == nullptr || bar->GetPaletteWnd() == nullptr ||
        m_heldPalettes.count(&panel) != 0)
        return;
    CWnd* window = GetThumbnailPaletteServices().GetWindowOf(*bar->GetPaletteWnd());
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    HeldPalette held{bar->TakePaletteWnd(), bar->GetSafeHwnd()};
    page->HostPalette(window);
    bar->SetRecentlyDockedInTB(true);
    m_heldPalettes.emplace(&panel, std::move(held));
}

void ToolsPanelImplementation::ReleaseThumbnailsPalette(CToolsGenericDlg& panel)
{
    const auto held = m_heldPalettes.find(&panel);
    if (held == m_heldPalettes.end())
        return;
    HeldPalette palette = std::move(held->second);
    m_heldPalettes.erase(held);
    ReturnPalette(&panel, std::move(palette.palette), palette.bar);
}

// --- Pages ---------------------------------------------------------------------------------------------------

bool ToolsPanelImplementation::IsPageShown(CToolsGenericDlg& panel, int page)
{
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
    return std::vector<CWnd*>(subDialogs.begin(), subDialogs.end());
}

// --- The floating pane frame's Thumbnails drop -----------------------------------------------------------------

bool ToolsPanelImplementation::HasTabControl(CToolsGenericDlg& panel)
{
    const CToolsTabCtrl* strip = panel.GetTabCtrl();
    return strip != nullptr && strip->GetSafeHwnd() != nullptr;
}

int ToolsPanelImplementation::GetTabPlacement(CToolsGenericDlg& panel)
{
    return panel.GetTabPlacement();
}

CRect ToolsPanelImplementation::GetPageAreaRect(CToolsGenericDlg& panel)
{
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
    return panel.GetThumbnailsPage();
}

}
