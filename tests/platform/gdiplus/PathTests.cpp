// Paths and regions drawn on a white 32-bit DIB section with smoothing off, so that pixels are
// exact; integer coordinates are pixel centres. Expected pixels are worked by hand.
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdiplus/GdiplusTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

namespace pathtests {

using gdiplustest::Check;
using gdiplustest::Probe;
using gditest::kBlack;
using gditest::kWhite;
using Gdiplus::Status;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Deletes the path when it goes.
class PathOf {
public:
    explicit PathOf(GpFillMode mode = Gdiplus::FillModeAlternate) { Check(GdipCreatePath(mode, &m_path)); }
    ~PathOf()
    {
        if (m_path != nullptr)
            GdipDeletePath(m_path);
    }
    PathOf(const PathOf&) = delete;
    PathOf& operator=(const PathOf&) = delete;
    GpPath* get() const { return m_path; }

private:
    GpPath* m_path = nullptr;
};

class BrushOf {
public:
    explicit BrushOf(Gdiplus::ARGB color) { Check(GdipCreateSolidFill(color, &m_brush)); }
    ~BrushOf()
    {
        if (m_brush != nullptr)
            GdipDeleteBrush(m_brush);
    }
    BrushOf(const BrushOf&) = delete;
    BrushOf& operator=(const BrushOf&) = delete;
    GpSolidFill* get() const { return m_brush; }

private:
    GpSolidFill* m_brush = nullptr;
};

// The key-object star of unit points in a 60-pixel square: margin 6, side 48, so the top tip
// lies at (30, 8.88) and the left one at (8.88, 24.47).
std::vector<GpPointF> Star()
{
    const float unit[][2] = {{0.5f, 0.06f},  {0.645f, 0.337f}, {0.94f, 0.3847f}, {0.73f, 0.6036f}, {0.785f, 0.9127f},
                             {0.5f, 0.7668f}, {0.215f, 0.9127f}, {0.27f, 0.6036f}, {0.06f, 0.3847f}, {0.365f, 0.337f}};
    std::vector<GpPointF> points;
    for (const auto& p : unit)
        points.push_back({48 * p[0] + 6, 48 * p[1] + 6});
    return points;
}

struct DrawCase {
    const char* name;
    std::function<void(GpGraphics*)> draw;
    std::vector<Probe> probes;
};

void FillPath(GpGraphics* g, GpPath* path, Gdiplus::ARGB color)
{
    const BrushOf brush(color);
    Check(GdipFillPath(g, brush.get(), path));
}

void DrawPath(GpGraphics* g, GpPath* path, Gdiplus::ARGB color, float width,
              GpLineJoin join = Gdiplus::LineJoinMiter)
{
    const gdiplustest::PenOf pen(color, width);
    Check(GdipSetPenLineJoin(pen.get(), join));
    Check(GdipDrawPath(g, pen.get(), path));
}

void Pentagram(GpGraphics* g, GpFillMode mode)
{
    const PathOf path(mode);
    const std::vector<GpPointF> star = gdiplustest::Pentagram();
    Check(GdipAddPathPolygon(path.get(), star.data(), 5));
    FillPath(g, path.get(), gdiplustest::kBlackArgb);
}

// A square, then an L of two lines as an open figure.
void SquareAndL(GpPath* path)
{
    const GpPointF square[] = {{2, 2}, {20, 2}, {20, 20}, {2, 20}};
    Check(GdipAddPathPolygon(path, square, 4));
    const GpPointF l[] = {{40, 10}, {60, 10}, {60, 30}};
    Check(GdipAddPathLine2(path, l, 3));
}

std::vector<DrawCase> DrawCases()
{
    std::vector<DrawCase> cases;
    cases.push_back({"pentagram, alternate", [](GpGraphics* g) { Pentagram(g, Gdiplus::FillModeAlternate); },
                     {{50, 50, kWhite}, {50, 15, kBlack}, {50, 80, kWhite}}});
    cases.push_back({"pentagram, winding", [](GpGraphics* g) { Pentagram(g, Gdiplus::FillModeWinding); },
                     {{50, 50, kBlack}, {50, 15, kBlack}}});
    // A round join of radius 1.5 around the top tip reaches up to 7.38: pixel row 8 only. A
    // miter there would reach 3.24 above the tip, to 5.64; at the left tip to x = 5.81.
    cases.push_back({"star with a round-join halo",
                     [](GpGraphics* g) {
                         const PathOf path;
                         const std::vector<GpPointF> star = Star();
                         Check(GdipAddPathPolygon(path.get(), star.data(), 10));
                         DrawPath(g, path.get(), gdiplustest::kBlackArgb, 3, Gdiplus::LineJoinRound);
                         FillPath(g, path.get(), 0xFFFF0000u);
                     },
                     {{30, 6, kWhite}, {30, 7, kWhite}, {30, 8, kBlack}, {30, 10, kRed}, {30, 30, kRed},
                      {6, 24, kWhite}, {7, 24, kWhite}, {8, 24, kBlack}, {12, 24, kRed}}});
    // Stroked open: the L has no third side.
    cases.push_back({"open figure after a closed one, stroked",
                     [](GpGraphics* g) {
                         const PathOf path;
                         SquareAndL(path.get());
                         DrawPath(g, path.get(), gdiplustest::kBlackArgb, 1);
                     },
                     {{2, 10, kBlack}, {11, 20, kBlack}, {50, 10, kBlack}, {60, 20, kBlack}, {50, 20, kWhite},
                      {11, 11, kWhite}}});
    // Filling closes the L for the fill only.
    cases.push_back({"open figure after a closed one, filled",
                     [](GpGraphics* g) {
                         const PathOf path;
                         SquareAndL(path.get());
                         FillPath(g, path.get(), gdiplustest::kBlackArgb);
                     },
                     {{11, 11, kBlack}, {57, 14, kBlack}, {45, 25, kWhite}}});
    // The clock's hands: two lines from one centre, each an open figure of no area, are
    // stroked and leave the space between them unfilled.
    cases.push_back({"two hands after a face",
                     [](GpGraphics* g) {
                         const PathOf path;
                         const GpPointF face[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
                         Check(GdipAddPathPolygon(path.get(), face, 4));
                         Check(GdipAddPathLine(path.get(), 40, 40, 40, 10));
                         Check(GdipAddPathLine(path.get(), 40, 40, 10, 28));
                         FillPath(g, path.get(), 0xFFFF0000u);
                         DrawPath(g, path.get(), gdiplustest::kBlackArgb, 1);
                     },
                     {{5, 5, kRed}, {40, 20, kBlack}, {25, 34, kBlack}, {33, 30, kWhite}, {25, 19, kWhite}}});
    // Centre (50, 50); pixel (72, 62) lies 25.06 out at 28.6 degrees below +x, inside the
    // sweep and outside the disc; (72, 38) is its mirror image above the axis; (67, 67) lies
    // 24.04 out at 45 degrees.
    cases.push_back({"pie minus a disc",
                     [](GpGraphics* g) {
                         const PathOf path;
                         Check(GdipAddPathPie(path.get(), 20, 20, 60, 60, 0, 60));
                         Check(GdipAddPathEllipse(path.get(), 29, 29, 42, 42));
                         FillPath(g, path.get(), gdiplustest::kBlackArgb);
                     },
                     {{50, 50, kWhite}, {72, 62, kBlack}, {72, 38, kWhite}, {60, 52, kWhite}, {67, 67, kBlack}}});
    return cases;
}

class PathDrawing : public gdiplustest::Started {};

TEST_F(PathDrawing, InksTheHandWorkedPixels)
{
    for (const DrawCase& c : DrawCases()) {
        SCOPED_TRACE(c.name);
        const gditest::MemorySurface surface(100, 100);
        {
            const gdiplustest::GraphicsOn graphics(surface.Dc());
            ASSERT_EQ(graphics.status(), Gdiplus::Ok);
            c.draw(graphics.get());
        }
        gdiplustest::SavePicture(surface, std::string("path-") + c.name);
        gdiplustest::ExpectProbes(surface, c.probes);
    }
}

TEST_F(PathDrawing, ResetLeavesNoPointsAndBoundsAreThoseOfTheOutline)
{
    const PathOf path;
    Check(GdipAddPathRectangle(path.get(), 10, 20, 16, 16));
    GpRectF bounds;
    Check(GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr));
    EXPECT_EQ(bounds.X, 10);
    EXPECT_EQ(bounds.Y, 20);
    EXPECT_EQ(bounds.Width, 16);
    EXPECT_EQ(bounds.Height, 16);

    // An ellipse's Béziers have control points beyond it; the flattened outline does not.
    Check(GdipAddPathEllipse(path.get(), 0, 0, 40, 10));
    Check(GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr));
    EXPECT_NEAR(bounds.X, 0, 0.01);
    EXPECT_NEAR(bounds.Y, 0, 0.01);
    EXPECT_NEAR(bounds.Width, 40, 0.01);
    EXPECT_NEAR(bounds.Height, 36, 0.01);

