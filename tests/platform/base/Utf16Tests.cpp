/*
 * Converts between wide strings and UTF-16 in both directions, with well-formed text and with
 * surrogates that have no partner.
 */
#include "platform/base/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16, CarriesPlaneZeroAndSupplementaryCodePoints)
{
    const std::wstring wide = L"A\u00C4\U0001F600z";
    const std::u16string units = u"A\u00C4\U0001F600z";
    // Four code points make five units, because U+1F600 takes the pair D83D DE00.
    ASSERT_EQ(units.size(), 5u);
    EXPECT_EQ(platform::WideToUtf16(wide), units);
    EXPECT_EQ(platform::Utf16ToWide(units), wide);
    EXPECT_TRUE(platform::IsWellFormedUtf16(units));
}

TEST(Utf16, LoneSurrogatesBecomeTheReplacementCharacter)
{
    struct Case {
        const char* name;
        std::u16string units;
        std::wstring wide;
    };
    // Each lone surrogate costs one U+FFFD and decoding resumes at the next unit: in D83D D83D
    // DE00 the first is replaced and the other two still pair up.
    const Case cases[] = {
        {"high at the end", std::u16string{u'a', char16_t(0xD83D)}, L"a\uFFFD"},
        {"low alone", std::u16string{char16_t(0xDE00), u'b'}, L"\uFFFDb"},
        {"two highs", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, L"\uFFFD\U0001F600"},
        {"high before a letter", std::u16string{char16_t(0xD83D), u'c'}, L"\uFFFDc"},
        {"pair then a low", std::u16string{char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDE00)}, L"\U0001F600\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::Utf16ToWide(c.units), c.wide);
        EXPECT_FALSE(platform::IsWellFormedUtf16(c.units));
    }
    // 0x110000 is one past the last code point.
    EXPECT_EQ(platform::WideToUtf16(std::wstring{wchar_t(0xD800), wchar_t(0x110000)}), u"\uFFFD\uFFFD");
}
