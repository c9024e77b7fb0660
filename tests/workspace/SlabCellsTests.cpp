// Slab cells over synthetic stacks with known positions: consecutive slabs and slabs on each
// slice, reversed stacks, the range functions, images left out of slabs, and the matrix builds
// with their compaction.
#include "settings/CachedGetters.h"
#include "settings/SettingsCache.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::TestSegment;
using workspacetest::Uid;

class SlabCells : public ::testing::Test {
protected:
    SlabCells() : m_onEachSlice(Settings::GetSlabsSlabOnEachSlice()) {}
    ~SlabCells() override { Settings::SetSlabsSlabOnEachSlice(m_onEachSlice); }

    // The segment shows the series' images in the given order (ascending when not reversed).
    void Show(const SeriesPtr& series, bool reversed, std::vector<std::int32_t> key = {})
    {
        images = workspacetest::ImagesOf(series);
        if (reversed)
            std::reverse(images.begin(), images.end());
        segment.Show(std::make_unique<CImageSet>(images), series, std::move(key));
    }
    // The heights of the images of a cell's slab, sorted.
    static std::vector<double> Heights(const PositionCell& cell)
    {
        std::vector<double> heights;
        for (const ImagePtr& image : cell.slabImages)
            heights.push_back(image->GetImagePosition().value.z);
        std::sort(heights.begin(), heights.end());
        return heights;
    }
    std::vector<std::vector<double>> AllHeights() const
    {
        std::vector<std::vector<double>> result;
        for (std::int32_t row = 0; row < segment.GetColumnLength(0); ++row)
            result.push_back(Heights(segment.GetPositionTable().At(0, row)));
        return result;
    }

    workspacetest::SeriesKeeper keeper;
    std::vector<ImagePtr> images;
    TestSegment segment;

private:
    bool m_onEachSlice;
};

TEST_F(SlabCells, ConsecutiveSlabsStartAtTheFirstImage)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    Show(keeper.SeriesOf(workspacetest::AxialStack("consecutive", 10, 1.0)), false);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 3.0);
    // Image 3 lies exactly 3 mm above the first: it starts the second slab.
    EXPECT_EQ(segment.RebuildPositionTable(3, false), PackedPosition(0, 1));
    const std::vector<std::vector<double>> expected = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}};
    EXPECT_EQ(AllHeights(), expected);

    // At the maximum thickness one slab holds all, the image on the high bound included.
    segment.SetSlabState(1, segment.GetMaxSlabThickness());
    EXPECT_EQ(segment.RebuildPositionTable(9, false), PackedPosition(0, 0));
    ASSERT_EQ(segment.GetTableRows(), 1);
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 0)).size(), 10u);
}

TEST_F(SlabCells, OnlyTheCellsOfTheTableAnswerForAnImage)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    Show(keeper.SeriesOf(workspacetest::AxialStack("answer", 10, 1.0)), false);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 3.0);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetTableRows(), 4);
    // Slabs of 3 mm show the member nearest their centres (1.5, 4.5, 7.5 and 10.5 mm): images
    // 1, 4, 7 and 9. Any other image is shown by no cell, whatever the table held before.
    struct Case {
        std::size_t image;
        PackedPosition expected;
    };
    const Case cases[] = {{1, {0, 0}}, {4, {0, 1}}, {7, {0, 2}}, {9, {0, 3}},
                          {0, PackedPosition::None()}, {5, PackedPosition::None()}, {8, PackedPosition::None()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(segment.GetPositionOfImage(images[c.image]), c.expected);
    }
}

TEST_F(SlabCells, OnEachSliceEveryImageHasItsOwnOverlappingSlab)
{
    Settings::SetSlabsSlabOnEachSlice(true);
    Show(keeper.SeriesOf(workspacetest::AxialStack("each", 10, 1.0)), false);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(3, 3.0);
    EXPECT_EQ(segment.RebuildPositionTable(5, false), PackedPosition(0, 5));
    ASSERT_EQ(segment.GetTableRows(), 10);
    for (std::int32_t row = 0; row < 10; ++row)
        EXPECT_EQ(segment.GetImageIndexAt({0, row}), row);
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 5)), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 0)), (std::vector<double>{0, 1}));
}

TEST_F(SlabCells, AReversedStackFindsAPointBetweenSlicesInTheRightCell)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    Show(keeper.SeriesOf(workspacetest::AxialStack("reversed", 10, 1.0)), true);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(2, 3.0);
    segment.RebuildPositionTable(-1, false);
    // From the top: 9 8 7, 6 5 4, 3 2 1, 0.
    const std::vector<std::vector<double>> expected = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0}};
    ASSERT_EQ(AllHeights(), expected);
    const PositionCell& middle = segment.GetPositionTable().At(0, 1);
    ASSERT_TRUE(middle.contains);
    EXPECT_TRUE(middle.contains(4.5));
    EXPECT_FALSE(segment.GetPositionTable().At(0, 0).contains(4.5));
    EXPECT_FALSE(segment.GetPositionTable().At(0, 2).contains(4.5));
}

TEST_F(SlabCells, TheDistanceIsMeasuredToTheNearerBound)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    Show(keeper.SeriesOf(workspacetest::AxialStack("distance", 10, 1.0)), false);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 3.0);
    segment.RebuildPositionTable(-1, false);
    const PositionCell& first = segment.GetPositionTable().At(0, 0); // [0, 3)
    ASSERT_TRUE(first.distance);
    struct Case {
        double x;
        std::int32_t state;
        double distance;
    };
    const Case cases[] = {{-2.0, PointDistance::kOutside, 2.0},
                          {1.0, PointDistance::kInside, 0.0},
                          {3.0, PointDistance::kOutside, 0.0},
                          {4.5, PointDistance::kOutside, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const PointDistance answer = first.distance(c.x);
        EXPECT_EQ(answer.state, c.state);
        EXPECT_DOUBLE_EQ(answer.distance, c.distance);
    }
}

