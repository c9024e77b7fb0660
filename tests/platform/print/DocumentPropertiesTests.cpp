#include "platform/print/Printers.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/print/PrinterSettingsPrompt.h"
#include "platform/window/MessageBox.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using printtest::PaperAgrees;

struct Capabilities {
    int maxCopies = 99;
    bool color = true;
    bool duplex = true;
    bool collate = true;
};

platform::FolderPrinter MakePrinter(const std::wstring& name, const std::filesystem::path& folder, Capabilities c = {})
{
    platform::FolderPrinter printer;
    printer.name = name;
    printer.folder = folder;
    printer.capabilities.papers = {printtest::A4(), printtest::Letter(), printtest::Photo()};
    printer.capabilities.defaultPaper = 0;
    printer.capabilities.resolutions = {{300, 300}, {600, 600}};
    printer.capabilities.defaultResolution = 0;
    printer.capabilities.maxCopies = c.maxCopies;
    printer.capabilities.color = c.color;
    printer.capabilities.duplex = c.duplex;
    printer.capabilities.collate = c.collate;
    return printer;
}

// No scheduler is asked: the folder printers are the whole list.
class FolderPrinters : public ::testing::Test {
protected:
    DEVMODEW Defaults(const wchar_t* name)
    {
        std::wstring device = name;
        DEVMODEW settings{};
        EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &settings, nullptr, DM_OUT_BUFFER), IDOK);
        return settings;
    }
    DEVMODEW Validated(const wchar_t* name, DEVMODEW input)
    {
        std::wstring device = name;
        DEVMODEW settings{};
        EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &settings, &input, DM_IN_BUFFER | DM_OUT_BUFFER),
                  IDOK);
        return settings;
    }

    const printtest::NoScheduler m_noScheduler;
    printtest::TemporaryFolder m_folder;
};

