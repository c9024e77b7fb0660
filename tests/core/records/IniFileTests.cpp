#include "core/records/IniFile.h"

#include "tests/core/records/TaggedDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct Value {
    std::int32_t code = 0;
    std::uint32_t kind = 99;
    std::string bytes; // every terminator included
    std::uint32_t line = 0;
};

Value Get(const IniFile& ini, const IniFile::Block* container, const std::string& name)
{
    Value v;
    const char* value = nullptr;
    std::uint32_t size = 0;
    v.code = ini.GetValue(container, name, &v.kind, &value, &size, &v.line);
    if (v.code == 0)
        v.bytes.assign(value, size);
    return v;
}

std::int32_t Syntax(std::uint32_t base, std::uint32_t line)
{
    return static_cast<std::int32_t>(base + line);
}

TEST(IniFile, ValuesAreUnquotedAndCommentsDropped)
{
    struct Case { const char* name; std::string line; std::string value; };
    const Case cases[] = {
        {"comment after blanks", "k = value   # note", std::string("value\0", 6)},
        {"hash inside quotes", "k = \"a # b\"", std::string("a # b\0", 6)},
        {"blanks inside quotes kept", "k = \"  x  \"", std::string("  x  \0", 6)},
        {"two quoted parts joined", "k = \"ab\" \"cd\"", std::string("abcd\0", 5)},
        {"hex escape 41", "k = \"\\x41\"", std::string("A\0", 2)},
        {"hex escape 4a", "k = \"\\x4a\"", std::string("J\0", 2)},
        {"tab escape", "k = \"a\\tb\"", std::string("a\tb\0", 4)},
        {"octal escape, next character kept", "k = \"\\101B\"", std::string("AB\0", 3)},
        {"escaped quote and backslash", "k = \"\\\"\\\\\"", std::string("\"\\\0", 3)},
        {"value on the next line", "k =\n\n   next", std::string("next\0", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        ASSERT_EQ(ini.Parse(c.line, {}), 0);
        const Value v = Get(ini, nullptr, "k");
        ASSERT_EQ(v.code, 0);
        EXPECT_EQ(v.kind, kIniKindValue);
        EXPECT_EQ(v.bytes, c.value);
        EXPECT_EQ(v.line, 2u);
    }
}

TEST(IniFile, ListsRawBlocksAndGroups)
{
    const std::string text = "[S]\n"
                             "list = {\n a\n b\n}\n"
                             "empty = {\n}\n"
                             "raw = [[\n  # kept as written\n\nx = 1\n  ]]\n"
                             "none = [[\n]]\n"
                             "group = {\nx = 1\n}\n"
                             "after = 2\n";
    IniFile withSection;
    ASSERT_EQ(withSection.Parse(text, {}), 0);
    EXPECT_EQ(Get(withSection, nullptr, "S").code, kIniNotFound); // containers are not values
    EXPECT_EQ(Get(withSection, nullptr, "list").code, kIniNotFound); // inside the section

    // The same entries at the top level, where the root can be asked for them.
    IniFile top;
    ASSERT_EQ(top.Parse(text.substr(4), {}), 0);
    struct Case { const char* name; std::string bytes; std::uint32_t kind; };
    const Case cases[] = {
        {"list", std::string("a\0b\0\0", 5), kIniKindList},
        {"empty", std::string("\0\0", 2), kIniKindList},
        {"raw", std::string("  # kept as written\0\0x = 1\0\0", 28), kIniKindList},
        {"none", std::string("\0", 1), kIniKindList},
        {"after", std::string("2\0", 2), kIniKindValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value v = Get(top, nullptr, c.name);
        ASSERT_EQ(v.code, 0);
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.bytes, c.bytes);
    }
    EXPECT_EQ(Get(top, nullptr, "group").code, kIniNotFound);
    EXPECT_EQ(Get(top, nullptr, "x").code, kIniNotFound); // inside the group
}

TEST(IniFile, PlainLinesTurnASectionIntoAList)
{
    IniFile ini;
    ASSERT_EQ(ini.Parse("[S]\nk = 1\n", {}), 0);
    // A section followed by plain lines becomes a list with the section's name.
    ASSERT_EQ(ini.Parse("[L]\nfirst line\nsecond = with equals\n}\n", {}), 0);
    const Value list = Get(ini, nullptr, "L");
    ASSERT_EQ(list.code, 0);
    EXPECT_EQ(list.kind, kIniKindList);
    EXPECT_EQ(list.bytes, std::string("first line\0second = with equals\0}\0\0", 35));
    // A later parse adds to the tree; names from the earlier one count as duplicates.
    EXPECT_EQ(ini.Parse("[S]\n", {}), Syntax(kIniDuplicateName, 2));
}

TEST(IniFile, SyntaxFailuresCarryTheLineCounter)
{
    struct Case { const char* name; std::string text; std::int32_t expected; };
    const Case cases[] = {
        {"line starts with =", "a = 1\n= 2\n", Syntax(kIniSyntaxError, 3)},
        {"line starts with {", "{\n", Syntax(kIniSyntaxError, 2)},
        {"section header not closed", "[S\n", Syntax(kIniSyntaxError, 2)},
        {"text after an opening brace", "a = { x\n", Syntax(kIniSyntaxError, 2)},
        {"text after a closing brace", "g = {\nx = 1\n} y\n", Syntax(kIniSyntaxError, 4)},
        {"section inside a group in a section", "[S]\ng = {\nx = 1\n[T]\n", Syntax(kIniNestedSection, 5)},
        {"two sections with one name", "[S]\n[S]\n", Syntax(kIniDuplicateName, 3)},
        {"two keys with one name", "a = 1\n\na = 2\n", Syntax(kIniDuplicateName, 4)},
        {"stray brace in a section", "[S]\n}\n", Syntax(kIniUnbalancedBrace, 3)},
        {"open quote", "a = \"x\n", Syntax(kIniOpenQuote, 2)},
        {"key at the end of the text", "a =\n", Syntax(kIniUnexpectedEnd, 2)},
        {"list never closed", "a = {\nx\n", Syntax(kIniUnexpectedEnd, 3)},
        {"raw block never closed", "a = [[\nx\n", Syntax(kIniUnexpectedEnd, 3)},
        {"group in a section never closed", "[S]\ng = {\nx = 1\n", Syntax(kIniUnexpectedEnd, 4)},
        {"plain line outside any section", "plain\n", Syntax(kIniUnexpectedEnd, 2)},
        {"error on the third line", "a = 1\nb = 2\n= 3\n", Syntax(kIniSyntaxError, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        EXPECT_EQ(ini.Parse(c.text, {}), c.expected);
    }
}

TEST(IniFile, AcceptedOddities)
{
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"stray brace before any section", "}\na = 1\n"},
        {"group at the top never closed", "g = {\nx = 1\n"},
        {"byte order mark", "\xEF\xBB\xBF" "a = 1\n"},
        {"carriage return and line feed", "z = 0\r\na = 1\r\n"},
        {"lone carriage returns", "z = 0\ra = 1\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini;
        EXPECT_EQ(ini.Parse(c.text, {}), 0);
    }
    IniFile ini;
    ASSERT_EQ(ini.Parse("\xEF\xBB\xBF" "z = 0\r\na = 1\rb = 2\n", {}), 0);
    const Value b = Get(ini, nullptr, "b");
    EXPECT_EQ(b.bytes, std::string("2\0", 2));
    EXPECT_EQ(b.line, 4u);
    EXPECT_EQ(Get(ini, nullptr, "\xEF\xBB\xBFz").code, kIniNotFound);
}

TEST(IniFile, EntriesBeforeAFailureStay)
{
    IniFile ini;
    EXPECT_EQ(ini.Parse("a = 1\n= 2\n", {}), Syntax(kIniSyntaxError, 3));
    EXPECT_EQ(Get(ini, nullptr, "a").code, 0);
    ini.Clear();
    EXPECT_EQ(ini.GetValue(nullptr, "a", nullptr, nullptr, nullptr, nullptr), kIniBadNode);
    EXPECT_EQ(ini.Parse("a = 1\n", {}), 0); // a header is created again
    EXPECT_EQ(Get(ini, nullptr, "a").code, 0);
    IniFile::Block bogus;
    bogus.marker = 0x12345678;
    EXPECT_EQ(ini.Parse("b = 1\n", {}, &bogus), kIniBadNode);
    EXPECT_EQ(ini.GetValue(&bogus, "a", nullptr, nullptr, nullptr, nullptr), kIniBadNode);
}

TEST(IniFile, DeeplyNestedGroupsAreFreedWithoutRecursion)
{
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "g" + std::to_string(i) + " = {\n";
    text += "x = 1\n";
    IniFile ini;
    // Only the outermost group lies at the top, so the open inner ones end the text in error;
    // what matters here is that the deep tree is built and freed.
    EXPECT_EQ(static_cast<std::uint32_t>(ini.Parse(text, {})) & 0xF0000000u, kIniUnexpectedEnd);
}

TEST(IniFile, DamagedTextsAreRejectedOrRead)
{
    const std::string valid = "\xEF\xBB\xBF" "top = \"a\\x41\\101 # c\"  # note\r\n[S]\nlist = {\n a\n \"b\"\n}\n"
                              "raw = [[\n  text\n]]\ng = {\ny = \"q\"\n}\n[L]\nplain\n";
    const recordstest::Bytes bytes(valid.begin(), valid.end());
    const auto load = [](const recordstest::Bytes& variant) {
        const std::string text(variant.begin(), variant.end());
        IniFile ini;
        const std::int32_t code = ini.Parse(text, {});
        if (code >= 0)
            Get(ini, nullptr, "top");
        return code >= 0;
    };
    {
        IniFile ini;
        ASSERT_EQ(ini.Parse(valid, {}), 0);
        // \x41 and \101 are both "A"; the quoted "#" is text, the one after the quotes a comment.
        EXPECT_EQ(Get(ini, nullptr, "top").bytes, std::string("aAA # c\0", 8));
    }
    const recordstest::SweepOutcome outcome = recordstest::SweepDamagedVariants(bytes, 0x5EED0176u, 2000, load);
    // A text has no length of its own: a cut after a whole line outside any group still reads,
    // a cut inside a quote, a group or a raw block never does.
    struct Cut {
        const char* after;
        bool read;
    };
    const Cut cuts[] = {
        {"top = \"a\\x41", false},
        {"# note\r\n", true},
        {"[S]\n", true},
        {"list = {\n a\n", false},
        {"raw = [[\n  text\n", false},
        {"y = \"q", false},
        {"y = \"q\"\n", false},
        {"[L]\n", true},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.after);
        const std::size_t at = valid.find(cut.after);
        ASSERT_NE(at, std::string::npos);
        const std::size_t length = at + std::strlen(cut.after);
        EXPECT_EQ(std::count(outcome.acceptedCuts.begin(), outcome.acceptedCuts.end(), length), cut.read ? 1 : 0);
    }
    EXPECT_GT(outcome.acceptedFlips, 0);
    EXPECT_GT(outcome.refusedFlips, 0);
}

}
