#pragma once
// A test's own user data folder and local study store below the private temporary folder: a
// fresh profile for each test of a process.
#include "platform/base/KnownFolders.h"
#include "platform/registry/Registry.h"
#include "settings/DicomSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace apptest {

// Empties the profile, makes "<temp>/<prefix>-<pid>-<test>/data" the user's data folder (the
// per-user key that protects object keys is made there) and ".../store" the local study store.
// Answers the test's folder, empty when the temporary folder cannot be had.
inline std::filesystem::path UseFreshUserFolders(const std::string& prefix)
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
    std::error_code error;
    std::filesystem::path folder = platform::PrivateTempFolder(error);
    if (error)
        return {};
    folder /= prefix + "-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder / "data", error);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    Settings::SetLocalStudiesPaths({(folder / "store").wstring()});
    return folder;
}

// Undoes UseFreshUserFolders for the next test: no local study store, the test's folder removed.
inline void LeaveUserFolders(const std::filesystem::path& folder)
{
    Settings::SetLocalStudiesPaths({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
}
