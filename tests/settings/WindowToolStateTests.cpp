/*
 * Tests settings readers and writers against raw registry values: a test stores values with PutInt
 * or PutValue, reads them through the Settings functions and compares. Several readers keep what
 * they have read in a cache, so a test calls ResetCache to force a new registry read, and leaves
 * the call out to show that the kept value still answers. The fixture starts from the EmptyProfile
 * setup with the cache reset, and the expected defaults rely on that.
 */
#include "settings/DicomListState.h"
#include "settings/FrameKeys.h"
#include "settings/LineStyle.h"
#include "settings/ReportDockingPaneState.h"
#include "settings/SectionBuilds.h"
#include "settings/SignatureSettings.h"
#include "settings/TouchModeSettings.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using qvtest::PutValue;
using Settings::ReportFrame;

class WindowToolState : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // The cache is held in the process and not in the registry, so values read by an earlier
        // test would otherwise answer for this one.
        Settings::ResetCache();
    }
};

void PutInt(const wchar_t* section, const wchar_t* entry, std::int32_t value)
{
    // A REG_DWORD is four bytes, which is the size of std::int32_t; a negative value is stored as
    // its bit pattern.
    PutValue(section, entry, REG_DWORD, &value, 4);
}

constexpr const wchar_t* kMainPane = L"Settings\\ReportDockingPanes\\Main";
constexpr const wchar_t* kMammoPane = L"Settings\\ReportDockingPanes\\Mammo";

TEST_F(WindowToolState, ReportPaneReadsEitherItsDockingOrItsFloatingValues)
{
    struct Case {
        const char* name;
        ReportFrame frame;
        int isDocked; // stored; -1 for none
        bool docked;
        int position, height, top, width;
    };
    // Rows that store anything store the same numbers, so the result shows which group was read:
    // 200 is the stored docking height, 15 and 800 are the stored floating top and width, while
    // 300, 0 and 640 are defaults.
    const Case cases[] = {
        {"nothing stored", ReportFrame::Main, -1, false, 1, 300, 0, 640},
        {"docked", ReportFrame::Main, 1, true, 1, 200, 0, 640},
        {"docked counts only for exactly 1", ReportFrame::Main, 2, false, 1, 300, 15, 800},
        {"floating", ReportFrame::Main, 0, false, 1, 300, 15, 800},
        {"mammography never docks", ReportFrame::Mammography, 1, false, 1, 300, 15, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the loop itself clears stored values and cache
        // before each row. The result is not checked, as there may be nothing to delete.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
        const wchar_t* section = c.frame == ReportFrame::Main ? kMainPane : kMammoPane;
        // A row with -1 skips all five writes, not just IsDocked, which leaves the section
        // missing.
        if (c.isDocked >= 0) {
            PutInt(section, L"IsDocked", c.isDocked);
            PutInt(section, L"DockingPosition", 7); // any non-zero position is 1
            PutInt(section, L"DockingHeight", 200);
            PutInt(section, L"FloatingTop", 15);
            PutInt(section, L"FloatingWidth", 800);
        }
        const Settings::ReportDockingPaneState state = Settings::GetReportDockingPaneState(c.frame);
        // Loaded is set even when nothing is stored; it does not tell stored values from defaults.
        EXPECT_TRUE(state.Loaded);
        EXPECT_EQ(state.IsDocked, c.docked);
        EXPECT_EQ(state.DockingPosition, c.position);
        EXPECT_EQ(state.DockingHeight, c.height);
        EXPECT_EQ(state.FloatingTop, c.top);
        EXPECT_EQ(state.FloatingWidth, c.width);
        // No row stores FloatingHeight, so the default has to come through in docked and floating
        // rows alike.
        EXPECT_EQ(state.FloatingHeight, 480);
    }
}

TEST_F(WindowToolState, ReportPaneWriterRoundTrips)
{
    Settings::ReportDockingPaneState state;
    state.IsDocked = false;
    state.DockingPosition = 0;
    state.FloatingTop = 10;
    state.FloatingLeft = 20;
    state.FloatingWidth = 300;
    state.FloatingHeight = 400;
    state.DockingHeight = 250;
    Settings::SetReportDockingPaneState(state, ReportFrame::Main);
    // The fallback of -1 tells a stored 0 from a missing value, which a fallback of 0 would hide.
    EXPECT_EQ(Profile::ReadRegistryInt(kMainPane, L"IsDocked", -1), 0u);
    EXPECT_EQ(Profile::ReadRegistryInt(kMainPane, L"FloatingLeft", -1), 20u);
    // Saving the pane of one frame must not create the section of the other.
    EXPECT_FALSE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\" + kMammoPane));
    // The first pass reads before any cache reset and the second after one, so the writer has to
    // leave both the cache and the registry right.
    for (int pass = 0; pass < 2; ++pass) {
        const auto read = Settings::GetReportDockingPaneState(ReportFrame::Main);
        EXPECT_FALSE(read.IsDocked);
        EXPECT_EQ(read.FloatingTop, 10);
        EXPECT_EQ(read.FloatingLeft, 20);
        EXPECT_EQ(read.FloatingWidth, 300);
        EXPECT_EQ(read.FloatingHeight, 400);
        Settings::ResetCache();
    }
    // The same state is saved again as docked, because the docking position and height are
    // returned only for a docked pane. Position 0 stays 0, whereas any other stored number reads
    // as 1.
    state.IsDocked = true;
    Settings::SetReportDockingPaneState(state, ReportFrame::Main);
    Settings::ResetCache();
    const auto docked = Settings::GetReportDockingPaneState(ReportFrame::Main);
    EXPECT_TRUE(docked.IsDocked);
    EXPECT_EQ(docked.DockingPosition, 0);
    EXPECT_EQ(docked.DockingHeight, 250);
}

TEST_F(WindowToolState, SignaturePaneRectangleOfZerosIsReadAgain)
{
    // Nothing is stored yet, so this read returns zeros. No reset follows, and the 500 read below
    // proves that a rectangle of zeros is not kept as a cached result.
    EXPECT_EQ(Settings::GetSignatureInformationPaneRect().right, 0);
    constexpr const wchar_t* kPane = L"Settings\\SignatureInformationPane";
    PutInt(kPane, L"Left", 5);
    PutInt(kPane, L"Right", 500);
    RECT rect = Settings::GetSignatureInformationPaneRect();
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right, 500);
    PutInt(kPane, L"Right", 600); // kept from the read until the reset
    EXPECT_EQ(Settings::GetSignatureInformationPaneRect().right, 500);

    EXPECT_TRUE(Settings::SaveSignatureInformationPaneRect(RECT{1, 2, 3, 4}));
    // Without the reset the getter could answer from memory and the registry write would go
    // untested.
    Settings::ResetCache();
    rect = Settings::GetSignatureInformationPaneRect();
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(rect.bottom, 4);
}

