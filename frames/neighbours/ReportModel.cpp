#include "frames/neighbours/ReportModel.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<ReportModelServices, ReportModelStandIn> g_reportModelSlot;

}

void SetReportModelServices(std::unique_ptr<ReportModelServices> services)
{
    g_reportModelSlot.Set(std::move(services));
}

ReportModelServices& GetReportModelServices()
{
    return g_reportModelSlot.Get();
}
