// Laying the image set out in the position table: one column in ALL mode, columns by the
// selection's other dimensions in MATRIX and STACK modes, slab cells when a slab is on; and the
// operations on whole cells.
#include "workspace/segments/CSegment.h"

#include "core/diagnostics/LogFile.h"
#include "imagedata/Combination.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSlabBuild.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SyncPlaneMapping.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace {

// Keys with fewer values first; keys of one length compare from their last value backwards, so
// the last dimension is the most significant.
struct ColumnKeyOrder {
    // Equal keys return false, as std::map needs, so images with the same key share one column.
    // With {3,-1,0} and {0,-1,1} the last values decide, 0 before 1, so {3,-1,0} becomes the
    // column further left although its first value is larger.
    bool operator()(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) const
    {
        if (a.size() != b.size())
            return a.size() < b.size();
        for (std::size_t i = a.size(); i-- > 0;) {
            if (a[i] != b[i])
                return a[i] < b[i];
        }
        return false;
    }
};

// Both lists are filled for each image: MATRIX mode places rows by byValue, STACK mode uses
// inOrder, which also keeps images whose row value repeats.
struct ColumnEntries {
    std::map<std::int32_t, std::int32_t> byValue; // row value to the first entry that had it
    std::vector<std::int32_t> inOrder;
};

// Once per series and process: a table too large to build is laid out as one column.
void LogOversizedTable(const odm::SeriesBase_C* series)
{
    static std::mutex lock;
    static std::set<const odm::SeriesBase_C*> logged;
    {
        // The lock covers only the set of series already reported; the log line is written after
        // it has been released.
        std::lock_guard guard(lock);
        if (!logged.insert(series).second)
            return;
    }
    eventlog::TheLogger().Print(
        eventlog::kLevelWarning,
        "series %s: its dimension values span a table too large to lay out; shown as one column",
        series ? series->GetSeriesUID().c_str() : "?");
}

// The plane a follower of a section segment looks for: the primary's first section, carried into
// the follower's series (automatic link) or moved with the link's plane (manual link).
bool FollowerPlaneOfPrimarySection(const CSegment& follower, zolib::Plane& plane)
{
    // Dereferenced without a test: FillLinkedCell calls this only after it has found a primary
    // segment.
    const CSegment& primary = *follower.GetPrimarySegment();
    const auto* section = dynamic_cast<const ISectionView*>(primary.FindView({0, 0}));
    if (!section)
        return false;
    plane = section->GetSectionPlane();
    const CSegmentSyncGroup* group = primary.GetSyncGroup();
    if (!group || group->GetLinkType(&follower) == SyncLink::kAutomatic) {
        // Carried into this segment's series; left as it is without a usable correlation.
        CarrySectionPlaneBetweenSeries(primary.GetSeries().get(), follower.GetSeries().get(), plane, nullptr, nullptr);
        return true;
    }
    // Manual: the link's plane, moved along its normal as far as the section lies from the
    // group's reference plane (positions are -d).
    const zolib::Plane linked = group->GetLinkPlane(&follower);
    plane = MoveAlongManualLink(linked, linked, plane, group->referencePlane);
    return true;
}
}

// Tests the rectangle of the table, not the length of the column. In STACK mode a row below the
// end of a short column still passes here, and GetImageIndexAt turns it down.
bool CSegment::TableContains(PackedPosition position) const
{
    return position.column >= 0 && position.column < m_tableColumns && position.row >= 0 && position.row < m_tableRows;
}

// Sizes and column lengths are cleared together, so that loops bounded by either find nothing to
// visit. The scroll position is left as it is.
void CSegment::EmptyTable()
{
    m_positionTable.Resize(0, 0);
    m_tableColumns = m_tableRows = 0;
    m_columnLengths.clear();
}

