// The style records answered for the view they draw on: which colour of three and which setting,
// the thickness and the shadow of screen views, grey print cells and mammography views, the dash
// arrays per pen, the text defaults, and the lengths and offsets in the object's units.
#include "presentation/annotations/GraphicFillStyle.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "presentation/annotations/GraphicTextStyle.h"

#include "settings/MammographyDisplaySettings.h"
#include "settings/Profile.h"
#include "settings/SectionLineSettings.h"
#include "settings/SettingsCache.h"
#include "settings/ViewKindSettings.h"
#include "tests/presentation/graphicobjects/GraphicObjectScene.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace graphicobjectstest {

using presentation::AnnotationViewKind;
using presentation::GraphicLineStyle;
using presentation::OptionalStyleValue;

// Sets the fields of the style records directly and compares what their getters answer for
// different views, so nothing is drawn here. A stored value that is present and finite is used,
// converted where it has units; otherwise the kind of the view decides the default, and it also
// picks one of three colours or an overlay setting. The print cells and the section view need real
// windows, because line widths and font heights follow the window's size. Settings are shared
// beyond a single test, so the tests that change them put them back or remove them.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// Like a value that is not a number, an infinite one counts as not stored: the thickness falls
// back to the view's width and an offset to the default for that view.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The two overlay colour settings stored for one test and removed after it.
class OverlayColourSettings {
public:
    // The colours are written to shared settings, so the object has to stay in scope until the
    // last colour has been read.
    OverlayColourSettings(COLORREF overlay, COLORREF mammography)
    {
        Settings::SetOverlayColor(overlay);
        Settings::SetMammoOverlayColor(mammography);
    }
    ~OverlayColourSettings()
    {
        Profile::DeleteValue(L"Settings", L"OverlayColor");
        Profile::DeleteValue(L"Settings", L"MammoOverlayColor");
        // This comes after the deletions: removing the stored values alone could leave the test's
        // colours in the cache for the tests that follow.
        Settings::ResetCache();
    }
    // A copy would remove the settings when it is destroyed, while the first object still relies
    // on them.
    OverlayColourSettings(const OverlayColourSettings&) = delete;
    OverlayColourSettings& operator=(const OverlayColourSettings&) = delete;
};

// A print cell printing in colour that answers it lies in a mammography frame: a mammography
// view whose line width is not 1.
class MammographyCell final : public DPView {
public:
    bool IsInMammoFrame() override { return true; }
};

// A screen view, a mammography view, a print cell printing in grey and one printing in colour;
// the two cells have windows of 1000 x 1000 pixels, whose line width is 2. Beside them a
// mammography view of the same line width.
class GraphicStyleScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        mammography.inMammographyFrame = true;
        colourCell.SetColorPrint(true);
        // Printing in colour, this cell would count as a screen view like colourCell. It differs
        // only in its answer about the mammography frame, which therefore has to take precedence.
        wideMammography.SetColorPrint(true);
        ASSERT_TRUE(greyCell.CreateEx(0, nullptr, L"grey print cell", WS_POPUP, 0, 0, 1000, 1000, nullptr, nullptr));
        ASSERT_TRUE(
            colourCell.CreateEx(0, nullptr, L"colour print cell", WS_POPUP, 0, 0, 1000, 1000, nullptr, nullptr));
        ASSERT_TRUE(wideMammography.CreateEx(0, nullptr, L"mammography print cell", WS_POPUP, 0, 0, 1000, 1000, nullptr,
                                             nullptr));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed assertion in SetUp, so some of the cells
        // may never have got a window; only existing ones are destroyed.
        for (DPView* cell : std::initializer_list<DPView*>{&greyCell, &colourCell, &wideMammography})
            if (::IsWindow(cell->m_hWnd) != FALSE)
                cell->DestroyWindow();
    }

    MappedView screen;
    MappedView mammography;
    DPView greyCell;
    DPView colourCell;
    MammographyCell wideMammography;
};

