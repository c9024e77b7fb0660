// The generator of the built-in layouts run on small tables: what it refuses, with the line named,
// before it writes anything, and the bytes it writes for the program's data pack. (What it writes
// from the shipped tables is read in BuiltInLayoutsTests.cpp and in the workspace's
// BuiltInTable*Tests.cpp.)
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// What one run left behind, copied out of the files so that a later run in the same folder cannot
// change it. The output stays empty when no file was written.
struct GeneratorRun {
    // The raw result of std::system, not a plain exit code, so the tests compare it with zero
    // only. The initial -1 is also what std::system returns when it cannot start a child process.
    int status = -1;
    std::string errors;
    bool wroteOutput = false;
    std::string output;
};

// Runs the generator as a separate process, the way a build step would, and judges it by its
// status, its error stream and the file it writes. Each test has a folder of its own, so tests
// running side by side do not meet.
class LayoutBlockGenerator : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qv-layouts-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // The array source, or with `binary` the raw bytes of the table's one block.
    GeneratorRun Generate(const std::string& table, bool binary = false)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the table before the generator starts reading it.
        std::ofstream(m_folder / "table.txt", std::ios::binary) << table;
        // Several tests call this more than once in the same folder. Without the removal, the
        // output of an earlier run would make a refused table look as if it had been written.
        // Removing a file that is not there is no error.
        std::filesystem::remove(m_folder / "out.cpp");
        // Gives '<generator>' --binary '<table>' '<output>' 2> '<errors>', the option being left
        // out for the array source. The quotes keep paths with blanks whole, and the redirection
        // empties the error file for each run.
        const std::string command = "'" + qvtest::BesideThisProgram(QV_GENERATE_LAYOUT_BLOCKS).string() + "' " +
                                    (binary ? "--binary '" : "'") + (m_folder / "table.txt").string() + "' '" +
                                    (m_folder / "out.cpp").string() + "' 2> '" + (m_folder / "errors.txt").string() +
                                    "'";
        GeneratorRun run;
        // Returns only after the generator has ended, so the files read below are complete.
        run.status = std::system(command.c_str());
        std::ifstream in(m_folder / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        run.errors = text.str();
        // Looked up on disk and not concluded from the status, so that a run which fails after
        // creating its file is noticed.
        run.wroteOutput = std::filesystem::exists(m_folder / "out.cpp");
        if (run.wroteOutput) {
            std::ifstream source(m_folder / "out.cpp", std::ios::binary);
            std::ostringstream written;
            written << source.rdbuf();
            run.output = written.str();
        }
        return run;
    }

    // Set by SetUp. The table, output and error files keep the same names in it from run to run.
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

