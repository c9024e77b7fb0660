// What a density area answers when the view it is edited on takes a step, on copies of CT_small in
// one series: a moved area goes along to the image or frame scrolled to and to the plane shown,
// the creation and section steps keep a move going and end any other edit, and a hit anywhere on
// the region makes the whole area the handle without a snapshot of its points (a move is undone by
// the area itself). Point 0 of group 0 carries the label.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "tests/measurements/densityareaview/AreaStackFixture.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/visibility/VisibilityScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace density_area_step_tests {

using densityareaviewtest::AreaUnderTest;
using grouptest::ImagePtr;
using VT = frames::ViewType;

constexpr std::int32_t kBrowsing = 20;
constexpr std::int32_t kScrolling = 21;

// Ten pixels a side with its first corner pixel at (40, 40). The tests compare point counts with
// the size of this vector, so the outline can change without touching them.
const std::vector<zolib::Point2> kSquare = densityareaviewtest::SquareOutline(40, 40, 10);

// Gives each test a stack in one series, whose first two images serve as start and target of a
// step, and an image opened under a different series UID for steps that leave the series.
class AreaSteps : public densityareaviewtest::AreaStackFixture {
protected:
    void SetUp() override
    {
        OpenAreaStack("1.2.826.0.1.3680043.10.543.181.2");
        // A failed ASSERT inside OpenAreaStack only returns from that function, so SetUp has to
        // look for the failure itself before it goes on with a stack that may not be there.
        if (HasFatalFailure())
            return;
        other = OpenStack("1.2.826.0.1.3680043.10.543.181.3", "1.2.826.0.1.3680043.10.543.181.3.1", 1);
        ASSERT_EQ(other.size(), 1u);
    }

    // The start frame is the caller's choice: a test that expects a frame to be kept passes a
    // nonzero one, so that keeping it can be told from a reset to 0.
    utility::intrusive_ptr<AreaUnderTest> AreaOnFirstImage(std::int32_t frame)
    {
        return AreaOnImage(stack[0], kSquare, frame);
    }

    std::vector<ImagePtr> other;
};

