// The segment's construction and destruction, its view and pane bookkeeping and its small
// queries.
#include "workspace/segments/CSegment.h"

#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "settings/ModalitySettings.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/IObjectSelectionImageSet.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <tuple>

// Moving a pause empties the source's list, so each suspended view is resumed once, by the object
// that holds the list last.
CinePause::~CinePause()
{
    for (ISegmentImageView* view : m_views)
        view->ResumeCine();
}

CSegment::CSegment() : m_slabOnEachSliceHandler([this] { RefreshSlabPosition(); }, events::detail::domain::Current())
{
    // Last, so that the handler never runs on a segment that is not fully made. The kinds'
    // constructors run after it: the handler runs on this thread only, once they are done.
    SubscribeEvents();
}

// A dying leader takes its group with it, while a follower only removes its own link and leaves
// the primary's group standing. The panes are told last, so none keeps a pointer to this segment.
CSegment::~CSegment()
{
    // The slab handler's callback captures this segment, so the subscriptions go before the state
    // that the callback works on.
    UnsubscribeAll();
    m_slabOnEachSliceHandler.Unsubscribe();
    if (m_syncGroup) {
        m_syncGroup.reset();
    } else if (m_primarySegment && m_primarySegment->m_syncGroup) {
        m_primarySegment->m_syncGroup->RemoveLinkWithoutUpdate(*this);
    }
    m_primarySegment = nullptr;
    // A pane that already shows another segment keeps it.
    for (ISegmentPane* pane : m_panes) {
        if (pane && pane->GetSegment() == this)
            pane->SetSegment(nullptr);
    }
}

void CSegment::SubscribeEvents()
{
    // Dropping what is connected first lets this run again without connecting the handler twice.
    // The constructor's call reaches this version even where a kind overrides the method.
    UnsubscribeAll();
    Connect(m_slabOnEachSliceHandler, event_SlabOnEachSlice);
}

void CSegment::ToggleSlabOnEachSlice()
{
    // The setting is stored before the event goes out, so a handler that reads it, or calls
    // UpdateValueRatio, sees the new value.
    Settings::SetSlabsSlabOnEachSlice(!Settings::GetSlabsSlabOnEachSlice());
    event_SlabOnEachSlice.Emit();
}

// ------------------------------------------------------------------ views and panes

ISegmentView* CSegment::FindView(PackedPosition gridPosition) const
{
    // The map is keyed by view, so finding a view by its position means walking the entries.
    for (const auto& [view, position] : m_viewGrid) {
        if (position == gridPosition)
            return view;
    }
    return nullptr;
}

PackedPosition CSegment::GetViewGridPosition(const ISegmentView* view) const
{
    // The map's key type is a pointer to a non-const view; the cast serves the lookup only and the
    // view is not changed.
    const auto found = m_viewGrid.find(const_cast<ISegmentView*>(view));
    return found == m_viewGrid.end() ? PackedPosition::None() : found->second;
}

bool CSegment::HasView(const ISegmentView* view) const
{
    return m_viewGrid.contains(const_cast<ISegmentView*>(view));
}

bool CSegment::HasPane(const ISegmentPane* pane) const
{
    return GetPaneIndex(pane) != -1;
}

std::int32_t CSegment::GetPaneIndex(const ISegmentPane* pane) const
{
    const auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    return found == m_panes.end() ? -1 : static_cast<std::int32_t>(found - m_panes.begin());
}

// A pane cell is not a grid position: column is the pane's index in this segment and row the cell
// inside that pane. For a view whose pane is not one of this segment's, column is -1, which
// GetViewByPaneCell turns into null.
PackedPosition CSegment::GetPaneCellOfView(const ISegmentView* view) const
{
    if (!view || !view->GetPane())
        return PackedPosition::None();
    ISegmentPane* pane = view->GetPane();
    return {GetPaneIndex(pane), pane->GetCellIndex(view)};
}

