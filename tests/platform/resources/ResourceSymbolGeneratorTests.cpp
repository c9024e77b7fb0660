/*
 * Runs the symbol generator as a separate program and checks its exit status, its messages and the
 * header it writes. Each test gets a folder of its own, where the list, the output and the error
 * text lie under fixed names. Generate writes the list, starts the program through the shell and
 * collects the result, and Read fetches the output for the text searches. Output from an earlier
 * run stays in the folder, which the test for unchanged lists depends on.
 */
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// What one run of the generator gave: its exit status and what it printed on stderr.
struct GeneratorRun {
    // A value other than 0 counts as failure. std::system gives the shell's wait status, not the
    // bare exit code, so the tests compare it only with 0.
    int status = -1;
    std::string errors;
};

class ResourceSymbolGenerator : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qv-resource-symbols-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    GeneratorRun Generate(const char* mode, const std::string& list)
    {
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the generator reads it.
        std::ofstream(m_folder / "symbols.txt", std::ios::binary) << list;
        // The mode goes in unquoted while the paths stand in single quotes, so that spaces in them
        // don't split an argument. Messages go to a file that each run overwrites.
        const std::string command = "'" + qvtest::BesideThisProgram(QV_RESOURCE_SYMBOL_GENERATOR).string() + "' " + mode +
                                    " '" + (m_folder / "symbols.txt").string() + "' '" + Output().string() + "' 2> '" +
                                    (m_folder / "errors.txt").string() + "'";
        GeneratorRun run;
        run.status = std::system(command.c_str());
        run.errors = Read(m_folder / "errors.txt");
        return run;
    }

    std::filesystem::path Output() const { return m_folder / "out.h"; }

    // A file that can't be opened gives an empty string and no error, so a search for missing text
    // alone would also pass without any output.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_folder;
};

TEST_F(ResourceSymbolGenerator, RejectsListsThatWouldMakeWrongTables)
{
    struct Case {
        const char* what;
        const char* list;
        const char* error;
    };
    const Case cases[] = {
        {"a repeated number", "command 5 ID_A\ncommand 5 ID_B\n", ":2: the number 5 stands twice"},
        {"a repeated name", "string 5 IDS_A\nstring 6 IDS_A\n", ":2: the name IDS_A stands twice"},
        {"one name in two tables", "command 1 ID_A\nstring 2 ID_A\n", ":2: the name ID_A stands among the command"},
        {"a descending string", "string 7 IDS_A\nstring 6 IDS_B\n", ":2: the string symbols must ascend"},
        {"the number 0", "# a comment\ncommand 0 ID_A\n", ":2: no symbol may have the number 0"},
        {"a number beyond 32 bits", "command 3000000000 ID_A\n", "is not a signed 32-bit number"},
        {"a name with a hyphen", "dialog 100 IDD-A\n", "is not a symbol name"},
        {"an unknown kind", "sound 1 IDR_A\n", "unknown kind \"sound\""},
        {"a descending icon", "icon 1005 ErrorIcon\nicon 1001 WarningIcon\n", ":2: the icon symbols must ascend"},
        {"a repeated cursor number", "cursor 976 A\ncursor 976 B\n", ":2: the number 976 stands twice"},
        {"a repeated menu name", "menu 628 A\nmenu 771 A\n", ":2: the name A stands twice"},
        {"a fourth column other than the mark", "command 1 ID_A x\n", "expected \"<kind> <number> <name> [loaded]\""},
        {"a fifth column", "command 1 ID_A loaded x\n", "expected \"<kind> <number> <name> [loaded]\""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        const GeneratorRun run = Generate("--identifiers", item.list);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(item.error), std::string::npos) << run.errors;
        // The output is checked after each case in one folder, so it must stay absent throughout:
        // a single header written despite an error fails this and the cases after it.
        EXPECT_FALSE(std::filesystem::exists(Output()));
    }
}

TEST_F(ResourceSymbolGenerator, WritesConstantsButNotTheDialogResults)
{
    // Commands may come in any order (57665 before 212), unlike strings. The number 212 serves a
    // command and a string at once, since numbers must differ only within a kind. IDOK is in the
    // list but must not appear in the header.
    const std::string list = "command 1 IDOK\ncommand 57665 ID_APP_EXIT\ncommand 212 ID_RESET\n"
                             "dialog 100 IDD_ABOUTBOX\nstring -3 IDS_NEGATIVE\nstring 212 IDS_SAME_NUMBER\n";
    ASSERT_EQ(Generate("--identifiers", list).status, 0);
    const std::string header = Read(Output());
    for (const char* line : {"inline constexpr UINT ID_APP_EXIT = 57665;", "inline constexpr UINT ID_RESET = 212;",
                             "inline constexpr UINT IDD_ABOUTBOX = 100;", "inline constexpr UINT IDS_SAME_NUMBER = 212;"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    EXPECT_EQ(header.find("IDOK"), std::string::npos);

    // An unchanged list leaves the output untouched, so nothing that includes it is rebuilt.
    const auto written = std::filesystem::last_write_time(Output());
    // Setting the time back by an hour makes a rewrite visible even if both runs fall within one
    // tick of the file clock.
    std::filesystem::last_write_time(Output(), written - std::chrono::hours(1));
    ASSERT_EQ(Generate("--identifiers", list).status, 0);
    EXPECT_EQ(std::filesystem::last_write_time(Output()), written - std::chrono::hours(1));
    // A longer list must replace the file. The new number 300 comes after 212, so the strings
    // still ascend.
    ASSERT_EQ(Generate("--identifiers", list + "string 300 IDS_MORE\n").status, 0);
    EXPECT_NE(Read(Output()).find("IDS_MORE = 300;"), std::string::npos);
}

TEST_F(ResourceSymbolGenerator, KindsLoadedByNumberGiveNeitherConstantsNorTables)
{
    // One command and one string among seven symbols, with and without the "loaded" mark. The two
    // tables below must therefore have one record each, and the other five symbols must leave no
    // trace.
    const std::string list = "command 57665 ID_APP_EXIT\nstring 5 IDS_A\nmenu 128 MainFrameMenu loaded\n"
                             "cursor 976 ActionCursor\nicon 128 ProgramIcon loaded\nbitmap 7 ID_BITMAP\n"
                             "toolbar 402 ID_TOOLBAR\n";
    ASSERT_EQ(Generate("--identifiers", list).status, 0);
    const std::string header = Read(Output());
    EXPECT_NE(header.find("IDS_A = 5;"), std::string::npos);
    // The search is case-sensitive: "menu" and "icon" look for the kind words themselves, besides
    // the symbol names.
    for (const char* name : {"MainFrameMenu", "ActionCursor", "ProgramIcon", "ID_BITMAP", "ID_TOOLBAR", "menu", "icon"})
        EXPECT_EQ(header.find(name), std::string::npos) << name;

    ASSERT_EQ(Generate("--tables", list).status, 0);
    const std::string tables = Read(Output());
    EXPECT_NE(tables.find("std::array<ResourceSymbol, 1> kCommandRecords"), std::string::npos);
    EXPECT_NE(tables.find("std::array<ResourceSymbol, 1> kStringRecords"), std::string::npos);
    for (const char* name : {"MainFrameMenu", "ActionCursor", "ProgramIcon", "ID_BITMAP", "ID_TOOLBAR", "k Records"})
        EXPECT_EQ(tables.find(name), std::string::npos) << name;
}

}
