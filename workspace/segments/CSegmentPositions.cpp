// Where each view of a segment stands in its position table, what its cell holds, whether and how
// far the segment can scroll, and the searches for the table position of an image, a slab image,
// the selection's column and a point.
#include "workspace/segments/CSegment.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/window/ScrollBarFunctions.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSlabBuild.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/neighbours/Views.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Points farther than this from every image plane have no position.
constexpr double kPointSearchLimit = 5.7;
// Distances closer than this count as equal in FindPosition, so that rounding does not decide
// between columns that hold the same slice.
constexpr double kEqualDistance = 1e-6;

// The segment's scroll questions answer no for these views. A null view is not a volume view.
bool IsVolumeView(const ISegmentView* view)
{
    return view && (frames::ToViewType(view->GetViewKind()) == frames::ViewType::ThreeD ||
                    frames::ToViewType(view->GetViewKind()) == frames::ViewType::Reprojection);
}

// Climbs to the outermost host, because the grid is searched for that view: a view nested in
// another takes its host's position. Null comes back as null.
const ISegmentView* HostOf(const ISegmentView* view)
{
    while (view && view->GetHostView())
        view = view->GetHostView();
    return view;
}

}

// Adds the scroll offset to the view's grid cell: grid {0,1} under scroll {2,5} is table cell
// {2,6}. None is returned for a view that is not in the grid, lies outside its visible size, or
// falls outside the table.
PackedPosition CSegment::GetViewPosition(const ISegmentView* view) const
{
    view = HostOf(view);
    const auto found = m_viewGrid.find(const_cast<ISegmentView*>(view));
    if (found == m_viewGrid.end())
        return PackedPosition::None();
    const PackedPosition grid = found->second;
    if (grid.column < 0 || grid.column >= m_gridSize.column || grid.row < 0 || grid.row >= m_gridSize.row)
        return PackedPosition::None();
    const PackedPosition table{m_scrollPosition.column + grid.column, m_scrollPosition.row + grid.row};
    // Outside MATRIX mode the scroll row may be negative, so a view inside the grid can still
    // stand above the first row: scroll row -2 and grid row 1 give -1.
    return TableContains(table) ? table : PackedPosition::None();
}

// The lookup that fills a follower's cells on demand. It checks the length of the column, not only
// the table's size, and gives -1 for a position outside.
std::int32_t CSegment::GetImageIndexAt(PackedPosition position) const
{
    if (position.column < 0 || position.column >= m_tableColumns || position.row < 0 ||
        position.row >= GetColumnLength(position.column))
        return -1;
    const PositionCell* cell = m_positionTable.Find(position.column, position.row);
    if (!cell)
        return -1;
    if (cell->imageIndex == PositionCell::kNotFilled) {
        // The cast lets a const query store the found image in the cell, so later queries read it
        // straight from the table.
        if (!const_cast<CSegment*>(this)->FillLinkedCell(position))
            return -1;
        // Between two section segments FillLinkedCell returns true but leaves the cell unfilled,
        // so the marker is checked again and kept from callers.
        return cell->imageIndex == PositionCell::kNotFilled ? -1 : cell->imageIndex;
    }
    return cell->imageIndex;
}

std::int32_t CSegment::GetImageIndexOfView(const ISegmentView* view) const
{
    return GetImageIndexAt(GetViewPosition(view));
}

CSegment::ImagePtr CSegment::GetImageOfView(const ISegmentView* view) const
{
    const std::int32_t index = GetImageIndexOfView(view);
    return index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
}

// Writes plane only when it returns true. Localizers are refused even if they have a plane, which
// keeps them out of the distance searches here and in IsClosestImageToPoint.
bool CSegment::GetImagePlane(const ImagePtr& image, zolib::Plane& plane)
{
    if (!image || image->IsLocalizer())
        return false;
    const auto usable = UsablePlaneOf(image.get());
    if (!usable)
        return false;
    plane = *usable;
    return true;
}

// The returned pointer leads into the position table, so it must not be kept across
// RebuildPositionTable, which resizes that table.
PositionCell* CSegment::GetCellOfView(const ISegmentView* view)
{
    const PackedPosition position = GetViewPosition(view);
    // Asked first for its side effect as well: it fills a follower's cell, so that GetCellSource
    // below has an entry to work from.
    if (GetImageIndexAt(position) == -1)
        return nullptr;
    PositionCell* cell = m_positionTable.Find(position.column, position.row);
    if (cell)
        GetCellSource(*cell);
    return cell;
}

