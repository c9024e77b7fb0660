/*
 * Checks the numeric and on/off settings: their defaults, the correction of stored values, and
 * when a cached result is kept or read again. Simple readings run from a table of stored cases,
 * while caching, display scaling and the process-wide GUI scale have tests of their own. The order
 * of storing, reading and resetting matters in those, since a getter may answer from the cache
 * instead of the registry.
 */
#include "settings/GeneralSwitchSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class GeneralSwitches : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
    // The scale lookup is process-wide, so one left installed would go on scaling column widths in
    // later tests.
    void TearDown() override { Settings::SetDisplayScaleLookup(nullptr); }
};

// Results worked by hand from what is stored: missing, valid, below and above the limits and of
// the wrong type (an 8-byte value reads as the default).
TEST_F(GeneralSwitches, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // On/off settings do not share one rule. AskDeleteAnnotations is on only for 1, so 2 reads as
    // off; CopyKALVISTtoClipboard is on for 3 but off for -5; AutoOpenWaveforms is on even for -2.
    // CursorBPP turns 16 into 32 although it lies within the limits. For DisplayedCacheMaxMB only
    // -1 stands for the default of 150, and -2 is returned as it is.
    const StoredCase cases[] = {
        {"ExtraMouse1Button", Missing(), std::int64_t(0)},
        {"ExtraMouse1Button", Dword(7), std::int64_t(7)},
        {"ExtraMouse1Button", Dword(8), std::int64_t(0)},
        {"ExtraMouse1Button", Dword(9), std::int64_t(0)},
        {"ExtraMouse1Button", Qword(5), std::int64_t(0)},
        {"ExtraMouse2Button", Dword(3), std::int64_t(3)},
        {"CursorBPP", Missing(), std::int64_t(32)},
        {"CursorBPP", Dword(16), std::int64_t(32)},
        {"CursorBPP", Dword(4), std::int64_t(4)},
        {"CursorBPP", Dword(1), std::int64_t(1)},
        {"CursorBPP", Dword(24), std::int64_t(24)},
        {"CursorBPP", Dword(0), std::int64_t(32)},
        {"CursorBPP", Dword(33), std::int64_t(32)},
        {"CursorBPP", Qword(8), std::int64_t(32)},
        {"AskDeleteAnnotations", Missing(), std::int64_t(1)},
        {"AskDeleteAnnotations", Dword(2), std::int64_t(0)},
        {"AskDeleteAnnotations", Dword(1), std::int64_t(1)},
        {"CopyKALVISTtoClipboard", Missing(), std::int64_t(0)},
        {"CopyKALVISTtoClipboard", Dword(3), std::int64_t(1)},
        {"CopyKALVISTtoClipboard", Dword(-5), std::int64_t(0)},
        {"AutoOpenWaveforms", Dword(-2), std::int64_t(1)}, // any nonzero value, also a negative one
        {"DisplayedCacheMaxMB", Missing(), std::int64_t(150)},
        {"DisplayedCacheMaxMB", Dword(-1), std::int64_t(150)},
        {"DisplayedCacheMaxMB", Dword(300), std::int64_t(300)},
        {"DisplayedCacheMaxMB", Dword(-2), std::int64_t(-2)},
        {"ImageCacheMaxSize", Dword(-1), std::int64_t(0)},
        {"ImageCacheMaxSize", Dword(512), std::int64_t(512)},
        {"CPRCenterOrthogonalMPRs", Dword(5), std::int64_t(1)},
        {"FirstClickFlag", Missing(), std::int64_t(1)},
        {"LastMultiplanarLayoutIdx", Missing(), std::int64_t(1)},
        {"LayoutButtonSize", Missing(), std::int64_t(96)},
        {"LayoutMarginInButton", Dword(4), std::int64_t(4)},
        {"FusionTranslucency", Missing(), std::int64_t(30)},
        {"EnClmnWidth", Missing(), std::int64_t(65)},
        {"EnClmnWidth", Dword(80), std::int64_t(80)},
    };
    RunStoredCases(cases);
}

