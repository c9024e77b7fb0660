// The angle drawn into a memory DC of the view's size, read back from its pixels and from the
// shapes it records: with the arrow setting the free ends carry arrows and the vertex a diamond;
// an arm to a point on another slice is dotted while the other stays solid; the point being placed
// (the vertex, then the second arm's end) carries no mark; a short arm carries one diamond, at the
// vertex when its free end is not on the view; a view that does not show the angle draws nothing.
#include "measurements/objects/CMeasurementAngle.h"
#include "platform/gdi/Png.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/distance/DistanceScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace angle_draw_tests {

using measurementtest::CreationDriver;

// How many pixels of the line colour lie in the square of half-size `radius` around a point.
int CountLineColourAround(const distancetest::Drawing& drawing, POINT centre, int radius)
{
    int count = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
            count += drawing.IsLineColour(x, y) ? 1 : 0;
    return count;
}

class AngleDrawing : public distancetest::DistanceScene {
protected:
    // The first arm's end 30 mm right of the vertex at the centre, the second's 30 mm up; the
    // second and third points put down after scrolling to `laterSlice`.
    void Make(CMeasurementAngle& angle, int laterSlice = 0)
    {
        CreationDriver driver(angle, view);
        driver.Press(first);
        if (laterSlice != 0) {
            ASSERT_EQ(ScrollTo(angle, stack[static_cast<std::size_t>(laterSlice)], driver.GetFlags()), 0);
        }
        driver.Click(vertex);
        driver.Click(second);
        ASSERT_FALSE(driver.IsCreating());
    }

    const POINT first = AtMillimetres(30, 0);
    const POINT vertex = AtMillimetres(0, 0);
    const POINT second = AtMillimetres(0, -30);
};

TEST_F(AngleDrawing, WithTheArrowSettingTheFreeEndsCarryArrowsAndTheVertexADiamond)
{
    const distancetest::StoredLineStyle style(L"MeasurementLineStyleAngle", 1);
    CMeasurementAngle angle(nullptr);
    Make(angle);
    const distancetest::Drawing drawing = Draw(angle, 0);
    ASSERT_EQ(drawing.result, S_OK);
    std::string error;
    EXPECT_TRUE(platform::WritePng(drawing.surface->Bitmap(), qvtest::BesideThisProgram("angle-arrows.png"),
                                   platform::PngAlpha::Opaque, error))
        << error;

    const std::vector<Json::Value> lines = drawing.FirstLines(2);
    ASSERT_EQ(lines.size(), 2u);
    const POINT freeEnds[] = {first, second};
    for (std::size_t arm = 0; arm < 2; ++arm) {
        SCOPED_TRACE(arm);
        EXPECT_EQ(lines[arm]["style"].asString(), "Solid");
        EXPECT_EQ(distancetest::EndPointOf(lines[arm], 0).x, freeEnds[arm].x);
        EXPECT_EQ(distancetest::EndPointOf(lines[arm], 0).y, freeEnds[arm].y);
        EXPECT_EQ(distancetest::EndTypeOf(lines[arm], 0), "Arrow");
        EXPECT_EQ(distancetest::EndPointOf(lines[arm], 1).x, vertex.x);
        EXPECT_EQ(distancetest::EndTypeOf(lines[arm], 1), "Diamond");
    }

    // The diamond's corners away from both arms (end size 5): left of and below the vertex.
    EXPECT_TRUE(drawing.IsLineColour(vertex.x - 5, vertex.y));
    EXPECT_TRUE(drawing.IsLineColour(vertex.x, vertex.y + 5));
    // The barbs of the first end's arrow point back along its arm, 30 degrees off it, on both
    // sides; no diamond lies beyond the end.
    EXPECT_GT(CountLineColourAround(drawing, POINT{first.x - 5, first.y - 3}, 1), 0);
    EXPECT_GT(CountLineColourAround(drawing, POINT{first.x - 5, first.y + 3}, 1), 0);
    EXPECT_FALSE(drawing.IsLineColour(first.x + 5, first.y));
    EXPECT_GT(CountLineColourAround(drawing, POINT{second.x - 3, second.y + 5}, 1), 0);
    EXPECT_GT(CountLineColourAround(drawing, POINT{second.x + 3, second.y + 5}, 1), 0);
    EXPECT_FALSE(drawing.IsLineColour(second.x, second.y - 5));
}

