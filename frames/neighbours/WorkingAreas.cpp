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
    bool IsCellInUse(CMultipleViewPane&, int) override { return false; }

    void RecalcLayout(CWorkingAreaWnd&) override {}
    bool IsExtraScreenFrame(HWND) override { return false; }
};

frames::ServiceSlot<WorkingAreaServices, WorkingAreaStandIn>& WorkingAreaSlot()
{
    static frames::ServiceSlot<WorkingAreaServices, WorkingAreaStandIn> slot;
    return slot;
}

}

void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services)
{
    WorkingAreaSlot().Set(std::move(services));
}

WorkingAreaServices& GetWorkingAreaServices()
{
    return WorkingAreaSlot().Get();
}