ISegmentView* CSegment::GetViewByPaneCell(PackedPosition paneCell) const
{
    if (paneCell.column < 0 || static_cast<std::size_t>(paneCell.column) >= m_panes.size())
        return nullptr;
    ISegmentPane* pane = m_panes[static_cast<std::size_t>(paneCell.column)];
    return pane ? pane->GetView(paneCell.row) : nullptr;
}

std::vector<ISegmentView*> CSegment::GetPaneViews(std::int32_t paneIndex) const
{
    if (paneIndex < 0 || static_cast<std::size_t>(paneIndex) >= m_panes.size() ||
        !m_panes[static_cast<std::size_t>(paneIndex)])
        return {};
    return m_panes[static_cast<std::size_t>(paneIndex)]->GetViews(false, false);
}

// Null panes do not object, and a segment without panes answers true.
bool CSegment::AllPanesAllowGrid() const
{
    return std::all_of(m_panes.begin(), m_panes.end(),
                       [](const ISegmentPane* pane) { return !pane || pane->AllowsGrid(); });
}

// A view selected in its pane wins, then the view at the group's sync key, then the first view of
// the grid. The last two need useSynchronisation and a group led by this segment. When the result
// is null, gridPosition is left as the caller had it.
ISegmentView* CSegment::GetSelectedView(PackedPosition* gridPosition, bool useSynchronisation) const
{
    for (const auto& [view, position] : m_viewGrid) {
        if (view->IsSelectedInPane()) {
            if (gridPosition)
                *gridPosition = position;
            return view;
        }
    }
    if (!useSynchronisation || !m_syncGroup)
        return nullptr;
    // The fallback view's grid position is written too: every caller steps from it.
    const PackedPosition key = m_syncGroup->GetSyncViewKey();
    if (ISegmentView* followed = FindView(key)) {
        if (gridPosition)
            *gridPosition = key;
        return followed;
    }
    return GetViewAtOrAfter(false, gridPosition);
}

ISegmentView* CSegment::GetActiveView(bool skipEmpty, PackedPosition* gridPosition) const
{
    // The position is kept locally, because a selected view that turns out to be empty may still
    // be rejected in favour of the first filled one.
    PackedPosition position;
    ISegmentView* selected = GetSelectedView(&position, false);
    if (selected && !(skipEmpty && IsViewEmpty(selected))) {
        if (gridPosition)
            *gridPosition = position;
        return selected;
    }
    return GetViewAtOrAfter(skipEmpty, gridPosition);
}

// The map is ordered by address, which says nothing about the layout, so the whole map is searched
// for the lowest position. Columns count before rows: (0, 5) comes ahead of (1, 0).
ISegmentView* CSegment::GetViewAtOrAfter(bool skipEmpty, PackedPosition* gridPosition) const
{
    ISegmentView* best = nullptr;
    PackedPosition bestPosition;
    const auto before = [](PackedPosition a, PackedPosition b) {
        return std::tie(a.column, a.row) < std::tie(b.column, b.row);
    };
    for (const auto& [view, position] : m_viewGrid) {
        if (!before(position, m_gridSize))
            continue;
        if (skipEmpty && IsViewEmpty(view))
            continue;
        if (!best || before(position, bestPosition)) {
            best = view;
            bestPosition = position;
        }
    }
    if (best && gridPosition)
        *gridPosition = bestPosition;
    return best;
}

CinePause CSegment::PauseCine() const
{
    CinePause paused;
    for (const auto& entry : m_viewGrid) {
        auto* imageView = dynamic_cast<ISegmentImageView*>(entry.first);
        // Only a cine that is both playing and running is suspended and noted, so one that was
        // already at rest is not started when the CinePause goes.
        if (imageView && imageView->IsCinePlaying() && imageView->IsCineRunning()) {
            imageView->SuspendCine(false);
            paused.Add(*imageView);
        }
    }
    return paused;
}