TEST_F(AngleDrawing, AnArmToAPointOnAnotherSliceIsDottedAndThatPointUnmarked)
{
    CMeasurementAngle angle(nullptr);
    // The first arm's end on slice 0, the vertex and the second arm's end on slice 1.
    Make(angle, 1);
    ASSERT_EQ(angle.GetGroupImage(0), stack[0]);
    ASSERT_EQ(angle.GetGroupImage(1), stack[1]);
    ASSERT_EQ(angle.GetGroupImage(2), stack[1]);

    const distancetest::Drawing drawing = Draw(angle, 0);
    ASSERT_EQ(drawing.result, S_OK);
    const std::vector<Json::Value> lines = drawing.FirstLines(2);
    ASSERT_EQ(lines.size(), 2u);
    // The first arm is drawn from the vertex, the end on this slice.
    EXPECT_EQ(lines[0]["style"].asString(), "Dot");
    EXPECT_EQ(distancetest::EndPointOf(lines[0], 0).x, vertex.x);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");
    EXPECT_EQ(lines[1]["style"].asString(), "Solid");
    EXPECT_EQ(distancetest::EndTypeOf(lines[1], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[1], 1), "Diamond");
    EXPECT_FALSE(drawing.IsLineColour(first.x + 5, first.y));
}

TEST_F(AngleDrawing, ThePointBeingPlacedCarriesNoMark)
{
    const distancetest::StoredLineStyle style(L"MeasurementLineStyleAngle", 0);
    CMeasurementAngle angle(nullptr);
    CreationDriver driver(angle, view);
    driver.Press(first);
    driver.Click(vertex);
    driver.MoveTo(second);
    ASSERT_TRUE(driver.IsCreating());
    ASSERT_EQ(angle.GetHotPoint(), 2);

    // Highlighted with no configured ends: the fixed vertex is marked, the moving end is not.
    const distancetest::Drawing drawing = Draw(angle, measurements::kHitCreating | 0x2000 | 0x1);
    const std::vector<Json::Value> lines = drawing.FirstLines(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "None");
    EXPECT_EQ(distancetest::EndTypeOf(lines[1], 0), "None");
    EXPECT_EQ(distancetest::EndTypeOf(lines[1], 1), "Diamond");
    EXPECT_EQ(lines[1]["width"].asInt(), 3);
}

TEST_F(AngleDrawing, WhileTheVertexIsPlacedItCarriesNoMarkWhateverTheSetting)
{
    // The first arm alone, its free end fixed and the vertex following the mouse: the free end
    // carries the configured end (the default diamond, an arrow), the vertex nothing, and no
    // diamond stands in for it, highlighted or not.
    const struct {
        const char* name;
        int style; // -1: the default
        std::int32_t flags;
        const char* freeEnd;
    } rows[] = {
        {"the default", -1, measurements::kHitCreating, "Diamond"},
        {"arrows", 1, measurements::kHitCreating, "Arrow"},
        {"arrows, highlighted", 1, measurements::kHitCreating | 0x2000 | 0x1, "Arrow"},
        {"no ends, highlighted", 0, measurements::kHitCreating | 0x2000 | 0x1, "None"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<distancetest::StoredLineStyle> style;
        if (row.style >= 0)
            style = std::make_unique<distancetest::StoredLineStyle>(L"MeasurementLineStyleAngle", row.style);
        CMeasurementAngle angle(nullptr);
        CreationDriver driver(angle, view);
        driver.Press(first);
        driver.MoveTo(vertex);
        ASSERT_TRUE(driver.IsCreating());
        ASSERT_EQ(angle.GetGroupCount(), 2);
        ASSERT_EQ(angle.GetHotPoint(), 1);

        const distancetest::Drawing drawing = Draw(angle, row.flags);
        ASSERT_EQ(drawing.result, S_OK);
        const std::vector<Json::Value> lines = drawing.FirstLines(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(distancetest::EndPointOf(lines[0], 0).x, first.x);
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), row.freeEnd);
        EXPECT_EQ(distancetest::EndPointOf(lines[0], 1).x, vertex.x);
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");
        // Nothing is painted beyond the vertex, where a diamond's far corner would be.
        EXPECT_FALSE(drawing.IsLineColour(vertex.x - 5, vertex.y));
    }
}

