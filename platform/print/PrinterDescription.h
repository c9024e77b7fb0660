#pragma once
// What the module knows of one printer when it is asked: identity, state and what the printer
// can do. Internal to the print module; its tests describe folder printers with it.
#include "platform/base/Types.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// A medium in hundredths of a millimetre, with the margins the printer cannot print on.
struct PaperSize {
    std::string pwgName;   // e.g. "iso_a4_210x297mm"
    int width = 0;
    int length = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int top = 0;
};

struct Resolution {
    int x = 0;   // dots per inch
    int y = 0;
};

// Defaults are indices into the lists, which are never empty once a source filled them.
struct PrinterCapabilities {
    std::vector<PaperSize> papers;
    std::size_t defaultPaper = 0;
    std::vector<Resolution> resolutions;
    std::size_t defaultResolution = 0;
    bool color = false;          // the printer prints colour; its default then is colour
    bool duplex = false;         // two-sided printing
    int maxCopies = 1;           // 1: the printer makes no copies of its own
    bool collate = false;        // collated copies can be asked for
};

// One IPP job attribute as text ("copies" "2", "printer-resolution" "300dpi").
struct IppOption {
    std::string name;
    std::string value;
};

struct PrinterDescription {
    std::wstring name;
    std::wstring driver;
    std::wstring port;
    std::wstring comment;
    std::wstring location;
    DWORD status = 0;
    DWORD attributes = 0;
    PrinterCapabilities capabilities;
    // The printer's defaults in the order they apply, later ones over earlier ones; what is
    // missing or beyond the capabilities falls back to the first of each list.
    std::vector<IppOption> defaults;
};

// A printer that keeps each job as a PDF file in a folder: what tests of printing count pages
// in without a scheduler. Never offered to users unless registered.
struct FolderPrinter {
    std::wstring name;
    std::filesystem::path folder;
    PrinterCapabilities capabilities;
    std::vector<IppOption> defaults;
};

}
