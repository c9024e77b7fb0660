/*
 * Formats texts from string resources in two notations: printf conversions with typed arguments,
 * and numbered inserts %1 to %9. FormatText reads each conversion itself, checks the kinds of the
 * arguments it needs, and only then lets the C library print a number with a specification rebuilt
 * from the parsed parts. A string that does not fit its arguments thus shows its conversion
 * unreplaced instead of reading a wrong type. Format and FormatMessage load the string by its id
 * and pass it to the matching formatter.
 */
#include "views/drawers/ResourceText.h"

#include "app/core/LanguagePacks.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <vector>

namespace views::resourcetext {

namespace {

// Caps widths and precisions, which bounds the padding a format can ask for and keeps the
// digit-by-digit sum in readNumber from overflowing.
constexpr int kLargestWidth = 1024;

// One conversion of a format text, as read from it.
struct TextConversion {
    std::string flags;   // of "-+ 0#", in the order written
    bool starWidth = false;
    int width = 0;
    // Kept apart from the value because "%.f" means precision 0, while "%f" leaves the C library
    // its default of six decimals.
    bool hasPrecision = false;
    bool starPrecision = false;
    int precision = 0;
    wchar_t letter = 0;
};

bool IsConversionFlag(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'0' || c == L'#';
}

bool IsDecimalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The kind of argument a conversion letter takes; none for a letter that is not ours.
std::optional<Argument::Kind> KindOfLetter(wchar_t letter)
{
    if (std::wstring_view(L"diuxXo").find(letter) != std::wstring_view::npos)
        return Argument::Kind::Integer;
    if (std::wstring_view(L"fFeEgG").find(letter) != std::wstring_view::npos)
        return Argument::Kind::Number;
    if (letter == L's')
        return Argument::Kind::Text;
    return std::nullopt;
}

// Reads the conversion that starts just past a '%' at `at`; the index past its letter, or none
// when the text there is no conversion of ours.
std::optional<std::size_t> ReadTextConversion(std::wstring_view format, std::size_t at, TextConversion& conversion)
{
    // Reads flags, width, precision, an optional single 'l' and the letter, in that order.
    // "%-8.3lf" gives flags "-", width 8, precision 3 and letter 'f'; "%lld" is refused at its
    // second 'l'. On refusal the conversion may be partly filled and must be discarded.
    std::size_t i = at;
    for (; i < format.size() && IsConversionFlag(format[i]); ++i)
        conversion.flags.push_back(static_cast<char>(format[i]));
    // Without digits the value stays 0. The cap applies after each digit, so "99999" ends at 1024.
    const auto readNumber = [&](int& value) {
        for (; i < format.size() && IsDecimalDigit(format[i]); ++i)
            value = std::min(kLargestWidth, value * 10 + static_cast<int>(format[i] - L'0'));
    };
    if (i < format.size() && format[i] == L'*') {
        conversion.starWidth = true;
        ++i;
    } else {
        readNumber(conversion.width);
    }
    if (i < format.size() && format[i] == L'.') {
        conversion.hasPrecision = true;
        ++i;
        if (i < format.size() && format[i] == L'*') {
            conversion.starPrecision = true;
            ++i;
        } else {
            readNumber(conversion.precision);
        }
    }
    if (i < format.size() && format[i] == L'l')
        ++i;
    if (i >= format.size() || !KindOfLetter(format[i]))
        return std::nullopt;
    conversion.letter = format[i];
    return i + 1;
}

std::wstring WidenAscii(const std::string& text)
{
    // Each char becomes one wide character without decoding, which is right only for ASCII such as
    // digits, signs and exponents.
    return std::wstring(text.begin(), text.end());
}

// A number through the C library's printf, with a conversion built here from what was read, so
// that the argument always has the type the conversion names.
template <class Value>
std::wstring PrintNumber(const TextConversion& conversion, const std::string& flags, Value value)
{
    // Appended piece by piece: GCC 12 takes a text added to a temporary, inlined in a release
    // build, for a copy of unbounded length and warns.
    std::string spec(1, '%');
    spec.append(flags);
    // A width of 0 is left out, because a written 0 would be read as the zero-padding flag.
    if (conversion.width > 0)
        spec += std::to_string(conversion.width);
    if (conversion.hasPrecision) {
        spec.push_back('.');
        spec.append(std::to_string(conversion.precision));
    }
    spec.push_back(static_cast<char>(conversion.letter));
    // The first call only measures, the second writes into a buffer with one extra place for the
    // terminating null. A length of 0 is possible: "%.0d" prints nothing for the value 0.
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    return WidenAscii(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

std::wstring PrintText(const TextConversion& conversion, std::wstring_view text)
{
    // Precision cuts the text before the width pads it: "%-6.3s" turns "axial" into "axi" followed
    // by three spaces. Padding uses spaces even with the '0' flag.
    if (conversion.hasPrecision && static_cast<std::size_t>(conversion.precision) < text.size())
        text = text.substr(0, static_cast<std::size_t>(conversion.precision));
    std::wstring printed(text);
    if (printed.size() < static_cast<std::size_t>(conversion.width)) {
        const std::wstring fill(static_cast<std::size_t>(conversion.width) - printed.size(), L' ');
        const bool left = conversion.flags.find('-') != std::string::npos;
        printed = left ? printed + fill : fill + printed;
    }
    return printed;
}

// The conversion with its value: flags that the C library leaves undefined for the letter are
// dropped ('#' for decimal integers; texts are padded here).
std::wstring PrintConversion(const TextConversion& conversion, const Argument& value)
{
    std::string flags = conversion.flags;
    switch (value.GetKind()) {
    case Argument::Kind::Integer: {
        const bool decimal = conversion.letter == L'd' || conversion.letter == L'i' || conversion.letter == L'u';
        if (decimal)
            std::erase(flags, '#');
        if (conversion.letter == L'd' || conversion.letter == L'i')
            return PrintNumber(conversion, flags, value.GetInteger());
        // The letters u, x, X and o expect an unsigned argument, so -1 prints as 4294967295 with
        // "%u" where int has 32 bits.
        return PrintNumber(conversion, flags, static_cast<unsigned>(value.GetInteger()));
    }
    case Argument::Kind::Number:
        return PrintNumber(conversion, flags, value.GetNumber());
    case Argument::Kind::Text:
        return PrintText(conversion, value.GetText());
    }
    return {};
}

}

// Walks the format once, with `next` pointing at the first unused argument. Surplus arguments are
// ignored. A literal percent sign should be written "%%": "100% done" contains the valid
// conversion "% d", which would take an integer argument.
std::wstring FormatText(std::wstring_view format, std::initializer_list<Argument> arguments)
{
    const std::vector<Argument> values(arguments);
    std::size_t next = 0;
    std::wstring text;
    text.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != L'%') {
            text.push_back(format[i++]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == L'%') {
            text.push_back(L'%');
            i += 2;
            continue;
        }
        TextConversion conversion;
        const std::optional<std::size_t> end = ReadTextConversion(format, i + 1, conversion);
        // Only the '%' is copied; the characters after it are scanned again as ordinary text.
        if (!end) {
            text.push_back(L'%');
            ++i;
            continue;
        }
        // The original spelling is saved before the index moves on, for the case that the
        // arguments do not fit.
        const std::wstring_view written = format.substr(i, *end - i);
        i = *end;
        // The kinds this conversion takes, in order.
        std::vector<Argument::Kind> wanted;
        if (conversion.starWidth)
            wanted.push_back(Argument::Kind::Integer);
        if (conversion.starPrecision)
            wanted.push_back(Argument::Kind::Integer);
        wanted.push_back(*KindOfLetter(conversion.letter));
        // The count is tested first, so the loop never indexes past the arguments. A conversion
        // takes either everything it needs or nothing.
        bool matches = next + wanted.size() <= values.size();
        for (std::size_t k = 0; matches && k < wanted.size(); ++k)
            matches = values[next + k].GetKind() == wanted[k];
        if (!matches) {
            text += written;
            // The arguments of a failed conversion are skipped so that later ones stay aligned:
            // "%s %d" with 5 and 7 gives "%s 7". The minimum keeps `next` within the list.
            next = std::min(values.size(), next + wanted.size());
            continue;
        }
        if (conversion.starWidth) {
            const int width = values[next++].GetInteger();
            // A negative width asks for left alignment.
            if (width < 0)
                conversion.flags.push_back('-');
            // The range is tested before std::abs, which is undefined for the smallest int. A
            // width of -8 becomes 8 with the '-' flag set above.
            conversion.width = width < -kLargestWidth || width > kLargestWidth ? kLargestWidth : std::abs(width);
        }
        if (conversion.starPrecision) {
            const int precision = values[next++].GetInteger();
            // A negative precision counts as none.
            conversion.hasPrecision = precision >= 0;
            conversion.precision = std::clamp(precision, 0, kLargestWidth);
        }
        text += PrintConversion(conversion, values[next++]);
    }
    return text;
}

// Replaces one-digit inserts in a single pass; inserted text is not scanned again, so a '%' inside
// a value stays as it is. "%12" means insert 1 followed by the character 2.
std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<std::wstring_view> arguments)
{
    // Only the views are copied, so the texts behind them must live until this call returns, as
    // temporaries in the caller's argument list do.
    const std::vector<std::wstring_view> values(arguments);
    std::wstring text;
    text.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        // A '%' at the very end has no character after it and is copied as ordinary text.
        if (format[i] != L'%' || i + 1 >= format.size()) {
            text.push_back(format[i++]);
            continue;
        }
        const wchar_t after = format[i + 1];
        if (after == L'%') {
            text.push_back(L'%');
        } else if (after >= L'1' && after <= L'9' && static_cast<std::size_t>(after - L'0') <= values.size()) {
            text += values[static_cast<std::size_t>(after - L'1')];
        } else {
            // An insert without a value, such as "%3" with two arguments, remains visible as
            // written.
            text += format.substr(i, 2);
        }
        i += 2;
    }
    return text;
}

std::wstring LoadString(UINT id)
{
    return LoadResourceStringPart(id, -1);
}

std::wstring Format(UINT id, std::initializer_list<Argument> arguments)
{
    // The loaded string is a temporary that lives until FormatText returns, and the result owns
    // its characters, so no view outlives it.
    return FormatText(LoadString(id), arguments);
}

std::wstring FormatMessage(UINT id, std::initializer_list<std::wstring_view> arguments)
{
    return FormatMessageText(LoadString(id), arguments);
}

}
