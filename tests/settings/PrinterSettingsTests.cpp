/*
 * Covers printer records, which live in one registry key per printer below a folder for each
 * printer kind. Getters supply defaults for values that are not stored, completion and copying
 * write defaults into a record, and the last test lists, selects and deletes whole records.
 * Results are checked through Profile directly, because a getter alone can't tell a stored default
 * from a missing value.
 */
#include "settings/PrinterSettings.h"

#include "settings/Profile.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Settings::PrinterKind;

class PrinterSettingsTest : public qvtest::EmptyProfile {};

constexpr const wchar_t* kFilm = L"Film printer";
const std::wstring kFilmSection = L"Settings\\Dicom Print\\Printers\\Film printer";

// Reads the value as raw bytes and drops them, so text and integer entries can both be probed for
// presence.
bool IsStored(const std::wstring& section, const wchar_t* entry)
{
    std::vector<BYTE> data;
    return Profile::ReadRegistryBinary(section.c_str(), entry, data);
}

TEST_F(PrinterSettingsTest, ValuesOfANewPrinterReadAsTheirDefaults)
{
    struct TextCase {
        int index;
        const wchar_t* text;
    };
    // The indexes 25 and -1 name no setting and must give an empty text.
    const TextCase texts[] = {
        {Settings::kDicomPrinterPrintPriority, L"MED"}, {Settings::kDicomPrinterMediumType, L"CLEAR FILM"},
        {Settings::kDicomPrinterImageDisplayFormat, L"STANDARD\\1,1"}, {Settings::kDicomPrinterFilmSizeID, L"14INX17IN"},
        {Settings::kDicomPrinterHostname, L""}, {Settings::kDicomPrinterImageBackgroundDensity, L"AUTO"},
        {25, L""}, {-1, L""},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(Settings::GetPrinterSettingString(PrinterKind::Dicom, kFilm, c.index), c.text) << c.index;

    struct IntCase {
        PrinterKind kind;
        int index;
        int value;
    };
    // Index 14 of the Windows kind likewise names no setting and gives 0.
    const IntCase integers[] = {
        {PrinterKind::Dicom, Settings::kDicomPrinterMaxDensity, 4096},
        {PrinterKind::Dicom, Settings::kDicomPrinterNumberOfCopies, 1},
        {PrinterKind::Dicom, Settings::kDicomPrinterPrintPriority, 0}, // a default text that is no number
        {PrinterKind::Dicom, Settings::kDicomPrinterPort, 0},
        {PrinterKind::Windows, Settings::kWindowsPrinterImageSpacing, 2},
        {PrinterKind::Windows, Settings::kWindowsPrinterRows, 1},
        {PrinterKind::Windows, Settings::kWindowsPrinterMarginTop, 0},
        {PrinterKind::Windows, 14, 0},
    };
    for (const IntCase& c : integers)
        EXPECT_EQ(Settings::GetPrinterSettingInt(c.kind, L"Paper", c.index), c.value) << c.index;

    // Starts with one byte so that the empty result shows the failed read cleared it.
    std::vector<BYTE> devMode{1};
    EXPECT_FALSE(Settings::GetPrinterSettingBinary(PrinterKind::Windows, L"Paper", Settings::kWindowsPrinterDevMode, devMode));
    EXPECT_TRUE(devMode.empty());
}

TEST_F(PrinterSettingsTest, CompletionStoresTheDefaultsOnce)
{
    ASSERT_TRUE(Settings::CompleteDicomPrinterSettings(kFilm, false));
    // The value 1 in this entry marks the record as completed, and a later unforced call goes by
    // it.
    EXPECT_EQ(Profile::ReadRegistryInt(kFilmSection.c_str(), L"magic", 0), 1u);
    // The fallback of 9 differs from the expected 0, so a Color that was never written would fail
    // here.
    EXPECT_EQ(Profile::ReadRegistryInt(kFilmSection.c_str(), L"Color", 9), 0u);
    for (const wchar_t* name : {L"NumberOfCopies", L"PrintPriority", L"MediumType", L"FilmDestination",
                                L"ImageDisplayFormat", L"FilmOrientation", L"FilmSizeID", L"MagnificationType",
                                L"BorderDensity", L"EmptyImageDensity", L"MinDensity", L"MaxDensity", L"SetTrim",
                                L"RequestedResolutionID", L"DPI", L"RequestedDecimateCropBehavior",
                                L"ImageBackgroundDensity"})
        EXPECT_TRUE(IsStored(kFilmSection, name)) << std::string(name, name + std::wcslen(name));
    // Completion leaves these entries out; for Hostname and Port the getters still answer with an
    // empty text and 0.
    for (const wchar_t* name : {L"Hostname", L"Port", L"AE Title", L"Calling AE Title", L"ConfigurationInformation"})
        EXPECT_FALSE(IsStored(kFilmSection, name)) << std::string(name, name + std::wcslen(name));
    EXPECT_EQ(Profile::ReadRegistryString(kFilmSection.c_str(), L"ImageDisplayFormat", L""), L"STANDARD\\1,1");

    // A completed record is left as the user changed it, unless completion is forced.
    ASSERT_TRUE(Settings::SetPrinterSettingString(PrinterKind::Dicom, kFilm, Settings::kDicomPrinterFilmSizeID, L"8INX10IN"));
    ASSERT_TRUE(Profile::DeleteValue(kFilmSection.c_str(), L"DPI"));
    Settings::CompleteDicomPrinterSettings(kFilm, false);
    EXPECT_FALSE(IsStored(kFilmSection, L"DPI"));
    // Forcing ignores the mark but still respects what is there: DPI comes back as 200 while the
    // film size stays 8INX10IN.
    Settings::CompleteDicomPrinterSettings(kFilm, true);
    EXPECT_EQ(Profile::ReadRegistryString(kFilmSection.c_str(), L"DPI", L""), L"200");
    EXPECT_EQ(Profile::ReadRegistryString(kFilmSection.c_str(), L"FilmSizeID", L""), L"8INX10IN");

    // An empty name would address the folder that holds all records, so even a forced call must
    // write nothing there.
    Settings::CompleteDicomPrinterSettings(L"", true);
    EXPECT_FALSE(IsStored(L"Settings\\Dicom Print\\Printers", L"magic"));
}

TEST_F(PrinterSettingsTest, CopyingStopsAtTheEndMarker)
{
    const int integers[] = {Settings::kDicomPrinterColor, -1, Settings::kDicomPrinterMagic};
    // Hostname stands before the marker but is not stored either, since its value is empty.
    // SetTrim has a default that completion stores, so its absence below is due to the marker.
    const int texts[] = {Settings::kDicomPrinterDPI, Settings::kDicomPrinterHostname, -1, Settings::kDicomPrinterSetTrim};
    ASSERT_TRUE(Settings::CopyPrinterSettings(kFilm, integers, texts));
    EXPECT_TRUE(IsStored(kFilmSection, L"Color"));
    EXPECT_TRUE(IsStored(kFilmSection, L"DPI"));
    EXPECT_FALSE(IsStored(kFilmSection, L"magic"));
    EXPECT_FALSE(IsStored(kFilmSection, L"Hostname"));
    EXPECT_FALSE(IsStored(kFilmSection, L"SetTrim"));
}

TEST_F(PrinterSettingsTest, NamesDefaultPrinterAndDeletion)
{
    // The stale name shows that listing replaces the contents of the set instead of adding to
    // them.
    std::set<std::wstring> names{L"stale"};
    Settings::GetPrinterNames(PrinterKind::Windows, names);
    EXPECT_TRUE(names.empty());
    // Listing creates the folder key even when it holds no printers.
    EXPECT_TRUE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Settings\\Dicom Print\\WindowsPrinters"));

    // Writing one value is enough to create a record, and this entry makes the printer appear in
    // the list.
    for (const wchar_t* printer : {L"c", L"B", L"a"})
        ASSERT_TRUE(Settings::SetPrinterSettingInt(PrinterKind::Dicom, printer, Settings::kDicomPrinterMagic, 1));
    const BYTE devMode[4] = {1, 2, 3, 4};
    ASSERT_TRUE(Settings::SetPrinterSettingBinary(PrinterKind::Windows, L"Paper", Settings::kWindowsPrinterDevMode, devMode, 4));
    std::vector<BYTE> read;
    ASSERT_TRUE(Settings::GetPrinterSettingBinary(PrinterKind::Windows, L"Paper", Settings::kWindowsPrinterDevMode, read));
    EXPECT_EQ(read, std::vector<BYTE>(devMode, devMode + 4));
    Settings::GetPrinterNames(PrinterKind::Dicom, names);
    EXPECT_EQ(names, (std::set<std::wstring>{L"B", L"a", L"c"})); // ordered by code units

    EXPECT_TRUE(Settings::SetDicomPrintDefaultPrinter(PrinterKind::Dicom, L"a"));
    EXPECT_EQ(Settings::GetDicomPrintDefaultPrinter(), L"a");
    // The default printer is kept in the unnamed value of the folder key, next to the records.
    EXPECT_EQ(Profile::ReadRegistryString(L"Settings\\Dicom Print\\Printers", L"", L""), L"a");

    // Deleting takes values the table does not list too, and nothing but the one record.
    ASSERT_TRUE(Profile::WriteString(L"Settings\\Dicom Print\\Printers\\a\\Extra", L"Note", L"x"));
    EXPECT_TRUE(Settings::DeletePrinter(PrinterKind::Dicom, L"a"));
    // An empty name would mean the whole folder, and a backslash would reach below record c; both
    // calls must fail and leave B and c listed.
    EXPECT_FALSE(Settings::DeletePrinter(PrinterKind::Dicom, L""));
    EXPECT_FALSE(Settings::DeletePrinter(PrinterKind::Dicom, L"c\\Sub"));
    Settings::GetPrinterNames(PrinterKind::Dicom, names);
    EXPECT_EQ(names, (std::set<std::wstring>{L"B", L"c"}));
    // Deleting a printer does not touch the default, which goes on naming the deleted record.
    EXPECT_EQ(Settings::GetDicomPrintDefaultPrinter(), L"a");

    EXPECT_FALSE(Settings::SetPrinterSettingInt(PrinterKind::Dicom, L"c", 25, 1));
    // Takes away the Paper record written earlier, so deleting it now has nothing to find and
    // reports failure.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    EXPECT_FALSE(Settings::DeletePrinter(PrinterKind::Windows, L"Paper"));
}

}
