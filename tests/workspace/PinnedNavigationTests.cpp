// Stepping a pinned view: a section view along its range by the slice spacing rounded to 0.1 mm,
// a transversal view along its path, a 3D view through the free dimension of its series, an
// analysis view over the points of its analysis; the jumps to either end, the density profiles
// that follow a slab, and the selected point.
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/HoldingPinnedSegment.h"
#include "tests/workspace/OneCorrelationRegistrations.h"
#include "tests/workspace/PinnedViewStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment_Pinned.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pinnednavtest {

using pinnedtest::ImagePtr;
using pinnedtest::SeriesPtr;

// A pinned segment holding one view; the selections put in and the moves announced are recorded.
class NavSegment : public workspacetest::HoldingPinnedSegment {
public:
    // One recorded call of SetImageSelection. It is filled by position from a braced list, so the
    // fields must stay in the order in which that list gives them; swapping two fields of
    // compatible types would still compile and mix up the checks.
    struct Taken {
        ImageSelection selection;
        bool notify = false;
        PackedPosition viewPosition;
        bool withFusion = false;
        bool keep = false;
        std::int32_t slabMode = 0;
        double thickness = 0.0;
        FusionSettings::ImageSelection fusionBase;
    };

    // Stands in for the real method and only records. The selection the segment holds stays as
    // Select left it, so a second step would start from the same key again. The image and the last
    // flag are left unnamed and are not recorded.
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr&, PackedPosition viewPosition,
                           const FusionSettings* fusion, bool keep, std::int32_t slabMode, double thickness,
                           bool) override
    {
        // The fusion pointer may be null, which is recorded as withFusion false with a default
        // base. Otherwise the base series is stored in the record, so a test can check it after
        // the settings passed to the call are gone.
        taken.push_back({selection, notify, viewPosition, fusion != nullptr, keep, slabMode, thickness,
                         fusion ? fusion->GetBaseSeries() : FusionSettings::ImageSelection()});
    }
    // The view's fusion record as the test gives it.
    FusionSettings GetFusionSettings() const override
    {
        // Without a record from the test the inherited answer is used, so tests that don't deal
        // with fusion run the ordinary lookup.
        return fusionRecord ? *fusionRecord : HoldingPinnedSegment::GetFusionSettings();
    }
    // Keeps the flag of each announcement in order. The size of the list tells whether the pinned
    // segment handled a step itself: steps it leaves to its base class add nothing here.
    void OnBeforeMove(bool flag) override { beforeMoves.push_back(flag); }

    std::vector<Taken> taken;
    std::vector<bool> beforeMoves;
    std::optional<FusionSettings> fusionRecord;
};

// A working area whose column steps go to a fused series' dimension key.
class NavTargetArea : public workspacetest::CountingArea {
public:
    // The default of 0 names no target. The column-step test sets 1, which makes the pinned
    // segment leave the step to its base class.
    std::int32_t GetDimensionTarget() const override { return target; }
    std::int32_t target = 0;
};

// A section view at 50 mm in [0, 100] with a spacing of 0.25 mm, pinned in the segment; the
// views are bridged so that the density profiles they are told about are recorded.
class PinnedNavigation : public ::testing::Test {
protected:
    PinnedNavigation()
    {
        section.sliceSpacing = 0.25;
        segment.Hold(section);
    }

    // Counts the refreshes recorded for this one view. The records sit in a static list that
    // outlives a single step, so a test that compares counts clears the list before each step.
    static std::size_t ProfileCount(ISegmentView& view) { return workspacetest::DensityProfileRefreshes(view); }

    // Members are destroyed in reverse order: the segment goes first, then the section it holds,
    // and the bridge last.
    workspacetest::BridgedMeasurements bridge;
    pinnedtest::SectionView section;
    NavSegment segment;
};

// ------------------------------------------------------------------ a section view along its range

