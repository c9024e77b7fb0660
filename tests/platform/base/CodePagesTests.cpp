#include "platform/base/CodePages.h"

#include <gtest/gtest.h>

TEST(CodePages, TextCrossesEachCodePageWithQuestionMarksForWhatItLacks)
{
    struct Case {
        UINT codePage;
        std::wstring wide;
        std::string narrow;     // the wide text in the code page
        std::wstring back;      // the narrow text read again
    };
    const Case cases[] = {
        {1252, L"Gr\u00FC\u00DFe \u20AC\u03A9", "Gr\xFC\xDF" "e \x80?", L"Gr\u00FC\u00DFe \u20AC?"},
        {1251, L"\u0416x\u00E4", "\xC6x?", L"\u0416x?"},
        {932, L"\u65E5a\U0001F600", "\x93\xFA" "a?", L"\u65E5a?"},
        {1252, L"", "", L""},
        // A code page the locales do not use keeps ASCII only.
        {437, L"ab\u00E4", "ab?", L"ab?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(platform::WideToCodePage(c.codePage, c.wide), c.narrow);
        EXPECT_EQ(platform::CodePageToWide(c.codePage, c.narrow), c.back);
    }
}

TEST(CodePages, BytesACodePageDoesNotDefineBecomeReplacementCharacters)
{
    // 0x81 is undefined in 1252; a lead byte of 932 at the end has lost its second byte.
    EXPECT_EQ(platform::CodePageToWide(1252, "a\x81" "b"), L"a\uFFFDb");
    EXPECT_EQ(platform::CodePageToWide(932, "a\x93"), L"a\uFFFD");
    EXPECT_EQ(platform::CodePageToWide(437, "a\xE4"), L"a\uFFFD");
}

TEST(CodePages, LongTextConvertsWhole)
{
    // Longer than one pass of the converter, with characters to replace along the way.
    std::wstring wide;
    std::string narrow;
    for (int i = 0; i < 3000; ++i) {
        wide += i % 7 == 0 ? L'\u03A9' : static_cast<wchar_t>(L'a' + i % 26);
        narrow += i % 7 == 0 ? '?' : static_cast<char>('a' + i % 26);
    }
    EXPECT_EQ(platform::WideToCodePage(1252, wide), narrow);
    EXPECT_EQ(platform::CodePageToWide(1252, narrow).size(), narrow.size());
}

TEST(CodePages, TheAnsiCodePageIsTheUserLocalesAlone)
{
    struct Case {
        const char* locale;
        UINT codePage;
    };
    const Case cases[] = {{"de_DE.UTF-8", 1252}, {"ru_RU.UTF-8", 1251}, {"ja_JP", 932}, {"C", 1252}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(GetACP(), c.codePage);
    }
    unsetenv("LC_ALL");
}
