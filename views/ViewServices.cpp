#include "views/ViewServices.h"

#include "frames/neighbours/ServiceSlot.h"

namespace views {

namespace {

frames::ServiceSlot<ViewServices, ViewServices>& Slot()
{
    static frames::ServiceSlot<ViewServices, ViewServices> slot;
    return slot;
}

}

void SetViewServices(std::unique_ptr<ViewServices> services)
{
    Slot().Set(std::move(services));
}

ViewServices& GetViewServices()
{
    return Slot().Get();
}

}
