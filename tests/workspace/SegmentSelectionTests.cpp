// What a segment reports and resets over its whole content: the stack a MATRIX selection names,
// the view settings of a view, the parts that a reset of view settings reaches in the segment and
// in its views, turning and flipping every image, and the per-cell measurement states.
#include "objectmodel/FusionSettings.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/MeasurementCellState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace selectiontest {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::LocalChangesView;
using workspacetest::SeriesPtr;
using workspacetest::Uid;

// Records the segment-wide resets and the bag handed to every image, and sets the measurement
// code's stale flag.
class RecordingSegment : public workspacetest::TestSegment {
public:
    // None of the recording overrides calls the base class. Each appends text with the state
    // number, so one comparison of the list checks which resets ran, in what order and with what
    // state, without an image set.
    void ResetZoomAndPanOfAll(std::int32_t state) override { calls.push_back("zoom and pan " + std::to_string(state)); }
    void ResetWindowLevelOfAll(bool includeThird, std::int32_t state) override
    {
        // The prefix appears only when the third preset is to go in the same call. A reset of
        // every part is expected to log "window/level 0" and then "third 0", so a combined call
        // would fail the comparison.
        calls.push_back(std::string("window/level ") + (includeThird ? "with third " : "") + std::to_string(state));
    }
    void ResetThirdPresetOfAll(std::int32_t state) override { calls.push_back("third " + std::to_string(state)); }
    void ResetInvertOfAll(std::int32_t state) override { calls.push_back("invert " + std::to_string(state)); }
    void ClearSubtractionOfAll() override { calls.emplace_back("subtraction"); }
    void ApplyViewSettings(const ImageData::ViewSettings& settings, bool reapply, bool replace,
                           const odm::Series* series, const odm::IStudy* study) override
    {
        // The copy outlives the call, so a test can examine the bag afterwards. The checks below
        // run on each call: it must merge and reapply rather than replace, and neither a series
        // nor a study may narrow it.
        bags.push_back(settings);
        EXPECT_TRUE(reapply);
        EXPECT_FALSE(replace);
        EXPECT_EQ(series, nullptr);
        EXPECT_EQ(study, nullptr);
    }
    // Setting the flag changes no state by itself; the next measurement look-up acts on it.
    void MarkMeasurementStatesStale() { m_measurementStatesStale = 1; }

    std::vector<std::string> calls;
    std::vector<ImageData::ViewSettings> bags;
};

// A 2 x 2 series: dimension 1 picks the stack (column), dimension 2 the row.
std::vector<seriesstandin::ImageSpec> TwoByTwo()
{
    std::vector<seriesstandin::ImageSpec> specs;
    // The quotient gives the stack and the remainder the row: i = 0 to 3 yields the keys {1, 1},
    // {1, 2}, {2, 1} and {2, 2}. The offsets 0.0 and 1.0 repeat in both stacks, so they cannot
    // tell the stacks apart.
    for (std::int32_t i = 0; i < 4; ++i)
        specs.push_back(Axial(Uid("selection", i + 1), i + 1, (i % 2) * 1.0, {i / 2 + 1, i % 2 + 1}));
    return specs;
}

// A value of -1 in the key marks an open dimension. Table columns count from 0 and dimension
// values from 1, so key {1, -1} with the selected view in column 1 must become {2, -1}.
TEST(SegmentSelection, AMatrixSelectionNamesTheSelectedStackOnlyWhenItHasAnOpenDimensionAndAnImage)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(TwoByTwo());
    struct Case {
        const char* name;
        std::vector<std::int32_t> key;
        PackedPosition selectedAt;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"open dimension, second stack", {1, -1}, {1, 0}, {2, -1}},
        {"no open dimension: unchanged", {1, 2}, {0, 0}, {1, 2}},
        {"the selected column holds no image: the stored key", {1, -1}, {2, 0}, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::TestSegment segment;
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series, c.key);
        // SetMode only stores the mode, so it has to come before the rebuild of the table.
        segment.SetMode(SegmentDisplayMode::Matrix);
        segment.RebuildPositionTable(-1, false);
        // Without this guard an empty table would let the last case pass for the wrong reason,
        // since no column would hold an image.
        ASSERT_TRUE(segment.GetImageAtPosition({0, 0}));
        workspacetest::StandInView selected;
        selected.selected = true;
        segment.Place(selected, c.selectedAt);
        // Three grid columns over two stacks put {2, 0} inside the grid but past the images, which
        // the last case needs.
        segment.SetGrid({3, 1});
        const ImageSelection selection = segment.GetImageSelection();
        EXPECT_EQ(selection.series, series);
        EXPECT_EQ(selection.key, c.expected);
    }
}

