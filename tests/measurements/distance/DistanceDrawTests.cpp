// The distance drawn into a memory DC of the view's size, read back from its pixels and from the
// shapes it records: a line to an end on another slice is dotted with the mark only at the end on
// the shown slice, a short line carries one diamond, the end being placed carries none, the
// "MeasurementLineStyleDistance" setting chooses the marks (a value out of range the diamond),
// and a view that does not show the distance, or an end that is no number, draws no line.
#include "measurements/objects/CMeasurementDistance.h"
#include "platform/gdi/Png.h"
#include "settings/MeasurementToolSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/distance/DistanceScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace distance_draw_tests {

using measurementtest::CreationDriver;

// How many pixels of the line colour lie on the row between two columns (both excluded).
int CountLineColourOnRow(const distancetest::Drawing& drawing, int y, int fromX, int toX)
{
    int count = 0;
    for (int x = fromX + 1; x < toX; ++x)
        count += drawing.IsLineColour(x, y) ? 1 : 0;
    return count;
}

class DistanceDrawing : public distancetest::DistanceScene {
protected:
    // A finished distance from `first` to `second`, the second end placed after scrolling to
    // `secondSlice` of the stack.
    void Make(CMeasurementDistance& distance, POINT first, POINT second, int secondSlice = 0)
    {
        CreationDriver driver(distance, view);
        driver.Press(first);
        if (secondSlice != 0) {
            ASSERT_EQ(ScrollTo(distance, stack[static_cast<std::size_t>(secondSlice)], driver.GetFlags()), 0);
        }
        driver.Click(second);
        ASSERT_FALSE(driver.IsCreating());
    }

    static void Save(const distancetest::Drawing& drawing, const std::string& name)
    {
        std::string error;
        EXPECT_TRUE(platform::WritePng(drawing.surface->Bitmap(), qvtest::BesideThisProgram(name.c_str()),
                                       platform::PngAlpha::Opaque, error))
            << error;
    }
};

TEST_F(DistanceDrawing, OnEachSliceOnlyTheEndOnItCarriesItsMarkAndTheLineIsDotted)
{
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-30, 0), AtMillimetres(30, 0), 1);
    const POINT left = AtMillimetres(-30, 0);
    const POINT right = AtMillimetres(30, 0);
    struct Row {
        const char* name;
        int slice;
        POINT marked; // the end on the slice
        POINT other;
    };
    const Row rows[] = {{"first slice", 0, left, right}, {"second slice", 1, right, left}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(stack[static_cast<std::size_t>(row.slice)]);
        const distancetest::Drawing drawing = Draw(distance, 0);
        ASSERT_EQ(drawing.result, S_OK);
        Save(drawing, std::string("distance-across-slices-") + std::to_string(row.slice) + ".png");
        const std::vector<Json::Value> lines = drawing.FirstLines(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["style"].asString(), "Dot");
        // The line starts at the end on this slice.
        EXPECT_EQ(distancetest::EndPointOf(lines[0], 0).x, row.marked.x);
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");

        // Against the same drawing without end marks: the diamond (end size 5) is there at the end on
        // this slice, and nothing differs at the other end.
        distancetest::Drawing unmarked;
        {
            const distancetest::StoredLineStyle noEnds(L"MeasurementLineStyleDistance", 0);
            unmarked = Draw(distance, 0);
        }
        EXPECT_FALSE(drawing.SameAround(unmarked, row.marked, 5));
        EXPECT_TRUE(drawing.IsLineColour(row.marked.x, row.marked.y - 5));
        EXPECT_TRUE(drawing.IsLineColour(row.marked.x, row.marked.y + 5));
        EXPECT_FALSE(unmarked.IsLineColour(row.marked.x, row.marked.y + 5));
        EXPECT_TRUE(drawing.SameAround(unmarked, row.other, 6));
        // Dotted: gaps along the middle of the line, and still a good part of its pixels.
        const int drawn = CountLineColourOnRow(drawing, left.y, left.x + 15, left.x + 56);
        EXPECT_LT(drawn, 30);
        EXPECT_GT(drawn, 10);
    }

    // Both ends on the shown slice: solid, both marked.
    CMeasurementDistance flat(nullptr);
    ShowImage(stack[0]);
    Make(flat, left, right);
    const distancetest::Drawing drawing = Draw(flat, 0);
    const std::vector<Json::Value> lines = drawing.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["style"].asString(), "Solid");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "Diamond");
    EXPECT_EQ(CountLineColourOnRow(drawing, left.y, left.x + 15, left.x + 56), 40);
    EXPECT_TRUE(drawing.IsLineColour(right.x, right.y - 5));
}

