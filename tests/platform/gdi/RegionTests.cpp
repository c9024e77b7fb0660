#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/PathFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT BoxOf(HRGN region)
{
    RECT box{-1, -1, -1, -1};
    GetRgnBox(region, &box);
    return box;
}

}

TEST(Regions, CombineAnswersTheKindOfItsResult)
{
    struct Case {
        const char* what;
        RECT first;
        RECT second;
        int op;
        int kind;
        RECT box;
    };
    const Case cases[] = {
        {"overlapping AND", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {"disjoint AND", {0, 0, 10, 10}, {20, 20, 30, 30}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
        {"overlapping OR", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {"side by side OR", {0, 0, 10, 10}, {10, 0, 20, 10}, RGN_OR, SIMPLEREGION, {0, 0, 20, 10}},
        {"XOR of equals", {0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
        {"DIFF of a strip", {0, 0, 10, 10}, {0, 5, 10, 10}, RGN_DIFF, SIMPLEREGION, {0, 0, 10, 5}},
        {"DIFF of the middle", {0, 0, 10, 10}, {3, 3, 6, 6}, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {"COPY ignores the second", {1, 2, 3, 4}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HRGN first = CreateRectRgnIndirect(&c.first);
        const HRGN second = CreateRectRgnIndirect(&c.second);
        const HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, first, second, c.op), c.kind);
        EXPECT_TRUE(BoxOf(result) == c.box);
        for (HRGN r : {first, second, result})
            EXPECT_TRUE(DeleteObject(r));
    }
}

TEST(Regions, EllipsesAndPolygonsAreTheirInsidePixels)
{
    // A 10 x 10 ellipse touches the middle of each side of its box and leaves the corners out.
    gditest::MemorySurface surface(12, 12);
    const HRGN ellipse = CreateEllipticRgn(1, 1, 11, 11);
    EXPECT_TRUE(BoxOf(ellipse) == (RECT{1, 1, 11, 11}));
    FillRgn(surface.Dc(), ellipse, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.At(5, 1), RGB(0, 0, 0));
    EXPECT_EQ(surface.At(10, 6), RGB(0, 0, 0));
    EXPECT_EQ(surface.At(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(11, 6), RGB(255, 255, 255));

    // A triangle's pixels are those whose centres lie inside; a self-crossing star with the
    // alternate rule leaves its centre out, with winding fills it.
    const POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    const HRGN corner = CreatePolygonRgn(triangle, 3, ALTERNATE);
    EXPECT_TRUE(BoxOf(corner) == (RECT{0, 0, 8, 8}));
    const POINT star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    const HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
    const HRGN winding = CreatePolygonRgn(star, 5, WINDING);
    const HRGN centre = CreateRectRgn(10, 11, 11, 12);
    const HRGN scratch = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(scratch, alternate, centre, RGN_AND), NULLREGION);
    EXPECT_EQ(CombineRgn(scratch, winding, centre, RGN_AND), SIMPLEREGION);
    for (HRGN r : {ellipse, corner, alternate, winding, centre, scratch})
        DeleteObject(r);
}

TEST(Regions, AnEmptyRegionHasAnAllZeroBoxWhereverItsPartsWere)
{
    // Two bands far from the origin that miss each other, and a polygon of one point.
    const HRGN band = CreateRectRgn(0, 128, 256, 130);
    const HRGN other = CreateRectRgn(0, 140, 256, 150);
    const HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, band, other, RGN_AND), NULLREGION);
    EXPECT_TRUE(BoxOf(result) == (RECT{0, 0, 0, 0}));
    const POINT point[] = {{40, 60}, {40, 60}, {40, 60}};
    const HRGN dot = CreatePolygonRgn(point, 3, WINDING);
    ASSERT_NE(dot, nullptr);
    RECT box{-1, -1, -1, -1};
    EXPECT_EQ(GetRgnBox(dot, &box), NULLREGION);
    EXPECT_TRUE(box == (RECT{0, 0, 0, 0}));
    for (HRGN r : {band, other, result, dot})
        DeleteObject(r);
}

TEST(Regions, AShapeTooLargeToRasteriseMakesNoRegionInsteadOfCrashing)
{
    // Far beyond the largest scratch mask the regions are rasterised on.
    const HRGN ellipse = CreateEllipticRgn(-1000000, -1000000, 1000000, 1000000);
    EXPECT_EQ(ellipse, nullptr);
    const POINT huge[] = {{-2000000, 0}, {2000000, -2000000}, {2000000, 2000000}};
    EXPECT_EQ(CreatePolygonRgn(huge, 3, WINDING), nullptr);
    // A large one that fits is still made.
    const HRGN large = CreateEllipticRgn(0, 0, 4000, 3000);
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(BoxOf(large) == (RECT{0, 0, 4000, 3000}));
    DeleteObject(large);
}

TEST(Regions, APointLiesInARegionWhenItsPixelDoes)
{
    // A diamond through the middles of the sides of (0, 0, 20, 20), joined with a square apart.
    const POINT diamond[] = {{0, 10}, {10, 20}, {20, 10}, {10, 0}};
    const HRGN region = CreatePolygonRgn(diamond, 4, WINDING);
    const HRGN square = CreateRectRgn(30, 30, 34, 34);
    ASSERT_NE(CombineRgn(region, region, square, RGN_OR), ERROR);
    const struct {
        POINT point;
        bool inside;
    } cases[] = {
        {{10, 10}, true}, {{1, 1}, false},  {{18, 18}, false}, {{3, 10}, true},
        {{30, 30}, true}, {{33, 33}, true}, {{34, 33}, false}, {{25, 25}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(PtInRegion(region, c.point.x, c.point.y) != FALSE, c.inside);
    }
    DeleteObject(square);
    DeleteObject(region);
    EXPECT_FALSE(PtInRegion(region, 10, 10));
}

TEST(Paths, LineFiguresBecomeARegionThatCanBeMovedFilledAndFramed)
{
    gditest::MemorySurface surface(40, 30);
    const HDC dc = surface.Dc();
    // Two nested squares: the alternate rule makes a ring of them.
    ASSERT_TRUE(BeginPath(dc));
    const POINT outer[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    Polygon(dc, outer, 4);
    MoveToEx(dc, 15, 15, nullptr);
    LineTo(dc, 25, 15);
    LineTo(dc, 25, 25);
    LineTo(dc, 15, 25);
    LineTo(dc, 15, 15);
    // Nothing was drawn while the path was recorded.
    EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 40 * 30);
    ASSERT_TRUE(EndPath(dc));
    const HRGN ring = PathToRegion(dc);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(BoxOf(ring).left, 10);
    EXPECT_TRUE(BoxOf(ring) == (RECT{10, 10, 30, 30}));
    // The path was consumed.
    EXPECT_EQ(PathToRegion(dc), nullptr);

    EXPECT_EQ(OffsetRgn(ring, -10, -10), COMPLEXREGION);
    EXPECT_TRUE(BoxOf(ring) == (RECT{0, 0, 20, 20}));
    EXPECT_TRUE(FillRgn(dc, ring, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    EXPECT_TRUE(FrameRgn(dc, ring, grey, 2, 2));
    // The ring is 5 pixels thick: 2 framed on each edge, the middle pixel still filled.
    EXPECT_EQ(surface.At(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(surface.At(1, 10), RGB(128, 128, 128));
    EXPECT_EQ(surface.At(2, 10), RGB(0, 0, 0));
    EXPECT_EQ(surface.At(3, 10), RGB(128, 128, 128));
    EXPECT_EQ(surface.At(4, 10), RGB(128, 128, 128));
    EXPECT_EQ(surface.At(5, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(20, 10), RGB(255, 255, 255));
    DeleteObject(grey);
    DeleteObject(ring);
}

TEST(Paths, MisusedPathCallsFailAndLeaveTheDcAsItWas)
{
    gditest::MemorySurface surface(8, 8);
    const HDC dc = surface.Dc();
    SetLastError(0);
    EXPECT_FALSE(EndPath(dc));
    EXPECT_EQ(GetLastError(), ERROR_CAN_NOT_COMPLETE);
    EXPECT_EQ(PathToRegion(dc), nullptr);

    // An open path stays open and recording after a refused PathToRegion.
    ASSERT_TRUE(BeginPath(dc));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 4, 0);
    SetLastError(0);
    EXPECT_EQ(PathToRegion(dc), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CAN_NOT_COMPLETE);
    LineTo(dc, 4, 3);
    EXPECT_EQ(surface.Count(RGB(255, 255, 255)), 64);
    ASSERT_TRUE(EndPath(dc));
    const HRGN triangle = PathToRegion(dc);
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(BoxOf(triangle) == (RECT{1, 0, 4, 3}));
    DeleteObject(triangle);
    // After the path is gone, lines draw again.
    MoveToEx(dc, 0, 7, nullptr);
    LineTo(dc, 8, 7);
    EXPECT_EQ(surface.At(3, 7), RGB(0, 0, 0));
}
