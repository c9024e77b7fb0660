// The control-style assembler run on small sources and on the shipped ones: what it refuses, with
// the place named, and the bytes it writes.
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/StyleBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using styletest::Bytes;

// One run of the assembler as the tests judge it: Assemble fills both fields, then a test compares
// the status with 0 and searches or prints the error text. The initial -1 is not 0, so a run that
// was never made cannot pass for a success.
struct AssemblerRun {
    int status = -1;
    std::string errors;
};

// A file that cannot be opened yields an empty result instead of an error, so callers that must
// tell a missing file from an empty one check for existence first.
Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ControlStyleAssembler : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array,
        // and m_folder may be taken from it after the call.
        char pattern[] = "/tmp/qv-ctlstyle-XXXXXX";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test builds paths on
        // an empty m_folder and writes into the working directory.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Assembles the sources (paths) into `output` below the test's folder.
    AssemblerRun Assemble(const std::vector<std::filesystem::path>& sources, const std::string& output)
    {
        // The command goes through a shell. Single quotes keep paths with spaces in one piece,
        // which requires that no path contains a single quote itself.
        std::string command = "'" + qvtest::BesideThisProgram(QV_ASSEMBLE_CONTROL_STYLES).string() + "' --output '" +
                              (m_folder / output).string() + "' --script Styles.rc";
        for (const std::filesystem::path& source : sources)
            command += " '" + source.string() + "'";
        // std::system hands back a status and no output, so the error stream goes to a file. The
        // shell truncates that file on each run, so messages of an earlier run in the same test do
        // not linger.
        command += " 2> '" + (m_folder / "errors.txt").string() + "'";
        AssemblerRun run;
        // This is the raw value of std::system, not the exit code (on Linux an exit code of 1
        // arrives as 256), hence tests compare it with 0 and nothing else.
        run.status = std::system(command.c_str());
        std::ifstream in(m_folder / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        run.errors = text.str();
        return run;
    }

    // The fixed name source.ctl is the one the expected messages carry. A second call within a
    // test overwrites the source and reuses the folder "out".
    AssemblerRun AssembleText(const std::string& text)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the assembler opens it.
        std::ofstream(m_folder / "source.ctl", std::ios::binary) << text;
        return Assemble({m_folder / "source.ctl"}, "out");
    }

    // Directory iteration has no specified order, so a test must not depend on the order in which
    // the sources reach the assembler.
    static std::vector<std::filesystem::path> ShippedSources()
    {
        std::vector<std::filesystem::path> sources;
        for (const auto& entry :
             std::filesystem::directory_iterator(qvtest::BesideThisProgram(QV_CONTROL_STYLE_SOURCES)))
            if (entry.path().extension() == ".ctl")
                sources.push_back(entry.path());
        return sources;
    }

    std::filesystem::path m_folder;
};

