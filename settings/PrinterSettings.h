#pragma once
// One record of settings per printer: per DICOM film printer in
// "Settings\Dicom Print\Printers\<name>" and per system printer in
// "Settings\Dicom Print\WindowsPrinters\<name>". A value of a record is addressed by its index in
// the kind's table of value names and defaults. Nothing here is cached.
#include "platform/base/Types.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace Settings {

enum class PrinterKind { Dicom = 1, Windows = 2 };

// Indices of the DICOM printer values. 0 is the record key's unnamed value.
enum DicomPrinterValue : int {
    kDicomPrinterMagic = 1,
    kDicomPrinterHostname = 2,
    kDicomPrinterPort = 3,
    kDicomPrinterAETitle = 4,
    kDicomPrinterCallingAETitle = 5,
    kDicomPrinterNumberOfCopies = 6,
    kDicomPrinterPrintPriority = 7,
    kDicomPrinterMediumType = 8,
    kDicomPrinterFilmDestination = 9,
    kDicomPrinterImageDisplayFormat = 10,
    kDicomPrinterFilmOrientation = 11,
    kDicomPrinterFilmSizeID = 12,
    kDicomPrinterMagnificationType = 13,
    kDicomPrinterBorderDensity = 14,
    kDicomPrinterEmptyImageDensity = 15,
    kDicomPrinterMinDensity = 16,
    kDicomPrinterMaxDensity = 17,
    kDicomPrinterSetTrim = 18,
    kDicomPrinterConfigurationInformation = 19,
    kDicomPrinterRequestedResolutionID = 20,
    kDicomPrinterDPI = 21,
    kDicomPrinterRequestedDecimateCropBehavior = 22,
    kDicomPrinterColor = 23,
    kDicomPrinterImageBackgroundDensity = 24,
};

// Indices of the system printer values.
enum WindowsPrinterValue : int {
    kWindowsPrinterMagic = 1,
    kWindowsPrinterDevMode = 2, // the printer's device mode structure, 220 bytes
    kWindowsPrinterMarginTop = 3,
    kWindowsPrinterMarginLeft = 4,
    kWindowsPrinterMarginBottom = 5,
    kWindowsPrinterMarginRight = 6,
    kWindowsPrinterImageSpacing = 7,
    kWindowsPrinterBorderDensity = 8,
    kWindowsPrinterEmptyImageDensity = 9,
    kWindowsPrinterRows = 10,
    kWindowsPrinterColumns = 11,
    kWindowsPrinterNumberOfCopies = 12,
    kWindowsPrinterImageBackgroundDensity = 13,
};

// "Settings\Dicom Print\Printers\" or "Settings\Dicom Print\WindowsPrinters\".
std::wstring GetPrinterSectionBase(PrinterKind kind);

// The unnamed value of "Settings\Dicom Print"; empty when missing.
std::wstring GetDicomPrintDefaultPrinter();
// Writes the name into the unnamed values of "Settings\Dicom Print" and of the kind's key.
bool SetDicomPrintDefaultPrinter(PrinterKind kind, const std::wstring& name);

// Replaces `names` by the printers of the kind, creating the kind's key when missing.
void GetPrinterNames(PrinterKind kind, std::set<std::wstring>& names);
// Deletes the printer's record with everything in it. False when the kind's key does not exist,
// or for an empty name or one with a backslash, which would name the kind's key itself or a key
// inside another record.
bool DeletePrinter(PrinterKind kind, const std::wstring& name);

// Reads give the table's default when the value is missing (an integer read takes the number
// of the default text, 0 without one); an index outside the kind's table reads as 0, an empty
// text or false, and writes nothing.
int GetPrinterSettingInt(PrinterKind kind, const std::wstring& printer, int index);
std::wstring GetPrinterSettingString(PrinterKind kind, const std::wstring& printer, int index);
bool GetPrinterSettingBinary(PrinterKind kind, const std::wstring& printer, int index, std::vector<BYTE>& data);
bool SetPrinterSettingInt(PrinterKind kind, const std::wstring& printer, int index, int value);
bool SetPrinterSettingString(PrinterKind kind, const std::wstring& printer, int index, const std::wstring& text);
bool SetPrinterSettingBinary(PrinterKind kind, const std::wstring& printer, int index, const BYTE* data, UINT size);

// Writes back what the DICOM printer's integer values read (stored or default), and its text
// values that read non-empty, so that the defaults become stored values. Each list stops at its
// end or at a -1. Always true.
bool CopyPrinterSettings(const std::wstring& printer, std::span<const int> integers, std::span<const int> texts);

// Stores the defaults of a new DICOM printer's record once ("magic" 0 becomes 1), and again when
// forced. Nothing happens for an empty name. Always true.
bool CompleteDicomPrinterSettings(const std::wstring& printer, bool force);

}