TEST_F(PinnedNavigation, ASectionStepsByTheSpacingRoundedToATenthOfAMillimetre)
{
    // A unit of 0 or 3 moves a section along its range. The step kind picks the factor: 0 is a
    // tenth of the rounded spacing, 1 the spacing itself, 2 ten times the spacing; another kind
    // takes the delta as plain millimetres.
    struct Case {
        const char* name;
        double spacing;
        std::int32_t delta;
        std::int32_t unit;
        std::int32_t stepKind;
        double expected;
    };
    // A positive delta lowers the position. With 0.25 mm, 2.5 tenths round to 3, so a line step is
    // 0.3 mm: 50 - 0.3 = 49.7; a thumb step is 0.03 mm, giving 49.97, and a page 3 mm, giving
    // 47.0. Kind 7 also ends at 47.0, but as 50 - 3 with no spacing in it; three line steps would
    // end at 49.1.
    const Case cases[] = {
        {"a wheel line step", 0.25, 1, 3, 1, 49.7},
        {"thumb tracking", 0.25, 1, 0, 0, 49.97},
        {"a page", 0.25, 1, 0, 2, 47.0},
        {"backward towards the maximum", 0.25, -2, 0, 1, 50.6},
        {"any other kind steps by the delta", 0.25, 3, 0, 7, 47.0},
        // 0.05 x 10 is exactly one half: it rounds away from zero, to 0.1 mm.
        {"a half rounds up", 0.05, 1, 0, 1, 49.9},
        {"a spacing of 1.04 mm steps by 1.0 mm", 1.04, 1, 0, 1, 49.0},
        {"a spacing of 0.449 mm steps by 0.4 mm", 0.449, 1, 0, 1, 49.6},
        {"a spacing of 0.45 mm steps by 0.5 mm", 0.45, 1, 0, 1, 49.5},
        // Below 0.05 mm the rounding leaves nothing: the section steps by 0.1 mm instead.
        {"a spacing of 0.04 mm steps by 0.1 mm", 0.04, 1, 0, 1, 49.9},
        {"a page over a spacing of 0.01 mm", 0.01, 1, 0, 2, 49.0},
    };
    // Position and spacing are set afresh for each case, as the section keeps what the step before
    // left in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        section.position = 50.0;
        section.sliceSpacing = c.spacing;
        segment.Scroll(c.delta, c.unit, c.stepKind);
        EXPECT_NEAR(section.position, c.expected, 1e-9);
    }
    // The parentheses build one false for each case, so this checks both the number of
    // announcements and that none carried true.
    EXPECT_EQ(segment.beforeMoves, std::vector<bool>(std::size(cases), false)) << "told before every move";
}

TEST_F(PinnedNavigation, ASectionStaysInsideItsRangeAndMovesOnlyWhenItMay)
{
    // A page over 1.0 mm is 10 mm for each delta: 0.5 - 10 would be -9.5 and is held at 0, while
    // 99 + 50 would be 149 and is held at 100.
    section.sliceSpacing = 1.0;
    section.position = 0.5;
    segment.Scroll(1, 0, 2);
    EXPECT_DOUBLE_EQ(section.position, 0.0) << "limited to the range minimum";
    section.position = 99.0;
    segment.Scroll(-5, 0, 2);
    EXPECT_DOUBLE_EQ(section.position, 100.0) << "limited to the range maximum";

    section.position = 50.0;
    section.acceptsStep = false;
    segment.Scroll(1, 0, 1);
    EXPECT_DOUBLE_EQ(section.position, 50.0) << "a view that takes no step now";
    section.acceptsStep = true;
    section.hasRange = false;
    segment.Scroll(1, 0, 1);
    EXPECT_DOUBLE_EQ(section.position, 50.0) << "a section without range";
    section.hasRange = true;
    segment.Scroll(0, 0, 1);
    EXPECT_DOUBLE_EQ(section.position, 50.0) << "a delta of 0";
    // The four are the two limited pages, the refused step and the step without range. The
    // announcement therefore comes before the segment knows whether the view will move, and only a
    // delta of 0 returns earlier.
    EXPECT_EQ(segment.beforeMoves.size(), 4u) << "not told for a delta of 0";
}

