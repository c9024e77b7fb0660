/*
 * Checks how colour and line style settings are read from the profile, including their defaults
 * and values of the wrong size. Most readings go through a table of stored cases. The key object
 * mark is tested step by step, because its result depends on two stored values and on what the
 * cache holds.
 */
#include "settings/GeneralColourSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class GeneralColours : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

TEST_F(GeneralColours, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // A colour is taken only from exactly four bytes, lowest byte first: 00 80 FF 00 reads as
    // 0xFF8000. Three, eight or no bytes give the default, 0x0080FF for the cutlines. A style is a
    // number that is passed on unchecked, so 9 stays 9.
    const StoredCase cases[] = {
        {"BackgroundColor", Missing(), std::int64_t(0x000000)},
        {"BackgroundColor", ColourBytes(0x123456), std::int64_t(0x123456)},
        {"CutlinesColor", Bytes({1, 2, 3}), std::int64_t(0x0080FF)},
        {"CutlinesColor", Bytes({1, 2, 3, 4, 5, 6, 7, 8}), std::int64_t(0x0080FF)},
        {"CutlinesColor", Bytes({}), std::int64_t(0x0080FF)},
        {"CroppingCubeColorSelEdge", Missing(), std::int64_t(0xFFB34C)},
        {"UlmaroColor", Bytes({0x00, 0x80, 0xFF, 0x00}), std::int64_t(0xFF8000)},
        {"ImageSelectorBackground", Missing(), std::int64_t(0xC0C0C0)},
        {"CutlinesStyle", Missing(), std::int64_t(2)},
        {"CutlinesStyle", Dword(4), std::int64_t(4)},   // no line
        {"CutlinesStyle", Dword(9), std::int64_t(9)},   // unknown codes are the pen mapping's business
        {"SelectedCutlineStyle", Qword(3), std::int64_t(0)},
    };
    RunStoredCases(cases);
}

TEST_F(GeneralColours, DefaultFunctionsGiveWhatAnEmptyProfileReads)
{
    EXPECT_EQ(Settings::GetDefaultCutlinesColor(), 0x0080FFu);
    EXPECT_EQ(Settings::GetDefaultCroppingCubeColor(), 0x664C4Cu);
    EXPECT_EQ(Settings::GetCroppingCubeColor(), Settings::GetDefaultCroppingCubeColor());
    EXPECT_EQ(Settings::GetDefaultHiKOColor(), 0x0080FFu);
}

TEST_F(GeneralColours, KeyObjectMarkPrefersTheNewerValueOverTheOlder)
{
    // The getter looks for AnnotationsFilterColor first, then HiKOColor, then falls back to the
    // default. Each value stored behind its back needs a cache reset before it shows.
    EXPECT_EQ(Settings::GetHiKOColor(), 0x0080FFu);
    PutStored(L"Settings", L"HiKOColor", ColourBytes(0x00FF00));
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetHiKOColor(), 0x00FF00u);
    PutStored(L"Settings", L"AnnotationsFilterColor", ColourBytes(0x112233));
    EXPECT_EQ(Settings::GetHiKOColor(), 0x00FF00u); // cached
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetHiKOColor(), 0x112233u);
    // The setter writes under the newer name and refreshes the cached colour, so no reset is
    // needed here.
    Settings::SetAnnotationsFilterColor(0xFF8000);
    EXPECT_EQ(Settings::GetHiKOColor(), 0xFF8000u);
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadRegistryBinary(L"Settings", L"AnnotationsFilterColor", stored));
    EXPECT_EQ(stored, (std::vector<BYTE>{0x00, 0x80, 0xFF, 0x00}));
}

}