TEST_F(WindowToolState, TimeStampServicesFromTheStoreOrBuiltIn)
{
    // The old element must be replaced: if the built-in list were appended, the size would be 8
    // instead of 7.
    std::vector<std::wstring> services{L"stale"};
    ASSERT_TRUE(Settings::GetPredefSignatureTSAList(services));
    EXPECT_EQ(services.size(), 7u);
    // With position 0, rfind can match only at the start, so this is a prefix test that https
    // passes as well.
    for (const std::wstring& service : services)
        EXPECT_EQ(service.rfind(L"http", 0), 0u);

    // A multi-string ends with an empty string: the last written \0 closes the second entry and
    // the literal's own terminator closes the list. sizeof counts that terminator too.
    const wchar_t list[] = L"http://tsa.example\0\0https://other.example/tsr\0";
    PutValue(L"Settings", L"PredefSignatureTSAList", REG_MULTI_SZ, list, sizeof list);
    // There is no reset since the first call, so the built-in list must not have been cached in
    // place of the stored one.
    ASSERT_TRUE(Settings::GetPredefSignatureTSAList(services));
    EXPECT_EQ(services, (std::vector<std::wstring>{L"http://tsa.example", L"https://other.example/tsr"}));
}

TEST_F(WindowToolState, SortColumnsPerList)
{
    // -5 is the answer for a list without a stored column, distinct from the -1 that marks an
    // unread cache entry.
    EXPECT_EQ(Settings::GetDicomListSortColumn("StudiesList"), -5);
    PutInt(L"DICOM\\SeriesList", L"SortColumn", 3);
    EXPECT_EQ(Settings::GetDicomListSortColumn("SeriesList"), 3);
    PutInt(L"DICOM\\SeriesList", L"SortColumn", 4);
    EXPECT_EQ(Settings::GetDicomListSortColumn("SeriesList"), 3);

    Settings::SetDicomListSortColumn("Série", 2);
    // The narrow list name has to reach the registry as the single wide character U+00E9, not as
    // one character for each byte.
    EXPECT_EQ(Profile::ReadRegistryInt(L"DICOM\\S\u00E9rie", L"SortColumn", 0), 2u);
    EXPECT_EQ(Settings::GetDicomListSortColumn("Série"), 2);
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetDicomListSortColumn("Série"), 2);
    // A cached -1 means unread.
    Settings::SetDicomListSortColumn("Other", -1);
    // The -1 just set does not count as cached, so the next read goes to the registry and finds
    // this 6.
    PutInt(L"DICOM\\Other", L"SortColumn", 6);
    EXPECT_EQ(Settings::GetDicomListSortColumn("Other"), 6);
}