TEST_F(FolderPrinters, DefaultsNameExactlyTheFieldsThePrinterSupports)
{
    constexpr DWORD always = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME |
                             DM_PRINTQUALITY | DM_YRESOLUTION;
    struct Case {
        const wchar_t* name;
        Capabilities capabilities;
        DWORD fields;
        SHORT color;
    };
    const Case cases[] = {
        {L"Everything", {99, true, true, true}, always | DM_COPIES | DM_COLOR | DM_DUPLEX | DM_COLLATE, DMCOLOR_COLOR},
        {L"No copies", {1, true, true, false}, always | DM_COLOR | DM_DUPLEX, DMCOLOR_COLOR},
        {L"Monochrome", {99, false, true, true}, always | DM_COPIES | DM_DUPLEX | DM_COLLATE, DMCOLOR_MONOCHROME},
        {L"One-sided", {99, true, false, true}, always | DM_COPIES | DM_COLOR | DM_COLLATE, DMCOLOR_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        const printtest::RegisteredFolderPrinter registered(MakePrinter(c.name, m_folder.Path(), c.capabilities));
        const DEVMODEW settings = Defaults(c.name);
        EXPECT_EQ(settings.dmFields, c.fields);
        EXPECT_EQ(settings.dmSize, 220);
        EXPECT_EQ(settings.dmDriverExtra, 0);
        EXPECT_EQ(settings.dmOrientation, DMORIENT_PORTRAIT);
        EXPECT_EQ(settings.dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(settings.dmPaperWidth, 2100);
        EXPECT_EQ(settings.dmPaperLength, 2970);
        EXPECT_EQ(settings.dmPrintQuality, 300);
        EXPECT_EQ(settings.dmYResolution, 300);
        EXPECT_EQ(settings.dmCopies, 1);
        EXPECT_EQ(settings.dmColor, c.color);
        EXPECT_TRUE(PaperAgrees(settings));
        EXPECT_EQ(std::u16string(settings.dmDeviceName), platform::WideToUtf16(c.name));
    }
}

TEST_F(FolderPrinters, StoredCopiesStayOutOfAPrinterWithoutCopies)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Single", m_folder.Path(), {1, false, false, false}));
    DEVMODEW stored = Defaults(L"Single");
    stored.dmFields |= DM_COPIES;
    stored.dmCopies = 3;
    stored.dmOrientation = DMORIENT_LANDSCAPE;
    const auto merged = printtest::MergedDevMode(L"Single", &stored);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->dmCopies, 1);
    EXPECT_FALSE(merged->dmFields & DM_COPIES);
    EXPECT_EQ(merged->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(PaperAgrees(*merged));
}

TEST_F(FolderPrinters, ValidationCorrectsWhatThePrinterCannotDo)
{
    const printtest::RegisteredFolderPrinter full(MakePrinter(L"Full", m_folder.Path()));
    const printtest::RegisteredFolderPrinter plain(MakePrinter(L"Plain", m_folder.Path(), {1, false, false, false}));
    struct Case {
        const char* what;
        const wchar_t* printer;
        void (*ask)(DEVMODEW&);
        void (*check)(const DEVMODEW&);
    };
    const Case cases[] = {
        {"orientation 7 is not one", L"Full", [](DEVMODEW& s) { s.dmFields = DM_ORIENTATION; s.dmOrientation = 7; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmOrientation, DMORIENT_PORTRAIT); }},
        {"a paper the printer lacks", L"Full", [](DEVMODEW& s) { s.dmFields = DM_PAPERSIZE; s.dmPaperSize = DMPAPER_A3; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmPaperSize, DMPAPER_A4); }},
        {"a paper it has", L"Full", [](DEVMODEW& s) { s.dmFields = DM_PAPERSIZE; s.dmPaperSize = DMPAPER_LETTER; },
         [](const DEVMODEW& s) {
             EXPECT_EQ(s.dmPaperSize, DMPAPER_LETTER);
             EXPECT_EQ(s.dmPaperWidth, 2159);
             EXPECT_EQ(s.dmPaperLength, 2794);
         }},
        {"a medium of its own by name", L"Full",
         [](DEVMODEW& s) {
             s.dmFields = DM_PAPERSIZE | DM_FORMNAME;
             s.dmPaperSize = DMPAPER_USER;
             const std::u16string name = u"oe_photo_4x6in";
             std::copy(name.begin(), name.end(), s.dmFormName);
         },
         [](const DEVMODEW& s) {
             EXPECT_EQ(s.dmPaperSize, DMPAPER_USER);
             EXPECT_EQ(s.dmPaperWidth, 1016);
             EXPECT_EQ(s.dmPaperLength, 1524);
         }},
        {"a medium of its own by size", L"Full",
         [](DEVMODEW& s) {
             s.dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
             s.dmPaperSize = DMPAPER_USER;
             s.dmPaperWidth = 1017;
             s.dmPaperLength = 1523;
         },
         [](const DEVMODEW& s) { EXPECT_EQ(printtest::FormName(s), u"oe_photo_4x6in"); }},
        {"a form name alone", L"Full",
         [](DEVMODEW& s) {
             s.dmFields = DM_FORMNAME;
             const std::u16string name = u"Letter";
             std::copy(name.begin(), name.end(), s.dmFormName);
         },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmPaperSize, DMPAPER_LETTER); }},
        {"no copies", L"Full", [](DEVMODEW& s) { s.dmFields = DM_COPIES; s.dmCopies = 0; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmCopies, 1); }},
        {"more copies than it makes", L"Full", [](DEVMODEW& s) { s.dmFields = DM_COPIES; s.dmCopies = 500; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmCopies, 99); }},
        {"a resolution near the higher", L"Full", [](DEVMODEW& s) { s.dmFields = DM_PRINTQUALITY; s.dmPrintQuality = 550; },
         [](const DEVMODEW& s) {
             EXPECT_EQ(s.dmPrintQuality, 600);
             EXPECT_EQ(s.dmYResolution, 600);
         }},
        {"a resolution near the lower", L"Full", [](DEVMODEW& s) { s.dmFields = DM_PRINTQUALITY; s.dmPrintQuality = 400; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmPrintQuality, 300); }},
        {"a coarse quality level", L"Full", [](DEVMODEW& s) { s.dmFields = DM_PRINTQUALITY; s.dmPrintQuality = -4; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmPrintQuality, 300); }},
        {"colour on a monochrome printer", L"Plain", [](DEVMODEW& s) { s.dmFields = DM_COLOR; s.dmColor = DMCOLOR_COLOR; },
         [](const DEVMODEW& s) {
             EXPECT_EQ(s.dmColor, DMCOLOR_MONOCHROME);
             EXPECT_FALSE(s.dmFields & DM_COLOR);
         }},
        {"duplex where there is none", L"Plain", [](DEVMODEW& s) { s.dmFields = DM_DUPLEX; s.dmDuplex = DMDUP_VERTICAL; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmDuplex, DMDUP_SIMPLEX); }},
        {"duplex where there is", L"Full", [](DEVMODEW& s) { s.dmFields = DM_DUPLEX; s.dmDuplex = DMDUP_HORIZONTAL; },
         [](const DEVMODEW& s) { EXPECT_EQ(s.dmDuplex, DMDUP_HORIZONTAL); }},
        {"a field not named is not taken", L"Full", [](DEVMODEW& s) { s.dmFields = DM_COPIES; s.dmOrientation = 2; s.dmCopies = 4; },
         [](const DEVMODEW& s) {
             EXPECT_EQ(s.dmOrientation, DMORIENT_PORTRAIT);
             EXPECT_EQ(s.dmCopies, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DEVMODEW input{};
        input.dmSize = sizeof(DEVMODEW);
        c.ask(input);
        const DEVMODEW settings = Validated(c.printer, input);
        c.check(settings);
        EXPECT_TRUE(PaperAgrees(settings));
        EXPECT_EQ(settings.dmFields, Defaults(c.printer).dmFields);
    }
}

TEST_F(FolderPrinters, AShortRecordIsReadOnlyAsFarAsItsSize)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Full", m_folder.Path()));
    // A record of an older layout that ends after dmCopies, in memory of just that size, so that
    // any read past its end is an error of its own. It names a print quality it cannot hold.
    constexpr std::size_t size = offsetof(DEVMODEW, dmDefaultSource);
    std::vector<BYTE> bytes(size);
    const WORD declared = size;
    const DWORD fields = DM_ORIENTATION | DM_COPIES | DM_PRINTQUALITY;
    const SHORT orientation = DMORIENT_LANDSCAPE;
    const SHORT copies = 5;
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmSize), &declared, sizeof(declared));
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmFields), &fields, sizeof(fields));
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmOrientation), &orientation, sizeof(orientation));
    std::memcpy(bytes.data() + offsetof(DEVMODEW, dmCopies), &copies, sizeof(copies));
    std::wstring device = L"Full";
    DEVMODEW settings{};
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &settings, reinterpret_cast<DEVMODEW*>(bytes.data()),
                                  DM_IN_BUFFER | DM_OUT_BUFFER),
              IDOK);
    EXPECT_EQ(settings.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(settings.dmCopies, 5);
    EXPECT_EQ(settings.dmPrintQuality, 300);
    EXPECT_EQ(settings.dmSize, 220);
}

