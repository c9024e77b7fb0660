#include "platform/print/IppSettings.h"

#include "platform/base/Utf16.h"
#include "platform/base/Utf8.h"
#include "platform/print/PaperNames.h"

#include <array>
#include <charconv>

namespace platform {

namespace {

struct Keyword {
    SHORT value;
    std::string_view keyword;
};

constexpr std::array kOrientations{
    Keyword{DMORIENT_PORTRAIT, "3"},
    Keyword{DMORIENT_LANDSCAPE, "4"},
};
constexpr std::array kColors{
    Keyword{DMCOLOR_COLOR, "color"},
    Keyword{DMCOLOR_MONOCHROME, "monochrome"},
};
constexpr std::array kSides{
    Keyword{DMDUP_SIMPLEX, "one-sided"},
    Keyword{DMDUP_VERTICAL, "two-sided-long-edge"},
    Keyword{DMDUP_HORIZONTAL, "two-sided-short-edge"},
};
constexpr std::array kCollations{
    Keyword{DMCOLLATE_TRUE, "separate-documents-collated-copies"},
    Keyword{DMCOLLATE_FALSE, "separate-documents-uncollated-copies"},
};

template <std::size_t N>
std::optional<std::string> KeywordOf(const std::array<Keyword, N>& table, SHORT value)
{
    for (const Keyword& entry : table) {
        if (entry.value == value)
            return std::string(entry.keyword);
    }
    return std::nullopt;
}

template <std::size_t N>
std::optional<SHORT> ValueOf(const std::array<Keyword, N>& table, std::string_view keyword)
{
    for (const Keyword& entry : table) {
        if (entry.keyword == keyword)
            return entry.value;
    }
    return std::nullopt;
}

std::optional<int> PositiveNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0 || value > 0x7FFF)
        return std::nullopt;
    return value;
}

// One row per IPP attribute: the fields it stands for, and the conversions both ways.
struct Row {
    std::string_view attribute;
    DWORD fields;   // the field that decides whether the option is written
    std::optional<std::string> (*toIpp)(const DEVMODEW&);
    bool (*fromIpp)(DEVMODEW&, std::string_view);
};

const std::array kRows{
    Row{"orientation-requested", DM_ORIENTATION,
        [](const DEVMODEW& s) { return KeywordOf(kOrientations, s.dmOrientation); },
        [](DEVMODEW& s, std::string_view v) {
            const auto value = ValueOf(kOrientations, v);
            if (!value)
                return false;
            s.dmOrientation = *value;
            s.dmFields |= DM_ORIENTATION;
            return true;
        }},
    Row{"media", DM_PAPERSIZE,
        [](const DEVMODEW& s) -> std::optional<std::string> {
            if (s.dmPaperSize != DMPAPER_USER)
                return PwgNameFromPaperCode(s.dmPaperSize);
            const std::u16string name = FormNameOf(s);
            if (name.empty())
                return std::nullopt;
            return WideToUtf8(Utf16ToWide(name));
        },
        [](DEVMODEW& s, std::string_view v) {
            const auto dimensions = PaperDimensionsFromPwgName(v);
            if (!dimensions)
                return false;
            WritePaper(s, v, *dimensions);
            return true;
        }},
    Row{"copies", DM_COPIES,
        [](const DEVMODEW& s) -> std::optional<std::string> {
            if (s.dmCopies < 1)
                return std::nullopt;
            return std::to_string(s.dmCopies);
        },
        [](DEVMODEW& s, std::string_view v) {
            const auto value = PositiveNumber(v);
            if (!value)
                return false;
            s.dmCopies = static_cast<SHORT>(*value);
            s.dmFields |= DM_COPIES;
            return true;
        }},
    Row{"multiple-document-handling", DM_COLLATE,
        [](const DEVMODEW& s) { return KeywordOf(kCollations, s.dmCollate); },
        [](DEVMODEW& s, std::string_view v) {
            const auto value = ValueOf(kCollations, v);
            if (!value)
                return false;
            s.dmCollate = *value;
            s.dmFields |= DM_COLLATE;
            return true;
        }},
    Row{"print-color-mode", DM_COLOR,
        [](const DEVMODEW& s) { return KeywordOf(kColors, s.dmColor); },
        [](DEVMODEW& s, std::string_view v) {
            const auto value = ValueOf(kColors, v);
            if (!value)
                return false;
            s.dmColor = *value;
            s.dmFields |= DM_COLOR;
            return true;
        }},
    Row{"sides", DM_DUPLEX,
        [](const DEVMODEW& s) { return KeywordOf(kSides, s.dmDuplex); },
        [](DEVMODEW& s, std::string_view v) {
            const auto value = ValueOf(kSides, v);
            if (!value)
                return false;
            s.dmDuplex = *value;
            s.dmFields |= DM_DUPLEX;
            return true;
        }},
    // "300dpi" or "300x600dpi"; the y resolution follows the x one when the record has none.
    Row{"printer-resolution", DM_PRINTQUALITY,
        [](const DEVMODEW& s) -> std::optional<std::string> {
            if (s.dmPrintQuality <= 0)
                return std::nullopt;
            const SHORT y = (s.dmFields & DM_YRESOLUTION) && s.dmYResolution > 0 ? s.dmYResolution : s.dmPrintQuality;
            if (y == s.dmPrintQuality)
                return std::to_string(s.dmPrintQuality) + "dpi";
            return std::to_string(s.dmPrintQuality) + "x" + std::to_string(y) + "dpi";
        },
        [](DEVMODEW& s, std::string_view v) {
            if (!v.ends_with("dpi"))
                return false;
            v.remove_suffix(3);
            const std::size_t cross = v.find('x');
            const auto x = PositiveNumber(v.substr(0, cross));
            const auto y = cross == std::string_view::npos ? x : PositiveNumber(v.substr(cross + 1));
            if (!x || !y)
                return false;
            s.dmPrintQuality = static_cast<SHORT>(*x);
            s.dmYResolution = static_cast<SHORT>(*y);
            s.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
            return true;
        }},
};

}

std::vector<IppOption> IppOptionsFromDevMode(const DEVMODEW& settings)
{
    std::vector<IppOption> options;
    for (const Row& row : kRows) {
        if (!(settings.dmFields & row.fields))
            continue;
        if (auto value = row.toIpp(settings))
            options.push_back({std::string(row.attribute), std::move(*value)});
    }
    return options;
}

bool ApplyIppOption(DEVMODEW& settings, std::string_view name, std::string_view value)
{
    for (const Row& row : kRows) {
        if (row.attribute == name) {
            DEVMODEW changed = settings;
            if (!row.fromIpp(changed, value))
                return false;
            settings = changed;
            return true;
        }
    }
    return false;
}

}
