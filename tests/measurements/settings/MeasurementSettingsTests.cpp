// A measurement's display settings: what they load from the per-kind settings the test writes,
// the colour they give on a grey print cell, and their switch text both ways.
#include "measurements/objects/CMeasurementSettings.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/base/Utf8.h"
#include "platform/registry/Registry.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementKindNames.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "views/neighbours/PrintingExport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace measurement_settings_tests {

using Switches = std::array<bool, CMeasurementSettings::kSwitchCount>;
using frames::MeasurementType;

// A COLORREF keeps red in its low byte and blue in its third (0x00BBGGRR), so 0x0000FF in the
// cases below is red, not blue. White and pure green read the same in either order.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kMainFrameDefault = 0x00FF00; // green, the main window's built-in colour
// The entries stand for size, perimeter, minimum, maximum, mean and deviation, in that order.
// std::array fills missing initialisers with false, so if kSwitchCount grows, the new switch is
// off here, without a compile error, until another true is added.
constexpr Switches kAllOn{true, true, true, true, true, true};

// The settings calls and the CMeasurementSettings constructor take the kind as a plain int, hence
// this conversion.
int Kind(MeasurementType type)
{
    return static_cast<int>(type);
}

// "Measurements settings\Main\<kind name>": the section a view outside a frame of its own reads.
std::wstring MainSection(MeasurementType type)
{
    // The kind's name is looked up, so it follows the name table if a kind is renamed there. The
    // prefix is spelled out and must match the path the settings read, or the values written below
    // would not be found.
    return L"Measurements settings\\Main\\" + platform::Utf8ToWide(Settings::GetMeasurementKindName(Kind(type)));
}

class TypedView final : public viewstest::BaseViewStandIn {
public:
    explicit TypedView(frames::ViewType type) : m_type(frames::ToKind(type)) {}
    std::uint32_t GetViewType() override { return m_type; }

private:
    std::uint32_t m_type;
};

// A mammography frame; its views may report lying in it or not.
class MammographyFrame final : public CGenericFrameWnd {
public:
    MammographyFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMammographyFrameKind; }
    FrameClass GetFrameClass() const override { return FrameClass::Mammo; }
};

// Gives its frame in every case, while its answer to lying in a mammography frame is set
// separately. A test can thus tell having such a frame from reporting it.
class FramedView final : public viewstest::BaseViewStandIn {
public:
    FramedView(CGenericFrameWnd& frame, bool reportsOwnFrame) : m_frame(frame), m_reportsOwnFrame(reportsOwnFrame) {}
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Image); }
    CGenericFrameWnd* GetFrame() override { return &m_frame; }
    bool IsInMammoFrame() override { return m_reportsOwnFrame; }

private:
    CGenericFrameWnd& m_frame; // The test's frame outlives the view.
    bool m_reportsOwnFrame;
};

// The printing neighbour's answer: whether the view's frame is the print frame, and its film's
// colour flag.
class PrintFrameAnswer final : public views::PrintingExportServices {
public:
    // The flag is written even when the answer is false. With both fields false, a caller that
    // looked at the flag alone would take a cell outside the print frame for grey film and draw it
    // in white.
    bool GetPrintFrameColourFlag(CBaseView&, bool& colour) override
    {
        colour = colourFilm;
        return printFrame;
    }
    // Both fields are read at the time of the call, so a test can change them between two
    // questions without installing the answer again. The defaults describe a cell of the print
    // frame on grey film.
    bool printFrame = true;
    bool colourFilm = false;
};

// Starts each test from empty settings, which the expectations of built-in colours and switches
// rest on. The tests share one registry key, so they must not run at the same time under one user.
class MeasurementSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is ignored because the key may not exist yet. Both steps are needed: values
        // still in the cache would outlive the deleted key, and values still in the registry would
        // be read again after the cache is reset.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
    }
    // Runs even when an ASSERT has ended the test early, so what a failed test stored does not
    // reach the next one.
    void TearDown() override
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        Settings::ResetCache();
    }

    // The kind and the missing view matter only while the object loads. SetSwitches then replaces
    // all the switches, so the text tests do not depend on anything stored.
    static CMeasurementSettings WithSwitches(const Switches& switches)
    {
        CMeasurementSettings settings(Kind(MeasurementType::AREA), nullptr);
        settings.SetSwitches(switches);
        return settings;
    }
};