// Row j holds entry j of the image set, so the position of an image is its index. With 40 entries,
// index 12 gives {0,12}, while -1 or 40 gives None. It is also the fallback for a table over
// kLargestTable.
PackedPosition CSegment::BuildSingleColumn(std::int32_t imageIndex, std::uint32_t count)
{
    const auto rows = static_cast<std::int32_t>(count);
    m_positionTable.Resize(1, rows);
    m_tableColumns = 1;
    m_tableRows = rows;
    m_columnLengths.assign(1, rows);
    for (std::int32_t j = 0; j < rows; ++j)
        m_positionTable.At(0, j).imageIndex = j;
    return imageIndex >= 0 && imageIndex < rows ? PackedPosition{0, imageIndex} : PackedPosition::None();
}

// Lays the table out anew and returns where the entry imageIndex now stands, or None if it has no
// cell, the set is empty, or the segment takes its shape from its primary. The scroll position is
// not moved: the caller does that with the result, as RefreshSlabPosition does through
// SetScrollOffset.
PackedPosition CSegment::RebuildPositionTable(std::int32_t imageIndex, bool followPrimary)
{
    m_multiFrameState = -1;
    m_measurementStatesStale = 0;
    // GetColumnEndImages prefers this list to the table whenever it is not empty, so entries of
    // the old columns have to go before the new layout stands.
    m_columnEndImages.clear();
    PackedPosition result = PackedPosition::None();

    CImageSet& set = GetCurrentImageSet();
    // The cells store indices into this set, so the lock is held while they are worked out. Each
    // path gives it up before it calls the views or the sync group.
    auto setLock = set.Lock();
    const std::uint32_t count = set.GetCount();
    if (count == 0) {
        EmptyTable();
        setLock.unlock();
        InvalidateChangedViews();
        return result;
    }

    // A follower with all views synchronised takes only the shape: the primary's row count and the
    // length of its scrolled column, with its own column count kept. Its cells are marked
    // kNotFilled, and GetImageIndexAt has FillLinkedCell look for an image when a cell is first
    // asked for.
    if (followPrimary && Settings::GetSyncAllViews() && m_primarySegment && IsSynchronised()) {
        m_tableRows = m_primarySegment->m_tableRows;
        m_positionTable.Resize(m_tableColumns, m_tableRows);
        const std::int32_t length = m_primarySegment->GetColumnLength(m_primarySegment->m_scrollPosition.column);
        m_columnLengths.assign(static_cast<std::size_t>(std::max(m_tableColumns, 0)), length);
        // Rows past the length of the primary's column are not marked, so no search is started for
        // them.
        for (std::int32_t column = 0; column < m_tableColumns; ++column)
            for (std::int32_t row = 0; row < std::min(length, m_tableRows); ++row)
                m_positionTable.At(column, row).imageIndex = PositionCell::kNotFilled;
        setLock.unlock();
        InvalidateChangedViews();
        return result;
    }

    const ImageSelection selection = GetImageSelection(0);
    // The first -1 in the selection's key is the dimension that runs down the rows. Key {2,-1,0}
    // gives 1. A key without -1, or the key {-1} alone, leaves no free dimension and ends in a
    // single column.
    std::int32_t freeDimension = -1;
    if (selection.series && !selection.key.empty() && !(selection.key.size() == 1 && selection.key[0] == -1)) {
        const auto open = std::find(selection.key.begin(), selection.key.end(), -1);
        if (open != selection.key.end())
            freeDimension = static_cast<std::int32_t>(open - selection.key.begin());
    }

    const double thickness = GetSlabThickness();
    // Slab cells need a finite thickness above zero as well as one that reaches the minimum,
    // because GetMinSlabThickness answers -1 when no series is selected and would then let a
    // thickness of 0 through.
    const bool slab = selection.series && m_slabMode != 0 && std::isfinite(thickness) && thickness > 0.0 &&
                      thickness >= GetMinSlabThickness();
    if (slab) {
        SlabBuild build(*this, set, selection.series, imageIndex, thickness, GetMaxSlabThickness());
        if (m_displayMode == SegmentDisplayMode::All || freeDimension == -1) {
            result = selection.series->HasMultiDimensionalSplit() && selection.series->GetPositionDimension() != -1
                         ? BuildSlabColumnByKey(build)
                         : BuildSlabColumn(build);
        } else {
            result = BuildMatrixSlabs(build, freeDimension);
        }
    } else if (m_displayMode == SegmentDisplayMode::All || freeDimension == -1) {
        result = BuildSingleColumn(imageIndex, count);
    } else {
        const auto L = static_cast<std::size_t>(freeDimension);
        // The order of the map is the order of the columns from left to right.
        std::map<std::vector<std::int32_t>, ColumnEntries, ColumnKeyOrder> columns;
        for (std::uint32_t j = 0; j < count; ++j) {
            const ImagePtr image = set.GetImage(j);
            std::vector<std::int32_t> key = image ? image->GetDimensionIndexValues() : std::vector<std::int32_t>();
            // With L = 1, {4,7,0} goes to column {4,-1,0} with row value 7. {4} has no value there
            // and goes to column {4} with row value -1. An empty key is too short, and its image
            // gets no cell.
            if (key.size() < L)
                continue;
            std::int32_t value = -1;
            if (key.size() > L) {
                value = key[L];
                key[L] = -1;
            }
            ColumnEntries& column = columns[key];
            // emplace keeps the first entry with a row value. In MATRIX mode a later image with
            // the same value therefore has no cell, and a search for its index returns None.
            column.byValue.emplace(value, static_cast<std::int32_t>(j));
            column.inOrder.push_back(static_cast<std::int32_t>(j));
        }
        if (columns.empty()) {
            EmptyTable();
            setLock.unlock();
            InvalidateChangedViews();
            return result;
        }
        const auto columnCount = static_cast<std::int64_t>(columns.size());
        // 64 bits, because the span between two 32-bit row values and its product with the number
        // of columns can exceed 32 bits before they are compared with kLargestTable.
        std::int64_t rowCount = 0;
        std::int64_t smallest = 0;
        // Matrix rows stand for values, not for counts: all columns share one range so that equal
        // values line up. Values 2 to 5 in one column and 4 to 9 in another give smallest = 2 and
        // 8 rows, with value 4 in row 2 of both.
        if (m_displayMode == SegmentDisplayMode::Matrix) {
            std::int64_t largest = 0;
            bool first = true;
            for (const auto& entry : columns) {
                const std::int64_t low = entry.second.byValue.begin()->first;
                const std::int64_t high = entry.second.byValue.rbegin()->first;
                smallest = first ? low : std::min(smallest, low);
                largest = first ? high : std::max(largest, high);
                first = false;
            }
            rowCount = largest >= smallest ? largest - smallest + 1 : 0;
        } else {
            // In STACK mode the longest column sets the row count; shorter columns end earlier and
            // say so through m_columnLengths.
            for (const auto& entry : columns)
                rowCount = std::max<std::int64_t>(rowCount, static_cast<std::int64_t>(entry.second.inOrder.size()));
        }
        if (rowCount * columnCount > kLargestTable) {
            LogOversizedTable(selection.series.get());
            // The display mode stays Matrix or Stack although the table now has one column, so
            // code that reads the mode must also cope with this shape.
            result = BuildSingleColumn(imageIndex, count);
        } else {
            m_tableColumns = static_cast<std::int32_t>(columnCount);
            m_tableRows = static_cast<std::int32_t>(rowCount);
            m_positionTable.Resize(m_tableColumns, m_tableRows);
            m_columnLengths.clear();
            std::int32_t c = 0;
            for (const auto& entry : columns) {
                if (m_displayMode == SegmentDisplayMode::Matrix) {
                    for (const auto& [value, index] : entry.second.byValue)
                        m_positionTable.At(c, static_cast<std::int32_t>(value - smallest)).imageIndex = index;
                    // A matrix column has the full number of rows even where values are absent, so
                    // a row inside the length need not hold an image.
                    m_columnLengths.push_back(m_tableRows);
                } else {
                    const auto& entries = entry.second.inOrder;
                    for (std::size_t r = 0; r < entries.size(); ++r)
                        m_positionTable.At(c, static_cast<std::int32_t>(r)).imageIndex = entries[r];
                    m_columnLengths.push_back(static_cast<std::int32_t>(entries.size()));
                }
                ++c;
            }
            // A linear search, columns first. The break leaves only the inner loop; the test of
            // result ends the outer one.
            if (imageIndex >= 0) {
                for (std::int32_t column = 0; column < m_tableColumns && result.IsNone(); ++column)
                    for (std::int32_t row = 0; row < m_tableRows; ++row)
                        if (m_positionTable.At(column, row).imageIndex == imageIndex) {
                            result = {column, row};
                            break;
                        }
            }
        }
    }
    // Released before the sync group lays out the secondaries, whose cells read this segment's
    // table and images.
    setLock.unlock();
    // The secondaries copy the new shape of the table; their cells find their images again.
    if (m_syncGroup)
        m_syncGroup->RelayoutSecondaries(false);
    InvalidateChangedViews();
    return result;
}

