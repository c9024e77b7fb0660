#pragma once
// What the frames use of printing and export: the print dialog with the printer and page it chose,
// the image and video export dialogs, and the DICOM print composer's interface thread. Until
// output/ registers the subsystem's services at start-up, no dialog opens and no composer starts.
#include "app/core/ServiceSlot.h"
#include "frames/main/MainFrameMessages.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>

class CGenericFrameWnd;
class CGuiThread;
class CPrintDlgEx;
class CWnd;

namespace frames {
// The page margins the print dialog asks for, in millimetres.
struct PrintMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};
}

class PrintingExportServices {
public:
    virtual ~PrintingExportServices() = default;

    // --- The print dialog -----------------------------------------------------------------------
    // Runs the print dialog modally over the parent: the dialog once closed with OK (it lives
    // while the caller holds it), else null.
    virtual std::shared_ptr<CPrintDlgEx> RunPrintDialog(CWnd& parent) = 0;
    // What it chose: the printer's device context (owned by the dialog), the copy count (also in
    // the printer's settings), the margins and the print settings record.
    virtual HDC GetPrinterDC(CPrintDlgEx& dialog) = 0;
    virtual int GetCopies(CPrintDlgEx& dialog) = 0;
    virtual frames::PrintMargins GetMargins(CPrintDlgEx& dialog) = 0;
    virtual frames::WorkingAreaPrintSettings GetPrintSettings(CPrintDlgEx& dialog) = 0;

    // --- Export dialogs ---------------------------------------------------------------------------
    // The image export dialog, modal over the parent with the file-type filter; it decides what
    // it exports and writes the files.
    virtual void RunExportImageDialog(CWnd& parent, const std::wstring& filter) = 0;
    // The video export dialog, modal over the parent.
    virtual void RunExportVideoDialog(CWnd& parent) = 0;

    // --- The DICOM print composer -------------------------------------------------------------
    // A new composer thread, not started yet (the caller starts it); null when none can be made.
    [[nodiscard]] virtual CGuiThread* CreateDicomPrintThread() = 0;
    // Whether the thread's main window is the composer's frame and has finished its creation.
    // Asked from a worker thread.
    virtual bool IsDicomPrintFrameReady(CGuiThread& thread) = 0;

    // --- The status bar's film navigator ----------------------------------------------------------
    // The film text the DICOM print frame shows ("2/5"); empty for other frames.
    virtual std::wstring GetFilmText(CGenericFrameWnd& frame) = 0;
};

// The subsystem's answers before it registers: no dialog, no composer, no film text.
class PrintingExportStandIn : public PrintingExportServices {
public:
    std::shared_ptr<CPrintDlgEx> RunPrintDialog(CWnd&) override { return nullptr; }
    HDC GetPrinterDC(CPrintDlgEx&) override { return nullptr; }
    int GetCopies(CPrintDlgEx&) override { return 1; }
    frames::PrintMargins GetMargins(CPrintDlgEx&) override { return {}; }
    frames::WorkingAreaPrintSettings GetPrintSettings(CPrintDlgEx&) override { return {}; }
    void RunExportImageDialog(CWnd&, const std::wstring&) override {}
    void RunExportVideoDialog(CWnd&) override {}
    CGuiThread* CreateDicomPrintThread() override { return nullptr; }
    bool IsDicomPrintFrameReady(CGuiThread&) override { return false; }
    std::wstring GetFilmText(CGenericFrameWnd&) override { return {}; }
};

// Null returns to the stand-in.
void SetPrintingExportServices(std::unique_ptr<PrintingExportServices> services);
PrintingExportServices& GetPrintingExportServices();
// A test's answers while the override lives.
app::ServiceOverride<PrintingExportServices> OverridePrintingExportServices(PrintingExportServices& services);