    INT count = 0;
    Check(GdipGetPointCount(path.get(), &count));
    EXPECT_EQ(count, 4 + 13);
    Check(GdipResetPath(path.get()));
    Check(GdipGetPointCount(path.get(), &count));
    EXPECT_EQ(count, 0);
    Check(GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr));
    EXPECT_EQ(bounds.Width, 0);
    EXPECT_EQ(bounds.Height, 0);
}

TEST_F(PathDrawing, VisibilityFollowsTheFillModeWithOrWithoutATransform)
{
    const PathOf square;
    const GpPointF corners[] = {{10, 20}, {26, 20}, {26, 36}, {10, 36}};
    Check(GdipAddPathPolygon(square.get(), corners, 4));
    const PathOf ring(Gdiplus::FillModeAlternate);
    Check(GdipAddPathEllipse(ring.get(), 50, 0, 40, 40));
    Check(GdipAddPathEllipse(ring.get(), 60, 10, 20, 20));

    struct Case {
        const char* name;
        GpPath* path;
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {"square, inside", square.get(), 18, 28, true},
        {"square, left of it", square.get(), 5, 28, false},
        {"square, below it", square.get(), 18, 40, false},
        {"ring, in the band", ring.get(), 55, 20, true},
        {"ring, in the hole", ring.get(), 70, 20, false},
        {"ring, outside", ring.get(), 95, 20, false},
    };
    const gditest::MemorySurface surface(20, 20);
    const gdiplustest::GraphicsOn graphics(surface.Dc());
    Check(GdipTranslateWorldTransform(graphics.get(), 100, 0, Gdiplus::MatrixOrderPrepend));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GpGraphics* g : {static_cast<GpGraphics*>(nullptr), graphics.get()}) {
            SCOPED_TRACE(g == nullptr ? "no graphics" : "translated graphics");
            BOOL visible = !c.inside;
            Check(GdipIsVisiblePathPoint(c.path, c.x, c.y, g, &visible));
            EXPECT_EQ(visible != FALSE, c.inside);
        }
    }
}