TEST_F(AreaSteps, AMovedAreaGoesAlongToTheImageScrolledToAtItsFirstFrame)
{
    using namespace measurements;
    // The area follows only when the view scrolls, the flags say handle and the next image is in
    // its own series. The code alone does not show this: kStepTaken also comes back for rows where
    // the area stays. Off the series, kStepNotThisView is joined by kStepEditOffView for a move or
    // kStepEditEnds for a drawing, and stands alone when nothing is edited.
    const struct {
        const char* name;
        std::int32_t action;
        std::int32_t flags;
        bool toOtherSeries;
        std::int32_t code;
        bool follows;
    } rows[] = {
        {"moved while scrolling", kScrolling, kHitHandle, false, kStepTaken, true},
        {"moved while browsing", kBrowsing, kHitHandle, false, kStepTaken, false},
        {"not moved while scrolling", kScrolling, kHitNothing, false, kStepTaken, false},
        {"its label moved while scrolling", kScrolling, kHitLabel, false, kStepTaken, false},
        {"moved onto another series", kScrolling, kHitHandle, true, kStepNotThisView | kStepEditOffView, false},
        {"drawn onto another series", kScrolling, kHitCreating, true, kStepNotThisView | kStepEditEnds, false},
        {"not edited, another series", kScrolling, kHitNothing, true, kStepNotThisView, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // View and area are made anew for each row, so an area that followed in one row cannot
        // affect the next.
        visibilitytest::StandInView view(VT::Image, 0);
        view.action = row.action;
        const auto area = AreaOnFirstImage(3);
        const ImagePtr next = row.toOtherSeries ? other[0] : stack[1];
        std::int32_t code = -1;
        area->OnImageChanged(&view, next, row.flags, code);
        EXPECT_EQ(code, row.code);
        const CMeasurementPointGroup& group = *area->GetGroup(0);
        EXPECT_EQ(group.GetImage(), row.follows ? next : stack[0]);
        // A follower starts at frame 0 of the new image instead of carrying its old number over:
        // frame 3 on stack[0] becomes frame 0 on stack[1]. An area left behind still has 3.
        EXPECT_EQ(group.GetFrame(), row.follows ? 0 : 3);
        EXPECT_EQ(group.GetPointCount(), static_cast<int>(kSquare.size()));
    }
}

TEST_F(AreaSteps, AMovedAreaTakesTheFrameScrolledToAndOtherwiseKeepsItsOwn)
{
    // Each area starts on frame 3 and the view steps to 5. Unlike a step to another image, the
    // follower takes the number given, 5, and not 0. Drawing while scrolling does not count as a
    // move, so that row stays at 3.
    const struct {
        const char* name;
        std::int32_t action;
        std::int32_t flags;
        std::int32_t frame;
    } rows[] = {
        {"moved while scrolling", kScrolling, measurements::kHitHandle, 5},
        {"moved while browsing", kBrowsing, measurements::kHitHandle, 3},
        {"not moved while scrolling", kScrolling, measurements::kHitNothing, 3},
        {"drawn while scrolling", kScrolling, measurements::kHitCreating, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        visibilitytest::StandInView view(VT::Image, 0);
        view.action = row.action;
        const auto area = AreaOnFirstImage(3);
        area->OnFrameChanged(&view, 5, row.flags);
        EXPECT_EQ(area->GetGroup(0)->GetFrame(), row.frame);
        EXPECT_EQ(area->GetGroup(0)->GetImage(), stack[0]);
    }
}

TEST_F(AreaSteps, OnASectionViewSteppingThroughPlanesTheAreaTakesThePlaneShownWhateverTheFlags)
{
    // The planes share a normal and differ only in their last value, 70 against 68, so comparing D
    // is enough to tell which one the group holds.
    const zolib::Plane drawnOn(0, 0, 1, 70.0);
    const zolib::Plane next(0, 0, 1, 68.0);
    // Here the view's action decides and the flags do not: an unedited area takes the plane while
    // browsing, and a moved one keeps its own when the action is 0.
    const struct {
        const char* name;
        std::int32_t action;
        std::int32_t flags;
        bool takes;
    } rows[] = {
        {"moved while scrolling", kScrolling, measurements::kHitHandle, true},
        {"not moved while browsing", kBrowsing, measurements::kHitNothing, true},
        {"not in a stepping mode", 0, measurements::kHitHandle, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        visibilitytest::StandInView view(VT::Section, 0);
        view.action = row.action;
        sections.sectionView = &view;
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        // The group is attached before the area takes ownership of it. Projecting the origin gives
        // a point that lies on the plane; after the move below, the group is reached through
        // GetGroup(0).
        ASSERT_GT(group->AttachToSection(drawnOn.ProjectPoint({0, 0, 0}), sections.Section(drawnOn), *area), 0);
        area->AddGroup(std::move(group));
        std::int32_t code = -1;
        area->OnPlaneChanged(&view, next, row.flags, code);
        EXPECT_EQ(code, row.takes ? measurements::kStepTaken : measurements::kStepNotThisView);
        const zolib::Plane kept = area->GetGroup(0)->GetPlane();
        EXPECT_DOUBLE_EQ(kept.D(), row.takes ? next.D() : drawnOn.D());
        // The view is local to this iteration, so the fixture's pointer to it is cleared before it
        // goes out of scope.
        sections.sectionView = nullptr;
    }
}

TEST_F(AreaSteps, TheCreationAndSectionStepsGoOnWithAMoveAndEndEveryOtherEdit)
{
    using namespace measurements;
    visibilitytest::StandInView view(VT::Image, 0);
    const struct {
        const char* name;
        std::int32_t flags;
        std::int32_t code;
    } rows[] = {
        {"moving the area", kHitHandle, kStepTaken},
        {"drawing it", kHitCreating, kStepEditEnds},
        {"moving its label", kHitLabel, kStepEditEnds},
        {"nothing", kHitNothing, kStepEditEnds},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto creation = AreaOnFirstImage(0);
        std::int32_t code = -1;
        creation->OnCreationStep(&view, row.flags, code);
        EXPECT_EQ(code, row.code) << "creation step";
        // The step of a move keeps the move pending, for the next draw to settle.
        EXPECT_EQ(creation->IsMoved(), row.flags == kHitHandle);

        // A second area is needed because the creation step may have left the first with a move
        // pending, which would blur the IsMoved check below.
        const auto section = AreaOnFirstImage(0);
        code = -1;
        section->OnSectionStep(&view, row.flags, code);
        EXPECT_EQ(code, row.code) << "section step";
        // Even for a move, where both steps answer kStepTaken, the section step leaves nothing
        // pending, unlike the creation step.
        EXPECT_FALSE(section->IsMoved());
    }
}

TEST_F(AreaSteps, AHitAnywhereMakesTheWholeAreaTheHandleWithoutASnapshotOfItsPoints)
{
    // The index matters only by its sign: 0 and 3 both give the handle, -1 leaves the flags alone.
    // The handle replaces the earlier flag and is not added to it, as the label row shows.
    const struct {
        const char* name;
        std::int32_t index;
        std::int32_t flagsBefore;
        std::int32_t flagsAfter;
    } rows[] = {
        {"the region hit", 0, measurements::kHitNothing, measurements::kHitHandle},
        {"any other index", 3, measurements::kHitLabel, measurements::kHitHandle},
        {"nothing hit", -1, measurements::kHitLabel, measurements::kHitLabel},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = AreaOnFirstImage(0);
        std::int32_t flags = row.flagsBefore;
        area->SetHotPoint(row.index, flags, 0);
        EXPECT_EQ(flags, row.flagsAfter);
        // The index is stored as given, even -1, although that hit changes no flags.
        EXPECT_EQ(area->GetHotPoint(), row.index);
        EXPECT_TRUE(area->GetSnapshot().empty());
        // Restoring the empty snapshot leaves every vertex where it is.
        const zolib::Point2 before = area->GetPointAt(2);
        area->RestorePoints();
        EXPECT_EQ(area->GetPointAt(2).x, before.x);
        EXPECT_EQ(area->GetPointAt(2).y, before.y);
        EXPECT_EQ(area->GetGroup(0)->GetPointCount(), static_cast<int>(kSquare.size()));
    }
}

TEST_F(AreaSteps, PointZeroOfGroupZeroCarriesTheLabel)
{
    std::int32_t point = -1;
    std::int32_t group = -1;
    // An area without groups has no point to offer, so the query answers false.
    utility::intrusive_ptr<AreaUnderTest> empty(new AreaUnderTest());
    EXPECT_FALSE(empty->GetLabelPoint(point, group));
    const auto area = AreaOnFirstImage(0);
    EXPECT_TRUE(area->GetLabelPoint(point, group));
    EXPECT_EQ(point, 0);
    EXPECT_EQ(group, 0);
}

TEST_F(AreaSteps, ACopyKeepsTheOutlineAndTheStateOfAMove)
{
    // Frame 2 makes a copied frame number distinguishable from a default of 0.
    const auto area = AreaOnFirstImage(2);
    visibilitytest::StandInView view(VT::Image, 0);
    std::int32_t code = -1;
    // A creation step with the handle flag brings about a pending move without a drag or a draw.
    area->OnCreationStep(&view, measurements::kHitHandle, code);
    ASSERT_TRUE(area->IsMoved());
    utility::intrusive_ptr<CMeasurement> copy;
    area->Clone(copy);
    // Clone hands back a base pointer; the cast proves that the copy is a density area and opens
    // its own queries, such as the drag polygon and statistics version.
    auto* copied = dynamic_cast<CMeasurementDensityArea*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), frames::AREA);
    EXPECT_EQ(copied->GetStoredTypeName(), "AREA");
    EXPECT_TRUE(copied->IsMoved());
    EXPECT_EQ(copied->GetStatisticsVersion(), area->GetStatisticsVersion());
    EXPECT_EQ(copied->GetDragPolygon().GetSize(), area->GetDragPolygon().GetSize());
    ASSERT_EQ(copied->GetGroupCount(), 1);
    EXPECT_EQ(copied->GetGroup(0)->GetPointCount(), static_cast<int>(kSquare.size()));
    EXPECT_EQ(copied->GetGroupFrame(0), 2);
    // The copy refers to the same image as the original.
    EXPECT_EQ(copied->GetGroupImage(0), stack[0]);
}

}
