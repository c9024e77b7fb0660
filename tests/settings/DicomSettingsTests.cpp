#include "settings/DicomSettings.h"
#include "settings/Profile.h"
#include "settings/TempFileRegistry.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using qvtest::KeyExists;
using qvtest::kProfileRoot;
using qvtest::PutValue;

using DicomMigration = qvtest::EmptyProfile;

TEST_F(DicomMigration, AFreshProfileGetsAnEmptyDicomKeyAndTheDefaults)
{
    EXPECT_TRUE(Settings::GetLocalStudiesDeleteLRU());
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\DICOM"));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\DICOM.$TMP$"));
    EXPECT_EQ(Settings::GetLocalStudiesMaxSize(), 10000u);
}

TEST_F(DicomMigration, OlderKeysMoveOnceIntoDicomWithDevicesUnderNewNamesInTheirOrder)
{
    const DWORD size = 2000;
    PutValue(L"ZODCM", L"LocalStudiesMaxSize", REG_DWORD, &size, 4);
    const wchar_t aet[] = L"PACS";
    PutValue(L"Remote Devices\\0", L"AET", REG_SZ, aet, sizeof aet);
    const wchar_t other[] = L"OTHER";
    PutValue(L"Remote Devices\\5", L"AET", REG_SZ, other, sizeof other);
    PutValue(L"Remote Devices\\5\\Extra", L"Deep", REG_SZ, other, sizeof other);
    const std::int32_t order[2] = {5, 0};
    PutValue(L"Remote Devices", L"Order", REG_BINARY, order, sizeof order);

    Settings::MigrateDicomSettings();
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\ZODCM"));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\Remote Devices"));
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\DICOM.$TMP$"));
    EXPECT_EQ(Profile::ReadRegistryInt(L"DICOM", L"LocalStudiesMaxSize", 0), 2000u);

    DWORD length = 0;
    ASSERT_TRUE(Profile::ReadRegistryMultiString(L"DICOM\\RemoteDevices", L"DevicesOrder", nullptr, length));
    std::vector<wchar_t> list(length);
    ASSERT_TRUE(Profile::ReadRegistryMultiString(L"DICOM\\RemoteDevices", L"DevicesOrder", list.data(), length));
    std::vector<std::wstring> names;
    for (const wchar_t* name = list.data(); *name != L'\0'; name += std::wcslen(name) + 1)
        names.emplace_back(name);
    ASSERT_EQ(names.size(), 2u);
    // A braced GUID in upper-case hex: {8-4-4-4-12}.
    ASSERT_EQ(names[0].size(), 38u);
    for (std::size_t i = 0; i < names[0].size(); ++i) {
        const wchar_t c = names[0][i];
        if (i == 0)
            EXPECT_EQ(c, L'{');
        else if (i == 37)
            EXPECT_EQ(c, L'}');
        else if (i == 9 || i == 14 || i == 19 || i == 24)
            EXPECT_EQ(c, L'-');
        else
            EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')) << i;
    }
    EXPECT_EQ(names[1], L"{00000000-0000-0000-0001-000000000002}");
    EXPECT_EQ(Profile::ReadRegistryString((L"DICOM\\RemoteDevices\\" + names[0]).c_str(), L"AET"), L"OTHER");
    EXPECT_EQ(Profile::ReadRegistryString((L"DICOM\\RemoteDevices\\" + names[0] + L"\\Extra").c_str(), L"Deep"), L"OTHER");
    EXPECT_EQ(Profile::ReadRegistryString((L"DICOM\\RemoteDevices\\" + names[1]).c_str(), L"AET"), L"PACS");

    // Once "DICOM" exists, older keys that reappear are left alone.
    PutValue(L"ZODCM", L"LocalStudiesMaxSize", REG_DWORD, &size, 4);
    Settings::MigrateDicomSettings();
    EXPECT_TRUE(KeyExists(kProfileRoot + L"\\ZODCM"));
}

TEST_F(DicomMigration, AnOrderOfSixBytesMovesNoDeviceButWritesAnEmptyOrder)
{
    const BYTE order[6] = {1, 0, 0, 0, 2, 0};
    PutValue(L"Remote Devices", L"Order", REG_BINARY, order, sizeof order);
    const wchar_t aet[] = L"X";
    PutValue(L"Remote Devices\\1", L"AET", REG_SZ, aet, sizeof aet);
    Settings::MigrateDicomSettings();
    DWORD length = 0;
    ASSERT_TRUE(Profile::ReadRegistryMultiString(L"DICOM\\RemoteDevices", L"DevicesOrder", nullptr, length));
    EXPECT_EQ(length, 1u);
    std::vector<std::wstring> devices;
    ASSERT_TRUE(Profile::EnumSubKeys(L"DICOM\\RemoteDevices", devices));
    EXPECT_TRUE(devices.empty());
}

