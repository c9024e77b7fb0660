/*
 * Checks what the view-tool getters return for stored values that are absent, malformed or out of
 * range, and how long such a result stays in the settings cache. The tests put raw values into the
 * profile with PutStored and read them back through Settings, or write through Settings and look
 * at the raw value. A cached result outlives a change to the stored value, so a test that wants
 * the change seen calls Settings::ResetCache between the write and the next read. Where that call
 * is left out, the test is often pinning down what is cached and what is read again.
 */
#include "settings/ViewToolSettings.h"

#include "settings/LayoutStoreValues.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingCatalogue.h"
#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace qvtest;

class ViewTools : public EmptyProfile {
protected:
    void SetUp() override
    {
        // The cache is reached through Settings and not held by the fixture, so without the reset
        // a value cached by an earlier test in the same process could answer here.
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

TEST_F(ViewTools, StoredValuesAndWhatTheGettersMakeOfThem)
{
    // A missing value gives the default, while text without a leading number counts as 0 and then
    // goes through the limits. The overlap is kept within 0 to 0.5, so "0.8" gives 0.5 and "much"
    // gives 0.0, not the default 0.2. CTRMinLength has a floor of 10, which lifts both "9.5" and
    // the 0 read from "x1". Text after a leading number is ignored, as in "12.5mm". Switches
    // differ: MagnifierInvert takes 2 as on, but the colour palette switch takes 2 as off and 1 as
    // on.
    const StoredCase cases[] = {
        {"ImageRoamingOverlap", Missing(), 0.2},
        {"ImageRoamingOverlap", Sz(L"0.3"), 0.3},
        {"ImageRoamingOverlap", Sz(L"0.8"), 0.5},
        {"ImageRoamingOverlap", Sz(L"-1"), 0.0},
        {"ImageRoamingOverlap", Sz(L"much"), 0.0},
        {"ImageRoamingOverlap", Dword(1), 0.0}, // no text: no leading number
        {"CTRMinLength", Missing(), 10.0},
        {"CTRMinLength", Sz(L"25"), 25.0},
        {"CTRMinLength", Sz(L"9.5"), 10.0},
        {"CTRMinLength", Sz(L"x1"), 10.0},
        {"CTRGuidelineLength", Missing(), 50.0},
        {"CTRGuidelineLength", Sz(L"-3"), 0.0},
        {"CTRGuidelineLength", Sz(L"12.5mm"), 12.5},
        {"3DViewEnableFastDrawing", Missing(), std::int64_t(1)},
        {"3DView3DRotatorSize", Dword(150), std::int64_t(150)},
        {"MagnifierInvert", Dword(-1), std::int64_t(0)},
        {"MagnifierInvert", Dword(2), std::int64_t(1)},
        {"MagnifierDelay", Missing(), std::int64_t(4)},
        {"MagnifierSize", Missing(), std::int64_t(15)},
        {"MagnifierSize", Dword(0), std::int64_t(0)},
        {"HangingsCriteriasFlagPadding", Missing(), std::int64_t(3)},
        {"HangingsCriteriasFlagSize", Dword(6), std::int64_t(6)},
        {"MainHangingsLast", Dword(1), std::int64_t(1)},
        {"MainHangingsAuto", Dword(-3), std::int64_t(0)},
        {"WorkingAreaColorPaletteShowColorPalette", Dword(2), std::int64_t(0)},
        {"WorkingAreaColorPaletteShowColorPalette", Dword(1), std::int64_t(1)},
        {"WorkingAreaColorPaletteAlign", Missing(), std::int64_t(1)},
        {"DefaultDICOMDIRFolder", Sz(L"/media/cdrom"), std::wstring(L"/media/cdrom")},
    };
    RunStoredCases(cases);
}

TEST_F(ViewTools, ZeroAndNegativeMarksAreReadAgain)
{
    // A result of 0 is returned but does not settle in the cache, so the next call reads the store
    // again and finds 21. That 21 is cached, which is why the 0 stored afterwards goes unseen.
    PutStored(L"Settings\\Magnifier", L"Size", Dword(0));
    EXPECT_EQ(Settings::GetMagnifierSize(), 0);
    PutStored(L"Settings\\Magnifier", L"Size", Dword(21));
    EXPECT_EQ(Settings::GetMagnifierSize(), 21);
    PutStored(L"Settings\\Magnifier", L"Size", Dword(0));
    EXPECT_EQ(Settings::GetMagnifierSize(), 21);

    PutStored(L"Settings\\Magnifier", L"Zoom", Sz(L"0"));
    EXPECT_EQ(Settings::GetMagnifierZoom(), 0.0);
    PutStored(L"Settings\\Magnifier", L"Zoom", Sz(L"3"));
    EXPECT_EQ(Settings::GetMagnifierZoom(), 3.0);
    // The setter has to replace the cached 3.0 as well as the stored text, which is written with
    // six decimals.
    Settings::SetMagnifierZoom(2.25);
    EXPECT_EQ(Settings::GetMagnifierZoom(), 2.25);
    EXPECT_EQ(Profile::ReadString(L"Settings\\Magnifier", L"Zoom", L""), L"2.250000");
    // With the stored value deleted and the cache emptied, nothing is left but the default 1.5.
    Profile::DeleteValue(L"Settings\\Magnifier", L"Zoom");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetMagnifierZoom(), 1.5);
}

TEST_F(ViewTools, RotatorColourNeedsFourNumbers)
{
    const struct {
        const wchar_t* stored; // null: missing
        std::array<float, 4> colour;
    } cases[] = {
        {nullptr, {1.0f, 1.0f, 0.0f, 0.4f}},
        {L"0,0,1", {1.0f, 1.0f, 0.0f, 0.4f}},
        {L"0,0,1,1", {0.0f, 0.0f, 1.0f, 1.0f}},
        {L"0.5,0.25,0.125,0.75", {0.5f, 0.25f, 0.125f, 0.75f}},
        {L"red", {1.0f, 1.0f, 0.0f, 0.4f}},
        {L"", {1.0f, 1.0f, 0.0f, 0.4f}},
    };
    // The colour is taken whole or not at all: "0,0,1" has three numbers, so the default replaces
    // them too instead of supplying just the fourth.
    for (const auto& test : cases) {
        // A null pointer must not reach the std::wstring constructor, so the missing case gets a
        // label of its own.
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.stored ? test.stored : L"(missing)")));
        PutStored(L"3DView", L"3DRotatorColor", test.stored ? Sz(test.stored) : Missing());
        Settings::ResetCache();
        EXPECT_EQ(Settings::Get3DView3DRotatorColor(), test.colour);
    }
    PutStored(L"3DView", L"3DRotatorColor", Sz(L"1,0,0,1"));
    EXPECT_EQ(Settings::Get3DView3DRotatorColor()[0], 1.0f); // the last case stays cached
    // Element 0 is 1.0 in both the cached default and the new text, so only this element tells
    // them apart: 0.4 from the cache against 1 in the store.
    EXPECT_EQ(Settings::Get3DView3DRotatorColor()[3], 0.4f);
}