// Each case spoils one thing in an otherwise small table and expects a failing status, the message
// with its line number, and no output file.
TEST_F(LayoutBlockGenerator, RefusesTablesThatNoReaderCouldTakeNamingTheLine)
{
    // A complete body for the cases whose error lies elsewhere. The last two groups of cases that
    // alter the screen line cut off its first line and put their own in front of the rest.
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
         "line 2: the fixed-field form is written in versions 7 and 8 only"},
        {"a content kind in version 7", TableWith("layout ver 7", onePane), "line 2: version 7 stores no content kind"},
        {"a second name in the fixed form", TableWith("layout ver 8", "        name Again\n" + onePane),
         "line 5: the fixed-field form stores one name"},
        {"ids on some segments only",
         TableWith("layout ver 8", "        screen kind 0\n"
                                   "            segment grid 2 1\n"
                                   "                segment id 2\n"
                                   "                    view\n"
                                   "                segment\n"
                                   "                    view\n"),
         "line 2: give every segment its id, or none to number them breadth first"},
        {"boundaries of the wrong count",
         TableWith("layout ver 8", "        screen kind 0\n"
                                   "            segment grid 1 3 rows-at 0.5\n"
                                   "                segment\n                    view\n"
                                   "                segment\n                    view\n"
                                   "                segment\n                    view\n"),
         "line 6: 'rows-at' gives 2 boundaries"},
        {"boundaries out of order",
         TableWith("layout ver 8", "        screen kind 0\n"
                                   "            segment grid 3 1 columns-at 0.6/0.3\n"
                                   "                segment\n                    view\n"
                                   "                segment\n                    view\n"
                                   "                segment\n                    view\n"),
         "line 6: 'columns-at' ascends strictly between 0 and 1"},
        {"a quoted name without its closing quote",
         "block Block\n    layout LAY 10\n        name \"  open\n        uid 1.2.3\n" + onePane,
         "line 3: a quoted name ends with its quote"},
        {"a record form before version 10", TableWith("layout LAY 9 reader 9", onePane),
         "line 2: the record form starts with version 10"},
        {"an unknown key",
         TableWith("layout ver 8", "        screen kind 0 colour 3\n" + onePane.substr(onePane.find('\n') + 1)),
         "line 5: unknown key 'colour'"},
        {"a value that is no number",
         TableWith("layout ver 8", "        screen aspect 1.0 wide kind 0\n" + onePane.substr(onePane.find('\n') + 1)),
         "line 5: 'wide' is no number"},
    };
    // The checks in the loop are non-fatal, so one case that fails does not hide the others; the
    // trace names the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeneratorRun run = Generate(c.table);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(run.wroteOutput) << "nothing is written from a table with an error";
    }
    // The same layout well formed is written.
    const GeneratorRun good = Generate(TableWith("layout ver 8", onePane));
    // Shows that the refusals above come from what each case spoiled, not from the shared lines or
    // from a generator that cannot be run.
    EXPECT_EQ(good.status, 0) << good.errors;
    EXPECT_TRUE(good.wroteOutput);
}

TEST_F(LayoutBlockGenerator, NumbersAreDecimalUnlessWrittenInHexadecimal)
{
    // A leading zero does not make a number octal: "010" is ten, as "0x0A" is.
    const auto withSlot = [](const std::string& slot) {
        // The slot is passed as text, so each spelling reaches the generator unchanged.
        return TableWith("layout ver 8", "        screen kind 0\n"
                                         "            segment id 1\n"
                                         "                view slot " +
                                             slot + "\n");
    };
    // The yardstick for the other spellings. The status checks are fatal because two refused runs
    // would both have empty output and compare equal.
    const GeneratorRun ten = Generate(withSlot("10"));
    ASSERT_EQ(ten.status, 0) << ten.errors;
    for (const char* slot : {"010", "0x0A"}) {
        SCOPED_TRACE(slot);
        const GeneratorRun run = Generate(withSlot(slot));
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, ten.output);
    }
    // Eight is what "010" would be if read as octal. Were the slot not stored, all the outputs
    // would agree and the comparisons above would prove nothing.
    const GeneratorRun eight = Generate(withSlot("8"));
    EXPECT_NE(eight.output, ten.output) << "the slot reaches the bytes";
}

// Appends four bytes, lowest first, whatever the byte order of the machine: 7 becomes 07 00 00 00.
// The unsigned cast makes -1 come out as four FF bytes.
void PutGeneratedInt(std::string& out, std::int32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
}

void PutGeneratedDouble(std::string& out, double value)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern, not the numeric value. With the usual 64-bit format, 1.0 is
    // 3FF0000000000000 and is appended as six zero bytes, then F0 and 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<char>(bits >> shift));
}

