/*
 * Holds the slot for the ROI services and sorts structures by the order those services define.
 */
#include "frames/neighbours/Rois.h"

#include "app/core/ServiceSlot.h"
#include "studies/Study_C.h"

#include <algorithm>

namespace {

constinit app::ServiceSlot<RoiServices, RoiStandIn> g_roiSlot;

}

void SetRoiServices(std::unique_ptr<RoiServices> services)
{
    g_roiSlot.Set(std::move(services));
}

// Defined here because Rois.h only forward-declares Study_C.
utility::intrusive_ptr<Study_C> RoiStandIn::GetStructureStudy(IStructure&)
{
    return nullptr;
}

RoiServices& GetRoiServices()
{
    return g_roiSlot.Get();
}

app::ServiceOverride<RoiServices> OverrideRoiServices(RoiServices& services)
{
    return g_roiSlot.Override(services);
}

std::vector<utility::intrusive_ptr<IStructure>> SortStructures(
    std::vector<utility::intrusive_ptr<IStructure>> structures)
{
    RoiServices& rois = GetRoiServices();
    std::stable_sort(
        structures.begin(), structures.end(),
        [&rois](const utility::intrusive_ptr<IStructure>& first, const utility::intrusive_ptr<IStructure>& second) {
            // Nulls compare equal to each other and after any structure, so {null, A, null}
            // becomes {A, null, null} and the dereferences below stay valid.
            if (!first || !second)
                return first && !second;
            return rois.StructureOrderLess(*first, *second);
        });
    return structures;
}
