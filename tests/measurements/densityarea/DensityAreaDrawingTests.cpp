// Drawing a density area freehand on the phantom: the points clamped into the image, the outline
// traced on the pixel grid at the release, and what the release answers the manager.
#include "tests/measurements/densityarea/DensityAreaScene.h"

#include "measurements/objects/MeasurementReleaseCodes.h"

#include <cmath>
#include <optional>

namespace density_area_drawing_tests {

using namespace densityareatest;

using measurements::kReleaseEndEditing;
using measurements::kReleaseResetTool;
using measurements::kReleaseStore;
using measurements::kReleaseSubtract;
using measurements::kReleaseUnite;

class DensityAreaDrawing : public DensityAreaScene {};

// The bare tracer the area builds on: one boundary for each connected region, in raster order,
// whatever touches within a region.
TEST(DensityAreaTracer, TracesEveryConnectedRegionOnceInRasterOrder)
{
    zolib::Bitmap mask(20, 20, true);
    const auto paint = [&](const PixelSet& pixels) {
        for (const auto& [x, y] : pixels)
            mask.SetAt(y * 20 + x, 255);
    };
    // Two squares sharing only a corner pixel's diagonal, and one apart below them, further left.
    paint(Square(6, 2, 9, 5));
    paint(Square(10, 6, 13, 9));
    paint(Square(2, 12, 4, 14));
    zolib::FreemanCodeArray traced;
    ASSERT_TRUE(
        mask.TraceOutlines(traced, 1, zolib::Bitmap::TraceMode::AtLeast, false, 1, zolib::Bitmap::CleanUp::None));
    ASSERT_EQ(traced.GetSize(), 2) << "the touching squares are one region";
    const auto boundsOf = [&](int i) {
        int minX, minY, maxX, maxY;
        traced.GetAt(i)->GetBounds(minX, minY, maxX, maxY);
        return std::vector<int>{minX, minY, maxX, maxY};
    };
    EXPECT_EQ(boundsOf(0), (std::vector<int>{6, 2, 13, 9})) << "both touching squares, met first";
    EXPECT_EQ(boundsOf(1), (std::vector<int>{2, 12, 4, 14}));
    int startX = 0;
    int startY = 0;
    traced.GetAt(0)->GetStart(startX, startY);
    EXPECT_EQ(Pixel(startX, startY), Pixel(6, 2)) << "the top row's leftmost pixel";
    // The mask is left as it was: the tracer works on a copy.
    EXPECT_EQ(mask.GetAt(6, 2), 255);
}

// A press at a client point and the drawn point it gives, in fractions of the image.
struct ClampCase {
    const char* name;
    POINT client;
    double x;
    double y;
};

TEST_F(DensityAreaDrawing, PointsOffTheImageAreClampedOntoItsFirstOrLastPixelButItsFarEdgeStays)
{
    const ClampCase cases[] = {
        {"left of the image", {50, 150}, 0.0, 54.0 / 320},
        {"above the image", {150, 20}, 54.0 / 320, 0.0},
        {"on the far edge", {416, 416}, 1.0, 1.0},
        {"a fifth beyond the far edge",
         {480, 480},
         CMeasurementDensityArea::kLastInsideFraction,
         CMeasurementDensityArea::kLastInsideFraction},
        {"inside", {256, 176}, 0.5, 0.25},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The press starts the path, and a drag adds the same point again.
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::int32_t flags = BeginDrawing(*area, {c.client, ClientOfPixel(16, 16), c.client});
        EXPECT_EQ(flags, measurements::kHitCreating);
        ASSERT_EQ(area->GetPointCount(), 3);
        for (const std::int32_t k : {0, 2}) {
            zolib::Point3 point;
            ASSERT_TRUE(area->GetPoint(k, 0, view, point, 0));
            EXPECT_NEAR(point.x, c.x, 1e-12) << "point " << k;
            EXPECT_NEAR(point.y, c.y, 1e-12) << "point " << k;
        }
    }
    // The view turned to another image under a path being drawn: the mouse adds nothing there.
    AreaPtr area(new CMeasurementDensityArea(nullptr));
    std::int32_t flags = BeginDrawing(*area, {ClientOfPixel(4, 4), ClientOfPixel(16, 16)});
    ASSERT_EQ(area->GetPointCount(), 2);
    lineView->Show(image, 0);
    ASSERT_LT(area->GetVisiblePoints(view, flags), 1);
    EXPECT_FALSE(area->Drag(ClientOfPixel(20, 20), view, flags));
    EXPECT_EQ(area->GetPointCount(), 2);
}

// A freehand path in image pixels and what the release makes of it.
struct TraceCase {
    const char* name;
    std::vector<zolib::Point2> path;
    PixelSet region;
    // The outline's vertices in image pixels (pixel centres), when the case names them.
    std::vector<zolib::Point2> vertices;
};

PixelSet Union(std::initializer_list<PixelSet> parts)
{
    PixelSet all;
    for (const PixelSet& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// A diamond of the given half width around a centre pixel: |x - cx| + |y - cy| <= r.
PixelSet Diamond(int cx, int cy, int r)
{
    PixelSet pixels;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (std::abs(x - cx) + std::abs(y - cy) <= r)
                pixels.insert({x, y});
    return pixels;
}

// The pixels of a straight diagonal from (x0, y0) down and to the right, both ends included.
PixelSet Diagonal(int x0, int y0, int length)
{
    PixelSet pixels;
    for (int k = 0; k <= length; ++k)
        pixels.insert({x0 + k, y0 + k});
    return pixels;
}

TEST_F(DensityAreaDrawing, TheReleaseReplacesThePathByTheOuterBoundaryOfTheWholePixelsItEncloses)
{
    const TraceCase cases[] = {
        {"a square path inside the corner pixels",
         {{10.2, 10.2}, {19.8, 10.2}, {19.8, 19.8}, {10.2, 19.8}},
         Square(10, 10, 19, 19),
         {{10.5, 10.5}, {10.5, 19.5}, {19.5, 19.5}, {19.5, 10.5}, {10.5, 10.5}}},
        {"a figure eight crossing itself",
         {{10, 2}, {14, 6}, {10, 10}, {6, 14}, {10, 18}, {14, 14}, {10, 10}, {6, 6}},
         Union({Diamond(10, 6, 4), Diamond(10, 14, 4)}),
         {{10.5, 2.5},
          {6.5, 6.5},
          {10.5, 10.5},
          {6.5, 14.5},
          {10.5, 18.5},
          {14.5, 14.5},
          {10.5, 10.5},
          {14.5, 6.5},
          {10.5, 2.5}}},
        // One stroke joins the loops, so the pixels it passes join them too: one region, traced once.
        {"two loops and the stroke between them",
         {{4, 4}, {8, 4}, {8, 8}, {4, 8}, {4, 4.5}, {20, 20}, {26, 20}, {26, 26}, {20, 26}, {20, 20.5}},
         Union({Square(4, 4, 8, 8), Diagonal(8, 8, 12), Square(20, 20, 26, 26)}),
         {}},
        {"a path along the image's edges from beyond them",
         {{-3, -3}, {40, -3}, {40, 40}, {-3, 40}},
         Square(0, 0, 31, 31),
         {{0.5, 0.5}, {0.5, 31.5}, {31.5, 31.5}, {31.5, 0.5}, {0.5, 0.5}}},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t release = -1;
        const AreaPtr area = DrawAreaAtPixels(c.path, &release);
        EXPECT_EQ(release, kReleaseEndEditing | kReleaseStore | kReleaseResetTool);
        EXPECT_EQ(RegionPixels(*area), c.region);
        const std::vector<zolib::Point2> vertices = PixelVertices(*area);
        ASSERT_GE(vertices.size(), 2u);
        EXPECT_NEAR(zolib::Point2::Distance(vertices.front(), vertices.back()), 0.0, 1e-9) << "closed";
        if (!c.vertices.empty()) {
            ASSERT_EQ(vertices.size(), c.vertices.size());
            for (std::size_t k = 0; k < vertices.size(); ++k) {
                EXPECT_NEAR(vertices[k].x, c.vertices[k].x, 1e-9) << k;
                EXPECT_NEAR(vertices[k].y, c.vertices[k].y, 1e-9) << k;
            }
        }
        // The traced outline is what the values and the moves start from.
        EXPECT_EQ(area->GetDragPolygon().GetSize(), static_cast<int>(vertices.size()));
        EXPECT_FALSE(area->IsMoved());
    }
}

TEST_F(DensityAreaDrawing, TheTracedSquareIsTheChainOfItsThirtySixStraightSteps)
{
    const AreaPtr area = DrawAreaAtPixels({{10.2, 10.2}, {19.8, 10.2}, {19.8, 19.8}, {10.2, 19.8}});
    zolib::FreemanCode code;
    ASSERT_TRUE(area->GetRegionChainCode(view, code, 0));
    ASSERT_EQ(code.GetLength(), 36);
    int counts[8] = {};
    for (int k = 0; k < code.GetLength(); ++k)
        ++counts[code.GetCode(k)];
    for (const int direction : {0, 2, 4, 6})
        EXPECT_EQ(counts[direction], 9) << "direction " << direction;
    int x = 0;
    int y = 0;
    code.GetStart(x, y);
    EXPECT_EQ(Pixel(x, y), Pixel(10, 10)) << "the floor of point 0";
    // Tracing the traced outline again changes nothing.
    const std::vector<zolib::Point2> before = PixelVertices(*area);
    ASSERT_TRUE(area->ReplaceOutlineByTrace(view, 0));
    EXPECT_EQ(PixelVertices(*area), before);
}

TEST_F(DensityAreaDrawing, APathOnOnePixelOrOfOnePointStaysAsDrawnAndOnlyEndsTheEdit)
{
    struct Case {
        const char* name;
        std::vector<POINT> path;
    };
    const Case cases[] = {
        {"one press", {ClientOfPixel(12.5, 12.5)}},
        {"moves inside one pixel", {ClientOfPixel(12.1, 12.1), ClientOfPixel(12.8, 12.2), ClientOfPixel(12.5, 12.9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::int32_t flags = BeginDrawing(*area, c.path);
        const std::vector<zolib::Point2> drawn = PixelVertices(*area);
        std::int32_t release = -1;
        area->GetHitFlags(release, view, flags);
        EXPECT_EQ(release, kReleaseEndEditing) << "nothing to store, unite or cut";
        std::vector<zolib::Point2> kept = PixelVertices(*area);
        // A path that was closed keeps its closing point: the drawn part is unchanged.
        ASSERT_GE(kept.size(), drawn.size());
        kept.resize(drawn.size());
        EXPECT_EQ(kept, drawn);
        EXPECT_TRUE(RegionPixels(*area).empty());
    }
}

TEST_F(DensityAreaDrawing, TheKeysHeldAtTheReleaseAskForAUnionOrACutAndControlWinsOverShift)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        std::int32_t release;
    };
    const Case cases[] = {
        {"no key", {}, kReleaseEndEditing | kReleaseStore | kReleaseResetTool},
        {"Ctrl", {VK_CONTROL}, kReleaseEndEditing | kReleaseUnite},
        {"Shift", {VK_SHIFT}, kReleaseEndEditing | kReleaseSubtract},
        {"Ctrl and Shift", {VK_SHIFT, VK_CONTROL}, kReleaseEndEditing | kReleaseUnite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::int32_t flags = BeginDrawing(
            *area, {ClientOfPixel(4, 4), ClientOfPixel(12, 4), ClientOfPixel(12, 12), ClientOfPixel(4, 12)});
        std::vector<std::unique_ptr<HeldKey>> held;
        for (const UINT key : c.keys)
            held.push_back(std::make_unique<HeldKey>(view->GetSafeHwnd(), key));
        std::int32_t release = -1;
        area->GetHitFlags(release, view, flags);
        EXPECT_EQ(release, c.release);
        // Traced in every case.
        EXPECT_EQ(RegionPixels(*area), Square(4, 4, 12, 12));
    }
    EXPECT_GE(::GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(::GetKeyState(VK_SHIFT), 0);
}

TEST_F(DensityAreaDrawing, AFreehandPathOfAHundredThousandPointsIsTracedAtTheRelease)
{
    AreaPtr area(new CMeasurementDensityArea(nullptr));
    std::vector<POINT> path;
    // A hundred rounds of a circle of radius 10 pixels around the image's centre.
    constexpr int kPoints = 100000;
    path.reserve(kPoints);
    for (int k = 0; k < kPoints; ++k) {
        const double angle = 2 * 3.141592653589793 * k / 1000.0;
        path.push_back(ClientOfPixel(16 + 10 * std::cos(angle), 16 + 10 * std::sin(angle)));
    }
    measurementtest::CreationDriver driver(*area, view);
    std::int32_t flags = driver.Press(path.front());
    for (std::size_t k = 1; k < path.size(); ++k)
        ASSERT_TRUE(area->Drag(path[k], view, flags));
    ASSERT_EQ(area->GetPointCount(), kPoints);
    std::int32_t release = -1;
    area->GetHitFlags(release, view, flags);
    EXPECT_EQ(release, kReleaseEndEditing | kReleaseStore | kReleaseResetTool);
    EXPECT_LT(area->GetPointCount(), 100) << "the corners of one traced boundary";
    const PixelSet region = RegionPixels(*area);
    // Every pixel whose centre lies well inside the circle is in, none well outside.
    for (int y = 0; y < kPhantomSide; ++y)
        for (int x = 0; x < kPhantomSide; ++x) {
            const double distance = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
            if (distance < 9) {
                EXPECT_TRUE(region.count({x, y})) << x << ", " << y;
            } else if (distance > 11) {
                EXPECT_FALSE(region.count({x, y})) << x << ", " << y;
            }
        }
}

}
