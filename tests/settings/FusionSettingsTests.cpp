/*
 * Runs the fusion getters and setters against an emptied profile and checks both what they return
 * and what ends up in the registry. Each test starts with fake colour maps installed and the
 * settings cache dropped. PutInt and StoredInt reach the registry without passing through the
 * fusion functions, so a cached record and its stored value can be told apart. The modality names
 * select the section, and the tests rely on that key when they place values by hand.
 */
#include "settings/FusionSettings.h"

#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/FakeColorMaps.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

using qvtest::FakeMap;
using qvtest::MapNumber;

class FusionSettingsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        ColorMaps::SetColorMapLookup(&qvtest::FakeLookup);
        // A record cached by an earlier test would otherwise hide the values that this test
        // stores.
        Settings::ResetCache();
    }
};

void PutInt(const std::wstring& section, const wchar_t* entry, std::int32_t value)
{
    qvtest::PutValue(section, entry, REG_DWORD, &value, 4);
}

std::int64_t StoredInt(const std::wstring& section, const wchar_t* entry)
{
    std::vector<BYTE> data;
    // A value that is not exactly four bytes long counts as missing too. The marker is -1000
    // because -1 is a real stored value, written when a colour map is cleared.
    if (!Profile::ReadRegistryBinary(section.c_str(), entry, data) || data.size() != 4)
        return -1000; // missing
    std::int32_t value;
    std::memcpy(&value, data.data(), 4);
    return value;
}

TEST_F(FusionSettingsTest, KeysJoinTheModalitiesOnlyWhenTheFirstTwoAreGiven)
{
    // The third row shows that a third modality cannot stand in for the second: PT with MR in
    // third place still gives an empty key.
    struct Case {
        const char *first, *second, *third, *key;
    } cases[] = {{"CT", "PT", "", "CT_PT"}, {"CT", "PT", "MR", "CT_PT_MR"}, {"PT", "", "MR", ""}, {"", "CT", "", ""}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        EXPECT_EQ(Settings::GetFusionSettingsKey(test.first, test.second, test.third), test.key);
    }
    // CT with PT reads its own section, finds type 7 there and no display type, and so gets the
    // default 3 rather than the 9 of the parent section. PT with CT is a different key and gets
    // the default type 2. An empty key reads the parent section itself, which is why the last call
    // gives 9.
    PutInt(L"Fusion Settings\\CT_PT", L"TypeFusion", 7);
    PutInt(L"Fusion Settings", L"DisplayType", 9);
    EXPECT_EQ(Settings::GetFusionType("CT", "PT", ""), 7);
    EXPECT_EQ(Settings::GetFusionDisplayType("CT", "PT", ""), 3);
    EXPECT_EQ(Settings::GetFusionType("PT", "CT", ""), 2);
    EXPECT_EQ(Settings::GetFusionDisplayType("PT", "", "MR"), 9);
}

TEST_F(FusionSettingsTest, WithNothingStoredEachSeriesGetsItsModalityDefault)
{
    bool baseDefault = false;
    bool overlayDefault = false;
    EXPECT_EQ(MapNumber(Settings::GetFusionBaseColorMap("CT", "PT", "", baseDefault)), 0);
    EXPECT_EQ(MapNumber(Settings::GetFusionColorMap("CT", "PT", "", overlayDefault)), 10);
    EXPECT_TRUE(baseDefault);
    EXPECT_TRUE(overlayDefault);

    // A third modality without a stored overlay map gives no overlay map at all.
    overlayDefault = true;
    EXPECT_FALSE(Settings::GetFusionColorMap("CT", "PT", "MR", overlayDefault));
    EXPECT_FALSE(overlayDefault);

    // A missing partner modality leaves the flag as the caller set it.
    bool untouched = false;
    EXPECT_EQ(MapNumber(Settings::GetFusionBaseColorMap("PT", "", "", untouched)), 10);
    EXPECT_EQ(MapNumber(Settings::GetFusionColorMap("", "NM", "", untouched)), 10);
    EXPECT_FALSE(untouched);
}

TEST_F(FusionSettingsTest, StoredMapsAreReadAndTheSettersWriteThrough)
{
    PutInt(L"Fusion Settings\\CT_PT", L"BaseColorMap", 3);
    PutInt(L"Fusion Settings\\CT_PT", L"FusionColorMap", 99); // names no map
    bool usedDefault = true;
    EXPECT_EQ(MapNumber(Settings::GetFusionBaseColorMap("CT", "PT", "", usedDefault)), 3);
    EXPECT_FALSE(usedDefault);
    // The stored 99 resolves to no map, so the PT default 10 is returned and the flag is raised as
    // if nothing were stored.
    EXPECT_EQ(MapNumber(Settings::GetFusionColorMap("CT", "PT", "", usedDefault)), 10);
    EXPECT_TRUE(usedDefault);

    // The setter updates the cached record as well, so the next getter returns map 5 without a
    // reset and clears the flag.
    Settings::SetFusionFusionColorMap("CT", "PT", "", {std::make_shared<FakeMap>(5), false});
    EXPECT_EQ(StoredInt(L"Fusion Settings\\CT_PT", L"FusionColorMap"), 105);
    EXPECT_EQ(MapNumber(Settings::GetFusionColorMap("CT", "PT", "", usedDefault)), 5);
    EXPECT_FALSE(usedDefault);
}

TEST_F(FusionSettingsTest, ColourMapsAreStoredByTheIdentifierOfTheirForm)
{
    const std::wstring section = L"Fusion Settings\\CT_PT_MR";
    // The second member of the pair selects the form and with it the identifier: map 4 with true
    // is stored as 204, while map 5 with false was stored as 105 above. An empty pair is stored as
    // -1.
    Settings::SetFusionBaseColorMap("CT", "PT", "MR", {std::make_shared<FakeMap>(4), true});
    EXPECT_EQ(StoredInt(section, L"BaseColorMap"), 204);
    Settings::SetFusionBaseColorMap("CT", "PT", "MR", {});
    EXPECT_EQ(StoredInt(section, L"BaseColorMap"), -1);
    // A form without an identifier changes only the cached record.
    Settings::SetFusionFusionColorMap("CT", "PT", "MR", {std::make_shared<FakeMap>(29), true});
    EXPECT_EQ(StoredInt(section, L"FusionColorMap"), -1000);
    bool usedDefault = true;
    EXPECT_EQ(MapNumber(Settings::GetFusionColorMap("CT", "PT", "MR", usedDefault)), 29);
    EXPECT_TRUE(Settings::SetFusionTypeFusion("CT", "PT", "MR", 4));
    EXPECT_EQ(StoredInt(section, L"TypeFusion"), 4);
    EXPECT_EQ(Settings::GetFusionType("CT", "PT", "MR"), 4);
    // Dropping the cache separates the two setters: map 29 was never written, so it is lost, while
    // type 4 is read back from the registry.
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetFusionColorMap("CT", "PT", "MR", usedDefault));
    EXPECT_EQ(Settings::GetFusionType("CT", "PT", "MR"), 4);
}

}