// A closed spline filled minus the area its 6-pixel outline covers, then outlined with that
// pen at half alpha: the outline blends over white everywhere, never over the fill, and no
// white gap separates the two.
TEST_F(PathDrawing, AnExcludedWidenedOutlineLeavesExactlyTheStrokeUnfilled)
{
    const GpPointF points[] = {{20, 20}, {80, 25}, {75, 80}, {25, 75}};
    const gditest::MemorySurface surface(100, 100);
    {
        const gdiplustest::GraphicsOn graphics(surface.Dc());
        const PathOf area;
        Check(GdipAddPathClosedCurve2(area.get(), points, 4, 0.5f));
        const PathOf outline;
        Check(GdipAddPathClosedCurve2(outline.get(), points, 4, 0.5f));
        const gdiplustest::PenOf widening(gdiplustest::kBlackArgb, 6);
        Check(GdipWidenPath(outline.get(), widening.get(), nullptr, 0.25f));
        GpRegion* region = nullptr;
        Check(GdipCreateRegionPath(area.get(), &region));
        Check(GdipCombineRegionPath(region, outline.get(), Gdiplus::CombineModeExclude));
        const BrushOf blue(0xFF0000FFu);
        Check(GdipFillRegion(graphics.get(), blue.get(), region));
        Check(GdipDeleteRegion(region));
        const gdiplustest::PenOf half(0x80000000u, 6);
        Check(GdipDrawPath(graphics.get(), half.get(), area.get()));
    }
    gdiplustest::SavePicture(surface, "path-widen-exclude");
    const COLORREF fill = RGB(0, 0, 255);
    const COLORREF penOverWhite = RGB(127, 127, 127);
    int strokePixels = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const COLORREF c = surface.At(x, y);
            strokePixels += c == penOverWhite ? 1 : 0;
            if (c != kWhite && c != fill && c != penOverWhite)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << c;
        }
    EXPECT_GT(strokePixels, 4 * 50 * 5);
    EXPECT_EQ(surface.At(50, 50), fill);
    // From the centre outwards along each axis: fill, then stroke, then white, nothing else.
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        SCOPED_TRACE(testing::Message() << "direction (" << dx << ", " << dy << ")");
        int phase = 0;   // 0 fill, 1 stroke, 2 white
        for (int x = 50, y = 50; x >= 0 && x < 100 && y >= 0 && y < 100; x += dx, y += dy) {
            const COLORREF c = surface.At(x, y);
            const int seen = c == fill ? 0 : (c == penOverWhite ? 1 : 2);
            EXPECT_GE(seen, phase) << "at (" << x << ", " << y << ")";
            EXPECT_LE(seen, phase + 1) << "at (" << x << ", " << y << ")";
            phase = std::max(phase, seen);
        }
        EXPECT_EQ(phase, 2);
    }
}