TEST_F(FolderPrinters, LongNamesAreCutOnlyInTheSettings)
{
    const std::wstring name = L"A folder printer whose name runs past thirty-one characters";
    const printtest::RegisteredFolderPrinter registered(MakePrinter(name, m_folder.Path()));
    const DEVMODEW settings = Defaults(name.c_str());
    EXPECT_EQ(std::u16string(settings.dmDeviceName), platform::WideToUtf16(name.substr(0, 31)));

    DWORD needed = 0;
    DWORD returned = 0;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
    ASSERT_EQ(returned, 1u);
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    EXPECT_EQ(std::wstring(info->pPrinterName), name);
    EXPECT_EQ(std::u16string(info->pDevMode->dmDeviceName), platform::WideToUtf16(name.substr(0, 31)));
}

int TurnToLandscape(HWND, const platform::PrinterDescription& printer, DEVMODEW& settings)
{
    EXPECT_EQ(printer.name, L"Full");
    EXPECT_EQ(settings.dmCopies, 2);   // the validated input is what the user sees
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    return IDOK;
}

int Refuse(HWND, const platform::PrinterDescription&, DEVMODEW& settings)
{
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    return IDCANCEL;
}

TEST_F(FolderPrinters, ThePromptDecidesWhatIsConfirmed)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Full", m_folder.Path()));
    struct Case {
        const char* what;
        platform::PrinterSettingsPrompt prompt;
        LONG answer;
        SHORT orientation;
    };
    const Case cases[] = {
        {"no prompt", nullptr, IDCANCEL, DMORIENT_PORTRAIT},
        {"a prompt that confirms landscape", &TurnToLandscape, IDOK, DMORIENT_LANDSCAPE},
        {"a prompt that cancels", &Refuse, IDCANCEL, DMORIENT_PORTRAIT},
    };
    const platform::PrinterSettingsPrompt before = platform::CurrentPrinterSettingsPrompt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RemovePrinterSettingsPrompt();
        if (c.prompt)
            platform::RegisterPrinterSettingsPrompt(c.prompt);
        DEVMODEW input = Defaults(L"Full");
        input.dmCopies = 2;
        DEVMODEW output{};
        std::wstring device = L"Full";
        EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, device.data(), &output, &input,
                                      DM_IN_PROMPT | DM_IN_BUFFER | DM_OUT_BUFFER),
                  c.answer);
        EXPECT_EQ(output.dmOrientation, c.orientation);
        EXPECT_EQ(output.dmCopies, 2);
    }
    platform::RegisterPrinterSettingsPrompt(before);
}