TEST_F(PinnedNavigation, AnEmptyRangeOrAnUnusableSpacingMovesNothing)
{
    // A spacing of 0 or below, or one that isn't finite, refuses the step. This differs from a
    // small positive spacing such as 0.04 mm, which is raised to 0.1 mm and still moves the
    // section.
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double spacing;
        double expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"spacing 0", 0.0, 100.0, 0.0, 50.0},
        {"spacing not a number", 0.0, 100.0, nan, 50.0},
        {"spacing infinite", 0.0, 100.0, std::numeric_limits<double>::infinity(), 50.0},
        // A negative spacing would turn the step around.
        {"spacing -1", 0.0, 100.0, -1.0, 50.0},
        {"an empty range holds its one position", 50.0, 50.0, 1.0, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        section.rangeMinimum = c.minimum;
        section.rangeMaximum = c.maximum;
        section.position = 50.0;
        section.sliceSpacing = c.spacing;
        // Three pages over a sound spacing of 1 mm would be 30 mm, so a wrongly accepted step
        // can't be missed. In the empty range that step aims at 20 and is brought back to 50.
        segment.Scroll(3, 0, 2);
        EXPECT_DOUBLE_EQ(section.position, c.expected);
        EXPECT_TRUE(std::isfinite(section.position));
    }
}

// For a section, back means towards the range maximum and forward towards the minimum, which
// matches a positive delta lowering the position. The second argument of CanScroll is true for
// back.
TEST_F(PinnedNavigation, AtTheRangeMinimumOnlyTheWayBackToTheMaximumIsOpen)
{
    section.position = 0.0;
    EXPECT_FALSE(segment.CanScrollForward());
    EXPECT_TRUE(segment.CanScrollBack());
    EXPECT_FALSE(segment.CanScroll(&section, false));
    EXPECT_TRUE(segment.CanScroll(&section, true));
    segment.ScrollToEnd();
    EXPECT_DOUBLE_EQ(section.position, 0.0) << "ScrollToEnd does nothing";
    segment.ScrollToStart();
    EXPECT_DOUBLE_EQ(section.position, 100.0) << "ScrollToStart goes to the maximum";
    EXPECT_FALSE(segment.CanScrollBack());
    EXPECT_TRUE(segment.CanScrollForward());
    segment.ScrollToEnd();
    EXPECT_DOUBLE_EQ(section.position, 0.0);

    // Within 0.01 mm of an end counts as at the end.
    section.position = 100.0 - 0.005;
    EXPECT_FALSE(segment.CanScrollBack());
    // At 50 both ways would be open if the section had a range, so the refusals that follow come
    // from the missing range and not from an end.
    section.hasRange = false;
    section.position = 50.0;
    EXPECT_FALSE(segment.CanScrollBack());
    EXPECT_FALSE(segment.CanScrollForward());
    EXPECT_FALSE(segment.CanScroll(&section, true));
    segment.ScrollToStart();
    EXPECT_DOUBLE_EQ(section.position, 50.0);
}

// The two answers can only come from the section that is passed in: at its maximum it may go
// forward but not back, while the segment holds a view with no such position.
TEST_F(PinnedNavigation, CanScrollAsksTheSectionViewItIsGiven)
{
    // The segment's own view is a 3D view; the section view asked about is another.
    pinnedtest::View3D volume;
    segment.Hold(volume);
    section.position = 100.0;
    EXPECT_TRUE(segment.CanScroll(&section, false));
    EXPECT_FALSE(segment.CanScroll(&section, true));
}

