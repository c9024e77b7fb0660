#include "frames/neighbours/Rois.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<RoiServices, RoiStandIn> g_roiSlot;

}

void SetRoiServices(std::unique_ptr<RoiServices> services)
{
    g_roiSlot.Set(std::move(services));
}

RoiServices& GetRoiServices()
{
    return g_roiSlot.Get();
}
