/*
 * Checks the settings that depend on the kind of frame window: which image layers are shown, and
 * the colour, font, statistics switches and recent labels of measurements. Frame objects that
 * report no more than their class select the registry section, for example Measurements
 * settings\Main\Distance. For measurements the touch frame shares the main frame's sections, while
 * recent labels lie under All for every frame kind. Measurement records are read again after
 * ResetCache; layer switches are not.
 */
#include "settings/ViewKindSettings.h"

#include "settings/DynamicTextFonts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using qvtest::PutValue;
using Settings::TouchMode;

struct MainFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::Main; }
};
struct PrintFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::DicomPrint; }
};
struct TouchFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::TouchMode; }
};
struct MammoFrame final : Settings::IFrameWindow {
    FrameClass GetFrameClass() const override { return FrameClass::Mammo; }
};
// Keeps the base class's answer for its frame class. That kind has no settings: measurement
// getters and setters return false for it, and the getters leave the caller's variable as it was.
struct ReportFrame final : Settings::IFrameWindow {};

const MainFrame kMain;
const PrintFrame kPrint;
const TouchFrame kTouch;
const MammoFrame kMammo;
const ReportFrame kReport;

// Measurement kinds as the settings functions take them; these three select the section names
// Angle, Distance and CTR.
constexpr int kAngle = 0;
constexpr int kDistance = 1;
constexpr int kCtr = 11;

class ViewKindSettingsTest : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        // Sections such as Main\Distance recur in several tests, so a record cached by one would
        // otherwise answer in the next.
        Settings::ResetCache();
    }
};

void PutInt(const std::wstring& section, const wchar_t* entry, std::int32_t value)
{
    PutValue(section, entry, REG_DWORD, &value, 4);
}

int StoredInt(const std::wstring& section, const wchar_t* entry)
{
    // No test stores -99, so an absent value can be told from a stored 0 or 1.
    return static_cast<int>(Profile::ReadRegistryInt(section.c_str(), entry, -99));
}

using VisibilityGetter = bool (*)(const Settings::IFrameWindow*, TouchMode);
using VisibilitySetter = void (*)(bool, const Settings::IFrameWindow*, TouchMode);

// Ties a layer's registry entry to its getter and setter, so that the same checks can run over the
// whole table. builtIn is the answer expected when nothing is stored. The entry is the name used
// in the registry and has to match it letter by letter, Visibile included.
struct Layer {
    const wchar_t* entry;
    VisibilityGetter get;
    VisibilitySetter set;
    bool builtIn;
};

const Layer kLayers[] = {
    {L"ShuttersVisible", &Settings::GetShuttersVisible, &Settings::SetShuttersVisible, true},
    {L"TextsVisibile", &Settings::GetTextsVisibile, &Settings::SetTextsVisibile, true},
    {L"RulersVisibile", &Settings::GetRulersVisibile, &Settings::SetRulersVisibile, true},
    {L"CurvesVisibile", &Settings::GetCurvesVisibile, &Settings::SetCurvesVisibile, false},
    {L"OverlaysVisibile", &Settings::GetOverlaysVisibile, &Settings::SetOverlaysVisibile, true},
    {L"MeasurementsVisibile", &Settings::GetMeasurementsVisibile, &Settings::SetMeasurementsVisibile, true},
};

// The layer records live for the whole run, so each test below works on frame kinds the others
// leave alone: defaults on the mammography frame, stored values on the print frame, writers on
// the main frame.
TEST_F(ViewKindSettingsTest, LayersWithoutStoredValuesShowAllButCurves)
{
    for (const Layer& layer : kLayers) {
        // Copying character by character narrows the wide name for the trace, which works because
        // the entries are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(layer.entry, layer.entry + std::wcslen(layer.entry)));
        EXPECT_EQ(layer.get(&kMammo, TouchMode::OwnKeys), layer.builtIn);
    }
}

TEST_F(ViewKindSettingsTest, StoredLayerSwitchesAreReadOnceForTheirFrameKind)
{
    // Each switch is stored as the opposite of its default, so a getter that ignored the registry
    // would fail.
    for (const Layer& layer : kLayers)
        PutInt(L"Windows\\DICOMPrint\\Settings", layer.entry, layer.builtIn ? 0 : 1);
    for (const Layer& layer : kLayers) {
        SCOPED_TRACE(testing::Message() << std::string(layer.entry, layer.entry + std::wcslen(layer.entry)));
        EXPECT_EQ(layer.get(&kPrint, TouchMode::OwnKeys), !layer.builtIn);
        // Kept from the first read, even across a cache reset.
        PutInt(L"Windows\\DICOMPrint\\Settings", layer.entry, layer.builtIn ? 1 : 0);
        Settings::ResetCache();
        EXPECT_EQ(layer.get(&kPrint, TouchMode::OwnKeys), !layer.builtIn);
    }
}

