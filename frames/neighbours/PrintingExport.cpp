#include "frames/neighbours/PrintingExport.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<PrintingExportServices, PrintingExportStandIn> g_printingExportSlot;

}

void SetPrintingExportServices(std::unique_ptr<PrintingExportServices> services)
{
    g_printingExportSlot.Set(std::move(services));
}

PrintingExportServices& GetPrintingExportServices()
{
    return g_printingExportSlot.Get();
}
