// Graphic objects drawn on a white memory surface and probed pixel by pixel: which shapes are
// drawn and filled, the dashes of the line patterns in both pens, highlighting, shadows, the
// stippled fill and the turned ellipse. Points are client pixels (units that are not mapped),
// drawn aliased: a line at coordinate v paints the pixel v is in.
#include "tests/presentation/graphicobjects/GraphicObjectScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace graphicobjectstest {

using presentation::CGraphicObject;
using presentation::GraphicFillStyle;
using presentation::GraphicLineStyle;

// Draws one graphic at a time through the scene's Draw, which hands back the GDI+ status, and then
// checks the surface with At, with probes or as a whole row of letters. The helpers work together:
// DashedLine puts the line on row 40, Row reads that row back, and Bits spells out the expected
// row from the pattern in the same letters and pixel order. The surface and its graphics are
// shared by all draws of a test and Draw does not clear them, so a test that reuses an area fills
// it white first. Colours are compared exactly unless a test blends them.
class GraphicObjectDraw : public GraphicObjectScene {
protected:
    // A dashed horizontal line along row 40 from x = 0 to x = 64 (two pattern periods at width 1).
    static GraphicObjectPtr DashedLine(std::uint32_t pattern, double thickness, double onOpacity, double offOpacity)
    {
        GraphicObjectPtr line = MakeGraphic(CGraphicObject::kTypePolyline, {{0, 40}, {64, 40}});
        GraphicLineStyle& style = *line->lineStyle;
        // SetLinePattern also works out the dash arrays of both pens from the bits, so no further
        // step is needed before drawing.
        style.SetLinePattern(pattern);
        style.dashingStyle = GraphicLineStyle::kDashed;
        style.thickness = thickness;
        style.patternOnOpacity = onOpacity;
        style.patternOffOpacity = offOpacity;
        // Index 0 is the colour a screen view takes, and the scene's view is one as long as it is
        // not said to lie in a mammography frame. MakeGraphic sets the red of the other pen at the
        // same index.
        style.patternOffColours[0].colour = kBlue;
        return line;
    }
    // The colours along row `y` from x = 0 to 63 as letters: R red, B blue, W white, ? other.
    std::string Row(int y, int length = 64) const
    {
        std::string row;
        for (int x = 0; x < length; ++x) {
            const COLORREF c = At(x, y);
            // A blended or unexpected colour becomes a question mark instead of being left out, so
            // the string keeps one letter per pixel and a mismatch can be read off by its
            // position.
            row += c == kRed ? 'R' : c == kBlue ? 'B' : c == kWhite ? 'W' : '?';
        }
        return row;
    }
    // The pattern's bits from bit 31 down, repeated over `length` pixels: `on` for 1, `off` for 0.
    static std::string Bits(std::uint32_t pattern, char on, char off, int length = 64)
    {
        std::string row;
        // The remainder repeats the pattern every 32 pixels. For 0xF0F0F0F0, x = 0 to 3 read bits
        // 31 to 28, which are 1, x = 4 to 7 read bits 27 to 24, which are 0, and x = 32 reads bit
        // 31 again.
        for (int x = 0; x < length; ++x)
            row += ((pattern >> (31 - x % 32)) & 1u) != 0 ? on : off;
        return row;
    }
    // For a horizontal line this is its painted thickness at x. Any pixel that is not white
    // counts, whatever its colour, so the column must hold nothing but that line.
    int InkInColumn(int x) const
    {
        int count = 0;
        for (int y = 0; y < kSide; ++y)
            count += At(x, y) != kWhite ? 1 : 0;
        return count;
    }
};

