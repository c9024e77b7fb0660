// Where a line measurement's boxes go by default, worked by hand on the 512 x 512 image view
// (20 client pixels a tenth of the image) for a 40 x 12 box: mg = 6, the widened box 52 x 24,
// the offset (ox + 6, oy + 6) in client pixels divided by 200. Then the two rules of a curved
// reformation shown as a projection, on a stand-in view of that type, and the user's label moved
// off the value box of the label point.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/line/LineScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using linetest::LineScene;
using linetest::TestLine;

constexpr RECT kBox{0, 0, 40, 12};

zolib::Point2 ClientOffset(double x, double y)
{
    return zolib::Point2{x / 200.0, y / 200.0};
}

void ExpectNear(const zolib::Point2& actual, const zolib::Point2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

class LineLabels : public LineScene {
protected:
    // The default offset of the box for point `anchor` of group `group`; none when refused.
    std::optional<zolib::Point2> Place(CMeasurement2DLine& line, CBaseView* on, std::int32_t group = 0,
                                       std::int32_t anchor = 1, const RECT& box = kBox)
    {
        zolib::Point2 offset;
        if (!line.ComputeLabelPosition(box, group, anchor, on, offset, 0))
            return std::nullopt;
        return offset;
    }
};

TEST_F(LineLabels, TheBoxGoesAwayFromTheLineAndStaysInsideTheView)
{
    struct Row {
        const char* name;
        std::vector<POINT> clicks;
        zolib::Point2 offset;
    };
    const Row rows[] = {
        // d = (1, 0): ox 0, oy -12, right of the point and centred on it.
        {"straight on to the right", {{200, 300}, {300, 300}}, ClientOffset(6, -6)},
        // d = (-1, 0) at x 40: ox -52 is pushed to -40, the box then spans the point and goes
        // below it (d.y is not below 0): oy 0.
        {"pushed off the left edge, below", {{300, 100}, {40, 100}}, ClientOffset(-34, 6)},
        // d = (-1, -0.115): pushed right likewise, then above: oy = max(-24, -100).
        {"pushed off the left edge, above", {{300, 130}, {40, 100}}, ClientOffset(-34, -18)},
        // d = (1, 0) at x 500: ox 0 is pulled back to 512 - 500 - 52 = -40, below the point.
        {"pulled in from the right edge, below", {{300, 300}, {500, 300}}, ClientOffset(-34, 6)},
        // d = (0, 1) at y 505: oy 0 is pulled up to 512 - 505 - 24 = -17, and the box goes beside
        // the point to the right: ox = min(0, 160).
        {"pulled up from the bottom, beside", {{300, 400}, {300, 505}}, ClientOffset(6, -11)},
        // Both neighbours: d points away from both, straight down from the vertex, the box centred
        // under it: ox -26, oy 0.
        {"below the vertex of an angle", {{200, 200}, {300, 300}, {400, 200}}, ClientOffset(-20, 6)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto line = MakeLine(row.clicks.size() == 3 ? frames::ANGLE : frames::DISTANCE, row.clicks);
        const std::optional<zolib::Point2> offset = Place(*line, view);
        ASSERT_TRUE(offset);
        ExpectNear(*offset, row.offset);
    }
}

TEST_F(LineLabels, TheMarginIsHalfTheBoxHeightAndAtLeastFive)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 300}, {300, 300}});
    // Height 10: mg 5, widened 20 high, oy -10. Height 30: mg 15, widened 60, oy -30.
    ExpectNear(*Place(*line, view, 0, 1, RECT{0, 0, 40, 10}), ClientOffset(5, -5));
    ExpectNear(*Place(*line, view, 0, 1, RECT{0, 0, 40, 30}), ClientOffset(15, -15));
    ExpectNear(*Place(*line, view, 0, 1, RECT{0, 0, 0, 0}), ClientOffset(5, 0));
}

