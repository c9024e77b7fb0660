// The pack's format texts: integer placeholders take the numbers in order, with printf's flags,
// widths and length letters; every other conversion, and a placeholder beyond the numbers, stays
// as written.
#include "ui/dialogs/PackTextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

struct FormatCase {
    const wchar_t* format;
    std::initializer_list<std::int64_t> numbers;
    const wchar_t* expected;
};

TEST(PackTextFormat, FillsIntegerPlaceholdersAndShowsTheRestAsWritten)
{
    const FormatCase cases[] = {
        {L"Loading study %d of %d", {2, 5}, L"Loading study 2 of 5"},
        {L"%d MB received", {1}, L"1 MB received"},
        {L"%i %u", {-3, 7}, L"-3 7"},
        {L"[%5d|%-5d|%05d]", {42, 42, 42}, L"[   42|42   |00042]"},
        {L"%+d % d", {4, 4}, L"+4  4"},
        {L"%.3d", {7}, L"007"},
        {L"%x %X %#x %o", {255, 255, 255, 8}, L"ff FF 0xff 10"},
        // Without a 64-bit length letter a number is the text's int; with one it is whole.
        {L"%d %I64d %lld", {5000000000LL, 5000000000LL, 5000000000LL}, L"705032704 5000000000 5000000000"},
        {L"%u", {-1}, L"4294967295"},
        {L"%ld %hd %zd", {12, 13, 14}, L"12 13 14"},
        // Other conversions are never formatted: the numbers go on to the next integer.
        {L"Study %s of %d", {1, 2}, L"Study %s of 1"},
        {L"%n%p%f%c", {1}, L"%n%p%f%c"},
        {L"100%% done", {}, L"100% done"},
        // Placeholders beyond the numbers given, and a lone '%' at the end.
        {L"%d of %d", {3}, L"3 of %d"},
        {L"odd %", {1}, L"odd %"},
        {L"%-", {1}, L"%-"},
        // A width too large for any text is capped instead of filling memory.
        {L"%999999999999d", {1}, nullptr},
    };
    for (const FormatCase& c : cases) {
        const std::wstring format = c.format;
        SCOPED_TRACE(std::string(format.begin(), format.end()));
        const std::wstring text = FormatPackText(c.format, c.numbers);
        if (c.expected == nullptr) {
            EXPECT_LE(text.size(), 1024u);
            EXPECT_EQ(text.back(), L'1');
        } else {
            EXPECT_EQ(text, c.expected);
        }
    }
}

}
