/*
 * Converts between wide strings and UTF-8, from one to four bytes a character, and checks what
 * replaces malformed input.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, EncodesAndDecodesEveryLengthOfSequence)
{
    struct Case {
        const wchar_t* wide;
        const char* utf8;
    };
    const Case cases[] = {
        {L"abc", "abc"},
        {L"M\u00FCller", "M\xC3\xBC" "ller"},
        {L"\u5C71\u7530", "\xE5\xB1\xB1\xE7\x94\xB0"},
        {L"\U0001F600", "\xF0\x9F\x98\x80"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(platform::WideToUtf8(c.wide), c.utf8);
        EXPECT_EQ(platform::Utf8ToWide(c.utf8), c.wide);
    }
}

TEST(Utf8, ReplacesWhatCannotBeCarried)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::wstring wide;
    };
    // One U+FFFD stands for each byte that cannot be used, so the cut E5 B1 gives two and the
    // encoded surrogate three. The literal is split before "b" because b is a hex digit and would
    // join the \x80 escape.
    const Case cases[] = {
        {"lone continuation byte", "a\x80" "b", L"a\uFFFDb"},
        {"cut sequence at the end", "a\xE5\xB1", L"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::Utf8ToWide(c.utf8), c.wide);
    }
    // EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(platform::WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
}
