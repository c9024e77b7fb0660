/*
 * Keeps one StructureViewServices slot as a function-local static, built on first use, so the
 * setter and getter share it however early either runs.
 */
#include "views/services/StructureViewServices.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

frames::ServiceSlot<StructureViewServices, StructureViewServices>& StructureSlot()
{
    static frames::ServiceSlot<StructureViewServices, StructureViewServices> slot;
    return slot;
}

}

void SetStructureViewServices(std::unique_ptr<StructureViewServices> services)
{
    StructureSlot().Set(std::move(services));
}

StructureViewServices& GetStructureViewServices()
{
    return StructureSlot().Get();
}

}
