/*
 * Wraps texts with a measuring function passed in by the test, so that the expected breaks follow
 * from character counts and no real font is involved. One test compares exact results for small
 * texts; the other checks the general rules on a very long one.
 */
#include "ui/dialogs/MessageTextWrapping.h"

#include "tests/ui/dialogs/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ten pixels a character: widths worked by hand from the character count.
int TenPerCharacter(std::wstring_view line)
{
    // Blanks and tabs measure ten as well, so a limit of 100 holds ten characters of any kind.
    return static_cast<int>(line.size()) * 10;
}

}

TEST(MessageTextWrapping, BreaksAtBlanksAndCutsLongWords)
{
    // A line may fill the limit exactly: "aaaa bbbb " with its blank is 100 and stays whole. After
    // "aaaaaaaaaa" the blank would make 110, so the line feed takes its place.
    const struct {
        const char* what;
        const wchar_t* text;
        int limit;
        const wchar_t* expected;
    } cases[] = {
        {"a line that fits stays", L"short words", 110, L"short words"},
        {"the blank stays at the end of the broken line", L"aaaa bbbb cccc", 100, L"aaaa bbbb \ncccc"},
        {"a blank that overflows becomes the break", L"aaaaaaaaaa bb", 100, L"aaaaaaaaaa\nbb"},
        {"several blanks stay together", L"aaaa   bbbbbbb", 100, L"aaaa   \nbbbbbbb"},
        {"a word wider than the limit is cut into full pieces", L"abcdefghijklmnopqrstuvwxy", 100,
         L"abcdefghij\nklmnopqrst\nuvwxy"},
        {"a long word after others starts its own line", L"ab abcdefghijklmnop", 100, L"ab \nabcdefghij\nklmnop"},
        {"the text's own line feeds stay, each line alone", L"aaaa bbbb cccc\nshort\n\nx", 100,
         L"aaaa bbbb \ncccc\nshort\n\nx"},
        {"a limit below one character keeps a character a line", L"abc", 5, L"a\nb\nc"},
        {"tabs count as blanks", L"aaaaa\tbbbbbb", 100, L"aaaaa\t\nbbbbbb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapMessageText(c.text, c.limit, &TenPerCharacter), c.expected);
    }
}

// Whatever the text, wrapping only adds line feeds or drops a run of blanks that overflows a
// line, and every line fits unless it is a single character.
TEST(MessageTextWrapping, LosesNoWordOfALongText)
{
    std::wstring text;
    // Word lengths run from 1 to 17 and the letters change on another cycle, so the breaks fall at
    // varied places. The final run of z has no blank and must be cut.
    for (int word = 0; word < 2000; ++word)
        text += std::wstring(static_cast<std::size_t>(1 + word % 17), static_cast<wchar_t>(L'a' + word % 26)) + L' ';
    text += std::wstring(100000, L'z');
    const std::wstring wrapped = WrapMessageText(text, 440, &TenPerCharacter);
    std::wstring joined;
    bool allFit = true;
    for (const std::wstring& line : qvtest::TextLines(wrapped)) {
        // An empty line counts as a failure too, since the text has no line feeds of its own.
        allFit = allFit && !line.empty() && TenPerCharacter(line) <= 440;
        joined += line;
    }
    EXPECT_TRUE(allFit);
    // Blanks are left out of both sides because wrapping may drop those that overflow a line.
    const auto withoutBlanks = [](std::wstring value) {
        std::erase(value, L' ');
        return value;
    };
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of over a hundred
    // thousand characters.
    EXPECT_TRUE(withoutBlanks(joined) == withoutBlanks(text)) << "a character of a word went missing";
}
