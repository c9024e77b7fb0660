// The position table of plain cells: one column, columns of a free dimension padded to its range
// (MATRIX) or listed in set order (STACK), the column key order and tables too large to build.
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::TestSegment;
using workspacetest::Uid;
using Index = std::vector<std::int32_t>;

// One row is one rebuild. A cell of -1 is a blank. In a MATRIX row `lengths` counts the padding,
// while in a STACK row it counts the entries, so a short STACK column ends in blanks up to `rows`.
struct Case {
    const char* name;
    SegmentDisplayMode mode;
    Index key;                  // the selection's key
    std::vector<Index> indexes; // one image per index, in set order
    std::int32_t requested;
    std::int32_t columns;
    std::int32_t rows;
    std::vector<std::int32_t> lengths;
    std::vector<std::vector<std::int32_t>> cells; // per column, the entries of its rows
    PackedPosition result;
};

TEST(PositionTable, LaysTheSetOutByModeAndKey)
{
    // 1 << 30 still fits a 32-bit integer. Padding a column from value 0 to this value would take
    // 1,073,741,825 rows, so the table falls back to one column of the two images.
    const std::int32_t far = 1 << 30;
    // In the MATRIX row the second dimension is free and its values run from 1 to 4, so the row is
    // the value minus 1. Image 4 with index {2, 4} lands in column 1, row 3, which is also the
    // result for the requested entry 4. Images with first value 2 are laid out although the key
    // says 1: fixed dimensions of the key separate columns and do not filter. In the key order row
    // the columns are (9), (2, 1) and (1, 2), holding entries 2, 1 and 0.
    const Case cases[] = {
        {"empty set", SegmentDisplayMode::All, {}, {}, 0, 0, 0, {}, {}, PackedPosition::None()},
        {"ALL with five images",
         SegmentDisplayMode::All,
         {},
         {{}, {}, {}, {}, {}},
         3,
         1,
         5,
         {5},
         {{0, 1, 2, 3, 4}},
         {0, 3}},
        {"index -1 finds no cell",
         SegmentDisplayMode::All,
         {},
         {{}, {}},
         -1,
         1,
         2,
         {2},
         {{0, 1}},
         PackedPosition::None()},
        {"MATRIX pads columns to the range of values",
         SegmentDisplayMode::Matrix,
         {1, -1},
         {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 4}},
         4,
         2,
         4,
         {4, 4},
         {{0, 1, 2, -1}, {-1, 3, -1, 4}},
         {1, 3}},
        {"STACK lists columns in set order",
         SegmentDisplayMode::Stack,
         {1, -1},
         {{1, 7}, {2, 5}, {1, 3}, {1, 9}},
         1,
         2,
         3,
         {3, 1},
         {{0, 2, 3}, {1, -1, -1}},
         {1, 0}},
        {"a repeated value shows the earlier entry",
         SegmentDisplayMode::Matrix,
         {1, -1},
         {{1, 5}, {1, 5}, {1, 6}},
         1,
         1,
         2,
         {2},
         {{0, 2}},
         PackedPosition::None()},
        // Shorter keys first; then the last value is the most significant.
        {"column key order",
         SegmentDisplayMode::Stack,
         {-1, 1, 2},
         {{1, 1, 2}, {1, 2, 1}, {1, 9}},
         -1,
         3,
         1,
         {1, 1, 1},
         {{2}, {1}, {0}},
         PackedPosition::None()},
        {"an index shorter than the free dimension is passed over",
         SegmentDisplayMode::Stack,
         {1, 1, -1},
         {{1, 1, 4}, {1}},
         1,
         1,
         1,
         {1},
         {{0}},
         PackedPosition::None()},
        {"a hostile value span lays out one column",
         SegmentDisplayMode::Matrix,
         {1, -1},
         {{1, 0}, {1, far}},
         1,
         1,
         2,
         {2},
         {{0, 1}},
         {0, 1}},
        {"no free dimension lays out one column",
         SegmentDisplayMode::Stack,
         {1, 2},
         {{1, 2}, {1, 3}},
         0,
         1,
         2,
         {2},
         {{0, 1}},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        std::vector<seriesstandin::ImageSpec> specs;
        // The instance number i + 1 is unique within a case. The loop below matches on it to find
        // each image again, so two specs with the same number would put images into the set twice.
        for (std::size_t i = 0; i < c.indexes.size(); ++i)
            specs.push_back(Axial(Uid("table", static_cast<std::int32_t>(i + 1)), static_cast<std::int32_t>(i + 1),
                                  i * 1.0, c.indexes[i]));
        const SeriesPtr series = keeper.SeriesOf(specs);
        std::vector<ImagePtr> images;
        // The set's order is the case's, whatever the series' own order.
        for (const auto& spec : specs)
            for (const ImagePtr& image : workspacetest::ImagesOf(series))
                if (image->GetInstanceNumber() == spec.instanceNumber)
                    images.push_back(image);
        TestSegment segment;
        segment.Show(std::make_unique<CImageSet>(images), series, c.key);
        segment.SetMode(c.mode);
        // The result is the cell of the requested entry, not of its value. In the repeated value
        // row entry 1 lost its cell to entry 0, so asking for 1 gives None although an image with
        // that value is shown.
        EXPECT_EQ(segment.RebuildPositionTable(c.requested, false), c.result);
        EXPECT_EQ(segment.GetTableColumns(), c.columns);
        EXPECT_EQ(segment.GetTableRows(), c.rows);
        EXPECT_EQ(segment.GetColumnLengths(), c.lengths);
        // Reads each expected cell back, blanks included. The empty set has no expected columns
        // and is covered by the counts above alone.
        for (std::size_t column = 0; column < c.cells.size(); ++column)
            for (std::size_t row = 0; row < c.cells[column].size(); ++row)
                EXPECT_EQ(segment.GetImageIndexAt({static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)}),
                          c.cells[column][row])
                    << "cell (" << column << ", " << row << ")";
    }
}