TEST_F(ViewTools, RightSizeZoomFactorIsReadOnlyWhileRightSizeZoomIsOn)
{
    PutStored(L"Settings", L"ImageRoamingRightSizeZoomMagnifyingFactor", Sz(L"3"));
    // The factor 3 is already stored, but the switch is absent, so the getter gives its default
    // 1.5.
    EXPECT_EQ(Settings::GetImageRoamingRightSizeZoomMagnifyingFactor(), 1.5);
    PutStored(L"Settings", L"ImageRoamingRightSizeZoom", Dword(1));
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetImageRoamingRightSizeZoomMagnifyingFactor(), 3.0);
    // Even with the switch on, a stored factor of 0 is not used and the default 1.5 comes back.
    PutStored(L"Settings", L"ImageRoamingRightSizeZoomMagnifyingFactor", Sz(L"0"));
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetImageRoamingRightSizeZoomMagnifyingFactor(), 1.5);
}

TEST_F(ViewTools, MainHangingSwitchesAreWrittenByTheRouteAsked)
{
    EXPECT_TRUE(Settings::SetMainHangingsLast(true, Settings::ReadRoute::Root));
    EXPECT_TRUE(Settings::GetMainHangingsLast());
    // The fallback 7 is neither 0 nor 1, so a value that was never written cannot pass for a
    // stored switch.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings\\MainHangings", L"last", 7), 1u);
    EXPECT_TRUE(Settings::SetMainHangingsAuto(false));
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings\\MainHangings", L"auto", 7), 0u);
    // From here the getters can no longer answer from what the setters cached and must find the
    // written values.
    Settings::ResetCache();
    EXPECT_TRUE(Settings::GetMainHangingsLast(Settings::ReadRoute::Root));
    EXPECT_FALSE(Settings::GetMainHangingsAuto());
}

