#include "views/services/StructureViewServices.h"

#include "frames/neighbours/ServiceSlot.h"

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
