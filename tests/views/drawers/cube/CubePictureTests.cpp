// Pixel probes of the cube's picture in a memory DC. The cells are sized so that the projection's
// scale is exact: a 100 mm cube in a 170 pixel cell projects 150 by 150 into the 150 pixels left
// inside the 10 pixel margin, X' = -x - y / 2 + 160 and Y' = y / 2 - z + 110, which puts the
// corners c0 to c7 at (160, 110), (60, 110), (10, 160), (110, 160), (160, 10), (60, 10), (10, 60)
// and (110, 60).
#include "tests/views/drawers/cube/CubeScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace cubepicturetest {

using cubetest::IsSectionFill;
using cubetest::kBoxPixel;
using cubetest::kSectionPixel;
using cubetest::kWhitePixel;
using zolib::Point3;

constexpr int kCubeCell = 170;

// How many pixels of the target meet the test.
int CountWhere(const drawertest::PixelTarget& target, const std::function<bool(int, int, std::uint32_t)>& test)
{
    int count = 0;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            count += test(x, y, target.At(x, y)) ? 1 : 0;
    return count;
}

class CubePicture : public cubetest::CubeScene {
protected:
    // The drawer paints a new target of the cell's size at the cell.
    void Paint(drawertest::PixelTarget& target)
    {
        drawer.DrawAt(&target.dc, RECT{0, 0, target.Width(), target.Height()});
    }
};

TEST_F(CubePicture, APlaneMissingTheBoxLeavesTheHatchOutAndDrawsTheBox)
{
    Show({0, 0, 0}, {100, 100, 100}, {0, 0, 1, -200});
    drawertest::PixelTarget target(kCubeCell, kCubeCell);
    Paint(target);
    drawertest::SaveWhenAsked(target, "intersected-cube-missed.png");

    EXPECT_EQ(sections.asked, &view);
    EXPECT_EQ(target.CountOf(kSectionPixel), 0);
    // White only in the gaps of the dotted hidden edges c5-c1, c1-c2 and c1-c0, which the DC's
    // opaque background fills as a view's paint DC does.
    EXPECT_EQ(CountWhere(target,
                         [](int x, int y, std::uint32_t pixel) {
                             const bool hidden = (x == 60 && y <= 110) || (y == 110 && x >= 60) ||
                                                 (x <= 60 && std::abs(x + y - 170) <= 1);
                             return pixel == kWhitePixel && !hidden;
                         }),
              0);
    // Visible edges c2-c3 and c6-c7, solid.
    EXPECT_EQ(target.At(60, 160), kBoxPixel);
    EXPECT_EQ(target.At(60, 60), kBoxPixel);
    EXPECT_EQ(target.At(160, 60), kBoxPixel);
    // The hidden edge c1-c0 is dotted: some of its pixels are drawn, not all.
    const int dots = CountWhere(
        target, [](int x, int y, std::uint32_t pixel) { return y == 110 && x > 60 && x < 106 && pixel == kBoxPixel; });
    EXPECT_GT(dots, 10);
    EXPECT_LT(dots, 40);
    // Nothing outside the cell's margin of 10 pixels.
    EXPECT_EQ(
        CountWhere(target, [](int x, int y,
                              std::uint32_t pixel) { return pixel != 0 && (x < 10 || y < 10 || x > 160 || y > 160); }),
        0);
}

TEST_F(CubePicture, FourCrossedEdgesGiveAHatchedQuadrilateral)
{
    // z = 50 cuts the vertical edges: mirrored, (100, 100), (0, 100), (0, 0), (100, 0) at z 50,
    // drawn at (10, 110), (110, 110), (160, 60) and (60, 60).
    Show({0, 0, 0}, {100, 100, 100}, {0, 0, 1, -50});
    drawertest::PixelTarget target(kCubeCell, kCubeCell);
    Paint(target);
    drawertest::SaveWhenAsked(target, "intersected-cube-quadrilateral.png");

    EXPECT_GT(target.CountOf(kSectionPixel), 100);
    EXPECT_GT(target.CountOf(kWhitePixel), 1000) << "the hatch's background is opaque white";
    EXPECT_TRUE(IsSectionFill(target.At(85, 85)));
    EXPECT_TRUE(IsSectionFill(target.At(30, 105)));
    EXPECT_TRUE(IsSectionFill(target.At(140, 65)));
    // Inside the box's outline, outside the section.
    EXPECT_EQ(target.At(85, 135), 0U);
    EXPECT_EQ(target.At(85, 40), 0U);
    // The front edges lie over the section: c7-c3 crosses it at x = 110.
    EXPECT_EQ(target.At(110, 90), kBoxPixel);
}

