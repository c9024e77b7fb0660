// The palette of the thumbnail palettes' stand-in: an empty child window in the palette's place,
// so that a thumbnails bar lays out, docks and floats before the thumbnail windows exist. The
// bar holds the palette by an opaque handle, by which the stand-in finds its window again.
#include "frames/neighbours/ThumbnailPalettes.h"

#include "app/automation/CAccessibleChildWnd.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "frames/neighbours/StandInHandles.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"

#include <memory>
#include <utility>

namespace {

class StandInPalette;
using PaletteHandles = frames::StandInHandles<CThumbnailPaletteWnd, StandInPalette>;

PaletteHandles& Palettes()
{
    // Never destroyed: a window object may go after the program's statics.
    static auto* palettes = new PaletteHandles;
    return *palettes;
}

class StandInPalette final : public frames::StandInEmptyWindow {
public:
    StandInPalette() : m_accessible(this) {}
    ~StandInPalette() override { Palettes().Forget(*this); }

    bool vertical = true;
    // The frame the palette belongs to, by window: it is told when the palette's window goes.
    HWND frameWindow = nullptr;
    CAccessibleChildWnd m_accessible;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY) {
            if (auto* frame = dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(frameWindow)))
                frame->RemoveThumbnailsPalette(PaletteHandles::HandleOf(*this));
        }
        return frames::StandInEmptyWindow::WindowProc(message, wParam, lParam);
    }
};

// A palette handle the stand-in did not make answers as a palette that shows nothing.
StandInPalette* StandInOf(CThumbnailPaletteWnd& palette)
{
    return Palettes().Find(&palette);
}

}

CThumbnailPaletteWnd* ThumbnailPaletteStandIn::CreatePalette(CWnd& parent, bool)
{
    auto palette = std::make_unique<StandInPalette>();
    CRect client;
    parent.GetClientRect(&client);
    if (palette->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, &parent, 1) == FALSE)
        return nullptr;
    if (CFrameWnd* frame = parent.GetParentFrame())
        palette->frameWindow = frame->m_hWnd;
    return Palettes().Add(*palette.release());
}

void ThumbnailPaletteStandIn::DeletePalette(CThumbnailPaletteWnd* palette)
{
    delete Palettes().Find(palette);
}

CWnd* ThumbnailPaletteStandIn::GetWindowOf(CThumbnailPaletteWnd& palette)
{
    return StandInOf(palette);
}

bool ThumbnailPaletteStandIn::IsVertical(CThumbnailPaletteWnd& palette)
{
    const StandInPalette* standIn = StandInOf(palette);
    return standIn == nullptr || standIn->vertical;
}

void ThumbnailPaletteStandIn::SetVertical(CThumbnailPaletteWnd& palette, bool vertical)
{
    if (StandInPalette* standIn = StandInOf(palette))
        standIn->vertical = vertical;
}

SIZE ThumbnailPaletteStandIn::GetBlockFrameSize(CThumbnailPaletteWnd&)
{
    return SIZE{GetSystemMetrics(SM_CXFRAME) + 5, GetSystemMetrics(SM_CYFRAME) + 5};
}

CAccessibleChild* ThumbnailPaletteStandIn::GetAccessiblePart(CThumbnailPaletteWnd& palette)
{
    StandInPalette* standIn = StandInOf(palette);
    return standIn != nullptr ? &standIn->m_accessible : nullptr;
}

CImageThumbnailsBar::OwnedPalette ThumbnailPaletteStandIn::MoveToToolsPage(CThumbnailPaletteWnd& palette, CWnd& page)
{
    StandInPalette* standIn = StandInOf(palette);
    auto* bar = standIn != nullptr ? dynamic_cast<CImageThumbnailsBar*>(standIn->GetParent()) : nullptr;
    if (bar == nullptr || page.GetSafeHwnd() == nullptr || bar->GetPaletteWnd() != &palette)
        return nullptr;
    standIn->SetParent(&page);
    CImageThumbnailsBar::OwnedPalette taken = bar->TakePaletteWnd();
    bar->SetRecentlyDockedInTB(true);
    CRect client;
    page.GetClientRect(&client);
    standIn->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return taken;
}

CImageThumbnailsBar::OwnedPalette ThumbnailPaletteStandIn::ReturnToBar(CImageThumbnailsBar::OwnedPalette palette)
{
    StandInPalette* standIn = palette != nullptr ? StandInOf(*palette) : nullptr;
    auto* frame =
        standIn != nullptr ? dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(standIn->frameWindow)) : nullptr;
    CImageThumbnailsBar* bar = frame != nullptr ? frame->GetMainThumbnailsBar() : nullptr;
    if (standIn == nullptr || standIn->GetSafeHwnd() == nullptr || bar == nullptr ||
        ::IsWindow(bar->GetSafeHwnd()) == FALSE || bar->GetPaletteWnd() != nullptr)
        return palette;
    bar->SetPaletteWnd(std::move(palette));
    bar->SetRecentlyDockedInTB(false);
    standIn->SetParent(bar);
    bar->FitPaletteToClient();
    return nullptr;
}