TEST_F(MeasurementSettingsTest, TheSwitchTextNamesEverySwitchThatIsOffInSwitchOrder)
{
    struct Case {
        const char* name;
        Switches switches;
        const char* text;
    };
    // Each switch that is off gives one piece, and the doubled backslash in the source is the
    // single one that separates pieces. With size and deviation off, the first and last entries
    // are false and exactly two pieces remain.
    const Case cases[] = {
        {"all on: empty", kAllOn, ""},
        {"only the mean off", {true, true, true, true, false, true}, "SHOW_MEAN=0"},
        {"size and deviation off", {false, true, true, true, true, false}, "SHOW_SIZE=0\\SHOW_DEV=0"},
        {"all off: no backslash at the end",
         {false, false, false, false, false, false},
         "SHOW_SIZE=0\\SHOW_PERIMETER=0\\SHOW_MIN=0\\SHOW_MAX=0\\SHOW_MEAN=0\\SHOW_DEV=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CMeasurementSettings written = WithSwitches(c.switches);
        EXPECT_EQ(written.ToText(), c.text);
        // Read back into settings whose switches were all the other way.
        CMeasurementSettings read = WithSwitches({false, false, false, false, false, false});
        // The text names only what is off, so parsing must turn everything on before it applies
        // the pieces. In the first case the text is empty and all six switches still have to go
        // from off to on.
        read.ParseText(written.ToText());
        EXPECT_EQ(read.GetSwitches(), c.switches);
    }
}

TEST_F(MeasurementSettingsTest, ParsingStartsWithEverySwitchOnAndReadsEachKnownPieceAsAnInteger)
{
    struct Case {
        const char* name;
        const char* text;
        Switches switches;
        // Cases that leave this out expect no lock. The lock is what ParseText returns; it has no
        // place among the switches.
        bool locked = false;
    };
    // Numbers are read as far as they go: " -3x" skips the blank, takes -3 and stops at x, so it
    // locks, while "0x1" ends after the 0 and turns its switch off. Repeated pieces differ by key:
    // a switch keeps its last value, but a lock once found is not undone by a later 0.
    const Case cases[] = {
        {"the lock piece sets no switch", "SHOW_MIN=0\\LOCKED=1", {true, true, false, true, true, true}, true},
        {"a lock of 0 is none", "LOCKED=0\\SHOW_MAX=0", {true, true, true, false, true, true}, false},
        {"any lock other than 0 locks, read as an integer", "LOCKED= -3x", kAllOn, true},
        {"a lock without digits is none", "LOCKED=yes", kAllOn, false},
        {"one lock among several is enough", "LOCKED=1\\LOCKED=0", kAllOn, true},
        {"the lock key must begin its piece", "XLOCKED=1", kAllOn, false},
        {"letters instead of digits read 0", "SHOW_MAX=abc", {true, true, true, false, true, true}},
        {"any value other than 0 is on", "SHOW_MAX=2", kAllOn},
        {"digits end at the first other character", "SHOW_MAX=0x1", {true, true, true, false, true, true}},
        {"leading blanks and a sign", "SHOW_DEV= -0\\SHOW_SIZE=  +0", {false, true, true, true, true, false}},
        {"a negative value is on", "SHOW_PERIMETER=-1", kAllOn},
        {"keys are case-sensitive", "show_size=0", kAllOn},
        {"a key given twice keeps its last value",
         "SHOW_SIZE=0\\SHOW_SIZE=1\\SHOW_MEAN=1\\SHOW_MEAN=0",
         {true, true, true, true, false, true}},
        {"empty pieces change nothing", "\\\\SHOW_PERIMETER=0\\", {true, false, true, true, true, true}},
        {"a key must begin its piece", "XSHOW_MIN=0", kAllOn},
        {"an empty text sets all on", "", kAllOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with everything off shows that switches the text does not mention are turned
        // on, rather than left as they were.
        CMeasurementSettings settings = WithSwitches({false, false, false, false, false, false});
        EXPECT_EQ(settings.ParseText(c.text), c.locked);
        EXPECT_EQ(settings.GetSwitches(), c.switches);
    }
}

TEST_F(MeasurementSettingsTest, LoadingReadsTheColourFontAndSwitchesOfTheType)
{
    // Written through the profile, as another run of the program would have left them.
    const std::wstring distance = MainSection(MeasurementType::DISTANCE);
    // The three bytes differ, so a colour loaded with red and blue exchanged would not pass.
    ASSERT_TRUE(Profile::WriteInt(distance.c_str(), L"Color", 0x123456));
    LOGFONTW font{};
    font.lfHeight = -23;
    font.lfWeight = FW_BOLD;
    font.lfFaceName[0] = u'Q';
    // The font is stored as the raw bytes of the whole structure, zeroed fields included. The
    // checks below pick out the three fields set here.
    ASSERT_TRUE(Profile::WriteBinary(distance.c_str(), L"LogFont", reinterpret_cast<const BYTE*>(&font), sizeof font));
    // Switches are kept under odd names: the minimum under "VisibleMean", the maximum under
    // "VisibleMin" and the mean under "VisibleMax".
    ASSERT_TRUE(Profile::WriteInt(distance.c_str(), L"VisibleMean", 0));
    ASSERT_TRUE(Profile::WriteInt(distance.c_str(), L"VisibleDev", 0));

    const CMeasurementSettings settings(Kind(MeasurementType::DISTANCE), nullptr);
    EXPECT_EQ(settings.GetType(), Kind(MeasurementType::DISTANCE));
    EXPECT_EQ(settings.GetColor(), 0x123456u);
    EXPECT_EQ(settings.GetFont().lfHeight, -23);
    EXPECT_EQ(settings.GetFont().lfWeight, FW_BOLD);
    EXPECT_EQ(settings.GetFont().lfFaceName[0], u'Q');
    // "VisibleMean" at 0 clears the third entry, the minimum, and "VisibleDev" the sixth, the
    // deviation. The four switches without a stored value come out on.
    EXPECT_EQ(settings.GetSwitches(), (Switches{true, true, false, true, true, false}));

    // A copy carries every field; Load refills them for another type.
    CMeasurementSettings copy(settings);
    EXPECT_EQ(copy.GetColor(), settings.GetColor());
    EXPECT_EQ(copy.GetSwitches(), settings.GetSwitches());
    EXPECT_EQ(copy.GetFont().lfHeight, -23);
    // Nothing is stored for angles, so each value now has to be a default. The colour 0x123456 or
    // the height -23 would mean that Load had left a field of the distance settings in place.
    copy.Load(Kind(MeasurementType::ANGLE), nullptr);
    EXPECT_EQ(copy.GetType(), Kind(MeasurementType::ANGLE));
    EXPECT_EQ(copy.GetColor(), kMainFrameDefault);
    EXPECT_EQ(copy.GetSwitches(), kAllOn);
    EXPECT_NE(copy.GetFont().lfHeight, -23);
}

TEST_F(MeasurementSettingsTest, AViewInAFrameOfItsOwnReadsThatFramesSettingsAndAnyOtherViewTheCommonOnes)
{
    MammographyFrame frame;
    const int angle = Kind(MeasurementType::ANGLE);
    // The frame and the common settings (no frame) get different colours, and only the frame's
    // hide the deviation. Colour and switch therefore each tell which settings were read.
    ASSERT_TRUE(Settings::SetMeasurementColor(angle, 0x0000AA, &frame));
    ASSERT_TRUE(Settings::SetMeasurementStatisticsVisibility(angle, {true, true, true, true, true, false}, &frame));
    ASSERT_TRUE(Settings::SetMeasurementColor(angle, 0x00BB00, nullptr));

    FramedView inOwnFrame(frame, true);
    const CMeasurementSettings own(angle, &inOwnFrame);
    EXPECT_EQ(own.GetColor(), 0x0000AAu);
    EXPECT_FALSE(own.IsShown(CMeasurementSettings::kShowDev));

    // The frame counts only as the view reports it.
    FramedView notReporting(frame, false);
    // This view still hands out the same frame, yet the common colour is expected. The deviation
    // is shown because no common visibility was stored.
    const CMeasurementSettings common(angle, &notReporting);
    EXPECT_EQ(common.GetColor(), 0x00BB00u);
    EXPECT_TRUE(common.IsShown(CMeasurementSettings::kShowDev));
}

TEST_F(MeasurementSettingsTest, ACardiothoracicRatioWithoutStoredColourIsWhiteAndOtherTypesTakeTheFramesColour)
{
    struct Case {
        MeasurementType type;
        COLORREF colour;
    };
    // With nothing stored and no view given, the colour falls back to the main window's green;
    // only the ratio among these three has a fallback of its own.
    const Case cases[] = {
        {MeasurementType::CTR, kWhite},
        {MeasurementType::DISTANCE, kMainFrameDefault},
        {MeasurementType::AREA, kMainFrameDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Settings::GetMeasurementKindName(Kind(c.type)));
        EXPECT_EQ(CMeasurementSettings(Kind(c.type), nullptr).GetColor(), c.colour);
    }
    // A stored colour holds for the ratio too.
    ASSERT_TRUE(Settings::SetMeasurementColor(Kind(MeasurementType::CTR), 0x0000FF, nullptr));
    EXPECT_EQ(CMeasurementSettings(Kind(MeasurementType::CTR), nullptr).GetColor(), 0x0000FFu);
}

TEST_F(MeasurementSettingsTest, ACurvedReformationHidesSizeAndPerimeterWhateverTheTypeShows)
{
    // The minimum is stored as off and the rest as on. In the curved view the first two entries
    // must turn false against the stored values, while the third stays false because it was stored
    // so.
    const Switches minimumOff{true, true, false, true, true, true};
    ASSERT_TRUE(Settings::SetMeasurementStatisticsVisibility(Kind(MeasurementType::AREA), minimumOff, nullptr));
    struct Case {
        frames::ViewType view;
        Switches switches;
    };
    const Case cases[] = {
        {frames::ViewType::CurvedReformation, {false, false, false, true, true, true}},
        {frames::ViewType::Image, minimumOff},
        // The transversal view beside the curve is no curved reformation.
        {frames::ViewType::CprTransversal, minimumOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(frames::ToKind(c.view));
        TypedView view(c.view);
        EXPECT_EQ(CMeasurementSettings(Kind(MeasurementType::AREA), &view).GetSwitches(), c.switches);
    }
}

TEST_F(MeasurementSettingsTest, OnAGreyPrintCellEveryMeasurementDrawsInWhite)
{
    PrintFrameAnswer answer;
    // Declared after the answer it is given, so it is destroyed first. It has to stay in a local
    // for the whole test, since each colour below is asked for while the override is in place.
    const auto printing = views::OverridePrintingExportServices(answer);
    ASSERT_TRUE(Settings::SetMeasurementColor(Kind(MeasurementType::DISTANCE), 0x0000FF, nullptr));
    struct Case {
        const char* name;
        frames::ViewType view;
        bool printFrame;
        bool colourFilm;
        COLORREF colour;
    };
    // White takes three conditions together: a print view, the print frame and a grey film. Each
    // later row changes just one of them from the first row, and that is enough to bring back the
    // stored red.
    const Case cases[] = {
        {"grey film cell", frames::ViewType::Print, true, false, kWhite},
        {"colour film cell", frames::ViewType::Print, true, true, 0x0000FF},
        {"a cell outside the print frame", frames::ViewType::Print, false, false, 0x0000FF},
        {"an image view of the print frame", frames::ViewType::Image, true, false, 0x0000FF},
        {"an export view lacks the print cell's bits", frames::ViewType::ExportedImage, true, false, 0x0000FF},
    };
    // One object serves all the cases. The print cell is judged when the colour is asked for, not
    // when the settings load, and without a view the stored colour comes back unchanged.
    const CMeasurementSettings settings(Kind(MeasurementType::DISTANCE), nullptr);
    EXPECT_EQ(settings.GetColorForView(nullptr), 0x0000FFu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer.printFrame = c.printFrame;
        answer.colourFilm = c.colourFilm;
        TypedView view(c.view);
        EXPECT_EQ(settings.GetColorForView(&view), c.colour);
    }
    // Whatever its type's colour.
    answer.printFrame = true;
    answer.colourFilm = false;
    TypedView cell(frames::ViewType::Print);
    // The angle shows the most here: without a stored colour it would be green, so its white can
    // only come from the print cell. The ratio would be white in either case.
    for (const MeasurementType type : {MeasurementType::ANGLE, MeasurementType::CTR, MeasurementType::TEXT}) {
        SCOPED_TRACE(Settings::GetMeasurementKindName(Kind(type)));
        EXPECT_EQ(CMeasurementSettings(Kind(type), nullptr).GetColorForView(&cell), kWhite);
    }
}

// IsFixedFont is asked of the class, without an object. The setting is on when nothing is stored,
// and switching it off and on again shows that each call follows the latest value.
TEST_F(MeasurementSettingsTest, TheFixedFontFollowsTheProgramWideSettingNotTheObject)
{
    EXPECT_TRUE(CMeasurementSettings::IsFixedFont());
    ASSERT_TRUE(Settings::SetIsMeasurementFixedFontEnabled(false));
    EXPECT_FALSE(CMeasurementSettings::IsFixedFont());
    ASSERT_TRUE(Settings::SetIsMeasurementFixedFontEnabled(true));
    EXPECT_TRUE(CMeasurementSettings::IsFixedFont());
}

}