TEST(SegmentSelection, TheSettingsOfAViewAreAdaptedToItsWindow)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("adapt", 2, 1.0));
    workspacetest::TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.RebuildPositionTable(-1, false);
    ImageData::ViewSettings zoomed;
    zoomed.SetZoom(2.0);
    segment.ApplyViewSettingsToAll(zoomed, false);
    LocalChangesView view;
    // The view multiplies the zoom it is given by this factor, so the stored 2.0 must come out as
    // 2.0 * 0.5 = 1.0.
    view.windowScale = 0.5;
    segment.Place(view, {0, 1});
    segment.SetGrid({1, 2});

    ImageData::ViewSettings atPosition;
    // This look-up is given a position and no view, so it must answer the stored zoom even though
    // a scaling view sits in that cell.
    segment.GetViewSettingsAt(atPosition, {0, 1}, false);
    double zoom = 0.0;
    ASSERT_TRUE(atPosition.GetZoom(zoom));
    EXPECT_DOUBLE_EQ(zoom, 2.0) << "the set keeps the zoom of no window";

    ImageData::ViewSettings ofView;
    // Naming the view instead of its position is what brings in AdaptViewSettingsToView.
    segment.GetViewSettingsOfView(ofView, &view, false);
    ASSERT_TRUE(ofView.GetZoom(zoom));
    EXPECT_DOUBLE_EQ(zoom, 1.0);
}

TEST(SegmentSelection, AResetOfViewSettingPartsReachesTheNamedPartsOfTheSegmentAndOfEveryView)
{
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::uint32_t flags;
        Calls segmentCalls;
        // Expected rest of the view's initial 0x3F. Flag 0x04 leaves 0x3B, while 0x40 lies outside
        // those six bits, so the view keeps them all although the segment resets several parts.
        std::uint32_t viewChangesLeft;
    };
    const Case cases[] = {
        {"0x40: everything but the third preset",
         0x40,
         {"zoom and pan 0", "window/level 0", "invert 0", "subtraction"},
         0x3F & ~0x40U},
        {"0x01: pan alone is no segment reset", 0x01, {}, 0x3E},
        {"0x03: zoom and pan", 0x03, {"zoom and pan 0"}, 0x3C},
        {"0x04: window/level without the third preset", 0x04, {"window/level 0"}, 0x3B},
        {"0x08: the third preset alone", 0x08, {"third 0"}, 0x37},
        {"0x30: invert and subtraction", 0x30, {"invert 0", "subtraction"}, 0x0F},
        {"0xffff: every part", 0xFFFF, {"zoom and pan 0", "window/level 0", "third 0", "invert 0", "subtraction"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded calls and cleared bits accumulate, so each case starts with a new segment and
        // new views.
        RecordingSegment segment;
        LocalChangesView first;
        LocalChangesView second;
        // No grid size is set, so both views must be reached merely because they were placed.
        segment.Place(first, {0, 0});
        segment.Place(second, {0, 1});
        segment.ResetViewSettingParts(c.flags);
        EXPECT_EQ(segment.calls, c.segmentCalls);
        for (const LocalChangesView* view : {&first, &second}) {
            // The braces build a list with one element, not a vector of that size. Each view must
            // therefore be asked exactly once, with the flags passed on unaltered.
            EXPECT_EQ(view->resets, std::vector<std::uint32_t>{c.flags});
            EXPECT_EQ(view->localChanges, c.viewChangesLeft);
        }
    }
}

// Over a real image set: the images lose zoom, invert and their plain preset either way; the
// segment's common third preset survives the reset of all parts and goes only with its own bit.
TEST(SegmentSelection, AResetOfAllPartsKeepsTheCommonThirdPreset)
{
    struct Case {
        std::uint32_t flags;
        bool thirdKept;
    };
    const Case cases[] = {{MarkBits(SettingsMark::ResetAll), true}, {kEverySettingsMark, false}};
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("reset parts", 2, 1.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        workspacetest::TestSegment segment;
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        segment.RebuildPositionTable(-1, false);
        ImageData::WindowLevelPreset plain;
        plain.width = 400.0;
        plain.centre = 40.0;
        plain.kind = ImageData::WindowLevelPreset::kKindUser;
        ImageData::WindowLevelPreset third = plain;
        // Only the width differs from the plain preset, so reading 1500 at the end proves that the
        // third preset itself survived and not the plain one with its 400.
        third.width = 1500.0;
        ImageData::ViewSettings changed;
        changed.SetZoom(2.0);
        changed.SetInverted(true);
        changed.SetWindowLevelPreset(plain);
        changed.SetThirdPreset(third);
        segment.ApplyViewSettingsToAll(changed, false);

        segment.ResetViewSettingParts(c.flags);
        for (std::int32_t row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            ImageData::ViewSettings settings;
            segment.GetViewSettingsAt(settings, {0, row}, false);
            double zoom = 0.0;
            // The result of the getter is ignored. The variable starts at 0.0, and the inverted
            // flag below at true, so a getter that wrote nothing would fail the check.
            settings.GetZoom(zoom);
            EXPECT_DOUBLE_EQ(zoom, 1.0);
            bool inverted = true;
            settings.GetInverted(inverted);
            EXPECT_FALSE(inverted);
            ImageData::WindowLevelPreset preset;
            EXPECT_FALSE(settings.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Plain, preset));
        }
        // The common settings are read separately from those of the images, because the two kinds
        // of reset differ only in what they leave here.
        const ImageData::ViewSettings common = segment.GetImageSetConst().GetCommonSettings();
        ImageData::WindowLevelPreset preset;
        EXPECT_FALSE(common.GetWindowLevelPreset(ImageData::ViewSettings::Slot::Plain, preset));
        // This must stop the test on a mismatch, as the preset's width means something only after
        // a successful read.
        ASSERT_EQ(common.GetThirdPreset(preset), c.thirdKept);
        if (c.thirdKept) {
            EXPECT_DOUBLE_EQ(preset.width, 1500.0);
        }
    }
}