utility::intrusive_ptr<ImageData::Source> CSegment::GetCellSourceOfView(const ISegmentView* view)
{
    PositionCell* cell = GetCellOfView(view);
    return cell && cell->HoldsEntry() ? cell->source : nullptr;
}

// Returns a copy of the slab images behind the view, or an empty list without a slab. Unlike
// GetCellOfView it neither fills a follower's cell nor requires the view to lie within the visible
// grid size.
std::vector<CSegment::ImagePtr> CSegment::GetImageEntryOfView(const ISegmentView* view)
{
    view = HostOf(view);
    const auto found = m_viewGrid.find(const_cast<ISegmentView*>(view));
    if (found == m_viewGrid.end())
        return {};
    const PackedPosition table{m_scrollPosition.column + found->second.column,
                               m_scrollPosition.row + found->second.row};
    if (!TableContains(table))
        return {};
    PositionCell& cell = m_positionTable.At(table.column, table.row);
    if (cell.slabImages.empty())
        return {};
    // Called for its effect on slabImages, where it replaces images by their linked ones before
    // the list is copied.
    GetCellSource(cell);
    return cell.slabImages;
}

// Works out the scroll offset that puts a table cell under a grid cell. In a stack of 40, row 50
// is cut to 39, and for grid row 1 the offset is 38.
PackedPosition CSegment::ClampScrollPosition(PackedPosition tablePosition, PackedPosition gridPosition) const
{
    const std::int32_t column = std::max(std::min(tablePosition.column, m_tableColumns - 1), 0);
    std::int32_t row = tablePosition.row;
    if (!m_columnLengths.empty() && static_cast<std::size_t>(column) < m_columnLengths.size())
        row = std::min(row, m_columnLengths[static_cast<std::size_t>(column)] - 1);
    // A grid cell outside the grid is taken as the top left one.
    if (gridPosition.column < 0 || gridPosition.row < 0 || gridPosition.column >= m_gridSize.column ||
        gridPosition.row >= m_gridSize.row)
        gridPosition = {0, 0};
    // The row may become negative here: table row 0 under grid row 2 gives -2, which leaves two
    // empty views above the first image. A negative table row is treated like row 0.
    PackedPosition result{column - gridPosition.column, row < 0 ? -gridPosition.row : row - gridPosition.row};
    // A matrix keeps the grid filled while it has enough cells: with 10 rows and 3 grid rows the
    // offset stays within 0 to 7. If it is smaller than the grid, the offset is 0.
    if (m_displayMode == SegmentDisplayMode::Matrix) {
        result.column = std::clamp(result.column, 0, std::max(0, m_tableColumns - m_gridSize.column));
        result.row = std::clamp(result.row, 0, std::max(0, m_tableRows - m_gridSize.row));
    }
    return result;
}

bool CSegment::CanScrollBack() const
{
    if (IsVolumeView(GetSelectedView(nullptr, true)) || m_tableRows == -1 || m_gridSize.row == -1)
        return false;
    // Tests for unequal, not greater, since the offset may be negative outside MATRIX mode;
    // ScrollToStart then brings it back to 0.
    return m_scrollPosition.row != 0;
}

bool CSegment::CanScrollForward() const
{
    if (IsVolumeView(GetSelectedView(nullptr, true)) || m_tableRows == -1 || m_gridSize.row == -1)
        return false;
    std::int32_t limit = m_tableRows;
    if (m_displayMode == SegmentDisplayMode::Stack) {
        if (m_columnLengths.empty())
            return false;
        limit = GetColumnLength(m_scrollPosition.column);
    }
    if (limit == 0)
        return false;
    // The same end position that JumpToScrollEnd sets, so the answer turns false after the jump.
    // With 40 images and 3 grid rows it is 37; with 2 images it is -1.
    return m_scrollPosition.row != limit - m_gridSize.row;
}