// Keeps each side of this thread's open value ratio on a view of this segment that its region
// accepts. Sides whose view belongs to another segment are left alone.
void CSegment::UpdateValueRatio() const
{
    IValueRatio& ratio = workspace::GetMeasurementServices().GetThreadValueRatio();
    if (ratio.IsClosed())
        return;
    const bool onEachSlice = Settings::GetSlabsSlabOnEachSlice();
    for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
        const IValueRatio::Side side = ratio.GetSide(sideIndex);
        if (!side.region || !side.view || !HasView(side.view))
            continue;
        ISegmentView* chosen = nullptr;
        for (const auto& entry : m_viewGrid) {
            if (!side.region->AcceptsView(*entry.first))
                continue;
            // With the slab on each slice, accepting the region is not enough: the view must also
            // show exactly the plane the side was measured on.
            if (onEachSlice) {
                zolib::Plane plane;
                if (!GetImagePlaneOfView(entry.first, plane) || !(plane == side.plane))
                    continue;
            }
            chosen = entry.first;
            break;
        }
        // When no view qualifies, chosen is null and the side keeps its region without a view. An
        // unchanged view is not written again.
        if (chosen != side.view)
            ratio.SetSide(side.region, chosen);
    }
}

ISegmentView* CSegment::FindViewShowingImage(const ImagePtr& image) const
{
    // Without this test a null image would match an image view that currently shows nothing.
    if (!image)
        return nullptr;
    for (const auto& [view, position] : m_viewGrid) {
        if (!IsInsideGrid(position))
            continue;
        auto* imageView = dynamic_cast<ISegmentImageView*>(view);
        if (imageView && imageView->GetCurrentImage() == image)
            return view;
    }
    return nullptr;
}

// In a key, -1 marks an open dimension and other values are fixed. With index {2, 7}, key {2, -1}
// is kept if the series splits along dimension 1, while {3, -1} is replaced by the first non-empty
// key that a splitting dimension gives for the index. If none does, the key ends empty.
void CSegment::AdjustKeyToImage(std::vector<std::int32_t>& key, const SeriesPtr& series,
                                const std::vector<std::int32_t>& index)
{
    if (!series) {
        key.clear();
        return;
    }
    if (!key.empty() && key.size() == index.size()) {
        const auto open = std::find(key.begin(), key.end(), -1);
        // A key with no open dimension can also be kept, but then every value has to equal the
        // image's index.
        bool matches = open == key.end() || series->IsSplittingDimension(static_cast<std::int32_t>(open - key.begin()));
        for (std::size_t i = 0; matches && i < key.size(); ++i)
            matches = key[i] == -1 || key[i] == index[i];
        if (matches)
            return;
    }
    key.clear();
    for (const std::int32_t dimension : series->GetSplittingDimensions()) {
        key = series->GetDimensionPosition(dimension, &index);
        if (!key.empty())
            return;
    }
}

IObjectSelectionImageSet* CSegment::GetObjectSelectionImageSet()
{
    return dynamic_cast<IObjectSelectionImageSet*>(&GetCurrentImageSet());
}

// -1.0 stands for no thickness and is also the member's initial value.
double CSegment::GetSlabThickness() const
{
    return m_selection.series ? m_slabThickness : -1.0;
}

void CSegment::BuildStackViewGrid()
{
    m_viewGrid.clear();
    std::int32_t k = 0;
    for (ISegmentPane* pane : m_panes) {
        if (!pane)
            continue;
        for (ISegmentView* view : pane->GetViews(true, false)) {
            m_viewGrid.emplace(view, PackedPosition{0, k});
            ++k;
        }
    }
    // Without views the previous grid size stays in force.
    if (!m_viewGrid.empty())
        m_gridSize = {1, static_cast<std::int32_t>(m_viewGrid.size())};
}

