#include "platform/ipc/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLineSplitting, FollowsTheQuoteAndBackslashRules)
{
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> arguments;
    };
    // Worked by hand from the rules: the program ends at a blank unless quoted; 2n backslashes
    // before a quote give n and a toggling quote, 2n+1 give n and a literal quote.
    const Case cases[] = {
        {LR"("/a b/prog" x)", {L"/a b/prog", L"x"}},
        {LR"(p a\\"b)", {L"p", LR"(a\b)"}},
        {LR"(p a\\\\"b c")", {L"p", LR"(a\\b c)"}},
        {LR"(p a\"b)", {L"p", L"a\"b"}},
        {LR"(p a\b)", {L"p", LR"(a\b)"}},
        {LR"(p "unclosed x)", {L"p", L"unclosed x"}},
        {LR"(p a""b)", {L"p", L"ab"}},
        {L"  p\t a  \tb  ", {L"p", L"a", L"b"}},
        {LR"(p "")", {L"p", L""}},
        {LR"(C:\dir\prog.exe a)", {LR"(C:\dir\prog.exe)", L"a"}},   // backslashes in the program stay
        {LR"("/x/cur vex" 123 CPR_ABC)", {L"/x/cur vex", L"123", L"CPR_ABC"}},
        {L"", {}},
        {L"   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line: " << std::string(c.line, c.line + std::wcslen(c.line)));
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.arguments);
    }
}