// A refresh needs a slab mode other than 0 and a thickness above the minimum, which 0.3 doesn't
// exceed and 2.0 does. Whether the section really moved plays no part.
TEST_F(PinnedNavigation, ASectionStepRefreshesTheDensityProfilesOnlyOverARealSlab)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinnednav.profiles", 3, 1.0));
    segment.Select(ImageSelection(series, {}));
    struct Case {
        const char* name;
        std::int32_t mode;
        double thickness;
        bool acceptsStep;
        std::size_t profiles;
    };
    const Case cases[] = {
        {"no slab", 0, 2.0, true, 0},
        {"a slab of the minimum thickness", 1, 0.3, true, 0},
        {"a slab thicker than the minimum", 1, 2.0, true, 1},
        {"also when the view took no step", 3, 2.0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::RecordingMeasurements::profiles.clear();
        segment.SetSlabState(c.mode, c.thickness);
        section.acceptsStep = c.acceptsStep;
        segment.Scroll(1, 0, 1);
        EXPECT_EQ(ProfileCount(section), c.profiles);
    }
    // Without a series the thickness counts as -1.
    workspacetest::RecordingMeasurements::profiles.clear();
    // The section still refuses steps after the last case, but that case shows a refused step
    // refreshes too. The count of 0 below is therefore due to the missing series alone.
    segment.Select(ImageSelection());
    segment.SetSlabState(1, 2.0);
    segment.Scroll(1, 0, 1);
    EXPECT_EQ(ProfileCount(section), 0u);
}

// ------------------------------------------------------------------ a transversal view along its path

class PinnedTransversalNavigation : public PinnedNavigation {
protected:
    // The distance starts at 5 on a path from 0 to 40, so both ways are open. The spacing of 0.25
    // mm is there to show that it has no influence on steps along the path.
    PinnedTransversalNavigation()
    {
        controller.pathPositions = {0.0, 10.0, 25.0, 40.0};
        controller.distance = 5.0;
        transversal.controller = &controller;
        transversal.sliceSpacing = 0.25;
        segment.Hold(transversal);
    }

    pinnedtest::TransversalController controller;
    pinnedtest::TransversalView transversal;
};