TEST_F(FolderPrinters, BadInputAnswersItsError)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Full", m_folder.Path()));
    std::wstring known = L"Full";
    std::wstring unknown = L"Nobody's printer";
    HANDLE closed = nullptr;
    ASSERT_TRUE(OpenPrinterW(known.data(), &closed, nullptr));
    ASSERT_TRUE(ClosePrinter(closed));
    int foreignObject = 0;
    HANDLE foreign = &foreignObject;
    DEVMODEW good = Defaults(L"Full");
    DEVMODEW tooShort = good;
    tooShort.dmSize = 40;
    DEVMODEW output{};

    struct Case {
        const char* what;
        HANDLE printer;
        std::wstring* name;
        DEVMODEW* output;
        DEVMODEW* input;
        DWORD mode;
        DWORD error;
    };
    const Case cases[] = {
        {"unknown name", nullptr, &unknown, &output, nullptr, DM_OUT_BUFFER, ERROR_INVALID_PRINTER_NAME},
        {"no name and no handle", nullptr, nullptr, &output, nullptr, DM_OUT_BUFFER, ERROR_INVALID_PRINTER_NAME},
        {"closed handle", closed, &known, &output, nullptr, DM_OUT_BUFFER, ERROR_INVALID_HANDLE},
        {"foreign handle", foreign, &known, &output, nullptr, DM_OUT_BUFFER, ERROR_INVALID_HANDLE},
        {"output asked without one", nullptr, &known, nullptr, nullptr, DM_OUT_BUFFER, ERROR_INVALID_PARAMETER},
        {"input named without one", nullptr, &known, &output, nullptr, DM_IN_BUFFER | DM_OUT_BUFFER, ERROR_INVALID_PARAMETER},
        {"a 40-byte record", nullptr, &known, &output, &tooShort, DM_IN_BUFFER | DM_OUT_BUFFER, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        output = {};
        SetLastError(0);
        EXPECT_EQ(DocumentPropertiesW(nullptr, c.printer, c.name ? c.name->data() : nullptr, c.output, c.input, c.mode), -1);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(output.dmSize, 0);   // nothing written
    }

    HANDLE handle = reinterpret_cast<HANDLE>(1);
    SetLastError(0);
    EXPECT_FALSE(OpenPrinterW(unknown.data(), &handle, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PRINTER_NAME);
    EXPECT_EQ(handle, nullptr);
    for (HANDLE bad : {closed, foreign}) {
        DWORD needed = 0;
        SetLastError(0);
        EXPECT_FALSE(GetPrinterW(bad, 2, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(ClosePrinter(bad));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    DWORD needed = 0;
    DWORD returned = 7;
    SetLastError(0);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_LEVEL);
    EXPECT_EQ(returned, 0u);
}

TEST_F(FolderPrinters, HandlesServeEveryThread)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Full", m_folder.Path()));
    std::wstring name = L"Full";
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    DWORD needed = 0;
    std::wstring read;
    std::thread other([&] {
        GetPrinterW(printer, 2, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        if (GetPrinterW(printer, 2, buffer.data(), needed, &needed))
            read = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->pPrinterName;
    });
    other.join();
    EXPECT_EQ(read, name);
    EXPECT_TRUE(ClosePrinter(printer));
}

TEST_F(FolderPrinters, OtherFlagsListNothing)
{
    const printtest::RegisteredFolderPrinter registered(MakePrinter(L"Full", m_folder.Path()));
    DWORD needed = 0;
    DWORD returned = 9;
    std::vector<BYTE> buffer(16);
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_SHARED, nullptr, 2, buffer.data(), 16, &needed, &returned));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);
}

}
