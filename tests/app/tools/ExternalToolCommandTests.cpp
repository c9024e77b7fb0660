/*
 * Checks the path from a tool's command text to what is started: the text is cut at percent signs,
 * macro values are put in as pieces, and the pieces become either one command line or a list of
 * arguments. A piece is a text plus a flag that marks it as an inserted value rather than command
 * text. The tables compare both results over the same pieces, because the list must keep a value
 * whole even where splitting the line would not.
 */
#include "app/tools/ExternalToolCommand.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<ExternalToolCommandPiece>;
using Arguments = std::vector<std::wstring>;

const std::wstring kAccessionNumber = LR"(A 1"--x)";

std::string Narrow(const std::wstring& text)
{
    // Converts unit by unit, so it suits only the ASCII labels of the failure traces.
    return std::string(text.begin(), text.end());
}

}

TEST(ExternalToolCommand, CutsAtSinglePercentSignsAndKeepsDoubledOnes)
{
    struct Case {
        const wchar_t* command;
        Arguments parts;
    };
    // The parts do not tell whether they stood between percent signs: "%user%" and "user" both
    // give one part. Empty parts are dropped, so "%%%" is a kept "%" followed by a cut with
    // nothing after it.
    const Case cases[] = {
        {L"%user%", {L"user"}},
        {L"user", {L"user"}},
        {L"prog %dcmpath% -u %user%", {L"prog ", L"dcmpath", L" -u ", L"user"}},
        {L"prog 100%% %anum%", {L"prog 100% ", L"anum"}},
        {L"a%%%snum%%%b", {L"a%", L"snum%", L"b"}}, // read from the left: "%%" first
        {L"%%", {L"%"}},
        {L"%%%", {L"%"}},
        {L"%%%%", {L"%%"}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.command));
        EXPECT_EQ(CutExternalToolCommand(c.command), c.parts);
    }
}

TEST(ExternalToolCommand, QuotesSoThatSplittingGivesTheValueBack)
{
    struct Case {
        const wchar_t* value;
        const wchar_t* quoted;
    };
    // Backslashes are doubled only where a quote follows, the closing one included. In a\"b the
    // one backslash becomes two and a third escapes the quote, while the two in a\\b stay as they
    // are.
    const Case cases[] = {
        {L"", LR"("")"},
        {L"plain", LR"("plain")"},
        {LR"(C:\dir\)", LR"("C:\dir\\")"},
        {LR"(a"b)", LR"("a\"b")"},
        {LR"(a\"b)", LR"("a\\\"b")"},
        {LR"(a\\b)", LR"("a\\b")"},
        {LR"(end\\)", LR"("end\\\\")"},
        {L"with blank", LR"("with blank")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.value));
        EXPECT_EQ(QuoteCommandArgument(c.value), c.quoted);
        // The leading "p" takes the place of the program name, so the quoted value is split as an
        // ordinary argument.
        EXPECT_EQ(platform::SplitCommandLine(L"p " + QuoteCommandArgument(c.value)), (Arguments{L"p", c.value}));
    }
}

TEST(ExternalToolCommand, TextAndArgumentsOverBothQuotingSettings)
{
    struct Case {
        const char* what;
        Pieces pieces;
        bool quoteParams;
        const wchar_t* text;
        Arguments arguments;
    };
    const Pieces alone = {{L"prog ", false}, {kAccessionNumber, true}, {L" end", false}};
    const Pieces inText = {{L"prog --acc=", false}, {kAccessionNumber, true}, {L",z end", false}};
    const Pieces inQuotes = {{L"prog \"", false}, {kAccessionNumber, true}, {L"\" end", false}};
    const Pieces empty = {{L"prog ", false}, {L"", true}, {L" end", false}};
    const Pieces trailingBackslash = {{L"prog ", false}, {LR"(C:\dir\)", true}};
    // The setting changes the text but, apart from the empty value, not the arguments. An empty
    // value standing alone is an argument of its own when quoted and vanishes when not.
    const Case cases[] = {
        {"alone, quoted", alone, true, LR"(prog "A 1\"--x" end)", {L"prog", kAccessionNumber, L"end"}},
        {"alone, as it is", alone, false, LR"(prog A 1"--x end)", {L"prog", kAccessionNumber, L"end"}},
        {"in text, quoted", inText, true, LR"(prog --acc="A 1\"--x",z end)", {L"prog", L"--acc=" + kAccessionNumber + L",z", L"end"}},
        {"in text, as it is", inText, false, LR"(prog --acc=A 1"--x,z end)", {L"prog", L"--acc=" + kAccessionNumber + L",z", L"end"}},
        {"in the user's quotes, quoted", inQuotes, true, LR"(prog ""A 1\"--x"" end)", {L"prog", kAccessionNumber, L"end"}},
        {"in the user's quotes, as it is", inQuotes, false, LR"(prog "A 1"--x" end)", {L"prog", kAccessionNumber, L"end"}},
        {"empty, quoted", empty, true, LR"(prog "" end)", {L"prog", L"", L"end"}},
        {"empty, as it is", empty, false, L"prog  end", {L"prog", L"end"}},
        {"trailing backslash, quoted", trailingBackslash, true, LR"(prog "C:\dir\\")", {L"prog", LR"(C:\dir\)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ComposeExternalToolCommandLine(c.pieces, c.quoteParams), c.text);
        EXPECT_EQ(ComposeExternalToolArguments(c.pieces, c.quoteParams), c.arguments);
    }
}

TEST(ExternalToolCommand, PlainValuesGiveTheArgumentsOfTheCommandLineText)
{
    // Where the line's own quoting does what it is for, the arguments are the line's.
    const Pieces layouts[] = {
        {{L"prog ", false}, {L"CT123", true}, {L" end", false}},
        {{L"prog --acc=", false}, {L"CT123", true}, {L",z end", false}},
        {{L"\"/opt/my tool/run\" -p ", false}, {L"/data/a.dcm", true}},
    };
    for (const Pieces& pieces : layouts) {
        for (const bool quoteParams : {false, true}) {
            const std::wstring line = ComposeExternalToolCommandLine(pieces, quoteParams);
            SCOPED_TRACE(Narrow(line));
            EXPECT_EQ(ComposeExternalToolArguments(pieces, quoteParams), platform::SplitCommandLine(line));
        }
    }
    // Quoted, a value with blanks and quotes standing alone also gives the line's arguments.
    const Pieces alone = {{L"prog ", false}, {kAccessionNumber, true}, {L" end", false}};
    // Unquoted the two would differ here: the line breaks at the blank after "A", while the list
    // keeps the value in one argument.
    EXPECT_EQ(ComposeExternalToolArguments(alone, true), platform::SplitCommandLine(ComposeExternalToolCommandLine(alone, true)));
}
