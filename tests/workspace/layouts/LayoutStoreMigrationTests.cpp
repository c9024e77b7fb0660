// The layout store's start on a profile of an older version: the layouts of "Settings\Layouts"
// or "Settings\LayoutsList" and the name lists of "Settings" are copied to "Layouts" once, and
// nothing old is deleted.
#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "tests/workspace/layouts/LayoutStoreScene.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using layoutstore::ListNames;
using layoutstore::PutNameList;
using layoutstore::StoreBlob;
using layoutstore::StoredLayouts;
using layoutstore::StoredNameList;

using MigratedNames = std::vector<std::wstring>;
using MigratedBytes = std::vector<BYTE>;

// "ver", the version, then a few bytes: an older layout value as the oldest key holds them.
MigratedBytes OldVersionValue(std::uint32_t version)
{
    MigratedBytes bytes{'v', 'e', 'r'};
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(version >> shift));
    bytes.insert(bytes.end(), {1, 2, 3});
    return bytes;
}

void PutOld(const wchar_t* section, const wchar_t* name, const MigratedBytes& bytes)
{
    ASSERT_TRUE(Profile::WriteBinary(section, name, bytes.data(), static_cast<UINT>(bytes.size())));
}

MigratedBytes ReadOld(const wchar_t* section, const wchar_t* name)
{
    MigratedBytes bytes;
    Profile::ReadBinary(section, name, bytes);
    return bytes;
}

bool OldKeyExists(const wchar_t* path)
{
    HKEY key = Profile::OpenAppSubKey(path, true, false);
    if (key == nullptr)
        return false;
    RegCloseKey(key);
    return true;
}

class LayoutStoreMigration : public layoutstore::LayoutStoreScene {};

TEST_F(LayoutStoreMigration, CopiesTheOldestKeyAndOverwritesItsNewerVersions)
{
    const std::vector<std::uint8_t> blob = StoreBlob(L"Old layout", 2);
    const MigratedBytes layoutBytes(blob.begin(), blob.end());
    PutOld(L"Settings\\Layouts", L"Old layout", layoutBytes);
    PutOld(L"Settings\\Layouts", L"Version 8", OldVersionValue(8));
    PutOld(L"Settings\\Layouts", L"Version 7", OldVersionValue(7));
    PutOld(L"Settings\\Layouts", L"Short", {'v', 'e', 'r', 9, 0, 0, 0});
    // A subkey of a newer value's name goes with it; others stay.
    HKEY sub = Profile::OpenAppSubKey(L"Settings\\Layouts\\Version 8", false, true);
    ASSERT_NE(sub, nullptr);
    RegCloseKey(sub);
    sub = Profile::OpenAppSubKey(L"Settings\\Layouts\\Version 7", false, true);
    ASSERT_NE(sub, nullptr);
    RegCloseKey(sub);

    CLayoutInfoManager& store = Start();

    // The middle key holds the values as they were, and the store's key has them too.
    EXPECT_EQ(ReadOld(L"Settings\\LayoutsList", L"Version 8"), OldVersionValue(8));
    EXPECT_EQ(ReadOld(L"Settings\\LayoutsList", L"Old layout"), layoutBytes);
    const auto migrated = StoredLayouts();
    EXPECT_EQ(migrated.size(), 4u);
    EXPECT_EQ(migrated.at(L"Old layout"), layoutBytes);
    EXPECT_EQ(migrated.at(L"Version 8"), OldVersionValue(8));
    // In the oldest key only the values of versions above 7 are overwritten.
    EXPECT_EQ(ReadOld(L"Settings\\Layouts", L"Version 8"), (MigratedBytes{0}));
    EXPECT_EQ(ReadOld(L"Settings\\Layouts", L"Version 7"), OldVersionValue(7));
    EXPECT_EQ(ReadOld(L"Settings\\Layouts", L"Short"), (MigratedBytes{'v', 'e', 'r', 9, 0, 0, 0}));
    EXPECT_EQ(ReadOld(L"Settings\\Layouts", L"Old layout"), layoutBytes);
    EXPECT_FALSE(OldKeyExists(L"Settings\\Layouts\\Version 8"));
    EXPECT_TRUE(OldKeyExists(L"Settings\\Layouts\\Version 7"));

    // The readable one is loaded and keeps its value name.
    ASSERT_NE(store.FindByName(L"Old layout"), nullptr);
    EXPECT_EQ(store.FindByName(L"Old layout")->number, -1);
    EXPECT_EQ(layoutstore::UserListNames(store, 2), (MigratedNames{L"Old layout"}));
}

TEST_F(LayoutStoreMigration, TakesTheMiddleKeyAsItIsAndTheListsOfSettings)
{
    const std::vector<std::uint8_t> blob = StoreBlob(L"Middle", 1);
    PutOld(L"Settings\\LayoutsList", L"00000004", MigratedBytes(blob.begin(), blob.end()));
    PutOld(L"Settings\\Layouts", L"Version 8", OldVersionValue(8));
    PutNameList(L"RecentLayouts", {L"Middle"}, L"Settings");
    PutNameList(L"FavouriteLayouts", {L"Middle"}, L"Settings");
    PutNameList(L"DeletedDefaultLayouts", {L"Some default"}, L"Settings");

    CLayoutInfoManager& store = Start();

    // The oldest key is neither copied nor changed when the middle key exists.
    EXPECT_EQ(ReadOld(L"Settings\\Layouts", L"Version 8"), OldVersionValue(8));
    const auto migrated = StoredLayouts();
    ASSERT_EQ(migrated.size(), 1u);
    EXPECT_EQ(migrated.begin()->first, L"00000004");
    EXPECT_EQ(StoredNameList(L"DeletedDefaultLayouts"), (MigratedNames{L"Some default"}));
    EXPECT_EQ(ListNames(store, 0), (MigratedNames{L"Middle"}));
    EXPECT_EQ(ListNames(store, 1), (MigratedNames{L"Middle"}));
    EXPECT_EQ(store.FindByName(L"Middle")->number, 4);
    // Nothing old is deleted.
    EXPECT_EQ(StoredNameList(L"RecentLayouts", L"Settings"), (MigratedNames{L"Middle"}));
}

TEST_F(LayoutStoreMigration, HappensOnlyWhileTheStoreHasNoKeyOfItsOwn)
{
    layoutstore::PutStoredLayout(L"00000001", StoreBlob(L"Current"));
    const std::vector<std::uint8_t> blob = StoreBlob(L"Middle", 1);
    PutOld(L"Settings\\LayoutsList", L"00000004", MigratedBytes(blob.begin(), blob.end()));
    PutNameList(L"RecentLayouts", {L"Middle"}, L"Settings");

    CLayoutInfoManager& store = Start();

    EXPECT_EQ(StoredLayouts().size(), 1u);
    EXPECT_EQ(store.FindByName(L"Middle"), nullptr);
    EXPECT_TRUE(ListNames(store, 0).empty());
}

}
