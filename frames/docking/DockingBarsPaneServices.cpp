#include "frames/docking/DockingBarsPaneServices.h"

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
