// The bitmap view's coordinate answers over its graph's zoom/pan stage: without a graph every
// mapping gives the origin and no view point; with one, image and normalised points convert
// back and forth, view points are cut to whole pixels, and two views of one image at different
// zooms map a point between them in proportion.
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>

namespace {

using bitmapviewtest::BitmapViewScene;

TEST_F(BitmapViewScene, WithoutAGraphEveryMappingGivesTheOrigin)
{
    MakeView(200, 100, 40, 20);
    view->SetSource(nullptr); // no source: no graph can be made
    ASSERT_EQ(view->GetGraph(true), nullptr);
    const zolib::Point2 point{12.5, 7.25};
    EXPECT_EQ(view->ImageToNormalized(point), zolib::Point2{});
    EXPECT_EQ(view->NormalizedToImage(point), zolib::Point2{});
    EXPECT_EQ(view->ImageToView(point, 0), zolib::Point2{});
    EXPECT_EQ(view->ViewToImage(point), zolib::Point2{});
    EXPECT_EQ(view->NormalizedToView(point, 0), zolib::Point2{});
    EXPECT_EQ(view->NormalizedToUnturnedView(point), zolib::Point2{});
    EXPECT_EQ(view->UnturnedViewToNormalized(point), zolib::Point2{});
    EXPECT_EQ(view->ViewToImageSpace(point), zolib::Point2{});
    EXPECT_FALSE(view->ImageToViewPoint(point, 0).has_value());
    const POINT viewPoint = view->NormalizedToViewPoint(point);
    EXPECT_EQ(viewPoint.x, 0);
    EXPECT_EQ(viewPoint.y, 0);
    // Without graph and source the image size is 1 x 1.
    SIZE size{};
    view->GetImageSize(size);
    EXPECT_EQ(size.cx, 1);
    EXPECT_EQ(size.cy, 1);
}

TEST_F(BitmapViewScene, ImageAndNormalisedPointsConvertBackAndForth)
{
    MakeView(200, 100, 40, 20);
    ComputedGraph();
    SIZE size{};
    view->GetImageSize(size);
    EXPECT_EQ(size.cx, 40);
    EXPECT_EQ(size.cy, 20);
    for (const zolib::Point2 point :
         {zolib::Point2{0, 0}, zolib::Point2{10, 5}, zolib::Point2{39.5, 19.75}, zolib::Point2{-3, 25}}) {
        const zolib::Point2 normalized = view->ImageToNormalized(point);
        EXPECT_DOUBLE_EQ(normalized.x, point.x / 40);
        EXPECT_DOUBLE_EQ(normalized.y, point.y / 20);
        const zolib::Point2 back = view->NormalizedToImage(normalized);
        EXPECT_NEAR(back.x, point.x, 1e-9);
        EXPECT_NEAR(back.y, point.y, 1e-9);
    }
}

// Text laid out as the view shows the image before turning it needs the mappings that leave the
// orientation out: on a quarter turn the frame's top edge runs down the view, but across it
// when unturned; each pair of mappings gives its points back, and unturned views agree.
TEST_F(BitmapViewScene, TheUnturnedMappingsLeaveTheOrientationOut)
{
    struct Case {
        std::int32_t code;
        bool turned;
    };
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.code);
        MakeView(200, 100, 38, 20);
        view->rotationOn = true;
        view->SetOrientation(c.code);
        ComputedGraph();
        const zolib::Point2 origin{0, 0};
        const zolib::Point2 right{1, 0};
        const zolib::Point2 flatOrigin = view->NormalizedToUnturnedView(origin);
        const zolib::Point2 flatRight = view->NormalizedToUnturnedView(right);
        EXPECT_GT(flatRight.x - flatOrigin.x, 10);
        EXPECT_NEAR(flatRight.y, flatOrigin.y, 1e-9);
        // Unturned, the image keeps its own aspect, 38 to 20, within a pixel: a quarter turn
        // exchanges the sides as shown, not those of the image.
        const zolib::Point2 flatBottom = view->NormalizedToUnturnedView(zolib::Point2{0, 1});
        EXPECT_NEAR((flatRight.x - flatOrigin.x) * 20, (flatBottom.y - flatOrigin.y) * 38, 38);
        const zolib::Point2 shownOrigin = view->NormalizedToView(origin, 0);
        const zolib::Point2 shownRight = view->NormalizedToView(right, 0);
        if (c.turned) {
            EXPECT_NEAR(shownRight.x, shownOrigin.x, 1e-9);
            EXPECT_GT(shownRight.y - shownOrigin.y, 10);
        } else {
            EXPECT_EQ(shownOrigin, flatOrigin);
            EXPECT_EQ(shownRight, flatRight);
        }
        for (const zolib::Point2 point : {zolib::Point2{0.25, 0.75}, zolib::Point2{0.9, 0.1}}) {
            const zolib::Point2 flatBack = view->UnturnedViewToNormalized(view->NormalizedToUnturnedView(point));
            EXPECT_NEAR(flatBack.x, point.x, 0.05);
            EXPECT_NEAR(flatBack.y, point.y, 0.05);
            const zolib::Point2 shownBack = view->ViewToImage(view->NormalizedToView(point, 0));
            EXPECT_NEAR(shownBack.x, point.x, 0.05);
            EXPECT_NEAR(shownBack.y, point.y, 0.05);
        }
    }
}