TEST_F(ViewKindSettingsTest, FrameKindsWithoutSettingsShowEveryLayerAndStoreNothing)
{
    // The zeros go where the report frame's switches would lie, yet the getters answer true. That
    // includes the curves, which are hidden by default on frames with settings.
    const std::wstring section = L"Windows\\" + Settings::GetFrameTypeName(&kReport, TouchMode::OwnKeys) + L"\\Settings";
    for (const Layer& layer : kLayers)
        PutInt(section, layer.entry, 0);
    for (const Layer& layer : kLayers) {
        EXPECT_TRUE(layer.get(&kReport, TouchMode::OwnKeys));
        layer.set(false, &kTouch, TouchMode::OwnKeys); // "TouchScreen" has no settings of its own
        EXPECT_TRUE(layer.get(&kTouch, TouchMode::OwnKeys));
    }
    // Looks for the key itself, so a setter that created the section without writing a value would
    // be noticed too.
    EXPECT_FALSE(qvtest::KeyExists(qvtest::kProfileRoot + L"\\Windows\\TouchScreen"));
}

TEST_F(ViewKindSettingsTest, LayerWritersStoreUnderTheirOwnFrameKind)
{
    // The two frame kinds get opposite values, so a record shared between them would fail one of
    // the reads below.
    Settings::SetCurvesVisibile(true, &kMain, TouchMode::OwnKeys);
    Settings::SetCurvesVisibile(false, &kPrint, TouchMode::OwnKeys);
    EXPECT_EQ(StoredInt(L"Windows\\DICOMPrint\\Settings", L"CurvesVisibile"), 0);
    EXPECT_EQ(StoredInt(L"Windows\\Main\\Settings", L"CurvesVisibile"), 1);
    EXPECT_TRUE(Settings::GetCurvesVisibile(&kMain, TouchMode::OwnKeys));
    EXPECT_FALSE(Settings::GetCurvesVisibile(&kPrint, TouchMode::OwnKeys));

    // The touch-screen frame counted as the main one writes the main frame's switch.
    Settings::SetRulersVisibile(false, &kTouch, TouchMode::AsMainFrame);
    EXPECT_EQ(StoredInt(L"Windows\\Main\\Settings", L"RulersVisibile"), 0);
    EXPECT_FALSE(Settings::GetRulersVisibile(&kMain, TouchMode::OwnKeys));
    // The switch stays in memory beyond this test, so the main frame is left with its rulers
    // shown.
    Settings::SetRulersVisibile(true, &kMain, TouchMode::OwnKeys);
    EXPECT_EQ(StoredInt(L"Windows\\Main\\Settings", L"RulersVisibile"), 1);
}

struct ColourCase {
    const char* name;
    const Settings::IFrameWindow* frame;
    int kind;
    Settings::Colour expected;
};

TEST_F(ViewKindSettingsTest, MeasurementColourDefaultsByFrameKindAndCtr)
{
    // The frame kind decides first: main and touch frames draw in green, print and mammography
    // frames in white. CTR is the exception, being white on the main frame as well.
    const ColourCase cases[] = {
        {"distance on the main frame", &kMain, kDistance, 0x00FF00},
        {"CTR on the main frame", &kMain, kCtr, 0xFFFFFF},
        {"angle on the touch frame", &kTouch, kAngle, 0x00FF00},
        {"distance on the print frame", &kPrint, kDistance, 0xFFFFFF},
        {"distance on the mammography frame", &kMammo, kDistance, 0xFFFFFF},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 1, so a getter that returned true without writing a colour would fail.
        Settings::Colour colour = 1;
        ASSERT_TRUE(Settings::GetMeasurementColor(c.kind, colour, c.frame));
        EXPECT_EQ(colour, c.expected);
    }
    Settings::Colour untouched = 7;
    EXPECT_FALSE(Settings::GetMeasurementColor(kDistance, untouched, &kReport));
    EXPECT_EQ(untouched, 7u);
}