TEST(DicomSettings, LocalStudiesFolderGetsOneFinalSlashAndPathsFallBackToTheProgramFolder)
{
    Profile::SetProgramFolder(L"/opt/program/");
    EXPECT_EQ(Settings::GetLocalStudiesFolder(), L"/opt/program/");
    EXPECT_EQ(Settings::GetLocalStudiesPaths(), (std::vector<std::wstring>{L"/opt/program/"}));
    const struct {
        const wchar_t* given;
        const wchar_t* expected;
    } cases[] = {
        {L"/data/store", L"/data/store/"},
        {L"/data/store/", L"/data/store/"},
        // A backslash is part of a file name here, not a separator.
        {L"/data/store\\", L"/data/store\\/"},
        {L"/", L"/"},
        {nullptr, L""},
    };
    for (const auto& c : cases) {
        Settings::SetLocalStudiesFolder(c.given);
        EXPECT_EQ(Settings::GetLocalStudiesFolder(), c.expected) << (c.given ? c.given : L"(null)");
        EXPECT_EQ(Settings::GetLocalStudiesBaseFolder(), c.expected);
    }
}

TEST(DicomSettings, AuthenticationLevelsAndSortCorrectionText)
{
    EXPECT_EQ(Settings::AuthenticationLevelFromValue(0), 0);
    EXPECT_EQ(Settings::AuthenticationLevelFromValue(1), 1);
    EXPECT_EQ(Settings::AuthenticationLevelFromValue(7), 2);
    EXPECT_EQ(Settings::AuthenticationLevelFromValue(-1), 2);

    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"0.5mm"));
    Settings::ResetImageListSortCorrection();
    EXPECT_DOUBLE_EQ(Settings::GetImageListSortCorrection(), 0.5);
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"-1"));
    Settings::ResetImageListSortCorrection();
    EXPECT_DOUBLE_EQ(Settings::GetImageListSortCorrection(), -1.0);
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"0.25"));
    EXPECT_DOUBLE_EQ(Settings::GetImageListSortCorrection(), 0.25); // a negative value is read again
    ASSERT_TRUE(Profile::WriteRegistryString(L"Settings", L"ImageListSortCorrection", L"none"));
    Settings::ResetImageListSortCorrection();
    EXPECT_DOUBLE_EQ(Settings::GetImageListSortCorrection(), 0.0);
}

TEST(DicomSettings, SettersCacheAndWriteZeroOrOne)
{
    Settings::SetLocalStudiesDeleteLRU(true);
    EXPECT_EQ(Profile::ReadRegistryInt(L"DICOM", L"LocalStudiesDeleteLRU", 7), 1u);
    Settings::SetLocalStudiesDeleteLRU(false);
    EXPECT_EQ(Profile::ReadRegistryInt(L"DICOM", L"LocalStudiesDeleteLRU", 7), 0u);
    EXPECT_FALSE(Settings::GetLocalStudiesDeleteLRU());
}

using TempFiles = qvtest::EmptyProfile;

TEST_F(TempFiles, RecordsAreNamedByThePathWithSeparatorsReplacedAndDeletedAtExit)
{
    const std::filesystem::path folder = qvtest::PrivateHome() / "temp";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "a.mpg";
    std::ofstream(file) << "video";
    const std::string narrow = file.string();
    const std::wstring path(narrow.begin(), narrow.end());

    Profile::RegisterTempFile(L"C:/Temp/a.mpg");
    Profile::RegisterTempFile(L"C:\\Temp\\a.mpg");
    EXPECT_EQ(Profile::ReadRegistryString(L"TempFiles", L"C:>Temp>a.mpg"), L"C:\\Temp\\a.mpg");
    std::set<std::u16string> names;
    ASSERT_TRUE(Profile::EnumValues(L"TempFiles", names, REG_SZ));
    EXPECT_EQ(names.size(), 1u);

    Profile::RegisterTempFile(path.c_str());
    const DWORD notText = 1;
    PutValue(L"TempFiles", L"Number", REG_DWORD, &notText, 4);
    Profile::DeleteRegisteredTempFiles();
    EXPECT_FALSE(std::filesystem::exists(file));
    names.clear();
    Profile::EnumValues(L"TempFiles", names, REG_SZ);
    EXPECT_TRUE(names.empty()); // the missing C: file's record went without a deletion attempt
    EXPECT_EQ(Profile::ReadRegistryInt(L"TempFiles", L"Number", 0), 1u);

    std::ofstream(file) << "again";
    Profile::RegisterTempFile(path.c_str());
    Profile::UnregisterTempFile(path.c_str());
    Profile::DeleteRegisteredTempFiles();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(TempFiles, WithoutTheSectionTheCleanUpDoesNothing)
{
    Profile::DeleteRegisteredTempFiles();
    EXPECT_FALSE(KeyExists(kProfileRoot + L"\\TempFiles"));
}

}