TEST_F(PinnedTransversalNavigation, AStepMovesAlongThePathNotTheSection)
{
    // Here a positive delta raises the distance, the reverse of a section's position. The delta
    // counts in whole units, scaled by a tenth for kind 0 and by ten for kind 2: 3 x 0.1 = 0.3,
    // and -1 x 10 = -10. With the rounded spacing a line step of 2 would give 0.6 instead of 2.0.
    struct Case {
        const char* name;
        std::int32_t delta;
        std::int32_t stepKind;
        double move;
    };
    const Case cases[] = {
        {"single steps are tenths", 3, 0, 0.3},
        {"a line step is the delta", 2, 1, 2.0},
        {"a page is ten times", -1, 2, -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.moves.clear();
        controller.distance = 20.0;
        segment.Scroll(c.delta, 0, c.stepKind);
        // Exactly one move is asked of the controller for each step, and the sizes below are
        // checked both as the move asked for and as the distance reached.
        ASSERT_EQ(controller.moves.size(), 1u);
        EXPECT_NEAR(controller.moves.front(), c.move, 1e-12);
        EXPECT_NEAR(controller.distance, 20.0 + c.move, 1e-12);
    }
    EXPECT_DOUBLE_EQ(transversal.position, 50.0) << "the section position stays";
}

TEST_F(PinnedTransversalNavigation, AStepAlongThePathRefreshesTheDensityProfilesOverASlab)
{
    workspacetest::SeriesKeeper keeper;
    segment.Select(ImageSelection(keeper.SeriesOf(workspacetest::AxialStack("pinnednav.path", 3, 1.0)), {}));
    // The first pair names its type and the second takes it over. Mode 0 is no slab and refreshes
    // nothing; mode 2 with 2.0 mm refreshes once.
    for (const auto& [mode, profiles] : {std::pair<std::int32_t, std::size_t>{0, 0}, {2, 1}}) {
        SCOPED_TRACE(mode);
        workspacetest::RecordingMeasurements::profiles.clear();
        segment.SetSlabState(mode, 2.0);
        segment.Scroll(1, 0, 1);
        EXPECT_EQ(ProfileCount(transversal), profiles);
    }
}

// The start of a path is distance 0 and its end the last path position, here 40. Back thus lowers
// the distance, whereas for a section it raises the position.
TEST_F(PinnedTransversalNavigation, ItsEndsAreThoseOfThePath)
{
    EXPECT_TRUE(segment.CanScrollBack());
    EXPECT_TRUE(segment.CanScrollForward());
    EXPECT_TRUE(segment.CanScroll(&transversal, true));
    segment.ScrollToStart();
    EXPECT_DOUBLE_EQ(controller.distance, 0.0);
    EXPECT_FALSE(segment.CanScrollBack());
    EXPECT_FALSE(segment.CanScroll(&transversal, true));
    // The second jump to the start must not reach the controller at all, not even as a move of 0;
    // the recorded list still holds the single -5.
    segment.ScrollToStart();
    EXPECT_EQ(controller.moves, std::vector<double>({-5.0})) << "at the start nothing more moves";
    segment.ScrollToEnd();
    EXPECT_DOUBLE_EQ(controller.distance, 40.0);
    EXPECT_FALSE(segment.CanScrollForward());
    EXPECT_FALSE(segment.CanScroll(nullptr, false)) << "the segment's own view decides";

    // A path with no position or with just one has no length to travel, so both ways are closed.
    // The empty path also covers reading a first or last position that doesn't exist.
    for (const std::vector<double>& path : {std::vector<double>{}, std::vector<double>{0.0}}) {
        SCOPED_TRACE(path.size());
        controller.pathPositions = path;
        controller.distance = 0.0;
        EXPECT_FALSE(segment.CanScroll(&transversal, true));
        EXPECT_FALSE(segment.CanScroll(&transversal, false));
        EXPECT_FALSE(segment.CanScrollForward());
    }

    // A transversal view that lost its controller neither moves nor moves its section.
    transversal.controller = nullptr;
    // With the controller gone the step must not fall back to the section rule: that would take
    // the position from 50 to 49.7.
    EXPECT_FALSE(segment.CanScrollBack());
    segment.Scroll(1, 0, 1);
    EXPECT_DOUBLE_EQ(transversal.position, 50.0);
}

// ------------------------------------------------------------------ through the free dimension

// Three stacks of two slices, dimension index (stack, slice); the stacks are the keys along the
// free slice dimension.
std::vector<seriesstandin::ImageSpec> PinnedNavThreeStacks()
{
    // The images are numbered 1 to 6 in the order (1,1), (1,2), (2,1), (2,2), (3,1), (3,2). Both
    // slices of a stack share its first index, so the key {2, -1} selects images 3 and 4.
    std::vector<seriesstandin::ImageSpec> specs;
    std::int32_t number = 1;
    for (std::int32_t stack = 1; stack <= 3; ++stack)
        for (std::int32_t slice = 1; slice <= 2; ++slice, ++number)
            specs.push_back(workspacetest::Axial(workspacetest::Uid("pinnednav.stacks", number), number, 2.5 * slice,
                                                 {stack, slice}));
    return specs;
}

TEST_F(PinnedNavigation, AColumnStepOfA3DViewTakesTheNextKeyOfTheFreeDimension)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(PinnedNavThreeStacks());
    pinnedtest::View3D volume;
    segment.Hold(volume);
    // This slab state is what the taken selection must carry on unchanged, as the last two checks
    // of each case show.
    segment.SetSlabState(0, -1.0);
    // A key holds an index for each dimension, with -1 at the free one. A column step, unit 2,
    // changes the other index by the delta and limits it to the existing keys: 2 + 7 stays on 3
    // and 3 - 9 on 1. A key without -1, such as {2, 1}, has nothing to step through, so no
    // selection is put in.
    struct Case {
        const char* name;
        std::vector<std::int32_t> key;
        std::int32_t delta;
        std::optional<std::vector<std::int32_t>> expected;
    };
    const Case cases[] = {
        {"one stack on", {2, -1}, 1, std::vector<std::int32_t>{3, -1}},
        {"one stack back", {2, -1}, -1, std::vector<std::int32_t>{1, -1}},
        {"past the last stays on the last", {2, -1}, 7, std::vector<std::int32_t>{3, -1}},
        {"before the first stays on the first", {3, -1}, -9, std::vector<std::int32_t>{1, -1}},
        {"no free dimension", {2, 1}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.taken.clear();
        segment.Select(ImageSelection(series, c.key));
        // Step kind 0 doesn't divide the delta by ten here as it does along a range: a delta of 1
        // is one whole key.
        segment.Scroll(c.delta, 2, 0);
        if (!c.expected) {
            EXPECT_TRUE(segment.taken.empty());
            continue;
        }
        ASSERT_EQ(segment.taken.size(), 1u);
        const NavSegment::Taken& taken = segment.taken.front();
        EXPECT_EQ(taken.selection.series, series);
        EXPECT_EQ(taken.selection.key, *c.expected);
        EXPECT_TRUE(taken.notify);
        EXPECT_TRUE(taken.keep);
        EXPECT_EQ(taken.viewPosition, PackedPosition(0, 0)) << "the view's grid position";
        EXPECT_FALSE(taken.withFusion) << "no valid correlations: no record";
        EXPECT_EQ(taken.slabMode, 0);
        EXPECT_EQ(taken.thickness, -1.0);
    }
}

TEST_F(PinnedNavigation, AColumnStepOverValidCorrelationsHandsTheNewStackOnAsTheBaseSeries)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr stacks = keeper.SeriesOf(PinnedNavThreeStacks());
    const SeriesPtr fused = keeper.SeriesOf(workspacetest::AxialStack("pinnednav.fused", 3, 2.0));
    using Registrations = workspacetest::OneCorrelationRegistrations;
    const auto correlation = correlationtest::Correlate(stacks->GetSeriesUID(), fused->GetSeriesUID());
    Registrations::Install(stacks.get(), fused.get(), correlation);
    // A failed ASSERT returns from the test at once, so the registrations are removed by a
    // destructor. It is declared after the series and the correlation and therefore runs before
    // they go; the registrations were installed with plain pointers to the series.
    struct Forget {
        ~Forget() { Registrations::Uninstall(); }
    } forget;
    FusionSettings record;
    // The record starts with the whole series as its base, with an empty key. The step has to
    // narrow that base to the stack it reaches, or the view would go on fusing with images it no
    // longer shows.
    record.SetSeriesPair({stacks, {}}, {fused, {}}, correlation);
    ASSERT_TRUE(record.IsCorrelationValid());

    pinnedtest::View3D volume;
    segment.Hold(volume);
    segment.fusionRecord = record;
    segment.Select(ImageSelection(stacks, {1, -1}));
    segment.Scroll(1, 2, 0);
    ASSERT_EQ(segment.taken.size(), 1u);
    const NavSegment::Taken& taken = segment.taken.front();
    EXPECT_EQ(taken.selection.key, (std::vector<std::int32_t>{2, -1}));
    ASSERT_TRUE(taken.withFusion);
    EXPECT_EQ(taken.fusionBase.series, stacks);
    EXPECT_EQ(taken.fusionBase.images.size(), 2u);
    // The order is compared as well as the count of two, so the base must list the images just as
    // the new selection does.
    EXPECT_EQ(taken.fusionBase.images, ImageSelection(stacks, {2, -1}).GetImageList()->GetImages())
        << "the images of the new stack";
}

