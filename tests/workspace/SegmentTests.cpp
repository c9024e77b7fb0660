// The segment's own queries: views by grid position, the selected, active and first views, the
// common study, the multi-frame cache, cine pauses, the value-ratio sides, the view grids and
// what destruction leaves in the panes.
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "settings/ModalitySettings.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/SyncAllViewsScope.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::StandInPane;
using workspacetest::StandInView;
using workspacetest::TestSegment;

TEST(Segment, WithoutViewsNothingIsFoundAndTheOutPositionStays)
{
    TestSegment segment;
    // A start value that no lookup here could produce, so a write to the out position would show.
    PackedPosition out{7, 8};
    EXPECT_EQ(segment.GetSelectedView(&out, true), nullptr);
    EXPECT_EQ(segment.GetActiveView(true, &out), nullptr);
    EXPECT_EQ(segment.GetViewAtOrAfter(false, &out), nullptr);
    EXPECT_EQ(out, PackedPosition(7, 8));
    EXPECT_EQ(segment.FindView({0, 0}), nullptr);
}

TEST(Segment, TheSynchronisationFallbackWritesTheGridPositionOfTheViewItGives)
{
    struct Case {
        bool syncAllViews;
        PackedPosition followed;
        PackedPosition expected;
    };
    // Following every view leaves the key empty: the first view of the grid is taken.
    for (const Case c : {Case{false, {1, 0}, {1, 0}}, Case{true, {1, 0}, {0, 0}}, Case{false, {5, 5}, {0, 0}}}) {
        StandInView views[2];
        TestSegment segment;
        segment.Place(views[0], {0, 0});
        segment.Place(views[1], {1, 0});
        segment.SetGrid({2, 1});
        // The scope object lives to the end of the loop body, so the setting covers both the
        // storing of the key and the lookups below.
        const workspacetest::SyncAllViewsScope allViews{c.syncAllViews};
        segment.LeadSyncGroup().SetSyncViewKey(c.followed);
        PackedPosition out{7, 8};
        // No view is selected, and without the fallback flag the synchronisation key is not
        // consulted: the result is null and the out position keeps its start value.
        EXPECT_EQ(segment.GetSelectedView(&out, false), nullptr);
        EXPECT_EQ(out, PackedPosition(7, 8));
        // Both views stand in row 0, so the expected column is also the index into the array.
        EXPECT_EQ(segment.GetSelectedView(&out, true), &views[c.expected.column]);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Segment, TwoViewsAtOneGridPositionGiveTheSmallerAddress)
{
    StandInView views[2];
    TestSegment segment;
    // Array elements have rising addresses. The higher one is placed first, so a lookup that went
    // by order of placing would return views[1] and fail.
    segment.Place(views[1], {0, 0});
    segment.Place(views[0], {0, 0});
    segment.SetGrid({1, 1});
    EXPECT_EQ(segment.FindView({0, 0}), &views[0]);
    PackedPosition out;
    EXPECT_EQ(segment.GetViewAtOrAfter(false, &out), &views[0]);
    EXPECT_EQ(out, PackedPosition(0, 0));
}

TEST(Segment, TheActiveViewSkipsEmptyViewsWhenAsked)
{
    StandInView selected;
    StandInView filled;
    selected.selected = true;
    workspacetest::SeriesKeeper keeper;
    // An image is what makes a view count as filled; the selected view is left without one.
    filled.shown = workspacetest::ImagesOf(keeper.SeriesOf(workspacetest::AxialStack("active", 1, 1.0)))[0];
    TestSegment segment;
    segment.Place(selected, {0, 0});
    segment.Place(filled, {0, 1});
    segment.SetGrid({1, 2});
    PackedPosition out;
    EXPECT_EQ(segment.GetActiveView(false, &out), &selected);
    // Asked for a view with an image, the lookup passes over the selected but empty view and also
    // reports the position of the one it settles on.
    EXPECT_EQ(segment.GetActiveView(true, &out), &filled);
    EXPECT_EQ(out, PackedPosition(0, 1));
}

TEST(Segment, TheCommonStudyIsTheOnlyOwnerOfTheEntries)
{
    workspacetest::SeriesKeeper keeper;
    const auto study = seriesstandin::RecordingStudy::Make();
    const auto other = seriesstandin::RecordingStudy::Make();
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("common", 1, 1.0), study);
    const SeriesPtr foreign = keeper.SeriesOf(workspacetest::AxialStack("foreign", 1, 1.0), other);
    TestSegment segment;
    EXPECT_EQ(segment.GetCommonStudy(), nullptr);
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    EXPECT_EQ(segment.GetCommonStudy().get(), study.get());
    auto images = workspacetest::ImagesOf(series);
    images.push_back(workspacetest::ImagesOf(foreign)[0]);
    // The series passed along is still the first one, so the null result below must come from the
    // owners of the entries and not from that series.
    segment.Show(std::make_unique<CImageSet>(images), series);
    EXPECT_EQ(segment.GetCommonStudy(), nullptr);
}

