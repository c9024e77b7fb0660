// The pans a view computes about a fixed image point and for an orientation, and the normalised
// extents of a size in a rectangle. Positions are checked through a real zoom/pan stage where the
// rule is about what the view shows.
#include "GreyPhantomStage.h"
#include "TestSettingsProvider.h"
#include "TestViewProvider.h"

#include "imagedata/Graph.h"
#include "imagedata/ZoomPan.h"
#include "imagedata/ZoomPanGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ImageData;
using ImageDataTests::GreyPhantomStage;

namespace {

// A 300 x 600 phantom (half as wide as high) before a zoom/pan stage in an 800 x 600 view.
class FixedPointChain {
public:
    explicit FixedPointChain(std::int32_t alignment)
    {
        view.clientWidth = 800;
        view.clientHeight = 600;
        view.alignment = alignment;
        view.zoom = 1;
        auto phantom = std::make_unique<GreyPhantomStage>(&graph);
        phantom->SetBytes(300, 600, 1, std::vector<std::uint8_t>(300 * 600, 9));
        graph.AppendStage(std::move(phantom));
        auto stage = std::make_unique<ZoomPan>(&graph, view);
        zoom = stage.get();
        graph.AppendStage(std::move(stage));
    }

    ImageDataTests::ScopedTestSettings settings;
    ImageDataTests::TestViewProvider view;
    Graph graph;
    ZoomPan* zoom = nullptr;
};

const DataProperties::Rect kClient{0, 0, 800, 600};

TEST(ZoomPanFixedPoint, TheImagePointStaysOnItsViewPixel)
{
    struct Case {
        const char* name;
        std::int32_t alignment;
        double scale;
        double from, to;
        DataProperties::Vector pan;
        DataProperties::Vector point; // image pixels as shown
    };
    const Case cases[] = {
        {"centred, zoom in about a corner point", kAlignCentred, 1, 1, 2.449, {0, 0}, {30, 40}},
        {"centred, zoom out from a panned view", kAlignCentred, 1, 3, 1.2, {0.4, -0.2}, {250, 500}},
        {"left and top aligned", 0x22, 1, 1.5, 4, {0.1, 0.3}, {120, 80}},
        {"right and bottom aligned", 0x44, 1, 2, 0.5, {0, 0}, {299, 599}},
        {"magnified, centred", kAlignCentred, 1.7, 1, 2, {0.05, 0.05}, {150, 300}},
        {"magnified, left aligned", 0x21, 0.6, 2, 3.5, {-0.1, 0.2}, {10, 590}},
        {"no change of zoom", kAlignCentred, 1, 2, 2, {0.2, 0.1}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedPointChain chain(c.alignment);
        if (c.scale != 1) {
            ASSERT_TRUE(chain.zoom->SetScale(c.scale));
        }
        chain.zoom->SetZoom(c.from);
        chain.zoom->SetPan(c.pan.x, c.pan.y);
        const ZoomPan::Vector before = chain.zoom->ImageToView(c.point, false, true);

        const DataProperties::Vector pan = ComputeFixedPointPan(c.to, c.from, c.scale, c.pan, nullptr, nullptr, kClient,
                                                                300, 600, c.point, c.alignment);
        chain.zoom->SetZoom(c.to);
        chain.zoom->SetPan(pan.x, pan.y);
        const ZoomPan::Vector after = chain.zoom->ImageToView(c.point, false, true);
        EXPECT_NEAR(after.x, before.x, 1e-6);
        EXPECT_NEAR(after.y, before.y, 1e-6);
    }
}

TEST(ZoomPanFixedPoint, LimitsBoundThePanAndBadZoomsLeaveIt)
{
    const DataProperties::Vector pan{0.2, 0.1};
    const DataProperties::Vector low{-0.05, -0.05};
    const DataProperties::Vector high{0.05, 0.3};
    // Zooming in four times about the far corner moves the pan far to the right and down.
    const DataProperties::Vector bounded =
        ComputeFixedPointPan(4, 1, 1, pan, &low, &high, kClient, 300, 600, {300, 600});
    EXPECT_DOUBLE_EQ(bounded.x, 0.05);
    EXPECT_DOUBLE_EQ(bounded.y, 0.3);
    // Only one bound: none applies.
    const DataProperties::Vector free =
        ComputeFixedPointPan(4, 1, 1, pan, &low, nullptr, kClient, 300, 600, {300, 600});
    EXPECT_GT(free.x, 0.05);

    struct Case {
        const char* name;
        double to, from, scale, width, height;
    };
    const Case bad[] = {
        {"new zoom 0", 0, 1, 1, 300, 600},     {"old zoom 0", 2, 0, 1, 300, 600},
        {"negative zoom", -2, 1, 1, 300, 600}, {"no scale", 2, 1, 0, 300, 600},
        {"no width", 2, 1, 1, 0, 600},         {"infinite zoom", INFINITY, 1, 1, 300, 600},
        {"not a number", NAN, 1, 1, 300, 600},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        const DataProperties::Vector same =
            ComputeFixedPointPan(c.to, c.from, c.scale, pan, nullptr, nullptr, kClient, c.width, c.height, {10, 10});
        EXPECT_DOUBLE_EQ(same.x, pan.x);
        EXPECT_DOUBLE_EQ(same.y, pan.y);
    }
}

TEST(ZoomPanOrientationOffset, EachCodeOffsetsTheAxesItReverses)
{
    // 300 x 600 in 800 x 600: extents (0.5, 1); at zoom 2 half of each extent stays outside.
    struct Case {
        std::int32_t code;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 0},      // as stored
        {1, 0, 0.5},    // upside down
        {2, 0.25, 0},   // quarter turn: shown x runs against stored y
        {3, 0, 0},      // transposed: both run with the image
        {4, 0.25, 0.5}, // half turn
        {5, 0.25, 0},   // mirrored left to right
        {6, 0, 0.5},    // quarter turn the other way
        {7, 0.25, 0.5}, // transposed and half turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DataProperties::Vector offset = ComputeOrientationOffset(2, kClient, 300, 600, c.code);
        EXPECT_DOUBLE_EQ(offset.x, c.x);
        EXPECT_DOUBLE_EQ(offset.y, c.y);
    }
    // The fitted image is its own mirror; nothing without zoom or size, and for unknown codes.
    for (std::int32_t code = 0; code < 8; ++code) {
        const DataProperties::Vector fitted = ComputeOrientationOffset(1, kClient, 300, 600, code);
        EXPECT_DOUBLE_EQ(fitted.x, 0);
        EXPECT_DOUBLE_EQ(fitted.y, 0);
    }
    for (const DataProperties::Vector none :
         {ComputeOrientationOffset(0, kClient, 300, 600, 4), ComputeOrientationOffset(2, kClient, 0, 600, 4),
          ComputeOrientationOffset(2, kClient, 300, 600, 34)}) {
        EXPECT_DOUBLE_EQ(none.x, 0);
        EXPECT_DOUBLE_EQ(none.y, 0);
    }
}

TEST(ZoomPanOrientationOffset, TheOffsetLessThePanMirrorsWhatTheViewShows)
{
    // Along a reversed axis the shown point 1 - u at pan (offset - p) lies where u lies at pan p,
    // mirrored in the view: x' = width + 1 - x with the stage's half pixel.
    FixedPointChain chain(kAlignCentred);
    const double zoom = 2.5;
    const DataProperties::Vector pan{0.12, 0.3};
    const DataProperties::Vector offset = ComputeOrientationOffset(zoom, kClient, 300, 600, 4);
    chain.zoom->SetZoom(zoom);
    chain.zoom->SetPan(pan.x, pan.y);
    const ZoomPan::Vector shown = chain.zoom->ImageToView({90, 150}, false, true);
    chain.zoom->SetPan(offset.x - pan.x, offset.y - pan.y);
    const ZoomPan::Vector mirrored = chain.zoom->ImageToView({300 - 90, 600 - 150}, false, true);
    EXPECT_NEAR(mirrored.x, 800 + 1 - shown.x, 1e-9);
    EXPECT_NEAR(mirrored.y, 600 + 1 - shown.y, 1e-9);
}

TEST(ZoomPanNormalizedExtents, TheLimitingAxisKeepsOne)
{
    struct Case {
        double width, height;
        DataProperties::Rect rect;
        double x, y;
    };
    const Case cases[] = {
        {512, 512, {0, 0, 800, 600}, 1, 1},                                               // narrower than the rectangle
        {1600, 600, {0, 0, 800, 600}, 1, 0.375},                                          // wider
        {300, 600, {0, 0, 800, 600}, 0.5, 1},    {400, 300, {10, 20, 410, 320}, 1, 0.75}, // same ratio: width limits
        {400, 300, {0, 0, 0, 0}, 1, 1},                                                   // empty rectangle
        {0, 300, {0, 0, 800, 600}, 1, 1},                                                 // no size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const DataProperties::Vector ratio = GetNormalizedExtents(c.width, c.height, c.rect);
        EXPECT_DOUBLE_EQ(ratio.x, c.x);
        EXPECT_DOUBLE_EQ(ratio.y, c.y);
    }
}

}
