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
#include <limits>
#include <string>
#include <vector>

namespace graphicobjectstest {

using presentation::AnnotationViewKind;
using presentation::GraphicLineStyle;
using presentation::OptionalStyleValue;

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The two overlay colour settings stored for one test and removed after it.
class OverlayColourSettings {
public:
    OverlayColourSettings(COLORREF overlay, COLORREF mammography)
    {
        Settings::SetOverlayColor(overlay);
        Settings::SetMammoOverlayColor(mammography);
    }
    ~OverlayColourSettings()
    {
        Profile::DeleteValue(L"Settings", L"OverlayColor");
        Profile::DeleteValue(L"Settings", L"MammoOverlayColor");
        Settings::ResetCache();
    }
    OverlayColourSettings(const OverlayColourSettings&) = delete;
    OverlayColourSettings& operator=(const OverlayColourSettings&) = delete;
};

// A screen view, a mammography view, a print cell printing in grey and one printing in colour;
// the grey cell has a window of 1000 x 1000 pixels, whose line width is 2.
class GraphicStyleScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        mammography.inMammographyFrame = true;
        colourCell.SetColorPrint(true);
        ASSERT_TRUE(greyCell.CreateEx(0, nullptr, L"grey print cell", WS_POPUP, 0, 0, 1000, 1000, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (::IsWindow(greyCell.m_hWnd) != FALSE)
            greyCell.DestroyWindow();
    }

    MappedView screen;
    MappedView mammography;
    DPView greyCell;
    DPView colourCell;
};

TEST_F(GraphicStyleScene, EachViewHasItsKind)
{
    EXPECT_EQ(presentation::GetAnnotationViewKind(screen), AnnotationViewKind::Screen);
    EXPECT_EQ(presentation::GetAnnotationViewKind(mammography), AnnotationViewKind::Mammography);
    EXPECT_EQ(presentation::GetAnnotationViewKind(greyCell), AnnotationViewKind::GreyPrintCell);
    EXPECT_EQ(presentation::GetAnnotationViewKind(colourCell), AnnotationViewKind::Screen);
}

TEST_F(GraphicStyleScene, AViewTakesItsOwnColourOrItsOverlaySetting)
{
    const OverlayColourSettings settings(0x0000AA, 0x0000BB);
    struct Case {
        const char* name;
        CBaseView* view;
        bool useSetting;
        COLORREF on;
        COLORREF off;
    };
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
    zoomed.size = {200, 200};
    struct Case {
        const char* name;
        CBaseView* view;
        double thickness;
        int units;
        double width;
    };
    const Case cases[] = {
        {"image pixels", &zoomed, 3, presentation::kUnitsPixel, 6},
        {"display units", &zoomed, 0.05, presentation::kUnitsDisplay, 10},
        {"client pixels", &zoomed, 4, presentation::kUnitsOther, 4},
        {"none on screen", &screen, -1, presentation::kUnitsPixel, 1},
        {"none on mammography", &mammography, -1, presentation::kUnitsPixel, 1},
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
        style.shadowOffsetX = c.storedOffset;
        style.shadowOffsetY = c.storedOffset;
        const OptionalStyleValue<int> shadow = style.GetShadowStyle(*c.view);
        EXPECT_EQ(shadow.present, c.style.present);
        EXPECT_EQ(shadow.value, c.style.value);
        for (const OptionalStyleValue<double> offset :
             {style.GetShadowOffsetX(*c.view), style.GetShadowOffsetY(*c.view)}) {
            EXPECT_EQ(offset.present, c.offset.present);
            if (c.offset.present) {
                EXPECT_EQ(offset.value, c.offset.value);
            }
        }
        const OptionalStyleValue<COLORREF> colour = style.GetShadowColour(*c.view);
        EXPECT_EQ(colour.present, c.view != &screen);
        EXPECT_EQ(colour.value, 0u);
    }
    GraphicLineStyle coloured;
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
    EXPECT_EQ(style.GetOnDashArray(2), std::vector<float>(8, 2.0F));
    EXPECT_TRUE(style.GetOffDashArray(1).empty()); // no gaps drawn
    style.patternOffOpacity = 255;
    const std::vector<float> off = style.GetOffDashArray(2);
    ASSERT_EQ(off.size(), 10u);
    EXPECT_FLOAT_EQ(off[0], 0.0005F);
    EXPECT_FLOAT_EQ(off[1], 1.9995F);
    EXPECT_FLOAT_EQ(off[2], 2.0F);
    style.patternOnOpacity = 0;
    EXPECT_TRUE(style.GetOnDashArray(1).empty());
    EXPECT_FALSE(style.GetOffDashArray(1).empty());
    // An opacity of exactly 1 for the dashes leaves the gap pen solid.
    style.patternOnOpacity = 1;
    EXPECT_TRUE(style.GetOffDashArray(1).empty());
}

TEST(GraphicFillStyle, OnlySolidAndStippledFillsMakeABrush)
{
    const GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    MappedView view;
    presentation::GraphicFillStyle fill;
    GpBrush* solid = fill.CreateBrush(view);
    EXPECT_NE(solid, nullptr);
    GdipDeleteBrush(solid);
    fill.fillMode = presentation::GraphicFillStyle::kStippled;
    EXPECT_EQ(fill.CreateBrush(view), nullptr); // no pattern read
    fill.fillMode = 7;
    EXPECT_EQ(fill.CreateBrush(view), nullptr);
    GdiplusShutdown(token);
}

TEST(GraphicTextStyle, DefaultsAreGreenAtTheTopInTheTextMeasurementsFont)
{
    LOGFONTW previous{};
    ASSERT_TRUE(Settings::GetMeasurementFont(5, previous, nullptr));
    LOGFONTW stored = previous;
    stored.lfHeight = -17;
    // The setting's cache takes the font even where the test's profile cannot be written.
    static_cast<void>(Settings::SetMeasurementFont(5, stored, nullptr));
    presentation::GraphicTextStyle style;
    style.bold = true;
    style.shadowOffsetX = 4;
    style.SetDefaults();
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

TEST(GraphicAnnotationUnits, LengthsOffsetsAndMarkersFollowTheViewsScale)
{
    MappedView view;
    view.origin = {10, 20};
    view.size = {200, 100};
    view.imageSize = {100, 50}; // image pixels 2 client pixels wide and high
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(5, view, presentation::kUnitsPixel), 10);
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(-5, view, presentation::kUnitsPixel), 10);
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(0.1, view, presentation::kUnitsDisplay), 20);
    EXPECT_DOUBLE_EQ(presentation::ConvertAnnotationLength(-3, view, presentation::kUnitsMatrix), 3);
    EXPECT_DOUBLE_EQ(presentation::GetPointMarkerSize(view), 2);
    presentation::CGraphicObject::ToClientPoint(view, {0, 0}, presentation::kUnitsPixel);
    GraphicObjectPtr object(new presentation::CGraphicObject);
    object->units = presentation::kUnitsPixel;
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