TEST_F(PinnedNavigation, AColumnStepMovesOnlySectionAnd3DViewsAndYieldsToADimensionTarget)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(PinnedNavThreeStacks());
    segment.Select(ImageSelection(series, {1, -1}));

    // A section view steps through the keys too, and its position stays.
    segment.Scroll(1, 2, 1);
    ASSERT_EQ(segment.taken.size(), 1u);
    EXPECT_EQ(segment.taken.front().selection.key, (std::vector<std::int32_t>{2, -1}));
    EXPECT_DOUBLE_EQ(section.position, 50.0);

    // A curved-reformation view or a reprojection view is not moved.
    pinnedtest::CPRView cpr;
    pinnedtest::ReprojectionView reprojection;
    // Both a column step and a line step are tried on each view, since the two take different ways
    // through the segment.
    for (ISegmentView* view : std::vector<ISegmentView*>{&cpr, &reprojection}) {
        segment.taken.clear();
        segment.Hold(*view);
        segment.Scroll(1, 2, 1);
        segment.Scroll(1, 0, 1);
        EXPECT_TRUE(segment.taken.empty());
    }

    // A working area whose column steps go to a fused series leaves the step to the base, which
    // finds no images to step through here.
    NavTargetArea area;
    area.target = 1;
    workspacetest::AreaPane pane;
    pane.area = &area;
    section.pane = &pane;
    segment.Hold(section);
    segment.taken.clear();
    // The earlier steps left announcements behind; the list must be empty here for the check below
    // to tell a step of the base class from one of the pinned segment.
    segment.beforeMoves.clear();
    segment.Scroll(1, 2, 1);
    EXPECT_TRUE(segment.taken.empty());
    EXPECT_TRUE(segment.beforeMoves.empty()) << "the base step runs instead";
    // The pane is local to this test while the section belongs to the fixture, so the pointer is
    // taken back before the pane goes.
    section.pane = nullptr;

    // An image view steps as a 2D segment does, in every unit.
    pinnedtest::ImageView image;
    segment.Hold(image);
    segment.Scroll(1, 0, 1);
    segment.Scroll(1, 2, 1);
    EXPECT_TRUE(segment.taken.empty());
    // The list was last found empty after the step with a dimension target and hasn't been cleared
    // since, so it covers both steps of the image view.
    EXPECT_TRUE(segment.beforeMoves.empty()) << "an image view takes the base step";
}

