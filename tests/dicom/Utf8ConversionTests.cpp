/*
 * Pins down the conversion between UTF-8 and wide strings in both directions, above all for
 * malformed input. Decoding turns a broken sequence into U+FFFD, and the tables fix how many bytes
 * each kind of fault consumes. Surrogates are treated unevenly on purpose of the tables: a pair is
 * joined into one code point when encoding, while a lone one passes through as three bytes in
 * either direction.
 */
#include "dicom/Utf8Conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Conversion, DecodesWellFormedAndReplacesMalformedSequences)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // The byte count consumed decides what survives a fault: E2 41 42 fails at its second byte, so
    // E2 and "A" become one U+FFFD and "B" remains. Literals are split, as in "\xC3" "A", because
    // a hex escape would otherwise swallow the letters A and B as further digits. Strings holding
    // a zero byte need an explicit length.
    const Case cases[] = {
        {"ascii", "AZ", L"AZ"},
        {"two bytes", "\xC3\xA9", L"\u00E9"},
        {"overlong NUL", std::string("\xC0\x80", 2), L"\uFFFD"},
        {"two-byte lead takes its second byte even when not continuation", "\xC3" "A" "B", L"\uFFFDB"},
        {"stray continuation", "\x80" "A", L"\uFFFDA"},
        {"lead F8", "\xF8" "A", L"\uFFFDA"},
        {"euro", "\xE2\x82\xAC", L"\u20AC"},
        {"ends inside three bytes", "\xE2\x82", L"\uFFFD"},
        {"three bytes, bad second: two consumed", "\xE2" "A" "B", L"\uFFFDB"},
        {"three bytes, bad third: three consumed", "\xE2\x82" "A" "B", L"\uFFFDB"},
        {"overlong three bytes", "\xE0\x80\xAF" "x", L"\uFFFDx"},
        {"surrogate value kept", "\xED\xA0\xBD", std::wstring(1, static_cast<wchar_t>(0xD83D))},
        {"four bytes", "\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"four bytes beyond U+10FFFF", "\xF4\x90\x80\x80" "x", L"\uFFFDx"},
        {"four bytes, bad third: three consumed", "\xF0\x9F" "A" "B", L"\uFFFDB"},
        {"zero byte inside the range", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"ends after lead", "A\xC3", L"A\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old content shows that the output is replaced, not appended to.
        std::wstring out = L"old";
        Utf8ToWide(c.bytes.data(), c.bytes.size(), out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Utf8Conversion, NullBytesGiveEmptyOutput)
{
    std::wstring out = L"old";
    Utf8ToWide(nullptr, 5, out);
    EXPECT_TRUE(out.empty());
}

TEST(Utf8Conversion, EncodesCodePointsSurrogatesAndOutOfRangeValues)
{
    struct Case {
        const char* name;
        std::wstring text;
        std::string expected;
    };
    const auto unit = [](std::uint32_t v) { return static_cast<wchar_t>(v); };
    // The pair D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, the same four bytes as
    // the single code point. A value of 0x110000 is out of range and becomes the three bytes of
    // U+FFFD.
    const Case cases[] = {
        {"ascii", L"Az", "Az"},
        {"two bytes", L"\u00E9", "\xC3\xA9"},
        {"three bytes", L"\u20AC", "\xE2\x82\xAC"},
        {"code point above U+FFFF", std::wstring(1, unit(0x1F600)), "\xF0\x9F\x98\x80"},
        {"surrogate pair", std::wstring{unit(0xD83D), unit(0xDE00)}, "\xF0\x9F\x98\x80"},
        {"lone high surrogate", std::wstring(1, unit(0xD83D)), "\xED\xA0\xBD"},
        {"lone low surrogate", std::wstring(1, unit(0xDE00)), "\xED\xB8\x80"},
        {"high then no low", std::wstring{unit(0xD83D), L'A'}, "\xED\xA0\xBD" "A"},
        {"beyond U+10FFFF", std::wstring(1, unit(0x110000)), "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WideToUtf8String(c.text), c.expected);
    }
}

TEST(Utf8Conversion, CountMinusOneStopsAtZeroWhileExplicitCountKeepsIt)
{
    // With -1 the text ends at the first zero, giving "a"; with a count of 3 the zero is content,
    // giving a, 0, b.
    const wchar_t text[] = {L'a', 0, L'b', 0};
    std::string out = "old";
    WideToUtf8(text, -1, out);
    EXPECT_EQ(out, "a");
    WideToUtf8(text, 3, out);
    EXPECT_EQ(out, std::string("a\0b", 3));
    WideToUtf8(text, 0, out);
    EXPECT_TRUE(out.empty());
    WideToUtf8(nullptr, 3, out);
    EXPECT_TRUE(out.empty());
}

TEST(Utf8Conversion, PointerWrapperHandlesNullAndEmpty)
{
    EXPECT_EQ(WideToUtf8Ptr(nullptr), "");
    EXPECT_EQ(WideToUtf8Ptr(L""), "");
    EXPECT_EQ(WideToUtf8Ptr(L"\u00C5s"), "\xC3\x85s");
    EXPECT_EQ(WideToUtf8String(L""), "");
}

}
