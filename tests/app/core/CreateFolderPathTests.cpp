#include "app/core/CQuenryApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Result = CQuenryApp::FolderPathResult;

class CreateFolderPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("qv-folders-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "exists" / "deeper");
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::wstring Path(const std::string& relative) const { return (m_root / relative).wstring(); }
    std::size_t Entries() const
    {
        std::size_t count = 0;
        for (auto it = fs::recursive_directory_iterator(m_root); it != fs::recursive_directory_iterator(); ++it)
            ++count;
        return count;
    }

    fs::path m_root;
};

TEST_F(CreateFolderPath, ExistingNewTooLongAndBlocked)
{
    // Folders that all exist: nothing is created.
    std::wstring path = Path("exists/deeper");
    const std::size_t before = Entries();
    EXPECT_EQ(CQuenryApp::CreateFolderPath(path), Result::Exists);
    EXPECT_EQ(Entries(), before);
    path = Path("exists/deeper/");
    EXPECT_EQ(CQuenryApp::CreateFolderPath(path), Result::Exists);
    EXPECT_EQ(Entries(), before);

    // A new nested path, given with a doubled separator, blanks and a "..".
    path = L"  " + Path("exists/../new//a/b") + L" ";
    EXPECT_EQ(CQuenryApp::CreateFolderPath(path), Result::Exists);
    EXPECT_TRUE(fs::is_directory(m_root / "new" / "a" / "b"));
    EXPECT_EQ(path.find(L"//"), std::wstring::npos);
    EXPECT_FALSE(fs::exists(m_root / "exists" / "new"));

    // 261 characters or more are refused before anything is made.
    std::wstring tooLong = Path("long/") + std::wstring(300, L'x');
    EXPECT_EQ(CQuenryApp::CreateFolderPath(tooLong), Result::TooLong);
    EXPECT_FALSE(fs::exists(m_root / "long"));

    // A plain file in the way.
    std::ofstream(m_root / "file") << "x";
    path = Path("file/below");
    EXPECT_EQ(CQuenryApp::CreateFolderPath(path), Result::CreateFailed);
    path = Path("file");
    EXPECT_EQ(CQuenryApp::CreateFolderPath(path), Result::CreateFailed);
}

TEST_F(CreateFolderPath, RelativePathsAreMadeBelowTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(m_root);
    std::wstring path = L"relative/one";
    const Result result = CQuenryApp::CreateFolderPath(path);
    fs::current_path(before);
    EXPECT_EQ(result, Result::Exists);
    EXPECT_TRUE(fs::is_directory(m_root / "relative" / "one"));
}

}
