/*
 * Creates a thumbnail grid's window and keeps its item list with the selected and drawn flags,
 * which are parallel to the list and indexed by item position. SetItems swaps in a new list and
 * empties the cell order, so items have no cell until a layout rebuilds it; selection commands
 * depend on those cells. Cells that wait for a load are collected by MarkWaitingCell, which also
 * starts the load timer, and while that timer runs Invalidate only notes the request.
 * StopLoadAnimation ends both the timer and the waiting. A grid can exist without a window, block
 * or record, so the methods test for these before using them.
 */
#include "thumbnails/windows/CThumbGrid.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/SameItemLists.h"
#include "thumbnails/model/ThumbItemOrders.h"
#include "thumbnails/model/ThumbsBitsCache.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <algorithm>
#include <set>
#include <utility>

const MessageMap* CThumbGrid::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CThumbGrid::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CThumbGrid::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CThumbGrid::OnEraseBkgnd>(),
        WindowMessageEntry<WM_TIMER, &CThumbGrid::OnTimer>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CThumbGrid::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CThumbGrid::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CThumbGrid::OnMouseMove>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CThumbGrid::OnRButtonDown>(),
        WindowMessageEntry<WM_RBUTTONUP, &CThumbGrid::OnRButtonUp>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CThumbGrid::OnLButtonDblClk>(),
        WindowMessageEntry<WM_KILLFOCUS, &CThumbGrid::OnKillFocus>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CThumbGrid::OnMouseLeave>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CThumbGrid::OnCaptureChanged>(),
    };
    // A message without an entry above is looked up in the map of CWnd, so a new handler must be
    // added to the table to be reached.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Hidden until the block places and shows it.
constexpr DWORD kGridStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// The load timer's period.
constexpr UINT kLoadTimerPeriod = 200;
}

// The control is handed back to the tooltip manager instead of being deleted directly. The
// unique_ptr calls this only for a non-null pointer.
void CThumbGrid::ToolTipDeleter::operator()(CToolTipCtrl* toolTip) const
{
    CTooltipManager::DeleteToolTip(toolTip);
}

utility::intrusive_ptr<CThumbGrid> CThumbGrid::CreateThumbGrid(CThmbStudyInfo* block,
                                                               utility::intrusive_ptr<CThumbGridInfo> record,
                                                               int imageMode)
{
    // The reference is taken before the window is created. Code that runs during creation may wrap
    // the grid in a temporary intrusive_ptr, and without this reference the release of that
    // temporary would delete the grid.
    utility::intrusive_ptr<CThumbGrid> grid(new CThumbGrid(block, std::move(record), imageMode));
    // Without a block there is no parent to give, and Windows refuses a WS_CHILD window that has
    // none; such a grid serves as a model only.
    CWnd* parent = block != nullptr ? block->m_palette : nullptr;
    // A grid whose window could not be made still answers as a model; Close and ShowGrid look
    // at the window first.
    (void)grid->Create(nullptr, L"", kGridStyle, CRect(0, 0, 0, 0), parent, kControlId);
    return grid;
}

CThumbGrid::CThumbGrid(CThmbStudyInfo* block, utility::intrusive_ptr<CThumbGridInfo> record, int imageMode)
    : CAccessibleChildWnd(this),
      m_block(block),
      m_imageMode(imageMode),
      m_record(std::move(record)),
      m_failedBitmap(new Animate::CFailed())
{
    // The cast gives null when the thread's frame is of another type, and the grid then counts as
    // not being in a print frame.
    m_frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    m_printFrame = m_frame != nullptr && m_frame->GetFrameKind() == frames::kDicomPrintFrameKind;
    m_bandAllowed = true;
    SetControlName(L"ThumbnailsGrid");
    EnableActiveAccessibility();
}

