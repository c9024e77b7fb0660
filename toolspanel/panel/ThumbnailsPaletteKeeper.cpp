#include "toolspanel/panel/ThumbnailsPaletteKeeper.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/mfc/core/CRect.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsGenericTab.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <utility>

namespace toolspanel {

namespace {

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

ThumbnailsPaletteKeeper::ThumbnailsPaletteKeeper() = default;
ThumbnailsPaletteKeeper::~ThumbnailsPaletteKeeper() = default;

void ThumbnailsPaletteKeeper::Attach(CToolsGenericDlg& panel)
{
    CToolsThmbWnd* page = panel.GetThumbnailsPage();
    CImageThumbnailsBar* bar = MainThumbnailsBarOf(panel);
    if (page == nullptr || page->GetSafeHwnd() == nullptr || bar == nullptr || bar->GetPaletteWnd() == nullptr ||
        m_heldPalettes.contains(&panel))
        return;
    CWnd* window = GetThumbnailPaletteServices().GetWindowOf(*bar->GetPaletteWnd());
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    HeldPalette held{bar->TakePaletteWnd(), bar->GetSafeHwnd()};
    page->HostPalette(window);
    bar->SetRecentlyDockedInTB(true);
    m_heldPalettes.emplace(&panel, std::move(held));
}

void ThumbnailsPaletteKeeper::Release(CToolsGenericDlg& panel)
{
    const auto held = m_heldPalettes.find(&panel);
    if (held == m_heldPalettes.end())
        return;
    HeldPalette palette = std::move(held->second);
    m_heldPalettes.erase(held);
    // A panel whose window has gone has no page to take the palette from any more.
    ReturnPalette(panel.GetSafeHwnd() != nullptr ? &panel : nullptr, std::move(palette.palette), palette.bar);
}

}