TEST_F(BitmapViewScene, ImageToViewPointCutsTheMappedPosition)
{
    MakeView(200, 100, 40, 20);
    view->zoom = 1.7; // a zoom at which image points fall between view pixels
    ComputedGraph();
    int roundedDiffers = 0;
    for (const zolib::Point2 point : {zolib::Point2{3.3, 2.2}, zolib::Point2{17.9, 11.4}, zolib::Point2{0.2, 0.7}}) {
        const zolib::Point2 exact = view->ImageToView(point, 0);
        const std::optional<POINT> cut = view->ImageToViewPoint(point, 0);
        ASSERT_TRUE(cut.has_value());
        EXPECT_EQ(cut->x, static_cast<LONG>(exact.x));
        EXPECT_EQ(cut->y, static_cast<LONG>(exact.y));
        roundedDiffers += (std::lround(exact.x) != cut->x) + (std::lround(exact.y) != cut->y);
    }
    // At least one position lies in the upper half of its pixel, where rounding would differ.
    EXPECT_GT(roundedDiffers, 0);
    // The rectangle's corners go the same way.
    RECT rect{3, 2, 17, 11};
    view->ImageRectToView(rect);
    EXPECT_EQ(rect.left, static_cast<LONG>(view->ImageToView(zolib::Point2{3, 2}, 0).x));
    EXPECT_EQ(rect.bottom, static_cast<LONG>(view->ImageToView(zolib::Point2{17, 11}, 0).y));
}

TEST_F(BitmapViewScene, APointMapsBetweenViewsInProportionToTheirZooms)
{
    MakeView(200, 100, 40, 20);
    view->zoom = 1;
    ComputedGraph();
    bitmapviewtest::BitmapViewStandIn other;
    other.SetSource(phantom);
    other.zoom = 2;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other view", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_NE(other.GetGraph(true), nullptr);
    ASSERT_TRUE(other.GetGraph(true)->GetOutputFrame().IsValid());

    const POINT origin = view->NormalizedToViewPoint(zolib::Point2{0, 0});
    const POINT otherOrigin = other.NormalizedToViewPoint(zolib::Point2{0, 0});
    for (const POINT at : {POINT{origin.x + 10, origin.y + 6}, POINT{origin.x + 3, origin.y + 1}}) {
        const zolib::Point2 normalized = view->ToImagePoint(at);
        const POINT mapped = other.NormalizedToViewPoint(normalized);
        EXPECT_NEAR(mapped.x - otherOrigin.x, 2 * (at.x - origin.x), 1) << at.x;
        EXPECT_NEAR(mapped.y - otherOrigin.y, 2 * (at.y - origin.y), 1) << at.y;
    }
    // The polygon forms agree with the point forms.
    zolib::Polygon polygon;
    polygon.AddPoint(zolib::Point2{double(origin.x + 10), double(origin.y + 6)});
    EXPECT_EQ(view->ViewPolygonToImage(polygon), 1);
    other.ImagePolygonToView(polygon);
    EXPECT_NEAR(polygon.GetPoint(0).x - otherOrigin.x, 20, 1);
    EXPECT_NEAR(polygon.GetPoint(0).y - otherOrigin.y, 12, 1);
}

}

namespace {

TEST_F(BitmapViewScene, InteractionIsIdleExceptWhileADragRuns)
{
    MakeView(200, 100, 40, 20);
    struct Case {
        int code;
        bool idle;
    };
    const Case cases[] = {
        {0, true},    {1, false},  {2, true},    {19, false},  {21, true},  {31, true},   {33, false},
        {35, false},  {77, false}, {78, true},   {79, true},   {86, false}, {87, false},  {99, false},
        {101, false}, {103, true}, {105, false}, {113, false}, {117, true}, {118, false},
    };
    for (const Case& c : cases) {
        view->actionCode = c.code;
        EXPECT_EQ(view->IsInteractionIdle(), c.idle) << "code " << c.code;
    }
}

// The frames' alignment commands ask the base view's bit tests; the image must sit where they
// say: left at anchor 0, right at 1, centred at 0.5, and likewise top, bottom and middle.
TEST_F(BitmapViewScene, TheAlignmentTestsNameWhereTheImageSits)
{
    MakeView(200, 100, 40, 20);
    for (const std::uint32_t code : {0x11u, 0x12u, 0x14u, 0x21u, 0x22u, 0x24u, 0x41u, 0x42u, 0x44u}) {
        view->SetAlignmentField(code);
        const double h = view->GetHorizontalAnchor();
        const double v = view->GetVerticalAnchor();
        EXPECT_EQ(view->IsAlignedLeft(), h == 0.0) << std::hex << code;
        EXPECT_EQ(view->IsAlignedCentre(), h == 0.5) << std::hex << code;
        EXPECT_EQ(view->IsAlignedRight(), h == 1.0) << std::hex << code;
        EXPECT_EQ(view->IsAlignedTop(), v == 0.0) << std::hex << code;
        EXPECT_EQ(view->IsAlignedMiddle(), v == 0.5) << std::hex << code;
        EXPECT_EQ(view->IsAlignedBottom(), v == 1.0) << std::hex << code;
    }
}
}