// Returns false only if this segment is not a synchronised follower. True means there is nothing
// more to try, not that an image was found: the cell may be missing, marked empty or, between two
// section segments, still kNotFilled.
bool CSegment::FillLinkedCell(PackedPosition position)
{
    if (!m_primarySegment || !IsSynchronised())
        return false;
    PositionCell* cell = m_positionTable.Find(position.column, position.row);
    if (!cell)
        return true;

    ImagePtr found;
    std::vector<ImagePtr> slabImages;
    if (m_primarySegment->IsMprSegment()) {
        // Two section segments move together through their planes; their cells stay unfilled.
        if (IsMprSegment())
            return true;
        zolib::Plane plane;
        if (FollowerPlaneOfPrimarySection(*this, plane))
            found = FindSliceNearPlane(plane, &slabImages);
    } else {
        // The follower's table copies the primary's rows, so the same row number is read in the
        // column the primary is scrolled to.
        const ImagePtr primaryImage =
            m_primarySegment->GetImageAtPosition({m_primarySegment->m_scrollPosition.column, position.row});
        found = FindMatchingImage(primaryImage, &slabImages);
    }

    // An image that is not found, or is not in the current set, makes the cell kEmpty instead of
    // kNotFilled, so the search is not repeated on each query.
    const std::uint32_t index = found ? GetCurrentImageSetConst().IndexOf(found) : CImageSet::kNoIndex;
    cell->imageIndex = index == CImageSet::kNoIndex ? PositionCell::kEmpty : static_cast<std::int32_t>(index);
    if (found && m_slabMode != 0) {
        const std::optional<zolib::Plane> plane = UsablePlaneOf(found.get());
        // The position along the normal is -D. With the centre at 30 and a thickness of 5 the cell
        // covers 27.5 to 32.5; without a usable plane the range is centred on 0.
        const double centre = plane ? -plane->D() : 0.0;
        SlabBuild::SetRange(*cell, centre - m_slabThickness / 2.0, centre + m_slabThickness / 2.0, false);
        std::vector<utility::intrusive_ptr<ImageData::Source>> sources;
        sources.reserve(slabImages.size());
        for (const ImagePtr& image : slabImages)
            sources.emplace_back(image->GetFrameSource().get());
        // Moved only now, since the loop above still had to read the frame sources from the list.
        cell->slabImages = std::move(slabImages);
        cell->slabImagesStale = false;
        cell->source = new ImageData::Combination(sources, m_slabMode);
    }
    return true;
}

