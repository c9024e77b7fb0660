// Slab cells of a table with several columns: every stack of the selection's other dimensions
// is one column, its rows the values of the scrolled dimension. Consecutive slabs take the cells
// of their other members, and the table is compacted afterwards.
#include "workspace/segments/CSegmentSlabBuild.h"

#include "core/diagnostics/LogFile.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CImageSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Turns an image's dimension index into a table cell. The columns are numbered like digits of
// mixed size: with two counting dimensions of 3 and 4 values besides the free one, the strides are
// 4 and 1 and there are 12 columns, so the offsets (2, 1) land in column 2 * 4 + 1 = 9.
struct DimensionLayout {
    std::vector<std::int64_t> first;  // per dimension
    std::vector<std::int64_t> stride; // per counting dimension other than the free one, else 0
    // True for a dimension whose range spans more than one value; the others add nothing to the
    // column or the row.
    std::vector<bool> counts;
    std::int64_t columns = 1;
    std::int64_t rows = 0;
};

// Where an image's index puts it; none when the index is too short or out of the ranges.
std::optional<PackedPosition> CellOf(const DimensionLayout& layout, std::size_t freeDimension,
                                     const std::vector<std::int32_t>& index)
{
    // A longer index is accepted and its extra values are ignored; a shorter one would be read
    // past its end below.
    if (index.size() < layout.first.size())
        return std::nullopt;
    // When the scrolled dimension does not count, the images share row 0.
    const std::int64_t row = layout.counts[freeDimension] ? index[freeDimension] - layout.first[freeDimension] : 0;
    std::int64_t column = 0;
    for (std::size_t k = 0; k < layout.first.size(); ++k) {
        if (k == freeDimension || !layout.counts[k])
            continue;
        column += (index[k] - layout.first[k]) * layout.stride[k];
    }
    if (row < 0 || row >= layout.rows || column < 0 || column >= layout.columns)
        return std::nullopt;
    return PackedPosition{static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)};
}

}