TEST_F(ViewTools, RecentDicomdirFoldersEndAtTheFirstGap)
{
    // The old entry shows that the call empties the caller's vector even when no folder is stored.
    std::vector<std::wstring> folders = {L"stale"};
    Settings::GetMRUDICOMDIRFolders(folders);
    EXPECT_TRUE(folders.empty());

    PutStored(L"DICOM", L"DefaultDICOMDIRFolder", Sz(L"/media/a"));
    PutStored(L"DICOM", L"MRUDICOMDIRFolder1", Sz(L"/media/b"));
    // The default folder comes first and the numbered ones follow from 1. Number 2 is absent, so
    // the list ends after /media/b and this folder is not reached.
    PutStored(L"DICOM", L"MRUDICOMDIRFolder3", Sz(L"/media/d"));
    Settings::GetMRUDICOMDIRFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::wstring>{L"/media/a", L"/media/b"}));

    // An empty text ends the list just as a missing value does. The calls see each change without
    // a cache reset.
    PutStored(L"DICOM", L"MRUDICOMDIRFolder2", Sz(L""));
    Settings::GetMRUDICOMDIRFolders(folders);
    EXPECT_EQ(folders.size(), 2u);

    // An empty default folder is a gap at the very start, so /media/b is dropped although it is
    // still stored.
    PutStored(L"DICOM", L"DefaultDICOMDIRFolder", Sz(L""));
    Settings::GetMRUDICOMDIRFolders(folders);
    EXPECT_TRUE(folders.empty());
}

TEST_F(ViewTools, HangingProtocolsAreMarkedLoadedUntilTheReset)
{
    // The return value is the state before the call: false for the first caller, who still has to
    // load, and true from then on.
    EXPECT_FALSE(Settings::MarkHangingProtocolsLoaded());
    EXPECT_TRUE(Settings::MarkHangingProtocolsLoaded());
    EXPECT_TRUE(Settings::MarkHangingProtocolsLoaded());
    Settings::ResetCache();
    EXPECT_FALSE(Settings::MarkHangingProtocolsLoaded());
    EXPECT_TRUE(Settings::MarkHangingProtocolsLoaded());
}

TEST_F(ViewTools, SkippedMonitorsAreDeletedAndLayoutsRenamed)
{
    PutStored(L"Settings", L"SkipLayoutMonitors", Sz(L"2,3"));
    EXPECT_TRUE(Settings::DeleteSkipLayoutMonitors());
    EXPECT_EQ(Profile::ReadString(L"Settings", L"SkipLayoutMonitors", L"gone"), L"gone");
    // Deleting a value that is already gone also counts as success.
    EXPECT_TRUE(Settings::DeleteSkipLayoutMonitors());

    const BYTE first[] = {1, 2, 3};
    const BYTE second[] = {9, 8};
    Settings::WriteLayoutsListValue(first, sizeof first, L"Old");
    // The new name comes before the old one. The entry "Old" disappears and "New" holds the bytes
    // passed here, not those stored earlier under "Old".
    Settings::RenameLayoutsListValue(second, sizeof second, L"New", L"Old");
    std::map<std::wstring, std::vector<BYTE>> layouts;
    ASSERT_TRUE(Settings::ReadLayoutsList(layouts));
    EXPECT_EQ(layouts, (std::map<std::wstring, std::vector<BYTE>>{{L"New", {9, 8}}}));

    Settings::RenameLayoutsListValue(first, sizeof first, L"New", L""); // rewritten in place
    layouts.clear();
    ASSERT_TRUE(Settings::ReadLayoutsList(layouts));
    EXPECT_EQ(layouts, (std::map<std::wstring, std::vector<BYTE>>{{L"New", {1, 2, 3}}}));
}

}
