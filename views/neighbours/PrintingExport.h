#pragma once
// What the views use of printing and export: whether a view's frame is the DICOM print frame and
// that film's colour flag. The stand-in answers until output/ registers its services: no frame is
// the print frame.
#include "app/core/ServiceSlot.h"

#include <memory>

class CBaseView;

namespace views {

class PrintingExportServices {
public:
    virtual ~PrintingExportServices() = default;

    // Whether the view's frame is the DICOM print frame; that film's colour flag (print mode 2).
    [[nodiscard]] virtual bool GetPrintFrameColourFlag(CBaseView& view, bool& colour) = 0;
};

class PrintingExportStandIn : public PrintingExportServices {
public:
    bool GetPrintFrameColourFlag(CBaseView&, bool&) override { return false; }
};

// Null returns to the stand-in.
void SetPrintingExportServices(std::unique_ptr<PrintingExportServices> services);
PrintingExportServices& GetPrintingExportServices();
// A test's answers while the override lives.
app::ServiceOverride<PrintingExportServices> OverridePrintingExportServices(PrintingExportServices& services);
}
