#pragma once
// What the print tests share: a folder of their own, a loopback port where nothing listens, a
// folder printer that lives as long as the test, and the program's way of reading a printer's
// settings merged with a stored copy.
#include "platform/print/PrinterSources.h"
#include "platform/print/Printers.h"
#include "tests/CommandOutput.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace printtest {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qv-print-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A loopback port that was free a moment ago: bound, read and released.
inline int FreeLoopbackPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (socket >= 0)
        ::close(socket);
    return port;
}

// While it lives, the module asks a scheduler at a loopback port where nothing listens: the
// registered folder printers are the whole list, whatever scheduler the machine runs.
class NoScheduler {
public:
    NoScheduler() { platform::SetPrintServer("127.0.0.1:" + std::to_string(FreeLoopbackPort())); }
    ~NoScheduler() { platform::SetPrintServer(""); }
    NoScheduler(const NoScheduler&) = delete;
    NoScheduler& operator=(const NoScheduler&) = delete;
};

class RegisteredFolderPrinter {
public:
    explicit RegisteredFolderPrinter(platform::FolderPrinter printer) : m_name(printer.name)
    {
        platform::RegisterFolderPrinter(std::move(printer));
    }
    ~RegisteredFolderPrinter() { platform::UnregisterFolderPrinter(m_name); }
    RegisteredFolderPrinter(const RegisteredFolderPrinter&) = delete;
    RegisteredFolderPrinter& operator=(const RegisteredFolderPrinter&) = delete;

private:
    std::wstring m_name;
};

inline platform::PaperSize A4() { return {"iso_a4_210x297mm", 21000, 29700, 423, 423, 423, 423}; }
inline platform::PaperSize Letter() { return {"na_letter_8.5x11in", 21590, 27940, 635, 635, 635, 635}; }
inline platform::PaperSize Photo() { return {"oe_photo_4x6in", 10160, 15240, 0, 0, 0, 0}; }

// The settings the program prints with: the printer's, with the fields of a stored copy the
// driver names taken over, then handed back to the driver to validate. None when any step fails.
inline std::optional<DEVMODEW> MergedDevMode(const std::wstring& printerName, const DEVMODEW* stored)
{
    std::wstring name = printerName;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.data(), &printer, nullptr))
        return std::nullopt;
    const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    auto* settings = reinterpret_cast<DEVMODEW*>(bytes.data());
    std::optional<DEVMODEW> result;
    if (size >= static_cast<LONG>(sizeof(DEVMODEW)) &&
        DocumentPropertiesW(nullptr, printer, name.data(), settings, nullptr, DM_OUT_BUFFER) == 1) {
        if (stored) {
            const DWORD fields = settings->dmFields;
            const auto take = [&](DWORD field, auto DEVMODEW::*member) {
                if (fields & field)
                    std::memcpy(&(settings->*member), &(stored->*member), sizeof(stored->*member));
            };
            take(DM_ORIENTATION, &DEVMODEW::dmOrientation);
            take(DM_PAPERSIZE, &DEVMODEW::dmPaperSize);
            take(DM_PAPERLENGTH, &DEVMODEW::dmPaperLength);
            take(DM_PAPERWIDTH, &DEVMODEW::dmPaperWidth);
            take(DM_SCALE, &DEVMODEW::dmScale);
            take(DM_COPIES, &DEVMODEW::dmCopies);
            take(DM_DEFAULTSOURCE, &DEVMODEW::dmDefaultSource);
            take(DM_PRINTQUALITY, &DEVMODEW::dmPrintQuality);
            take(DM_COLOR, &DEVMODEW::dmColor);
            take(DM_DUPLEX, &DEVMODEW::dmDuplex);
            take(DM_YRESOLUTION, &DEVMODEW::dmYResolution);
            take(DM_TTOPTION, &DEVMODEW::dmTTOption);
            take(DM_COLLATE, &DEVMODEW::dmCollate);
            take(DM_FORMNAME, &DEVMODEW::dmFormName);
            take(DM_LOGPIXELS, &DEVMODEW::dmLogPixels);
            take(DM_BITSPERPEL, &DEVMODEW::dmBitsPerPel);
            take(DM_PELSWIDTH, &DEVMODEW::dmPelsWidth);
            take(DM_PELSHEIGHT, &DEVMODEW::dmPelsHeight);
            take(DM_NUP, &DEVMODEW::dmNup);
        }
        if (DocumentPropertiesW(nullptr, printer, name.data(), settings, settings, DM_IN_BUFFER | DM_OUT_BUFFER) == 1)
            result = *settings;
    }
    if (!ClosePrinter(printer))
        return std::nullopt;
    return result;
}

// What pdfinfo reads from a printed file: its page count and its first page's size in points.
struct PdfInfo {
    int pages = 0;
    double width = 0;
    double height = 0;
};

inline PdfInfo ReadPdfInfo(const std::filesystem::path& file)
{
    const std::string output = qvtest::CommandOutput("pdfinfo '" + file.string() + "' 2>&1");
    PdfInfo info;
    std::smatch match;
    if (std::regex_search(output, match, std::regex(R"(Pages:\s+(\d+))")))
        info.pages = std::stoi(match[1]);
    if (std::regex_search(output, match, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))) {
        info.width = std::stod(match[1]);
        info.height = std::stod(match[2]);
    }
    return info;
}

inline std::u16string FormName(const DEVMODEW& settings)
{
    const char16_t* end = std::find(std::begin(settings.dmFormName), std::end(settings.dmFormName), u'\0');
    return std::u16string(std::begin(settings.dmFormName), end);
}

// The form name a record holds names the paper its code names.
inline ::testing::AssertionResult PaperAgrees(const DEVMODEW& settings)
{
    struct Known {
        SHORT code;
        std::u16string_view formName;
    };
    const Known known[] = {{DMPAPER_LETTER, u"Letter"}, {DMPAPER_LEGAL, u"Legal"}, {DMPAPER_A3, u"A3"},
                           {DMPAPER_A4, u"A4"}, {DMPAPER_A5, u"A5"}};
    const std::u16string formName = FormName(settings);
    for (const Known& paper : known) {
        if (paper.code == settings.dmPaperSize && paper.formName == formName)
            return ::testing::AssertionSuccess();
        if (paper.code == settings.dmPaperSize || paper.formName == formName)
            return ::testing::AssertionFailure() << "paper " << settings.dmPaperSize << " with another form name";
    }
    if (settings.dmPaperSize == DMPAPER_USER && !formName.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "paper " << settings.dmPaperSize << " unknown or without a form name";
}

}
