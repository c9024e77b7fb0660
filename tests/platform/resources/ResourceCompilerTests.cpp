// The resource compiler run on small scripts: what it refuses, and the message that names the
// place.
#include "platform/resources/ResourceModule.h"

#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// `status` is what std::system returns, not the plain exit code, so the tests only ask whether it
// is 0. The -1 stands until a run has replaced it.
struct CompilerRun {
    int status = -1;
    std::string errors;
};

// Gives each test a new folder for its scripts, symbols and pack, so no test sees another's
// output. Within one test the pack stays between runs: a test that checks for its absence after a
// successful run must remove it first.
class ResourceCompiler : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X letters, so this has to be a writable
        // array.
        char pattern[] = "/tmp/qv-resource-compiler-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // Each line gives a kind, a number and a name. Number 212 is both a command and a string,
        // which the first refused script depends on. The unnamed stream closes at the end of the
        // statement, so the file is complete before the compiler starts.
        std::ofstream(m_folder / "symbols.txt") << "command 212 ID_RESET\nstring 212 IDS_RESET_TEXT\n"
                                                   "string 213 IDS_OTHER\n";
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // `shared`, when given, is a second script compiled into the same pack.
    CompilerRun Compile(const std::string& script, const std::string& options = "", const std::string& shared = "")
    {
        std::ofstream(m_folder / "script.rc", std::ios::binary) << script;
        std::string scripts = "'" + (m_folder / "script.rc").string() + "'";
        if (!shared.empty()) {
            std::ofstream(m_folder / "shared.rc", std::ios::binary) << shared;
            scripts += " '" + (m_folder / "shared.rc").string() + "'";
        }
        // Paths stand in single quotes for the shell, while the options go in unquoted so that
        // they may be empty or several words. The error output goes to a file that each run starts
        // afresh, so the text read below is from this run alone.
        const std::string command = "'" + qvtest::BesideThisProgram(QV_RESOURCE_COMPILER).string() + "' " + options +
                                    " --output '" + (m_folder / "out.pack").string() + "' --symbols '" +
                                    (m_folder / "symbols.txt").string() + "' " + scripts + " 2> '" +
                                    (m_folder / "errors.txt").string() + "'";
        CompilerRun run;
        run.status = std::system(command.c_str());
        std::ifstream in(m_folder / "errors.txt");
        std::ostringstream text;
        text << in.rdbuf();
        run.errors = text.str();
        return run;
    }

    std::filesystem::path m_folder;
};

TEST_F(ResourceCompiler, RefusesScriptsWithAMessageNamingTheLine)
{
    struct Case {
        const char* what;
        const char* script;
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {"a number given twice names both symbols",
         "STRINGTABLE\nBEGIN\n  ID_RESET \"Resets the view\"\n  IDS_RESET_TEXT \"Reset\"\nEND\n",
         "script.rc:4: error: string number 212 given to IDS_RESET_TEXT is already given to ID_RESET on line 3"},
        {"#include", "#include \"resource.h\"\n", "script.rc:1: error: preprocessor directives"},
        {"#define", "\n#define IDS_X 5\n", "script.rc:2: error: preprocessor directives"},
        {"unknown symbol", "1 DIALOGEX 0, 0, 10, 10\nSTYLE WS_NOSUCH\nBEGIN\nEND\n",
         "script.rc:2: error: unknown symbol WS_NOSUCH"},
        {"missing file", "1 ICON \"missing.png\"\n", "script.rc:1: error: cannot read missing.png"},
        {"a file outside the script's folders", "1 PNG \"../x.png\"\n", "script.rc:1: error: files are named"},
        {"unterminated text", "STRINGTABLE BEGIN 213 \"open\nEND\n", "script.rc:1: error: unterminated text"},
        {"a resource twice", "STRINGTABLE BEGIN 213 \"a\" END\nSTRINGTABLE BEGIN IDS_OTHER \"b\" END\n",
         "script.rc:2: error: string number 213"},
        {"missing END", "1 MENU BEGIN MENUITEM \"x\", 1\n", "error: expected END"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        const CompilerRun run = Compile(item.script);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find(item.message), std::string::npos) << run.errors;
        // A refused script must leave no pack behind. No earlier run in this test succeeds, so a
        // pack found here would come from a refused one.
        EXPECT_FALSE(std::filesystem::exists(m_folder / "out.pack"));
    }
}

// A strip of toolbar images is wider than an icon may be: a bitmap of any size is taken, while an
// icon's or cursor's image keeps to the 256 pixels its directory can hold.
TEST_F(ResourceCompiler, BitmapsMayBeWiderThanIcons)
{
    // Only the header is read for the sides: signature, then the IHDR chunk's width and height.
    std::ofstream png(m_folder / "strip.png", std::ios::binary);
    // The lengths are given because the data holds zero bytes, which would otherwise end the text.
    // The width 00 00 02 00 is 512 and the height 00 00 00 10 is 16. With the last five bytes the
    // chunk's data makes 4 + 4 + 5 = 13, the 0x0d in front of IHDR.
    png << "\x89PNG\r\n\x1a\n"
        << std::string("\0\0\0\x0dIHDR", 8) << std::string("\0\0\x02\0", 4) << std::string("\0\0\0\x10", 4)
        << std::string(5, '\0');
    // The stream is closed here so that its buffered bytes are in the file before the compiler
    // reads it.
    png.close();
    const CompilerRun bitmap = Compile("1 BITMAP \"strip.png\"\n");
    EXPECT_EQ(bitmap.status, 0) << bitmap.errors;
    std::filesystem::remove(m_folder / "out.pack");
    // The same 512-pixel file is now refused, so the use of the image decides and not the file.
    const CompilerRun icon = Compile("1 ICON \"strip.png\"\n");
    EXPECT_NE(icon.status, 0);
    EXPECT_NE(icon.errors.find("script.rc:1: error: strip.png: icon and cursor images are 1 to 256 pixels a side"),
              std::string::npos)
        << icon.errors;
}

