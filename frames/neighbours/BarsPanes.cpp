#include "frames/neighbours/BarsPanes.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class BarsPaneStandIn final : public BarsPaneServices {
public:
    CFullScreenState* CreateFullScreenState(CGenericFrameWnd&) override { return nullptr; }
    void DeleteFullScreenState(CFullScreenState*) override {}
    const Settings::IFullScreenState* GetSettingsStateOf(CFullScreenState&) override { return nullptr; }
    void SetFullScreen(CFullScreenState&, bool) override {}
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd&, DWORD) override { return nullptr; }
    CBasePane* GetPaneOf(CAutoHideToolsPaneButton&) override { return nullptr; }
    CWnd* GetAutoHidePaneFrame(DWORD, CGenericFrameWnd&) override { return nullptr; }
    CZoomManager* CreateZoomManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteZoomManager(CZoomManager*) override {}
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd&) override { return nullptr; }
    void DestroyMagnifierWindow(CMagnifierCursor&) override {}
    void AttachToView(CMagnifierCursor&, CBaseView*, bool) override {}

    CWnd* FindAutoHidePaneFrame(DWORD, CGenericFrameWnd&) override { return nullptr; }
    void HidePane(CWnd&) override {}
    bool FilterMouseMessage(CWnd&, MSG*) override { return false; }
    void Reposition(CWnd&) override {}
    void OnGetMinMaxInfo(CFullScreenState&, MINMAXINFO*) override {}
};

frames::ServiceSlot<BarsPaneServices, BarsPaneStandIn>& BarsPaneSlot()
{
    static frames::ServiceSlot<BarsPaneServices, BarsPaneStandIn> slot;
    return slot;
}

}

void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services)
{
    BarsPaneSlot().Set(std::move(services));
}

BarsPaneServices& GetBarsPaneServices()
{
    return BarsPaneSlot().Get();
}
