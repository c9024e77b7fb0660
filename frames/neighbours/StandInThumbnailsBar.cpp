// The thumbnails bar of the bars' stand-in: a dockable pane of the class library holding one
// child window in the palette's place, so that frames show and dock their bars before the
// thumbnails subsystems exist. The frame holds the bar and its palette by opaque handles, by
// which the stand-in finds its own windows again.
#include "frames/neighbours/BarsPanes.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "frames/neighbours/StandInHandles.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <utility>

namespace {

class StandInPaletteWindow;
class StandInThumbnailsBar;
using BarHandles = frames::StandInHandles<CImageThumbnailsBar, StandInThumbnailsBar>;
using BarPaletteHandles = frames::StandInHandles<CThumbnailPaletteWnd, StandInPaletteWindow>;

BarHandles& Bars()
{
    // Never destroyed: a window object may go after the program's statics.
    static auto* bars = new BarHandles;
    return *bars;
}

BarPaletteHandles& BarPalettes()
{
    static auto* palettes = new BarPaletteHandles;
    return *palettes;
}

// Stands in for the palette: it fills the bar and tells the frame when its window goes, as the
// palette does.
class StandInPaletteWindow final : public frames::StandInEmptyWindow {
public:
    StandInPaletteWindow(StandInThumbnailsBar& bar, CGenericFrameWnd& frame) : m_bar(bar), m_frame(frame)
    {
        BarPalettes().Add(*this);
    }
    ~StandInPaletteWindow() override { BarPalettes().Forget(*this); }

    StandInThumbnailsBar& GetBar() const { return m_bar; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    StandInThumbnailsBar& m_bar; // The bar destroys its child window first.
    CGenericFrameWnd& m_frame;   // The frame outlives its bars' windows.
};

class StandInThumbnailsBar final : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit StandInThumbnailsBar(CGenericFrameWnd& frame) : m_palette(*this, frame) {}
    // The bar goes with its window once that window was made, or by the frame's delete before.
    ~StandInThumbnailsBar() override { Bars().Forget(*this); }

    StandInPaletteWindow& GetPalette() { return m_palette; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = CDockablePane::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && result != -1) {
            CRect client;
            GetClientRect(&client);
            if (m_palette.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, this, 1) == FALSE)
                return -1;
            // The bar goes with its window only once it was made: a bar whose creation failed
            // is still there for the frame to delete.
            m_bAutoDelete = TRUE;
        } else if (message == WM_SIZE) {
            m_palette.FillParent();
        }
        return result;
    }

private:
    StandInPaletteWindow m_palette;
};

const CRuntimeClass StandInThumbnailsBar::kRuntimeClass =
    RuntimeClassFor<StandInThumbnailsBar, CDockablePane>("StandInThumbnailsBar");

LRESULT StandInPaletteWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        m_frame.RemoveThumbnailsPalette(BarPaletteHandles::HandleOf(*this));
    return frames::StandInEmptyWindow::WindowProc(message, wParam, lParam);
}

StandInThumbnailsBar* StandInBarOf(CImageThumbnailsBar& bar)
{
    return Bars().Find(&bar);
}

}

CImageThumbnailsBar* BarsPaneStandIn::NewThumbnailsBar(CGenericFrameWnd& frame, bool, int)
{
    return Bars().Add(*new StandInThumbnailsBar(frame));
}

CDockablePane* BarsPaneStandIn::GetThumbnailsPane(CImageThumbnailsBar& bar)
{
    return StandInBarOf(bar);
}

CThumbnailPaletteWnd* BarsPaneStandIn::GetPaletteOf(CImageThumbnailsBar& bar)
{
    StandInThumbnailsBar* standIn = StandInBarOf(bar);
    return standIn != nullptr ? BarPaletteHandles::HandleOf(standIn->GetPalette()) : nullptr;
}

CImageThumbnailsBar* BarsPaneStandIn::GetBarOfPalette(CThumbnailPaletteWnd& palette)
{
    StandInPaletteWindow* standIn = BarPalettes().Find(&palette);
    return standIn != nullptr ? BarHandles::HandleOf(standIn->GetBar()) : nullptr;
}

CImageThumbnailsBar* BarsPaneStandIn::AsThumbnailsBar(CBasePane& pane)
{
    return pane.IsKindOf(&StandInThumbnailsBar::kRuntimeClass)
               ? BarHandles::HandleOf(static_cast<StandInThumbnailsBar&>(pane))
               : nullptr;
}

void BarsPaneStandIn::DeleteThumbnailsBar(CImageThumbnailsBar* bar)
{
    delete Bars().Find(bar);
}

CWnd* BarsPaneStandIn::GetAccessibleBarOf(CThumbnailPaletteWnd&)
{
    return nullptr;
}
