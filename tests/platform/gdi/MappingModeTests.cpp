/*
 * Checks how a memory DC turns logical coordinates into pixels under its mapping modes, and how
 * SaveDC and RestoreDC carry that state. Most tests set a mode on a small white surface, draw or
 * measure in logical units, and compare the result with pixel positions or extents worked out by
 * hand. The expected numbers rest on the screen size the DC reports, which the first test pins
 * down before anything else. SetMapMode answers the previous mode, so many of its calls also check
 * the state left by the step before.
 */
#include "platform/gdi/DeviceContextFunctions.h"

#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using gditest::kBlack;
using gditest::kWhite;
using gditest::MemorySurface;
using gditest::Probe;

// A memory DC answers the screen's 1920 x 1080 pixels at 96 dots per inch: 508 x 286 mm.
TEST(MappingModes, MetricModeMapsTenthsOfAMillimetreOfTheScreenWithYUpwards)
{
    MemorySurface surface(100, 100);
    const HDC dc = surface.Dc();
    // 1920 pixels at 96 per inch are 20 inches, 508 mm; 1080 are 11.25 inches, 285.75 mm, reported
    // as 286. The window extents below derive from these whole millimetres, so the test stops here
    // if they differ.
    ASSERT_EQ(GetDeviceCaps(dc, HORZSIZE), 508);
    ASSERT_EQ(GetDeviceCaps(dc, VERTSIZE), 286);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);

    EXPECT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
    SIZE window{};
    SIZE viewport{};
    ASSERT_TRUE(GetWindowExtEx(dc, &window));
    ASSERT_TRUE(GetViewportExtEx(dc, &viewport));
    EXPECT_EQ(window.cx, 5080);
    EXPECT_EQ(window.cy, 2860);
    EXPECT_EQ(viewport.cx, 1920);
    // The minus sign turns the y axis upwards: logical -100 lands on device row 38, below the top
    // edge, while +100 would fall above the surface.
    EXPECT_EQ(viewport.cy, -1080);

    // x: 100 * 1920 / 5080 = 37.8 -> 38, 200 -> 75.6 -> 76; y: -100 * -1080 / 2860 = 37.8 ->
    // 38, -200 -> 75.5 -> 76. The outline runs on the border pixels of (38, 38)-(76, 76).
    ASSERT_TRUE(Rectangle(dc, 100, -100, 200, -200));
    // The right and bottom edges are exclusive, so the last black column and row are 75 and 76
    // stays white. (39, 39) is white because the outline is one pixel wide.
    const Probe probes[] = {
        {38, 38, kBlack}, {75, 38, kBlack}, {38, 75, kBlack}, {75, 75, kBlack}, {56, 38, kBlack},
        {56, 75, kBlack}, {38, 56, kBlack}, {75, 56, kBlack}, {56, 56, kWhite}, {39, 39, kWhite},
        {37, 56, kWhite}, {76, 56, kWhite}, {56, 37, kWhite}, {56, 76, kWhite},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
        EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected);
    }
    EXPECT_EQ(surface.InkedBox(kWhite).left, 38);
    EXPECT_EQ(surface.InkedBox(kWhite).bottom, 76);

    // A brush fill lands on the same mapped rectangle.
    surface.Fill(kWhite);
    // With y upwards the top is the larger number, -100 over -200; after mapping, the rows run
    // from 38 down to 76 in the usual order.
    const RECT fill{100, -100, 200, -200};
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(FillRect(dc, &fill, black));
    const RECT inked = surface.InkedBox(kWhite);
    EXPECT_EQ(inked.left, 38);
    EXPECT_EQ(inked.top, 38);
    EXPECT_EQ(inked.right, 76);
    EXPECT_EQ(inked.bottom, 76);
}

// Each draws the logical square from (100, -100) to (200, -200), or its top edge, in black:
// on the device (38, 38)-(76, 76) as worked out above.
TEST(MappingModes, PixelOperationsDrawOnTheMappedRectangle)
{
    const std::uint32_t black[4] = {0, 0, 0, 0};
    const BITMAPINFO info = platform::DibInfo(2, -2, 32);
    // The box `inked` is half-open like the one InkedBox returns: right and bottom are one past
    // the last black pixel.
    struct Case {
        const char* name;
        std::function<BOOL(HDC)> draw;
        RECT inked;
    };
    // LineTo leaves out its end point, so the line covers columns 38 to 75 of row 38 and its box
    // ends at (76, 39). PatBlt takes a size instead of a second corner, and its height is negative
    // to reach from -100 to -200.
    const Case cases[] = {
        {"line", [](HDC dc) { return MoveToEx(dc, 100, -100, nullptr) && LineTo(dc, 200, -100); }, {38, 38, 76, 39}},
        {"pattern", [](HDC dc) { return PatBlt(dc, 100, -100, 100, -100, BLACKNESS); }, {38, 38, 76, 76}},
        {"ellipse",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(BLACK_BRUSH));
             return Ellipse(dc, 100, -100, 200, -200);
         },
         {38, 38, 76, 76}},
        {"bits",
         [&](HDC dc) {
             // The four zero pixels form a black 2 x 2 image stretched over 38 x 38 device pixels.
             // The call answers a count of scan lines, hence the comparison with 0 to get a BOOL.
             return StretchDIBits(dc, 100, -100, 100, -100, 0, 0, 2, 2, black, &info, DIB_RGB_COLORS, SRCCOPY) != 0;
         },
         {38, 38, 76, 76}},
        {"frame",
         [](HDC dc) {
             const RECT square{100, -100, 200, -200};
             return FrameRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         },
         {38, 38, 76, 76}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new surface for each case keeps ink, mapping mode and selected brush from carrying
        // over to the next.
        MemorySurface surface(100, 100);
        ASSERT_EQ(SetMapMode(surface.Dc(), MM_LOMETRIC), MM_TEXT);
        ASSERT_TRUE(c.draw(surface.Dc()));
        const RECT inked = surface.InkedBox(kWhite);
        EXPECT_EQ(inked.left, c.inked.left);
        EXPECT_EQ(inked.top, c.inked.top);
        EXPECT_EQ(inked.right, c.inked.right);
        EXPECT_EQ(inked.bottom, c.inked.bottom);
    }
}