TEST_F(ResourceCompiler, ResourcesMarkedAsLoadedMustBeInThePack)
{
    // Each kind's mark asks for a resource of that kind's type: a resource of another type with
    // the same number does not count. A command's resource is its text.
    struct Case {
        const char* symbol; // the marked line, always the list's fourth
        const char* without;
        const char* with;
        const char* message;
    };
    const Case cases[] = {
        {"string 214 IDS_NEEDED loaded\n", "STRINGTABLE BEGIN IDS_OTHER \"other\" END\n",
         "STRINGTABLE BEGIN IDS_NEEDED \"needed\" END\n", "IDS_NEEDED (string 214) is marked as loaded"},
        {"command 215 ID_NEEDED loaded\n", "215 MENU BEGIN MENUITEM \"x\", ID_NEEDED END\n",
         "STRINGTABLE BEGIN ID_NEEDED \"Needed\" END\n", "ID_NEEDED (command 215) is marked as loaded"},
        {"menu 300 NeededMenu loaded\n", "STRINGTABLE BEGIN 300 \"not a menu\" END\n",
         "300 MENU BEGIN MENUITEM \"x\", ID_RESET END\n", "NeededMenu (menu 300) is marked as loaded"},
        {"toolbar 301 NeededBar loaded\n", "301 MENU BEGIN MENUITEM \"x\", ID_RESET END\n",
         "301 TOOLBAR 16, 15 BEGIN BUTTON ID_RESET END\n", "NeededBar (toolbar 301) is marked as loaded"},
        // The picture pool's pictures have the named type "EMF".
        {"picture 302 NeededPicture loaded\n", "STRINGTABLE BEGIN 302 \"not a picture\" END\n",
         "302 EMF \"picture.emf\"\n", "NeededPicture (picture 302) is marked as loaded"},
    };
    // Only the script of the last row that holds the picture reads this file. Its content is plain
    // text, and that script is still expected to compile.
    std::ofstream(m_folder / "picture.emf", std::ios::binary) << "picture bytes";
    for (const Case& item : cases) {
        SCOPED_TRACE(item.symbol);
        std::ofstream(m_folder / "symbols.txt") << "command 212 ID_RESET\nstring 212 IDS_RESET_TEXT\n"
                                                   "string 213 IDS_OTHER\n"
                                                << item.symbol;
        // Each row compiles three times: without the resource it must fail, with it pass, and
        // without it but also without the option pass again. The last run shows that the refusal
        // comes from the check and not from a faulty script.
        const CompilerRun missing = Compile(item.without, "--require-loaded");
        EXPECT_NE(missing.status, 0);
        EXPECT_NE(missing.errors.find(std::string("symbols.txt:4: error: ") + item.message), std::string::npos)
            << missing.errors;
        const CompilerRun present = Compile(item.with, "--require-loaded");
        EXPECT_EQ(present.status, 0) << present.errors;
        // Without the check, other packs need not hold it.
        EXPECT_EQ(Compile(item.without).status, 0);
    }
}

TEST_F(ResourceCompiler, NumbersMayStandForSymbols)
{
    // 214 is not in the symbol list, so a plain number needs no name there. The two entries also
    // show that the comma after the number may be left out.
    const CompilerRun run = Compile("STRINGTABLE\nBEGIN\n  IDS_OTHER \"by symbol\"\n  214, \"by number\"\nEND\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(m_folder / "out.pack"));
}

TEST_F(ResourceCompiler, SeveralScriptsMakeOnePack)
{
    std::ofstream(m_folder / "look.xml", std::ios::binary) << "<STYLE></STYLE>";
    const std::string own = "STRINGTABLE BEGIN IDS_OTHER \"own\" END\n";
    // The string is in the first script and the named resource in the second, so finding both
    // below proves that the one pack holds them.
    const CompilerRun both = Compile(own, "", "LOOK_STYLE STYLE_XML \"look.xml\"\n");
    ASSERT_EQ(both.status, 0) << both.errors;
    HMODULE pack = LoadLibraryExW((m_folder / "out.pack").wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr);
    EXPECT_NE(FindResourceW(pack, L"LOOK_STYLE", L"STYLE_XML"), nullptr);
    // Type 6 is the string type. The string is found under its own number, 213, and not under a
    // block of sixteen strings, which would be 213 / 16 + 1 = 14.
    EXPECT_NE(FindResourceW(pack, MAKEINTRESOURCEW(213), MAKEINTRESOURCEW(6)), nullptr);
    FreeLibrary(pack);
    // The good pack is removed so that the last check of this test speaks for the two refused
    // runs.
    std::filesystem::remove(m_folder / "out.pack");

    // A resource in both scripts is refused; an error in the second script names that script.
    const CompilerRun twice = Compile(own + "LOOK_STYLE STYLE_XML \"look.xml\"\n", "", "LOOK_STYLE STYLE_XML \"look.xml\"\n");
    EXPECT_NE(twice.status, 0);
    EXPECT_NE(twice.errors.find("two resources share one type and name"), std::string::npos) << twice.errors;
    const CompilerRun broken = Compile(own, "", "\nLOOK_STYLE STYLE_XML \"absent.xml\"\n");
    EXPECT_NE(broken.status, 0);
    EXPECT_NE(broken.errors.find("shared.rc:2: error: cannot read absent.xml"), std::string::npos) << broken.errors;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "out.pack"));
}

}
