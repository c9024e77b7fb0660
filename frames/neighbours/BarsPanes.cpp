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

constinit frames::ServiceSlot<BarsPaneServices, BarsPaneStandIn> g_barsPaneSlot;

}

void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services)
{
    g_barsPaneSlot.Set(std::move(services));
}

BarsPaneServices& GetBarsPaneServices()
{
    return g_barsPaneSlot.Get();
}
