// The palette of the thumbnail palettes' stand-in: an empty child window in the palette's place,
// so that a thumbnails bar lays out, docks and floats before the thumbnail windows exist. The
// bar only passes the palette pointer through, so the stand-in's object stands behind that type
// by address.
#include "frames/neighbours/ThumbnailPalettes.h"

#include "app/automation/CAccessibleChildWnd.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"

#include <memory>

namespace {

class StandInPalette final : public frames::StandInEmptyWindow {
public:
    StandInPalette() : m_accessible(this) {}

    bool vertical = true;
    // The frame the palette belongs to, by window: it is told when the palette's window goes.
    HWND frameWindow = nullptr;
    CAccessibleChildWnd m_accessible;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY) {
            if (auto* frame = dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(frameWindow)))
                frame->RemoveThumbnailsPalette(reinterpret_cast<CThumbnailPaletteWnd*>(this));
        }
        return frames::StandInEmptyWindow::WindowProc(message, wParam, lParam);
    }
};

StandInPalette& StandInOf(CThumbnailPaletteWnd& palette)
{
    return reinterpret_cast<StandInPalette&>(palette);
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
    return reinterpret_cast<CThumbnailPaletteWnd*>(palette.release());
}

void ThumbnailPaletteStandIn::DeletePalette(CThumbnailPaletteWnd* palette)
{
    delete reinterpret_cast<StandInPalette*>(palette);
}

CWnd* ThumbnailPaletteStandIn::GetWindowOf(CThumbnailPaletteWnd& palette)
{
    return &StandInOf(palette);
}

bool ThumbnailPaletteStandIn::IsVertical(CThumbnailPaletteWnd& palette)
{
    return StandInOf(palette).vertical;
}

void ThumbnailPaletteStandIn::SetVertical(CThumbnailPaletteWnd& palette, bool vertical)
{
    StandInOf(palette).vertical = vertical;
}

SIZE ThumbnailPaletteStandIn::GetBlockFrameSize(CThumbnailPaletteWnd&)
{
    return SIZE{GetSystemMetrics(SM_CXFRAME) + 5, GetSystemMetrics(SM_CYFRAME) + 5};
}

CAccessibleChild* ThumbnailPaletteStandIn::GetAccessiblePart(CThumbnailPaletteWnd& palette)
{
    return &StandInOf(palette).m_accessible;
}
