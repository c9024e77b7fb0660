// The Internet shortcut file beside a copied view's link: in the program's private temporary
// folder, and replaced whole on each copy so that no reader sees half a file.
#include "platform/base/Utf8.h"
#include "platform/shell/TempPath.h"
#include "views/base/ViewClipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

std::filesystem::path TempFolder()
{
    wchar_t folder[261] = {};
    const DWORD length = ::GetTempPathW(261, folder);
    return length == 0 ? std::filesystem::path() : std::filesystem::path(platform::WideToUtf8(folder));
}

std::string ContentOf(std::istream& file)
{
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Entries of the folder besides the shortcut itself: partial files left behind.
int OtherEntries(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("quenry.url.", 0) == 0)
            ++count;
    return count;
}

// The program's private temporary folder is the user's, shared with every program of the user
// and every test process beside this one; these cases, one of which puts a folder where the
// shortcut goes, work in a temporary base of their own. Nothing else runs on another thread here
// while the variable changes.
class ImageShortcutFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qv-shortcut-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_base = pattern;
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        ASSERT_EQ(::setenv("TMPDIR", m_base.c_str(), 1), 0);
    }
    void TearDown() override
    {
        if (m_previous)
            ::setenv("TMPDIR", m_previous->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code ignored;
        if (!m_base.empty())
            std::filesystem::remove_all(m_base, ignored);
    }

private:
    std::filesystem::path m_base;
    std::optional<std::string> m_previous;
};

TEST_F(ImageShortcutFile, LiesInThePrivateTemporaryFolderAndIsReplacedWhole)
{
    const std::filesystem::path folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::wstring first = views::WriteImageShortcutFile("quenry:///1.2.3/1.2.3.4/1.2.3.4.5");
    ASSERT_FALSE(first.empty());
    const std::filesystem::path path(platform::WideToUtf8(first));
    EXPECT_EQ(path, folder / "quenry.url");

    // A reader that opened the first file goes on reading all of it after the next copy.
    std::ifstream earlier(path, std::ios::binary);
    ASSERT_TRUE(earlier.is_open());
    const std::wstring second = views::WriteImageShortcutFile("quenry:///9.8");
    EXPECT_EQ(second, first);
    EXPECT_EQ(ContentOf(earlier), "[InternetShortcut]\nURL=quenry:///1.2.3/1.2.3.4/1.2.3.4.5\n");
    std::ifstream later(path, std::ios::binary);
    EXPECT_EQ(ContentOf(later), "[InternetShortcut]\nURL=quenry:///9.8\n") << "nothing of the longer file stays";
    EXPECT_EQ(OtherEntries(folder), 0) << "no partial file is left";
}

TEST_F(ImageShortcutFile, AFileThatCannotTakeItsPlaceGivesNoPathAndLeavesNothingBehind)
{
    const std::filesystem::path folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    const std::filesystem::path path = folder / "quenry.url";
    std::filesystem::remove_all(path);
    // A folder of that name (with something in it) cannot be replaced by the file.
    ASSERT_TRUE(std::filesystem::create_directories(path / "held"));
    EXPECT_TRUE(views::WriteImageShortcutFile("quenry:///1.2.3").empty());
    EXPECT_TRUE(std::filesystem::is_directory(path / "held"));
    EXPECT_EQ(OtherEntries(folder), 0);
    std::filesystem::remove_all(path);
}

}