// ------------------------------------------------------------------ through an analysis

class PinnedAnalysisNavigation : public PinnedNavigation {
protected:
    // The analysis view doesn't hold the image a step starts from: that is the one shown in the
    // attached segment's view. Its index among the images is also its index among the points,
    // where -1 marks an absent point.
    PinnedAnalysisNavigation()
    {
        for (std::int32_t i = 0; i < 5; ++i)
            images.push_back(seriesstandin::AsImage(seriesstandin::MakeImage(
                workspacetest::Axial(workspacetest::Uid("pinnednav.analysis", i + 1), i + 1, 1.0 * i))));
        analysis.images = images;
        analysis.points = {10, -1, -1, 40, 50};
        analysisView.analysis = &analysis;
        analysisView.attached = &attached;
        attached.Place(attachedView, {0, 0});
        attached.SetGrid({1, 1});
        segment.Hold(analysisView);
    }

    std::vector<ImagePtr> images;
    pinnedtest::Analysis analysis;
    pinnedtest::AnalysisView analysisView;
    workspacetest::TestSegment attached;
    workspacetest::StandInView attachedView;
};

TEST_F(PinnedAnalysisNavigation, AStepSkipsAbsentPointsAndStopsAtTheEnds)
{
    // The step goes to shown + delta and, if that point is absent, on in the same direction to the
    // next present one. From 3 by -2 it reaches 1, which is absent, and goes on to 0. Unlike keys
    // and ranges the result isn't limited to the ends: from 4 by 1 it would be 5, and nothing is
    // shown.
    struct Case {
        const char* name;
        std::int32_t shown;
        std::int32_t delta;
        std::int32_t expected; // -1: nothing shown
    };
    const Case cases[] = {
        {"over two absent points forward", 0, 1, 3},
        {"over two absent points backward", 3, -1, 0},
        {"two on", 3, 1, 4},
        {"over an absent point on to the first", 3, -2, 0},
        {"past the last point", 4, 1, -1},
        {"before the first point", 0, -1, -1},
        {"a large step", 0, 4, 4},
        {"far past the end", 0, 1000000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analysisView.shownImages.clear();
        attachedView.shown = images[static_cast<std::size_t>(c.shown)];
        segment.Scroll(c.delta, 0, 1);
        if (c.expected < 0) {
            EXPECT_TRUE(analysisView.shownImages.empty());
        } else {
            ASSERT_EQ(analysisView.shownImages.size(), 1u);
            EXPECT_EQ(analysisView.shownImages.front(), images[static_cast<std::size_t>(c.expected)]);
        }
    }
}

TEST_F(PinnedAnalysisNavigation, NothingIsShownWithoutAnImageOfTheAnalysisToStepFrom)
{
    // Backward from the fourth point every earlier one but the first is absent; with the first
    // absent too the step leaves the analysis.
    analysis.points = {-1, -1, -1, 40, 50};
    attachedView.shown = images[3];
    segment.Scroll(-1, 0, 1);
    EXPECT_TRUE(analysisView.shownImages.empty());

    // Three starts that give no index follow: no image shown, an image that isn't among those of
    // the analysis, and no attached segment. The shown images aren't cleared in between, so the
    // one check at the end covers them all.
    attachedView.shown = nullptr;
    segment.Scroll(1, 0, 1);
    attachedView.shown = seriesstandin::AsImage(
        seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("pinnednav.analysis", 99), 99, 9.0)));
    segment.Scroll(1, 0, 1);
    attachedView.shown = images[3];
    analysisView.attached = nullptr;
    segment.Scroll(1, 0, 1);
    EXPECT_TRUE(analysisView.shownImages.empty());
    EXPECT_EQ(ProfileCount(analysisView), 0u);
}

