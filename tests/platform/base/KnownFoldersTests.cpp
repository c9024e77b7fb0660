#include "platform/base/KnownFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points XDG_DATA_HOME at a fresh folder for the test's lifetime.
class DataHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qv-datahome-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
};

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

}

TEST_F(DataHome, CreatesEveryMissingLevelForTheUserAlone)
{
    const mode_t oldMask = ::umask(0);   // even a permissive umask must not open the folders
    std::error_code error;
    const auto folder = platform::EnsureUserDataFolder("Morvask Software\\Quenry/Crash", error);
    ::umask(oldMask);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(folder, m_root / "Morvask Software" / "Quenry" / "Crash");
    EXPECT_EQ(ModeOf(m_root / "Morvask Software"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST_F(DataHome, RefusesNamesThatLeaveTheDataRoot)
{
    for (const char* name : {"../elsewhere", "a/../../b", "/etc"}) {
        SCOPED_TRACE(name);
        std::error_code error;
        EXPECT_TRUE(platform::EnsureUserDataFolder(name, error).empty());
        EXPECT_TRUE(error);
    }
}

TEST(PrivateTempFolder, IsADirectoryOnlyItsUserCanEnter)
{
    std::error_code error;
    const auto folder = platform::PrivateTempFolder(error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(folder, platform::PrivateTempFolder(error));
}