// A matrix scrolls as a whole window, so its edges decide. In the other modes the view's own row
// decides: in a column of 40, a view in grid row 2 can go forward at scroll row 36 (row 38) but
// not at 37 (row 39).
bool CSegment::CanScroll(const ISegmentView* view, bool backward) const
{
    if (IsVolumeView(view))
        return false;
    if (m_displayMode == SegmentDisplayMode::Matrix)
        return backward ? m_scrollPosition.row > 0 : m_gridSize.row + m_scrollPosition.row < m_tableRows;
    if (m_columnLengths.empty())
        return false;
    PackedPosition grid = GetViewGridPosition(view);
    const auto inGrid = [this](PackedPosition p) {
        return p.column >= 0 && p.row >= 0 && p.column < m_gridSize.column && p.row < m_gridSize.row;
    };
    if (m_primarySegment && !inGrid(grid)) {
        // A follower's view below the grid scrolls as its nearest in-grid neighbour.
        std::vector<PackedPosition> order;
        // Index of the view in the order of panes and their views; it stays -1 if no pane has the
        // view.
        std::int32_t self = -1;
        for (std::size_t p = 0; p < m_panes.size(); ++p) {
            for (ISegmentView* other : GetPaneViews(static_cast<std::int32_t>(p))) {
                if (other == view)
                    self = static_cast<std::int32_t>(order.size());
                order.push_back(GetViewGridPosition(other));
            }
        }
        PackedPosition before = PackedPosition::None();
        PackedPosition after = PackedPosition::None();
        // before ends as the last in-grid view ahead of this one, after as the first behind it. If
        // the view was not found, each in-grid view counts as ahead and the last one is used.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(order.size()); ++i) {
            if (!inGrid(order[static_cast<std::size_t>(i)]))
                continue;
            if (self < 0 || i < self)
                before = order[static_cast<std::size_t>(i)];
            else if (i > self && after.IsNone())
                after = order[static_cast<std::size_t>(i)];
        }
        // Backward prefers the neighbour ahead and forward the one behind; if the preferred one is
        // missing, the other serves. With neither, grid is None and the view cannot scroll.
        grid = backward && !before.IsNone() ? before : (!after.IsNone() ? after : before);
    }
    if (grid.IsNone())
        return false;
    const std::int32_t row = grid.row + m_scrollPosition.row;
    return backward ? row > 0 : row < GetColumnLength(m_scrollPosition.column) - 1;
}

bool CSegment::CanScroll(IFrameView& view, bool backward) const
{
    const ISegmentView* segmentView = workspace::SegmentViewOf(view);
    return segmentView != nullptr && CanScroll(segmentView, backward);
}

// Fills the data for both scroll bars. Without a selected view or a table, the defaults set first
// remain: a range of 0 to 0 with a page of 1, which leaves nothing to scroll.
void CSegment::GetScrollInfo(SCROLLINFO& horizontal, SCROLLINFO& vertical) const
{
    for (SCROLLINFO* info : {&horizontal, &vertical}) {
        // SIF_DISABLENOSCROLL makes Windows show a bar with nothing to scroll as disabled instead
        // of removing it.
        info->cbSize = sizeof(SCROLLINFO);
        info->fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        info->nMin = 0;
        info->nMax = 0;
        info->nPage = 1;
        info->nPos = 0;
        info->nTrackPos = 0;
    }
    if (!GetSelectedView(nullptr, false) || m_tableColumns <= 0 || m_tableRows <= 0)
        return;
    if (m_displayMode == SegmentDisplayMode::Stack || m_displayMode == SegmentDisplayMode::All) {
        horizontal.nMax = m_tableColumns - 1;
        horizontal.nPos = m_scrollPosition.column;
        // The range runs from the first image in the bottom grid row to the last image in the top
        // one. With 3 grid rows and 40 images nMax is 41: scroll row -2 gives nPos 0 and scroll
        // row 39 gives 41. The shift by the grid rows keeps negative offsets out of the bar.
        vertical.nMax = m_gridSize.row + GetColumnLength(m_scrollPosition.column) - 2;
        vertical.nPos = m_gridSize.row + m_scrollPosition.row - 1;
    } else {
        // A matrix stops where the grid is still full: 10 rows and 4 grid rows give positions 0 to
        // 6.
        horizontal.nMax = m_tableColumns - m_gridSize.column;
        horizontal.nPos = m_scrollPosition.column;
        vertical.nMax = m_tableRows - m_gridSize.row;
        vertical.nPos = m_scrollPosition.row;
    }
}