TEST_F(PathDrawing, InfiniteRegionFillsTheClipOnly)
{
    const gditest::MemorySurface surface(40, 40);
    IntersectClipRect(surface.Dc(), 10, 10, 20, 30);
    {
        const gdiplustest::GraphicsOn graphics(surface.Dc());
        GpRegion* region = nullptr;
        Check(GdipCreateRegion(&region));
        const BrushOf black(gdiplustest::kBlackArgb);
        Check(GdipFillRegion(graphics.get(), black.get(), region));
        Check(GdipDeleteRegion(region));
    }
    SelectClipRgn(surface.Dc(), nullptr);
    EXPECT_EQ(surface.Count(kBlack), 10 * 20);
    EXPECT_EQ(surface.Count(kBlack, RECT{10, 10, 20, 30}), 10 * 20);
}

// Square A covers pixels 10-29 both ways, square B pixels 20-39: probes in A alone, in both, in
// B alone, and in neither (inside their bounds and outside).
TEST_F(PathDrawing, RegionsCombineTheirPaths)
{
    const PathOf a;
    Check(GdipAddPathRectangle(a.get(), 9.5f, 9.5f, 20, 20));
    const PathOf b;
    Check(GdipAddPathRectangle(b.get(), 19.5f, 19.5f, 20, 20));
    struct Case {
        const char* name;
        bool infinite;   // start from the infinite region, else from A
        GpCombineMode mode;
        bool aAlone, both, bAlone, neither;
    };
    const Case cases[] = {
        {"replace", false, Gdiplus::CombineModeReplace, false, true, true, false},
        {"intersect", false, Gdiplus::CombineModeIntersect, false, true, false, false},
        {"union", false, Gdiplus::CombineModeUnion, true, true, true, false},
        {"xor", false, Gdiplus::CombineModeXor, true, false, true, false},
        {"exclude", false, Gdiplus::CombineModeExclude, true, false, false, false},
        {"infinite minus B", true, Gdiplus::CombineModeExclude, true, false, false, true},
        {"infinite and B", true, Gdiplus::CombineModeIntersect, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gditest::MemorySurface surface(50, 50);
        {
            const gdiplustest::GraphicsOn graphics(surface.Dc());
            GpRegion* region = nullptr;
            if (c.infinite)
                Check(GdipCreateRegion(&region));
            else
                Check(GdipCreateRegionPath(a.get(), &region));
            Check(GdipCombineRegionPath(region, b.get(), c.mode));
            const BrushOf black(gdiplustest::kBlackArgb);
            Check(GdipFillRegion(graphics.get(), black.get(), region));
            Check(GdipDeleteRegion(region));
        }
        const auto expected = [](bool inked) { return inked ? kBlack : kWhite; };
        EXPECT_EQ(surface.At(15, 15), expected(c.aAlone));
        EXPECT_EQ(surface.At(25, 25), expected(c.both));
        EXPECT_EQ(surface.At(35, 35), expected(c.bAlone));
        EXPECT_EQ(surface.At(35, 12), expected(c.neither));
        EXPECT_EQ(surface.At(45, 45), expected(c.neither));
        EXPECT_EQ(surface.At(29, 10), expected(c.aAlone));
        EXPECT_EQ(surface.At(30, 10), expected(c.neither));
    }
}

// The window origin (10, 5) puts world (10, 5) at pixel (0, 0): the region's mask lands where
// the DC's mapping puts it, and a pie of a flattened ellipse keeps its angles.
TEST_F(PathDrawing, RegionsFollowTheWindowOrigin)
{
    gditest::MemorySurface surface(60, 40);
    SetWindowOrgEx(surface.Dc(), 10, 5, nullptr);
    {
        const gdiplustest::GraphicsOn graphics(surface.Dc());
        const PathOf block;
        Check(GdipAddPathRectangle(block.get(), 9.5f, 4.5f, 3, 2));
        // A quarter of an ellipse 80 wide and 40 high about (50, 25), from 0 to 45 degrees:
        // the spoke at 45 degrees runs along the diagonal whatever the ellipse's proportions.
        Check(GdipAddPathPie(block.get(), 10, 5, 80, 40, 0, 45));
        GpRegion* region = nullptr;
        Check(GdipCreateRegionPath(block.get(), &region));
        const BrushOf black(gdiplustest::kBlackArgb);
        Check(GdipFillRegion(graphics.get(), black.get(), region));
        Check(GdipDeleteRegion(region));
    }
    SetWindowOrgEx(surface.Dc(), 0, 0, nullptr);
    gdiplustest::SavePicture(surface, "path-window-origin");
    EXPECT_EQ(surface.Count(kBlack, RECT{0, 0, 3, 2}), 6);
    EXPECT_EQ(surface.At(3, 0), kWhite);
    EXPECT_EQ(surface.At(0, 2), kWhite);
    // Device pixel (x, y) is world (x + 10, y + 5). From the centre (50, 25), world (55, 28)
    // lies at 31 degrees, inside the ellipse: inked, where an ellipse parameter of 45 degrees
    // would end the sweep at 26.6. World (55, 32) lies at 54.5 degrees, past the sweep.
    EXPECT_EQ(surface.At(45, 23), kBlack);
    EXPECT_EQ(surface.At(45, 27), kWhite);
}

TEST_F(PathDrawing, RefusesBadArgumentsAndDrawsNothingForNoPoints)
{
    const PathOf path;
    const gditest::MemorySurface surface(10, 10);
    const gdiplustest::GraphicsOn graphics(surface.Dc());
    const gdiplustest::PenOf pen(gdiplustest::kBlackArgb, 2);
    const BrushOf brush(gdiplustest::kBlackArgb);
    const GpPointF one[] = {{1, 1}};
    const GpPointF nan[] = {{1, 1}, {NAN, 2}};

    GpRegion* region = nullptr;
    struct Case {
        const char* name;
        std::function<Status()> call;
        Status expected;
    };
    const Case cases[] = {
        {"null path", [] { return GdipAddPathLine(nullptr, 0, 0, 1, 1); }, Gdiplus::InvalidParameter},
        {"bad fill mode", [] { GpPath* p = nullptr; return GdipCreatePath(static_cast<GpFillMode>(7), &p); },
         Gdiplus::InvalidParameter},
        {"polyline of one point", [&] { return GdipAddPathLine2(path.get(), one, 1); }, Gdiplus::InvalidParameter},
        {"point not a number", [&] { return GdipAddPathLine2(path.get(), nan, 2); }, Gdiplus::InvalidParameter},
        {"fill of no points", [&] { return GdipFillPath(graphics.get(), brush.get(), path.get()); }, Gdiplus::Ok},
        {"outline of no points", [&] { return GdipDrawPath(graphics.get(), pen.get(), path.get()); }, Gdiplus::Ok},
        {"a transform for the bounds",
         [&] {
             GpRectF r;
             return GdipGetPathWorldBounds(path.get(), &r, nullptr, pen.get());
         },
         Gdiplus::NotImplemented},
        {"complement", [&] {
             Check(GdipCreateRegion(&region));
             return GdipCombineRegionPath(region, path.get(), Gdiplus::CombineModeComplement);
         },
         Gdiplus::NotImplemented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }
    Check(GdipDeleteRegion(region));
    EXPECT_EQ(surface.Count(kWhite), 100);
    BOOL visible = TRUE;
    Check(GdipIsVisiblePathPoint(path.get(), 1, 1, nullptr, &visible));
    EXPECT_EQ(visible, FALSE);

    // A widened path takes no more figures.
    Check(GdipAddPathLine(path.get(), 0, 0, 5, 5));
    Check(GdipWidenPath(path.get(), pen.get(), nullptr, 0.25f));
    EXPECT_EQ(GdipAddPathLine(path.get(), 5, 5, 9, 0), Gdiplus::NotImplemented);
    Check(GdipIsVisiblePathPoint(path.get(), 3, 3, nullptr, &visible));
    EXPECT_EQ(visible, TRUE);
    Check(GdipIsVisiblePathPoint(path.get(), 5, 1, nullptr, &visible));
    EXPECT_EQ(visible, FALSE);
}

}
