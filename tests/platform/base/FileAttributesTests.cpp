#include "platform/base/FileAttributes.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// A fresh folder with a name that needs more than ASCII, removed after the test.
class FileAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qv-attributes-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_folder = m_root / "Pr\xC3\xBC"
                            "fung mit Leerzeichen";
        std::filesystem::create_directory(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path MakeFile(const char* name, mode_t mode) const
    {
        std::filesystem::path file = m_folder / name;
        std::ofstream(file) << "x";
        EXPECT_EQ(::chmod(file.c_str(), mode), 0);
        return file;
    }
    static std::wstring Wide(const std::filesystem::path& path) { return platform::Utf8ToWide(path.string()); }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
};

}

TEST_F(FileAttributes, TellFoldersFromWritableAndReadOnlyFiles)
{
    const std::filesystem::path link = m_folder / "link to folder";
    std::filesystem::create_directory_symlink(m_folder, link);
    struct Case {
        std::filesystem::path path;
        DWORD attributes;
    };
    const Case cases[] = {
        {m_folder, FILE_ATTRIBUTE_DIRECTORY},
        {link, FILE_ATTRIBUTE_DIRECTORY}, // links are followed
        {MakeFile("writable.exe", 0644), FILE_ATTRIBUTE_NORMAL},
        {MakeFile("group-writable.exe", 0464), FILE_ATTRIBUTE_NORMAL},
        {MakeFile("read-only.exe", 0444), FILE_ATTRIBUTE_READONLY},
        {MakeFile("run-only.exe", 0555), FILE_ATTRIBUTE_READONLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(GetFileAttributesW(Wide(c.path).c_str()), c.attributes);
    }
}

TEST_F(FileAttributes, MissingPathsGiveInvalidAttributesAndSayWhy)
{
    const std::filesystem::path file = MakeFile("server.exe", 0644);
    struct Case {
        std::wstring path;
        DWORD error;
    };
    const Case cases[] = {
        {Wide(m_folder / "missing.exe"), ERROR_FILE_NOT_FOUND},
        {Wide(m_folder / "missing" / "server.exe"), ERROR_FILE_NOT_FOUND},
        {Wide(file / "below a file"), ERROR_FILE_NOT_FOUND},
        {L"", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.path));
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileAttributesW(c.path.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), c.error);
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