// Brings the cell's slab images up to date and returns its pixel source, which is created on the
// first request and kept in the cell. The result is null if the cell has no source and holds no
// entry.
utility::intrusive_ptr<ImageData::Source> CSegment::GetCellSource(PositionCell& cell) const
{
    for (ImagePtr& image : cell.slabImages) {
        if (image && image->HasLinkedImage())
            image = image->GetLinkedImage();
    }
    cell.slabImagesStale = false;
    if (cell.source)
        return cell.source;
    if (!cell.HoldsEntry())
        return nullptr;
    const ImagePtr image = GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(cell.imageIndex));
    // With a slab on and a series selected, a single image's frames must not stand in for the
    // slab, so a cell without a combined source stays without one.
    if (image && (!m_selection.series || m_slabMode == 0))
        cell.source = image->GetFrameSource();
    return cell.source;
}

// Visits the images of all columns in MATRIX mode, otherwise those from the scrolled column to the
// last. Cells without an entry are passed over; unlike GetImageIndexAt, this does not fill a
// follower's cells.
void CSegment::ForEachCellImage(std::function<void(const ImagePtr&)> function) const
{
    const CImageSet& set = GetCurrentImageSetConst();
    std::int32_t first = m_scrollPosition.column;
    std::int32_t last = static_cast<std::int32_t>(m_columnLengths.size()) - 1;
    if (m_displayMode == SegmentDisplayMode::Matrix) {
        first = 0;
        last = m_tableColumns - 1;
    }
    for (std::int32_t column = std::max(first, 0); column <= last; ++column) {
        const std::int32_t length = GetColumnLength(column);
        for (std::int32_t row = 0; row < length; ++row) {
            const PositionCell* cell = m_positionTable.Find(column, row);
            if (!cell || !cell->HoldsEntry())
                continue;
            if (const ImagePtr image = set.GetImage(static_cast<std::uint32_t>(cell->imageIndex)))
                function(image);
        }
    }
    // Destroys the callable and whatever it captured before the method returns, instead of leaving
    // that to the end of the caller's expression.
    function = nullptr;
}

