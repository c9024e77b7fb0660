// The generator of the built-in layouts run on small tables: what it refuses, with the line named,
// before it writes anything. (What it writes from the shipped table is read in
// BuiltInLayoutsTests.cpp.)
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct GeneratorRun {
    int status = -1;
    std::string errors;
    bool wroteOutput = false;
    std::string output;
};

class LayoutBlockGenerator : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qv-layouts-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    GeneratorRun Generate(const std::string& table)
    {
        std::ofstream(m_folder / "table.txt", std::ios::binary) << table;
        const std::string command = "'" + qvtest::BesideThisProgram(QV_GENERATE_LAYOUT_BLOCKS).string() + "' '" +
                                    (m_folder / "table.txt").string() + "' '" + (m_folder / "out.cpp").string() +
                                    "' 2> '" + (m_folder / "errors.txt").string() + "'";
        GeneratorRun run;
        run.status = std::system(command.c_str());
        std::ifstream in(m_folder / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        run.errors = text.str();
        run.wroteOutput = std::filesystem::exists(m_folder / "out.cpp");
        if (run.wroteOutput) {
            std::ifstream source(m_folder / "out.cpp");
            std::ostringstream written;
            written << source.rdbuf();
            run.output = written.str();
        }
        return run;
    }

    std::filesystem::path m_folder;
};

// A layout of one screen with one pane, the lines below `layout` given by each case.
std::string TableWith(const std::string& header, const std::string& body)
{
    return "block Block\n"
           "    " +
           header +
           "\n"
           "        name One pane\n"
           "        uid 1.2.3\n" +
           body;
}

TEST_F(LayoutBlockGenerator, RefusesTablesThatNoReaderCouldTakeNamingTheLine)
{
    const std::string onePane = "        screen kind 0\n"
                                "            segment id 1\n"
                                "                view slot 1\n";
    struct Case {
        const char* what;
        std::string table;
        const char* message;
    };
    const Case cases[] = {
        {"a grid with a child missing",
         TableWith("layout ver 8", "        screen kind 0\n"
                                   "            segment id 1 grid 2 1\n"
                                   "                segment id 2\n"
                                   "                    view\n"),
         "line 6: an inner segment holds columns x rows children"},
        {"a pane without a view", TableWith("layout ver 8", "        screen kind 0\n            segment id 1\n"),
         "line 6: a segment holds either views or child segments"},
        {"a tree on a monitor without a working area",
         TableWith("layout ver 8", "        screen kind 2\n            segment id 1\n                view\n"),
         "line 5: a screen of kind 2 holds no segment"},
        {"a UID that fills its whole field",
         "block Block\n    layout ver 8\n        name One pane\n        uid " + std::string(256, '1') + "\n" + onePane,
         "line 4: one UID of at most 255 characters"},
        {"a fixed form of another version", TableWith("layout ver 9", onePane),
         "line 2: the fixed-field form is written in version 8 only"},
        {"a record form before version 10", TableWith("layout LAY 9 reader 9", onePane),
         "line 2: the record form starts with version 10"},
        {"an unknown key",
         TableWith("layout ver 8", "        screen kind 0 colour 3\n" + onePane.substr(onePane.find('\n') + 1)),
         "line 5: unknown key 'colour'"},
        {"a value that is no number",
         TableWith("layout ver 8", "        screen aspect 1.0 wide kind 0\n" + onePane.substr(onePane.find('\n') + 1)),
         "line 5: 'wide' is no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratorRun run = Generate(c.table);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(run.wroteOutput) << "nothing is written from a table with an error";
    }
    // The same layout well formed is written.
    const GeneratorRun good = Generate(TableWith("layout ver 8", onePane));
    EXPECT_EQ(good.status, 0) << good.errors;
    EXPECT_TRUE(good.wroteOutput);
}

TEST_F(LayoutBlockGenerator, NumbersAreDecimalUnlessWrittenInHexadecimal)
{
    // A leading zero does not make a number octal: "010" is ten, as "0x0A" is.
    const auto withSlot = [](const std::string& slot) {
        return TableWith("layout ver 8", "        screen kind 0\n"
                                         "            segment id 1\n"
                                         "                view slot " +
                                             slot + "\n");
    };
    const GeneratorRun ten = Generate(withSlot("10"));
    ASSERT_EQ(ten.status, 0) << ten.errors;
    for (const char* slot : {"010", "0x0A"}) {
        SCOPED_TRACE(slot);
        const GeneratorRun run = Generate(withSlot(slot));
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, ten.output);
    }
    const GeneratorRun eight = Generate(withSlot("8"));
    EXPECT_NE(eight.output, ten.output) << "the slot reaches the bytes";
}
}