TEST_F(CubePicture, SixCrossedEdgesGiveAHexagonFilledRoundItsCentre)
{
    // x + y + z = 150: mirrored and ordered, drawn at (35, 35), (10, 110), (60, 160), (135, 135),
    // (160, 60), (110, 10) round (85, 85). Points in the wrong order would make the polygon cross
    // itself and leave parts of the hexagon empty.
    Show({0, 0, 0}, {100, 100, 100}, {1, 1, 1, -150});
    drawertest::PixelTarget target(kCubeCell, kCubeCell);
    Paint(target);
    drawertest::SaveWhenAsked(target, "intersected-cube-hexagon.png");

    const POINT centre{85, 85};
    EXPECT_TRUE(IsSectionFill(target.At(centre.x, centre.y)));
    const POINT corners[] = {{35, 35}, {10, 110}, {60, 160}, {135, 135}, {160, 60}, {110, 10}};
    for (const POINT& corner : corners) {
        const int x = centre.x + (corner.x - centre.x) * 7 / 10;
        const int y = centre.y + (corner.y - centre.y) * 7 / 10;
        EXPECT_TRUE(IsSectionFill(target.At(x, y)))
            << "towards (" << corner.x << ", " << corner.y << ") at (" << x << ", " << y << ")";
    }
}

TEST_F(CubePicture, APlaneAt45DegreesToXIsHatchedWhole)
{
    // x + y = 27 cuts a rectangle whose mirrored corners (73, 0) and (100, 27) at z 100 and 0
    // are drawn at (87, 10), (46, 23), (46, 123) and (87, 110). Ordered by the cutting plane's
    // own normal, whose side test is then only rounding noise, its sides cross in its middle and
    // leave its left and right quarters empty.
    Show({0, 0, 0}, {100, 100, 100}, {1, 1, 0, -27});
    drawertest::PixelTarget target(kCubeCell, kCubeCell);
    Paint(target);
    drawertest::SaveWhenAsked(target, "intersected-cube-45-degrees.png");

    for (const POINT probe : {POINT{66, 66}, POINT{52, 66}, POINT{80, 66}, POINT{66, 25}, POINT{66, 108}})
        EXPECT_TRUE(IsSectionFill(target.At(probe.x, probe.y))) << probe.x << ", " << probe.y;
}