// Views are paired by pane index and by place within the pane. Suppose the primary shows A, B and
// C with B pinned away, and this segment has a, b and c: a gets (0, 0), c gets (0, 1), the grid
// size becomes {1, 2} and b is put at (0, 2).
void CSegment::BuildFollowerViewGrid()
{
    m_viewGrid.clear();
    if (!m_primarySegment) {
        BuildStackViewGrid();
        return;
    }
    std::vector<ISegmentView*> setAside;
    std::int32_t j = 0;
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        if (!m_panes[i])
            continue;
        const std::vector<ISegmentView*> views = m_panes[i]->GetViews(false, false);
        std::vector<ISegmentView*> counterparts;
        if (i < m_primarySegment->m_panes.size() && m_primarySegment->m_panes[i])
            counterparts = m_primarySegment->m_panes[i]->GetViews(false, false);
        for (std::size_t k = 0; k < views.size(); ++k) {
            ISegmentView* view = views[k];
            const bool pinned = view->GetPinState() != PinState::NotPinned;
            ISegmentView* counterpart = k < counterparts.size() ? counterparts[k] : nullptr;
            // A pinned counterpart that belongs to an MPR segment still counts as present, so its
            // row is kept.
            const bool counterpartPinnedAway = counterpart && counterpart->GetPinState() != PinState::NotPinned &&
                                               !(counterpart->GetSegment() && counterpart->GetSegment()->m_isMprKind);
            if (!counterpartPinnedAway) {
                if (!pinned)
                    m_viewGrid.emplace(view, PackedPosition{0, j});
                // The row is used up even when this segment's own view is pinned and gets no
                // entry; otherwise the views after it would slip out of line with the primary's.
                ++j;
            } else if (!pinned) {
                setAside.push_back(view);
            }
        }
    }
    // The size is fixed before the set-aside views take further rows, which puts those rows
    // outside it.
    if (j > 0)
        m_gridSize = {1, j};
    // Below the last grid row, so that they show nothing of the scrolled grid.
    for (ISegmentView* view : setAside)
        m_viewGrid.emplace(view, PackedPosition{0, j++});
}

// ------------------------------------------------------------------ synchronisation

bool CSegment::IsSynchronised() const
{
    // Leading a group is enough, whatever its links; a follower counts only while its own link is
    // synced.
    if (m_syncGroup)
        return true;
    return m_primarySegment && m_primarySegment->m_syncGroup && m_primarySegment->m_syncGroup->IsLinkSynced(this);
}

CSegmentSyncGroup& CSegment::LeadSyncGroup()
{
    // The group is made on first demand and later calls return the same one.
    if (!m_syncGroup)
        m_syncGroup = std::make_unique<CSegmentSyncGroup>(*this);
    return *m_syncGroup;
}

// ------------------------------------------------------------------ small queries

std::int32_t CSegment::GetColumnLength(std::int32_t column) const
{
    if (column < 0 || static_cast<std::size_t>(column) >= m_columnLengths.size())
        return 0;
    return m_columnLengths[static_cast<std::size_t>(column)];
}

bool CSegment::HasImages() const
{
    return GetImageCount() != 0;
}

bool CSegment::HasMultiFrameImages()
{
    // -1 means not yet determined. The answer depends on the image set, the display mode and, in
    // stack mode, the scroll column, so a change to any of these has to set the state back to -1.
    if (m_multiFrameState == -1)
        m_multiFrameState = DetectMultiFrameImages() ? 1 : 0;
    return m_multiFrameState == 1;
}

bool CSegment::DetectMultiFrameImages() const
{
    const CImageSet& set = GetCurrentImageSetConst();
    if (m_displayMode == SegmentDisplayMode::All)
        return set.GetMultiFrameCount() > 0;
    std::int32_t firstColumn = 0;
    // An empty table gives a last column of -1, so the loop does not run and the answer is false.
    std::int32_t lastColumn = m_tableColumns - 1;
    if (m_displayMode == SegmentDisplayMode::Stack)
        firstColumn = lastColumn = m_scrollPosition.column;
    for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
        for (std::int32_t row = 0; row < m_tableRows; ++row) {
            const PositionCell* cell = m_positionTable.Find(column, row);
            // HoldsEntry is tested first because imageIndex is converted to an unsigned number and
            // is meaningful only for a cell with an entry.
            if (cell && cell->HoldsEntry() &&
                IsMultiFrameImage(set.GetImage(static_cast<std::uint32_t>(cell->imageIndex)).get()))
                return true;
        }
    }
    return false;
}

