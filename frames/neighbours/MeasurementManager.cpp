#include "frames/neighbours/MeasurementManager.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class MeasurementManagerStandIn final : public MeasurementManagerServices {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { return nullptr; }
    void DeleteToolsHandler(CToolsHandler*) override {}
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