TEST_F(LineLabels, TheSecondGroupsPointIsFoundPastTheFirstGroup)
{
    // Group 0 from (200, 200) to (300, 200), group 1 from (200, 400) to (300, 400): point 1 of
    // group 1 is the fourth point, straight on from its own first point.
    const auto line = MakeLine(frames::RATIO, {{200, 200}, {300, 200}});
    std::int32_t creation = 0;
    ASSERT_GT(line->AddGroupAtScreen(POINT{200, 400}, view, creation), 0);
    creation = 0;
    ASSERT_GT(line->AddPointOnClick(POINT{300, 400}, view, creation), 0);
    ASSERT_EQ(line->GetGroupCount(), 2);
    ExpectNear(*Place(*line, view, 1, 1), ClientOffset(6, -6));
    EXPECT_FALSE(Place(*line, view, 2, 1));
}

TEST_F(LineLabels, NoPlaceWithoutAViewAGroupOrANeighbour)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 300}, {300, 300}});
    EXPECT_FALSE(Place(*line, nullptr));
    EXPECT_FALSE(Place(*line, view, 1, 1));
    EXPECT_FALSE(Place(*line, view, 0, 5));
    EXPECT_FALSE(Place(*MakeLine(frames::DISTANCE, {{200, 300}}), view, 0, 0));
}

