/*
 * Checks how the section line getters turn stored values into usable ones, and when they read the
 * store again. Most values go through the table helpers of the catalogue, which store a value,
 * reset the cache and call the getter. The later tests leave out the reset on purpose in places,
 * to show which answers come from the cache and which from the store.
 */
#include "settings/SectionLineSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class SectionLines : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

TEST_F(SectionLines, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // Rules differ by setting. The gap size is clamped, so 100 gives 64 and -1 gives 0, while a
    // cursor style out of range falls back to 0, so 4 gives 0 and not 3. Text is read for its
    // leading number, so "2.5mm" gives 2.5. Three bytes are one short of a stored colour and are
    // not used as one. The type of the expected value counts too: ExpectReading compares it before
    // the value.
    const StoredCase cases[] = {
        {"SectionLineGapSize", Missing(), std::int64_t(15)},
        {"SectionLineGapSize", Dword(100), std::int64_t(64)},
        {"SectionLineGapSize", Dword(-1), std::int64_t(0)},
        {"CursorSize", Missing(), std::int64_t(80)},
        {"CursorSize", Dword(10), std::int64_t(24)},
        {"CursorSize", Dword(24), std::int64_t(24)},
        {"CursorSize", Dword(25), std::int64_t(25)},
        {"CursorStyle", Dword(4), std::int64_t(0)},
        {"CursorStyle", Dword(3), std::int64_t(3)},
        {"CursorStyle", Dword(-2), std::int64_t(0)},
        {"SlabsCPRViewMode", Missing(), std::int64_t(1)},
        {"SlabsCPRViewMode", Dword(0), std::int64_t(1)},
        {"SlabsCPRViewMode", Dword(2), std::int64_t(2)},
        {"SlabsCPRViewThickness", Missing(), 1.0},
        {"SlabsCPRViewThickness", Sz(L"2.5"), 2.5},
        {"SlabsCPRViewThickness", Sz(L"-2"), -2.0},
        // A thickness that is no number is the default's 1 mm; a negative one is a number.
        {"SlabsCPRViewThickness", Sz(L"thick"), 1.0},
        {"SlabsCPRViewThickness", Sz(L""), 1.0},
        {"SlabsCPRViewThickness", Sz(L"0"), 1.0},
        {"SlabsCPRViewThickness", Sz(L"nan"), 1.0},
        {"SlabsCPRViewThickness", Sz(L"inf"), 1.0},
        {"SlabsCPRViewThickness", Sz(L"1e999"), 1.0},
        {"SlabsCPRViewThickness", Dword(5), 1.0}, // no text: no leading number
        {"SlabsCPRViewThickness", Sz(L"2.5mm"), 2.5},
        {"SlabsCPRViewThickness", Sz(L"0.5"), 0.5},
        {"ReferenceLineStyleFirstLast", Missing(), std::int64_t(2)},
        {"ReferenceLineColorSelected", Bytes({1, 2, 3}), std::int64_t(0x7FFF7F)},
        {"CursorColor", Missing(), std::int64_t(0x3366FF)},
        {"OverlayColor", ColourBytes(0x00FF00), std::int64_t(0x00FF00)},
        {"CPRPathVisible", Missing(), std::int64_t(1)},
        {"3DViewSectionVolumeVisible", Dword(0), std::int64_t(0)},
        {"VolumeCubeColor", Missing(), std::int64_t(0x4C4C4C)},
    };
    RunStoredCases(cases);
}

TEST_F(SectionLines, DirectionIndicatorIsAShareOfUpToAHalf)
{
    // The stored percentage is limited to 0 to 100 and then halved: 33 gives 0.33 / 2 = 0.165, and
    // 150 counts as 100 and gives 0.5.
    const struct {
        std::int64_t stored;
        double share;
    } cases[] = {{80, 0.4}, {150, 0.5}, {100, 0.5}, {0, 0.0}, {-10, 0.0}, {33, 0.165}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        PutStored(L"Settings", L"SectionDirectionIndicatorPosition", Dword(test.stored));
        // PutStored writes past the cache, so without the reset a case could be answered with the
        // value of the one before.
        Settings::ResetCache();
        EXPECT_DOUBLE_EQ(Settings::GetSectionDirectionIndicatorPosition(), test.share);
    }
}

TEST_F(SectionLines, ThicknessOfExactlyMinusOneIsReadAgain)
{
    PutStored(L"Settings\\Slabs", L"CPRView_Thickness", Sz(L"-1"));
    EXPECT_EQ(Settings::GetSlabsCPRViewThickness(), -1.0);
    // No reset stands between the two reads: a thickness of -1 does not count as cached, so the
    // getter goes back to the store and finds 3.
    PutStored(L"Settings\\Slabs", L"CPRView_Thickness", Sz(L"3"));
    EXPECT_EQ(Settings::GetSlabsCPRViewThickness(), 3.0);
    Settings::SetSlabsCPRViewThickness(4.5);
    EXPECT_EQ(Settings::GetSlabsCPRViewThickness(), 4.5);
    // The setter stores the number as text with six decimals.
    EXPECT_EQ(Profile::ReadString(L"Settings\\Slabs", L"CPRView_Thickness", L""), L"4.500000");
}

TEST_F(SectionLines, SlabValuesAreReadOncePerName)
{
    // This first read caches the default of 1 for "CT", so the 3 stored next stays unseen until
    // the reset. "MR" has not been read yet and gives its stored 4 at once, because the cache is
    // kept by name.
    EXPECT_EQ(Settings::GetSlabsSetting("CT"), 1);
    PutStored(L"Settings\\Slabs", L"CT", Dword(3));
    PutStored(L"Settings\\Slabs", L"MR", Dword(4));
    EXPECT_EQ(Settings::GetSlabsSetting("CT"), 1);
    EXPECT_EQ(Settings::GetSlabsSetting("MR"), 4);
    EXPECT_EQ(Settings::GetSlabsSetting(""), 1);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetSlabsSetting("CT"), 3);
}

}
