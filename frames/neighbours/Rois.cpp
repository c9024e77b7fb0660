#include "frames/neighbours/Rois.h"

#include "app/core/ServiceSlot.h"
#include "studies/Study_C.h"

namespace {

constinit frames::ServiceSlot<RoiServices, RoiStandIn> g_roiSlot;

}

void SetRoiServices(std::unique_ptr<RoiServices> services)
{
    g_roiSlot.Set(std::move(services));
}

utility::intrusive_ptr<Study_C> RoiStandIn::GetStructureStudy(IStructure&)
{
    return nullptr;
}

RoiServices& GetRoiServices()
{
    return g_roiSlot.Get();
}