// Builds the expected block field by field, in the order the bytes are stored, and compares it as
// a whole.
TEST_F(LayoutBlockGenerator, WritesTheVersion7FixedFormAsRawBytes)
{
    // One pane of two cells on the main frame's monitor, the other monitor without a working area.
    const std::string table = "block Block\n"
                              "    layout ver 7\n"
                              "        name AB\n"
                              "        uid 1.2\n"
                              "        screen monitor 1 1 kind 0\n"
                              "            segment\n"
                              "                view cells 2 1 orientation 18\n"
                              "        screen monitor 2 1 aspect 1.0 0.8 kind 2\n";
    const GeneratorRun run = Generate(table, true);
    ASSERT_EQ(run.status, 0) << run.errors;
    // No total length; the 256-byte UID field zero-padded; the name's length and its units with
    // the terminator; the screens; a segment without record length or orientation; views of
    // orientation, column, row and pinned, without content kind.
    std::string expected = "ver";
    PutGeneratedInt(expected, 7);
    expected += "1.2";
    // The three characters of the UID and these 253 zeros make up the 256 bytes.
    expected.append(253, '\0');
    // Counts two-byte units, not bytes: A, B and the terminator are 3 units, hence the 6 bytes
    // that follow.
    PutGeneratedInt(expected, 3);
    // The length has to be given, because the literal holds zeros and would otherwise end after
    // the A.
    expected += std::string("A\0B\0\0\0", 6);
    PutGeneratedInt(expected, 2);
    // The values are the monitor columns of the two screens, which count from 1; both are in row
    // 1.
    for (const std::int32_t column : {1, 2}) {
        PutGeneratedInt(expected, column);
        PutGeneratedInt(expected, 1);
        // The first two reals are the aspect: the first screen names none and gets 1.0 and 1.0,
        // the second gives 1.0 and 0.8. The table does not mention the other four.
        for (const double real : {1.0, column == 1 ? 1.0 : 0.8, 0.0, 0.0, 1.0, 1.0})
            PutGeneratedDouble(expected, real);
        PutGeneratedInt(expected, column == 1 ? 0 : 2);
        // A screen of kind 2 holds no segment, so its bytes end with the kind. Leaving the loop is
        // enough because it is the last screen.
        if (column == 2)
            break;
        for (const std::int32_t value : {-1, -1, -1, 1, 1, 1})
            PutGeneratedInt(expected, value); // link, group, id 1, one column, one row
        PutGeneratedDouble(expected, 1.0);
        PutGeneratedDouble(expected, 1.0);
        for (const std::int32_t value : {0, 1, 1, 0, 1, 2})
            PutGeneratedInt(expected, value); // cell order, both scroll steps, two views
        // The single line "view cells 2 1" becomes two view records, whose columns count from 0,
        // unlike those of the monitors.
        for (const std::int32_t cell : {0, 1}) {
            for (const std::int32_t value : {18, cell, 0, 0})
                PutGeneratedInt(expected, value);
        }
        PutGeneratedInt(expected, 0); // no children
    }
    // The header takes 277 bytes, the two screens 60 each and the segment 100, so the block is 497
    // bytes long; a surplus byte at the end would fail too.
    EXPECT_EQ(run.output, expected);
}

// Writes the same two trees twice, once with ids and ends left to the generator and once with them
// spelled out, and expects identical bytes.
TEST_F(LayoutBlockGenerator, NumbersSegmentsBreadthFirstAndEndsThemAtTheirParentsBoundaries)
{
    // Two screens with trees: the numbering goes on from the first screen's into the second's.
    const auto table = [](const std::string& first, const std::string& second) {
        return "block Block\n    layout ver 8\n        name Tree\n        uid 1.2\n"
               "        screen monitor 1 1 kind 0\n" +
               first + "        screen monitor 2 1 kind 1\n" + second;
    };
    // Breadth first, the first root is 1, its rows are 2 to 4, the columns of row 2 are 5 to 7 and
    // those of row 4 are 8 and 9. The second root goes on with 10 and its children with 11 to 14.
    const std::string derived = table("            segment grid 1 3 rows-at 0.25/0.5\n"
                                      "                segment grid 3 1\n"
                                      "                    segment\n                        view\n"
                                      "                    segment\n                        view\n"
                                      "                    segment\n                        view\n"
                                      "                segment\n                    view\n"
                                      "                segment grid 2 1\n"
                                      "                    segment\n                        view\n"
                                      "                    segment\n                        view\n",
                                      "            segment grid 2 2\n"
                                      "                segment\n                    view\n"
                                      "                segment\n                    view\n"
                                      "                segment\n                    view\n"
                                      "                segment\n                    view\n");
    // A split gives where a segment ends across and down, as fractions of its parent. The
    // boundaries 0.25/0.5 end the rows at 0.25, 0.5 and 1.0; a grid without boundaries is divided
    // evenly, so three columns end at 1/3, 2/3 and 1. Children run row by row, as the 2 x 2 grid
    // shows. The thirds carry sixteen digits because the stored doubles have to agree to the last
    // bit.
    const std::string spelledOut =
        table("            segment id 1 grid 1 3\n"
              "                segment id 2 grid 3 1 split 1.0 0.25\n"
              "                    segment id 5 split 0.3333333333333333 1.0\n                        view\n"
              "                    segment id 6 split 0.6666666666666666 1.0\n                        view\n"
              "                    segment id 7 split 1.0 1.0\n                        view\n"
              "                segment id 3 split 1.0 0.5\n                    view\n"
              "                segment id 4 grid 2 1 split 1.0 1.0\n"
              "                    segment id 8 split 0.5 1.0\n                        view\n"
              "                    segment id 9 split 1.0 1.0\n                        view\n",
              "            segment id 10 grid 2 2\n"
              "                segment id 11 split 0.5 0.5\n                    view\n"
              "                segment id 12 split 1.0 0.5\n                    view\n"
              "                segment id 13 split 0.5 1.0\n                    view\n"
              "                segment id 14 split 1.0 1.0\n                    view\n");
    const GeneratorRun fromDerived = Generate(derived, true);
    // Fatal here and below, since two refused tables would both give empty output and pass the
    // comparison.
    ASSERT_EQ(fromDerived.status, 0) << fromDerived.errors;
    const GeneratorRun fromSpelledOut = Generate(spelledOut, true);
    ASSERT_EQ(fromSpelledOut.status, 0) << fromSpelledOut.errors;
    EXPECT_EQ(fromDerived.output, fromSpelledOut.output);
}