TEST_F(DistanceDrawing, ALineOfFiveWindowPixelsCarriesADiamondAtItsFirstEndOnly)
{
    CMeasurementDistance distance(nullptr);
    const POINT first = AtMillimetres(0, 0);
    const POINT second = AtMillimetres(2.5, 0);
    ASSERT_EQ(second.x - first.x, 5);
    Make(distance, first, second);
    const distancetest::Drawing drawing = Draw(distance, 0);
    ASSERT_EQ(drawing.result, S_OK);
    Save(drawing, "distance-short-line.png");
    const std::vector<Json::Value> lines = drawing.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["endSize"].asInt(), 5);
    EXPECT_EQ(distancetest::EndPointOf(lines[0], 0).x, first.x);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");

    // The first end's diamond: its left, upper and lower corners.
    EXPECT_TRUE(drawing.IsLineColour(first.x - 5, first.y));
    EXPECT_TRUE(drawing.IsLineColour(first.x, first.y - 5));
    EXPECT_TRUE(drawing.IsLineColour(first.x, first.y + 5));
    // Beyond the first diamond, around the second end, the drawing is the one without marks.
    distancetest::Drawing unmarked;
    {
        const distancetest::StoredLineStyle noEnds(L"MeasurementLineStyleDistance", 0);
        unmarked = Draw(distance, 0);
    }
    for (const int dy : {-5, -3, 3, 5}) {
        SCOPED_TRACE(dy);
        EXPECT_EQ(drawing.surface->At(second.x, second.y + dy), unmarked.surface->At(second.x, second.y + dy));
        EXPECT_EQ(drawing.surface->At(second.x + 5, second.y + dy), unmarked.surface->At(second.x + 5, second.y + dy));
    }
    EXPECT_EQ(drawing.surface->At(second.x + 5, second.y), unmarked.surface->At(second.x + 5, second.y));
}

TEST_F(DistanceDrawing, TheEndBeingPlacedCarriesNoMarkAndAHighlightWidensTheLine)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    driver.Press(AtMillimetres(-20, 0));
    driver.MoveTo(AtMillimetres(20, 0));
    ASSERT_TRUE(driver.IsCreating());

    const distancetest::Drawing placing = Draw(distance, measurements::kHitCreating);
    std::vector<Json::Value> lines = placing.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");
    EXPECT_EQ(lines[0]["width"].asInt(), 1);

    // The manager's hot measurement under the mouse.
    const distancetest::Drawing hot = Draw(distance, measurements::kHitCreating | 0x2000 | 0x1);
    lines = hot.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["width"].asInt(), 3);
}

TEST_F(DistanceDrawing, TheLineStyleSettingChoosesTheEndsAndAValueOutOfRangeGivesTheDiamond)
{
    struct Row {
        int stored;
        int read;
        const char* end;
    };
    const Row rows[] = {
        {0, 0, "None"},    {1, 1, "Arrow"},    {2, 2, "TShape"},    {3, 3, "Rectangle"},
        {4, 4, "Diamond"}, {5, -1, "Diamond"}, {-2, -1, "Diamond"}, {1000, -1, "Diamond"},
    };
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-20, 0), AtMillimetres(20, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        const distancetest::StoredLineStyle style(L"MeasurementLineStyleDistance", row.stored);
        EXPECT_EQ(Settings::GetMeasurementLineStyleDistance(), row.read);
        const distancetest::Drawing drawing = Draw(distance, 0);
        const std::vector<Json::Value> lines = drawing.FirstLines(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), row.end);
        EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), row.end);
    }
}

TEST_F(DistanceDrawing, OnlyTheVisibleEndIsMarkedWhenTheSettingShowsNoEndsAndTheLineIsHighlighted)
{
    const distancetest::StoredLineStyle style(L"MeasurementLineStyleDistance", 0);
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-30, 0), AtMillimetres(30, 0), 1);
    ShowImage(stack[1]);
    const distancetest::Drawing quiet = Draw(distance, 0);
    std::vector<Json::Value> lines = quiet.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "None");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");

    const distancetest::Drawing active = Draw(distance, 0x4000 | 0x4);
    lines = active.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    // Drawn from the second end, the one on this slice.
    EXPECT_EQ(distancetest::EndPointOf(lines[0], 0).x, AtMillimetres(30, 0).x);
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(distancetest::EndTypeOf(lines[0], 1), "None");
}

TEST_F(DistanceDrawing, APrintCellDrawsTheShadowWithTheLine)
{
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-20, 0), AtMillimetres(20, 0));
    CBaseView* cell = MakePrintCell(stack[0]);
    ASSERT_NE(cell, nullptr);
    const distancetest::Drawing drawing = Draw(distance, 0, cell);
    ASSERT_EQ(drawing.result, S_OK);
    const std::vector<Json::Value> lines = drawing.FirstLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["mode"].asString(), "Object,Shadow");
    EXPECT_EQ(Draw(distance, 0).FirstLines(1)[0]["mode"].asString(), "Object");
}

TEST_F(DistanceDrawing, NothingIsDrawnWhereTheDistanceIsNotShownOrAnEndIsNoNumber)
{
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-20, 0), AtMillimetres(20, 0));

    ShowImage(paCopy);
    distancetest::Drawing drawing = Draw(distance, 0);
    EXPECT_EQ(drawing.result, E_FAIL);
    EXPECT_TRUE(drawing.OfType("LINE").empty());

    ShowImage(stack[0]);
    distance.GetGroup(1)->SetPoint(0, zolib::Point3{std::nan(""), 0, 0});
    distance.RecomputeValues(view, 0);
    drawing = Draw(distance, 0);
    EXPECT_TRUE(drawing.OfType("LINE").empty());
    EXPECT_EQ(drawing.surface->Count(distancetest::kLineColour), 0);
}

}
