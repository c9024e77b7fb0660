// Where the density area's value label goes on CT_small in an image view (4 client pixels a
// pixel): outside the top-right corner of a region too small to walk into, and, where the free
// place found next to the region lies off the view, right of or below the region, or centred on it
// when there is no room there; the user's label placed there too, as a stand-in "_8_" label before
// the user typed one, and moved up by the value label's height where the value label takes the
// place.
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"

#include "measurements/objects/CMeasurementText.h"
#include "settings/CachedGetters.h"

#include "core/geometry/FreemanCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace densityareavaluestest {
namespace {

using Area = CMeasurementDensityArea;

class DensityAreaLabel : public DensityAreaValuesScene {
protected:
    // Labels placed by the image's scale: a fixed screen distance would attach them by the outline.
    DensityAreaLabel() : m_fixedFont(Settings::GetIsMeasurementFixedFontEnabled())
    {
        Settings::SetIsMeasurementFixedFontEnabled(false);
    }
    ~DensityAreaLabel() override { Settings::SetIsMeasurementFixedFontEnabled(m_fixedFont); }

    void SetUp() override
    {
        DensityAreaValuesScene::SetUp();
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = Show(image);
        ASSERT_NE(view, nullptr);
    }

    // The client point of an image pixel position.
    zolib::Point2 ClientOf(double x, double y) const
    {
        return view->NormalizedToView(zolib::Point2{x / 128, y / 128}, 0);
    }

    // The label's size in image pixels as the area measures a box of the client size.
    std::pair<std::int32_t, std::int32_t> LabelPixels(const RECT& box) const
    {
        const double scale = ClientOf(1, 0).x - ClientOf(0, 0).x;
        return {static_cast<std::int32_t>(std::trunc((box.right - box.left) / scale + 1)),
                static_cast<std::int32_t>(std::trunc((box.bottom - box.top) / scale + 1))};
    }

    // Where ComputeLabelPosition puts the label's top-left, in client pixels.
    zolib::Point2 PlacedLabel(Area& area, const RECT& box)
    {
        zolib::Point2 offset;
        EXPECT_TRUE(area.ComputeLabelPosition(box, 0, 0, view, offset, 0));
        zolib::Point3 anchor;
        EXPECT_TRUE(area.GetPoint(0, 0, view, anchor, 0));
        return view->NormalizedToView(zolib::Point2{anchor.x + offset.x, anchor.y + offset.y}, 0);
    }

