// Editing a line measurement on the image view of CT_small: the hit flags of the hot point, the
// points a drag moves, the red marks around the point being moved (probed pixel by pixel), and
// the measurement following the view when the user scrolls while dragging it.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using linetest::LineScene;
using linetest::TestLine;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

std::vector<std::int32_t> SnapshotIndexes(const CMeasurement& measurement)
{
    std::vector<std::int32_t> indexes;
    for (const CMeasurement::SnapshotPoint& point : measurement.GetSnapshot())
        indexes.push_back(point.index);
    return indexes;
}

// The client point of a point of the measurement, as (x, y).
std::pair<LONG, LONG> ScreenPoint(CMeasurement& measurement, std::int32_t index, CBaseView* view)
{
    POINT point{-1, -1};
    EXPECT_TRUE(measurement.GetScreenPointByIndex(index, view, point, 0));
    return {point.x, point.y};
}

// Adds to the line scene the images a line can be carried to: a second slice of the same series, a
// copy in another series, and a four-frame image.
class LineEditing : public LineScene {
protected:
    void ImportBeforeMainFrame() override
    {
        slices = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(slices.size(), 2u);
        otherSeries = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.178.3");
        });
        ASSERT_EQ(otherSeries.size(), 1u);
        fourFrames = ImportFourFrames();
        ASSERT_TRUE(fourFrames);
    }

    // Draws the marks of the hit flags into a white surface of the view's size.
    void DrawMarks(CMeasurement2DLine& line, std::int32_t flags, gditest::MemorySurface& surface)
    {
        CDC dc;
        dc.Attach(surface.Dc());
        line.DrawEditMarks(dc, view, flags);
        // Released before dc goes out of scope: a CDC deletes the handle it still holds, and this
        // one belongs to the surface.
        dc.Detach();
    }

    std::vector<labeltest::ImagePtr> slices;
    std::vector<labeltest::ImagePtr> otherSeries;
    labeltest::ImagePtr fourFrames;
};

TEST_F(LineEditing, TheHotPointsIndexGivesTheHitFlagsAndWhatTheDragTakes)
{
    // Flags 2 (a point) take that point alone; flags 1 (a segment, indexes from the point count
    // on) take every point; -1 takes nothing.
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    // With two points, index 2 is the line's one segment. Index 3 lies past it and is still taken
    // as a segment.
    const struct {
        std::int32_t index;
        std::vector<std::int32_t> taken;
        std::int32_t flags;
    } rows[] = {{-1, {}, 0}, {0, {0}, 2}, {1, {1}, 2}, {2, {0, 1}, 1}, {3, {0, 1}, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        // The flags passed in do not decide: the index does.
        std::int32_t flags = measurements::kHitPoint;
        // One line serves all rows, so each call has to replace the snapshot of the one before:
        // after index 0 leaves {0}, index 1 must give {1} and not both points.
        line->SetHotPoint(row.index, flags, 0);
        EXPECT_EQ(line->GetHotPoint(), row.index);
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(SnapshotIndexes(*line), row.taken);
    }
}

TEST_F(LineEditing, DraggingAPointMovesItAloneAndDraggingTheLineMovesBoth)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    bool changed = false;
    std::int32_t flags = 0;
    // The hit test comes first because it sets the hot point the drag works on. It grabs 4 pixels
    // right of point 1, and the drag keeps that gap: the cursor ends at x = 324 and the point at
    // 320.
    ASSERT_TRUE(line->HitTest(POINT{304, 256}, view, changed, flags));
    ASSERT_EQ(line->GetHotPoint(), 1);
    flags = measurements::kHitPoint;
    ASSERT_TRUE(line->Drag(POINT{324, 276}, view, flags));
    EXPECT_EQ(ScreenPoint(*line, 0, view), (std::pair<LONG, LONG>{200, 256}));
    EXPECT_EQ(ScreenPoint(*line, 1, view), (std::pair<LONG, LONG>{320, 276}));

    // Point 1 now lies at (320, 276), so (260, 266) is the middle of the line, and hot point 2 is
    // the point count plus segment 0. The cursor then moves by (-10, -20), and so do both ends:
    // (200, 256) to (190, 236) and (320, 276) to (310, 256).
    ASSERT_TRUE(line->HitTest(POINT{260, 266}, view, changed, flags));
    ASSERT_EQ(line->GetHotPoint(), 2);
    flags = measurements::kHitSegment;
    ASSERT_TRUE(line->Drag(POINT{250, 246}, view, flags));
    EXPECT_EQ(ScreenPoint(*line, 0, view), (std::pair<LONG, LONG>{190, 236}));
    EXPECT_EQ(ScreenPoint(*line, 1, view), (std::pair<LONG, LONG>{310, 256}));
}

