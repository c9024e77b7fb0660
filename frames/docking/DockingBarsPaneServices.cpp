#include "frames/docking/DockingBarsPaneServices.h"

#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/generic/CGenericFrameWnd.h"

#include <memory>

CAutoHideToolsPaneButton* DockingBarsPaneServices::CreateAutoHideBar(CGenericFrameWnd& frame, DWORD alignment)
{
    auto bar = std::make_unique<CAutoHideToolsPaneButton>();
    if (!bar->Create(alignment, &frame))
        return nullptr;
    bar->m_bAutoDelete = TRUE; // From here the bar's window owns the object.
    return bar.release();
}

CBasePane* DockingBarsPaneServices::GetPaneOf(CAutoHideToolsPaneButton& bar)
{
    return &bar;
}

// --- The auto-hide strips ---------------------------------------------------------------------------

namespace {

CAutoHidePaneFrameWnd* AsStrip(CWnd& window)
{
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
    return ::GetAutoHidePaneFrame(&toolbar);
}
