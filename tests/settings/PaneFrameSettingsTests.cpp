/*
 * Checks how stored widths and colours of pane frames and splitters come out of their getters. The
 * first test runs a table of raw registry values against expected results, and the second tells
 * apart settings clamped on every return from those clamped only when read from the registry.
 */
#include "settings/PaneFrameSettings.h"

#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class PaneFrames : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // Comes after the base set-up, so the getters start from the prepared profile and not from
        // numbers cached by an earlier test.
        Settings::ResetCache();
    }
};

TEST_F(PaneFrames, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // Widths outside their range move to the nearest end: a frame of 12 gives 9, a splitter of 1
    // gives 2. Colours of three or five bytes give the default instead of being padded or cut, and
    // an eight-byte 3 reads as 0.
    const StoredCase cases[] = {
        {"WindowFrameWidth", Missing(), std::int64_t(1)},
        {"WindowFrameWidth", Dword(0), std::int64_t(1)},
        {"WindowFrameWidth", Dword(12), std::int64_t(9)},
        {"WindowFrameWidth", Dword(5), std::int64_t(5)},
        {"WindowFrameSpaceWidth", Dword(-3), std::int64_t(0)},
        {"WindowFrameSpaceWidth", Missing(), std::int64_t(0)},
        {"PinnedWindowFrameWidth", Dword(10), std::int64_t(9)},
        {"WindowSplitterWidth", Dword(1), std::int64_t(2)},
        {"WindowSplitterWidth", Dword(40), std::int64_t(16)},
        {"WindowSplitterWidth", Missing(), std::int64_t(4)},
        {"SizeOfRectangleColorIndicatorMPR", Dword(0), std::int64_t(1)},
        {"SizeOfRectangleColorIndicatorMPR", Dword(1), std::int64_t(1)},
        {"SizeOfRectangleColorIndicatorMPR", Dword(2), std::int64_t(2)},
        {"SizeOfRectangleColorIndicatorMPR", Missing(), std::int64_t(18)},
        {"FrameMPRWidthA", Dword(0), std::int64_t(1)},
        {"FrameMPRWidthC", Missing(), std::int64_t(2)},
        {"WindowFrameColor", Bytes({1, 2, 3}), std::int64_t(0x969696)},
        {"WindowFrameColor", ColourBytes(0x010203), std::int64_t(0x010203)},
        {"FrameMPRColorB", Missing(), std::int64_t(0xF08000)},
        {"3DCropFrameColor", Missing(), std::int64_t(0xFF8000)},
        {"ViewIndicatorViewportColor", Bytes({1, 2, 3, 4, 5}), std::int64_t(0xFFFFFF)},
        {"SplitterStyle", Qword(3), std::int64_t(0)},
    };
    RunStoredCases(cases);
}

TEST_F(PaneFrames, FrameWidthsAreClampedOnEveryReturnPlaneWidthsOnlyWhenRead)
{
    EXPECT_TRUE(Settings::SetWindowFrameWidth(20));
    EXPECT_EQ(Settings::GetWindowFrameWidth(), 9);
    EXPECT_TRUE(Settings::SetFrameMPRWidthA(20));
    // The cache hands back 20 as it was set; the limit of 9 applies once the reset forces a
    // registry read.
    EXPECT_EQ(Settings::GetFrameMPRWidthA(), 20);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetFrameMPRWidthA(), 9);
}

}
