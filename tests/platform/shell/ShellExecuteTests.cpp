// Opening files with the desktop's opener, through a stand-in opener placed first on PATH that
// writes its arguments into a pipe the test reads; and the private temporary folder as the
// program is told it.
#include "platform/shell/ShellExecute.h"
#include "platform/shell/TempPath.h"

#include "platform/base/KnownFolders.h"
#include "platform/base/Utf8.h"
#include "platform/window/WindowGeometry.h"
#include "tests/StandInOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The HINSTANCE answer is really a number: above 32 the opener was started, 32 or less is an error
// code such as 2 for a missing file. The cast lets the tests compare it as one.
INT_PTR Opened(LPCWSTR verb, LPCWSTR file, LPCWSTR parameters = nullptr, LPCWSTR directory = nullptr)
{
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, file, parameters, directory, SW_SHOWNORMAL));
}

// A working folder holding report.pdf beside the stand-in opener's folders; the current folder
// is restored afterwards.
class ShellOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_opener.Ready());
        m_root = m_opener.Root();
        std::ofstream(m_root / "report.pdf") << "%PDF";
        // Saved before the change below, or TearDown would have no folder to go back to. From then
        // on the relative names in the tests resolve against m_root.
        m_savedFolder = fs::current_path();
        fs::current_path(m_root);
    }
    void TearDown() override { fs::current_path(m_savedFolder); }
    void UseOpenerFolder(const char* folder) { m_opener.UseFolder(folder); }
    std::string ReadArguments() { return m_opener.ReadArguments(); }

    qvtest::StandInOpener m_opener{"qv-shell"};
    fs::path m_root;
    fs::path m_savedFolder;
};

}

TEST_F(ShellOpen, RefusalsStartNothingAndAnExistingFileStartsTheOpenerOnceWithItsAbsolutePath)
{
    UseOpenerFolder("bin");
    struct Case {
        const char* label;
        LPCWSTR verb;
        LPCWSTR file;
        LPCWSTR parameters;
        INT_PTR answer;
    };
    // The last two rows name a file that exists, so only the verb or the parameters can be the
    // cause of their refusal.
    const Case refusals[] = {
        {"missing file", L"open", L"missing.pdf", nullptr, 2},
        {"no file", L"open", nullptr, nullptr, 2},
        {"another verb", L"print", L"report.pdf", nullptr, SE_ERR_NOASSOC},
        {"parameters", L"open", L"report.pdf", L"--page 2", SE_ERR_ACCESSDENIED},
    };
    for (const Case& c : refusals)
        EXPECT_EQ(Opened(c.verb, c.file, c.parameters), c.answer) << c.label;

    EXPECT_GT(Opened(L"open", L"report.pdf"), 32);
    EXPECT_EQ(ReadArguments(), "1|" + (m_root / "report.pdf").string() + "|");
}

TEST_F(ShellOpen, ANameLikeAnOptionOrAnAddressIsStillAFileAndNoVerbMeansOpen)
{
    UseOpenerFolder("bin");
    std::ofstream(m_root / "-n") << "x";
    fs::create_directories(m_root / "http:");
    std::ofstream(m_root / "http:" / "x") << "x";
    EXPECT_GT(Opened(nullptr, L"-n"), 32);
    EXPECT_EQ(ReadArguments(), "1|" + (m_root / "-n").string() + "|");
    EXPECT_GT(Opened(L"", L"http://x"), 32);
    EXPECT_EQ(ReadArguments(), "1|" + (m_root / "http:" / "x").string() + "|");
    // A folder opens like a file.
    EXPECT_GT(Opened(L"open", L"nothing"), 32);
    EXPECT_EQ(ReadArguments(), "1|" + (m_root / "nothing").string() + "|");
}

TEST_F(ShellOpen, WithoutAnOpenerTheAnswerIsNoAssociation)
{
    UseOpenerFolder("nothing");
    // report.pdf exists, so this answer comes from the missing opener and not from a missing file.
    EXPECT_EQ(Opened(L"open", L"report.pdf"), SE_ERR_NOASSOC);
}

// Too small a buffer gets the size needed with the terminator counted; a large enough one gets the
// length without it. For a folder path of 10 characters that is 12 and 11, the slash being the
// eleventh character.
TEST(TempPath, ThePrivateFolderWithItsTrailingSlashOrTheLengthNeeded)
{
    std::error_code error;
    const fs::path folder = platform::PrivateTempFolder(error);
    ASSERT_FALSE(error);
    const std::wstring expected = platform::Utf8ToWide(folder.string()) + L"/";

    EXPECT_EQ(GetTempPathW(0, nullptr), expected.size() + 1);
    // Filled with a marker so that the check below shows the refused call wrote nothing, not even
    // the start of the path.
    std::wstring small(3, L'#');
    EXPECT_EQ(GetTempPathW(3, small.data()), expected.size() + 1);
    EXPECT_EQ(small, L"###");

    std::wstring buffer(expected.size() + 1, L'#');
    ASSERT_EQ(GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data()), expected.size());
    EXPECT_EQ(buffer, expected + L'\0');
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: everything for the owner,
    // nothing for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700U);
}