// Gives the first and last image of the column in view; in MATRIX mode that is the column of the
// given view. It returns false for synchronised followers, and then leaves first and last
// untouched.
bool CSegment::GetColumnEndImages(const ISegmentView* view, ImagePtr& first, ImagePtr& last) const
{
    if (m_primarySegment && IsSynchronised())
        return false;
    std::int32_t column = m_scrollPosition.column;
    if (m_displayMode == SegmentDisplayMode::Matrix)
        column = GetViewPosition(view).column;
    // A list of known ends takes precedence over the table. RebuildPositionTable clears it, and
    // the table's first and last rows are used until it is filled again.
    if (!m_columnEndImages.empty()) {
        if (column < 0 || static_cast<std::size_t>(column) >= m_columnEndImages.size())
            return false;
        const auto& ends = m_columnEndImages[static_cast<std::size_t>(column)];
        if (!ends.first || !ends.second || ends.first == ends.second)
            return false;
        first = ends.first;
        last = ends.second;
        return true;
    }
    if (column < 0 || column >= m_tableColumns)
        return false;
    const std::int32_t length = GetColumnLength(column);
    if (length < 1)
        return false;
    first = GetImageAtPosition({column, 0});
    last = GetImageAtPosition({column, length - 1});
    return true;
}

// Looks for the nearest row with an image, first in the given direction and then the other way. If
// neither finds one, position keeps the row the search started from. Each step goes through
// GetImageIndexAt, so in a follower the search may fill cells on its way.
void CSegment::FindFilledRow(PackedPosition gridPosition, std::int32_t direction, PackedPosition& position) const
{
    const std::int32_t step = direction < 0 ? -1 : 1;
    if (position.IsNone()) {
        // Only a follower asks from its grid position: its view's row among the cells that face
        // views of the primary that are not pinned away.
        if (!m_primarySegment)
            return;
        PackedPosition paired = gridPosition;
        GetPairedViewRow(paired);
        position = {m_scrollPosition.column, m_scrollPosition.row + paired.row};
        position.column = std::clamp(position.column, 0, std::max(m_tableColumns - 1, 0));
        position.row = std::clamp(position.row, 0, std::max(GetColumnLength(position.column) - 1, 0));
        // Going backward, the search starts one row above the view's own. From row 0 this gives
        // -1, and the method returns below without searching.
        if (step == -1)
            --position.row;
    }
    if (position.column < 0 || position.column >= m_tableColumns || position.row < 0)
        return;
    const std::int32_t length = GetColumnLength(position.column);
    if (position.row >= length)
        return;
    std::int32_t row = position.row;
    std::int32_t lastTried = row;
    for (; row >= 0 && row < length; row += step) {
        lastTried = row;
        if (GetImageIndexAt({position.column, row}) != -1) {
            position.row = row;
            return;
        }
    }
    // Turns round at the last row tried. In a column of 6 with only row 1 filled, starting forward
    // from row 4 tries 4 and 5, then 5, 4, 3, 2 and 1.
    for (row = lastTried; row >= 0 && row < length; row -= step) {
        if (GetImageIndexAt({position.column, row}) != -1) {
            position.row = row;
            return;
        }
    }
}

// Finds the column whose images match the selection's key in all but the free dimension. For key
// {2,-1,0}, an image with {2,7,0} becomes {2,-1,0} and matches. Without a free dimension the
// answer is -1.
std::int32_t CSegment::FindColumnOfSelection() const
{
    const std::vector<std::int32_t>& key = m_selection.key;
    const auto open = std::find(key.begin(), key.end(), -1);
    if (key.empty() || open == key.end())
        return -1;
    const auto k = static_cast<std::size_t>(open - key.begin());
    const CImageSet& set = GetCurrentImageSetConst();
    for (std::int32_t column = 0; column < m_tableColumns; ++column) {
        for (std::int32_t row = 0; row < GetColumnLength(column); ++row) {
            const PositionCell* cell = m_positionTable.Find(column, row);
            if (!cell || !cell->HoldsEntry())
                continue;
            const ImagePtr image = set.GetImage(static_cast<std::uint32_t>(cell->imageIndex));
            std::vector<std::int32_t> index = image ? image->GetDimensionIndexValues() : std::vector<std::int32_t>();
            if (k < index.size())
                index[k] = -1;
            if (index == key)
                return column;
            // One image is enough: in MATRIX and STACK layouts the images of a column have the
            // same key once the free dimension is masked, so the search goes on with the next
            // column.
            break;
        }
    }
    return -1;
}

