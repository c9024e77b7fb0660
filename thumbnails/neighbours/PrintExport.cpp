#include "thumbnails/neighbours/PrintExport.h"

namespace {

constinit app::ServiceSlot<print::PrintComposer, print::PrintComposerStandIn> g_printComposerSlot;

}

namespace print {

void SetPrintComposer(std::unique_ptr<PrintComposer> composer)
{
    g_printComposerSlot.Set(std::move(composer));
}

PrintComposer& GetPrintComposer()
{
    return g_printComposerSlot.Get();
}

app::ServiceOverride<PrintComposer> OverridePrintComposer(PrintComposer& composer)
{
    return g_printComposerSlot.Override(composer);
}

}