TEST_F(ViewKindSettingsTest, MeasurementColourAndFontWritersRoundTrip)
{
    // Set through the touch frame, this lands in the section of the main frame and is read back
    // through kMain below.
    ASSERT_TRUE(Settings::SetMeasurementColor(kCtr, 0x00FF8000, &kTouch));
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadRegistryBinary(L"Measurements settings\\Main\\CTR", L"Color", stored));
    // The colour is stored as four bytes with the lowest first, so 0x00FF8000 becomes 00 80 FF 00.
    EXPECT_EQ(stored, (std::vector<BYTE>{0x00, 0x80, 0xFF, 0x00}));

    LOGFONTW font{};
    font.lfHeight = -20;
    font.lfWeight = 700;
    // The literal has 16-bit characters and its size includes the terminating null: 12 characters
    // make 24 bytes, well within the 64 of lfFaceName.
    std::memcpy(font.lfFaceName, u"Courier New", sizeof u"Courier New");
    ASSERT_TRUE(Settings::SetMeasurementFont(kDistance, font, &kPrint));
    ASSERT_TRUE(Profile::ReadRegistryBinary(L"Measurements settings\\DICOMPrint\\Distance", L"LogFont", stored));
    // This is a whole LOGFONTW: five 4-byte numbers, eight single bytes and 32 two-byte
    // characters, 20 + 8 + 64 = 92.
    EXPECT_EQ(stored.size(), 92u);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the cache" : "read again");
        Settings::Colour colour = 0;
        ASSERT_TRUE(Settings::GetMeasurementColor(kCtr, colour, &kMain));
        EXPECT_EQ(colour, 0x00FF8000u);
        LOGFONTW read{};
        ASSERT_TRUE(Settings::GetMeasurementFont(kDistance, read, &kPrint));
        EXPECT_EQ(std::memcmp(&read, &font, sizeof font), 0);
        // The first pass reads what the setters left in the cache; after this the second has to
        // decode the registry bytes.
        Settings::ResetCache();
    }
    EXPECT_FALSE(Settings::SetMeasurementColor(kDistance, 0, &kReport));
}

TEST_F(ViewKindSettingsTest, MeasurementFontOfAnotherLengthGivesTheOverlayFont)
{
    LOGFONTW overlay{};
    ASSERT_TRUE(Settings::GetDynamicTextFont(&overlay));
    // Only exactly 92 bytes count as a font. One byte less, one more or none at all leads to the
    // overlay font; nothing is padded or cut.
    for (const std::size_t length : {91u, 93u, 0u}) {
        SCOPED_TRACE(length);
        // The record for Main\Angle was filled in the previous turn and would hide the new length.
        Settings::ResetCache();
        const std::vector<BYTE> bytes(length, 0x41);
        PutValue(L"Measurements settings\\Main\\Angle", L"LogFont", REG_BINARY, bytes.data(), static_cast<DWORD>(length));
        LOGFONTW font{};
        ASSERT_TRUE(Settings::GetMeasurementFont(kAngle, font, &kMain));
        EXPECT_EQ(std::memcmp(&font, &overlay, sizeof font), 0);
    }
}

TEST_F(ViewKindSettingsTest, StatisticsSwitchesBelongToOneFrameKindAndMeasurementKind)
{
    PutInt(L"Measurements settings\\Main\\Distance", L"VisibleMean", 0);
    std::array<bool, 6> visible{};
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(kDistance, visible, &kMain));
    // The switches stand in the order size, perimeter, mean, min, max, dev, so VisibleMean clears
    // index 2 alone. The reads that follow show that another measurement kind and another frame
    // kind keep their defaults.
    EXPECT_EQ(visible, (std::array<bool, 6>{true, true, false, true, true, true}));
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(kAngle, visible, &kMain));
    EXPECT_EQ(visible, (std::array<bool, 6>{true, true, true, true, true, true}));
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(kDistance, visible, &kPrint));
    EXPECT_EQ(visible, (std::array<bool, 6>{true, true, true, true, true, true}));

    // The alternating pattern matches neither the defaults nor a cleared array, so any write to it
    // would be seen.
    std::array<bool, 6> untouched{false, true, false, true, false, true};
    EXPECT_FALSE(Settings::GetMeasurementStatisticsVisibility(kDistance, untouched, &kReport));
    EXPECT_EQ(untouched, (std::array<bool, 6>{false, true, false, true, false, true}));
}

TEST_F(ViewKindSettingsTest, MeasurementRecordsAreReadOnceUntilTheReset)
{
    // Measurement kind 12 has its section under the name Ratio.
    const wchar_t* section = L"Measurements settings\\Main\\Ratio";
    PutInt(section, L"VisibleMax", 0);
    const BYTE red[4] = {0xFF, 0, 0, 0};
    PutValue(section, L"Color", REG_BINARY, red, 4);
    std::array<bool, 6> visible{};
    Settings::Colour colour = 0;
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(12, visible, &kMain));
    ASSERT_TRUE(Settings::GetMeasurementColor(12, colour, &kMain));
    EXPECT_FALSE(visible[4]);
    // Red is the lowest byte: FF 00 00 00 reads as 0x0000FF. The blue stored next has its FF in
    // the third byte and reads as 0xFF0000.
    EXPECT_EQ(colour, 0x0000FFu);

    PutInt(section, L"VisibleMax", 1);
    const BYTE blue[4] = {0, 0, 0xFF, 0};
    PutValue(section, L"Color", REG_BINARY, blue, 4);
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(12, visible, &kMain));
    ASSERT_TRUE(Settings::GetMeasurementColor(12, colour, &kMain));
    // Index 4 is VisibleMax. The 1 stored meanwhile is not seen, because the first read filled the
    // record for switches and colour alike.
    EXPECT_FALSE(visible[4]);
    EXPECT_EQ(colour, 0x0000FFu);

    Settings::ResetCache();
    ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(12, visible, &kMain));
    ASSERT_TRUE(Settings::GetMeasurementColor(12, colour, &kMain));
    EXPECT_TRUE(visible[4]);
    EXPECT_EQ(colour, 0xFF0000u);
}

