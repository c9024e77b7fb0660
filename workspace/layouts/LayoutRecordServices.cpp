#include "workspace/layouts/LayoutRecordServices.h"

std::unique_ptr<LayoutServices> MakeLayoutRecordServices()
{
    return std::make_unique<LayoutStandIn>();
}
