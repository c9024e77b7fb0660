/*
 * Forwards setting, reading and overriding of the structure services to one shared slot.
 */
#include "mpr/neighbours/Structures.h"

#include "app/core/ServiceSlot.h"

#include <memory>
#include <utility>

namespace mpr {

namespace {

// constinit makes the slot ready before any dynamic initialiser runs, whatever the file order.
constinit app::ServiceSlot<StructureServices, StructureStandIn> g_structureSlot;

}

void SetStructureServices(std::unique_ptr<StructureServices> services)
{
    g_structureSlot.Set(std::move(services));
}

StructureServices& GetStructureServices()
{
    return g_structureSlot.Get();
}

app::ServiceOverride<StructureServices> OverrideStructureServices(StructureServices& services)
{
    return g_structureSlot.Override(services);
}

}
