/*
 * Keeps the print composer in one service slot that the free functions set, read and override, and
 * fills a print record from an image's display state.
 */
#include "thumbnails/neighbours/PrintExport.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"

namespace {

constinit app::ServiceSlot<print::PrintComposer, print::PrintComposerStandIn> g_printComposerSlot;

}

namespace print {

PrintImageRecord::PrintImageRecord(utility::intrusive_ptr<odm::Image> of) : image(std::move(of))
{
    // `of` has been moved from by now, so the member is what gets tested and read.
    if (image == nullptr)
        return;
    image->GetStoredZoomAndPan(zoom, panX, panY);
    windowLevel = image->GetCurrentWindowLevelPreset(image->IsSubtractionActive());
    representativeFrame = image->GetRepresentativeFrame();
}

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