// A font's height is logical units too: 200 tenths of a millimetre on the screen are
// 200 * 1080 / 2860 = 75.5 -> 76 pixels, and its measurements come back in logical units.
TEST(MappingModes, FontsAreSizedAndMeasuredInLogicalUnits)
{
    MemorySurface surface(10, 10);
    const HDC dc = surface.Dc();
    // A negative height asks for the character height without internal leading. Here it is in
    // pixels, and in the next font in tenths of a millimetre.
    const HFONT pixels = CreateFontW(-76, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const HFONT tenths = CreateFontW(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    const HGDIOBJ previous = SelectObject(dc, pixels);
    SIZE inPixels{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Height", 6, &inPixels));
    // The font is selected while the mode is still MM_TEXT, so the measurement below matches only
    // if the height follows the mode in force when measuring.
    SelectObject(dc, tenths);
    ASSERT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
    SIZE inTenths{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Height", 6, &inTenths));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    SelectObject(dc, previous);
    DeleteObject(pixels);
    DeleteObject(tenths);
    // Back to logical units: a pixel is 2.65 tenths of a millimetre (5080 / 1920).
    EXPECT_NEAR(inTenths.cx, inPixels.cx * 5080.0 / 1920.0, 3.0);
    // One pixel is about 2.65 units, so a tolerance of 3 allows for one pixel of rounding.
    EXPECT_NEAR(inTenths.cy, inPixels.cy * 2860.0 / 1080.0, 3.0);
    EXPECT_EQ(metrics.tmHeight, inTenths.cy);
}

TEST(MappingModes, OnlyTextMetricAndEnglishModesAreOffered)
{
    MemorySurface surface(10, 10);
    const HDC dc = surface.Dc();
    struct Case {
        int mode;
        int answer;   // the previous mode, or 0 when refused
        int after;
    };
    // The rows run in order on one DC, each starting from the mode the row before left.
    // MM_HIMETRIC is refused and leaves MM_HIENGLISH, which the next row then gets as its answer.
    // The last row returns to MM_TEXT, as the check after the loop expects.
    const Case cases[] = {
        {MM_ISOTROPIC, 0, MM_TEXT},  {MM_ANISOTROPIC, 0, MM_TEXT}, {MM_TWIPS, 0, MM_TEXT},
        {0, 0, MM_TEXT},             {MM_HIENGLISH, MM_TEXT, MM_HIENGLISH},
        {MM_HIMETRIC, 0, MM_HIENGLISH}, {MM_LOMETRIC, MM_HIENGLISH, MM_LOMETRIC},
        {MM_TEXT, MM_LOMETRIC, MM_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(SetMapMode(dc, c.mode), c.answer);
        EXPECT_EQ(GetMapMode(dc), c.after);
    }
    // Thousandths of an inch: 508 mm * 10000 / 254 = 20000, 286 mm -> 11259.
    ASSERT_EQ(SetMapMode(dc, MM_HIENGLISH), MM_TEXT);
    SIZE window{};
    ASSERT_TRUE(GetWindowExtEx(dc, &window));
    EXPECT_EQ(window.cx, 20000);
    // 2860000 / 254 is 11259.8: the fraction is dropped here, while the mapped coordinates in the
    // tests above are rounded.
    EXPECT_EQ(window.cy, 11259);
    ASSERT_EQ(SetMapMode(dc, MM_TEXT), MM_HIENGLISH);
    ASSERT_TRUE(GetWindowExtEx(dc, &window));
    EXPECT_EQ(window.cx, 1);
    EXPECT_EQ(window.cy, 1);
}

TEST(MappingModes, RestoreDcBringsBackTheWholeSavedState)
{
    MemorySurface surface(20, 20);
    const HDC dc = surface.Dc();
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    // Level 1 holds the untouched defaults. Level 2, saved further down, holds the metric mode,
    // moved origin, text colour, red pen and clip.
    ASSERT_EQ(SaveDC(dc), 1);
    ASSERT_EQ(SetMapMode(dc, MM_LOMETRIC), MM_TEXT);
    SetWindowOrgEx(dc, 5, 6, nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    IntersectClipRect(dc, 0, 0, 3, 3);
    ASSERT_EQ(SaveDC(dc), 2);
    ASSERT_EQ(SetMapMode(dc, MM_HIENGLISH), MM_LOMETRIC);

    // Levels never saved leave everything as it is.
    for (const int level : {3, 0, -3}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(RestoreDC(dc, level));
        EXPECT_EQ(GetMapMode(dc), MM_HIENGLISH);
    }
    // A negative level counts back from the latest, so -1 restores level 2 and leaves only level
    // 1; a positive one, as in the next restore, names the level itself.
    ASSERT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), red);
    ASSERT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    POINT origin{};
    ASSERT_TRUE(GetWindowOrgEx(dc, &origin));
    EXPECT_EQ(origin.x, 0);
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    // In MM_TEXT with the origin at 0 the clip box is in pixels, so 20 is the full width of the
    // surface.
    EXPECT_EQ(clip.right, 20);
    // Restoring dropped both levels.
    EXPECT_FALSE(RestoreDC(dc, -1));
    // The pen was given up by the DC's states, so it can go.
    EXPECT_TRUE(DeleteObject(red));
}

}