TEST(Segment, MultiFrameImagesAreDetectedOnceBetweenRebuilds)
{
    workspacetest::SeriesKeeper keeper;
    auto specs = workspacetest::AxialStack("frames", 2, 1.0);
    // One image with several source frames is enough for the whole segment to count as
    // multi-frame; the first image keeps its default.
    specs[1].sourceFrames = 4;
    const SeriesPtr series = keeper.SeriesOf(specs);
    TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.RebuildPositionTable(-1, false);
    EXPECT_TRUE(segment.HasMultiFrameImages());
    EXPECT_TRUE(segment.HasMultiFrameImages());
    // The second query is answered from the cached result. Rebuilding the position table drops
    // that result, so the next query detects again and the count goes to 2.
    EXPECT_EQ(segment.detections, 1);
    segment.RebuildPositionTable(-1, false);
    EXPECT_TRUE(segment.HasMultiFrameImages());
    EXPECT_EQ(segment.detections, 2);
}

TEST(Segment, PausedCineResumesInEveryViewAlsoWhenAnExceptionPasses)
{
    StandInView running;
    StandInView stopped;
    StandInView idle;
    // Only this view has both cine flags set. The idle one is playing but not running, which is
    // not enough for the pause to suspend it.
    running.cinePlaying = running.cineRunning = true;
    idle.cinePlaying = true;
    TestSegment segment;
    segment.Place(running, {0, 0});
    segment.Place(stopped, {0, 1});
    segment.Place(idle, {0, 2});
    try {
        // The pause must be held in a named object: its destruction resumes the cine. When the
        // exception leaves the block, it is destroyed before the handler runs, so the resumption
        // can be counted afterwards.
        const CinePause pause = segment.PauseCine();
        EXPECT_EQ(pause.size(), 1u);
        EXPECT_EQ(running.suspensions, 1);
        EXPECT_EQ(running.resumptions, 0);
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(running.resumptions, 1);
    EXPECT_EQ(stopped.suspensions + idle.suspensions, 0);
}

// The value-ratio measurement of the test thread: both regions accept every view.
class RecordingRatio : public IValueRatio, public workspacetest::WorkspaceNeighbours {
public:
    struct Region : IMeasuredRegion {
        // With every view accepted, the choice of a view depends on the plane or on the address
        // order alone.
        bool AcceptsView(const ISegmentView&) const override { return true; }
    };
    bool IsClosed() const override { return closed; }
    Side GetSide(int side) const override { return sides[side]; }
    void SetSide(const std::shared_ptr<IMeasuredRegion>& region, ISegmentView* view) override
    {
        // The region's identity picks the side and only its view changes; the region and plane
        // stay as the test set them.
        for (Side& side : sides)
            if (side.region == region)
                side.view = view;
    }
    // One object serves both as the neighbour installed for the test and as the ratio it hands
    // out, so the test can read the sides directly.
    IValueRatio& GetThreadValueRatio() override { return *this; }

    bool closed = false;
    Side sides[2];
};

TEST(Segment, TheValueRatioSideMovesToTheViewOfItsPlane)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("ratio", 2, 1.0));
    // The setting is changed twice below, so its value is kept here and put back at the end for
    // the tests that follow.
    const bool onEachSlice = Settings::GetSlabsSlabOnEachSlice();
    auto ratio = std::make_shared<RecordingRatio>();
    workspacetest::UseWorkspaceNeighbours(ratio);
    StandInView views[2];
    TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.RebuildPositionTable(-1, false);
    segment.Place(views[0], {0, 0});
    segment.Place(views[1], {0, 1});
    segment.SetGrid({1, 2});
    zolib::Plane second;
    // This plane belongs to the second view, while the side is started on the first one. That
    // mismatch is what the update has to resolve.
    ASSERT_TRUE(segment.GetImagePlaneOfView(&views[1], second));

    for (const bool setting : {true, false}) {
        SCOPED_TRACE(setting ? "slab on each slice" : "consecutive slabs");
        Settings::SetSlabsSlabOnEachSlice(setting);
        // Each pass starts again from views[0] with a new region, so the move made with the
        // setting on does not carry over into the pass with it off.
        ratio->sides[0] = {std::make_shared<RecordingRatio::Region>(), &views[0], second};
        segment.UpdateValueRatio();
        // With the setting the side follows its plane; without it the first accepting view in
        // address order takes it.
        EXPECT_EQ(ratio->sides[0].view, setting ? &views[1] : &views[0]);
    }
    ratio->closed = true;
    ratio->sides[0].view = &views[1];
    // With the setting off an open ratio would go to views[0], as the second pass showed. The side
    // staying on views[1] therefore proves that a closed ratio is left alone.
    Settings::SetSlabsSlabOnEachSlice(false);
    segment.UpdateValueRatio();
    EXPECT_EQ(ratio->sides[0].view, &views[1]);
    workspacetest::UseWorkspaceNeighbours(nullptr);
    Settings::SetSlabsSlabOnEachSlice(onEachSlice);
}

