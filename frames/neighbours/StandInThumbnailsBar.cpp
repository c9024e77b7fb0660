// The thumbnails bar of the bars' stand-in: a dockable pane of the class library holding one
// child window in the palette's place, so that frames show and dock their bars before the
// thumbnails subsystems exist. The frame only passes the bar and palette pointers through, so
// the stand-in's own objects stand behind those types by address.
#include "frames/neighbours/BarsPanes.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/StandInEmptyWindow.h"
#include "platform/mfc/docking/CDockablePane.h"

#include <utility>

namespace {

class StandInThumbnailsBar;

// Stands in for the palette: it fills the bar and tells the frame when its window goes, as the
// palette does.
class StandInPaletteWindow final : public frames::StandInEmptyWindow {
public:
    StandInPaletteWindow(StandInThumbnailsBar& bar, CGenericFrameWnd& frame) : m_bar(bar), m_frame(frame) {}

    [[nodiscard]] StandInThumbnailsBar& GetBar() const { return m_bar; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    StandInThumbnailsBar& m_bar; // The bar destroys its child window first.
    CGenericFrameWnd& m_frame;   // The frame outlives its bars' windows.
};

class StandInThumbnailsBar final : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit StandInThumbnailsBar(CGenericFrameWnd& frame) : m_palette(*this, frame) {}

    [[nodiscard]] StandInPaletteWindow& GetPalette() { return m_palette; }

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
        m_frame.RemoveThumbnailsPalette(reinterpret_cast<CThumbnailPaletteWnd*>(this));
    return frames::StandInEmptyWindow::WindowProc(message, wParam, lParam);
}

StandInThumbnailsBar* StandInBarOf(CImageThumbnailsBar& bar)
{
    return reinterpret_cast<StandInThumbnailsBar*>(&bar);
}

}

CImageThumbnailsBar* BarsPaneStandIn::NewThumbnailsBar(CGenericFrameWnd& frame, bool, int)
{
    return reinterpret_cast<CImageThumbnailsBar*>(new StandInThumbnailsBar(frame));
}

CDockablePane* BarsPaneStandIn::GetThumbnailsPane(CImageThumbnailsBar& bar)
{
    return StandInBarOf(bar);
}

CThumbnailPaletteWnd* BarsPaneStandIn::GetPaletteOf(CImageThumbnailsBar& bar)
{
    return reinterpret_cast<CThumbnailPaletteWnd*>(&StandInBarOf(bar)->GetPalette());
}

CImageThumbnailsBar* BarsPaneStandIn::GetBarOfPalette(CThumbnailPaletteWnd& palette)
{
    return reinterpret_cast<CImageThumbnailsBar*>(&reinterpret_cast<StandInPaletteWindow&>(palette).GetBar());
}

CImageThumbnailsBar* BarsPaneStandIn::AsThumbnailsBar(CBasePane& pane)
{
    return pane.IsKindOf(&StandInThumbnailsBar::kRuntimeClass)
               ? reinterpret_cast<CImageThumbnailsBar*>(static_cast<StandInThumbnailsBar*>(&pane))
               : nullptr;
}

void BarsPaneStandIn::DeleteThumbnailsBar(CImageThumbnailsBar* bar)
{
    delete reinterpret_cast<StandInThumbnailsBar*>(bar);
}

CWnd* BarsPaneStandIn::GetAccessibleBarOf(CThumbnailPaletteWnd&)
{
    return nullptr;
}
