#pragma once
// The print job a printer DC owns: the document's state, its PDF in the user's private
// temporary folder while it is written, and the hand-over when it ends. Internal to the print
// module; one thread at a time, as its DC.
#include "platform/gdi/DeviceContext.h"
#include "platform/print/DevMode.h"

#include <cairo.h>

#include <filesystem>
#include <string>

namespace platform {

class PrintJob final : public DeviceOwner {
public:
    // `pageWidth` x `pageHeight`: the physical page in points.
    PrintJob(std::wstring printer, const DEVMODEW& settings, double pageWidth, double pageHeight);
    // Discards a document still open.
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The calls of PrintJobs.h, for the DC that owns the job.
    int StartDocument(const std::wstring& name);
    int StartPage(DeviceContext& dc);
    int EndPage(DeviceContext& dc);
    int EndDocument(DeviceContext& dc);
    int AbortDocument(DeviceContext& dc);

private:
    enum class State { Idle, Document, Page };
    void Discard();
    [[nodiscard]] bool HandOver();

    const std::wstring m_printer;
    const DEVMODEW m_settings;
    const double m_pageWidth;
    const double m_pageHeight;
    State m_state = State::Idle;
    int m_id = 0;
    std::wstring m_documentName;
    std::filesystem::path m_file;
    UniqueSurface m_surface;
};

}