TEST_F(LineEditing, ThePointBeingMovedIsMarkedByARedCircleOfRadiusFive)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    line->GrabPoint(1);
    gditest::MemorySurface surface(kCellSize, kCellSize);
    DrawMarks(*line, measurements::kHitPoint, surface);
    // The circle's box from (295, 251) to (305, 261), its right and bottom edges left out; only
    // the outline is drawn, one pixel wide.
    const RECT box = surface.InkedBox(kWhite);
    EXPECT_EQ(box.left, 295);
    EXPECT_EQ(box.top, 251);
    EXPECT_EQ(box.right, 305);
    EXPECT_EQ(box.bottom, 261);
    EXPECT_EQ(surface.At(295, 256), kRed);
    EXPECT_EQ(surface.At(300, 251), kRed);
    EXPECT_EQ(surface.At(300, 256), kWhite);
    EXPECT_EQ(surface.At(298, 256), kWhite);
    EXPECT_EQ(surface.Count(kRed), surface.Count(kRed, box));
    // A filled disc ten pixels across would cover about 78 pixels, so this bound fails if the
    // inside is painted.
    EXPECT_LT(surface.Count(kRed), 40);
}

TEST_F(LineEditing, MarksAreDrawnOnlyWhileAPointMovesAroundEverySnapshotPoint)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    line->GrabPoint(1);
    gditest::MemorySurface moving(kCellSize, kCellSize);
    // The snapshot alone draws nothing: it says which points get a mark, and the point flag says
    // whether marks are drawn at all.
    DrawMarks(*line, measurements::kHitSegment, moving);
    EXPECT_EQ(moving.Count(kRed), 0);

    // A segment snapshot holds both points: each gets its mark when asked with the point flag.
    line->GrabPoint(2);
    gditest::MemorySurface both(kCellSize, kCellSize);
    DrawMarks(*line, measurements::kHitPoint, both);
    EXPECT_GT(both.Count(kRed, RECT{195, 251, 205, 261}), 0);
    EXPECT_GT(both.Count(kRed, RECT{295, 251, 305, 261}), 0);
    // The two boxes do not overlap, so the sum counts no pixel twice, and equality means there is
    // no red elsewhere, for instance along the line.
    EXPECT_EQ(both.Count(kRed),
              both.Count(kRed, RECT{195, 251, 205, 261}) + both.Count(kRed, RECT{295, 251, 305, 261}));
}

TEST_F(LineEditing, CreationBeginsWithTheCreationBitAndAClickAddsAPoint)
{
    TestLine line;
    EXPECT_EQ(line.BeginCreation(view), measurements::kHitCreating);
    std::int32_t creation = measurements::kHitCreating;
    EXPECT_GT(line.AddPointOnClick(POINT{200, 256}, view, creation), 0);
    // Set again so that the second click does not depend on what the first call left in the flags.
    creation = measurements::kHitCreating;
    EXPECT_GT(line.AddPointOnClick(POINT{300, 256}, view, creation), 0);
    EXPECT_EQ(line.GetGroupCount(), 1);
    EXPECT_EQ(line.GetPointCount(), 2);
    EXPECT_EQ(ScreenPoint(line, 1, view), (std::pair<LONG, LONG>{300, 256}));
}

TEST_F(LineEditing, OnlyAMovingLineTakesPartInTheCreationAndSectionSteps)
{
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    // Starts at a value neither step answers, so the first 16 is known to be written by the call.
    // The expected codes then alternate between 0 and 16, so each later check also shows that its
    // call wrote an answer.
    std::int32_t code = -1;
    line->OnCreationStep(view, measurements::kHitPoint, code);
    EXPECT_EQ(code, 16);
    line->OnCreationStep(view, measurements::kHitSegment, code);
    EXPECT_EQ(code, 0);

    line->OnSectionStep(view, measurements::kHitSegment, code);
    EXPECT_EQ(code, 16); // not scrolling
    lineView->actionCode = 21;
    // A section step needs both conditions, the segment flag and the scrolling action; the
    // creation step above needed the flag alone.
    line->OnSectionStep(view, measurements::kHitSegment, code);
    EXPECT_EQ(code, 0);
    line->OnSectionStep(view, measurements::kHitPoint, code);
    EXPECT_EQ(code, 16);
}

