/*
 * Drives the thumbnail, palette, waveform and printing settings with stored values of right and
 * wrong type or range and compares what the getters make of them. The fixture empties both the
 * registry profile and the cache, so a value stored before the first read is the one a getter
 * sees. The display scale comes from a replaceable lookup, which the fixture takes away again
 * after the test.
 */
#include "settings/ThumbnailPaneSettings.h"

#include "settings/LayoutStoreValues.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class ThumbnailPanes : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // Emptying the registry is not enough: a getter that answered in an earlier test could
        // still return its cached value.
        Settings::ResetCache();
    }
    // A lookup outlives the test that set it, so without this a scale of 2.0 would widen the
    // palettes in later tests.
    void TearDown() override { Settings::SetDisplayScaleLookup(nullptr); }
};

TEST_F(ThumbnailPanes, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // ThumbnailsSize shows the range: 20 is raised to 32, 256 is lowered to 128 and 100 passes
    // unchanged. Data of another registry type counts as missing, so Qword(100) gives the default
    // 64 and three raw bytes give the default background 0xFAFAFA.
    const StoredCase cases[] = {
        {"ThumbnailsSize", Missing(), std::int64_t(64)},
        {"ThumbnailsSize", Dword(20), std::int64_t(32)},
        {"ThumbnailsSize", Dword(256), std::int64_t(128)},
        {"ThumbnailsSize", Dword(100), std::int64_t(100)},
        {"ThumbnailsSize", Qword(100), std::int64_t(64)},
        {"ThumbnailsImageMode", Missing(), std::int64_t(1)},
        {"ThumbnailsImageMode", Dword(-1), std::int64_t(-1)},
        {"ThumbnailsMode", Dword(2), std::int64_t(2)},
        {"FastThumbnailsWrite", Dword(0), std::int64_t(0)},
        {"WorkingAreaColorPaletteMinWidth", Missing(), std::int64_t(3)},
        {"WorkingAreaColorPaletteWidthDivider", Dword(10), std::int64_t(10)},
        {"ShowOtherLayouts", Missing(), std::int64_t(1)},
        {"LayoutVerticalSpaceBetweenButtonItems", Dword(6), std::int64_t(6)},
        {"MouseWheelScrollMode", Missing(), std::int64_t(2)},
        {"WaveformInfoCollapsed", Dword(-1), std::int64_t(1)},
        {"WaveformBackgroundColor", Missing(), std::int64_t(0xFAFAFA)},
        {"WaveformBackgroundColor", Bytes({1, 2, 3}), std::int64_t(0xFAFAFA)},
        {"SignatureInformationPaneFilter", Dword(1), std::int64_t(1)},
        {"PrintPageHeader", Missing(), std::wstring(L"&b&v&b&h")},
        {"PrintPageFooter", Missing(), std::wstring(L"&d&t&b&p/&P&h")},
        {"PrintPageFooter", Sz(L"&p"), std::wstring(L"&p")},
        {"SelectedSignatureTSA", Missing(), std::wstring(L"")},
    };
    RunStoredCases(cases);
}

TEST_F(ThumbnailPanes, ImageModeOfMinusOneStaysCached)
{
    // -1 is a legal mode and must not be mistaken for an unread mark. If it were, the second read
    // would go to the registry and answer 4.
    PutStored(L"Settings", L"ThumbnailsImageMode", Dword(-1));
    EXPECT_EQ(Settings::GetThumbnailsImageMode(), -1);
    PutStored(L"Settings", L"ThumbnailsImageMode", Dword(4));
    EXPECT_EQ(Settings::GetThumbnailsImageMode(), -1);
}

TEST_F(ThumbnailPanes, PaletteWidthsAreScaledForTheDisplay)
{
    Settings::SetDisplayScaleLookup([] { return 1.5; });
    EXPECT_EQ(Settings::GetWorkingAreaColorPaletteMinWidth(), 4);
    EXPECT_EQ(Settings::GetWorkingAreaColorPalettePreferredWidth(), 30);
    EXPECT_EQ(Settings::GetWorkingAreaColorPaletteWidthDivider(), 20);
    // No reset lies between the two lookups, so the scale is applied at the time of reading and is
    // not part of the cached width: 3 * 2.0 = 6.
    Settings::SetDisplayScaleLookup([] { return 2.0; });
    EXPECT_EQ(Settings::GetWorkingAreaColorPaletteMinWidth(), 6);
}

TEST_F(ThumbnailPanes, SeriesSortingIsOffWhileExperimentalSortingIsOff)
{
    if (Settings::GetExperimentalSortSeries())
        GTEST_SKIP() << "experimental series sorting is on in this build";
    PutStored(L"Settings", L"SeriesMenuSorting", Dword(1));
    PutStored(L"Settings", L"ThumbnailsSeriesSortingMode", Dword(3));
    EXPECT_FALSE(Settings::GetSeriesMenuSorting());
    EXPECT_EQ(Settings::GetThumbnailsSeriesSortingMode(), 0);
    // A value given through the setter is answered, although the stored 1 was disregarded above.
    EXPECT_TRUE(Settings::SetSeriesMenuSorting(true));
    EXPECT_TRUE(Settings::GetSeriesMenuSorting());
}

// The layout picker keeps whether its other-layouts group is expanded; the getter reads the
// store every time, so what it answers is what the setter wrote.
TEST_F(ThumbnailPanes, TheOtherLayoutsGroupsStateIsWrittenWhereItIsRead)
{
    PutStored(L"Settings", L"ShowOtherLayouts", Dword(1));
    EXPECT_TRUE(Settings::SetShowOtherLayouts(false));
    EXPECT_FALSE(Settings::GetShowOtherLayouts());
    EXPECT_TRUE(Settings::SetShowOtherLayouts(true));
    EXPECT_TRUE(Settings::GetShowOtherLayouts());
}

TEST_F(ThumbnailPanes, WorkingAreaOfTwentyBytesIsNotFound)
{
    // A RECT takes 16 bytes; longer data is refused as a whole, not read by its first 16.
    PutStored(L"Layouts", L"QAWorkingArea", Bytes(std::vector<BYTE>(20, 0)));
    RECT area{};
    EXPECT_FALSE(Settings::GetLayoutsQAWorkingArea(area));
}

}
