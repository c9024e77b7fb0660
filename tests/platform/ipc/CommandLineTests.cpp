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

TEST(CommandLineSplitting, VerbatimValuesStayWholeInTheArgumentTheyStandIn)
{
    using Pieces = std::vector<platform::CommandLinePiece>;
    struct Case {
        const char* what;
        Pieces pieces;
        std::vector<std::wstring> arguments;
    };
    const Case cases[] = {
        {"blanks and quotes of a value split nothing", {{L"p ", false}, {LR"(A 1"--x)", true}}, {L"p", LR"(A 1"--x)"}},
        {"a value joins the literal text around it", {{L"p --a=", false}, {L"x y", true}, {L"z q", false}}, {L"p", L"--a=x yz", L"q"}},
        {"inside the line's quotes", {{L"p \"", false}, {L"x\" y", true}, {L" w\"", false}}, {L"p", L"x\" y w"}},
        {"a backslash before a value is literal", {{LR"(p a\)", false}, {L"\"b", true}}, {L"p", LR"(a\"b)"}},
        {"backslashes of a value escape nothing", {{L"p ", false}, {LR"(a\\)", true}, {L"\"b c\"", false}}, {L"p", LR"(a\\b c)"}},
        {"an empty value standing alone is an argument", {{L"p ", false}, {L"", true}, {L" x", false}}, {L"p", L"", L"x"}},
        {"the program may be a value", {{L"", true}, {L"/a b/prog", true}, {L" x", false}}, {L"/a b/prog", L"x"}},
        {"a blank value is an argument", {{L"p ", false}, {L" ", true}}, {L"p", L" "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::SplitCommandLine(c.pieces), c.arguments);
    }
}
