// Editing the cardiothoracic ratio on CT_small by the manager's calls (hit test, hot point,
// drags): an end stops the minimum gap short of its partner whatever "CTRMinLength" holds, the
// midline points move together and keep their segments level, a segment moves up and down only,
// a drag undone outside the view goes back through the constraints, and what the snapshot of a
// segment holds. The template without "AP" on CT_small (84.667 mm a side): points 0 to 5 at x
// 0.4, 0.5, 0.5, 0.7, 0.1, 0.9 and y 0.6, 0.6, 0.65, 0.65, 0.85, 0.85.
#include "measurements/objects/CMeasurementText.h"
#include "tests/measurements/ctr/CTRScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ctr_editing_tests {

using ctrtest::CTRScene;
using ctrtest::kCtSmallSide;
using ctrtest::StoredSetting;

constexpr double kTolerance = 1e-9;
constexpr double kX0 = 0.40000000596046448;
constexpr double kX3 = 0.69999998807907104;
constexpr double kY0 = 0.60000002384185791;
constexpr double kY2 = 0.64999997615814209;
constexpr double kY4 = 0.85000002384185791;

std::vector<std::int32_t> SnapshotIndexes(const CMeasurement& measurement)
{
    std::vector<std::int32_t> indexes;
    for (const CMeasurement::SnapshotPoint& point : measurement.GetSnapshot())
        indexes.push_back(point.index);
    return indexes;
}

class CTREditing : public CTRScene {
protected:
    // Drags the point or segment from its hot point to the image point, as the manager does.
    void DragTo(ctrtest::TestCTR& ctr, std::int32_t grabbed, const zolib::Point2& to)
    {
        std::int32_t flags = ctr.Grab(grabbed);
        ASSERT_TRUE(ctr.Drag(ClientOf(to), view, flags));
    }
};

TEST_F(CTREditing, AnOuterEndStopsTheMinimumGapShortOfTheMidlineWhateverTheSettingHolds)
{
    // "nan" and "inf" pass the setting's rule but are no length: the default 10 mm holds.
    const struct {
        const wchar_t* stored;
        double gap;
    } rows[] = {{nullptr, 10.0}, {L"nan", 10.0}, {L"inf", 10.0}, {L"-inf", 10.0}, {L"5", 10.0}, {L"25", 25.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored != nullptr ? testing::Message() << std::wstring(row.stored) : testing::Message());
        std::unique_ptr<StoredSetting> setting;
        if (row.stored != nullptr)
            setting = std::make_unique<StoredSetting>(L"CTRMinLength", row.stored);
        const auto ctr = MakeCTR();
        DragTo(*ctr, 0, {0.8, 0.55});
        const auto points = Normalized(*ctr);
        EXPECT_NEAR(points[0].x, 0.5 - row.gap / kCtSmallSide, kTolerance);
        EXPECT_NEAR(points[0].y, 0.55, kTolerance);
        // The segment stays level; nothing else moves.
        EXPECT_NEAR(points[1].y, 0.55, kTolerance);
        EXPECT_NEAR(points[1].x, 0.5, kTolerance);
        EXPECT_NEAR(points[2].y, kY2, kTolerance);
        EXPECT_TRUE(std::isfinite(points[0].x));
    }
}

TEST_F(CTREditing, AMidlinePointTakesTheOtherAlongAndKeepsItsOwnSegmentLevel)
{
    const auto ctr = MakeCTR();
    DragTo(*ctr, 1, {0.55, 0.62});
    auto points = Normalized(*ctr);
    EXPECT_NEAR(points[1].x, 0.55, kTolerance);
    EXPECT_NEAR(points[1].y, 0.62, kTolerance);
    EXPECT_NEAR(points[2].x, 0.55, kTolerance);
    EXPECT_NEAR(points[2].y, kY2, kTolerance);
    EXPECT_NEAR(points[0].y, 0.62, kTolerance);
    EXPECT_NEAR(points[0].x, kX0, kTolerance);
    EXPECT_NEAR(points[3].y, kY2, kTolerance);

    // Point 2 levels segment 2 instead; the midline stays the gap inside the outer ends.
    DragTo(*ctr, 2, {0.95, 0.7});
    points = Normalized(*ctr);
    const double gap = 10.0 / kCtSmallSide;
    EXPECT_NEAR(points[2].x, kX3 - gap, kTolerance);
    EXPECT_NEAR(points[1].x, kX3 - gap, kTolerance);
    EXPECT_NEAR(points[2].y, 0.7, kTolerance);
    EXPECT_NEAR(points[3].y, 0.7, kTolerance);
    EXPECT_NEAR(points[1].y, 0.62, kTolerance);
}

