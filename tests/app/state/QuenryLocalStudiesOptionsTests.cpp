/*
 * Checks the options object that the local studies store is given, by setting values through it or
 * straight in the settings and comparing its answers. The fixture clears the program's per-user
 * registry subtree and sets the program folder before each test, so stored settings start from
 * their defaults. The settings' cached size and path list are shared by the process rather than by
 * one fixture, so tests that set paths empty them again. The last test opens a store with these
 * options in a temporary folder.
 */
#include "app/core/CurrentUserName.h"
#include "app/state/QuenryLocalStudiesOptions.h"
#include "localstudies/Studies.h"
#include "platform/registry/Registry.h"
#include "platform/base/KnownFolders.h"
#include "settings/DicomSettings.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class LocalStudiesOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Profile::SetProgramFolder(L"/opt/program/");
    }
    utility::intrusive_ptr<QuenryLocalStudiesOptions> m_options{new QuenryLocalStudiesOptions};
};

// One test, so that the settings' cached size starts from a fresh profile.
TEST_F(LocalStudiesOptions, SizesConvertBetweenBytesAndMegabytesRoundingUp)
{
    // Read before the loop stores a size: the default of 10000 megabytes is 10485760000 bytes,
    // more than 32 bits hold.
    EXPECT_EQ(m_options->GetMaxSize(), 10000ull * 1048576);
    const struct {
        std::uint64_t bytes;
        std::uint32_t storedMegabytes;
    } cases[] = {
        {1, 1},
        {1048576, 1},
        {1048577, 2},
        {0, 0},
        {5ull * 1048576 - 1, 5},
        // Beyond what the setting holds: the largest it holds, never a wrapped small size.
        {~0ull, 0xFFFFFFFFu},
    };
    // The setting holds whole megabytes and a started one counts in full: 1048577 bytes store as 2
    // and read back as 2097152.
    for (const auto& c : cases) {
        m_options->SetMaxSize(c.bytes);
        EXPECT_EQ(Settings::GetLocalStudiesMaxSize(), c.storedMegabytes) << c.bytes;
        EXPECT_EQ(m_options->GetMaxSize(), std::uint64_t{c.storedMegabytes} * 1048576) << c.bytes;
    }
}

TEST_F(LocalStudiesOptions, FixedAnswersSwitchesAndUncachedSettings)
{
    EXPECT_EQ(m_options->GetBaseFolder(), L"");
    EXPECT_TRUE(m_options->IsSingleUser());
    EXPECT_TRUE(m_options->IsTemporaryStore());

    m_options->SetDeleteLRU(false);
    EXPECT_FALSE(m_options->GetDeleteLRU());
    m_options->SetDeleteLRUFirstTime(false);
    EXPECT_FALSE(m_options->GetDeleteLRUFirstTime());
    EXPECT_FALSE(m_options->GetFlushFileBuffers());

    // Keywords and the birth-number flag are read anew each time.
    EXPECT_FALSE(m_options->GetKeywords(0));
    EXPECT_TRUE(m_options->GetPatientIDIsRC());
    // These writes bypass the options object, so an answer kept from the two reads above would
    // fail the checks that follow.
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"Keywords", 1));
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"PatientIDIsRC", 0));
    EXPECT_TRUE(m_options->GetKeywords(7));
    EXPECT_FALSE(m_options->GetPatientIDIsRC());
}

TEST_F(LocalStudiesOptions, PathsAreTheProgramFolderUntilTheCommandLineSetsThem)
{
    EXPECT_EQ(m_options->GetDicomDirPaths(), (std::vector<std::wstring>{L"/opt/program/"}));
    const std::vector<std::wstring> set{L"/data/b/DICOMDIR", L"/data/c"};
    Settings::SetLocalStudiesPaths(set);
    EXPECT_EQ(m_options->GetDicomDirPaths(), set);
    Settings::SetLocalStudiesPaths({});
}

TEST_F(LocalStudiesOptions, TheUserNameIsTheAccountsFullNameElseItsLogin)
{
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    std::string expected = entry->pw_gecos != nullptr ? entry->pw_gecos : "";
    // The full name is the first comma-separated field: "Full Name,Room 5" gives "Full Name".
    // Without a comma, find returns npos and the whole field is kept.
    expected = expected.substr(0, expected.find(','));
    if (expected.empty())
        expected = entry->pw_name;
    EXPECT_EQ(m_options->GetUserName(), std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(GetCurrentUserName(), m_options->GetUserName());
}

TEST_F(LocalStudiesOptions, TheStoreOpensWithTheseOptions)
{
    std::error_code error;
    const fs::path folder = platform::PrivateTempFolder(error) / ("options-store-" + std::to_string(getpid()));
    // Stops here on failure, because remove_all must not run on a path built from a failed lookup.
    ASSERT_FALSE(error) << error.message();
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    // The per-user key that protects object keys is made in the user's data folder.
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    Settings::SetLocalStudiesPaths({(folder / "store").wstring()});
    {
        // The inner scope drops this reference to the store before its folder is removed. EXPECT
        // lets the cleanup run even if opening fails.
        utility::intrusive_ptr<LocalStudies::Studies> store(new LocalStudies::Studies(m_options, nullptr));
        int status = 0;
        EXPECT_TRUE(store->Open(&status)) << status;
        store->Close();
    }
    Settings::SetLocalStudiesPaths({});
    fs::remove_all(folder);
}

}