CThumbGrid::~CThumbGrid()
{
    // Destroyed here, the window still reaches the grid's own WM_DESTROY handling while the
    // members it stops and frees exist.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CThumbGrid::Close()
{
    if (m_hWnd != nullptr) {
        if (IsWindowVisible() != FALSE)
            ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    // Dropped after the window, so code that runs during the destruction still finds the record.
    // From here on the kind and content queries answer false, while the items and their flags
    // remain.
    m_record.reset();
}

// --- Items ---------------------------------------------------------------------------------------

int CThumbGrid::GetItemCount() const
{
    return static_cast<int>(m_items.size());
}

std::uint32_t CThumbGrid::GetShownItemCount() const
{
    if (m_items.empty())
        return 0;
    const ThumbObject& last = m_items.back().GetObject();
    // Only the last item can be the closing one. With five items whose last has a selection but no
    // image the count is 4; if that last item has an image it is 5.
    const bool closing = last.GetKeyObjectSelection() != nullptr && last.GetImage() == nullptr;
    return static_cast<std::uint32_t>(m_items.size() - (closing ? 1 : 0));
}

void CThumbGrid::SetItems(ItemList& items, GroupEnds& groupEnds)
{
    m_items.swap(items);
    m_groupEnds.swap(groupEnds);
    const std::size_t count = m_items.size();
    // The drawn flags are reset even when the list turns out to be the same, so no cell of the old
    // list counts as drawn.
    m_drawn.assign(count, false);
    // After the swap the caller's containers hold the old list.
    const bool unchanged = m_groupEnds == groupEnds && items.size() == count && SameItemLists(items, m_items);
    // Keeping the old selection is possible only because an unchanged list has the same length:
    // m_selected must stay as long as m_items, since the selection getters index both with one
    // counter.
    if (!unchanged) {
        m_selected.assign(count, false);
        // The anchor may lie beyond the new items; it goes back to the start as it does when a
        // selection becomes empty. A press held while the list changed names no item of it: its
        // release drops what the drag payload holds and opens nothing.
        m_anchor = 0;
        m_pressedItem = -1;
        ClearWaitingCells();
    }
    ResetCellOrder();
}

void CThumbGrid::SortItems(const ItemLess& less)
{
    // The sort runs over the whole list, so with several groups it would move items across the
    // group ends.
    if (m_groupEnds.size() != 1)
        return;
    thumbnails::SortThumbItems(m_items.begin(), m_items.end(), less);
    m_pressedItem = -1; // Its index now names another item.
    std::fill(m_drawn.begin(), m_drawn.end(), false);
    // The flags belong to positions and do not follow the items through the sort; kept, they would
    // mark other items as selected.
    std::fill(m_selected.begin(), m_selected.end(), false);
    ResetCellOrder();
    ClearWaitingCells();
    // Unlike SetItems, this rebuilds the order at once: a sort changes neither the number of items
    // nor the group end.
    BuildCellOrder();
}

void CThumbGrid::SetImageMode(int mode)
{
    if (m_record && (m_record->GetSubKind() != CThumbGridInfo::kNoSubKind ||
                     m_record->GetKind() == CThumbGridInfo::kWaveformsGrid ||
                     m_record->GetKind() == CThumbGridInfo::kKeyObjectGrid))
        mode = kImageModeAll;
    // Only the mode is stored here. The cells keep following the previous mode until the cell
    // order is built again.
    m_imageMode = mode;
    std::fill(m_drawn.begin(), m_drawn.end(), false);
}

CThumbItemInfo CThumbGrid::GetItem(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return CThumbItemInfo();
    return m_items[static_cast<std::size_t>(index)];
}

ThumbLoadTarget CThumbGrid::GetItemLoadTarget(int index)
{
    if (index < 0 || index >= GetItemCount())
        return ThumbLoadTarget();
    // The item itself, so that the status it computes stays cached for the next paint.
    return m_items[static_cast<std::size_t>(index)].GetLoadTarget();
}

CThumbItemInfo CThumbGrid::GetItemAt(POINT point) const
{
    return GetItem(HitTest(point));
}

// --- Selection -----------------------------------------------------------------------------------

void CThumbGrid::ApplySelection(bool invert, bool select)
{
    bool any = false;
    RECT cell;
    for (std::size_t i = 0; i < m_selected.size(); ++i) {
        const bool hasCell = GetItemRect(static_cast<int>(i), cell);
        // With invert set, select is ignored. Take three items, the first selected and the third
        // without a cell: inverting leaves only the second selected. An item without a cell ends
        // up unselected in every case, so right after SetItems, before a layout, nothing can be
        // selected.
        const bool selected = invert ? !m_selected[i] && hasCell : select && hasCell;
        m_selected[i] = selected;
        any = any || selected;
    }
    if (!any)
        m_anchor = 0;
    // This is the grid's own Invalidate, so the new selection is not repainted at once while the
    // load timer runs.
    Invalidate(false);
}

int CThumbGrid::GetSelectedCount() const
{
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

bool CThumbGrid::IsSelected(int item) const
{
    // Indices outside the flags answer false, so the -1 of a failed hit test can be passed in
    // directly.
    return item >= 0 && item < static_cast<int>(m_selected.size()) && m_selected[static_cast<std::size_t>(item)];
}

bool CThumbGrid::IsDrawn(int item) const
{
    return item >= 0 && item < static_cast<int>(m_drawn.size()) && m_drawn[static_cast<std::size_t>(item)];
}

std::vector<odm::VirtualSlice> CThumbGrid::GetSelectedSlices() const
{
    std::vector<odm::VirtualSlice> slices;
    slices.reserve(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_selected[i])
            continue;
        const CThumbItemInfo& item = m_items[i];
        // A selected item with neither kind of image has no slice to give, so the result can be
        // shorter than GetSelectedCount.
        if (item.GetImage() || item.GetVirtualImage())
            slices.push_back(item.ToVirtualSlice());
    }
    return slices;
}

void CThumbGrid::AppendSelectedItems(std::vector<CThumbItemInfo>& items) const
{
    // Existing entries of the caller's vector stay, which lets one vector collect the selections
    // of several grids.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_selected[i])
            items.push_back(m_items[i]);
    }
}

// --- Window --------------------------------------------------------------------------------------

void CThumbGrid::SetScrollOffset(int offset)
{
    if (offset == m_scrollOffset)
        return;
    // Stored before the hit tests below, which must find the items at the new position.
    m_scrollOffset = offset;
    RECT client{};
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const int first = HitTest(POINT{0, 0});
    // The opposite corner of the client area closes the range of items in view. Without a window
    // the rectangle is empty and both tests look at the same point.
    const int last = HitTest(POINT{client.right - client.left, client.bottom - client.top});
    UnplanGridOutside(first, last);
    // Cells that waited may have scrolled out of view. The repaint that follows marks those still
    // waiting again and restarts the timer.
    StopLoadAnimation();
    if (m_hWnd != nullptr)
        CWnd::Invalidate(TRUE);
}

void CThumbGrid::ShowGrid(int command)
{
    if (m_hWnd == nullptr)
        return;
    // Runs on every call for a grid with a window, even when its visibility does not change.
    PurgeBitmapCache();
    if (command == SW_SHOW) {
        if (IsWindowVisible() == FALSE)
            ShowWindow(SW_SHOW);
    } else if (command == SW_HIDE && IsWindowVisible() != FALSE) {
        ShowWindow(SW_HIDE);
        // A hidden grid draws no captions, so it need not hold on to the bitmap.
        FreeCaptionBitmap();
    }
}

void CThumbGrid::Invalidate(bool erase)
{
    if (m_loadTimer != 0) {
        // Served at the next tick, with erasing when any of the collected requests asked for it.
        m_deferredErase = erase || (m_deferredRepaint && m_deferredErase);
        m_deferredRepaint = true;
        return;
    }
    if (m_hWnd != nullptr)
        CWnd::Invalidate(erase ? TRUE : FALSE);
}

void CThumbGrid::StopLoadAnimation()
{
    // A timer that is already gone is no reason to keep waiting for its tick.
    if (m_loadTimer != 0 && m_hWnd != nullptr)
        KillTimer(m_loadTimer);
    // Zero means that no timer runs: Invalidate then repaints directly again, and the next
    // MarkWaitingCell starts a new timer.
    m_loadTimer = 0;
    ClearWaitingCells();
}

void CThumbGrid::MarkWaitingCell(int item)
{
    {
        std::lock_guard guard(m_pendingLock);
        if (!m_waitingCells)
            m_waitingCells.emplace();
        // Marking an item twice changes nothing, as the set holds each index once.
        m_waitingCells->insert(item);
    }
    // A running timer is left alone, because setting it again would restart its period and steady
    // marking could keep postponing the tick. If SetTimer fails it returns 0, and the next marked
    // cell tries again.
    if (m_loadTimer == 0 && m_hWnd != nullptr)
        m_loadTimer = static_cast<UINT>(SetTimer(kLoadTimerId, kLoadTimerPeriod, nullptr));
}

std::set<int> CThumbGrid::GetWaitingCells()
{
    std::lock_guard guard(m_pendingLock);
    // The copy lets the caller walk the cells without the lock while others are marked or cleared.
    return m_waitingCells ? *m_waitingCells : std::set<int>();
}

void CThumbGrid::ClearWaitingCells()
{
    // The mutex is recursive, so code that already holds the lock can call this.
    std::lock_guard guard(m_pendingLock);
    m_waitingCells.reset();
}

// This can run from the destructor, when no reference to the grid is left. It must not wrap the
// grid in an intrusive_ptr, as the unplanning methods do, because releasing that would delete the
// grid a second time.
void CThumbGrid::OnDestroy()
{
    // The window handle is still valid during WM_DESTROY, so the timer can be killed here.
    StopLoadAnimation();
    m_toolTip.reset();
    FreeCaptionBitmap();
    PurgeBitmapCache();
    Default();
}

void CThumbGrid::UnplanGridExcept(std::span<const int> itemsWithCells)
{
    if (m_block == nullptr || m_block->m_palette == nullptr)
        return;
    std::set<std::uint32_t> keep;
    for (const int item : itemsWithCells)
        keep.insert(static_cast<std::uint32_t>(item));
    m_block->m_palette->UnplanGridExcept(utility::intrusive_ptr<CThumbGrid>(this), keep);
}

void CThumbGrid::UnplanGridOutside(int firstItem, int lastItem)
{
    if (m_block != nullptr && m_block->m_palette != nullptr)
        m_block->m_palette->UnplanGridOutside(utility::intrusive_ptr<CThumbGrid>(this), firstItem, lastItem);
}

void CThumbGrid::PurgeBitmapCache()
{
    Thumbs::BitsCache::Instance().Purge();
}

void CThumbGrid::FreeCaptionBitmap()
{
    m_captionBitmap.Reset();
}

// --- The grid record -----------------------------------------------------------------------------

bool CThumbGrid::ShowsKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection) const
{
    return m_record && m_record->IsKeyObjectGrid(selection);
}

bool CThumbGrid::ShowsSeries(const utility::intrusive_ptr<odm::SeriesBase_C>& series, int subKind) const
{
    return m_record && m_record->IsSeriesGrid(series, subKind);
}

bool CThumbGrid::ShowsObject(const utility::intrusive_ptr<Study_C>& object, int kind, int subKind) const
{
    return m_record && m_record->IsObjectGrid(kind, subKind, object);
}

bool CThumbGrid::HasKind(int kind) const
{
    return m_record && m_record->GetKind() == kind;
}

bool CThumbGrid::HasSubKind(int subKind) const
{
    // Without a record this is false even for kNoSubKind, so a false answer does not prove that
    // the grid has a sub-kind.
    return m_record && m_record->GetSubKind() == subKind;
}

bool CThumbGrid::HasKindAndSubKind(int kind, int subKind) const
{
    return HasKind(kind) && HasSubKind(subKind);
}
