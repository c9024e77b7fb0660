/*
 * One file-local slot backs the report model accessors, which ReportReference also uses.
 */
#include "frames/neighbours/ReportModel.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<ReportModelServices, ReportModelStandIn> g_reportModelSlot;

}

// A ReportReference looks the services up again on release, so a swap changes who receives it.
void SetReportModelServices(std::unique_ptr<ReportModelServices> services)
{
    g_reportModelSlot.Set(std::move(services));
}

ReportModelServices& GetReportModelServices()
{
    return g_reportModelSlot.Get();
}

app::ServiceOverride<ReportModelServices> OverrideReportModelServices(ReportModelServices& services)
{
    return g_reportModelSlot.Override(services);
}