// Searches the image lists of the cells, since a slab cell's imageIndex names at most one of its
// images. If several slabs contain the image, the first in column order is returned.
PackedPosition CSegment::FindCellOfSlabImage(const ImagePtr& image) const
{
    if (!image)
        return PackedPosition::None();
    for (std::int32_t column = 0; column < m_tableColumns; ++column) {
        for (std::int32_t row = 0; row < m_tableRows; ++row) {
            const PositionCell* cell = m_positionTable.Find(column, row);
            if (cell && std::find(cell->slabImages.begin(), cell->slabImages.end(), image) != cell->slabImages.end())
                return {column, row};
        }
    }
    return PackedPosition::None();
}

// Tries the ways to place a point in a fixed order: with a slab on, only the slab ranges;
// otherwise a view that already shows the selected image, then the cell with the nearest image
// plane. An image point without a patient point can only succeed through the shown image.
PackedPosition CSegment::FindPosition(const Global_C::PointSelection& selection) const
{
    const bool imagePoint = (selection.flags & Global_C::PointSelection::kPoint2Valid) != 0;
    const bool patientPoint = (selection.flags & Global_C::PointSelection::kPoint3Valid) != 0;
    if (m_tableColumns <= 0 || m_tableRows <= 0 || (!imagePoint && !patientPoint))
        return PackedPosition::None();
    const CImageSet& set = GetCurrentImageSetConst();
    // Each cell whose image has a usable plane and is no localizer, columns first.
    const auto forEachPlaneCell = [&](const auto& visit) {
        for (std::int32_t column = 0; column < m_tableColumns; ++column) {
            for (std::int32_t row = 0; row < GetColumnLength(column); ++row) {
                const PositionCell* cell = m_positionTable.Find(column, row);
                if (!cell || !cell->HoldsEntry())
                    continue;
                const ImagePtr image = set.GetImage(static_cast<std::uint32_t>(cell->imageIndex));
                zolib::Plane plane;
                if (!GetImagePlane(image, plane))
                    continue;
                if (visit(*cell, PackedPosition{column, row}, image, plane))
                    return;
            }
        }
    };

    if (m_slabMode != 0 && GetSlabThickness() >= GetMinSlabThickness()) {
        if (!selection.series || !patientPoint)
            return PackedPosition::None();
        zolib::Point3 point = selection.point3;
        // The ranges of the slab cells lie in the coordinates of the segment's own series, so a
        // point from another series is mapped first. Without a correlation there is no position.
        if (selection.series.get() != static_cast<const odm::Series*>(m_selection.series.get())) {
            const auto correlation = FindSegmentCorrelation(selection.series.get(), m_selection.series.get());
            if (!correlation)
                return PackedPosition::None();
            point = correlation->MapPoint(point);
        }
        PackedPosition result = PackedPosition::None();
        forEachPlaneCell([&](const PositionCell& cell, PackedPosition position, const ImagePtr&, zolib::Plane plane) {
            if (!cell.contains)
                return false;
            // The plane is a copy; moved through the point, its -D is the point's position along
            // the normal, which the cell's range is asked about. The first cell that contains it
            // ends the walk.
            plane.PassThrough(point);
            if (!cell.contains(-plane.D()))
                return false;
            result = position;
            return true;
        });
        return result;
    }

    // An image already in view wins over a nearer plane elsewhere, so GoToSelectedPoint finds a
    // view at the position and does not scroll.
    if (selection.image) {
        for (const auto& [view, grid] : m_viewGrid) {
            if (grid.column < 0 || grid.row < 0 || grid.column >= m_gridSize.column || grid.row >= m_gridSize.row)
                continue;
            const PackedPosition table{grid.column + m_scrollPosition.column, grid.row + m_scrollPosition.row};
            if (GetImageAtPosition(table) == selection.image)
                return table;
        }
    }

    if (!selection.series || !patientPoint)
        return PackedPosition::None();
    // Used only to break ties. Columns of views outside the visible grid size are included as
    // well.
    std::set<std::int32_t> shownColumns;
    for (const auto& [view, grid] : m_viewGrid)
        shownColumns.insert(grid.column + m_scrollPosition.column);
    const odm::Series* carriedInto = selection.series.get();
    zolib::Point3 carried = selection.point3;
    bool carriedValid = true;
    PackedPosition result = PackedPosition::None();
    double best = kPointSearchLimit;
    forEachPlaneCell(
        [&](const PositionCell&, PackedPosition position, const ImagePtr& image, const zolib::Plane& plane) {
            const auto series = image->GetSeries();
            // The image set may hold several series. The mapped point is kept until the series
            // changes from one cell to the next, so the correlation is not looked up for each
            // image.
            if (series.get() != carriedInto) {
                carriedInto = series.get();
                const auto correlation = FindSegmentCorrelation(selection.series.get(), carriedInto);
                // The selection's own series needs no correlation; for any other series without
                // one, its cells are skipped.
                carriedValid = correlation != nullptr || carriedInto == selection.series.get();
                carried = correlation ? correlation->MapPoint(selection.point3) : selection.point3;
            }
            if (!carriedValid)
                return false;
            const double distance = plane.DistanceTo(carried);
            if (!std::isfinite(distance) || distance > kPointSearchLimit)
                return false;
            // Strictly nearer wins, so among equal planes the first column is kept unless only a
            // later one is on screen. If columns 0 and 2 both hold a slice 1.2 away and just
            // column 2 is shown, column 2 is chosen.
            if (distance < best) {
                result = position;
                best = distance;
            } else if (std::fabs(distance - best) < kEqualDistance && !result.IsNone() &&
                       !shownColumns.contains(result.column) && shownColumns.contains(position.column)) {
                result = position;
            }
            // False keeps the walk going, because the nearest plane is known only after all cells
            // have been seen.
            return false;
        });
    return result;
}

