// The shadowed drawing primitives on memory DCs: the shadow passes of solid and styled shapes, the
// line ends, the ellipse's fill, the text block, and the DC state every draw gives back. Expected
// pixels are worked by hand from the shapes' rules; where a shape is wide, the expected picture is
// drawn with plain GDI calls at the worked-out coordinates.
#include "views/drawers/ShadowDrawing.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace shadowdrawingtest {

using drawertest::PixelOf;
using drawertest::PixelTarget;
using namespace ShadowDrawing;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr std::uint32_t kRedPixel = PixelOf(kRed);
constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// A target cleared to white, so that the black shadow shows.
class WhiteTarget : public PixelTarget {
public:
    WhiteTarget(int width, int height) : PixelTarget(width, height)
    {
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
};

// Whether a one-pixel dashed pen (18 drawn, 6 skipped) draws the pixel `position` pixels from the
// start of its stroke.
bool DashDrawn(int position)
{
    return position >= 0 && position % 24 < 18;
}

// A pen selected for the scope of a reference drawing.
class ReferencePen {
public:
    ReferencePen(CDC& dc, int style, int width, COLORREF color)
        : m_dc(dc),
          m_pen(CreatePen(style, width, color)),
          m_previous(dc.SelectObject(static_cast<HGDIOBJ>(m_pen.Get())))
    {
    }
    ~ReferencePen() { m_dc.SelectObject(m_previous); }
    ReferencePen(const ReferencePen&) = delete;
    ReferencePen& operator=(const ReferencePen&) = delete;

private:
    CDC& m_dc;
    platform::GdiHandle<HPEN> m_pen;
    HGDIOBJ m_previous;
};

TEST(ShadowDrawingNames, StylesEndTypesAndModesReadAsTheRecordsName)
{
    const std::pair<int, const char*> styles[] = {
        {0, "Solid"}, {1, "Dash"}, {2, "Dot"}, {3, "DashDot"}, {4, "UNKNOWN"}, {-1, "UNKNOWN"},
    };
    for (const auto& [style, name] : styles)
        EXPECT_EQ(LineStyleName(static_cast<LineStyle>(style)), name) << style;

    const std::pair<int, const char*> ends[] = {
        {0, "None"},  {1, "Rectangle"}, {2, "Diamond"}, {3, "Ellipse"},
        {4, "Arrow"}, {5, "TShape"},    {6, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto& [end, name] : ends)
        EXPECT_EQ(EndTypeName(static_cast<EndType>(end)), name) << end;

    const std::pair<int, const char*> modes[] = {
        {0, ""},
        {1, "Object"},
        {2, "Shadow"},
        {4, "Fill"},
        {3, "Object,Shadow"},
        {7, "Object,Shadow,Fill"},
        {9, "Object,Unknown"},
        {8, "Unknown"},
        {15, "Object,Shadow,Fill,Unknown"},
    };
    for (const auto& [mode, text] : modes)
        EXPECT_EQ(DrawModeText(mode), text) << mode;
}

TEST(ShadowDrawingSizes, ShadowPensAndLineEndsGrowWithTheWidth)
{
    struct Case {
        int width;
        int shadowPen;
        int endSize;
    };
    const Case cases[] = {
        {0, 3, 5}, {1, 3, 5}, {2, 4, 5}, {3, 6, 5}, {4, 8, 8}, {5, 10, 10}, {6, 12, 18}, {10, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ShadowPenWidth(c.width), c.shadowPen);
        const CLine line(POINT{0, 0}, POINT{10, 0}, kRed, c.width, LineStyle::Solid, EndType::None, EndType::None);
        EXPECT_EQ(line.m_endSize, c.endSize);
    }
    // A width no pen could have saturates rather than overflowing.
    EXPECT_EQ(ShadowPenWidth(INT_MAX), INT_MAX);
}

TEST(ShadowDrawingPixels, ASolidLineLiesOnAThreePixelBlackStrokeInShadowMode)
{
    struct Case {
        int mode;
        std::uint32_t above; // row 19
        std::uint32_t on;    // row 20, the line's own row
        std::uint32_t below; // row 21
    };
    const Case cases[] = {
        {MODE_OBJECT, kWhitePixel, kRedPixel, kWhitePixel},
        {MODE_OBJECT | MODE_SHADOW, kBlackPixel, kRedPixel, kBlackPixel},
        {MODE_SHADOW, kBlackPixel, kBlackPixel, kBlackPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DrawModeText(c.mode));
        WhiteTarget target(80, 40);
        CLine(POINT{10, 20}, POINT{60, 20}, kRed, 1, LineStyle::Solid, EndType::None, EndType::None)
            .Draw(&target.dc, c.mode);
        for (int x = 12; x < 58; ++x) {
            EXPECT_EQ(target.At(x, 18), kWhitePixel) << x;
            EXPECT_EQ(target.At(x, 19), c.above) << x;
            EXPECT_EQ(target.At(x, 20), c.on) << x;
            EXPECT_EQ(target.At(x, 21), c.below) << x;
            EXPECT_EQ(target.At(x, 22), kWhitePixel) << x;
        }
    }
}

// The shadow of a dashed line is four one-pixel dashed copies moved left, right, up and down,
// drawn with transparent gaps even on a DC in opaque mode, which it keeps.
TEST(ShadowDrawingPixels, ADashedLineHasFourShiftedDashedShadowsWithTransparentGaps)
{
    WhiteTarget target(110, 40);
    target.dc.SetBkMode(OPAQUE);
    target.dc.SetBkColor(RGB(0, 255, 0));
    CLine(POINT{10, 20}, POINT{90, 20}, kRed, 3, LineStyle::Dash, EndType::None, EndType::None)
        .Draw(&target.dc, MODE_OBJECT | MODE_SHADOW);
    EXPECT_EQ(target.CountOf(0x00FF00), 0) << "no gap took the background colour";
    EXPECT_EQ(target.dc.GetBkMode(), OPAQUE);
    for (int i = 1; i < 79; ++i) {
        SCOPED_TRACE(i);
        const int x = 10 + i;
        EXPECT_EQ(target.At(x, 19), DashDrawn(i) ? kBlackPixel : kWhitePixel);
        EXPECT_EQ(target.At(x, 21), DashDrawn(i) ? kBlackPixel : kWhitePixel);
        // The copies moved right and left reach this pixel at their positions i - 1 and i + 1.
        const std::uint32_t on = DashDrawn(i)                           ? kRedPixel
                                 : DashDrawn(i - 1) || DashDrawn(i + 1) ? kBlackPixel
                                                                        : kWhitePixel;
        EXPECT_EQ(target.At(x, 20), on);
        EXPECT_EQ(target.At(x, 18), kWhitePixel);
        EXPECT_EQ(target.At(x, 22), kWhitePixel);
    }
}

TEST(ShadowDrawingPixels, ADashedRectangleHasFourShiftedDashedOutlinesUnderItsOwn)
{
    const RECT rect{20, 20, 100, 60};
    const CRectangle rectangle(rect, kRed, 2, LineStyle::Dash);
    WhiteTarget first(120, 80);
    first.dc.SetBkMode(TRANSPARENT);
    rectangle.Draw(&first.dc, MODE_OBJECT | MODE_SHADOW);
    // The outline's pattern starts at the top-left corner and runs right along the top edge.
    for (int i = 2; i < 60; ++i) {
        SCOPED_TRACE(i);
        const int x = rect.left + i;
        EXPECT_EQ(first.At(x, rect.top - 1), DashDrawn(i) ? kBlackPixel : kWhitePixel);
        EXPECT_EQ(first.At(x, rect.top + 1), DashDrawn(i) ? kBlackPixel : kWhitePixel);
        const std::uint32_t on = DashDrawn(i)                           ? kRedPixel
                                 : DashDrawn(i - 1) || DashDrawn(i + 1) ? kBlackPixel
                                                                        : kWhitePixel;
        EXPECT_EQ(first.At(x, rect.top), on);
        EXPECT_EQ(first.At(x, rect.top + 3), kWhitePixel) << "outlines only";
    }
    EXPECT_EQ(first.At(60, 40), kWhitePixel) << "no fill";

    // The rectangle's coordinates are where they were: drawn again, it paints the same pixels.
    WhiteTarget second(120, 80);
    second.dc.SetBkMode(TRANSPARENT);
    rectangle.Draw(&second.dc, MODE_OBJECT | MODE_SHADOW);
    EXPECT_EQ(first.Pixels(), second.Pixels());
}

// Both ends of a line whose points coincide point their barbs into the quadrant of (+1, +1), at
// 30 degrees either side of the diagonal: the barb vectors (2, 9) and (9, 2) are 10 long before
// truncation, and a stroke leaves out its end pixel.
TEST(ShadowDrawingPixels, ArrowsOnCoincidingPointsOpenIntoThePlusPlusQuadrant)
{
    WhiteTarget target(60, 60);
    const POINT tip{30, 30};
    CLine(tip, tip, kRed, 1, LineStyle::Solid, EndType::Arrow, EndType::Arrow).Draw(&target.dc, MODE_OBJECT);
    // Along the major axis, the minor coordinate of step t is 2t/9 rounded.
    const int minor[] = {0, 0, 0, 1, 1, 1, 1, 2, 2};
    std::set<std::pair<int, int>> expected;
    for (int t = 0; t < 9; ++t) {
        expected.insert({tip.x + t, tip.y + minor[t]});
        expected.insert({tip.x + minor[t], tip.y + t});
    }
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            EXPECT_EQ(target.At(x, y), expected.count({x, y}) != 0 ? kRedPixel : kWhitePixel) << x << ", " << y;
}

// Each end shape against the same line drawn with plain GDI plus the shape at the worked-out
// coordinates: the line runs left from the end at P = (40, 40) to (150, 40).
TEST(ShadowDrawingPixels, EndShapesLieWhereTheirSizesPutThem)
{
    const POINT p{40, 40};
    const POINT q{150, 40};
    struct Case {
        const char* name;
        EndType endType;
        int width;
        void (*shape)(CDC& dc);
    };
    const Case cases[] = {
        // Width 1: end size 5, the square's half-size 5 - 1.
        {"square, width 1", EndType::Rectangle, 1, [](CDC& dc) { dc.Rectangle(36, 36, 44, 44); }},
        // Width 4: end size 8, half-size 8 - 2 = 6.
        {"square, width 4", EndType::Rectangle, 4, [](CDC& dc) { dc.Rectangle(34, 34, 46, 46); }},
        // Width 6: end size 18, half-size 18 - 6 = 12.
        {"square, width 6", EndType::Rectangle, 6, [](CDC& dc) { dc.Rectangle(28, 28, 52, 52); }},
        {"diamond", EndType::Diamond, 1,
         [](CDC& dc) {
             dc.MoveTo(40, 45);
             dc.LineTo(35, 40);
             dc.LineTo(40, 35);
             dc.LineTo(45, 40);
             dc.LineTo(40, 45);
         }},
        {"circle", EndType::Ellipse, 1, [](CDC& dc) { dc.Ellipse(35, 35, 45, 45); }},
        // The unit vector from Q to P is (-1, 0), its normal (0, 1): a bar from (40, 45) to (40, 35).
        {"T shape", EndType::TShape, 1,
         [](CDC& dc) {
             dc.MoveTo(40, 45);
             dc.LineTo(40, 35);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteTarget drawn(200, 80);
        CLine(p, q, kRed, c.width, LineStyle::Solid, c.endType, EndType::None).Draw(&drawn.dc, MODE_OBJECT);

        WhiteTarget expected(200, 80);
        const ReferencePen pen(expected.dc, PS_SOLID, c.width, kRed);
        expected.dc.SelectStockObject(NULL_BRUSH);
        expected.dc.MoveTo(p);
        expected.dc.LineTo(q);
        c.shape(expected.dc);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    }
}

// The shadow pass draws the ends too, after the line, with wide solid black pens, and the object
// pass then draws line and ends in colour.
TEST(ShadowDrawingPixels, LineEndsHaveShadowsOfTheirOwn)
{
    WhiteTarget drawn(120, 80);
    CLine(POINT{20, 40}, POINT{100, 40}, kRed, 1, LineStyle::Solid, EndType::Ellipse, EndType::Diamond)
        .Draw(&drawn.dc, MODE_OBJECT | MODE_SHADOW);

    WhiteTarget expected(120, 80);
    expected.dc.SelectStockObject(NULL_BRUSH);
    for (const auto& [width, color] : {std::pair{3, RGB(0, 0, 0)}, std::pair{1, kRed}}) {
        const ReferencePen pen(expected.dc, PS_SOLID, width, color);
        expected.dc.MoveTo(20, 40);
        expected.dc.LineTo(100, 40);
        expected.dc.Ellipse(15, 35, 25, 45);
        // Four strokes, each with its own ends: not a polyline with joins.
        expected.dc.MoveTo(100, 45);
        expected.dc.LineTo(95, 40);
        expected.dc.LineTo(100, 35);
        expected.dc.LineTo(105, 40);
        expected.dc.LineTo(100, 45);
    }
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
}

TEST(ShadowDrawingPixels, PolylinesShadowLikeLinesAndNeedTwoPoints)
{
    const POINT points[] = {{10, 10}, {60, 10}, {60, 50}, {20, 40}};
    struct Case {
        const char* name;
        LineStyle style;
        int width;
    };
    const Case cases[] = {{"solid", LineStyle::Solid, 2}, {"dotted", LineStyle::Dot, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteTarget drawn(80, 70);
        drawn.dc.SetBkMode(OPAQUE);
        CPolyLine(points, 4, kRed, c.width, c.style).Draw(&drawn.dc, MODE_OBJECT | MODE_SHADOW);

        WhiteTarget expected(80, 70);
        expected.dc.SetBkMode(TRANSPARENT);
        if (c.style == LineStyle::Solid) {
            const ReferencePen shadow(expected.dc, PS_SOLID, 4, RGB(0, 0, 0));
            expected.dc.Polyline(points, 4);
        } else {
            const ReferencePen shadow(expected.dc, PS_DOT, 1, RGB(0, 0, 0));
            for (const POINT shift : {POINT{1, 0}, POINT{-1, 0}, POINT{0, 1}, POINT{0, -1}}) {
                POINT moved[4];
                for (int i = 0; i < 4; ++i)
                    moved[i] = POINT{points[i].x + shift.x, points[i].y + shift.y};
                expected.dc.Polyline(moved, 4);
            }
        }
        {
            const ReferencePen object(expected.dc, static_cast<int>(c.style), c.style == LineStyle::Solid ? 2 : 1,
                                      kRed);
            expected.dc.Polyline(points, 4);
        }
        EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    }

    WhiteTarget single(80, 70);
    CPolyLine(points, 1, kRed, 1, LineStyle::Solid).Draw(&single.dc, MODE_OBJECT | MODE_SHADOW);
    EXPECT_EQ(single.CountOf(kWhitePixel), 80 * 70) << "one point paints nothing";
}

TEST(ShadowDrawingPixels, OnlyTheEllipseHonoursTheFillMode)
{
    const RECT box{20, 20, 80, 60};
    struct Case {
        const char* name;
        int mode;
        bool ellipse;
        std::uint32_t centre;
    };
    const Case cases[] = {
        {"ellipse, mode 7", MODE_OBJECT | MODE_SHADOW | MODE_FILL, true, kRedPixel},
        {"ellipse, mode 3", MODE_OBJECT | MODE_SHADOW, true, kWhitePixel},
        {"rectangle, mode 7", MODE_OBJECT | MODE_SHADOW | MODE_FILL, false, kWhitePixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteTarget target(100, 80);
        if (c.ellipse)
            CEllipse(box, kRed, 1, LineStyle::Solid).Draw(&target.dc, c.mode);
        else
            CRectangle(box, kRed, 1, LineStyle::Solid).Draw(&target.dc, c.mode);
        EXPECT_EQ(target.At(50, 40), c.centre);
        EXPECT_EQ(target.At(50, box.top), kRedPixel) << "the outline";
        // The three-pixel shadow stroke reaches a pixel inside the outline either way (GDI draws
        // an ellipse's wide outline inside its box, a rectangle's across the border); a fill
        // covers it there.
        EXPECT_EQ(target.At(50, box.top + 1), c.centre == kRedPixel ? kRedPixel : kBlackPixel) << "its shadow";
        EXPECT_EQ(target.At(50, box.top - 3), kWhitePixel) << "nothing beyond";
    }
}

LOGFONTW TestFont(LONG height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfQuality = NONANTIALIASED_QUALITY;
    platform::SetFaceName(font, "Arial");
    return font;
}

// The text is painted once in its colour whatever the mode (no black shadow), inside its
// rectangle, with '&' shown rather than taken as a mnemonic mark.
TEST(ShadowDrawingPixels, TextsPaintOnceInTheirColourInsideTheirRectangle)
{
    const RECT rect{10, 10, 150, 40};
    WhiteTarget drawn(170, 60);
    drawn.dc.SetBkMode(TRANSPARENT);
    CText(rect, L"A&B Wq", DT_END_ELLIPSIS, TestFont(-16), kRed).Draw(&drawn.dc, MODE_OBJECT | MODE_SHADOW);
    int red = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            const std::uint32_t pixel = drawn.At(x, y);
            EXPECT_NE(pixel, kBlackPixel) << x << ", " << y;
            const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (!inside) {
                EXPECT_EQ(pixel, kWhitePixel) << x << ", " << y;
            }
            red += pixel == kRedPixel ? 1 : 0;
        }
    EXPECT_GT(red, 20);

    // The same text with DT_NOPREFIX given straight to DrawText.
    WhiteTarget expected(170, 60);
    expected.dc.SetBkMode(TRANSPARENT);
    const LOGFONTW textFont = TestFont(-16);
    const platform::GdiHandle<HFONT> font(CreateFontIndirectW(&textFont));
    const HGDIOBJ previous = expected.dc.SelectObject(static_cast<HGDIOBJ>(font.Get()));
    expected.dc.SetTextColor(kRed);
    RECT place = rect;
    expected.dc.DrawText(L"A&B Wq", &place, DT_END_ELLIPSIS | DT_NOPREFIX);
    expected.dc.SelectObject(previous);
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
}

TEST(ShadowDrawingPixels, ANullDcOrModeZeroDrawsNothing)
{
    WhiteTarget target(40, 40);
    CRectangle(RECT{5, 5, 30, 30}, kRed, 1, LineStyle::Solid).Draw(&target.dc, 0);
    CEllipse(RECT{5, 5, 30, 30}, kRed, 1, LineStyle::Solid).Draw(&target.dc, 0);
    CText(RECT{0, 0, 40, 40}, L"X", 0, TestFont(-20), kRed).Draw(&target.dc, 0);
    CLine(POINT{1, 1}, POINT{30, 30}, kRed, 1, LineStyle::Solid, EndType::None, EndType::None).Draw(nullptr, 3);
    EXPECT_EQ(target.CountOf(kWhitePixel), 40 * 40);
}

// Whatever a shape selects for its passes, the caller's pen, brush, font, background mode and
// text colour are in place again when Draw returns.
TEST(ShadowDrawingState, EveryDrawGivesTheDcBackAsItWas)
{
    const POINT points[] = {{5, 5}, {40, 10}, {20, 30}};
    const LOGFONTW textFont = TestFont(-12);
    struct Case {
        const char* name;
        std::function<void(CDC*, int)> draw;
    };
    const Case cases[] = {
        {"line",
         [](CDC* dc, int mode) {
             CLine(POINT{5, 5}, POINT{40, 30}, kRed, 2, LineStyle::DashDot, EndType::Rectangle, EndType::Ellipse)
                 .Draw(dc, mode);
         }},
        {"polyline", [&](CDC* dc, int mode) { CPolyLine(points, 3, kRed, 1, LineStyle::Dash).Draw(dc, mode); }},
        {"rectangle",
         [](CDC* dc, int mode) {
             CRectangle(RECT{5, 5, 40, 30}, kRed, 3, LineStyle::Solid).Draw(dc, mode);
         }},
        {"ellipse",
         [](CDC* dc, int mode) {
             CEllipse(RECT{5, 5, 40, 30}, kRed, 1, LineStyle::Dot).Draw(dc, mode);
         }},
        {"text",
         [&](CDC* dc, int mode) {
             CText(RECT{0, 0, 50, 40}, L"Text", 0, textFont, kRed).Draw(dc, mode);
         }},
    };
    for (const Case& c : cases) {
        for (const int mode : {MODE_OBJECT, MODE_OBJECT | MODE_SHADOW, MODE_OBJECT | MODE_SHADOW | MODE_FILL}) {
            for (const int backgroundMode : {OPAQUE, TRANSPARENT}) {
                SCOPED_TRACE(std::string(c.name) + ", " + DrawModeText(mode) +
                             (backgroundMode == OPAQUE ? ", opaque" : ", transparent"));
                WhiteTarget target(50, 40);
                const platform::GdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 255)));
                const platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(RGB(0, 255, 0)));
                const LOGFONTW callerFont = TestFont(-30);
                const platform::GdiHandle<HFONT> font(CreateFontIndirectW(&callerFont));
                const HGDIOBJ oldPen = target.dc.SelectObject(static_cast<HGDIOBJ>(pen.Get()));
                const HGDIOBJ oldBrush = target.dc.SelectObject(static_cast<HGDIOBJ>(brush.Get()));
                const HGDIOBJ oldFont = target.dc.SelectObject(static_cast<HGDIOBJ>(font.Get()));
                target.dc.SetBkMode(backgroundMode);
                target.dc.SetTextColor(RGB(1, 2, 3));

                c.draw(&target.dc, mode);

                const HDC dc = target.dc.GetSafeHdc();
                EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(pen.Get()));
                EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), static_cast<HGDIOBJ>(brush.Get()));
                EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), static_cast<HGDIOBJ>(font.Get()));
                EXPECT_EQ(target.dc.GetBkMode(), backgroundMode);
                EXPECT_EQ(target.dc.GetTextColor(), RGB(1, 2, 3));
                target.dc.SelectObject(oldPen);
                target.dc.SelectObject(oldBrush);
                target.dc.SelectObject(oldFont);
            }
        }
    }
}

}