TEST(PositionTable, AFollowerOfNoSynchronisedPrimaryLaysOutItsOwnImages)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("follow", 3, 1.0));
    TestSegment primary;
    TestSegment secondary;
    secondary.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(series)), series);
    // The primary shows nothing. Had the follower taken its layout from there, the table could not
    // have the three rows expected below, with entry 2 in column 0, row 2.
    secondary.Follow(primary, false);
    EXPECT_EQ(secondary.RebuildPositionTable(2, true), PackedPosition(0, 2));
    EXPECT_EQ(secondary.GetTableRows(), 3);
}

TEST(PositionTable, ARebuildMakesViewsThatShowAnotherImageForgetIt)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("forget", 3, 1.0));
    const auto images = workspacetest::ImagesOf(series);
    TestSegment segment;
    segment.Show(std::make_unique<CImageSet>(images), series);
    workspacetest::StandInView same;
    workspacetest::StandInView other;
    workspacetest::StandInView outside;
    same.shown = images[0];
    other.shown = images[0];
    outside.shown = images[2];
    // After the rebuild the single column holds images 0, 1 and 2. The view at {0, 0} shows image
    // 0 and matches its cell. The view at {0, 1} also shows image 0 where the table has image 1,
    // and {0, 5} lies past the last row, so both must forget what they show.
    segment.Place(same, {0, 0});
    segment.Place(other, {0, 1});
    segment.Place(outside, {0, 5});
    segment.SetGrid({1, 2});
    segment.SetMode(SegmentDisplayMode::All);
    // No image is requested here. The views are compared with the new table all the same.
    segment.RebuildPositionTable(-1, false);
    EXPECT_EQ(same.forgotten, 0);
    EXPECT_EQ(other.forgotten, 1);
    EXPECT_EQ(outside.forgotten, 1);
}

}
