/*
 * Answers the frames' requests about full-screen state, side bars, thumbnails bars and auto-hide
 * strips by passing them to the classes that do the work. Callers hold panes and windows by base
 * types or by names they cannot look into, so the conversions up and down the class tree are made
 * here, where the full types are known. Downward ones use dynamic_cast, and an object of another
 * class gives null or no action. What the New and Create methods return is a plain pointer, whose
 * ownership is settled per kind of object.
 */
#include "frames/docking/DockingBarsPaneServices.h"

#include "frames/bars/CFullScreenState.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/generic/CGenericFrameWnd.h"

#include <memory>

CFullScreenState* DockingBarsPaneServices::CreateFullScreenState(CGenericFrameWnd& frame)
{
    // The caller owns the state and gives it back through DeleteFullScreenState.
    return new CFullScreenState(frame);
}

void DockingBarsPaneServices::DeleteFullScreenState(CFullScreenState* state)
{
    delete state;
}

const Settings::IFullScreenState* DockingBarsPaneServices::GetSettingsStateOf(CFullScreenState& state)
{
    return &state;
}

void DockingBarsPaneServices::SetFullScreen(CFullScreenState& state, bool on)
{
    state.SetFullScreen(on);
}

void DockingBarsPaneServices::OnGetMinMaxInfo(CFullScreenState& state, MINMAXINFO* info)
{
    state.OnGetMinMaxInfo(info);
}

CAutoHideToolsPaneButton* DockingBarsPaneServices::CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment)
{
    auto bar = std::make_unique<CAutoHideToolsPaneButton>();
    // If the window cannot be made, the unique_ptr deletes the bar on return, so the caller gets
    // null and nothing is left over.
    if (!bar->Create(alignment, &frame))
        return nullptr;
    bar->m_bAutoDelete = TRUE; // From here the bar's window owns the object.
    // Released only after m_bAutoDelete is set, so the object has one owner throughout. A caller
    // must not delete the bar.
    return bar.release();
}

CBasePane* DockingBarsPaneServices::GetPaneOf(CAutoHideToolsPaneButton& bar)
{
    return &bar;
}

// --- Thumbnails bars ---------------------------------------------------------------------------

CImageThumbnailsBar* DockingBarsPaneServices::NewThumbnailsBar(CGenericFrameWnd&, bool asMain, int number)
{
    // Only the object is built here; the frame is not used. DeleteThumbnailsBar is its
    // counterpart.
    return new CImageThumbnailsBar(asMain, number);
}

CDockablePane* DockingBarsPaneServices::GetThumbnailsPane(CImageThumbnailsBar& bar)
{
    return &bar;
}

CThumbnailPaletteWnd* DockingBarsPaneServices::GetPaletteOf(CImageThumbnailsBar& bar)
{
    return bar.GetPaletteWnd();
}

CImageThumbnailsBar* DockingBarsPaneServices::GetBarOfPalette(CThumbnailPaletteWnd& palette)
{
    CWnd* window = GetThumbnailPaletteServices().GetWindowOf(palette);
    // The parent is asked for only when the palette has a live window handle. Otherwise `parent`
    // is null, and the cast below turns that into a null result.
    CWnd* parent = window != nullptr && window->m_hWnd != nullptr ? window->GetParent() : nullptr;
    return dynamic_cast<CImageThumbnailsBar*>(parent);
}

CImageThumbnailsBar* DockingBarsPaneServices::AsThumbnailsBar(CBasePane& pane)
{
    return dynamic_cast<CImageThumbnailsBar*>(&pane);
}

void DockingBarsPaneServices::DeleteThumbnailsBar(CImageThumbnailsBar* bar)
{
    delete bar;
}

CWnd* DockingBarsPaneServices::GetAccessibleBarOf(CThumbnailPaletteWnd& palette)
{
    // The bar that holds the palette stands for it; null when the palette's parent is no
    // thumbnails bar.
    return GetBarOfPalette(palette);
}

// --- The auto-hide strips ---------------------------------------------------------------------------

namespace {

CAutoHidePaneFrameWnd* AsStrip(CWnd& window)
{
    // The one test the strip methods share: each takes a plain CWnd and does its work only when
    // this returns a strip.
    return dynamic_cast<CAutoHidePaneFrameWnd*>(&window);
}

}

CWnd* DockingBarsPaneServices::GetAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame)
{
    return GetAutoHideFrame(alignment, &frame);
}

CWnd* DockingBarsPaneServices::FindAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd& frame)
{
    return FindAutoHideFrame(alignment, &frame);
}

void DockingBarsPaneServices::HidePane(CWnd& paneFrame)
{
    // Goes through the strip's own ShowStrip rather than hiding the window directly, so the strip
    // takes part in the change.
    if (CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame))
        strip->ShowStrip(false);
}

bool DockingBarsPaneServices::FilterMouseMessage(CWnd& paneFrame, MSG* message)
{
    if (CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame))
        strip->FilterParentMessage(strip->GetParentFrameWnd(), message);
    return false;
}

void DockingBarsPaneServices::Reposition(CWnd& paneFrame)
{
    if (CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame))
        strip->FitToParent();
}

int DockingBarsPaneServices::CountToolbars(CWnd& paneFrame)
{
    const CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame);
    return strip != nullptr ? strip->CountToolbars() : 0;
}

void DockingBarsPaneServices::GiveBackToolbars(CWnd& paneFrame)
{
    if (CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame))
        strip->ReleaseToolbars();
}

void DockingBarsPaneServices::TakeToolbar(CWnd& paneFrame, CPane& toolbar)
{
    if (CAutoHidePaneFrameWnd* strip = AsStrip(paneFrame))
        strip->AddPane(&toolbar);
}

CWnd* DockingBarsPaneServices::GetAutoHideFrameOf(CBasePane& toolbar)
{
    // The leading :: is needed: the member of the same name takes an alignment and a frame, and
    // would hide the global function that takes a toolbar.
    return ::GetAutoHidePaneFrame(&toolbar);
}