TEST_F(ControlStyleAssembler, RefusesSourcesNamingFileAndLine)
{
    struct Case {
        const char* what;
        const char* source;
        const char* message; // a part of the message, after the file name
    };
    const Case cases[] = {
        {"unknown mnemonic", "SUB DRAW_X\n    CLEARSTOPS\n    PAINT 1, 2\n",
         "source.ctl:3: error: unknown mnemonic PAINT"},
        {"a mnemonic in lower case", "SUB DRAW_X\n  clearstops\n", "source.ctl:2: error: unknown mnemonic clearstops"},
        {"missing operand", "SUB DRAW_X\n\n  STOP 36\n", "source.ctl:3: error: STOP is missing an operand"},
        {"an empty operand", "SUB DRAW_X\n  TOSTRIP 1,\n", "source.ctl:2: error: TOSTRIP is missing an operand"},
        {"too many operands", "SUB DRAW_X\n  TOSTRIP 1, 2, 3\n", "source.ctl:2: error: TOSTRIP takes 2 operands"},
        {"a word above 16 bits", "SUB DRAW_X\n  TOSTRIP 65536, 0\n",
         "source.ctl:2: error: operand 65536 is out of range"},
        {"a channel above 255", "SUB DRAW_X\n  SETCOLOR 0, 10, 256, 0, 0, 255\n",
         "source.ctl:2: error: operand 256 is out of range"},
        {"grey above 255", "# a comment\nSUB DRAW_X\n  STOP 10, grey(256)\n",
         "source.ctl:3: error: operand grey(256) is out of range"},
        {"white above 255", "SUB DRAW_X\n  STOP 10, white(256)\n",
         "source.ctl:2: error: operand white(256) is out of range"},
        {"a key of the literal colours", "SUB DRAW_X\n  STOP 10, key(0xFE00)\n",
         "source.ctl:2: error: operand key(0xFE00)"},
        {"width far below", "SUB DRAW_X\n  TOSTRIP W-1023, 0\n", "source.ctl:2: error: operand W-1023 is out of range"},
        {"height two above", "SUB DRAW_X\n  TOSTRIP H+2, 0\n", "source.ctl:2: error: operand H+2 is out of range"},
        {"variable 22", "SUB DRAW_X\n  TOSTRIP V22, 0\n", "source.ctl:2: error: operand V22 is out of range"},
        {"user variable 0", "SUB DRAW_X\n  TOSTRIP U0, 0\n", "source.ctl:2: error: operand U0 is out of range"},
        {"variable offset 256", "SUB DRAW_X\n  TOSTRIP V0+256, 0\n",
         "source.ctl:2: error: operand V0+256 is out of range"},
        {"an unreadable operand", "SUB DRAW_X\n  TOSTRIP X, 0\n", "source.ctl:2: error: cannot read operand X"},
        {"a call number above 255", "SUB DRAW_X\n  CALL 256\n", "source.ctl:2: error: operand 256 is out of range"},
        {"a called name read as a number", "SUB DRAW_X\n  CALL AB\n",
         "source.ctl:2: error: a called name has at least 3"},
        {"END before the last instruction", "SUB DRAW_X\n  CLEARSTOPS\n  END\n  CLEARSTOPS\n",
         "source.ctl:4: error: END must be the last instruction"},
        {"an instruction outside a resource", "CLEARSTOPS\n", "source.ctl:1: error: CLEARSTOPS before the first"},
        {"a sub-program of a lone END", "SUB DRAW_X\n  END\n", "source.ctl:1: error: sub-program DRAW_X is too short"},
        {"a style without program", "STYLE X_Y 1, 1, 1, 0, 0, 0, 0\nSUB DRAW_X\n  CLEARSTOPS\n  END\n",
         "source.ctl:1: error: style X_Y is too short"},
        {"a header field short", "STYLE X_Y 1, 1, 1, 0, 0, 0\n  END\n",
         "source.ctl:1: error: STYLE takes a name and 7"},
        {"a name twice", "SUB DRAW_X\n  CLEARSTOPS\n  END\nSUB draw_x\n  CLEARSTOPS\n  END\n",
         "source.ctl:4: error: draw_x is defined already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssemblerRun run = AssembleText(c.source);
        // A shell that cannot start the assembler also gives a nonzero status, so the message has
        // to be checked as well.
        EXPECT_NE(run.status, 0);
        // Joining the folder to the message gives the full source path followed by line and text,
        // so the place is compared along with the wording.
        EXPECT_NE(run.errors.find((m_folder / c.message).string()), std::string::npos) << run.errors;
    }
}

// Each written form against its word worked out by hand.
TEST_F(ControlStyleAssembler, WritesEachOperandFormAsItsWord)
{
    const AssemblerRun run =
        AssembleText("SUB FORMS_OF_WORDS\n"
                     "  BLEND 42, 0x2A, W, W-3, W+1, W-1022, H, H-1, H+1, V0\n"
                     "  BLEND V0-256, V0+255, V5, U1, U16+5, V21, key(10), white(40), grey(100), 0xFFFF\n"
                     "  CALL 7\n"
                     "  NAME 3, Top_1  # a comment\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // W is 0xFFFE and H is 0xFBFE, with the offset added: W-1022 is 0xFC00. One less would be
    // 0xFBFF, the word of H+1, which is why the ranges end there. Variables lie 0x200 apart from
    // V0 at 0x1100, so V5 is 0x1100 + 5 * 0x200 = 0x1B00. U1 shares its word with V6, and U16+5 is
    // V21 plus 5, 0x3B05. white(40) is 0xFE00 + 40 and grey(100) is 0xFF00 + 100.
    const Bytes expected = styletest::SubProgram(
        styletest::Program()
            .Record(9, {42, 42, 0xFFFE, 0xFFFB, 0xFFFF, 0xFC00, 0xFBFE, 0xFBFD, 0xFBFF, 0x1100})
            .Record(9, {0x1000, 0x11FF, 0x1B00, 0x1D00, 0x3B05, 0x3B00, 10, 0xFE28, 0xFF64, 0xFFFF})
            .CallId(7)
            .Name(3, "Top_1"));
    EXPECT_EQ(ReadBytes(m_folder / "out/FORMS_OF_WORDS.style"), expected);
    std::ifstream script(m_folder / "out/Styles.rc");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("FORMS_OF_WORDS STYLE \"FORMS_OF_WORDS.style\"\n"), std::string::npos) << text;
}

TEST_F(ControlStyleAssembler, ShippedButtonStylesHaveTheWorkedBytes)
{
    const AssemblerRun run = Assemble(ShippedSources(), "shipped");
    ASSERT_EQ(run.status, 0) << run.errors;

    // Six states of 5 x 23 with margins 2, then two calls and END.
    for (const char* colour : {"BLUE", "BW", "ORANGE"}) {
        SCOPED_TRACE(colour);
        // Eight letters and seven little-endian words make a header of 22 bytes. The words are the
        // state count, width, height and four margins.
        Bytes expected = {0x43, 0x54, 0x4C, 0x53, 0x54, 0x59, 0x4C, 0x45, 0x06, 0x00, 0x05, 0x00,
                          0x17, 0x00, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00, 0x02, 0x00};
        const Bytes program = styletest::Program()
                                  .Call(std::string("SET_COLORS_BUTTON_METRO_") + colour)
                                  .Call("DRAW_BUTTON_METRO")
                                  .End()
                                  .Get();
        expected.insert(expected.end(), program.begin(), program.end());
        const Bytes style = ReadBytes(m_folder / "shipped" / (std::string("BUTTON_METRO_") + colour + ".style"));
        EXPECT_EQ(style, expected);
        if (std::string(colour) == "BLUE") {
            // The header takes 22 bytes. Each call takes an opcode word, its name without padding
            // and a zero word: 2 + 28 + 2 = 32 and 2 + 17 + 2 = 21. END adds 2, so 22 + 32 + 21 +
            // 2 = 77.
            EXPECT_EQ(style.size(), 77u);
        }
    }

    // The colours begin with the shadow of the surface, its palette, and the default of key 10.
    const Bytes colours = ReadBytes(m_folder / "shipped/SET_COLORS_BUTTON_METRO_BLUE.style");
    const Bytes start = {
        'C',  'T',  'L',  'S',  'U',  'B',  0x03, 0x00, 0x01, 0x00, 0xFF, 0xFD, 0x00, 0x00,
        0x00, 0xFF, 0x27, 0x00, 0xD8, 0x00,                                                 // MIXCOLOR
        0x04, 0x00,                                                                         // CLEARSTOPS
        0x05, 0x00, 0x24, 0x00, 0xFF, 0xFD,                                                 // STOP 36
        0x05, 0x00, 0xF0, 0x00, 0x00, 0x00,                                                 // STOP 240
        0x06, 0x00, 0x64, 0x00, 0x00, 0x00,                                                 // MAKEPALETTE 100
        0x02, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xEC, 0x00, 0xF4, 0x00, 0xFC, 0x00, 0xFF, 0x00, // key 10
    };
    // The comparison below copies start.size() bytes, 54 of them, so a shorter file has to stop
    // the test here.
    ASSERT_GE(colours.size(), start.size());
    EXPECT_EQ(Bytes(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
    // Fifteen defaults of 14 bytes, then END.
    EXPECT_EQ(colours.size(), start.size() + 14 * 14 + 2);
    // END is the zero word, so both of the last two bytes must be 0.
    EXPECT_EQ(colours.back(), 0x00);
    EXPECT_EQ(colours[colours.size() - 2], 0x00);
}

TEST_F(ControlStyleAssembler, TheSameSourcesGiveTheSameBytes)
{
    ASSERT_EQ(Assemble(ShippedSources(), "first").status, 0);
    ASSERT_EQ(Assemble(ShippedSources(), "second").status, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "first"))
        names.push_back(entry.path().filename().string());
    // Without this check an empty output folder would let the loop pass without comparing
    // anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // ReadBytes gives an empty result for a missing file, which would equal an empty one, so
        // existence is checked first. The names include the script Styles.rc, so its text must
        // repeat too.
        ASSERT_TRUE(std::filesystem::exists(m_folder / "second" / name));
        EXPECT_EQ(ReadBytes(m_folder / "first" / name), ReadBytes(m_folder / "second" / name));
    }
}

}