TEST_F(GraphicObjectDraw, AClosedPolylineIsAFilledPolygonAndAnOpenOneIsNeverFilled)
{
    // The last point repeats the first, and that is what closes the polyline. The second half of
    // the test changes only this point.
    const std::vector<zolib::Point2> square{{20, 20}, {60, 20}, {60, 60}, {20, 60}, {20, 20}};
    GraphicObjectPtr closed = MakeGraphic(CGraphicObject::kTypePolyline, square);
    FillWith(*closed, kBlue);
    EXPECT_EQ(Draw(*closed), Gdiplus::Ok);
    EXPECT_EQ(At(40, 40), kBlue);
    // The outline has to stay visible over the fill along the edges, so this pixel is red although
    // the blue area reaches it.
    EXPECT_EQ(At(40, 20), kRed);
    EXPECT_EQ(At(20, 40), kRed); // the closing edge
    EXPECT_EQ(At(70, 40), kWhite);

    // Without this the blue of the closed square would still be at (40, 40), and the check that
    // the open one is not filled would fail.
    surface->Fill(kWhite);
    std::vector<zolib::Point2> open = square;
    open.back() = {20, 50};
    GraphicObjectPtr unclosed = MakeGraphic(CGraphicObject::kTypePolyline, open);
    // The open polyline is marked filled and has a fill style just like the closed one, so the
    // white centre below shows that the points decide and not the flag.
    FillWith(*unclosed, kBlue);
    EXPECT_EQ(Draw(*unclosed), Gdiplus::Ok);
    EXPECT_EQ(At(40, 40), kWhite);
    EXPECT_EQ(At(40, 20), kRed);
    EXPECT_EQ(At(20, 55), kRed);   // the last segment, up from the fourth point
    EXPECT_EQ(At(20, 35), kWhite); // no edge closes it
}

