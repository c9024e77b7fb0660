#include "platform/print/Printers.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/platform/print/PrivateScheduler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

class CupsPrinters : public printtest::PrivateScheduler {};

platform::FolderPrinter FilePrinter(const std::filesystem::path& folder)
{
    platform::FolderPrinter printer;
    printer.name = L"Folder";
    printer.folder = folder;
    printer.capabilities.papers = {printtest::A4()};
    printer.capabilities.resolutions = {{600, 600}};
    return printer;
}

bool Inside(const void* pointer, const std::vector<BYTE>& buffer)
{
    const auto* byte = static_cast<const BYTE*>(pointer);
    return byte >= buffer.data() && byte < buffer.data() + buffer.size();
}

TEST_F(CupsPrinters, ListsQueuesThenFolderPrintersInTheCallersBuffer)
{
    const printtest::RegisteredFolderPrinter folder(FilePrinter(m_jobs.Path()));
    DWORD needed = 0;
    DWORD returned = 5;
    SetLastError(0);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(needed, 3 * sizeof(PRINTER_INFO_2W));
    const DWORD size = needed;

    std::vector<BYTE> buffer(size);
    SetLastError(0);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), size - 1,
                               &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(needed, size);

    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), size, &needed,
                              &returned));
    ASSERT_EQ(returned, 3u);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    const wchar_t* expectedNames[] = {L"RawIdle", L"RawStopped", L"Folder"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PRINTER_INFO_2W& record = info[i];
        EXPECT_EQ(std::wstring(record.pPrinterName), expectedNames[i]);
        for (const void* pointer : {static_cast<const void*>(record.pPrinterName), static_cast<const void*>(record.pShareName),
                                    static_cast<const void*>(record.pPortName), static_cast<const void*>(record.pDriverName),
                                    static_cast<const void*>(record.pComment), static_cast<const void*>(record.pLocation),
                                    static_cast<const void*>(record.pDevMode), static_cast<const void*>(record.pSepFile),
                                    static_cast<const void*>(record.pPrintProcessor), static_cast<const void*>(record.pDatatype),
                                    static_cast<const void*>(record.pParameters)})
            EXPECT_TRUE(Inside(pointer, buffer));
        EXPECT_GE(static_cast<const void*>(record.pDevMode), static_cast<const void*>(info + 3));
        EXPECT_EQ(record.pDevMode->dmSize, 220);
    }
    EXPECT_EQ(std::wstring(info[0].pDriverName), L"Local Raw Printer");
    EXPECT_EQ(std::wstring(info[0].pPortName), L"file:///dev/null");
    EXPECT_EQ(std::wstring(info[0].pComment), L"The idle queue");
    EXPECT_EQ(std::wstring(info[0].pLocation), L"Room 101");

    // A scheduler that is not there leaves the folder printer alone in the list, at once.
    PointAt(printtest::FreeLoopbackPort());
    ASSERT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
    std::vector<BYTE> alone(needed);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, alone.data(), needed, &needed, &returned));
    ASSERT_EQ(returned, 1u);
    EXPECT_EQ(std::wstring(reinterpret_cast<const PRINTER_INFO_2W*>(alone.data())->pPrinterName), L"Folder");
}

DWORD StatusOf(const wchar_t* name, std::wstring* driver = nullptr)
{
    std::wstring printerName = name;
    HANDLE printer = nullptr;
    EXPECT_TRUE(OpenPrinterW(printerName.data(), &printer, nullptr));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::wstring(info->pPrinterName), name);
    if (driver)
        *driver = info->pDriverName;
    const DWORD status = info->Status;
    EXPECT_TRUE(ClosePrinter(printer));
    return status;
}

TEST_F(CupsPrinters, InformationTellsTheQueuesState)
{
    EXPECT_EQ(StatusOf(L"RawIdle"), 0u);
    EXPECT_EQ(StatusOf(L"RawStopped"), PRINTER_STATUS_PAUSED);

    // Chosen by the module's own setting rather than CUPS_SERVER, and asked from a thread whose
    // libcups has never seen the variable: the queue's information still comes from its scheduler.
    ::unsetenv("CUPS_SERVER");
    platform::SetPrintServer("127.0.0.1:" + std::to_string(m_port));
    DWORD fromAnotherThread = PRINTER_STATUS_ERROR;
    std::thread([&] { fromAnotherThread = StatusOf(L"RawIdle"); }).join();
    EXPECT_EQ(fromAnotherThread, 0u);
    platform::SetPrintServer("");
    PointAt(m_port);

    // The handle outlives the scheduler: the printer is then not available, and says so at once.
    std::wstring name = L"RawIdle";
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    PointAt(printtest::FreeLoopbackPort());
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::wstring(info->pPrinterName), name);
    EXPECT_EQ(info->Status, PRINTER_STATUS_NOT_AVAILABLE);
    EXPECT_TRUE(ClosePrinter(printer));
}

// Sets one variable of the environment for its life.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable()
    {
        if (m_previous)
            ::setenv(m_name, m_previous->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

TEST_F(CupsPrinters, StoredSettingsMergeIntoAQueuesDefaults)
{
    // A raw queue reports no media: it prints on the locale's paper.
    struct Case {
        const char* locale;
        SHORT paper;
    };
    const Case cases[] = {{"en_US.UTF-8", DMPAPER_LETTER}, {"de_DE.UTF-8", DMPAPER_A4}, {"C", DMPAPER_A4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedVariable locale("LC_ALL", c.locale);
        const auto defaults = printtest::MergedDevMode(L"RawIdle", nullptr);
        ASSERT_TRUE(defaults);
        EXPECT_EQ(defaults->dmPaperSize, c.paper);
        EXPECT_EQ(defaults->dmPrintQuality, 300);
        EXPECT_EQ(defaults->dmOrientation, DMORIENT_PORTRAIT);
        EXPECT_EQ(defaults->dmCopies, 1);
        EXPECT_TRUE(defaults->dmFields & DM_COPIES);   // the queue makes up to 9999 copies
        EXPECT_FALSE(defaults->dmFields & DM_COLOR);   // and reports no colour
        EXPECT_TRUE(printtest::PaperAgrees(*defaults));

        DEVMODEW stored = *defaults;
        stored.dmOrientation = DMORIENT_LANDSCAPE;
        stored.dmCopies = 3;
        stored.dmPaperSize = DMPAPER_A3;
        const auto merged = printtest::MergedDevMode(L"RawIdle", &stored);
        ASSERT_TRUE(merged);
        EXPECT_EQ(merged->dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(merged->dmCopies, 3);
        EXPECT_EQ(merged->dmPaperSize, c.paper);
        EXPECT_EQ(printtest::FormName(*merged), printtest::FormName(*defaults));
        EXPECT_TRUE(printtest::PaperAgrees(*merged));
    }
}

}