TEST_F(LineLabels, OnAProjectedCurvedReformationTheBoxLeavesThePath)
{
    // A line of the view's image points, on a stand-in curved-reformation view with the mapping
    // of the image view: horizontal (200, 300)-(300, 300) or vertical (300, 200)-(300, 300).
    auto* cpr = MakeStandIn(frames::ToKind(frames::ViewType::CurvedReformation));
    ASSERT_NE(cpr, nullptr);
    const auto lineOf = [](const zolib::Point2& first, const zolib::Point2& second) {
        auto line = std::make_unique<TestLine>(frames::DISTANCE);
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        group->AppendPoint(zolib::Point3{first.x, first.y, 0});
        group->AppendPoint(zolib::Point3{second.x, second.y, 0});
        line->AddGroup(std::move(group));
        line->MarkLoaded();
        return line;
    };
    const auto horizontal = lineOf({0.22, 0.72}, {0.72, 0.72});
    const auto vertical = lineOf({0.72, 0.22}, {0.72, 0.72});
    struct Row {
        const char* name;
        std::optional<int> mode;
        std::optional<bool> centred;
        bool isHorizontal;
        zolib::Point2 offset;
    };
    const Row rows[] = {
        // d (1, 0) becomes (0, -1): centred above the point, ox -26, oy -24.
        {"centred, along the path", 1, true, true, ClientOffset(-20, -18)},
        {"centred, across the path", 1, true, false, ClientOffset(-20, 6)},
        // d (0, 1) becomes (-1, 0): left of the point, ox -52, oy -12.
        {"not centred, along the path", 1, false, false, ClientOffset(-46, -6)},
        {"not centred, across the path", 1, false, true, ClientOffset(6, -6)},
        {"stretched, centred", 0, true, true, ClientOffset(6, -6)},
        {"stretched, not centred", 0, false, false, ClientOffset(-20, 6)},
        {"no curved reformation", std::nullopt, std::nullopt, true, ClientOffset(6, -6)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        curved.mode = row.mode;
        curved.centred = row.centred;
        const std::optional<zolib::Point2> offset = Place(row.isHorizontal ? *horizontal : *vertical, cpr);
        ASSERT_TRUE(offset);
        ExpectNear(*offset, row.offset);
    }
    // The same lines on the image view know no path.
    curved.mode = 1;
    curved.centred = true;
    ExpectNear(*Place(*MakeLine(frames::DISTANCE, {{200, 300}, {300, 300}}), view), ClientOffset(6, -6));
}

class LineUserLabel : public LineLabels {
protected:
    void SetUp() override
    {
        LineLabels::SetUp();
        line = MakeLine(frames::DISTANCE, {{200, 300}, {300, 300}});
        group = line->GetGroup(0);
    }

    // Where the measurement places its user's label of `box` on the view.
    zolib::Point2 PlaceUserLabel(const RECT& box)
    {
        zolib::Point2 offset{-1, -1};
        EXPECT_TRUE(line->PlaceLabel(box, view, offset));
        return offset;
    }

    std::unique_ptr<TestLine> line;
    CMeasurementPointGroup* group = nullptr;
};

TEST_F(LineUserLabel, WithoutALabelTheBoxIsPlacedAsAShortTextWouldBeAndNoLabelIsLeft)
{
    // The placeholder's own size decides, not the empty box asked with.
    const zolib::Point2 placed = PlaceUserLabel(RECT{0, 0, 0, 0});
    EXPECT_EQ(group->GetMainLabel(), nullptr);

    group->SetMainLabelText(1, L"_8_");
    RECT placeholder{};
    ASSERT_TRUE(
        group->GetMainLabel()->GetRect(view, *line, 0, 0, CMeasurementText::RectPlacement::SizeOnly, placeholder));
    ASSERT_GT(placeholder.bottom - placeholder.top, 10);
    ExpectNear(placed, *Place(*line, view, 0, 1, placeholder));
    EXPECT_NE(placed.y, Place(*line, view, 0, 1, RECT{0, 0, 0, 0})->y);
}

TEST_F(LineUserLabel, APlacementThatFailsLeavesNoLabelBehindEither)
{
    // A line of one point: its label point (point 1) has no place and no neighbour on the view.
    const auto single = MakeLine(frames::DISTANCE, {{200, 300}});
    ASSERT_EQ(single->GetPointCount(), 1);
    zolib::Point2 offset{-1, -1};
    EXPECT_FALSE(single->PlaceLabel(kBox, view, offset));
    EXPECT_EQ(single->GetGroup(0)->GetMainLabel(), nullptr);
    // No view to place the box on.
    EXPECT_FALSE(line->PlaceLabel(kBox, nullptr, offset));
    EXPECT_EQ(group->GetMainLabel(), nullptr);
    // The line can still be placed on the view afterwards, as a short text would be.
    PlaceUserLabel(kBox);
    EXPECT_EQ(group->GetMainLabel(), nullptr);
}

TEST_F(LineUserLabel, ALabelBesideNoValueBoxTakesTheDefaultPlace)
{
    group->SetMainLabelText(1, L"Label");
    ExpectNear(PlaceUserLabel(kBox), *Place(*line, view));
    EXPECT_EQ(group->GetMainLabel()->GetText(), L"Label");
}

TEST_F(LineUserLabel, ALabelOverTheValueBoxMovesByItsHeightAwayFromItsTop)
{
    group->SetMainLabelText(1, L"Label");
    group->SetExtraLabelText(L"42.33 mm", 1);
    RECT valueBox{};
    ASSERT_TRUE(
        group->FindExtraLabel(1)->GetRect(view, *line, 0, 0, CMeasurementText::RectPlacement::Placed, valueBox));
    const double height = (valueBox.bottom - valueBox.top) / 200.0;
    ASSERT_GE(valueBox.bottom - valueBox.top, 12);
    const struct {
        const char* name;
        RECT box;
        double moved;
    } rows[] = {
        // Its top at 300 - 6, not above the value box's: moved by minus the height.
        {"a box as high as the value box", kBox, -height},
        // 60 high: its top at 300 - 30, above the value box's: moved by plus the height.
        {"a taller box", RECT{0, 0, 40, 60}, +height},
        // An empty box at (305, 300) ends before the value box begins.
        {"a box that meets nothing", RECT{0, 0, 0, 0}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const zolib::Point2 beside = *Place(*line, view, 0, 1, row.box);
        ExpectNear(PlaceUserLabel(row.box), beside + zolib::Point2{0, row.moved});
    }
}

TEST_F(LineUserLabel, NoPlaceWithoutGroups)
{
    TestLine empty;
    zolib::Point2 offset;
    EXPECT_FALSE(empty.PlaceLabel(kBox, view, offset));
}

}
