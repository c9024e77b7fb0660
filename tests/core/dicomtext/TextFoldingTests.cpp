#include "core/dicomtext/TextFolding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected values: the Latin-ASCII transliteration and simple lower case of Unicode, worked from
// the character names.
TEST(TextFolding, TransliteratesToAscii)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Gr\u00FC\u00DFe", L"Grusse"},
        {L"\u00C0\u00C4\u00E9", L"AAe"},
        {L"\u00A1\u00D7\u00B5", L"!*\u03BC"},
        {L"\u00A9\u00AE\u00AB\u00BB\u00B1", L"(C)(R)<<>>+/-"},
        {L"\u00BC\u00BD\u00BE", L" 1/4 1/2 3/4"},
        {L"\u00C6\u00E6\u00DE", L"AEaeTH"},
        {L"\u5C71\u7530 Upper", L"\u5C71\u7530 Upper"},  // ideographs and ASCII unchanged
        {L"\U0001F600", L"\U0001F600"},        // outside the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<unsigned>(c.text[0]));
        EXPECT_EQ(TextFolding::Transliterate(c.text), c.expected);
    }
    EXPECT_EQ(TextFolding::Transliterate(std::wstring(L"a\0b", 3)), std::wstring(L"a\0b", 3));
}

TEST(TextFolding, LowerCasesWideText)
{
    EXPECT_EQ(TextFolding::LowerCase(TextFolding::Transliterate(L"Gr\u00FC\u00DFe")), L"grusse");
    EXPECT_EQ(TextFolding::LowerCase(L"A\u00C0\u00DF\u00B5\u0391\u0416\u1E9E\uFF21\u5C71"),
              L"a\u00E0\u00DF\u00B5\u03B1\u0436\u00DF\uFF41\u5C71");
}

TEST(TextFolding, LowerCasesUtf8Text)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"\xC3\x84" "B", "\xC3\xA4" "b"},
        {"\xD0\x96", "\xD0\xB6"},                   // Cyrillic Zhe
        {"\xE1\xBA\x9E", "\xC3\x9F"},               // capital sharp s becomes two bytes
        {"\x80" "A", "\x80" "a"},                   // lone continuation byte copied
        {"\xC0\x81" "A", "\xC0\x81" "a"},           // overlong copied
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // four-byte sequence copied
        {"\xC3" "A", "\xC3" "a"},                   // broken sequence: lead copied, next byte read anew
        {"A\xC3", "a\xC3"},                         // cut by the end
        {"\xE5\xB1\xB1", "\xE5\xB1\xB1"},           // ideograph unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextFolding::LowerCaseUtf8(c.text), c.expected);
    }
}

}  // namespace