TEST_F(GeneralSwitches, BorderSizeKeepsItsFirstValueSoItsRuleIsCheckedOnItsOwn)
{
    // The rule is called straight from the catalogue row, with neither registry nor cache
    // involved. It limits the size to 1 through 8: 0 and -4 become 1, 9 and 20 become 8.
    const CatalogueRow* row = FindRow("FlatWindowBorderSize");
    ASSERT_NE(row, nullptr);
    const struct {
        int stored;
        int read;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {8, 8}, {9, 8}, {20, 8}, {-4, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        EXPECT_EQ(row->integer->rule(test.stored), test.read);
    }
}

TEST_F(GeneralSwitches, NegativeMarksAreReadAgainAndCorrectedValuesStay)
{
    // The getter reports off for -5, yet a negative number does not count as a cached answer, so
    // the next call goes to the registry again and finds the 1.
    PutStored(L"Settings", L"CopyKALVISTtoClipboard", Dword(-5));
    EXPECT_FALSE(Settings::GetCopyKALVISTtoClipboard());
    PutStored(L"Settings", L"CopyKALVISTtoClipboard", Dword(1));
    EXPECT_TRUE(Settings::GetCopyKALVISTtoClipboard()); // read again without a reset

    PutStored(L"Settings", L"ExtraMouse1Button", Dword(9));
    EXPECT_EQ(Settings::GetExtraMouse1Button(), 0);
    PutStored(L"Settings", L"ExtraMouse1Button", Dword(3));
    EXPECT_EQ(Settings::GetExtraMouse1Button(), 0); // the corrected 0 stays until the reset
    EXPECT_TRUE(Settings::SetExtraMouse1Button(9));
    EXPECT_EQ(Settings::GetExtraMouse1Button(), 9); // a setter's value is not corrected
    // The setter stored the 9 as given. Once the cache is gone it is read like any other stored
    // value, and the rule turns it into 0.
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetExtraMouse1Button(), 0);
}

TEST_F(GeneralSwitches, ColumnWidthFollowsTheDisplayScaleOnEveryCall)
{
    PutStored(L"Settings", L"en_clmn_width", Dword(65));
    EXPECT_EQ(Settings::GetEnClmnWidth(), 65);
    // The cached width stays unscaled and the factor is applied on each call, so a new lookup
    // takes effect without a reset. With 65 stored, a factor of 2.0 gives 130.
    Settings::SetDisplayScaleLookup([] { return 1.5; });
    EXPECT_EQ(Settings::GetEnClmnWidth(), 97); // 97.5 with the fraction dropped
    Settings::SetDisplayScaleLookup([] { return 2.0; });
    EXPECT_EQ(Settings::GetEnClmnWidth(Settings::ReadRoute::Root), 130);
    PutStored(L"Settings", L"en_clmn_width", Dword(0x7FFFFFFF));
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetEnClmnWidth(), 0x7FFFFFFF); // scaled beyond the range: the largest width
}

TEST_F(GeneralSwitches, GuiScaleIsReadOncePerProcessAndItsSetterActsAtTheNextStart)
{
    // The text reads as 0.0, a value that makes the floor visible: Raw returns it unchanged,
    // AtLeastOne raises it to 1.0.
    PutStored(L"Settings", L"GUIScale", Sz(L"0."));
    // No other test asks for the cached scale, so this is the process's first read.
    const double first = Settings::GetGUIScale(Settings::ScaleFloor::Raw);
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(Settings::GetGUIScale(Settings::ScaleFloor::AtLeastOne), 1.0);
    // The setter writes the text with three decimals but leaves the scale in use alone. ResetCache
    // does not clear that scale either, so the last call still gives 0.0 rather than 1.25.
    Settings::SetGUIScale(1.25);
    EXPECT_EQ(Profile::ReadRegistryString(L"Settings", L"GUIScale", L""), L"1.250");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetGUIScale(Settings::ScaleFloor::Raw), 0.0);
}

}
