// Where a box measurement's value label goes on mapped image views of CT_small (the image a square
// of 200 client pixels times the zoom, centred on (256, 256), so that the margin is 2 % of that):
// right of the box when it fits, else left of it, else centred above, below or on it; and the
// user's label placed the same way, moved above the value label where both would meet.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "settings/CachedGetters.h"
#include "tests/measurements/boxvalues/BoxValuesScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace boxvaluestest {
namespace placement {

class BoxLabelPlacement : public BoxValuesScene {
protected:
    // The client point of an image point on a mapped view at the zoom.
    static POINT ClientOfZoomed(const zolib::Point2& point, double zoom)
    {
        const zolib::Point2 client =
            labeltest::kViewCentre + (point - zolib::Point2{0.5, 0.5}) * (labeltest::kImagePixels * zoom);
        return POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    }
    // The top-left client point of a label box of the size the box's value label gets on the view.
    [[nodiscard]] bool PlacedTopLeft(CountingBox& box, CBaseView* on, const RECT& size, zolib::Point2& topLeft)
    {
        zolib::Point2 offset;
        if (!box.ComputeLabelPosition(size, 0, 1, on, offset, 0))
            return false;
        POINT cornerB{};
        if (!box.GetScreenPoint(1, 0, on, cornerB, 0))
            return false;
        topLeft = zolib::Point2{double(cornerB.x), double(cornerB.y)} + LabelView::ImageVectorToClient(on, offset);
        return true;
    }
};

TEST_F(BoxLabelPlacement, TheLabelGoesRightThenLeftThenAboveBelowOrOnTheBox)
{
    struct Case {
        const char* name;
        int viewWidth;
        int viewHeight;
        double zoom;
        zolib::Point2 a; // corner A and B in image coordinates
        zolib::Point2 b;
        RECT size;
        zolib::Point2 expected; // the label's top-left in client pixels
    };
    // At zoom 1 the margin is 4 pixels. The box (0.4, 0.4)-(0.6, 0.6) lies at (236, 236)-(276, 276).
    const Case cases[] = {
        // 276 + 4 + 60 + 4 ends inside 512: right of the box, level with its bottom.
        {"right of the box", 512, 512, 1.0, {0.4, 0.4}, {0.6, 0.6}, {0, 0, 60, 30}, {280, 246}},
        // A corner B left of and above A changes nothing: the box is normalised.
        {"right of a reversed box", 512, 512, 1.0, {0.6, 0.6}, {0.4, 0.4}, {0, 0, 60, 30}, {280, 246}},
        // 276 + 68 passes 320: the label ends at the box's left edge instead.
        {"left of the box", 320, 512, 1.0, {0.4, 0.4}, {0.6, 0.6}, {0, 0, 60, 30}, {172, 246}},
        // (166, 236)-(276, 276) with a label 208 wide: neither 276 + 208 < 400 nor 166 - 208 >= 0.
        // Centred on the box's middle (221) and above it: 236 - 4 - 30.
        {"centred above", 400, 512, 1.0, {0.05, 0.4}, {0.6, 0.6}, {0, 0, 200, 30}, {121, 202}},
        // A label 240 high does not fit above a box whose top is 236; below it 276 + 240 + 8 < 600.
        {"centred below", 400, 600, 1.0, {0.05, 0.4}, {0.6, 0.6}, {0, 0, 200, 240}, {121, 280}},
        // Nor below it in a view 512 high: centred on the box, (236 + 276 - 240) / 2.
        {"centred on the box", 400, 512, 1.0, {0.05, 0.4}, {0.6, 0.6}, {0, 0, 200, 240}, {121, 136}},
        // At zoom 3 (margin 12) a box whose bottom lies at 16 would put the label above the view:
        // its top is at the margin instead. The box (0.3, 0.08)-(0.4, 0.1) lies at (136, 4)-(196, 16).
        {"beside a box at the top", 512, 512, 3.0, {0.3, 0.08}, {0.4, 0.1}, {0, 0, 60, 30}, {208, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesImageView* sized = UseSeriesView(c.viewWidth, c.viewHeight);
        ASSERT_NE(sized, nullptr);
        sized->zoom = c.zoom;
        ASSERT_EQ(LabelView::GetClientRect(sized).right, c.viewWidth);
        CountingBox box;
        ASSERT_TRUE(box.PlaceBox(ClientOfZoomed(c.a, c.zoom), ClientOfZoomed(c.b, c.zoom), sized));
        zolib::Point2 topLeft;
        ASSERT_TRUE(PlacedTopLeft(box, sized, c.size, topLeft));
        EXPECT_NEAR(topLeft.x, c.expected.x, 1.0);
        EXPECT_NEAR(topLeft.y, c.expected.y, 1.0);
    }
}

TEST_F(BoxLabelPlacement, NoPlaceWithoutTwoCornersOrOnAViewThatIsNoBitmapView)
{
    CountingBox box;
    zolib::Point2 offset{7, 7};
    EXPECT_FALSE(box.ComputeLabelPosition(RECT{0, 0, 60, 30}, 0, 1, view, offset, 0)) << "no group";
    std::int32_t flags = 0;
    box.AddGroupAtScreen(POINT{236, 236}, view, flags);
    ASSERT_EQ(box.GetPointCount(), 1);
    EXPECT_FALSE(box.ComputeLabelPosition(RECT{0, 0, 60, 30}, 0, 1, view, offset, 0)) << "one corner";
    EXPECT_FALSE(box.ComputeLabelPosition(RECT{0, 0, 60, 30}, 0, 1, nullptr, offset, 0));
    EXPECT_EQ(offset.x, 7);
}

TEST_F(BoxLabelPlacement, TheUsersLabelIsMeasuredWithAStandInTextAndMovesAboveTheValueLabel)
{
    // Boxes kept at a fixed screen distance attach by the outline, which is not this test's.
    Settings::SetIsMeasurementFixedFontEnabled(false);
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    CMeasurementPointGroup* group = box.GetGroup(0);
    ASSERT_NE(group, nullptr);

    // Without a value label, the stand-in label's own size is placed beside the box: the place a
    // "_8_" label of the view's font gets, not the place of the size handed in.
    zolib::Point2 alone;
    ASSERT_TRUE(box.PlaceLabel(RECT{0, 0, 1, 1}, view, alone));
    EXPECT_EQ(group->GetMainLabel(), nullptr) << "the stand-in label goes again";
    EXPECT_GT(alone.x, 0.0) << "right of corner B";
    EXPECT_LT(alone.y, 0.0) << "its bottom level with the box's";
    group->SetMainLabelText(1, L"_8_");
    RECT standIn{};
    ASSERT_TRUE(group->GetMainLabel()->GetRect(view, box, 0, 0, CMeasurementText::RectPlacement::SizeOnly, standIn));
    group->DeleteMainLabel();
    ASSERT_GT(standIn.bottom - standIn.top, 1);
    zolib::Point2 asStandIn;
    ASSERT_TRUE(box.ComputeLabelPosition(standIn, 0, 1, view, asStandIn, 0));
    EXPECT_NEAR(alone.x, asStandIn.x, 1e-12);
    EXPECT_NEAR(alone.y, asStandIn.y, 1e-12);
    zolib::Point2 asHandedIn;
    ASSERT_TRUE(box.ComputeLabelPosition(RECT{0, 0, 1, 1}, 0, 1, view, asHandedIn, 0));
    EXPECT_GT(std::fabs(alone.y - asHandedIn.y), 1e-6) << "the two sizes are told apart";

    // A value label at corner B takes that place: the user's label goes up by its height.
    group->SetExtraLabelText(L"Area: 2.50 cm\u00B2\nPerimeter: 6.25 cm", 1);
    CMeasurementText* valueLabel = group->FindExtraLabel(1);
    ASSERT_NE(valueLabel, nullptr);
    // Laid out as drawing lays it out: at its default place beside the box.
    POINT drawnAt{};
    ASSERT_TRUE(valueLabel->GetTopLeft(view, box, 0, 0, drawnAt));
    RECT taken{};
    ASSERT_TRUE(valueLabel->GetRect(view, box, 0, 0, CMeasurementText::RectPlacement::Placed, taken));
    ASSERT_GT(taken.bottom - taken.top, 0);
    zolib::Point2 moved;
    ASSERT_TRUE(box.PlaceLabel(RECT{0, 0, 1, 1}, view, moved));
    EXPECT_EQ(group->GetMainLabel(), nullptr);
    EXPECT_NEAR(moved.x, alone.x, 1e-12);
    EXPECT_NEAR((alone.y - moved.y) * labeltest::kImagePixels, double(taken.bottom - taken.top), 1e-9);

    // Dragged well below the box, the value label no longer meets the user's, which stays put.
    valueLabel->MoveTo(POINT{taken.left + 1, taken.top + 1}, view, box, 0, 0, 0);
    valueLabel->MoveTo(POINT{taken.left + 1, taken.top + 151}, view, box, 0, 0, 0);
    valueLabel->ResetDragOrigin();
    RECT dragged{};
    ASSERT_TRUE(valueLabel->GetRect(view, box, 0, 0, CMeasurementText::RectPlacement::Placed, dragged));
    ASSERT_GE(dragged.top, taken.bottom) << "clear of where it was";
    zolib::Point2 clear;
    ASSERT_TRUE(box.PlaceLabel(RECT{0, 0, 1, 1}, view, clear));
    EXPECT_NEAR(clear.x, alone.x, 1e-12);
    EXPECT_NEAR(clear.y, alone.y, 1e-12);

    // A label the user typed stays, and is placed by its own size.
    group->SetMainLabelText(1, L"mine");
    zolib::Point2 typed;
    ASSERT_TRUE(box.PlaceLabel(RECT{0, 0, 1, 1}, view, typed));
    ASSERT_NE(group->GetMainLabel(), nullptr);
    EXPECT_EQ(group->GetMainLabel()->GetText(), L"mine");
}

}
}
