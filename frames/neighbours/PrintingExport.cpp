/*
 * Routes registration, lookup and override of the printing and export services to one shared slot.
 */
#include "frames/neighbours/PrintingExport.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<PrintingExportServices, PrintingExportStandIn> g_printingExportSlot;

}

void SetPrintingExportServices(std::unique_ptr<PrintingExportServices> services)
{
    g_printingExportSlot.Set(std::move(services));
}

PrintingExportServices& GetPrintingExportServices()
{
    return g_printingExportSlot.Get();
}

app::ServiceOverride<PrintingExportServices> OverridePrintingExportServices(PrintingExportServices& services)
{
    // `services` is borrowed, not owned, so it must outlive the returned override object.
    return g_printingExportSlot.Override(services);
}