// Finds where a follower should scroll to face the primary's view at gridPosition. With all views
// synchronised the cells are matched row by row, so the present offset stands. It also stands if
// the primary's view has no image, while a missing view gives {0, 0}.
PackedPosition CSegment::GetSynchronisedScrollPosition(PackedPosition gridPosition) const
{
    if (!m_primarySegment || !IsSynchronised() || Settings::GetSyncAllViews())
        return m_scrollPosition;
    const ISegmentView* view = m_primarySegment->FindView(gridPosition);
    if (!view)
        return {0, 0};
    const ImagePtr primaryImage = m_primarySegment->GetImageOfView(view);
    if (!primaryImage)
        return m_scrollPosition;
    const ImagePtr image = FindMatchingImage(primaryImage, nullptr);
    const bool slab = m_slabMode != 0 && GetSlabThickness() >= GetMinSlabThickness();
    // In a slab table the matching image is one of a cell's slab images, so it is looked up there
    // and not by its own entry. Grid cell {0, 0} puts the match in the top left view.
    return ClampScrollPosition(slab ? FindCellOfSlabImage(image) : GetPositionOfImage(image), {0, 0});
}

// ------------------------------------------------------------------ slab limits of the series

double CSegment::GetMinSlabThickness() const
{
    // -1 means that no series is selected. Any thickness from zero up passes a comparison with it,
    // so this test alone does not show that a slab is possible.
    return m_selection.series ? m_selection.series->GetSlabValues().minimumThickness : -1.0;
}

double CSegment::GetMaxSlabThickness() const
{
    return m_selection.series ? m_selection.series->GetSlabValues().maximumThickness : -1.0;
}

double CSegment::GetSeriesSlabThickness() const
{
    return m_selection.series ? m_selection.series->GetSlabValues().thickness : -1.0;
}

void CSegment::SetSeriesSlabThickness(double thickness)
{
    // Stored in the series, not in the segment's m_slabThickness; without a selected series the
    // value is dropped.
    if (m_selection.series)
        m_selection.series->SetSlabThickness(thickness);
}

// Rebuilds the table while a slab is on and keeps the active view on the same image. If that view
// is in grid row 1 and its image lands in table row 12, the scroll row becomes 11.
void CSegment::RefreshSlabPosition()
{
    if (m_slabMode == 0)
        return;
    PackedPosition grid{0, 0};
    ISegmentView* active = GetActiveView(true, &grid);
    // Read before the rebuild, which replaces the cells this lookup goes through. Without an
    // active view, -1 is passed and no position is searched for.
    const std::int32_t index = active ? GetImageIndexOfView(active) : -1;
    const PackedPosition position = RebuildPositionTable(index, true);
    SetScrollOffset(position, grid);
    UpdateAllViews(true, true);
}
