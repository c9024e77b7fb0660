#include "frames/neighbours/MeasurementManager.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class MeasurementManagerStandIn final : public MeasurementManagerServices {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { return nullptr; }
    void DeleteToolsHandler(CToolsHandler*) override {}
};

frames::ServiceSlot<MeasurementManagerServices, MeasurementManagerStandIn>& MeasurementManagerSlot()
{
    static frames::ServiceSlot<MeasurementManagerServices, MeasurementManagerStandIn> slot;
    return slot;
}

}

void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services)
{
    MeasurementManagerSlot().Set(std::move(services));
}

MeasurementManagerServices& GetMeasurementManagerServices()
{
    return MeasurementManagerSlot().Get();
}
