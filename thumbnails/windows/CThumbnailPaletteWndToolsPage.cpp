// The main palette's moves between its thumbnails bar and the tools panel's Thumbnails page. The
// palette has one holder at a time: the bar while it lies there, the page's owner while it lies
// in the page, so the bar hands the palette over instead of letting it go.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CRect.h"

#include <utility>

CImageThumbnailsBar::OwnedPalette CThumbnailPaletteWnd::MoveToToolsPage(CWnd* page)
{
    CImageThumbnailsBar* bar = GetThumbnailsBar();
    if (bar == nullptr || page == nullptr || page->GetSafeHwnd() == nullptr || bar->GetPaletteWnd() != this)
        return nullptr;
    SetParent(page);
    InvalidateFrom(0);
    CImageThumbnailsBar::OwnedPalette palette = bar->TakePaletteWnd();
    bar->SetRecentlyDockedInTB(true);
    CRect client;
    page->GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return palette;
}

CImageThumbnailsBar::OwnedPalette CThumbnailPaletteWnd::ReturnToBar(CImageThumbnailsBar::OwnedPalette palette)
{
    CImageThumbnailsBar* bar = m_frame != nullptr ? m_frame->GetMainThumbnailsBar() : nullptr;
    // The bar would let go of a palette it still holds; the caller keeps one the bar cannot take.
    if (palette.get() != this || m_hWnd == nullptr || bar == nullptr || ::IsWindow(bar->GetSafeHwnd()) == FALSE ||
        bar->GetPaletteWnd() != nullptr)
        return palette;
    bar->SetPaletteWnd(std::move(palette));
    bar->SetRecentlyDockedInTB(false);
    SetParent(bar);
    InvalidateFrom(0);
    bar->FitPaletteToClient();
    return nullptr;
}
