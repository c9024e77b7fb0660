/*
 * The report window accessors share one file-local slot, so callers need no knowledge of who
 * registered.
 */
#include "frames/neighbours/ReportWindows.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<ReportWindowServices, ReportWindowStandIn> g_reportWindowSlot;

}

void SetReportWindowServices(std::unique_ptr<ReportWindowServices> services)
{
    g_reportWindowSlot.Set(std::move(services));
}

ReportWindowServices& GetReportWindowServices()
{
    return g_reportWindowSlot.Get();
}

// Keep the returned object: discarding it ends the override at once.
app::ServiceOverride<ReportWindowServices> OverrideReportWindowServices(ReportWindowServices& services)
{
    return g_reportWindowSlot.Override(services);
}
