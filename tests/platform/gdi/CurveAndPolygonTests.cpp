// Poly-polygons and polylines under both fill modes, polygon regions, and the curves: arcs,
// pies, chords, rounded rectangles and angle arcs.
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;
using gditest::MemorySurface;


// Two squares that overlap in (20, 20)-(30, 30), both wound the same way, and a five-pointed
// star drawn in one stroke, whose inner pentagon the outline winds around twice.
const POINT kShapes[] = {
    {10, 10}, {30, 10}, {30, 30}, {10, 30},           // square one
    {20, 20}, {40, 20}, {40, 40}, {20, 40},           // square two
    {70, 10}, {82, 46}, {51, 24}, {89, 24}, {58, 46}, // the star
};
// Points for each figure, in the order of kShapes. The drawing calls split the flat array by these
// numbers, so they must add up to its 13 points and change along with it. Passing a figure count
// of 2 leaves out the star.
const INT kCounts[] = {4, 4, 5};

// A ray from the overlap crosses two outlines in the same direction. ALTERNATE sees an even number
// and leaves it empty, while WINDING sees a winding number of 2, which is not zero, and fills it.
// The star's centre behaves the same way within a single figure.
TEST(PolyPolygons, SelfCrossingAndOverlappingFiguresUnderBothFillModes)
{
    struct Case {
        const char* name;
        int mode;
        bool overlapFilled;
    };
    const Case cases[] = {{"alternate", ALTERNATE, false}, {"winding", WINDING, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface surface(100, 50);
        const HDC dc = surface.Dc();
        // The setter returns the previous mode. It is ALTERNATE in both rounds because each round
        // has a new surface, whose DC starts with the default.
        EXPECT_EQ(SetPolyFillMode(dc, c.mode), ALTERNATE);
        EXPECT_EQ(GetPolyFillMode(dc), c.mode);
        // Without a pen only the fill leaves pixels. The comparison with the region below needs
        // this, as a region has no outline.
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        EXPECT_TRUE(PolyPolygon(dc, kShapes, kCounts, 3));
        EXPECT_EQ(surface.At(15, 15), kBlack) << "square one alone";
        EXPECT_EQ(surface.At(35, 35), kBlack) << "square two alone";
        EXPECT_EQ(surface.At(25, 25) == kBlack, c.overlapFilled) << "the overlap";
        EXPECT_EQ(surface.At(70, 30) == kBlack, c.overlapFilled) << "the star's centre";
        EXPECT_EQ(surface.At(70, 14), kBlack) << "the star's top point";
        EXPECT_EQ(surface.At(5, 5), kWhite);

        // The region of the same figures holds the same pixels.
        MemorySurface fromRegion(100, 50);
        // The region takes its fill mode as an argument and not from a DC, so the case's mode has
        // to be passed again.
        const HRGN region = CreatePolyPolygonRgn(kShapes, kCounts, 3, c.mode);
        ASSERT_NE(region, nullptr);
        FillRgn(fromRegion.Dc(), region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DeleteObject(region);
        // ASSERT stops at the first differing pixel; a wrong fill would otherwise report up to
        // 5000 failures.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(fromRegion.At(x, y), surface.At(x, y)) << x << "," << y;
    }
}

// The pixel (10, 20) tells the two calls apart: it lies on the side from (10, 30) back to (10,
// 10), which is not in the point list. PolyPolygon adds that side and PolyPolyline does not. The
// pixel (40, 30), on square two, shows that the second figure starts at the fifth point.
TEST(PolyPolygons, OutlinesAndPolylinesDrawEachFigure)
{
    MemorySurface surface(100, 50);
    const HDC dc = surface.Dc();
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PolyPolygon(dc, kShapes, kCounts, 2));
    EXPECT_EQ(surface.At(10, 10), kBlack);
    EXPECT_EQ(surface.At(10, 20), kBlack) << "square one closed back to its start";
    EXPECT_EQ(surface.At(40, 30), kBlack);
    EXPECT_EQ(surface.At(15, 15), kWhite) << "no fill";

    surface.Fill(kWhite);
    const DWORD counts[] = {4, 4};
    EXPECT_TRUE(PolyPolyline(dc, kShapes, counts, 2));
    EXPECT_EQ(surface.At(10, 10), kBlack);
    EXPECT_EQ(surface.At(10, 20), kWhite) << "a polyline stays open";
    EXPECT_EQ(surface.At(40, 30), kBlack);

    // Clearing the error first makes sure that the code read below was set by this call. The bad
    // list has a figure of one point, which encloses nothing, although its total of 5 stays within
    // kShapes.
    SetLastError(0);
    const INT bad[] = {4, 1};
    EXPECT_FALSE(PolyPolygon(dc, kShapes, bad, 2));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(PolyPolygon(dc, kShapes, kCounts, 0));
    EXPECT_FALSE(PolyPolyline(dc, kShapes, nullptr, 2));
    EXPECT_EQ(SetPolyFillMode(dc, 3), 0);
}

// A circle of radius 20 around (20, 20) in the box (0, 0)-(41, 41).
TEST(Curves, PiesChordsAndArcsRunBetweenTheirRadiiInTheDcsDirection)
{
    // Counter-clockwise, the pie is the top right quarter alone. Clockwise, it is the other three
    // quarters, which is why topLeft also gives the answer for the bottom left pixel.
    struct Case {
        const char* name;
        int direction;
        bool topRight;   // (30, 10)
        bool topLeft;    // (10, 10)
    };
    const Case cases[] = {{"counter-clockwise", AD_COUNTERCLOCKWISE, true, false},
                          {"clockwise", AD_CLOCKWISE, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface surface(50, 50, kRed);
        const HDC dc = surface.Dc();
        EXPECT_EQ(SetArcDirection(dc, c.direction), AD_COUNTERCLOCKWISE);
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // From the right (3 o'clock) to the top (12 o'clock).
        EXPECT_TRUE(Pie(dc, 0, 0, 41, 41, 41, 20, 20, 0));
        EXPECT_EQ(surface.At(30, 10) == kBlack, c.topRight);
        EXPECT_EQ(surface.At(10, 10) == kBlack, c.topLeft);
        EXPECT_EQ(surface.At(10, 30) == kBlack, c.topLeft) << "bottom left";
        EXPECT_EQ(surface.At(20, 20), kBlack) << "the centre is the pie's corner";
        EXPECT_EQ(surface.At(45, 45), kRed);
    }

    // The chord joins (40, 20) and (20, 0), the line x - y = 20. The pixel (34, 10) gives 24 and
    // is beyond it but still inside the circle; (22, 12) gives 10 and lies on the centre's side,
    // where a pie would be filled but a chord is not.
    MemorySurface chord(50, 50, kRed);
    SelectObject(chord.Dc(), GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Chord(chord.Dc(), 0, 0, 41, 41, 41, 20, 20, 0));
    EXPECT_EQ(chord.At(34, 10), kBlack) << "beyond the chord";
    EXPECT_EQ(chord.At(22, 12), kRed) << "on the centre's side of the chord";
    EXPECT_EQ(chord.At(20, 20), kRed);

    MemorySurface arc(50, 50, kRed);
    EXPECT_TRUE(Arc(arc.Dc(), 0, 0, 41, 41, 41, 20, 20, 0));
    // Halfway round, at 45 degrees: (20 + 14.1, 20 - 14.1). Like a line, the arc leaves out its
    // end pixel (20, 0) and keeps its start (40, 20).
    EXPECT_EQ(arc.InkedBox(kRed).left, 21);
    EXPECT_EQ(arc.At(40, 20), kBlack);
    // The box's bottom is exclusive: the lowest inked row is 20, that of the start pixel, so 21 is
    // expected.
    EXPECT_EQ(arc.InkedBox(kRed).bottom, 21);
    EXPECT_EQ(arc.At(34, 6), kBlack);
    EXPECT_EQ(arc.At(30, 10), kRed) << "the arc has no fill";
}

// The box ends at column 39 and row 29, as right and bottom are exclusive. The corner ellipse is
// 10 x 10, so its radius is 5 and at 45 degrees the curve is 5 - 3.5 = 1.5 from each side, inside
// pixel (1, 1).
TEST(Curves, RoundedRectanglesCutTheirCorners)
{
    MemorySurface surface(50, 40, kRed);
    const HDC dc = surface.Dc();
    EXPECT_TRUE(RoundRect(dc, 0, 0, 40, 30, 10, 10));
    EXPECT_EQ(surface.At(0, 0), kRed) << "the corner is cut";
    EXPECT_EQ(surface.At(0, 1), kRed);
    EXPECT_EQ(surface.At(1, 0), kRed);
    EXPECT_EQ(surface.At(1, 1), kBlack) << "the corner's curve at 45 degrees";
    EXPECT_EQ(surface.At(20, 0), kBlack) << "top edge";
    EXPECT_EQ(surface.At(0, 15), kBlack) << "left edge";
    EXPECT_EQ(surface.At(39, 15), kBlack) << "right edge";
    EXPECT_EQ(surface.At(20, 29), kBlack) << "bottom edge";
    EXPECT_EQ(surface.At(20, 15), kWhite) << "the fill";
    EXPECT_EQ(surface.At(40, 15), kRed);
    EXPECT_EQ(surface.At(20, 30), kRed);
}

// Both calls first draw a line from the current position to the start of the arc. For AngleArc
// that start is (40, 30), at angle 0 and radius 10, and a sweep of 90 degrees counter-clockwise
// ends at (30, 20), the position read back below.
TEST(Curves, AngleArcsAndArcToDrawFromTheCurrentPositionAndMoveIt)
{
    MemorySurface surface(60, 60, kWhite);
    const HDC dc = surface.Dc();
    MoveToEx(dc, 0, 30, nullptr);
    EXPECT_TRUE(AngleArc(dc, 30, 30, 10, 0.0f, 90.0f));
    EXPECT_EQ(surface.At(20, 30), kBlack) << "the line to the arc's start";
    EXPECT_EQ(surface.At(37, 23), kBlack) << "the arc at 45 degrees";
    EXPECT_EQ(surface.At(23, 23), kWhite) << "only a quarter";
    POINT position{};
    // MoveToEx hands back the old position, and so serves to read it. It also moves to (0, 0), so
    // the position must be set again before ArcTo.
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, 30);
    EXPECT_EQ(position.y, 20);

    surface.Fill(kWhite);
    MoveToEx(dc, 0, 5, nullptr);
    // The lower half of the circle in (10, 10)-(51, 51), from the left to the right.
    EXPECT_TRUE(ArcTo(dc, 10, 10, 51, 51, 0, 30, 60, 30));
    // The line goes from (0, 5) to the circle's leftmost point (10, 30), so halfway along, at x =
    // 5, it is at y = 17.5.
    EXPECT_EQ(surface.At(5, 17), kBlack) << "the line down to the arc's start";
    EXPECT_EQ(surface.At(30, 50), kBlack) << "the bottom of the circle";
    EXPECT_EQ(surface.At(30, 10), kWhite) << "not the top";
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(position.y, 30);
    // An infinite start angle gives no point on the circle, so the call has to fail.
    EXPECT_FALSE(AngleArc(dc, 0, 0, 1, std::numeric_limits<float>::infinity(), 1.0f));
}

}
