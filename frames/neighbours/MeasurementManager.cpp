#include "frames/neighbours/MeasurementManager.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class MeasurementManagerStandIn final : public MeasurementManagerServices {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { return nullptr; }
    void DeleteToolsHandler(CToolsHandler*) override {}

    void OnViewModeChanged(CToolsHandler&, int, int) override {}
    CMeasurementManager* GetMeasurementManager() override { return nullptr; }
    bool IsCreatingInView(CMeasurementManager&, CBaseView&) override { return false; }
    int GetCurrentTool(CMeasurementManager&) override { return 0; }
    void SelectMeasurement(CMeasurementManager&, CMeasurement&) override {}
    bool AnyOf(MeasurementContainer&, const MeasurementPredicate&) override { return false; }
    bool AnyOf(MeasurementContainer&, const MeasurementPredicate&, const MeasurementPredicate&) override
    {
        return false;
    }
    void EndCurrentMeasurement(CMeasurementManager&, CBaseView*) override {}
};

constinit frames::ServiceSlot<MeasurementManagerServices, MeasurementManagerStandIn> g_measurementManagerSlot;

}

void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services)
{
    g_measurementManagerSlot.Set(std::move(services));
}

MeasurementManagerServices& GetMeasurementManagerServices()
{
    return g_measurementManagerSlot.Get();
}