TEST_F(CubePicture, ABoxFillsTheCellsHeightFlushRightOrItsWidthFlushLeft)
{
    struct Probe {
        POINT at;
        const char* edge;
    };
    const struct {
        const char* name;
        Point3 high;
        SIZE cell;
        RECT drawn; // nothing outside, edges included
        std::vector<Probe> edges;
        const char* png;
    } cases[] = {
        // 10 x 20 x 100 projects 20 wide and 110 high: scale 2 into the inner 180 x 220, the
        // right edge at 190; corners from (150, 10) to (190, 230).
        {"a tall box fills the height, flush right",
         {10, 20, 100},
         {200, 240},
         {150, 10, 190, 230},
         {{{190, 100}, "c0-c4 on the right edge"},
          {{180, 10}, "c4-c5 at the top"},
          {{160, 230}, "c2-c3 at the bottom"},
          {{150, 130}, "c6-c2 on the left"}},
         "intersected-cube-tall.png"},
        // 100 x 20 x 10 projects 110 wide and 20 high: scale 2 into the inner 220 x 180 from its
        // left and top; corners from (10, 10) to (230, 50).
        {"a wide box fills the width, flush left",
         {100, 20, 10},
         {240, 200},
         {10, 10, 230, 50},
         {{{10, 40}, "c6-c2 on the left edge"},
          {{230, 20}, "c0-c4 on the right edge"},
          {{120, 50}, "c2-c3 at the bottom"}},
         "intersected-cube-wide.png"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Show({0, 0, 0}, entry.high, {0, 0, 1, -500});
        drawertest::PixelTarget target(entry.cell.cx, entry.cell.cy);
        Paint(target);
        drawertest::SaveWhenAsked(target, entry.png);

        for (const Probe& probe : entry.edges)
            EXPECT_EQ(target.At(probe.at.x, probe.at.y), kBoxPixel) << probe.edge;
        const RECT drawn = entry.drawn;
        EXPECT_EQ(CountWhere(target,
                             [&](int x, int y, std::uint32_t pixel) {
                                 return pixel != 0 &&
                                        (x < drawn.left || x > drawn.right || y < drawn.top || y > drawn.bottom);
                             }),
                  0);
    }
}

TEST_F(CubePicture, TheSectionIsDrawnMirroredInXWithTheBox)
{
    const struct {
        const char* name;
        Point3 high;
        std::array<double, 4> plane;
        int cell;
        std::vector<POINT> hatched;
        int clearFrom; // no hatch line at x from here
        int clearTo;   // to here, exclusive
        const char* png;
    } cases[] = {
        // x = 5 mirrored to x = 95: the section at (65, 10), (15, 60), (15, 160), (65, 110),
        // beside the face x = 100 (drawn left, from x 10 to 60). Unmirrored it would lie at x 105
        // to 155.
        {"a plane near the minimum x side is drawn near the maximum x side",
         {100, 100, 100},
         {1, 0, 0, -5},
         kCubeCell,
         {{40, 85}},
         71,
         kCubeCell,
         "intersected-cube-near-minimum-x.png"},
        // 4 x - y = 200 holds the edge c2-c6. 100 x 200 x 100 projects 200 by 200, scale 1 into
        // the 220 pixel cell: X' = -x - y / 2 + 210, Y' = y / 2 - z + 110. The mirrored section
        // runs (160, 10), (110, 110), (110, 210), (160, 110); the edge's end point left
        // unmirrored, (100, 200, 100), would pull the polygon out to (10, 110).
        {"an edge lying in the plane is drawn mirrored with the crossings",
         {100, 200, 100},
         {4, -1, 0, -200},
         220,
         {{140, 100}, {130, 160}},
         0,
         105,
         "intersected-cube-edge-in-plane.png"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        Show({0, 0, 0}, entry.high, entry.plane);
        drawertest::PixelTarget target(entry.cell, entry.cell);
        Paint(target);
        drawertest::SaveWhenAsked(target, entry.png);

        for (const POINT& probe : entry.hatched)
            EXPECT_TRUE(IsSectionFill(target.At(probe.x, probe.y))) << probe.x << ", " << probe.y;
        EXPECT_EQ(CountWhere(target,
                             [&](int x, int, std::uint32_t pixel) {
                                 return x >= entry.clearFrom && x < entry.clearTo && pixel == kSectionPixel;
                             }),
                  0);
    }
}

TEST_F(CubePicture, OnlySectionViewsShowTheCube)
{
    const struct {
        const char* name;
        std::uint32_t type;
        bool drawn;
    } cases[] = {
        {"a section view", 0x13, true},
        {"a fused section view", 0x93, true},
        {"an image view", 0xB, false},
        {"a view across a curved path", 0x1003, false},
        {"a curved reformation view", 0x803, false},
        {"a 3D view", 0x5, false},
        {"a bitmap view", 0x3, false},
    };
    Show({0, 0, 0}, {100, 100, 100}, {0, 0, 1, -50});
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        view.type = entry.type;
        drawertest::PixelTarget target(kCubeCell, kCubeCell);
        Paint(target);
        if (entry.drawn)
            EXPECT_GT(target.CountOf(kBoxPixel), 100);
        else
            EXPECT_EQ(target.CountOf(0), kCubeCell * kCubeCell);
    }
}

TEST_F(CubePicture, NothingIsDrawnWithoutAVolumeOrASection)
{
    Show({0, 0, 0}, {100, 100, 100}, {0, 0, 1, -50});
    // The cell lies inside a larger target, so that a picture drawn outside it shows too.
    constexpr int kTarget = 2 * kCubeCell;
    const auto blank = [&](const char* what,
                           const RECT& cell = RECT{kCubeCell / 2, kCubeCell / 2, kCubeCell / 2 + kCubeCell,
                                                   kCubeCell / 2 + kCubeCell}) {
        SCOPED_TRACE(what);
        drawertest::PixelTarget target(kTarget, kTarget);
        drawer.DrawAt(&target.dc, cell);
        EXPECT_EQ(target.CountOf(0), kTarget * kTarget);
    };
    sections.plane.reset();
    blank("the view shows no section");

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::array<double, 4> plane;
    } planes[] = {
        {"a section plane without a normal", {0, 0, 0, -50}},
        {"a section plane's normal not a number", {0, kNaN, 1, -50}},
        {"a section plane's normal infinite", {kInfinity, 0, 0, -50}},
        {"a section plane's normal too long to square", {1e200, 0, 0, -50}},
        {"a section plane's distance not a number", {0, 0, 1, kNaN}},
    };
    for (const auto& entry : planes) {
        sections.plane = entry.plane;
        blank(entry.name);
    }
    sections.plane = {0, 0, 1, -50};

    // The 10 pixel margins leave no room inside these cells.
    const struct {
        const char* name;
        RECT cell;
    } cells[] = {
        {"a cell 19 pixels high", {50, 50, 250, 69}},
        {"a cell 19 pixels wide", {50, 50, 69, 250}},
        {"a cell 20 by 20 pixels", {50, 50, 70, 70}},
        {"a cell turned inside out", {250, 250, 50, 50}},
    };
    for (const auto& entry : cells)
        blank(entry.name, entry.cell);

    view.series = odm::SeriesBase_C::Create(nullptr);
    blank("a series without images has a volume without bounds");

    // One image a hundred thousand kilometres out, its pixels a tenth of a nanometre: its corners
    // are one point, a box of no extent.
    seriesstandin::ImageSpec point;
    point.uid = "1.2.826.0.1.3680043.10.543.185.90";
    point.columnSpacing = 1e-10;
    point.rowSpacing = 1e-10;
    point.position = Point3{1e11, 1e11, 1e11};
    ASSERT_GE(view.series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(point)), false), 0);
    blank("a volume of no extent");

    view.series = nullptr;
    blank("no series");
}