// ------------------------------------------------------------------ the selected point

TEST_F(PinnedNavigation, TheSelectedPointIsTheViewsOwnForSectionAnd3DViews)
{
    // Section and 3D views go to the point themselves, each being asked once; a waveform view is
    // neither asked to move nor redrawn.
    segment.GoToSelectedPoint();
    EXPECT_EQ(section.selectedPointMoves, 1);

    pinnedtest::View3D volume;
    segment.Hold(volume);
    segment.GoToSelectedPoint();
    EXPECT_EQ(volume.selectedPointMoves, 1);

    pinnedtest::WaveformView waveform;
    segment.Hold(waveform);
    segment.GoToSelectedPoint();
    EXPECT_EQ(waveform.selectedPointMoves, 0);
    EXPECT_EQ(waveform.invalidations, 0);
}

TEST_F(PinnedNavigation, AnImageMadeFromOtherImagesOnlyRedrawsForTheSelectedPoint)
{
    pinnedtest::ImageView imageView;
    imageView.shown = seriesstandin::AsImage(
        seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("pinnednav.derived", 1), 1, 0.0)));
    // The source reference is what marks the image as made from others. It must be added before
    // the call, which then asks the view for a single redraw.
    imageView.shown->AddSourceReference({imageView.shown->GetSopClassUid(), "1.2.826.0.1.3680043.10.543.121.9", -1});
    segment.Hold(imageView);
    segment.GoToSelectedPoint();
    EXPECT_EQ(imageView.invalidations, 1);
}

}