TEST_F(GraphicObjectDraw, AShapeWithTheWrongNumberOfPointsDrawsNothingAtAll)
{
    struct Case {
        const char* name;
        int type;
        std::vector<zolib::Point2> points;
    };
    // The points lie within the 128 x 128 surface, so a shape drawn from some of them would leave
    // visible ink. The circle of three points, for example, would have a radius of 30 around the
    // middle.
    const Case cases[] = {
        {"circle of one point", CGraphicObject::kTypeCircle, {{64, 64}}},
        {"circle of three points", CGraphicObject::kTypeCircle, {{64, 64}, {94, 64}, {64, 94}}},
        {"ellipse of three points", CGraphicObject::kTypeEllipse, {{24, 64}, {104, 64}, {64, 84}}},
        {"ellipse of five points", CGraphicObject::kTypeEllipse, {{24, 64}, {104, 64}, {64, 84}, {64, 44}, {1, 1}}},
        {"point of two points", CGraphicObject::kTypePoint, {{64, 64}, {70, 70}}},
        {"polyline of one point", CGraphicObject::kTypePolyline, {{64, 64}}},
        {"no type", CGraphicObject::kTypeNone, {{10, 10}, {100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface->Fill(kWhite);
        GraphicObjectPtr object = MakeGraphic(c.type, c.points);
        FillWith(*object, kBlue);
        // A shadow is asked for besides the outline and the fill: the wrong point count has to
        // stop the whole object and not just one of its parts.
        object->lineStyle->shadowStyle = {true, GraphicLineStyle::kShadowNormal};
        object->lineStyle->shadowColour = {true, kBlack};
        // A wrong number of points is not reported as an error; the status stays Ok and the object
        // is just skipped.
        EXPECT_EQ(Draw(*object), Gdiplus::Ok);
        EXPECT_EQ(surface->Count(kWhite), kSide * kSide);
    }
}

TEST_F(GraphicObjectDraw, EachPixelOfAOnePixelLineShowsItsPatternBit)
{
    // The patterns begin and end with either bit value and have runs from 1 to 31 bits.
    // 0x80000000, for instance, must give one red pixel at x = 0, 31 blue ones, and another red
    // one at x = 32.
    for (const std::uint32_t pattern :
         {0xF0F0F0F0u, 0x0F0F0F0Fu, 0xC3000003u, 0x0FFFFFF0u, 0x7FFFFFFFu, 0x80000000u, 0xA5A5A5A5u, 0x00FF0F01u}) {
        SCOPED_TRACE(testing::Message() << std::hex << pattern);
        surface->Fill(kWhite);
        // Both pens are opaque, so together they have to cover the row: a pixel missed by both
        // would read W.
        GraphicObjectPtr line = DashedLine(pattern, 1, 255, 255);
        EXPECT_EQ(Draw(*line), Gdiplus::Ok);
        EXPECT_EQ(Row(40), Bits(pattern, 'R', 'B'));
        // The rows on either side stay white only if the line is exactly one pixel thick and not
        // smoothed.
        EXPECT_EQ(Row(39), std::string(64, 'W'));
        EXPECT_EQ(Row(41), std::string(64, 'W'));
    }
}

TEST_F(GraphicObjectDraw, EachPenDrawsOnlyWhenItsOpacityIsAboveZero)
{
    struct Case {
        const char* name;
        std::uint32_t pattern;
        double on;
        double off;
        std::string row;
    };
    // A pattern with a single bit value has no runs to alternate and is drawn as a solid line in
    // the on colour. All zeros therefore gives 64 red pixels, neither 64 blue ones nor an empty
    // row, whether or not the gaps are visible.
    const Case cases[] = {
        {"gaps not drawn", 0xF0F0F0F0u, 255, 0, Bits(0xF0F0F0F0u, 'R', 'W')},
        {"dashes not drawn", 0xF0F0F0F0u, 0, 255, Bits(0xF0F0F0F0u, 'W', 'B')},
        {"both drawn", 0xF0F0F0F0u, 255, 255, Bits(0xF0F0F0F0u, 'R', 'B')},
        {"all ones is solid", 0xFFFFFFFFu, 255, 255, std::string(64, 'R')},
        {"all zeros is solid", 0x00000000u, 255, 255, std::string(64, 'R')},
        {"all zeros without gaps is solid", 0x00000000u, 255, 0, std::string(64, 'R')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface->Fill(kWhite);
        GraphicObjectPtr line = DashedLine(c.pattern, 1, c.on, c.off);
        EXPECT_EQ(Draw(*line), Gdiplus::Ok);
        EXPECT_EQ(Row(40), c.row);
    }
}

TEST_F(GraphicObjectDraw, HighlightingDoublesThePenAndKeepsTheDashLengths)
{
    // At width 2 one bit of the pattern is 2 pixels: dashes of 8 pixels, gaps of 8.
    std::string dashes;
    for (int x = 0; x < 64; ++x)
        dashes += (x / 8) % 2 == 0 ? 'R' : 'W';
    for (const bool highlight : {false, true}) {
        SCOPED_TRACE(highlight ? "highlighted" : "plain");
        surface->Fill(kWhite);
        GraphicObjectPtr line = DashedLine(0xF0F0F0F0u, 2, 255, 0);
        EXPECT_EQ(Draw(*line, highlight), Gdiplus::Ok);
        // GDI+ multiplies dash lengths by the pen's width. Highlighted, the pen is 4 pixels wide,
        // so a run of 4 bits has to be passed as 2 to remain 8 pixels long; passed as 4 it would
        // become 16 and this row would differ.
        EXPECT_EQ(Row(40), dashes);
        // Column 3 lies in the first dash, x = 0 to 7, and column 11 in the first gap, x = 8 to
        // 15. The gap must stay empty at the doubled width too.
        EXPECT_EQ(InkInColumn(3), highlight ? 4 : 2);
        EXPECT_EQ(InkInColumn(11), 0);
    }
}

TEST_F(GraphicObjectDraw, ANormalShadowIsTheLineMovedByItsOffsetAndAnOutlinedOneAHalo)
{
    struct Case {
        const char* name;
        int shadow;
        zolib::Point2 offset;
        std::vector<gdiplustest::Probe> probes;
    };
    // The normal shadow is a copy on row 43, from about x = 13 to 63, with row 41 still white
    // between the two. A copy moved by (2, 0) would stay on row 40, so the black on rows 38, 39
    // and 41 shows that the outlined kind widens the line instead. In the last case the style wins
    // over the offsets, which are still set.
    const Case cases[] = {
        {"normal, moved by (3, 3)",
         GraphicLineStyle::kShadowNormal,
         {3, 3},
         {{30, 40, kRed}, {33, 43, kBlack}, {30, 43, kBlack}, {30, 41, kWhite}, {30, 38, kWhite}}},
        {"outlined, 2 pixels each side",
         GraphicLineStyle::kShadowOutlined,
         {2, 0},
         {{30, 40, kRed}, {30, 38, kBlack}, {30, 39, kBlack}, {30, 41, kBlack}, {30, 36, kWhite}, {30, 43, kWhite}}},
        {"off", GraphicLineStyle::kShadowOff, {3, 3}, {{30, 40, kRed}, {30, 43, kWhite}, {30, 39, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface->Fill(kWhite);
        GraphicObjectPtr line = MakeGraphic(CGraphicObject::kTypePolyline, {{10, 40}, {60, 40}});
        GraphicLineStyle& style = *line->lineStyle;
        style.shadowStyle = {true, c.shadow};
        // The first member marks the value as present. A screen view adds neither a shadow colour
        // nor an offset of its own, so the test has to supply both.
        style.shadowColour = {true, kBlack};
        // Opaque, so that the probes can expect pure black and not a blend with the white surface.
        style.shadowOpacity = 255;
        style.shadowOffsetX = {true, c.offset.x};
        style.shadowOffsetY = {true, c.offset.y};
        EXPECT_EQ(Draw(*line), Gdiplus::Ok);
        gdiplustest::ExpectProbes(*surface, c.probes);
    }
}

TEST_F(GraphicObjectDraw, AnInterpolatedFillLeavesTheBandUnderItsOutline)
{
    // A translucent red outline 9 pixels wide over an opaque blue fill: under the line the fill
    // is left out, so the outline shows over white; inside the band the fill is blue.
    GraphicObjectPtr curve =
        MakeGraphic(CGraphicObject::kTypeInterpolated, {{30, 30}, {90, 30}, {90, 90}, {30, 90}, {30, 30}});
    FillWith(*curve, kBlue);
    curve->lineStyle->thickness = 9;
    curve->lineStyle->patternOnOpacity = 128;
    EXPECT_EQ(Draw(*curve), Gdiplus::Ok);
    // Red at opacity 128 leaves 255 x (255 - 128) / 255 = 127 of white's green and blue. Over the
    // blue fill the same pen would give about (128, 0, 127), so the probes tell whether the fill
    // was left out under the line.
    const COLORREF overWhite = RGB(255, 127, 127);
    // Inside the curve, within half the pen of it.
    gdiplustest::ExpectProbes(*surface, {{92, 39, overWhite}, {81, 92, overWhite}, {60, 60, kBlue}}, 2);
    gdiplustest::SavePicture(*surface, "graphic-object-interpolated-fill");
}

TEST_F(GraphicObjectDraw, AStippleIsFixedToTheDisplayOriginAndOnlyA128BytePatternMakesOne)
{
    // One set bit, the first: the on colour at the stipple's origin every 32 pixels, which lies
    // at the display origin (37, 5) reduced to (5, 5).
    view.origin = {37, 5};
    std::vector<std::uint8_t> pattern(128, 0);
    // The 128 bytes are 32 rows of 32 bits, 4 bytes to a row, with the highest bit leftmost; this
    // sets the top left pixel of the tile.
    pattern[0] = 0x80;
    for (const std::size_t length : {std::size_t{128}, std::size_t{127}}) {
        SCOPED_TRACE(length);
        surface->Fill(kWhite);
        GraphicObjectPtr square =
            MakeGraphic(CGraphicObject::kTypePolyline, {{10, 10}, {110, 10}, {110, 110}, {10, 110}, {10, 10}});
        // The outline is invisible, so all ink comes from the fill, and the white count for the
        // short pattern can cover the whole surface.
        square->lineStyle->patternOnOpacity = 0;
        square->fillStyle = std::make_unique<GraphicFillStyle>();
        GraphicFillStyle& fill = *square->fillStyle;
        fill.fillMode = GraphicFillStyle::kStippled;
        fill.patternOnColour = kRed;
        fill.patternOnOpacity = 255;
        fill.patternOffColour = kBlue;
        fill.patternOffOpacity = 255;
        // The stipple is built here and only from a full pattern. With 127 bytes it stays null,
        // and the square draws nothing although it is marked filled and both opacities are 255.
        fill.SetPattern(pattern.data(), length);
        square->filled = true;
        EXPECT_EQ(Draw(*square), Gdiplus::Ok);
        gdiplustest::SavePicture(*surface, "graphic-object-stipple-" + std::to_string(length));
        if (length == 128) {
            // The red pixels repeat from 5 in steps of 32: 5 + 32 = 37 and 5 + 64 = 69 in both
            // directions. The neighbours (38, 37) and (37, 36) must already be blue, and (5, 5),
            // though also on that grid, lies outside the square.
            gdiplustest::ExpectProbes(*surface, {{37, 37, kRed},
                                                 {69, 69, kRed},
                                                 {69, 37, kRed},
                                                 {38, 37, kBlue},
                                                 {37, 36, kBlue},
                                                 {50, 50, kBlue},
                                                 {5, 5, kWhite}});
        } else {
            EXPECT_EQ(fill.stipple, nullptr);
            EXPECT_EQ(surface->Count(kWhite), kSide * kSide);
        }
    }
}

TEST_F(GraphicObjectDraw, ATurnedEllipsePassesThroughItsFourAxisEnds)
{
    constexpr double kPi = 3.141592653589793;
    const zolib::Point2 centre{64, 64};
    const double a = 40;
    struct Case {
        double degrees;
        double b;
    };
    // A slim ellipse rising to the right is drawn about its minor axis; a round one about its
    // major axis at a negative angle.
    const Case cases[] = {{0, 20},   {30, 20},  {-30, 20}, {60, 20},  {90, 20},
                          {120, 20}, {150, 20}, {-30, 30}, {150, 30}, {-60, 36}};
    for (const Case& c : cases) {
        const double degrees = c.degrees;
        const double b = c.b;
        SCOPED_TRACE(testing::Message() << degrees << " degrees, minor half axis " << b);
        surface->Fill(kWhite);
        // u points along the major axis and v is u turned by 90 degrees. Client y grows downwards,
        // so a positive angle falls to the right on the surface and -30 rises.
        const zolib::Point2 u{std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
        const zolib::Point2 v{-u.y, u.x};
        // The order matters: the two ends of the major axis come first, then the two of the minor
        // one.
        const std::vector<zolib::Point2> ends{centre - u * a, centre + u * a, centre + v * b, centre - v * b};
        GraphicObjectPtr ellipse = MakeGraphic(CGraphicObject::kTypeEllipse, ends);
        ellipse->lineStyle->patternOnColours[0].colour = kBlack;
        EXPECT_EQ(Draw(*ellipse), Gdiplus::Ok);
        for (const zolib::Point2& end : ends) {
            const int x = static_cast<int>(std::floor(end.x));
            const int y = static_cast<int>(std::floor(end.y));
            // Turning rounds the outline to whole pixels, so one black pixel in the 3 x 3 block
            // around an end is enough. The ends lie between 24 and 104, which keeps the block on
            // the surface.
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near += At(x + dx, y + dy) == kBlack ? 1 : 0;
            EXPECT_GT(near, 0) << "no outline within a pixel of (" << end.x << ", " << end.y << ")";
        }
        // Both numbers are needed in the name, because -30 and 150 degrees each occur with two
        // minor axes.
        gdiplustest::SavePicture(*surface, "graphic-object-ellipse-" + std::to_string(int(degrees)) + "-" +
                                               std::to_string(int(b)));
        // Inside along the major axis and outside along the minor one nothing is drawn.
        for (const zolib::Point2& empty : {centre, centre + u * (b + 2), centre + v * (b + 8), centre - u * (a + 4)})
            EXPECT_EQ(At(static_cast<int>(std::floor(empty.x)), static_cast<int>(std::floor(empty.y))), kWhite)
                << "(" << empty.x << ", " << empty.y << ")";
    }
}

TEST_F(GraphicObjectDraw, CirclesAndEllipsesFillAsTheyAreDrawnAndTheTransformIsResetAfter)
{
    // The first point is the centre and the second lies on the ring, which gives a radius of 20.
    // (40, 25) is 15 from the centre and filled, (60, 40) is on the ring, and (40, 62) is 22 away
    // and stays white.
    GraphicObjectPtr circle = MakeGraphic(CGraphicObject::kTypeCircle, {{40, 40}, {60, 40}});
    FillWith(*circle, kBlue);
    EXPECT_EQ(Draw(*circle), Gdiplus::Ok);
    gdiplustest::ExpectProbes(*surface, {{40, 40, kBlue}, {40, 25, kBlue}, {60, 40, kRed}, {40, 62, kWhite}});

    const zolib::Point2 u{std::cos(0.5), std::sin(0.5)};
    const zolib::Point2 v{-u.y, u.x};
    const zolib::Point2 centre{90, 90};
    // Drawn without clearing the surface: the circle ends at about x = 60 and this ellipse begins
    // at about x = 63, so neither disturbs the other's probes.
    GraphicObjectPtr ellipse =
        MakeGraphic(CGraphicObject::kTypeEllipse, {centre - u * 30, centre + u * 30, centre + v * 10, centre - v * 10});
    FillWith(*ellipse, kBlue);
    EXPECT_EQ(Draw(*ellipse), Gdiplus::Ok);
    // This point, about (17.6, 9.6) from the centre, is inside only if the fill is turned with the
    // outline. For an unturned ellipse (17.6 / 30)² + (9.6 / 10)² is about 1.26, which is outside.
    const zolib::Point2 inside = centre + u * 20;
    const zolib::Point2 outside = centre + v * 14;
    gdiplustest::ExpectProbes(
        *surface, {{90, 90, kBlue}, {int(inside.x), int(inside.y), kBlue}, {int(outside.x), int(outside.y), kWhite}});
    // A line drawn after it lies where its points say.
    surface->Fill(kWhite);
    // All draws go to the same graphics, so a rotation left behind by the ellipse would carry this
    // line away from row 5.
    GraphicObjectPtr line = MakeGraphic(CGraphicObject::kTypePolyline, {{5, 5}, {20, 5}});
    EXPECT_EQ(Draw(*line), Gdiplus::Ok);
    EXPECT_EQ(At(10, 5), kRed);
}

TEST_F(GraphicObjectDraw, APointIsACrossOfArmsAHundredthOfTheImageWidth)
{
    view.size = {1000, 1000}; // arms of 10 pixels
    // The point itself is given in client pixels and is not mapped; only the length of the arms
    // follows the view's size. The arms reach from 40 to 60, so 41 and 58 are red, 38 and 62
    // white, and (45, 45) shows that nothing is drawn between them.
    GraphicObjectPtr point = MakeGraphic(CGraphicObject::kTypePoint, {{50, 50}});
    EXPECT_EQ(Draw(*point), Gdiplus::Ok);
    gdiplustest::ExpectProbes(*surface, {{41, 50, kRed},
                                         {58, 50, kRed},
                                         {50, 41, kRed},
                                         {50, 58, kRed},
                                         {38, 50, kWhite},
                                         {62, 50, kWhite},
                                         {45, 45, kWhite}});
}

}