TEST_F(LineEditing, AMovingLineTakesTheImageTheViewTurnsToOfAnySeriesWithFrameZero)
{
    struct Case {
        const char* name;
        labeltest::ImagePtr image;
        std::int32_t flags;
        bool taken;
    };
    const Case cases[] = {
        {"the next image of its series", slices[1], measurements::kHitSegment, true},
        {"an image of another series", otherSeries[0], measurements::kHitSegment, true},
        {"a multi-frame image of another study", fourFrames, measurements::kHitSegment, true},
        // A point being moved stays on its image.
        {"a point being moved", otherSeries[0], measurements::kHitPoint, false},
        {"nothing moved", otherSeries[0], 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->Show(slices[0], 0);
        const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
        ASSERT_EQ(line->GetGroupImage(0), slices[0]);
        // A copy, so that the check at the end compares with the points as they were before the
        // change and not with the group's own.
        const std::vector<zolib::Point3> points = line->GetGroup(0)->GetPoints();
        std::int32_t code = -1;
        // The view still shows slices[0]; the image the line takes is the one passed in. The code
        // is 0 whether or not the line takes it, so the code does not tell the two outcomes apart.
        line->OnImageChanged(view, c.image, c.flags, code);
        EXPECT_EQ(code, 0);
        const labeltest::ImagePtr expected = c.taken ? c.image : slices[0];
        EXPECT_EQ(line->GetGroupImage(0), expected);
        EXPECT_EQ(line->GetGroupSeries(0).get(), expected->GetSeries().get());
        EXPECT_EQ(line->GetGroup(0)->GetSopInstanceUID(0), c.taken ? expected->GetIdentifyingKey().uid : std::string());
        EXPECT_EQ(line->GetGroup(0)->GetWidth(), expected->GetColumns());
        EXPECT_EQ(line->GetGroupFrame(0), 0);
        EXPECT_EQ(line->GetGroup(0)->GetPoints(), points);
    }
}

TEST_F(LineEditing, WhileScrollingAnImageTheLineIsNotShownOnItStaysWhereItIs)
{
    view->Show(slices[0], 0);
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    lineView->actionCode = 21;
    std::int32_t code = -1;
    // The same image and flags are taken in the test above, which sets no action code. Only the
    // scrolling makes the difference here.
    line->OnImageChanged(view, otherSeries[0], measurements::kHitSegment, code);
    EXPECT_EQ(code, 520);
    EXPECT_EQ(line->GetGroupImage(0), slices[0]);
}

TEST_F(LineEditing, AMovingLineTakesTheFrameScrolledToOnlyWhileScrolling)
{
    view->Show(fourFrames, 1);
    const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
    ASSERT_EQ(line->GetGroupFrame(0), 1);
    // The two refused calls come first, while the group is still on frame 1, so a frame taken too
    // early would show. The first lacks the scrolling action, the second the segment flag.
    line->OnFrameChanged(view, 3, measurements::kHitSegment);
    EXPECT_EQ(line->GetGroupFrame(0), 1);
    lineView->actionCode = 21;
    line->OnFrameChanged(view, 3, measurements::kHitPoint);
    EXPECT_EQ(line->GetGroupFrame(0), 1);
    line->OnFrameChanged(view, 3, measurements::kHitSegment);
    EXPECT_EQ(line->GetGroupFrame(0), 3);
    // The text is the zero-based index itself: frame 3 is the last of four.
    EXPECT_EQ(line->GetGroup(0)->GetFrameNumberText(0), "3");
    EXPECT_EQ(line->GetGroupImage(0), fourFrames);
    EXPECT_EQ(line->GetPointCount(), 2);
}

TEST_F(LineEditing, AMovingLineTakesThePlaneTheViewStepsToUnlessTheViewDoesNotShowIt)
{
    // The plane a group drawn on an image starts with; it marks that no section plane is set.
    const zolib::Plane unset(1.0, 0.0, 0.0, 0.00001);
    // The plane z = 42. It differs from the marker in both normal and distance, so either check
    // fails if the wrong plane is kept.
    const zolib::Plane stepped(0, 0, 1, -42);
    struct Case {
        const char* name;
        int action;
        std::int32_t flags;
        std::int32_t code;
        bool taken;
    };
    const Case cases[] = {
        // The image view shows no section: the base answers 8 to a step with a measurement in hand.
        {"a moving line while scrolling", 21, measurements::kHitSegment, 8, true},
        {"a point being moved", 21, measurements::kHitPoint, 8, false},
        {"a moving line outside the stepping modes", 0, measurements::kHitSegment, 512, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lineView->actionCode = 0;
        const auto line = MakeLine(frames::DISTANCE, {{200, 256}, {300, 256}});
        const std::vector<zolib::Point3> points = line->GetGroup(0)->GetPoints();
        ASSERT_EQ(line->GetGroupPlane(0).D(), unset.D());
        lineView->actionCode = c.action;
        std::int32_t code = -1;
        line->OnPlaneChanged(view, stepped, c.flags, code);
        // The first two rows both answer 8, yet only the first takes the plane, so the plane has
        // to be checked by itself.
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(line->GetGroupPlane(0).GetNormal(), (c.taken ? stepped : unset).GetNormal());
        EXPECT_EQ(line->GetGroupPlane(0).D(), (c.taken ? stepped : unset).D());
        EXPECT_EQ(line->GetGroup(0)->GetPoints(), points);
        EXPECT_EQ(line->GetGroupImage(0), image);
    }
}

}