TEST_F(WindowToolState, BuildStampsByRoute)
{
    constexpr const wchar_t* kSection = L"Hangings\\User";
    EXPECT_EQ(Settings::GetBuildValue(kSection, Settings::BuildRoute::Root), L"");
    // Reading a missing stamp must not create its section, not even the parent key.
    EXPECT_FALSE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Hangings"));

    Settings::SetSectionBuild(kSection, L"5.2.1.40", Settings::BuildRoute::Root);
    EXPECT_EQ(Profile::ReadRegistryString(kSection, L"build", L""), L"5.2.1.40");
    // This write bypasses the setter, so the cached stamp keeps answering until the reset. The
    // read after it uses the other route and finds the same registry value.
    Profile::WriteString(kSection, L"build", L"changed");
    EXPECT_EQ(Settings::GetBuildValue(kSection, Settings::BuildRoute::Root), L"5.2.1.40");
    Settings::ResetCache();
    EXPECT_EQ(Settings::GetBuildValue(kSection, Settings::BuildRoute::Profile), L"changed");
}

TEST_F(WindowToolState, TouchModeNumbersArePerPrefix)
{
    constexpr const wchar_t* kTouch = L"Settings\\Touch mode";
    PutInt(kTouch, L"ZoomRepeatDelay", 250);
    Profile::WriteString(kTouch, L"ZoomInitialStep", L"0.5");
    // Text that is no number reads as 0.0, while a missing value reads as -1 or -1.0; the two
    // cases stay distinguishable.
    Profile::WriteString(kTouch, L"ZoomStepLimit", L"fast");
    Settings::TouchModeSettings zoom;
    Settings::GetTouchModeSettings(zoom, L"Zoom");
    EXPECT_EQ(zoom.RepeatDelay, 250);
    EXPECT_EQ(zoom.RepeatRate, -1);
    EXPECT_DOUBLE_EQ(zoom.InitialStep, 0.5);
    EXPECT_DOUBLE_EQ(zoom.Acceleration, -1.0);
    EXPECT_DOUBLE_EQ(zoom.StepLimit, 0.0);
    Settings::TouchModeSettings pan;
    // The prefix is part of the entry name, so the values stored for Zoom must not show up here.
    Settings::GetTouchModeSettings(pan, L"Pan");
    EXPECT_EQ(pan.RepeatDelay, -1);
    EXPECT_DOUBLE_EQ(pan.InitialStep, -1.0);
}

TEST_F(WindowToolState, LineStylesToPenStyles)
{
    // Pairs of input and expected result: 0 to 3 map to themselves, 4 maps to 5, and anything
    // tried outside 0 to 4, including -1, falls back to 0.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Settings::LineStyleToPenStyle(c[0]), c[1]) << c[0];
}

struct PrintFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::DicomPrint; }
};
struct TouchFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::TouchMode; }
};

TEST_F(WindowToolState, DockStateKeysAndListLayouts)
{
    const PrintFrame print;
    const TouchFrame touch;
    EXPECT_EQ(Settings::GetDockStateKey(&print), L"Windows\\DICOMPrint\\DockState");
    EXPECT_EQ(Settings::GetDockStateKey(&touch), L"Windows\\TouchScreen\\DockState");
    // A null frame is allowed and yields the key of the main window.
    EXPECT_EQ(Settings::GetDockStateKey(nullptr), L"Windows\\Main\\DockState");

    // The zero in the middle and the 250 would be lost or altered if the layout were handled as
    // text.
    const BYTE layout[] = {1, 2, 3, 0, 250};
    ASSERT_TRUE(Settings::WriteWindowPositionBinary(L"StudiesSubList", layout, sizeof layout));
    std::vector<BYTE> read;
    ASSERT_TRUE(Settings::GetWindowPositionBinary(L"StudiesSubList", read));
    EXPECT_EQ(read, std::vector<BYTE>(std::begin(layout), std::end(layout)));
}

}