TEST_F(GraphicStyleScene, EachViewHasItsKind)
{
    EXPECT_EQ(presentation::GetAnnotationViewKind(screen), AnnotationViewKind::Screen);
    EXPECT_EQ(presentation::GetAnnotationViewKind(mammography), AnnotationViewKind::Mammography);
    EXPECT_EQ(presentation::GetAnnotationViewKind(greyCell), AnnotationViewKind::GreyPrintCell);
    // A cell printing in colour is treated as a screen, so the defaults for print cells apply only
    // to grey printing.
    EXPECT_EQ(presentation::GetAnnotationViewKind(colourCell), AnnotationViewKind::Screen);
    EXPECT_EQ(presentation::GetAnnotationViewKind(wideMammography), AnnotationViewKind::Mammography);
}

TEST_F(GraphicStyleScene, AViewTakesItsOwnColourOrItsOverlaySetting)
{
    // The two settings differ, so that the table can show which of them each view reads.
    const OverlayColourSettings settings(0x0000AA, 0x0000BB);
    struct Case {
        const char* name;
        CBaseView* view;
        bool useSetting;
        COLORREF on;
        COLORREF off;
    };
    // Screen, grey print cell and mammography view take the first, second and third colour. There
    // are only two settings for the three kinds, and the grey print cell shares the mammography
    // one. With the setting in use, the stored colours are ignored for both pens.
    const Case cases[] = {
        {"screen", &screen, false, 0x000011, 0x110000},
        {"mammography", &mammography, false, 0x000033, 0x330000},
        {"grey print cell", &greyCell, false, 0x000022, 0x220000},
        {"colour print cell", &colourCell, false, 0x000011, 0x110000},
        {"screen, setting", &screen, true, 0x0000AA, 0x0000AA},
        {"mammography, setting", &mammography, true, 0x0000BB, 0x0000BB},
        {"grey print cell, setting", &greyCell, true, 0x0000BB, 0x0000BB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLineStyle style;
        for (int i = 0; i < 3; ++i) {
            // The on colours become 0x11, 0x22 and 0x33 and the off colours 0x110000, 0x220000 and
            // 0x330000. All six differ, so a wrong index or a wrong pen shows up in the value.
            style.patternOnColours[i] = {static_cast<COLORREF>(0x11 * (i + 1)), c.useSetting};
            style.patternOffColours[i] = {static_cast<COLORREF>(0x110000 * (i + 1)), c.useSetting};
        }
        EXPECT_EQ(style.GetPatternOnColour(*c.view), c.on);
        EXPECT_EQ(style.GetPatternOffColour(*c.view), c.off);
    }
}

TEST_F(GraphicStyleScene, AThicknessIsConvertedFromItsUnitsAndNoneGivesTheViewsWidth)
{
    MappedView zoomed; // image pixels twice as large on screen
    // The image is 100 pixels wide and covers 200 client pixels, hence the factor 2.
    zoomed.size = {200, 200};
    struct Case {
        const char* name;
        CBaseView* view;
        double thickness;
        int units;
        double width;
    };
    // 3 image pixels x 2 give 6, 0.05 of the display width of 200 gives 10, and other units pass
    // unchanged. A negative thickness means that none is stored; the default that replaces it is
    // already in client pixels, so the units no longer matter.
    const Case cases[] = {
        {"image pixels", &zoomed, 3, presentation::kUnitsPixel, 6},
        {"display units", &zoomed, 0.05, presentation::kUnitsDisplay, 10},
        {"client pixels", &zoomed, 4, presentation::kUnitsOther, 4},
        {"none on screen", &screen, -1, presentation::kUnitsPixel, 1},
        {"none on a colour print cell: 1, not its line width", &colourCell, -1, presentation::kUnitsPixel, 1},
        {"none on mammography: the view's line width", &wideMammography, -1, presentation::kUnitsPixel, 2},
        {"none on a grey print cell", &greyCell, -1, presentation::kUnitsPixel, 2},
        // Outside input: a thickness that is not a number counts as none.
        {"not a number", &greyCell, kNotANumber, presentation::kUnitsPixel, 2},
        {"infinite", &screen, kInfinite, presentation::kUnitsOther, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLineStyle style;
        style.thickness = c.thickness;
        EXPECT_DOUBLE_EQ(style.GetThickness(*c.view, c.units), c.width);
    }
}

TEST_F(GraphicStyleScene, PrintsAndMammographyViewsAlwaysHaveAShadow)
{
    struct Case {
        const char* name;
        CBaseView* view;
        OptionalStyleValue<int> stored;
        OptionalStyleValue<double> storedOffset;
        OptionalStyleValue<int> style;
        OptionalStyleValue<double> offset;
    };
    // An empty pair is a value that is not present; the shadow styles are 0 for normal, 1 for a
    // halo and 2 for off. A screen view adds nothing to what is stored. A grey print cell turns a
    // missing style into a halo and gives a normal shadow without a usable offset an offset of 1,
    // since an unmoved copy would lie under the line itself. A stored off is kept, even on a
    // mammography view.
    const Case cases[] = {
        {"screen, none", &screen, {}, {}, {}, {}},
        {"screen, normal", &screen, {true, 0}, {}, {true, 0}, {}},
        {"screen, offset", &screen, {true, 0}, {true, 2.5}, {true, 0}, {true, 2.5}},
        {"screen, offset not a number", &screen, {true, 0}, {true, kNotANumber}, {true, 0}, {}},
        {"print, none: a halo without offset", &greyCell, {}, {}, {true, 1}, {}},
        {"print, normal: offset 1", &greyCell, {true, 0}, {}, {true, 0}, {true, 1}},
        {"print, normal, offset infinite: 1", &greyCell, {true, 0}, {true, kInfinite}, {true, 0}, {true, 1}},
        {"mammography, off", &mammography, {true, 2}, {}, {true, 2}, {}},
        {"mammography, normal, offset", &mammography, {true, 0}, {true, -3}, {true, 0}, {true, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphicLineStyle style;
        style.shadowStyle = c.stored;
        // Both axes get the same stored offset, so one expected value serves the two getters in
        // the loop below.
        style.shadowOffsetX = c.storedOffset;
        style.shadowOffsetY = c.storedOffset;
        const OptionalStyleValue<int> shadow = style.GetShadowStyle(*c.view);
        EXPECT_EQ(shadow.present, c.style.present);
        EXPECT_EQ(shadow.value, c.style.value);
        for (const OptionalStyleValue<double> offset :
             {style.GetShadowOffsetX(*c.view), style.GetShadowOffsetY(*c.view)}) {
            EXPECT_EQ(offset.present, c.offset.present);
            // The value of an absent offset means nothing to a caller and is not compared.
            if (c.offset.present) {
                EXPECT_EQ(offset.value, c.offset.value);
            }
        }
        const OptionalStyleValue<COLORREF> colour = style.GetShadowColour(*c.view);
        // No shadow colour is stored in these cases. The print and mammography views answer black
        // as their default, while the screen view answers that there is none.
        EXPECT_EQ(colour.present, c.view != &screen);
        EXPECT_EQ(colour.value, 0u);
    }
    GraphicLineStyle coloured;
    // A stored colour replaces the default black on a print cell and is also passed on by a screen
    // view.
    coloured.shadowColour = {true, 0x123456};
    EXPECT_EQ(coloured.GetShadowColour(greyCell).value, 0x123456u);
    EXPECT_TRUE(coloured.GetShadowColour(screen).present);
}

TEST(GraphicLineStyle, ThePensGetTheirArraysDividedByTheWidthFactorUnlessTheyAreInvisible)
{
    GraphicLineStyle style;
    style.SetDefaults();
    EXPECT_EQ(style.dashingStyle, GraphicLineStyle::kDashed);
    EXPECT_EQ(style.patternOnOpacity, 255);
    EXPECT_EQ(style.patternOffOpacity, 0);
    // The default pattern has eight runs of 4 bits, and the factor 2 halves each of them. That
    // keeps the dashes at their length when the pen is drawn twice as wide.
    EXPECT_EQ(style.GetOnDashArray(2), std::vector<float>(8, 2.0F));
    EXPECT_TRUE(style.GetOffDashArray(1).empty()); // no gaps drawn
    style.patternOffOpacity = 255;
    const std::vector<float> off = style.GetOffDashArray(2);
    // The gap pen has two entries more than the dash pen, because its array begins with a tiny
    // dash and ends with a tiny gap. Divided by 2, 0.001 becomes 0.0005, 3.999 becomes 1.9995 and
    // 4 becomes 2.
    ASSERT_EQ(off.size(), 10u);
    EXPECT_FLOAT_EQ(off[0], 0.0005F);
    EXPECT_FLOAT_EQ(off[1], 1.9995F);
    EXPECT_FLOAT_EQ(off[2], 2.0F);
    // Each pen loses its array through its own opacity: with the dashes invisible, the gap pen
    // still gets its runs.
    style.patternOnOpacity = 0;
    EXPECT_TRUE(style.GetOnDashArray(1).empty());
    EXPECT_FALSE(style.GetOffDashArray(1).empty());
    // An opacity of exactly 1 for the dashes leaves the gap pen solid.
    style.patternOnOpacity = 1;
    EXPECT_TRUE(style.GetOffDashArray(1).empty());
}

TEST(GraphicLineStyle, TheDefaultPatternGivesTheDashArraysOfItsRuns)
{
    struct Case {
        std::uint32_t pattern;
        std::vector<double> on;
        std::vector<double> off;
    };
    // A dash array starts with a drawn length, so a pen whose bits do not come first begins with a
    // dash of 0.001 and takes that much off the gap after it. An array that would end on a dash
    // gives up 0.001 for a closing gap, which keeps the count even and the next period in step.
    // 0xC3000003 has runs of 2, 4, 2, 22 and 2 bits: the on pen gets 2, 4, 2, 22, 1.999, 0.001 and
    // the off pen 0.001, 1.999, 4, 2, 22, 2.
    const Case cases[] = {
        // Equal runs, beginning with 1 bits.
        {0xF0F0F0F0u, {4, 4, 4, 4, 4, 4, 4, 4}, {0.001, 3.999, 4, 4, 4, 4, 4, 4, 3.999, 0.001}},
        // Equal runs, beginning with 0 bits.
        {0x0F0F0F0Fu, {0.001, 3.999, 4, 4, 4, 4, 4, 4, 3.999, 0.001}, {4, 4, 4, 4, 4, 4, 4, 4}},
        // One run of each.
        {0x7FFFFFFFu, {0.001, 0.999, 30.999, 0.001}, {1, 31}},
        {0x80000000u, {1, 31}, {0.001, 0.999, 30.999, 0.001}},
        // Beginning and ending with 0 bits: more off runs.
        {0x0FFFFFF0u, {0.001, 3.999, 24, 4}, {4, 24, 3.999, 0.001}},
        // Beginning and ending with 1 bits: more on runs.
        {0xF000000Fu, {4, 24, 3.999, 0.001}, {0.001, 3.999, 24, 4}},
        {0xC3000003u, {2, 4, 2, 22, 1.999, 0.001}, {0.001, 1.999, 4, 2, 22, 2}},
        // One bit value: solid.
        {0xFFFFFFFFu, {}, {}},
        {0x00000000u, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pattern);
        GraphicLineStyle style;
        style.SetLinePattern(c.pattern);
        // The sizes are asserted because the loops below index the style's arrays by the expected
        // length.
        ASSERT_EQ(style.onDashArray.size(), c.on.size());
        ASSERT_EQ(style.offDashArray.size(), c.off.size());
        // Each array has to add up to the 32 bits of one period. Otherwise the two pens would
        // drift apart along the line and overlap or leave holes.
        double onSum = 0, offSum = 0;
        for (std::size_t i = 0; i < c.on.size(); ++i) {
            EXPECT_NEAR(style.onDashArray[i], c.on[i], 1e-12) << i;
            onSum += style.onDashArray[i];
        }
        for (std::size_t i = 0; i < c.off.size(); ++i) {
            EXPECT_NEAR(style.offDashArray[i], c.off[i], 1e-12) << i;
            offSum += style.offDashArray[i];
        }
        // A solid pattern has empty arrays, whose sums stay 0.
        if (!c.on.empty()) {
            EXPECT_NEAR(onSum, 32, 1e-9);
            EXPECT_NEAR(offSum, 32, 1e-9);
        }
    }
}

using GraphicFillStyleBrush = gdiplustest::Started;

TEST_F(GraphicFillStyleBrush, OnlySolidAndStippledFillsMakeABrush)
{
    MappedView view;
    presentation::GraphicFillStyle fill;
    // A new fill style is solid without any mode being set.
    GpBrush* solid = fill.CreateBrush(view);
    EXPECT_NE(solid, nullptr);
    // The caller owns the brush it is given and has to delete it while GDI+ is still running,
    // which the fixture sees to.
    GdipDeleteBrush(solid);
    fill.fillMode = presentation::GraphicFillStyle::kStippled;
    EXPECT_EQ(fill.CreateBrush(view), nullptr); // no pattern read
    // An unknown mode gives no brush and does not fall back to a solid one, so callers must be
    // ready for null.
    fill.fillMode = 7;
    EXPECT_EQ(fill.CreateBrush(view), nullptr);
}

TEST(GraphicTextStyle, DefaultsAreGreenAtTheTopInTheTextMeasurementsFont)
{
    LOGFONTW previous{};
    // The font is kept first, because the setting is shared and must be put back.
    ASSERT_TRUE(Settings::GetMeasurementFont(5, previous, nullptr));
    LOGFONTW stored = previous;
    stored.lfHeight = -17;
    // The setting's cache takes the font even where the test's profile cannot be written.
    static_cast<void>(Settings::SetMeasurementFont(5, stored, nullptr));
    presentation::GraphicTextStyle style;
    // These two are set beforehand so that the checks show SetDefaults clearing old values, and
    // not merely a new record starting out with zeros.
    style.bold = true;
    style.shadowOffsetX = 4;
    style.SetDefaults();
    // The style has taken its height by now, so the setting can be put back before the checks; -17
    // is still expected below.
    static_cast<void>(Settings::SetMeasurementFont(5, previous, nullptr));
    EXPECT_EQ(style.textColour, 0x00FF00u);
    EXPECT_EQ(style.fontNameType, L"Arial");
    EXPECT_EQ(style.fontName, L"Microsoft Sans Serif");
    EXPECT_TRUE(style.cssFontName.empty());
    EXPECT_EQ(style.fontHeight, -17);
    EXPECT_EQ(style.horizontalAlignment, 0);
    EXPECT_EQ(style.verticalAlignment, presentation::GraphicTextStyle::kAlignTop);
    EXPECT_EQ(style.shadowStyle, 2);
    EXPECT_EQ(style.shadowOffsetX, 0);
    EXPECT_FALSE(style.bold || style.italic || style.underlined);
    // A view without zoom gives no height.
    MappedView view;
    EXPECT_EQ(style.GetFontHeight(view), 0);
}

// A section view, whose texts scale by its zoom, with a window of 400 x 300 pixels.
class ZoomedSectionView final : public MappedView {
public:
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Section); }
    double GetZoom() override { return zoom; }
    double zoom = 1;
};

TEST(GraphicTextStyle, TheFontHeightIsTheStoredHeightScaledByTheViewsShorterSideAndZoom)
{
    ZoomedSectionView view;
    // A bare popup has neither border nor caption to take space from the 400 x 300 asked for, so
    // the shorter side is 300.
    ASSERT_TRUE(view.CreateEx(0, nullptr, L"section view", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    struct Case {
        int stored;
        double zoom;
        int height; // 300 x |stored| / 400 x zoom, truncated
    };
    // The sign of the stored height is dropped: -20 and 20 both give 300 x 20 / 400 = 15, which
    // the zoom turns into 30, 15 or 7.5, cut to 7. A stored height of 1 gives 0.75 and so becomes
    // 0.
    const Case cases[] = {
        {-20, 2, 30}, {20, 1, 15}, {-20, 0.5, 7}, // 7.5
        {1, 1, 0},                                // 0.75: no height
        {0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " at zoom " << c.zoom);
        presentation::GraphicTextStyle style;
        style.fontHeight = c.stored;
        view.zoom = c.zoom;
        EXPECT_EQ(style.GetFontHeight(view), c.height);
    }
    // A failed EXPECT does not end the test, so the window is also destroyed after a mismatch.
    view.DestroyWindow();
}

TEST(GraphicAnnotationUnits, LengthsOffsetsAndMarkersFollowTheViewsScale)
{
    MappedView view;
    view.origin = {10, 20};
    view.size = {200, 100};
    view.imageSize = {100, 50}; // image pixels 2 client pixels wide and high
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(5, view, presentation::kUnitsPixel), 10);
    // A length has no direction and loses its sign, whereas the offsets further down keep theirs.
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(-5, view, presentation::kUnitsPixel), 10);
    // Lengths in display units follow the view's width: 0.1 x 200 = 20, where the height would
    // give 10.
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(0.1, view, presentation::kUnitsDisplay), 20);
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(-3, view, presentation::kUnitsMatrix), 3);
    // The marker is a hundredth of the image's width on screen, 200 / 100 = 2.
    EXPECT_DOUBLE_EQ(presentation::GetPointMarkerSize(view), 2);
    // The display origin lies at the view's origin; an offset is mapped without it.
    EXPECT_EQ(presentation::CGraphicObject::ToClientPoint(view, {0, 0}, presentation::kUnitsPixel),
              (zolib::Point2{10, 20}));
    GraphicObjectPtr object(new presentation::CGraphicObject);
    object->units = presentation::kUnitsPixel;
    // (3, -1) image pixels become (6, -2) at two client pixels each. If the view's origin were not
    // taken off again, the result would be (16, 18).
    EXPECT_EQ(object->MapOffset(view, {3, -1}), (zolib::Point2{6, -2}));
    object->units = presentation::kUnitsOther;
    EXPECT_EQ(object->MapOffset(view, {3, -1}), (zolib::Point2{3, -1}));
}

TEST(GraphicAnnotationFonts, OnlyTheExactGenericFamilyNamesMapToAFace)
{
    struct Case {
        const wchar_t* generic;
        const wchar_t* face;
    };
    // The comparison is exact: a capital letter, a leading blank or a missing hyphen is enough for
    // no match. The answer is then an empty string, which lets a caller tell an ordinary font name
    // from a generic family.
    const Case cases[] = {
        {L"serif", L"Times New Roman"},
        {L"sans-serif", L"Arial"},
        {L"cursive", L"Times New Roman"},
        {L"fantasy", L"Arial"},
        {L"monospace", L"Courier New"},
        {L"Serif", L""},
        {L"MONOSPACE", L""},
        {L" serif", L""},
        {L"sans serif", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(presentation::MapGenericFontFamily(c.generic), c.face) << std::wstring(c.generic).size();
}

}
