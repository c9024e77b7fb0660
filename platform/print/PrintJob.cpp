#include "platform/print/PrintJob.h"

#include "platform/base/KnownFolders.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/print/CupsSubmission.h"
#include "platform/print/IppSettings.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterSources.h"

#include <cairo-pdf.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <system_error>

namespace platform {

namespace {

// Job ids are unique in the process, so that files of jobs printed at the same time never meet.
int NextJobId()
{
    static std::atomic<int> last{0};
    return ++last;
}

// The name a folder printer files a document under: letters, digits, space, '-', '_' and '.'
// stay, anything else (separators, controls, other scripts) becomes '_'.
std::string SafeFileName(const std::wstring& name)
{
    std::string safe;
    for (const wchar_t c : name) {
        const bool kept = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                          c == L' ' || c == L'-' || c == L'_' || c == L'.';
        safe.push_back(kept ? static_cast<char>(c) : '_');
    }
    return safe;
}

// A new file of the user's alone in the private temporary folder; empty when none can be made.
std::filesystem::path MakeTemporaryFile(int id)
{
    std::error_code error;
    const std::filesystem::path folder = PrivateTempFolder(error);
    if (error)
        return {};
    const std::filesystem::path file =
        folder / ("print-" + std::to_string(::getpid()) + "-" + std::to_string(id) + ".pdf");
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    return file;
}

// Moves the file to `target`, copying when they lie on different file systems.
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& target)
{
    std::error_code error;
    std::filesystem::rename(from, target, error);
    if (!error)
        return true;
    if (error != std::errc::cross_device_link)
        return false;
    if (!std::filesystem::copy_file(from, target, std::filesystem::copy_options::none, error))
        return false;
    return true;
}

}

PrintJob::PrintJob(std::wstring printer, const DEVMODEW& settings, double pageWidth, double pageHeight)
    : m_printer(std::move(printer)), m_settings(settings), m_pageWidth(pageWidth), m_pageHeight(pageHeight)
{
}

PrintJob::~PrintJob()
{
    Discard();
}

void PrintJob::Discard()
{
    m_surface.reset();
    if (!m_file.empty()) {
        std::error_code ignored;   // a file already gone leaves nothing to remove
        std::filesystem::remove(m_file, ignored);
        m_file.clear();
    }
    m_state = State::Idle;
}

int PrintJob::StartDocument(const std::wstring& name)
{
    if (m_state != State::Idle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    const int id = NextJobId();
    m_file = MakeTemporaryFile(id);
    if (m_file.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return SP_ERROR;
    }
    m_surface.reset(cairo_pdf_surface_create(m_file.c_str(), m_pageWidth, m_pageHeight));
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS) {
        Discard();
        SetLastError(ERROR_ACCESS_DENIED);
        return SP_ERROR;
    }
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE, WideToUtf8(name).c_str());
    m_documentName = name;
    m_id = id;
    m_state = State::Document;
    return id;
}

int PrintJob::StartPage(DeviceContext& dc)
{
    if (m_state != State::Document) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    dc.SetPage(m_surface.get());
    m_state = State::Page;
    return 1;
}

int PrintJob::EndPage(DeviceContext& dc)
{
    if (m_state != State::Page) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    dc.SetPage(nullptr);
    cairo_surface_show_page(m_surface.get());
    m_state = State::Document;
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS) {
        SetLastError(ERROR_GEN_FAILURE);
        return SP_ERROR;
    }
    return 1;
}

int PrintJob::EndDocument(DeviceContext& dc)
{
    if (m_state == State::Idle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    if (m_state == State::Page)
        EndPage(dc); // a failed page shows in the surface's status below
    cairo_surface_finish(m_surface.get());
    const bool written = cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS;
    m_surface.reset();
    const bool handedOver = written && HandOver();
    Discard();
    if (!handedOver) {
        SetLastError(ERROR_GEN_FAILURE);
        return SP_ERROR;
    }
    return m_id;
}

int PrintJob::AbortDocument(DeviceContext& dc)
{
    if (m_state == State::Idle) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    dc.SetPage(nullptr);
    Discard();
    return 1;
}

bool PrintJob::HandOver()
{
    if (const std::optional<std::filesystem::path> folder = FolderPrinterFolder(m_printer)) {
        const std::string name = SafeFileName(m_documentName) + "-" + std::to_string(m_id) + ".pdf";
        return MoveFile(m_file, *folder / name);
    }
    // The document holds each page once; the queue makes the copies the settings ask for.
    std::string error;
    if (SubmitPdf(ChosenPrintServer(), WideToUtf8(m_printer), WideToUtf8(m_documentName),
                  IppOptionsFromDevMode(m_settings), m_file, error))
        return true;
    std::fprintf(stderr, "printing to %s failed: %s\n", WideToUtf8(m_printer).c_str(), error.c_str());
    return false;
}

}