    ImagePtr image;
    CImageView* view = nullptr;

private:
    bool m_fixedFont;
};

// The outline of the lower-right triangle of the pixels (x0 .. x0 + extent, y0 .. y0 + extent):
// its right angle at the bottom-right, the top-left corner of its bounding box empty.
std::vector<zolib::Point2> LowerRightTriangle(double x0, double y0, double extent)
{
    return {{x0 + extent + 0.5, y0 + 0.5}, {x0 + extent + 0.5, y0 + extent + 0.5}, {x0 + 0.5, y0 + extent + 0.5}};
}

TEST_F(DensityAreaLabel, ARegionUnderTenPixelsEachWayPutsTheLabelOutsideItsTopRightCorner)
{
    const auto area = MakeArea(view, SquareOutline(60, 70, 6));
    const RECT box{0, 0, 40, 12};
    const auto [labelWidth, labelHeight] = LabelPixels(box);
    // The region's pixels are 60 to 65 and 70 to 75: the free place starts at its last column and
    // ends at its first row.
    const RECT free = area->FindFreeLabelRect(view, labelWidth, labelHeight, 0);
    EXPECT_EQ(free.left, 65);
    EXPECT_EQ(free.bottom, 70);
    EXPECT_EQ(free.right - free.left, labelWidth);
    EXPECT_EQ(free.bottom - free.top, labelHeight);
    const zolib::Point2 placed = PlacedLabel(*area, box);
    const zolib::Point2 expected = ClientOf(65, free.top);
    EXPECT_NEAR(placed.x, expected.x, 1.0);
    EXPECT_NEAR(placed.y, expected.y, 1.0);
}

TEST_F(DensityAreaLabel, APlaceOffTheViewMovesBesideTheRegionOrOntoItsMiddle)
{
    struct Case {
        const char* name;
        std::vector<zolib::Point2> outline;
        RECT box;
        // Where the label's top-left goes, from the region's client box and the free place's
        // client point.
        bool leftOfView;
        bool aboveView;
        double (*x)(const RECT& region, const zolib::Point2& free, const RECT& box);
        double (*y)(const RECT& region, const zolib::Point2& free, const RECT& box);
    };
    const Case cases[] = {
        // The top-left corner walks in furthest and stops with the wide label still reaching past
        // the image's left edge: the label goes right of the region.
        {"left of the view: right of the region", LowerRightTriangle(0, 60, 40), RECT{0, 0, 300, 20}, true, false,
         [](const RECT& region, const zolib::Point2&, const RECT&) { return double(region.right); },
         [](const RECT&, const zolib::Point2& free, const RECT&) { return free.y; }},
        // Right of a region 400 client pixels wide there is no room for 300: centred on it.
        {"left of the view, no room right of the region", LowerRightTriangle(0, 10, 100), RECT{0, 0, 300, 20}, true,
         false,
         [](const RECT& region, const zolib::Point2&, const RECT& box) {
             return std::trunc((region.right - (box.right - box.left) - region.left) * 0.5 + region.left);
         },
         [](const RECT&, const zolib::Point2& free, const RECT&) { return free.y; }},
        // A small region on the image's first rows: its place above the top-right corner is off the
        // view, and the label goes below the region.
        {"above the view: below the region", SquareOutline(60, 0, 6), RECT{0, 0, 40, 12}, false, true,
         [](const RECT&, const zolib::Point2& free, const RECT&) { return free.x; },
         [](const RECT& region, const zolib::Point2&, const RECT&) { return double(region.bottom); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto area = MakeArea(view, c.outline);
        const auto [labelWidth, labelHeight] = LabelPixels(c.box);
        const RECT free = area->FindFreeLabelRect(view, labelWidth, labelHeight, 0);
        const zolib::Point2 freeClient = ClientOf(free.left, free.top);
        ASSERT_EQ(freeClient.x < 0, c.leftOfView) << freeClient.x;
        ASSERT_EQ(freeClient.y < 0, c.aboveView) << freeClient.y;
        zolib::FreemanCode code;
        ASSERT_TRUE(area->GetRegionChainCode(view, code, 0));
        int minX = 0;
        int minY = 0;
        int maxX = 0;
        int maxY = 0;
        code.GetBounds(minX, minY, maxX, maxY);
        const zolib::Point2 low = ClientOf(minX, minY);
        const zolib::Point2 high = ClientOf(maxX, maxY);
        const RECT region{static_cast<LONG>(std::lround(low.x)), static_cast<LONG>(std::lround(low.y)),
                          static_cast<LONG>(std::lround(high.x)), static_cast<LONG>(std::lround(high.y))};
        const zolib::Point2 placed = PlacedLabel(*area, c.box);
        EXPECT_NEAR(placed.x, c.x(region, freeClient, c.box), 1.0);
        EXPECT_NEAR(placed.y, c.y(region, freeClient, c.box), 1.0);
        // Wherever it went, the label lies in the view.
        EXPECT_GE(placed.x, -0.5);
        EXPECT_GE(placed.y, -0.5);
        EXPECT_LE(placed.x + (c.box.right - c.box.left), kCellSize + 0.5);
    }
}

TEST_F(DensityAreaLabel, TheUsersLabelGoesWhereTheValueLabelWouldUnlessTheValueLabelIsThere)
{
    const auto area = MakeArea(view, SquareOutline(60, 70, 6));
    CMeasurementPointGroup* group = area->GetGroup(0);
    const auto clientOf = [&](const zolib::Point2& offset) {
        zolib::Point3 anchor;
        EXPECT_TRUE(area->GetPoint(0, 0, view, anchor, 0));
        return view->NormalizedToView(zolib::Point2{anchor.x + offset.x, anchor.y + offset.y}, 0);
    };
    // Before the user typed a label, it is placed as a "_8_" label of the view's font would be.
    group->SetMainLabelText(0, L"_8_");
    RECT standIn{};
    ASSERT_TRUE(group->GetMainLabel()->GetRect(view, *area, 0, 0, CMeasurementText::RectPlacement::SizeOnly, standIn));
    group->DeleteMainLabel();
    zolib::Point2 asStandIn;
    ASSERT_TRUE(area->ComputeLabelPosition(standIn, 0, 0, view, asStandIn, 0));

    // The value label on point 0 at its own place outside the region's top-right corner, where
    // the user's label would go: the user's label goes up by its height, and the stand-in goes
    // again.
    group->SetExtraLabelText(L"Area: 0.16 cm\u00B2\nPerimeter: 1.20 cm", 0);
    CMeasurementText* valueLabel = group->FindExtraLabel(0);
    ASSERT_NE(valueLabel, nullptr);
    POINT drawnAt{};
    ASSERT_TRUE(valueLabel->GetTopLeft(view, *area, 0, 0, drawnAt));
    RECT taken{};
    ASSERT_TRUE(valueLabel->GetRect(view, *area, 0, 0, CMeasurementText::RectPlacement::Placed, taken));
    ASSERT_GT(taken.bottom - taken.top, 0);
    zolib::Point2 moved;
    ASSERT_TRUE(area->PlaceLabel(RECT{0, 0, 1, 1}, view, moved));
    EXPECT_EQ(group->GetMainLabel(), nullptr);
    EXPECT_NEAR(clientOf(moved).x, clientOf(asStandIn).x, 1e-9);
    EXPECT_NEAR(clientOf(asStandIn).y - clientOf(moved).y, double(taken.bottom - taken.top), 1e-6);

    // Dragged well below, the value label no longer meets the user's, which stays at its place.
    valueLabel->MoveTo(POINT{taken.left + 1, taken.top + 1}, view, *area, 0, 0, 0);
    valueLabel->MoveTo(POINT{taken.left + 1, taken.top + 151}, view, *area, 0, 0, 0);
    valueLabel->ResetDragOrigin();
    RECT dragged{};
    ASSERT_TRUE(valueLabel->GetRect(view, *area, 0, 0, CMeasurementText::RectPlacement::Placed, dragged));
    ASSERT_GE(dragged.top, taken.bottom);
    zolib::Point2 clear;
    ASSERT_TRUE(area->PlaceLabel(RECT{0, 0, 1, 1}, view, clear));
    EXPECT_NEAR(clear.x, asStandIn.x, 1e-12);
    EXPECT_NEAR(clear.y, asStandIn.y, 1e-12);
}
}
}