utility::intrusive_ptr<odm::IStudy> CSegment::GetCommonStudy() const
{
    const CImageSet& set = GetCurrentImageSetConst();
    // The lock spans the whole walk, so the count and the indexes stay valid together. An empty
    // set and one with several studies both answer null.
    const auto lock = set.Lock();
    const std::uint32_t count = set.GetCount();
    if (count == 0)
        return nullptr;
    const auto first = set.GetStudyAt(0);
    for (std::uint32_t i = 1; i < count; ++i) {
        if (set.GetStudyAt(i) != first)
            return nullptr;
    }
    return first;
}

CSegment::SeriesPtr CSegment::GetSeries() const
{
    return m_selection.series;
}

ImageSelection CSegment::GetImageSelection(std::int32_t which) const
{
    if (which != 0)
        return {};
    // The work is done on a copy; m_selection keeps its own key.
    ImageSelection selection = m_selection;
    if (!selection.series || m_displayMode != SegmentDisplayMode::Matrix)
        return selection;
    const auto open = std::find(selection.key.begin(), selection.key.end(), -1);
    if (open == selection.key.end())
        return selection;
    const auto k = static_cast<std::size_t>(open - selection.key.begin());
    PackedPosition gridPosition;
    if (!GetSelectedView(&gridPosition, false))
        return selection;
    // In a matrix the key follows the selected view's table column. With the view in grid column 1
    // and the scroll at column 2, table column 3 is searched; if its first image has index {5, 6}
    // and dimension 0 is open, the key becomes {-1, 6}.
    const std::int32_t column = gridPosition.column + m_scrollPosition.column;
    for (std::int32_t row = 0; row < m_tableRows; ++row) {
        const ImagePtr image = GetImageAtPosition({column, row});
        if (!image)
            continue;
        std::vector<std::int32_t> index = image->GetDimensionIndexValues();
        if (k < index.size()) {
            index[k] = -1;
            selection.key = index;
        }
        // Only the first image found in the column counts, even if its index is too short to hold
        // the open dimension; the key then stays as it was.
        break;
    }
    return selection;
}

bool CSegment::ContainsSeries(const odm::Series* series) const
{
    return GetCurrentImageSetConst().ContainsSeries(series);
}

bool CSegment::ContainsStudy(const std::string& studyInstanceUid) const
{
    return GetCurrentImageSetConst().ContainsStudy(studyInstanceUid);
}

bool CSegment::ContainsImage(const ImagePtr& image) const
{
    return GetCurrentImageSetConst().ContainsImage(image);
}

bool CSegment::IsViewEmpty(const ISegmentView* view) const
{
    // No view counts as an empty view, so callers that skip empty ones need no null test of their
    // own.
    return view == nullptr || view->IsEmpty();
}

std::int32_t CSegment::GetDefaultSlabMode() const
{
    if (!m_selection.series)
        return 0;
    const odm::SeriesSlabValues values = m_selection.series->GetSlabValues();
    // 0 means that the series remembers no mode, and the modality's value is used instead.
    if (values.rememberedSlabMode != 0)
        return values.rememberedSlabMode;
    // The landed getter keeps the modality's value in a cache that its setter updates, so a
    // mode remembered for a modality is offered to the next series of that modality at once.
    return Settings::GetModalitySlabMode(m_selection.series->GetModality());
}

std::uint8_t CSegment::GetGroupFlag() const
{
    return m_groupFlag;
}