// Turning or flipping must not disturb other settings, so the test examines the bag handed to the
// images instead of the images themselves.
TEST(SegmentSelection, AnOrientationOperationMergesOnlyTheOrientationIntoEveryImage)
{
    struct Case {
        std::int32_t operation;
        // The code expected after one operation from the default. Operation 1, for example, leads
        // from 0 to 2, and operation 0 still has to send a bag that carries orientation 0.
        std::int32_t orientation;
    };
    // From the default code 0: a quarter turn either way and the two flips.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 6}, {3, 5}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        RecordingSegment segment;
        segment.ApplyOrientationOperation(
            static_cast<ImageData::ImageProcessingType::OrientationOperation>(c.operation));
        // Reading the front of an empty vector is undefined, so a missing bag has to end the test
        // here.
        ASSERT_EQ(segment.bags.size(), 1u);
        const ImageData::ViewSettings& bag = segment.bags.front();
        ImageData::ImageProcessingType processing;
        ASSERT_TRUE(bag.GetProcessingType(processing));
        EXPECT_TRUE(processing.orientationSet);
        EXPECT_EQ(processing.orientation, c.orientation);
        // The merge would carry over whatever else the bag held, so zoom and pan, inversion,
        // presets and alignment must all be unset.
        EXPECT_TRUE(bag.IsEmptyFor(ImageData::ViewSettings::kZoomAndPan | ImageData::ViewSettings::kInverted |
                                   ImageData::ViewSettings::kPresets | ImageData::ViewSettings::kAlignment));
        EXPECT_FALSE(bag.resetAll);
    }
}

// Nothing was shown in this segment, so the answer must be a record with empty series and no
// correlation rather than a failure.
TEST(SegmentSelection, ASegmentWithoutFusionAnswersTheDefaultRecord)
{
    workspacetest::TestSegment segment;
    const FusionSettings settings = segment.GetFusionSettings();
    EXPECT_FALSE(settings.GetBaseSeries().series);
    EXPECT_FALSE(settings.GetFusedSeries().series);
    EXPECT_FALSE(settings.GetFusedCorrelation());
}