TEST_F(CTREditing, AHeartNarrowerThanTwoGapsPutsTheMidlineHalfWay)
{
    // 25 mm are 0.295 of the image: twice that exceeds x3 - x0 = 0.3.
    const StoredSetting setting(L"CTRMinLength", L"25");
    const auto ctr = MakeCTR();
    DragTo(*ctr, 1, {0.45, 0.6});
    const auto points = Normalized(*ctr);
    EXPECT_NEAR(points[1].x, kX0 + (kX3 - kX0) / 2, kTolerance);
    EXPECT_NEAR(points[2].x, kX0 + (kX3 - kX0) / 2, kTolerance);
}

TEST_F(CTREditing, ASegmentMovesUpAndDownOnlyAndStaysOnTheImage)
{
    const auto ctr = MakeCTR();
    const auto before = Normalized(*ctr);
    DragTo(*ctr, 8, {0.3, 0.7});
    auto points = Normalized(*ctr);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const bool moved = k == 2 || k == 3;
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].x, before[static_cast<std::size_t>(k)].x, kTolerance);
        EXPECT_NEAR(points[static_cast<std::size_t>(k)].y, moved ? 0.7 : before[static_cast<std::size_t>(k)].y,
                    kTolerance);
    }
    // Below the image but inside the view: the bottom edge.
    DragTo(*ctr, 10, {0.5, 1.2});
    points = Normalized(*ctr);
    EXPECT_NEAR(points[4].y, 1.0, kTolerance);
    EXPECT_NEAR(points[5].y, 1.0, kTolerance);
    EXPECT_NEAR(points[4].x, 0.10000000149011612, kTolerance);
}

TEST_F(CTREditing, APointMovedOffTheImageStaysOnItWithinTheGapAndItsPartnerFollowsItsY)
{
    // The position is put on the image first: y at the edge, x at the edge and then held the gap
    // from the partner where that lies further in. The partner takes the new y; nothing else moves.
    const double gap = 10.0 / kCtSmallSide;
    const struct {
        std::int32_t index;
        zolib::Point2 to;
        double x;
        double y;
        std::int32_t partner;
    } rows[] = {
        {5, {1.3, -0.2}, 1.0, 0.0, 4},                       // right of and above the image: its corner
        {0, {-0.3, 1.2}, 0.0, 1.0, 1},                       // left of and below it: the other corner
        {3, {-0.5, 1.4}, 0.5 + gap, 1.0, 2},                 // far left: held the gap right of the midline
        {4, {1.5, -1.0}, 0.89999997615814209 - gap, 0.0, 5}, // far right: held the gap left of point 5
        {1, {2.0, -3.0}, kX3 - gap, 0.0, 0},                 // the midline: the gap left of point 3
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        const auto ctr = MakeCTR();
        const auto before = Normalized(*ctr);
        ctr->MoveCTRPoint(row.index, row.to);
        const auto points = Normalized(*ctr);
        const auto moved = static_cast<std::size_t>(row.index);
        const auto partner = static_cast<std::size_t>(row.partner);
        EXPECT_NEAR(points[moved].x, row.x, kTolerance);
        EXPECT_NEAR(points[moved].y, row.y, kTolerance);
        EXPECT_NEAR(points[partner].y, row.y, kTolerance);
        EXPECT_NEAR(points[partner].x, before[partner].x, kTolerance);
        // A midline point takes the other's x along.
        const bool midline = row.index == 1;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k == moved || k == partner)
                continue;
            SCOPED_TRACE(k);
            EXPECT_NEAR(points[k].x, midline && k == 2 ? row.x : before[k].x, kTolerance);
            EXPECT_NEAR(points[k].y, before[k].y, kTolerance);
        }
    }
}

