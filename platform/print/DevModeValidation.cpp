#include "platform/print/DevModeValidation.h"

#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/print/IppSettings.h"
#include "platform/print/PaperNames.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

DWORD SupportedFields(const PrinterCapabilities& capabilities)
{
    DWORD fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_FORMNAME | DM_PRINTQUALITY |
                   DM_YRESOLUTION;
    if (capabilities.maxCopies > 1)
        fields |= DM_COPIES;
    if (capabilities.collate)
        fields |= DM_COLLATE;
    if (capabilities.color)
        fields |= DM_COLOR;
    if (capabilities.duplex)
        fields |= DM_DUPLEX;
    return fields;
}

void WritePaperOf(DEVMODEW& settings, const PaperSize& paper)
{
    WritePaper(settings, paper.pwgName, {paper.width, paper.length});
}

void WriteResolution(DEVMODEW& settings, const Resolution& resolution)
{
    settings.dmPrintQuality = static_cast<SHORT>(std::clamp(resolution.x, 1, 0x7FFF));
    settings.dmYResolution = static_cast<SHORT>(std::clamp(resolution.y, 1, 0x7FFF));
}

// The settings every printer starts from before its own defaults apply.
DEVMODEW BaseDevMode(const PrinterDescription& printer)
{
    DEVMODEW settings{};
    std::u16string name = WideToUtf16(printer.name);
    // Only the record's copy of the name is cut; the printer keeps its whole name elsewhere.
    name.resize(std::min<std::size_t>(name.size(), CCHDEVICENAME - 1));
    std::copy(name.begin(), name.end(), settings.dmDeviceName);
    settings.dmSpecVersion = DM_SPECVERSION;
    settings.dmDriverVersion = 1;
    settings.dmSize = sizeof(DEVMODEW);
    settings.dmDriverExtra = 0;
    const PrinterCapabilities& capabilities = printer.capabilities;
    settings.dmOrientation = DMORIENT_PORTRAIT;
    WritePaperOf(settings, capabilities.papers[capabilities.defaultPaper]);
    WriteResolution(settings, capabilities.resolutions[capabilities.defaultResolution]);
    settings.dmScale = 100;
    settings.dmCopies = 1;
    settings.dmColor = capabilities.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    settings.dmDuplex = DMDUP_SIMPLEX;
    settings.dmCollate = DMCOLLATE_FALSE;
    settings.dmFields = SupportedFields(capabilities);
    return settings;
}

bool SameMedium(const PaperSize& paper, const DEVMODEW& input)
{
    // Within a millimetre: the record holds tenths, the scheduler hundredths.
    return std::abs(paper.width - input.dmPaperWidth * 10) <= 100 && std::abs(paper.length - input.dmPaperLength * 10) <= 100;
}

// The printer's paper the input asks for by code, by form name or by size; none when the printer
// has no such paper.
const PaperSize* AskedPaper(const PrinterCapabilities& capabilities, const DEVMODEW& input, DWORD fields)
{
    const auto byName = [&](std::string_view pwgName) -> const PaperSize* {
        for (const PaperSize& paper : capabilities.papers) {
            if (paper.pwgName == pwgName)
                return &paper;
        }
        return nullptr;
    };
    const auto byFormName = [&]() -> const PaperSize* {
        const std::u16string formName = FormNameOf(input);
        for (const PaperSize& paper : capabilities.papers) {
            DEVMODEW probe{};
            WritePaperOf(probe, paper);
            if (!formName.empty() && FormNameOf(probe) == formName)
                return &paper;
        }
        return nullptr;
    };
    if (fields & DM_PAPERSIZE) {
        if (input.dmPaperSize != DMPAPER_USER) {
            const auto pwgName = PwgNameFromPaperCode(input.dmPaperSize);
            return pwgName ? byName(*pwgName) : nullptr;
        }
        if (fields & DM_FORMNAME) {
            if (const PaperSize* paper = byFormName())
                return paper;
        }
        if ((fields & DM_PAPERWIDTH) && (fields & DM_PAPERLENGTH)) {
            for (const PaperSize& paper : capabilities.papers) {
                if (SameMedium(paper, input))
                    return &paper;
            }
        }
        return nullptr;
    }
    return (fields & DM_FORMNAME) ? byFormName() : nullptr;
}

const Resolution& NearestResolution(const std::vector<Resolution>& resolutions, int x, int y)
{
    const Resolution* nearest = &resolutions.front();
    int best = std::numeric_limits<int>::max();
    for (const Resolution& resolution : resolutions) {
        const int distance = std::abs(resolution.x - x) + std::abs(resolution.y - y);
        if (distance < best) {
            best = distance;
            nearest = &resolution;
        }
    }
    return *nearest;
}