TEST_F(SlabCells, ImagesWithoutGeometryAndImagesAwaitingReplacement)
{
    Settings::SetSlabsSlabOnEachSlice(true);
    auto specs = workspacetest::AxialStack("status", 5, 1.0);
    specs.push_back(Axial(Uid("status", 6), 6, std::nullopt));
    const SeriesPtr series = keeper.SeriesOf(specs);
    Show(series, false);
    // Image 1 waits for its replacement: slabs pass it over.
    images[1]->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::WaitingForReplacement);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 5.0);
    EXPECT_EQ(segment.RebuildPositionTable(5, false), PackedPosition(0, 5));
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 2)), (std::vector<double>{0, 2, 3, 4}));
    const PositionCell& alone = segment.GetPositionTable().At(0, 5);
    EXPECT_EQ(alone.imageIndex, 5);
    EXPECT_FALSE(alone.contains);
}

// A series of two stacks (dimension 0) of six slices (dimension 1, the position).
SeriesPtr TwoStacks(workspacetest::SeriesKeeper& keeper, std::int32_t secondStackSlices)
{
    std::vector<seriesstandin::ImageSpec> specs;
    std::int32_t number = 0;
    for (std::int32_t stack = 0; stack < 2; ++stack) {
        const std::int32_t slices = stack == 0 ? 6 : secondStackSlices;
        for (std::int32_t slice = 1; slice <= slices; ++slice) {
            ++number;
            auto spec = Axial(Uid("stacks", number), number, slice * 1.0, {stack + 1, slice});
            spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
            specs.push_back(spec);
        }
    }
    return keeper.SeriesOf(specs);
}

TEST_F(SlabCells, AMatrixBuildDropsRowsThatWentIntoOtherSlabs)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    const SeriesPtr series = TwoStacks(keeper, 6);
    ASSERT_EQ(series->GetPositionDimension(), 1);
    Show(series, false, {1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.SetSlabState(1, 3.0);
    // Entry 4 is stack 1, slice 5: in the second slab of the first column.
    ASSERT_EQ(images[4]->GetDimensionIndexValues(), (std::vector<std::int32_t>{1, 5}));
    EXPECT_EQ(segment.RebuildPositionTable(4, false), PackedPosition(0, 1));
    EXPECT_EQ(segment.GetTableColumns(), 2);
    EXPECT_EQ(segment.GetTableRows(), 2);
    EXPECT_EQ(segment.GetColumnLengths(), (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(Heights(segment.GetPositionTable().At(1, 1)), (std::vector<double>{4, 5, 6}));
    // A slab shows its member nearest its centre (2.5 and 5.5 mm), the earlier of two at equal
    // distance, not the seed at its low end.
    struct Case {
        PackedPosition cell;
        std::vector<std::int32_t> shown;
    };
    const Case cases[] = {{{0, 0}, {1, 2}}, {{0, 1}, {1, 5}}, {{1, 0}, {2, 2}}, {{1, 1}, {2, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.column << "," << c.cell.row);
        const std::int32_t entry = segment.GetImageIndexAt(c.cell);
        ASSERT_GE(entry, 0);
        EXPECT_EQ(images[static_cast<std::size_t>(entry)]->GetDimensionIndexValues(), c.shown);
    }
}

TEST_F(SlabCells, AStackMatrixBuildWithHolesIsClosedUp)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    // Stack 1 lies 1 mm apart, stack 2 2 mm apart: slabs of 1.5 mm take slice 2 into slice 1's
    // slab in the first column only, which leaves a hole but no empty row or column.
    std::vector<seriesstandin::ImageSpec> specs;
    std::int32_t number = 0;
    for (std::int32_t stack = 1; stack <= 2; ++stack)
        for (std::int32_t slice = 1; slice <= 3; ++slice) {
            ++number;
            auto spec = Axial(Uid("holes", number), number, slice * stack * 1.0, {stack, slice});
            spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
            specs.push_back(spec);
        }
    Show(keeper.SeriesOf(specs), false, {1, -1});
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.SetSlabState(1, 1.5);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetColumnLengths(), (std::vector<std::int32_t>{2, 3}));
    // The first column's last slab is reachable.
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 0)), (std::vector<double>{1, 2}));
    EXPECT_EQ(Heights(segment.GetPositionTable().At(0, 1)), (std::vector<double>{3}));
    for (std::int32_t row = 0; row < 3; ++row)
        EXPECT_GE(segment.GetImageIndexAt({1, row}), 0) << row;
}

TEST_F(SlabCells, AHostileDimensionValueLaysOutOneColumn)
{
    Settings::SetSlabsSlabOnEachSlice(false);
    // Stack values 0 and 2^30 would span 2^30 + 1 columns.
    auto specs = workspacetest::AxialStack("hostile", 2, 1.0);
    specs[0].dimensionIndex = {0, 1};
    specs[1].dimensionIndex = {1 << 30, 2};
    for (auto& spec : specs)
        spec.sopClass = seriesstandin::kEnhancedCtImageStorage;
    Show(keeper.SeriesOf(specs), false, {0, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.SetSlabState(1, 1.0);
    EXPECT_EQ(segment.RebuildPositionTable(1, false), PackedPosition(0, 1));
    EXPECT_EQ(segment.GetTableColumns(), 1);
    EXPECT_EQ(segment.GetTableRows(), 2);
}

}