// Scrolls so that tablePosition appears in the grid cell gridPosition, as far as
// ClampScrollPosition allows. The new offset is stored before the group is told, because a
// secondary reads its primary's scrolled column when it fills its cells.
void CSegment::SetScrollOffset(PackedPosition tablePosition, PackedPosition gridPosition)
{
    m_scrollPosition = ClampScrollPosition(tablePosition, gridPosition);
    NotifyThumbnailPalettes();
    if (m_syncGroup) {
        m_syncGroup->UpdateFirstViewKey();
        m_syncGroup->RestartSecondaries();
    }
}

// Makes a view forget its image unless the cell now behind it holds that very image. Views whose
// picture did not change are left alone after a rebuild.
void CSegment::InvalidateChangedViews()
{
    const CImageSet& set = GetCurrentImageSetConst();
    for (const auto& [view, gridPosition] : m_viewGrid) {
        auto* imageView = dynamic_cast<ISegmentImageView*>(view);
        if (!imageView)
            continue;
        const ImagePtr shown = imageView->GetShownImage();
        if (!shown)
            continue;
        // With the scroll position at {1,10}, the view in grid cell {0,2} stands over table cell
        // {1,12}.
        const PackedPosition cellPosition{m_scrollPosition.column + gridPosition.column,
                                          m_scrollPosition.row + gridPosition.row};
        // Stays false for a view outside the table or past the end of its column, so such a view
        // forgets its image too.
        bool same = false;
        if (cellPosition.column >= 0 && cellPosition.column < m_tableColumns && cellPosition.row >= 0 &&
            cellPosition.row < GetColumnLength(cellPosition.column)) {
            const PositionCell* cell = m_positionTable.Find(cellPosition.column, cellPosition.row);
            same = cell && cell->HoldsEntry() && set.GetImage(static_cast<std::uint32_t>(cell->imageIndex)) == shown;
        }
        if (!same)
            imageView->ForgetShownObject();
    }
}