TEST_F(LayoutBlockGenerator, TheRecordFormStoresEveryNameInTurnAndTheBinaryOutputOneBlock)
{
    // The block line is left out so that the same text can serve for one block and for two. The
    // quotes make a name of blanks and an empty name possible.
    const std::string layout = "    layout LAY 10 reader 10\n"
                               "        name \"   \"\n"
                               "        name \"\"\n"
                               "        uid 1.2\n"
                               "        screen kind 0\n"
                               "            segment\n"
                               "                view\n";
    const GeneratorRun run = Generate("block Block\n" + layout, true);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The total length lies at bytes 11 to 14, so 15 bytes are the least that can be indexed
    // below.
    ASSERT_GE(run.output.size(), 15u);
    EXPECT_EQ(run.output.substr(0, 3), "LAY");
    // Put together lowest byte first: 2C 01 00 00 would be 44 + 256 = 300. The unsigned char cast
    // keeps bytes from 80 up from being extended with their sign.
    std::uint32_t total = 0;
    for (int i = 0; i < 4; ++i)
        total |= std::uint32_t{static_cast<unsigned char>(run.output[11 + i])} << (8 * i);
    // The length covers the whole block, the leading letters and the length field itself included.
    EXPECT_EQ(total, run.output.size());
    // Three blanks with their terminator, then the empty text right behind them.
    const std::string blanks("\x20\0\x20\0\x20\0\0\0", 8);
    const std::size_t first = run.output.find(blanks);
    // Fatal, because the position is used in the arithmetic below.
    ASSERT_NE(first, std::string::npos);
    // The blank name is stored once only, so the record looked at next is surely the one behind
    // it.
    EXPECT_EQ(run.output.find(blanks, first + 1), std::string::npos);
    // The empty name's record follows: its header byte, tag 81, length 2, the terminator.
    EXPECT_EQ(run.output.substr(first + blanks.size() + 1, 4), std::string("\x51\x02\0\0", 4));

    // The layout was accepted on its own above, so the refusal can only come from there being two
    // blocks.
    const GeneratorRun twoBlocks = Generate("block One\n" + layout + "block Two\n" + layout, true);
    EXPECT_NE(twoBlocks.status, 0);
    EXPECT_NE(twoBlocks.errors.find("the binary output holds one block; the table has 2"), std::string::npos)
        << twoBlocks.errors;
    EXPECT_FALSE(twoBlocks.wroteOutput);
}
}
