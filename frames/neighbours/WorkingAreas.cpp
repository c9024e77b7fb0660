#include "frames/neighbours/WorkingAreas.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class WorkingAreaStandIn final : public WorkingAreaServices {
public:
    CWorkingAreaWnd* CreateWorkingArea(int, int) override { return nullptr; }
    void DeleteWorkingArea(CWorkingAreaWnd*) override {}
    bool CreateWorkingAreaWindow(CWorkingAreaWnd&, LPCWSTR, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    CWnd* GetWindowOf(CWorkingAreaWnd&) override { return nullptr; }
    void GetPanes(CWorkingAreaWnd&, std::vector<CMultipleViewPane*>&) override {}
    CMultipleViewPane* GetActivePane(CWorkingAreaWnd&) override { return nullptr; }
    void SelectView(CMultipleViewPane&, int) override {}
    int GetGridType(CMultipleViewPane&) override { return 0; }
    CBaseView* GetView(CMultipleViewPane&, int) override { return nullptr; }
    CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd&) override { return nullptr; }
    CBaseView* GetSelectedView(CMultipleViewPane&) override { return nullptr; }
    std::vector<CBaseView*> GetViews(CMultipleViewPane&) override { return {}; }
    void ShowObjectInView(CMultipleViewPane&, CBaseView&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                          UINT) override
    {
    }
    int GetEmbeddedKind(CBaseView&) override { return 0; }
    CBaseView* CloseEmbeddedWorkingArea(CBaseView&) override { return nullptr; }
    CBaseView* GetCurvedMPRFirstSectionView(CBaseView&) override { return nullptr; }
    void RestoreEnlargedPane(CBaseView&) override {}
    bool IsCellInUse(CMultipleViewPane&, int) override { return false; }

    void RecalcLayout(CWorkingAreaWnd&) override {}
    bool IsExtraScreenFrame(HWND) override { return false; }
};

constinit frames::ServiceSlot<WorkingAreaServices, WorkingAreaStandIn> g_workingAreaSlot;
}

void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services)
{
    g_workingAreaSlot.Set(std::move(services));
}

WorkingAreaServices& GetWorkingAreaServices()
{
    return g_workingAreaSlot.Get();
}