// Three images stand under a grid of one column and two rows. The views cover table rows 0 and 1,
// and row 2 is reached only by scrolling.
class MeasurementStates : public ::testing::Test {
protected:
    MeasurementStates()
    {
        series = keeper.SeriesOf(workspacetest::AxialStack("measure", 3, 1.0));
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
        segment.RebuildPositionTable(-1, false);
        segment.Place(top, {0, 0});
        segment.Place(bottom, {0, 1});
        segment.SetGrid({1, 2});
    }

    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    RecordingSegment segment;
    workspacetest::StandInView top;
    workspacetest::StandInView bottom;
    // The states are looked up by address. Both integers hold 0, so a look-up that compared values
    // instead would mix the two measurements up.
    const int measurement = 0;
    const int otherMeasurement = 0;
};

TEST_F(MeasurementStates, AStateIsMadeOnlyWhenAskedAndThenFoundAgain)
{
    // The last argument says whether a missing state may be made. With false the answer is null
    // and the cell has to stay empty.
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &measurement, false), nullptr);
    EXPECT_TRUE(segment.GetPositionTable().At(0, 1).measurementStates.empty()) << "a look-up inserts nothing";

    MeasurementCellState* made = segment.GetMeasurementViewState(&bottom, &measurement, true);
    ASSERT_NE(made, nullptr);
    // An index of -1 stands for not drawn yet, the value a stale state also returns to.
    EXPECT_EQ(made->index, -1);
    EXPECT_EQ(made->values, nullptr);
    EXPECT_FALSE(made->label);
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &measurement, false), made);
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &measurement, true), made) << "made once";
    EXPECT_EQ(segment.GetMeasurementViewState(&top, &measurement, false), nullptr) << "another cell";
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &otherMeasurement, false), nullptr);

    // A magnifier nested in the bottom view shares its cell.
    workspacetest::StandInView nested;
    // The nested view is never placed itself; its cell is found through its host.
    nested.host = &bottom;
    EXPECT_EQ(segment.GetMeasurementViewState(&nested, &measurement, false), made);

    // Scrolling on moves the same view to the next cell.
    segment.SetScroll({0, 1});
    // The cell is the view's grid position plus the scroll position: {0, 0} + {0, 1} is the cell
    // {0, 1} that the bottom view had before.
    EXPECT_EQ(segment.GetMeasurementViewState(&top, &measurement, false), made);
}

// Every request here passes true, so a null answer shows that the cell was refused and not merely
// that no state existed.
TEST_F(MeasurementStates, AViewOutsideTheGridOrOverNoCellHasNoState)
{
    workspacetest::StandInView outside;
    // The grid has one column, so column 1 is already outside it.
    segment.Place(outside, {1, 0});
    EXPECT_EQ(segment.GetMeasurementViewState(&outside, &measurement, true), nullptr) << "beyond the grid";
    EXPECT_EQ(segment.GetMeasurementViewState(nullptr, &measurement, true), nullptr);
    workspacetest::StandInView unplaced;
    EXPECT_EQ(segment.GetMeasurementViewState(&unplaced, &measurement, true), nullptr) << "not in the grid";
    // The bottom view now points at row 1 + 2 = 3, while the table ends at row 2.
    segment.SetScroll({0, 2});
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &measurement, true), nullptr) << "below the table";
    // A refused request must not leave an entry behind in some other cell either.
    for (std::int32_t row = 0; row < segment.GetTableRows(); ++row)
        EXPECT_TRUE(segment.GetPositionTable().At(0, row).measurementStates.empty()) << row;
}

TEST_F(MeasurementStates, TheStaleFlagSendsEveryStateOfEveryCellBackToNotDrawnOnce)
{
    MeasurementCellState* upper = segment.GetMeasurementViewState(&top, &measurement, true);
    // A different cell and a different measurement from the first state, so that a renewal limited
    // to either one would be noticed.
    MeasurementCellState* lower = segment.GetMeasurementViewState(&bottom, &otherMeasurement, true);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // Any index other than -1 will do; it makes the states look drawn, so that going back to -1
    // can be seen.
    upper->index = 3;
    lower->index = 4;
    segment.MarkMeasurementStatesStale();
    // Any look-up, even one that finds nothing, renews every cell.
    EXPECT_EQ(segment.GetMeasurementViewState(&top, &otherMeasurement, false), nullptr);
    EXPECT_EQ(upper->index, -1);
    EXPECT_EQ(lower->index, -1);

    // A second renewal would turn this 5 into -1, so its survival shows that the first look-up
    // consumed the flag.
    lower->index = 5;
    EXPECT_EQ(segment.GetMeasurementViewState(&bottom, &otherMeasurement, false), lower);
    EXPECT_EQ(lower->index, 5) << "the flag was cleared";
}

}