TEST_F(CubePicture, AVolumeTooLargeToProjectGivesNoPicture)
{
    // Pixels of 8e306 mm: the box's corners are finite, but not their projection, -x - y / 2.
    view.series = odm::SeriesBase_C::Create(nullptr);
    seriesstandin::ImageSpec huge;
    huge.uid = "1.2.826.0.1.3680043.10.543.185.91";
    huge.columnSpacing = 8e306;
    huge.rowSpacing = 8e306;
    huge.position = Point3{0, 0, 0};
    ASSERT_GE(view.series->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(huge)), false), 0);
    const auto volume = view.series->GetVolume();
    ASSERT_TRUE(volume->HasBounds());
    const Point3 extent = volume->GetMax() - volume->GetMin();
    ASSERT_TRUE(std::isfinite(extent.x) && std::isfinite(extent.y)) << extent.x << ", " << extent.y;
    ASSERT_FALSE(std::isfinite(extent.x + extent.y / 2));
    sections.plane = {0, 0, 1, 0};
    ASSERT_TRUE(drawer.Attach(&view));

    drawertest::PixelTarget target(kCubeCell, kCubeCell);
    Paint(target);
    EXPECT_EQ(target.CountOf(0), kCubeCell * kCubeCell);
}

TEST_F(CubePicture, TheSectionIsComputedAgainOnlyWhenThePlaneMoves)
{
    Show({0, 0, 0}, {100, 100, 100}, {0, 0, 1, -50});
    drawertest::PixelTarget first(kCubeCell, kCubeCell);
    Paint(first);
    ASSERT_TRUE(drawer.IsComputed());
    const auto before = drawer.GetSectionPoints();
    ASSERT_EQ(before.size(), 4U);
    EXPECT_DOUBLE_EQ(before[0].z, 50);

    // The section moves up; the next paint follows it.
    sections.plane = {0, 0, 1, -90};
    drawertest::PixelTarget second(kCubeCell, kCubeCell);
    Paint(second);
    ASSERT_EQ(drawer.GetSectionPoints().size(), 4U);
    EXPECT_DOUBLE_EQ(drawer.GetSectionPoints()[0].z, 90);
    EXPECT_FALSE(IsSectionFill(second.At(85, 85))) << "the section at z 50 is gone";
    EXPECT_TRUE(IsSectionFill(second.At(85, 45)));
}

}