TEST_F(ViewKindSettingsTest, StatisticsWriterStoresSixSwitchesInOrder)
{
    const std::array<bool, 6> chosen{false, true, true, false, true, false};
    ASSERT_TRUE(Settings::SetMeasurementStatisticsVisibility(kDistance, chosen, &kMammo));
    // This list gives the array indexes their meaning: chosen[3] is false and has to arrive as 0
    // in VisibleMin.
    const wchar_t* names[] = {L"VisibleSize", L"VisiblePerimeter", L"VisibleMean",
                              L"VisibleMin", L"VisibleMax", L"VisibleDev"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(StoredInt(L"Measurements settings\\Mammo\\Distance", names[i]), chosen[i] ? 1 : 0) << i;
    for (int pass = 0; pass < 2; ++pass) {
        std::array<bool, 6> visible{};
        ASSERT_TRUE(Settings::GetMeasurementStatisticsVisibility(kDistance, visible, &kMammo));
        EXPECT_EQ(visible, chosen) << pass;
        Settings::ResetCache();
    }
    EXPECT_FALSE(Settings::SetMeasurementStatisticsVisibility(kDistance, chosen, &kReport));
}

TEST_F(ViewKindSettingsTest, RecentLabelsAreSharedByFrameKindsAndSkipEmptyOnes)
{
    // The data is A, an empty label and B, six characters with the closing null. Two nulls in a
    // row normally end a REG_MULTI_SZ, but the reader has to go on to the end of the data, or B
    // would be lost.
    const wchar_t stored[] = L"A\0\0B\0";
    PutValue(L"Measurements settings\\All\\Angle", L"Recent Labels", REG_MULTI_SZ, stored, sizeof stored);
    std::vector<std::wstring> labels{L"old"};
    Settings::GetRecentMeasurementLabels(kAngle, labels);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"A", L"B"}));

    // With nothing stored for a kind the caller's list is left alone, whereas a stored list
    // replaces it, as "old" showed above.
    labels = {L"kept"};
    Settings::GetRecentMeasurementLabels(kDistance, labels);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"kept"}));

    Settings::SaveRecentMeasurementLabels(kDistance, {L"Lesion", L"Cyst"});
    Settings::GetRecentMeasurementLabels(kDistance, labels);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Lesion", L"Cyst"}));

    // An empty list leaves the stored one; an empty label does not cut off the labels after it.
    Settings::SaveRecentMeasurementLabels(kDistance, {});
    Settings::GetRecentMeasurementLabels(kDistance, labels);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Lesion", L"Cyst"}));
    Settings::SaveRecentMeasurementLabels(kDistance, {L"Node", L"", L"Mass"});
    Settings::GetRecentMeasurementLabels(kDistance, labels);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Node", L"Mass"}));
}

TEST_F(ViewKindSettingsTest, SectionsUseTheMeasurementKindNames)
{
    struct Case {
        const Settings::IFrameWindow* frame;
        int kind;
        const wchar_t* section;
    };
    // The touch frame leads to Main here too. Kinds 14 and -1 both get the section None, so even a
    // negative number yields a record instead of a failure.
    const Case cases[] = {
        {&kMain, 10, L"Measurements settings\\Main\\Cobb's angle"},
        {&kTouch, 2, L"Measurements settings\\Main\\Density area"},
        {&kPrint, 18, L"Measurements settings\\DICOMPrint\\RectangleRatio"},
        {&kMammo, 14, L"Measurements settings\\Mammo\\None"},
        {&kMammo, -1, L"Measurements settings\\Mammo\\None"},
    };
    // The lookup hands out a pointer to a record, so the settings lock is held for the whole loop;
    // code that takes the same lock cannot change the records meanwhile.
    std::lock_guard lock(Settings::GetSettingsLock());
    for (const Case& c : cases) {
        std::wstring section;
        Settings::MeasurementKindSettings* record = nullptr;
        ASSERT_TRUE(Settings::FindMeasurementSettings(c.frame, c.kind, section, &record, nullptr));
        EXPECT_EQ(section, c.section);
        ASSERT_NE(record, nullptr);
    }
}

}