// Places the images by their dimension index, then walks the cells and turns each one still filled
// into a slab, and finally closes the gaps if any arose. Returns the cell that shows the requested
// entry in the finished table, or None when it has no cell.
PackedPosition CSegment::BuildMatrixSlabs(SlabBuild& build, std::int32_t freeDimension)
{
    // A negative dimension becomes a huge unsigned number here, so the single test against the
    // number of ranges below catches it as well.
    const auto L = static_cast<std::size_t>(freeDimension);
    const auto ranges = build.series->GetDimensionRanges();
    DimensionLayout layout;
    layout.first.resize(ranges.size(), 0);
    layout.stride.resize(ranges.size(), 0);
    layout.counts.resize(ranges.size(), false);
    std::vector<std::int64_t> extent(ranges.size(), 1);
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        layout.first[k] = ranges[k].first;
        if (ranges[k].second > ranges[k].first) {
            layout.counts[k] = true;
            // Widened before the subtraction, so that a very wide range cannot overflow 32 bits.
            extent[k] = std::int64_t{ranges[k].second} - ranges[k].first + 1;
        }
    }
    if (L >= ranges.size())
        return BuildSlabColumn(build);
    // A scrolled dimension of a single value still gives one row, so that its images show.
    layout.rows = layout.counts[L] ? extent[L] : (ranges[L].second == ranges[L].first ? 1 : 0);
    bool tooLarge = false;
    // Runs from the last dimension to the first, so the last counting one gets stride 1 and
    // neighbouring columns differ in it.
    for (std::size_t k = ranges.size(); k-- > 0;) {
        if (k == L || !layout.counts[k])
            continue;
        layout.stride[k] = layout.columns;
        // Dividing the limit avoids forming a product that might overflow. With a limit of 100, 30
        // columns and an extent of 4 would be refused, as 30 is more than 100 / 4 = 25.
        if (layout.columns > kLargestTable / extent[k]) {
            tooLarge = true;
            break;
        }
        layout.columns *= extent[k];
    }
    if (tooLarge || layout.rows * layout.columns > kLargestTable) {
        eventlog::TheLogger().Print(
            eventlog::kLevelWarning,
            "series %s: its dimension values span a table too large to lay out; shown as one column",
            build.series->GetSeriesUID().c_str());
        // The table members have not been touched up to here, so the fallback starts from the
        // state the caller left.
        const PackedPosition result = BuildSingleColumn(build.requested, build.set.GetCount());
        return result;
    }
    m_tableColumns = static_cast<std::int32_t>(layout.columns);
    m_tableRows = static_cast<std::int32_t>(layout.rows);
    m_positionTable.Resize(m_tableColumns, m_tableRows);
    // Filled cells per column and per row. They must follow each cell that is filled or emptied,
    // because a count of zero is what triggers the compaction and decides what it drops.
    std::vector<std::int32_t> columnCells(static_cast<std::size_t>(m_tableColumns), 0);
    std::vector<std::int32_t> rowCells(static_cast<std::size_t>(m_tableRows), 0);

    const std::uint32_t count = build.set.GetCount();
    std::vector<CImageSet::ITEM>& entries = build.set.EntriesLocked();
    for (std::uint32_t n = 0; n < count; ++n) {
        // The entry is refreshed before its image pointer is read; an entry that has no image even
        // then gets no cell.
        entries[n].Refresh();
        if (!entries[n].image)
            continue;
        const auto cell = CellOf(layout, L, entries[n].image->GetDimensionIndexValues());
        if (!cell)
            continue;
        PositionCell& target = m_positionTable.At(cell->column, cell->row);
        // The entry earlier in the set keeps the cell, as in the plain table.
        if (target.imageIndex != PositionCell::kEmpty)
            continue;
        target.imageIndex = static_cast<std::int32_t>(n);
        ++columnCells[static_cast<std::size_t>(cell->column)];
        ++rowCells[static_cast<std::size_t>(cell->row)];
    }

    std::int32_t positionDimension = build.series->GetPositionDimension();
    // A series that names no position dimension is stacked along the scrolled one.
    if (positionDimension < 0)
        positionDimension = freeDimension;
    PackedPosition result = PackedPosition::None();
    bool compact = false;
    bool emptied = false;
    // The images with the lowest and highest position per column. Only images that start a slab
    // are compared, not the members a slab takes in.
    std::vector<std::pair<ImagePtr, ImagePtr>> ends(static_cast<std::size_t>(m_tableColumns));
    for (std::int32_t c = 0; c < m_tableColumns; ++c) {
        if (columnCells[static_cast<std::size_t>(c)] == 0)
            compact = true;
        double lowestPosition = 0.0;
        double highestPosition = 0.0;
        auto& [lowest, highest] = ends[static_cast<std::size_t>(c)];
        for (std::int32_t r = 0; r < m_tableRows; ++r) {
            if (rowCells[static_cast<std::size_t>(r)] == 0)
                compact = true;
            PositionCell& cell = m_positionTable.At(c, r);
            // Besides cells that were never filled, this passes over those that an earlier slab
            // has already emptied.
            if (!cell.HoldsEntry())
                continue;
            const ImagePtr seed = entries[static_cast<std::size_t>(cell.imageIndex)].image;
            const auto plane = UsablePlaneOf(seed.get());
            if (!plane) {
                // Shown alone, with no range.
                cell.source = seed ? utility::intrusive_ptr<ImageData::Source>(seed->GetFrameSource().get()) : nullptr;
                cell.slabImages = {seed};
                if (cell.imageIndex == build.requested)
                    result = {c, r};
                continue;
            }
            // Images that differ only in the position dimension must give the same key, so that
            // value is blanked. With position dimension 1, the indices (2, 7, 1) and (2, 8, 1)
            // both become (2, -1, 1) and belong to one stack.
            std::vector<std::int32_t> key = seed->GetDimensionIndexValues();
            if (static_cast<std::size_t>(positionDimension) < key.size())
                key[static_cast<std::size_t>(positionDimension)] = -1;
            const SlabBuild::Stack& stack = build.StackFor(key);
            const double position = build.Position(*plane);
            // The null test lets the first image win whatever its position; the initial 0.0 is no
            // real position.
            if (!lowest || position < lowestPosition) {
                lowest = seed;
                lowestPosition = position;
            }
            if (!highest || position > highestPosition) {
                highest = seed;
                highestPosition = position;
            }
            const std::int64_t place = stack.IndexOf(seed.get());
            // An image its stack does not hold has no neighbours to combine with, so it is shown
            // alone. Unlike one without a plane, it has already counted for the column's ends.
            if (place < 0) {
                cell.source = utility::intrusive_ptr<ImageData::Source>(seed->GetFrameSource().get());
                cell.slabImages = {seed};
                if (cell.imageIndex == build.requested)
                    result = {c, r};
                continue;
            }
            double low = 0.0;
            double high = 0.0;
            double centre = 0.0;
            build.Bounds(stack, position, low, high, centre);
            const SlabBuild::Slab slab = build.Collect(stack, place, low, high, false);
            // The cell ends up naming the member nearest the slab's centre. With the centre at 5,
            // a seed at 3 and members at 4, 5 and 6, the distances are 2, 1, 0 and 1, so the one
            // at 5 is taken. On a tie the one met first stays.
            std::int32_t representative = cell.imageIndex;
            double bestDistance = std::fabs(position - centre);
            bool holdsRequested = cell.imageIndex == build.requested;
            std::vector<ImagePtr> members{seed};
            for (const ImagePtr& image : slab.walked) {
                const auto where = CellOf(layout, L, image->GetDimensionIndexValues());
                if (!where)
                    continue;
                PositionCell& other = m_positionTable.At(where->column, where->row);
                // A cell taken by an earlier slab is not used twice, and the slab must not empty
                // the cell it is being built in.
                if (other.imageIndex == PositionCell::kEmpty || &other == &cell)
                    continue;
                members.push_back(image);
                // Every walked image is one of the stack's, whose position the stack holds.
                const double distance =
                    std::fabs(stack.positions[static_cast<std::size_t>(stack.IndexOf(image.get()))] - centre);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    representative = other.imageIndex;
                }
                // With a slab on each slice the slabs overlap and the members keep their cells.
                // Otherwise the members' cells are emptied, and a requested entry among them is
                // now shown by this slab.
                if (!build.onEachSlice) {
                    if (other.imageIndex == build.requested)
                        holdsRequested = true;
                    other.imageIndex = PositionCell::kEmpty;
                    emptied = true;
                    // The row or column may have been visited before, when it still had cells, so
                    // the check at the start of the loops would miss that it has run empty.
                    if (--columnCells[static_cast<std::size_t>(where->column)] == 0)
                        compact = true;
                    if (--rowCells[static_cast<std::size_t>(where->row)] == 0)
                        compact = true;
                }
            }
            // Written only after the walk, since the test for the requested entry needs the index
            // the cell had before.
            cell.imageIndex = representative;
            build.SetRange(cell, low, high);
            cell.slabImages = std::move(members);
            cell.slabImagesStale = false;
            cell.source = build.Combine(slab.sources);
            if (holdsRequested)
                result = {c, r};
        }
    }

    // A column that lost cells inside it would keep its length while its last slabs lie beyond
    // it: stacks are always closed up.
    if (m_displayMode == SegmentDisplayMode::Stack && emptied)
        compact = true;
    // Without gaps the table stays as it is. In matrix mode the columns all have the full height,
    // in the other modes a column is as long as its number of filled cells.
    if (!compact) {
        m_columnEndImages = std::move(ends);
        m_columnLengths.clear();
        for (std::int32_t c = 0; c < m_tableColumns; ++c)
            m_columnLengths.push_back(
                m_displayMode == SegmentDisplayMode::Matrix ? m_tableRows : columnCells[static_cast<std::size_t>(c)]);
        return result;
    }

    // Compaction: the kept cells move into a block at the top left; the storage keeps its extent.
    PositionTable compacted;
    compacted.Resize(m_positionTable.Columns(), m_positionTable.Rows());
    // A matrix drops just the rows that are empty in all columns, so that its columns stay
    // aligned. The other modes list all rows here and skip the holes column by column.
    std::vector<std::int32_t> keptRows;
    for (std::int32_t r = 0; r < m_tableRows; ++r) {
        if (m_displayMode != SegmentDisplayMode::Matrix || rowCells[static_cast<std::size_t>(r)] > 0)
            keptRows.push_back(r);
    }
    std::int32_t newColumn = 0;
    std::int32_t newRows = 0;
    PackedPosition movedResult = PackedPosition::None();
    m_columnEndImages.clear();
    m_columnLengths.clear();
    for (std::int32_t c = 0; c < m_tableColumns; ++c) {
        if (columnCells[static_cast<std::size_t>(c)] == 0)
            continue;
        std::int32_t newRow = 0;
        for (const std::int32_t r : keptRows) {
            PositionCell& cell = m_positionTable.At(c, r);
            // A stack column filled at rows 0, 3 and 6 is closed up to rows 0, 1 and 2. In a
            // matrix the empty cell is moved along and keeps its row.
            if (m_displayMode != SegmentDisplayMode::Matrix && !cell.HoldsEntry())
                continue;
            // The result still names the old coordinates, so it is translated while both the old
            // and the new place are known.
            if (result == PackedPosition{c, r})
                movedResult = {newColumn, newRow};
            compacted.At(newColumn, newRow) = std::move(cell);
            ++newRow;
        }
        // Closed-up columns can differ in length; the table is as high as the longest.
        newRows = std::max(newRows, newRow);
        m_columnLengths.push_back(newRow);
        m_columnEndImages.push_back(std::move(ends[static_cast<std::size_t>(c)]));
        ++newColumn;
    }
    m_positionTable = std::move(compacted);
    m_tableColumns = newColumn;
    m_tableRows = newRows;
    if (m_displayMode == SegmentDisplayMode::Matrix)
        std::fill(m_columnLengths.begin(), m_columnLengths.end(), m_tableRows);
    return movedResult;
}
