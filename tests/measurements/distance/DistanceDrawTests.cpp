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

namespace {

using distancetest::DistanceScene;
using distancetest::Drawing;
using distancetest::EndPointOf;
using distancetest::EndTypeOf;
using distancetest::StoredLineStyle;
using measurementtest::CreationDriver;

// How many pixels of the line colour lie on the row between two columns (both excluded).
int CountOnRow(const Drawing& drawing, int y, int fromX, int toX)
{
    int count = 0;
    for (int x = fromX + 1; x < toX; ++x)
        count += drawing.IsLineColour(x, y) ? 1 : 0;
    return count;
}

class DistanceDrawing : public DistanceScene {
protected:
    // A finished distance from `first` to `second`, the second end placed after scrolling to
    // `secondSlice` of the stack.
    void Make(CMeasurementDistance& distance, POINT first, POINT second, int secondSlice = 0)
    {
        CreationDriver driver(distance, view);
        driver.Press(first);
        if (secondSlice != 0)
            ASSERT_EQ(ScrollTo(distance, stack[static_cast<std::size_t>(secondSlice)], driver.GetFlags()), 0);
        driver.Click(second);
        ASSERT_FALSE(driver.IsCreating());
    }

    static void Save(const Drawing& drawing, const std::string& name)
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
    struct Row {
        const char* name;
        int slice;
        int markedEnd; // the group whose end lies on the slice
    };
    const Row rows[] = {{"first slice", 0, 0}, {"second slice", 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ShowImage(stack[static_cast<std::size_t>(row.slice)]);
        const Drawing drawing = Draw(distance, 0);
        ASSERT_EQ(drawing.result, S_OK);
        Save(drawing, std::string("distance-across-slices-") + std::to_string(row.slice) + ".png");
        const std::vector<Json::Value> lines = drawing.OfType("LINE");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["style"].asString(), "Dot");
        // The line starts at the end on this slice.
        const POINT marked = AtMillimetres(row.markedEnd == 0 ? -30 : 30, 0);
        const POINT other = AtMillimetres(row.markedEnd == 0 ? 30 : -30, 0);
        EXPECT_EQ(EndPointOf(lines[0], 0).x, marked.x);
        EXPECT_EQ(EndTypeOf(lines[0], 0), "Diamond");
        EXPECT_EQ(EndTypeOf(lines[0], 1), "None");

        // The diamond's corners off the line, at the end on this slice only (end size 5).
        const int outward = row.markedEnd == 0 ? -5 : 5;
        EXPECT_TRUE(drawing.IsLineColour(marked.x + outward, marked.y));
        EXPECT_TRUE(drawing.IsLineColour(marked.x, marked.y + 5));
        EXPECT_FALSE(drawing.IsLineColour(other.x - outward, other.y));
        EXPECT_FALSE(drawing.IsLineColour(other.x, other.y + 5));
        // Dotted: gaps along the line, and still most of a dotted line's pixels.
        const int span = std::abs(other.x - marked.x) - 20;
        const int drawn = CountOnRow(drawing, marked.y, std::min(marked.x, other.x) + 10,
                                     std::max(marked.x, other.x) - 10);
        EXPECT_LT(drawn, span * 3 / 4);
        EXPECT_GT(drawn, span / 4);
    }

