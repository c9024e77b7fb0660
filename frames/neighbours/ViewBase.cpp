#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class ViewBaseStandIn final : public ViewBaseServices {
public:
    void RedrawView(CBaseView&) override {}
    CWnd* GetWindowOf(CBaseView&) override { return nullptr; }
    C3DView* As3DView(CBaseView&) override { return nullptr; }

    CGenericFrameWnd* GetFrameOf(CBaseView&) override { return nullptr; }
    CMultipleViewPane* GetPane(CBaseView&) override { return nullptr; }
    CSegment* GetSegment(CBaseView&) override { return nullptr; }
    CViewContext* GetViewContext(CBaseView&) override { return nullptr; }
    bool IsPinned(CBaseView&) override { return false; }
    bool IsEmpty(CBaseView&) override { return true; }
    void Invalidate(CBaseView&, bool) override {}
    std::uint32_t GetViewKind(CBaseView&) override { return 0; }
    void ActivateView(CBaseView&) override {}
    bool IsInverted(CBaseView&) override { return false; }
    void SetInversion(CBaseView&, bool) override {}
    BOOL RefreshCursorOfViewUnderMouse() override { return FALSE; }
    std::shared_ptr<CImageSelection> BuildImageSelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return nullptr;
    }
    bool CanShowSelectionInViewMode(int, const CImageSelection&) override { return false; }
    void OnModalStateBegins(CBaseView&) override {}
    void InstallViewMouseHooks(bool) override {}
    bool EndMeasuringMode(CBaseView&) override { return false; }
};

constinit frames::ServiceSlot<ViewBaseServices, ViewBaseStandIn> g_viewBaseSlot;

}

void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services)
{
    g_viewBaseSlot.Set(std::move(services));
}

ViewBaseServices& GetViewBaseServices()
{
    return g_viewBaseSlot.Get();
}