DEVMODEW Merged(const PrinterDescription& printer, DEVMODEW result, const DEVMODEW& input, std::size_t inputBytes)
{
    const auto reaches = [&](std::size_t offset, std::size_t size) { return offset + size <= inputBytes; };
    if (!reaches(offsetof(DEVMODEW, dmFields), sizeof(DWORD)))
        return result;
    const PrinterCapabilities& capabilities = printer.capabilities;
    DWORD fields = input.dmFields & result.dmFields;
    // A field the input's size does not reach is not the caller's: whatever lies there is not.
    struct Extent {
        DWORD field;
        std::size_t offset;
        std::size_t size;
    };
    const Extent extents[] = {
        {DM_ORIENTATION, offsetof(DEVMODEW, dmOrientation), sizeof(SHORT)},
        {DM_PAPERSIZE, offsetof(DEVMODEW, dmPaperSize), sizeof(SHORT)},
        {DM_PAPERLENGTH, offsetof(DEVMODEW, dmPaperLength), sizeof(SHORT)},
        {DM_PAPERWIDTH, offsetof(DEVMODEW, dmPaperWidth), sizeof(SHORT)},
        {DM_COPIES, offsetof(DEVMODEW, dmCopies), sizeof(SHORT)},
        {DM_PRINTQUALITY, offsetof(DEVMODEW, dmPrintQuality), sizeof(SHORT)},
        {DM_COLOR, offsetof(DEVMODEW, dmColor), sizeof(SHORT)},
        {DM_DUPLEX, offsetof(DEVMODEW, dmDuplex), sizeof(SHORT)},
        {DM_YRESOLUTION, offsetof(DEVMODEW, dmYResolution), sizeof(SHORT)},
        {DM_COLLATE, offsetof(DEVMODEW, dmCollate), sizeof(SHORT)},
        {DM_FORMNAME, offsetof(DEVMODEW, dmFormName), sizeof(DEVMODEW::dmFormName)},
    };
    for (const Extent& extent : extents) {
        if (!reaches(extent.offset, extent.size))
            fields &= ~extent.field;
    }

    if ((fields & DM_ORIENTATION) && (input.dmOrientation == DMORIENT_PORTRAIT || input.dmOrientation == DMORIENT_LANDSCAPE))
        result.dmOrientation = input.dmOrientation;
    if (const PaperSize* paper = AskedPaper(capabilities, input, fields))
        WritePaperOf(result, *paper);
    if (fields & DM_COPIES)
        result.dmCopies = static_cast<SHORT>(std::clamp<int>(input.dmCopies, 1, capabilities.maxCopies));
    // Negative qualities are coarse levels without dots per inch; they keep the default.
    if ((fields & DM_PRINTQUALITY) && input.dmPrintQuality > 0) {
        const int y = (fields & DM_YRESOLUTION) && input.dmYResolution > 0 ? input.dmYResolution : input.dmPrintQuality;
        WriteResolution(result, NearestResolution(capabilities.resolutions, input.dmPrintQuality, y));
    }
    if ((fields & DM_COLOR) && (input.dmColor == DMCOLOR_MONOCHROME || input.dmColor == DMCOLOR_COLOR))
        result.dmColor = input.dmColor;
    if ((fields & DM_DUPLEX) && input.dmDuplex >= DMDUP_SIMPLEX && input.dmDuplex <= DMDUP_HORIZONTAL)
        result.dmDuplex = input.dmDuplex;
    if ((fields & DM_COLLATE) && (input.dmCollate == DMCOLLATE_FALSE || input.dmCollate == DMCOLLATE_TRUE))
        result.dmCollate = input.dmCollate;
    return result;
}

}

DEVMODEW DefaultDevMode(const PrinterDescription& printer)
{
    const DEVMODEW base = BaseDevMode(printer);
    DEVMODEW asked = base;
    asked.dmFields = 0;
    for (const IppOption& option : printer.defaults) {
        // A default the table does not read leaves the base value; the scheduler may know more
        // attributes than the record has fields.
        (void)ApplyIppOption(asked, option.name, option.value);
    }
    return Merged(printer, base, asked, sizeof(DEVMODEW));
}

DEVMODEW ValidatedDevMode(const PrinterDescription& printer, const DEVMODEW& input, std::size_t inputBytes)
{
    DEVMODEW reached{};
    std::memcpy(&reached, &input, std::min(inputBytes, sizeof(DEVMODEW)));
    return Merged(printer, DefaultDevMode(printer), reached, inputBytes);
}

}
