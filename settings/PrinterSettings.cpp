/*
 * Keeps one registry section per printer and addresses its values by an index into a table of
 * names and defaults, one table per printer kind. The getters and setters look the index up with
 * Find, build the section path with RecordSection and pass both to Profile, so an unknown index
 * never reaches the registry. Printer names are the subkeys of the kind's base key, which is how
 * they are listed and deleted. CompleteDicomPrinterSettings builds on the same getters and setters
 * to turn defaults into stored values for a new film printer.
 */
#include "settings/PrinterSettings.h"

#include "settings/Profile.h"

#include <cwchar>

namespace Settings {
namespace {

constexpr const wchar_t* kDicomPrint = L"Settings\\Dicom Print";

// The default is kept as text for both kinds of read; GetPrinterSettingInt parses the number out
// of it.
struct PrinterValue {
    const wchar_t* name;
    const wchar_t* defaultText; // null: none
};

// The position in the table is the index callers pass, so the order must match DicomPrinterValue:
// "DPI" stands at 21 like kDicomPrinterDPI. A row inserted in the middle would shift every later
// value to another name.
constexpr PrinterValue kDicomValues[] = {
    {L"", nullptr},
    {L"magic", L"0"},
    {L"Hostname", nullptr},
    {L"Port", nullptr},
    {L"AE Title", nullptr},
    {L"Calling AE Title", nullptr},
    {L"NumberOfCopies", L"1"},
    {L"PrintPriority", L"MED"},
    {L"MediumType", L"CLEAR FILM"},
    {L"FilmDestination", L"PROCESSOR"},
    {L"ImageDisplayFormat", L"STANDARD\\1,1"},
    {L"FilmOrientation", L"PORTRAIT"},
    {L"FilmSizeID", L"14INX17IN"},
    {L"MagnificationType", L"CUBIC"},
    {L"BorderDensity", L"BLACK"},
    {L"EmptyImageDensity", L"BLACK"},
    {L"MinDensity", L"0"},
    {L"MaxDensity", L"4096"},
    {L"SetTrim", L"NO"},
    {L"ConfigurationInformation", nullptr},
    {L"RequestedResolutionID", L"HIGH"},
    {L"DPI", L"200"},
    {L"RequestedDecimateCropBehavior", L"DECIMATE"},
    {L"Color", L"0"},
    {L"ImageBackgroundDensity", L"AUTO"},
};

// Must match WindowsPrinterValue in the same way. Indices do not carry over between the kinds:
// "BorderDensity" is 8 here and 14 for a film printer.
constexpr PrinterValue kWindowsValues[] = {
    {L"", nullptr},
    {L"magic", L"0"},
    {L"DevMode", nullptr},
    {L"MarginTop", L"0"},
    {L"MarginLeft", L"0"},
    {L"MarginBottom", L"0"},
    {L"MarginRight", L"0"},
    {L"ImageSpacing", L"2"},
    {L"BorderDensity", L"1"},
    {L"EmptyImageDensity", L"1"},
    {L"Rows", L"1"},
    {L"Columns", L"1"},
    {L"NumberOfCopies", L"1"},
    {L"ImageBackgroundDensity", L"0"},
};

// The value of the kind's table at the index, or null outside it.
const PrinterValue* Find(PrinterKind kind, int index)
{
    const std::span<const PrinterValue> table = kind == PrinterKind::Dicom ? std::span<const PrinterValue>(kDicomValues)
                                                                           : std::span<const PrinterValue>(kWindowsValues);
    // The sign is tested first because a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// The kind's key as a section: the base without its final backslash.
std::wstring BaseSection(PrinterKind kind)
{
    std::wstring base = GetPrinterSectionBase(kind);
    // The base ends in a backslash so that a printer name can be appended directly; opened as a
    // key itself, it must lose that character.
    base.pop_back();
    return base;
}

std::wstring RecordSection(PrinterKind kind, const std::wstring& printer)
{
    return GetPrinterSectionBase(kind) + printer;
}

// The (copying) tables end with -1.
template <typename Step>
void ForEachIndex(std::span<const int> indices, Step step)
{
    for (const int index : indices) {
        if (index == -1)
            break;
        step(index);
    }
}

// Leaves out the unnamed value, the magic mark and the four connection values 2 to 5, which have
// no default to store. Index 23, the colour, is missing because it is copied as an integer.
constexpr int kDicomCopiedTexts[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24};

}

std::wstring GetPrinterSectionBase(PrinterKind kind)
{
    return kind == PrinterKind::Dicom ? L"Settings\\Dicom Print\\Printers\\" : L"Settings\\Dicom Print\\WindowsPrinters\\";
}

std::wstring GetDicomPrintDefaultPrinter()
{
    return Profile::ReadString(kDicomPrint, L"", L"");
}

// Both kinds write the shared value, so GetDicomPrintDefaultPrinter returns the name set last,
// whichever kind it was. The entry is an empty string, which names the unnamed value; a null entry
// would make Profile delete the section.
bool SetDicomPrintDefaultPrinter(PrinterKind kind, const std::wstring& name)
{
    Profile::WriteString(kDicomPrint, L"", name.c_str());
    Profile::WriteString(BaseSection(kind).c_str(), L"", name.c_str());
    return true;
}

void GetPrinterNames(PrinterKind kind, std::set<std::wstring>& names)
{
    names.clear();
    const std::wstring base = BaseSection(kind);
    // Opened only to create the key when it is missing; EnumSubKeys opens the section itself, so
    // this handle is closed right away.
    HKEY key = Profile::OpenAppSubKey(base.c_str(), false, true);
    if (key == nullptr)
        return;
    RegCloseKey(key);
    std::vector<std::wstring> subKeys;
    Profile::EnumSubKeys(base.c_str(), subKeys);
    names.insert(subKeys.begin(), subKeys.end());
}

// The key is opened without creating it, just to learn whether the kind has any records.
// DeleteSubKey always answers true, so a name without a record also gives true.
bool DeletePrinter(PrinterKind kind, const std::wstring& name)
{
    const std::wstring base = BaseSection(kind);
    HKEY key = Profile::OpenAppSubKey(base.c_str(), false, false);
    if (key == nullptr)
        return false;
    RegCloseKey(key);
    if (name.empty() || name.find(L'\\') != std::wstring::npos)
        return false;
    return Profile::DeleteSubKey(base.c_str(), name.c_str());
}

int GetPrinterSettingInt(PrinterKind kind, const std::wstring& printer, int index)
{
    const PrinterValue* value = Find(kind, index);
    if (value == nullptr)
        return 0;
    // Takes the leading number of the default text: index 21 gives 200 from "200", while "MED" has
    // no digits and gives 0.
    const int defaultValue =
        value->defaultText != nullptr ? static_cast<int>(std::wcstol(value->defaultText, nullptr, 10)) : 0;
    // This read goes through the profile route, which creates the section. Reading a setting of an
    // unknown printer therefore creates its record, and GetPrinterNames will list it from then on.
    return static_cast<int>(Profile::ReadInt(RecordSection(kind, printer).c_str(), value->name, defaultValue));
}

std::wstring GetPrinterSettingString(PrinterKind kind, const std::wstring& printer, int index)
{
    const PrinterValue* value = Find(kind, index);
    if (value == nullptr)
        return {};
    return Profile::ReadString(RecordSection(kind, printer).c_str(), value->name, value->defaultText);
}

bool GetPrinterSettingBinary(PrinterKind kind, const std::wstring& printer, int index, std::vector<BYTE>& data)
{
    // Emptied before the lookup, so an index outside the table also leaves no old bytes behind.
    data.clear();
    const PrinterValue* value = Find(kind, index);
    return value != nullptr && Profile::ReadBinary(RecordSection(kind, printer).c_str(), value->name, data);
}

bool SetPrinterSettingInt(PrinterKind kind, const std::wstring& printer, int index, int number)
{
    const PrinterValue* value = Find(kind, index);
    return value != nullptr && Profile::WriteInt(RecordSection(kind, printer).c_str(), value->name, number);
}

bool SetPrinterSettingString(PrinterKind kind, const std::wstring& printer, int index, const std::wstring& text)
{
    const PrinterValue* value = Find(kind, index);
    return value != nullptr && Profile::WriteString(RecordSection(kind, printer).c_str(), value->name, text.c_str());
}

bool SetPrinterSettingBinary(PrinterKind kind, const std::wstring& printer, int index, const BYTE* data, UINT size)
{
    const PrinterValue* value = Find(kind, index);
    return value != nullptr && Profile::WriteBinary(RecordSection(kind, printer).c_str(), value->name, data, size);
}

bool CopyPrinterSettings(const std::wstring& printer, std::span<const int> integers, std::span<const int> texts)
{
    ForEachIndex(integers, [&](int index) {
        SetPrinterSettingInt(PrinterKind::Dicom, printer, index, GetPrinterSettingInt(PrinterKind::Dicom, printer, index));
    });
    ForEachIndex(texts, [&](int index) {
        const std::wstring text = GetPrinterSettingString(PrinterKind::Dicom, printer, index);
        // A value without a default that was never stored, such as "ConfigurationInformation",
        // reads empty and is left missing.
        if (!text.empty())
            SetPrinterSettingString(PrinterKind::Dicom, printer, index, text);
    });
    return true;
}

bool CompleteDicomPrinterSettings(const std::wstring& printer, bool force)
{
    if (printer.empty())
        return true;
    if (GetPrinterSettingInt(PrinterKind::Dicom, printer, kDicomPrinterMagic) == 0) {
        const int integers[] = {kDicomPrinterColor};
        CopyPrinterSettings(printer, integers, kDicomCopiedTexts);
        // The mark is written after the values, so if the program stops in the middle, the next
        // call finds "magic" still 0 and stores the defaults again.
        SetPrinterSettingInt(PrinterKind::Dicom, printer, kDicomPrinterMagic, 1);
    }
    if (force) {
        // By now "magic" is no longer 0 if the write above succeeded, so copying it keeps the
        // record marked as complete.
        const int integers[] = {kDicomPrinterMagic, kDicomPrinterColor};
        CopyPrinterSettings(printer, integers, kDicomCopiedTexts);
    }
    return true;
}

}
