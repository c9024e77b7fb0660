/*
 * Translates a medium between its DMPAPER code, its PWG name and the form name a settings record
 * carries. One table of five papers answers the lookups both ways by linear search, and a medium
 * outside it keeps its identity only through its name. Sizes are parsed from the tail of the PWG
 * name in hundredths of a millimetre, while WritePaper stores tenths in the record. Nothing here
 * keeps state between calls.
 */
#include "platform/print/PaperNames.h"

#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

struct Paper {
    SHORT code;
    std::string_view pwgName;
    std::u16string_view formName;
};

constexpr std::array kPapers{
    Paper{DMPAPER_LETTER, "na_letter_8.5x11in", u"Letter"},
    Paper{DMPAPER_LEGAL, "na_legal_8.5x14in", u"Legal"},
    Paper{DMPAPER_A3, "iso_a3_297x420mm", u"A3"},
    Paper{DMPAPER_A4, "iso_a4_210x297mm", u"A4"},
    Paper{DMPAPER_A5, "iso_a5_148x210mm", u"A5"},
};

std::optional<double> Decimal(std::string_view text)
{
    // The character check comes before strtod, which would also take signs, exponents, hex, "inf"
    // and "nan".
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789.") != std::string_view::npos)
        return std::nullopt;
    // strtod needs a terminator, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // A second dot stops strtod early: "8.5.1" ends after "8.5" and is refused, as are a lone "."
    // and zero.
    if (end != copy.c_str() + copy.size() || !(value > 0))
        return std::nullopt;
    return value;
}

}

SHORT PaperCodeFromPwgName(std::string_view pwgName)
{
    for (const Paper& paper : kPapers) {
        if (paper.pwgName == pwgName)
            return paper.code;
    }
    return DMPAPER_USER;
}

std::optional<std::string> PwgNameFromPaperCode(SHORT code)
{
    for (const Paper& paper : kPapers) {
        if (paper.code == code)
            return std::string(paper.pwgName);
    }
    return std::nullopt;
}

std::optional<PaperDimensions> PaperDimensionsFromPwgName(std::string_view pwgName)
{
    // The last underscore counts, since the name part has its own: "iso_a4_210x297mm" leaves
    // "210x297mm".
    const std::size_t underscore = pwgName.rfind('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    std::string_view size = pwgName.substr(underscore + 1);
    // Scale to hundredths of a millimetre: "8.5x11in" becomes 21590 x 27940, "210x297mm" becomes
    // 21000 x 29700.
    double hundredthsPerUnit = 0;
    if (size.ends_with("mm"))
        hundredthsPerUnit = 100;
    else if (size.ends_with("in"))
        hundredthsPerUnit = 2540;
    else
        return std::nullopt;
    size.remove_suffix(2);
    const std::size_t cross = size.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = Decimal(size.substr(0, cross));
    const auto length = Decimal(size.substr(cross + 1));
    // Beyond 3 m a medium is no paper any record can hold.
    if (!width || !length || *width * hundredthsPerUnit > 300000 || *length * hundredthsPerUnit > 300000)
        return std::nullopt;
    return PaperDimensions{static_cast<int>(std::lround(*width * hundredthsPerUnit)),
                           static_cast<int>(std::lround(*length * hundredthsPerUnit))};
}

void WritePaper(DEVMODEW& settings, std::string_view pwgName, PaperDimensions dimensions)
{
    const SHORT code = PaperCodeFromPwgName(pwgName);
    std::u16string formName;
    for (const Paper& paper : kPapers) {
        if (paper.code == code)
            formName = paper.formName;
    }
    if (code == DMPAPER_USER)
        formName = WideToUtf16(Utf8ToWide(pwgName));
    // The cut leaves room for a terminator, and the zero fill below both supplies it and clears
    // what a longer earlier name left behind.
    formName.resize(std::min<std::size_t>(formName.size(), CCHFORMNAME - 1));
    std::fill(std::begin(settings.dmFormName), std::end(settings.dmFormName), u'\0');
    std::copy(formName.begin(), formName.end(), settings.dmFormName);
    settings.dmPaperSize = code;
    // Hundredths round to tenths, so 21590 is stored as 2159; the clamp keeps the value within a
    // SHORT.
    settings.dmPaperWidth = static_cast<SHORT>(std::clamp((dimensions.width + 5) / 10, 0, 0x7FFF));
    settings.dmPaperLength = static_cast<SHORT>(std::clamp((dimensions.length + 5) / 10, 0, 0x7FFF));
    settings.dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME;
}

std::u16string FormNameOf(const DEVMODEW& settings)
{
    // A name that fills the whole array without a terminator is taken at full length, never read
    // beyond.
    const auto end = std::find(std::begin(settings.dmFormName), std::end(settings.dmFormName), u'\0');
    return std::u16string(std::begin(settings.dmFormName), end);
}

}