TEST(Segment, DestructionLeavesAPaneThatShowsAnotherSegmentAlone)
{
    StandInPane mine;
    StandInPane taken;
    TestSegment other;
    {
        TestSegment segment;
        segment.AddPane(mine);
        segment.AddPane(taken);
        // This pane was added to the segment but now shows another one. The destructor at the end
        // of the block may clear just the panes that still show the dying segment.
        taken.SetSegment(&other);
    }
    EXPECT_EQ(mine.segment, nullptr);
    EXPECT_EQ(taken.segment, &other);
}

TEST(Segment, StackGridsListViewsAndAFollowerSetsViewsFacingPinnedOnesBelow)
{
    StandInView primaryViews[3];
    StandInView views[3];
    StandInPane primaryPane;
    StandInPane pane;
    for (int i = 0; i < 3; ++i) {
        // Both panes list their views in the same order, so view i of the follower faces view i of
        // the primary.
        primaryPane.views.push_back(&primaryViews[i]);
        pane.views.push_back(&views[i]);
    }
    TestSegment pinnedOwner;
    primaryViews[1].pinState = PinState::ByUser;
    // The pinned view shows a segment other than the primary, so it takes no part in the primary's
    // display.
    primaryViews[1].segment = &pinnedOwner;
    TestSegment primary;
    primary.AddPane(primaryPane);
    TestSegment segment;
    segment.AddPane(pane);

    segment.BuildStackViewGrid();
    // Three views are listed in one column, so the last stands in row 2 and the grid has size {1,
    // 3}.
    EXPECT_EQ(segment.GetViewGridPosition(&views[2]), PackedPosition(0, 2));
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 3));

    segment.Follow(primary, true);
    segment.BuildFollowerViewGrid();
    // The view facing the pinned one stands below the grid, showing nothing of it.
    EXPECT_EQ(segment.GetViewGridPosition(&views[0]), PackedPosition(0, 0));
    // The views not facing a pin close up: views[0] keeps row 0 and views[2] moves from row 2 to
    // row 1. views[1] gets row 2, just outside a grid of two rows.
    EXPECT_EQ(segment.GetViewGridPosition(&views[2]), PackedPosition(0, 1));
    EXPECT_EQ(segment.GetViewGridPosition(&views[1]), PackedPosition(0, 2));
    EXPECT_EQ(segment.GetGridSize(), PackedPosition(1, 2));
}