TEST_F(CTREditing, APointDragLeavingTheViewIsUndoneThroughTheConstraints)
{
    const auto ctr = MakeCTR();
    std::int32_t flags = ctr->Grab(1);
    ASSERT_TRUE(ctr->Drag(ClientOf({0.55, 0.62}), view, flags));
    // The cursor leaves the view: point 1 goes back, and the points that followed it with it.
    // The template's half-width of 8.47 mm is below the 10 mm gap, so the midline goes back to
    // the gap from point 0 and not all the way.
    ASSERT_TRUE(ctr->Drag(POINT{700, 200}, view, flags));
    const auto points = Normalized(*ctr);
    const double gap = 10.0 / kCtSmallSide;
    EXPECT_NEAR(points[1].x, kX0 + gap, kTolerance);
    EXPECT_NEAR(points[1].y, kY0, kTolerance);
    EXPECT_NEAR(points[2].x, kX0 + gap, kTolerance);
    EXPECT_NEAR(points[2].y, kY2, kTolerance);
    EXPECT_NEAR(points[0].y, kY0, kTolerance);
    EXPECT_NEAR(points[0].x, kX0, kTolerance);
}

TEST_F(CTREditing, ASegmentSnapshotsItsTwoEndsAndAPointItself)
{
    const auto ctr = MakeCTR();
    const struct {
        std::int32_t hot;
        std::int32_t flags;
        std::vector<std::int32_t> taken;
    } rows[] = {{6, 1, {0, 1}}, {8, 1, {2, 3}}, {10, 1, {4, 5}}, {2, 2, {2}}, {5, 2, {5}}, {-1, 0, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hot);
        EXPECT_EQ(ctr->Grab(row.hot), row.flags);
        EXPECT_EQ(SnapshotIndexes(*ctr), row.taken);
    }
}

TEST_F(CTREditing, TheHitTestFindsPointsAndTheThreeSegmentsButNotTheGapsBetweenThem)
{
    const auto ctr = MakeCTR();
    // Point 4 at (176, 326) is taken 5 pixels in towards point 5; segment 4-5 along y 326;
    // the gap from point 3 (296, 286) to point 4 is no segment.
    const struct {
        POINT click;
        std::int32_t hit;
    } rows[] = {{{181, 326}, 4}, {{256, 329}, 10}, {{276, 287}, 8}, {{236, 306}, -1}, {{330, 276}, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.click.x << "," << row.click.y);
        EXPECT_EQ(ctr->HitTestPoint(row.click, view, 0), row.hit);
    }
}

TEST_F(CTREditing, ReleasingAGrabbedPointOrSegmentComputesTheValuesAgain)
{
    const auto ctr = MakeCTR();
    CMeasurementPointGroup* group = ctr->GetGroup(0);
    const zolib::Point3 end = group->GetPoint(0);
    // Point 0 moved by hand 0.1 of the image further out: half-width 1 is 0.2 of 84.667 mm.
    group->SetPoint(0, zolib::Point3{end.x - editingtest::kPatientStepOfTenth, end.y, end.z});
    std::int32_t answer = -1;
    ctr->GetHitFlags(answer, view, 0);
    ASSERT_NE(group->FindExtraLabel(0), nullptr);
    EXPECT_EQ(group->FindExtraLabel(0)->GetText(), L"8.47 mm");
    ctr->GetHitFlags(answer, view, measurements::kHitPoint);
    EXPECT_EQ(group->FindExtraLabel(0)->GetText(), L"16.9 mm");
}

}
