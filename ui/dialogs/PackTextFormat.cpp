#include "ui/dialogs/PackTextFormat.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

bool IsFlag(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'0' || c == L'#';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The digits of `value` in `base`, upper- or lower-case.
std::wstring Digits(std::uint64_t value, unsigned base, bool upper)
{
    const wchar_t* letters = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring digits;
    do {
        digits.insert(digits.begin(), letters[value % base]);
        value /= base;
    } while (value != 0);
    return digits;
}

struct Placeholder {
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool zeroPad = false;
    bool alternate = false;
    std::size_t width = 0;
    std::size_t precision = 0;
    bool hasPrecision = false;
    bool narrow32 = true; // no 64-bit length letter: the number is taken as the text's int
    wchar_t conversion = 0;
};

std::wstring FormatNumber(const Placeholder& place, std::int64_t number)
{
    std::wstring sign;
    std::wstring digits;
    if (place.conversion == L'd' || place.conversion == L'i') {
        const std::int64_t value = place.narrow32 ? static_cast<std::int32_t>(number) : number;
        const std::uint64_t magnitude = value < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value);
        digits = Digits(magnitude, 10, false);
        if (value < 0)
            sign = L"-";
        else if (place.plus)
            sign = L"+";
        else if (place.space)
            sign = L" ";
    } else {
        const std::uint64_t value =
            place.narrow32 ? static_cast<std::uint32_t>(number) : static_cast<std::uint64_t>(number);
        const unsigned base = place.conversion == L'u' ? 10 : place.conversion == L'o' ? 8 : 16;
        digits = Digits(value, base, place.conversion == L'X');
        if (place.alternate && value != 0 && base == 16)
            sign = place.conversion == L'X' ? L"0X" : L"0x";
        if (place.alternate && base == 8 && digits.front() != L'0')
            digits.insert(digits.begin(), L'0');
    }
    if (place.hasPrecision) {
        if (place.precision == 0 && digits == L"0")
            digits.clear();
        if (digits.size() < place.precision)
            digits.insert(0, place.precision - digits.size(), L'0');
    }
    std::wstring text = sign + digits;
    if (text.size() >= place.width)
        return text;
    const std::size_t fill = place.width - text.size();
    if (place.leftAlign)
        return text + std::wstring(fill, L' ');
    if (place.zeroPad && !place.hasPrecision)
        return sign + std::wstring(fill, L'0') + digits;
    return std::wstring(fill, L' ') + text;
}

// Reads a placeholder at `at` (just past the '%'); the index past it, or `at` when the text
// there is not an integer placeholder.
std::size_t ReadPlaceholder(std::wstring_view format, std::size_t at, Placeholder& place)
{
    std::size_t i = at;
    for (; i < format.size() && IsFlag(format[i]); ++i) {
        switch (format[i]) {
        case L'-':
            place.leftAlign = true;
            break;
        case L'+':
            place.plus = true;
            break;
        case L' ':
            place.space = true;
            break;
        case L'0':
            place.zeroPad = true;
            break;
        default:
            place.alternate = true;
            break;
        }
    }
    // Widths and precisions are capped so that a hostile text cannot ask for gigabytes.
    constexpr std::size_t kLargest = 1024;
    for (; i < format.size() && IsDigit(format[i]); ++i)
        place.width = std::min(kLargest, place.width * 10 + static_cast<std::size_t>(format[i] - L'0'));
    if (i < format.size() && format[i] == L'.') {
        place.hasPrecision = true;
        for (++i; i < format.size() && IsDigit(format[i]); ++i)
            place.precision = std::min(kLargest, place.precision * 10 + static_cast<std::size_t>(format[i] - L'0'));
    }
    const std::wstring_view rest = format.substr(i);
    for (const std::wstring_view wide : {L"I64", L"ll", L"l", L"j", L"z", L"t", L"I"}) {
        if (rest.starts_with(wide)) {
            place.narrow32 = wide == L"l";
            i += wide.size();
            break;
        }
    }
    if (place.narrow32) {
        for (const std::wstring_view narrow : {L"hh", L"h", L"I32"}) {
            if (format.substr(i).starts_with(narrow)) {
                i += narrow.size();
                break;
            }
        }
    }
    if (i >= format.size())
        return at;
    const wchar_t conversion = format[i];
    if (std::wstring_view(L"diuxXo").find(conversion) == std::wstring_view::npos)
        return at;
    place.conversion = conversion;
    return i + 1;
}

}

std::wstring FormatPackText(std::wstring_view format, std::initializer_list<std::int64_t> numbers)
{
    const std::vector<std::int64_t> values(numbers);
    std::size_t next = 0;
    std::wstring text;
    text.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const wchar_t c = format[i];
        if (c != L'%') {
            text.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == L'%') {
            text.push_back(L'%');
            i += 2;
            continue;
        }
        Placeholder place;
        const std::size_t end = ReadPlaceholder(format, i + 1, place);
        if (end == i + 1 || next >= values.size()) {
            // Not ours to fill: shown as written, starting with its '%'.
            text.push_back(c);
            ++i;
            continue;
        }
        text += FormatNumber(place, values[next++]);
        i = end;
    }
    return text;
}