TEST(Segment, APackedPositionHoldsTheColumnLowAndTheRowHigh)
{
    struct Case {
        PackedPosition position;
        std::uint64_t packed;
    };
    // In the last case column -3 is FFFFFFFD in the low half and row 5 is 00000005 in the high
    // half; the sign of the column must not spill into the row.
    const Case cases[] = {
        {{1, 2}, 0x0000000200000001u},
        {{-1, -1}, 0xFFFFFFFFFFFFFFFFu},
        {{-3, 5}, 0x00000005FFFFFFFDu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.position.Packed(), c.packed);
        EXPECT_EQ(PackedPosition::FromPacked(c.packed), c.position);
    }
}

TEST(Segment, TheDefaultSlabModeComesFromTheSeriesThenFromItsModality)
{
    workspacetest::SeriesKeeper keeper;
    TestSegment segment;
    // Without a series there is nothing to take a mode from, and the answer is 0.
    EXPECT_EQ(segment.GetDefaultSlabMode(), 0);
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("mode", 2, 1.0));
    series->SetModality("PT");
    segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    // The stored mode is kept for the restore at the end, and the test value is chosen to differ
    // from it: 2 if 3 is stored, otherwise 3. An outdated cached value would therefore fail.
    const int stored = Settings::GetModalitySlabMode("PT");
    // A mode stored for the modality is offered at once, without a restart.
    Settings::SetModalitySlabMode("PT", stored == 3 ? 2 : 3);
    EXPECT_EQ(segment.GetDefaultSlabMode(), stored == 3 ? 2 : 3);
    // A mode remembered by the series itself goes before the one stored for its modality.
    series->SetRememberedSlabMode(1);
    EXPECT_EQ(segment.GetDefaultSlabMode(), 1);
    Settings::SetModalitySlabMode("PT", stored);
}

TEST(Segment, AKeyIsAdjustedToTheStackOfAnImage)
{
    workspacetest::SeriesKeeper keeper;
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::int32_t i = 0; i < 6; ++i) {
        // The six images form two stacks of three: i = 4 gives index {2, 2} at position 1.
        auto spec =
            workspacetest::Axial(workspacetest::Uid("adjust", i + 1), i + 1, (i % 3) * 1.0, {i / 3 + 1, i % 3 + 1});
        spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
        specs.push_back(spec);
    }
    const SeriesPtr series = keeper.SeriesOf(specs);
    struct Case {
        const char* name;
        std::vector<std::int32_t> key;
        std::vector<std::int32_t> index;
        std::vector<std::int32_t> expected;
    };
    // An entry of -1 is open and fits any index. Key {1, -1} holds {1, 3}, but not {2, 3}, since 1
    // differs from 2; it then becomes {-1, 3}, keeping the image's second index.
    const Case cases[] = {
        {"a key that holds the image stays", {1, -1}, {1, 3}, {1, -1}},
        {"another stack's image: the first splitting dimension is left open", {1, -1}, {2, 3}, {-1, 3}},
        {"an empty key", {}, {2, 2}, {-1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is adjusted in place, so each case works on a copy.
        std::vector<std::int32_t> key = c.key;
        CSegment::AdjustKeyToImage(key, series, c.index);
        EXPECT_EQ(key, c.expected);
    }
    std::vector<std::int32_t> key = {1, -1};
    // Without a series there are no dimensions to adjust to, and the key is emptied.
    CSegment::AdjustKeyToImage(key, nullptr, {1, 1});
    EXPECT_TRUE(key.empty());
}

TEST(Segment, TheViewShowingAnImageMustStandInTheGrid)
{
    workspacetest::SeriesKeeper keeper;
    const auto images = workspacetest::ImagesOf(keeper.SeriesOf(workspacetest::AxialStack("showing", 2, 1.0)));
    StandInView inside;
    StandInView below;
    inside.shown = images[0];
    below.shown = images[1];
    TestSegment segment;
    segment.Place(inside, {0, 0});
    segment.Place(below, {0, 1});
    // The grid covers just {0, 0}. The view in row 1 is placed and shows its image, yet lies
    // outside, so it is not found.
    segment.SetGrid({1, 1});
    EXPECT_EQ(segment.FindViewShowingImage(images[0]), &inside);
    EXPECT_EQ(segment.FindViewShowingImage(images[1]), nullptr);
    EXPECT_EQ(segment.FindViewShowingImage(nullptr), nullptr);
}

}
