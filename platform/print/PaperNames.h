#pragma once
// The papers that have a code of their own, by code, PWG medium name and form name; every other
// medium is DMPAPER_USER with its PWG name as form name. Internal to the print module.
#include "platform/print/DevMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// DMPAPER_USER for media without a code of their own.
SHORT PaperCodeFromPwgName(std::string_view pwgName);
// None for codes the table lacks.
std::optional<std::string> PwgNameFromPaperCode(SHORT code);

struct PaperDimensions {
    int width = 0;    // hundredths of a millimetre
    int length = 0;
};
// The size a PWG self-describing name ends with ("_210x297mm", "_8.5x11in"); none when it
// carries none.
std::optional<PaperDimensions> PaperDimensionsFromPwgName(std::string_view pwgName);

// Sets dmPaperSize, dmPaperWidth, dmPaperLength and dmFormName for the medium, and their fields.
void WritePaper(DEVMODEW& settings, std::string_view pwgName, PaperDimensions dimensions);
// The form name the record holds, as text.
std::u16string FormNameOf(const DEVMODEW& settings);

}