    // Both ends on the shown slice: solid, both marked.
    CMeasurementDistance flat(nullptr);
    ShowImage(stack[0]);
    Make(flat, AtMillimetres(-30, 0), AtMillimetres(30, 0));
    const Drawing drawing = Draw(flat, 0);
    const std::vector<Json::Value> lines = drawing.OfType("LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["style"].asString(), "Solid");
    EXPECT_EQ(EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(EndTypeOf(lines[0], 1), "Diamond");
    const POINT left = AtMillimetres(-30, 0);
    EXPECT_EQ(CountOnRow(drawing, left.y, left.x + 10, left.x + 110), 99);
}

TEST_F(DistanceDrawing, ALineOfFiveWindowPixelsCarriesADiamondAtItsFirstEndOnly)
{
    CMeasurementDistance distance(nullptr);
    const POINT first = AtMillimetres(0, 0);
    const POINT second = AtMillimetres(2.5, 0);
    ASSERT_EQ(second.x - first.x, 5);
    Make(distance, first, second);
    const Drawing drawing = Draw(distance, 0);
    ASSERT_EQ(drawing.result, S_OK);
    Save(drawing, "distance-short-line.png");
    const std::vector<Json::Value> lines = drawing.OfType("LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["endSize"].asInt(), 5);
    EXPECT_EQ(EndPointOf(lines[0], 0).x, first.x);
    EXPECT_EQ(EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(EndTypeOf(lines[0], 1), "None");
    // The first diamond's left and upper corners; the second end's right and upper ones stay
    // empty.
    EXPECT_TRUE(drawing.IsLineColour(first.x - 5, first.y));
    EXPECT_TRUE(drawing.IsLineColour(first.x, first.y - 5));
    EXPECT_FALSE(drawing.IsLineColour(second.x + 5, second.y));
    EXPECT_FALSE(drawing.IsLineColour(second.x, second.y - 5));
}

TEST_F(DistanceDrawing, TheEndBeingPlacedCarriesNoMarkAndAHighlightWidensTheLine)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    driver.Press(AtMillimetres(-20, 0));
    driver.MoveTo(AtMillimetres(20, 0));
    ASSERT_TRUE(driver.IsCreating());

    const Drawing placing = Draw(distance, measurements::kHitCreating);
    std::vector<Json::Value> lines = placing.OfType("LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(EndTypeOf(lines[0], 1), "None");
    EXPECT_EQ(lines[0]["width"].asInt(), 1);

    // The manager's hot measurement under the mouse.
    const Drawing hot = Draw(distance, measurements::kHitCreating | 0x2000 | 0x1);
    lines = hot.OfType("LINE");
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
        {0, 0, "None"},    {1, 1, "Arrow"},   {2, 2, "TShape"},   {3, 3, "Rectangle"},
        {4, 4, "Diamond"}, {5, -1, "Diamond"}, {-2, -1, "Diamond"}, {1000, -1, "Diamond"},
    };
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-20, 0), AtMillimetres(20, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        const StoredLineStyle style(L"MeasurementLineStyleDistance", row.stored);
        EXPECT_EQ(Settings::GetMeasurementLineStyleDistance(), row.read);
        const Drawing drawing = Draw(distance, 0);
        const std::vector<Json::Value> lines = drawing.OfType("LINE");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(EndTypeOf(lines[0], 0), row.end);
        EXPECT_EQ(EndTypeOf(lines[0], 1), row.end);
    }
}

TEST_F(DistanceDrawing, OnlyTheVisibleEndIsMarkedWhenTheSettingShowsNoEndsAndTheLineIsHighlighted)
{
    const StoredLineStyle style(L"MeasurementLineStyleDistance", 0);
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-30, 0), AtMillimetres(30, 0), 1);
    ShowImage(stack[1]);
    const Drawing quiet = Draw(distance, 0);
    std::vector<Json::Value> lines = quiet.OfType("LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(EndTypeOf(lines[0], 0), "None");
    EXPECT_EQ(EndTypeOf(lines[0], 1), "None");

    const Drawing active = Draw(distance, 0x4000 | 0x4);
    lines = active.OfType("LINE");
    ASSERT_EQ(lines.size(), 1u);
    // Drawn from the second end, the one on this slice.
    EXPECT_EQ(EndPointOf(lines[0], 0).x, AtMillimetres(30, 0).x);
    EXPECT_EQ(EndTypeOf(lines[0], 0), "Diamond");
    EXPECT_EQ(EndTypeOf(lines[0], 1), "None");
}

TEST_F(DistanceDrawing, NothingIsDrawnWhereTheDistanceIsNotShownOrAnEndIsNoNumber)
{
    CMeasurementDistance distance(nullptr);
    Make(distance, AtMillimetres(-20, 0), AtMillimetres(20, 0));

    ShowImage(paCopy);
    Drawing drawing = Draw(distance, 0);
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