TEST_F(AngleDrawing, AShortArmCarriesOneDiamondAtItsFreeEndOrAtTheVertexWhenOnlyThatIsOnTheView)
{
    // An arm of 3 mm is 6 client pixels, below the square root of 6 end sizes (12.2 pixels).
    const POINT nearRight = AtMillimetres(3, 0);
    const POINT nearUp = AtMillimetres(0, -3);
    const struct {
        const char* name;
        POINT points[3];
        int slices[3]; // the slice each point is put down on
        int shown;
        std::size_t arm; // the short one: 0 the first, 1 the second
        POINT diamondAt;
        const char* style;
    } rows[] = {
        {"the first arm on the view", {nearRight, vertex, second}, {0, 0, 0}, 0, 0, nearRight, "Solid"},
        {"the first arm's end on another slice", {nearRight, vertex, second}, {0, 1, 1}, 1, 0, vertex, "Dot"},
        {"the second arm on the view", {first, vertex, nearUp}, {0, 0, 0}, 0, 1, nearUp, "Solid"},
        {"the second arm's end on another slice", {first, vertex, nearUp}, {0, 0, 1}, 0, 1, vertex, "Dot"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(stack[0]);
        CMeasurementAngle angle(nullptr);
        CreationDriver driver(angle, view);
        int slice = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            if (row.slices[k] != slice) {
                slice = row.slices[k];
                ASSERT_EQ(ScrollTo(angle, stack[static_cast<std::size_t>(slice)], driver.GetFlags()), 0);
            }
            driver.Click(row.points[k]);
        }
        ASSERT_FALSE(driver.IsCreating());
        for (std::int32_t k = 0; k < 3; ++k)
            ASSERT_EQ(angle.GetGroupImage(k), stack[static_cast<std::size_t>(row.slices[k])]) << k;
        ShowImage(stack[static_cast<std::size_t>(row.shown)]);

        const distancetest::Drawing drawing = Draw(angle, 0);
        ASSERT_EQ(drawing.result, S_OK);
        const std::vector<Json::Value> lines = drawing.FirstLines(2);
        ASSERT_EQ(lines.size(), 2u);
        const Json::Value& arm = lines[row.arm];
        EXPECT_EQ(arm["style"].asString(), row.style);
        EXPECT_EQ(distancetest::EndPointOf(arm, 0).x, row.diamondAt.x);
        EXPECT_EQ(distancetest::EndPointOf(arm, 0).y, row.diamondAt.y);
        EXPECT_EQ(distancetest::EndTypeOf(arm, 0), "Diamond");
        EXPECT_EQ(distancetest::EndTypeOf(arm, 1), "None");
    }
}

TEST_F(AngleDrawing, InAPrintCellBothShadowsGoBeforeBothArms)
{
    CMeasurementAngle angle(nullptr);
    Make(angle);
    CBaseView* cell = MakePrintCell(stack[0]);
    ASSERT_NE(cell, nullptr);
    const distancetest::Drawing drawing = Draw(angle, 0, cell);
    ASSERT_EQ(drawing.result, S_OK);
    const std::vector<Json::Value> lines = drawing.FirstLines(4);
    ASSERT_EQ(lines.size(), 4u);
    const char* const modes[] = {"Shadow", "Shadow", "Object", "Object"};
    const POINT freeEnds[] = {first, second, first, second};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["mode"].asString(), modes[i]);
        EXPECT_EQ(distancetest::EndPointOf(lines[i], 0).y, freeEnds[i].y);
    }
    // Drawn on the image view itself, only the object pass.
    const std::vector<Json::Value> onView = Draw(angle, 0).FirstLines(2);
    ASSERT_EQ(onView.size(), 2u);
    EXPECT_EQ(onView[0]["mode"].asString(), "Object");
    EXPECT_EQ(onView[1]["mode"].asString(), "Object");
}

TEST_F(AngleDrawing, EachLabelBoxHangsBesideItsOwnPoint)
{
    CMeasurementAngle angle(nullptr);
    Make(angle);
    const POINT points[] = {first, vertex, second};
    for (std::int32_t group = 0; group < 3; ++group) {
        SCOPED_TRACE(group);
        CMeasurementText* label = angle.GetGroup(group)->FindExtraLabel(0);
        ASSERT_NE(label, nullptr);
        POINT topLeft{};
        ASSERT_TRUE(label->GetTopLeft(view, angle, group, 0, topLeft));
        // Within a box's width and height of the point, wherever beside it the box goes.
        EXPECT_LT(std::abs(topLeft.x - points[group].x), 70);
        EXPECT_LT(std::abs(topLeft.y - points[group].y), 40);
    }
}

TEST_F(AngleDrawing, AViewThatDoesNotShowTheAngleIsRefused)
{
    CMeasurementAngle angle(nullptr);
    Make(angle);
    ShowImage(paCopy);
    const distancetest::Drawing drawing = Draw(angle, 0);
    EXPECT_EQ(drawing.result, E_FAIL);
    EXPECT_TRUE(drawing.OfType("LINE").empty());
}

}
