// The palette's clicks on block headers and captions, the header and tab strip notifications,
// and the messages its grids send it.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/controls/TabMessages.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/resources/MenuTemplate.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/SeriesDragItem.h"
#include "thumbnails/neighbours/PrintExport.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "views/base/ViewMouseHooks.h"
#include "views/image/DPView.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The record of a key object selection's grid.
constexpr int kKeyObjectGridKind = 6;
constexpr int kNoSubKind = -1;

// A series a caption press drags: it has images and the first is not a screen capture.
bool HasDraggableImages(odm::SeriesBase_C& series)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = series.GetImageList();
    // The order of the tests matters: the first image is asked for after the list is known to
    // exist and to hold something.
    return images != nullptr && !images->empty() && !IsPrivateClassImage(images->GetFirst());
}

// A series a tab change drags: one with images as above, or one whose images are all still to
// come (its placeholders read under its lock, or through the series it delegates to).
bool IsDraggableTabSeries(odm::SeriesBase_C& series)
{
    // Declared outside the locked scope so that the lists and the delegate outlive it: the tests
    // below work on what was read in one go under the lock, even if the series changes afterwards.
    utility::intrusive_ptr<odm::ImageList_C> images;
    utility::intrusive_ptr<odm::VirtualImageList> placeholders;
    utility::intrusive_ptr<odm::SeriesBase_C> delegate;
    {
        std::lock_guard guard(series.GetLock());
        images = series.GetImageList();
        delegate = series.GetDelegate();
        if (delegate == nullptr)
            placeholders = series.GetVirtualImagesUnlocked();
    }
    if (images != nullptr && !images->empty())
        return !IsPrivateClassImage(images->GetFirst());
    // The delegate is asked after the guard is gone, so this series' lock is not held during that
    // call. Placeholders count just when no image has arrived; a series with images is judged by
    // its first image alone.
    if (delegate != nullptr)
        placeholders = delegate->GetVirtualImages(true);
    return placeholders != nullptr && !placeholders->empty();
}

bool IsFrameOfKind(const CGenericFrameWnd* frame, int kind)
{
    return frame != nullptr && frame->GetFrameKind() == kind;
}

}

// Takes a tab change in one of the blocks' strips and leaves other notifications to the base
// class. A press on a strip goes to the strip's own window and not to OnLButtonDown here, so the
// drag of the newly selected series is armed from this notification. The block is laid out for the
// new tab before its series is read.
BOOL CThumbnailPaletteWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->code != TCN_SELCHANGE)
        return CWnd::OnNotify(wParam, lParam, result);
    const auto owner = std::find_if(m_blocks.begin(), m_blocks.end(), [header](CThmbStudyInfo* block) {
        // A strip without a window has a null handle; without the first test it would match a
        // notification whose sender is null.
        return block->m_tabs.m_hWnd != nullptr && block->m_tabs.m_hWnd == header->hwndFrom;
    });
    if (owner == m_blocks.end())
        return CWnd::OnNotify(wParam, lParam, result);
    CThmbStudyInfo* block = *owner;
    RelayoutBlock(block);
    if (const SeriesPtr series = block->GetCurrentTabSeries(); series != nullptr && IsDraggableTabSeries(*series)) {
        // GetCursorPos gives screen coordinates, the space in which m_buttonDownPoint is kept.
        // Should it fail, the point stays at 0, 0.
        POINT cursor{};
        (void)::GetCursorPos(&cursor);
        ArmSeriesDrag(series, cursor);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return CWnd::OnNotify(wParam, lParam, result);
}

// Finds the block whose header was hit and does one thing with it, in this order of precedence:
// switch the annotations filter, open the reports popup, open the signatures popup, or expand or
// collapse the block. A press that opens no popup then goes on to ArmCaptionDrag, even when it hit
// no header.
void CThumbnailPaletteWnd::OnLButtonDown(UINT, CPoint point)
{
    // The hit test reads the rectangles of the last layout, so a stale one has to be redone first.
    if (m_layoutStale)
        RecalcLayout();
    // Blocks are hit-tested in content coordinates. With a scroll offset of (0, -120), a press at
    // client y 30 lies at content y 150.
    CPoint content = point;
    content -= GetScrollOffset();
    bool overReports = false;
    bool overSignatures = false;
    CThmbStudyInfo* block = HitTestBlock(content, false, false, overReports, overSignatures);
    if (block == nullptr) {
        m_buttonDown = false;
    } else {
        CRect filterBox = block->GetAnnotationsBoxRect(false);
        filterBox.DeflateRect(3, 3);
        const bool noGrids = block->CountShownGrids() == 0;
        if (block->HasAnnotations() && filterBox.PtInRect(point)) {
            block->SetAnnotationsFilter(!block->m_annotationsFilter);
            // OnLButtonDblClk returns at once while this is null, so a quick second click on the
            // filter box does not collapse or restore blocks.
            m_lastClickedBlock = nullptr;
            block->RebuildGridItems(nullptr);
            block->UpdateTooltip(point);
        } else if ((overReports && block->HasReportsRow()) || (noGrids && block->HasReportsRow())) {
            // A study without grids has nothing to expand: its whole header opens the popup.
            m_lastClickedBlock = block;
            // The return below skips the invalidation, the caption drag and the default handling.
            // The clicked block is noted beforehand, so a double click that follows passes the
            // null test in OnLButtonDblClk.
            OpenReportsPopup(block);
            return;
        } else if ((overSignatures && block->HasSignaturesRow()) || (noGrids && block->HasSignaturesRow())) {
            m_lastClickedBlock = block;
            OpenSignaturesPopup(block);
            return;
        } else if (m_blocks.size() > 1 || !block->m_expanded) {
            // A click on the block the last collapse-all was made on keeps that list, so that the
            // double click this click may begin can restore it.
            if (m_lastClickedBlock != nullptr && m_lastClickedBlock != block)
                ClearCollapsedList();
            m_lastClickedBlock = block;
            // A palette with a single block gets here just to expand it; the condition above keeps
            // an expanded lone block from being collapsed by a click.
            block->SetExpanded(!block->m_expanded);
            RelayoutBlock(block);
        }
        const auto index = std::find(m_blocks.begin(), m_blocks.end(), block) - m_blocks.begin();
        InvalidateFrom(static_cast<int>(index));
        Invalidate(TRUE);
    }
    (void)ArmCaptionDrag(point);
    Default();
}

// Looks for a grid caption under the point and arms the drag of what that grid shows: its first
// item's series, or else its key object selection. The first block that yields something draggable
// ends the search; false means that nothing was armed.
bool CThumbnailPaletteWnd::ArmCaptionDrag(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    const bool showSeriesInfo = Settings::GetThumbnailsShowSeriesInfo();
    for (CThmbStudyInfo* block : m_blocks) {
        // Separated mode qualifies whatever the setting says, kAllMode never does, and any other
        // mode does while series information is shown. With the setting off, just the expanded
        // blocks in separated mode are searched.
        const std::int32_t mode = block->GetSeriesDisplayMode();
        if (!block->m_expanded ||
            !(mode == CThmbStudyInfo::kSeparatedMode || (mode != CThmbStudyInfo::kAllMode && showSeriesInfo)))
            continue;
        const CThmbStudyInfo::GridPtr grid = block->GetGridAtScreenPoint(screen);
        if (grid == nullptr)
            continue;
        if (const SeriesPtr series = grid->GetItem(0).GetSeries(); series != nullptr && HasDraggableImages(*series)) {
            ArmSeriesDrag(series, screen);
            return true;
        }
        const RecordPtr& record = grid->GetGridInfo();
        // Also reached when the first item has a series that cannot be dragged, for example one
        // without images.
        if (grid->HasKindAndSubKind(kKeyObjectGridKind, kNoSubKind) && record != nullptr) {
            if (const auto selection = record->GetKeyObjectSelection()) {
                ArmKeyObjectDrag(selection, block->m_study, screen);
                return true;
            }
        }
    }
    return false;
}

// Arms a drag without starting it: the dragged data goes to the global state, where OnLButtonUp
// and DropOnPrintComposer find it, and the press point is kept in screen coordinates.
void CThumbnailPaletteWnd::ArmSeriesDrag(const SeriesPtr& series, CPoint screen)
{
    Global_C& state = Global_C::Instance();
    state.SetDragSeriesImage(series, nullptr);
    const thumbnails::SeriesDragItem item(series);
    state.SetDragThumbItem(&item);
    m_buttonDown = true;
    m_buttonDownPoint = screen;
    // With the capture, the button-up message comes to this window even when the button is
    // released over a view elsewhere in the frame.
    SetCapture();
}

void CThumbnailPaletteWnd::ArmKeyObjectDrag(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                            const StudyPtr& study, CPoint screen)
{
    Global_C& state = Global_C::Instance();
    state.SetDragKeyObjectSelection(selection, study);
    // The item without image stands for the whole selection.
    const CThumbItemInfo item(selection, utility::intrusive_ptr<odm::Image>());
    state.SetDragThumbItem(&item);
    m_buttonDown = true;
    m_buttonDownPoint = screen;
    SetCapture();
}

// Ends a press or a drag. A view under the cursor receives the drop: the print composer if it is a
// DPView in a print frame and the button went down here, otherwise the pane that holds the view.
void CThumbnailPaletteWnd::OnLButtonUp(UINT, CPoint point)
{
    // Released only if this window holds it, so that another window's capture is not taken away.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_layoutStale)
        RecalcLayout();
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CBaseView* view = FindViewAtPoint(screen)) {
        if (dynamic_cast<DPView*>(view) != nullptr && IsFrameOfKind(m_frame, frames::kDicomPrintFrameKind) &&
            m_buttonDown)
            DropOnPrintComposer();
        else if (CMultipleViewPane* pane = view->GetPane())
            pane->OnThumbnailDropped(static_cast<ISegmentView*>(view));
    }
    // The state is reset after the drop, because DropOnPrintComposer still reads the dragged
    // series or selection from it. This runs without a view under the cursor too, so an abandoned
    // drag leaves nothing behind.
    m_buttonDown = false;
    m_dragging = false;
    Global_C::Instance().ClearDragData();
}

// Adds the dragged object's images to the print pages, then the selected thumbnails. A dragged
// series takes precedence; the key object selection is looked at only without one.
void CThumbnailPaletteWnd::DropOnPrintComposer()
{
    print::PrintComposer& composer = print::GetPrintComposer();
    Global_C& state = Global_C::Instance();
    if (const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(state.GetDragSeries())) {
        // Images still to come are fetched before the list is read, since the loop below adds just
        // what the list holds at that moment.
        if (series->HasVirtualImages())
            FetchSeriesForPrint(series);
        if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList()) {
            for (const utility::intrusive_ptr<odm::Image>& image : *images) {
                if (image != nullptr)
                    composer.AddImage(*m_frame, print::PrintImageRecord(image));
            }
        }
        composer.AddSelectedThumbnails(*m_frame);
        return;
    }
    // Without a series or a selection nothing is added, not even the selected thumbnails.
    const auto selection = kos::KeyObjectSelection::From(state.GetDragKeyObjectSelection());
    if (selection == nullptr)
        return;
    const kos::KeyObjectSelection::SliceContainerPtr slices =
        kos::GetKeyObjectVirtualSlices(selection, state.GetDragStudy());
    for (const odm::VirtualSlice& slice : slices->OwnElements()) {
        if (const utility::intrusive_ptr<odm::Image> image = slice.GetImage())
            composer.AddImage(*m_frame, print::PrintImageRecord(image));
    }
    composer.AddSelectedThumbnails(*m_frame);
}

// Switches between collapsing blocks and restoring them. The first click of the pair has already
// gone through OnLButtonDown, which set m_lastClickedBlock and may have toggled the block or
// opened a popup.
void CThumbnailPaletteWnd::OnLButtonDblClk(UINT, CPoint point)
{
    if (m_layoutStale)
        RecalcLayout();
    CPoint content = point;
    content -= GetScrollOffset();
    bool overReports = false;
    bool overSignatures = false;
    CThmbStudyInfo* block = HitTestBlock(content, false, false, overReports, overSignatures);
    if (block == nullptr || m_lastClickedBlock == nullptr)
        return;
    // A popup left from the first click is closed before the blocks change. The handle may outlive
    // its window, hence the IsWindow test.
    if (m_popupMenuWnd != nullptr && ::IsWindow(m_popupMenuWnd) != FALSE)
        ::DestroyWindow(m_popupMenuWnd);
    m_popupMenuWnd = nullptr;
    // Restoring needs the same block as the last click and a list to restore from; a double click
    // on another block collapses instead.
    if (block == m_lastClickedBlock && !m_collapsedBlocks.empty())
        RestoreCollapsedBlocks();
    else
        CollapseBlocks(block);
    RelayoutBlock(block);
}

void CThumbnailPaletteWnd::OnRButtonUp(UINT, CPoint point)
{
    UpdateHover(point);
    ShowContextMenu(point);
}

void CThumbnailPaletteWnd::OnMouseLeave()
{
    CClientDC dc(this);
    for (CThmbStudyInfo* block : m_blocks) {
        // Blocks without a highlighted header part are skipped, so the headers redrawn directly
        // here are those whose look changes.
        if (!block->m_hotStudyHeader && !block->m_hotReportsHeader && !block->m_hotSignaturesHeader)
            continue;
        block->SetHeaderHot(false);
        block->SetReportsHot(false);
        block->SetSignaturesHot(false);
        block->DrawHeader(dc, m_headerFont.get(), m_waiting);
    }
}

BOOL CThumbnailPaletteWnd::OnEraseBkgnd(HDC)
{
    // Reports the background as erased, so that Windows does not fill it before painting, which
    // would flicker.
    return TRUE;
}

LRESULT CThumbnailPaletteWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    if (!IsFrameOfKind(m_frame, frames::kMainFrameKind) || m_frame->m_hWnd == nullptr)
        return 0;
    const UINT item = LOWORD(wParam);
    const UINT flags = HIWORD(wParam);
    if (lParam == 0 && flags == 0xFFFF) {
        // Forwarded as a close, without a menu, so that the frame's message bar goes back to its
        // idle prompt.
        m_frame->PostMessage(WM_MENUSELECT, wParam, 0);
        return 0;
    }
    // For a popup item the low word is a position in the menu and not a command, and a separator
    // has no command, so an empty text is shown instead of looking up a string by that number.
    if ((flags & (MF_POPUP | MF_SEPARATOR)) != 0)
        m_frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L""));
    else
        m_frame->SendMessage(WM_SETMESSAGESTRING, item, 0);
    return 0;
}

void CThumbnailPaletteWnd::OnToolTipNeedText(UINT, NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (header == nullptr)
        return;
    auto& request = *reinterpret_cast<NMTTDISPINFOW*>(header);
    // The answer starts out empty, so a request that no block can fill shows no tip. The blocks
    // are asked in order and the first that answers wins.
    request.szText[0] = L'\0';
    request.hinst = nullptr;
    for (CThmbStudyInfo* block : m_blocks) {
        if (block->m_toolTip.GetText(request))
            return;
    }
}

// In a print frame, sends the selected items of the double-clicked grid's block to the print
// pages. The message carries the grid's window handle in its first parameter; in other frames, or
// for a collapsed block, it does nothing.
LRESULT CThumbnailPaletteWnd::OnGridDoubleClick(WPARAM grid, LPARAM)
{
    if (!IsFrameOfKind(m_frame, frames::kDicomPrintFrameKind))
        return 0;
    const HWND window = reinterpret_cast<HWND>(grid);
    const auto owner = std::find_if(m_blocks.begin(), m_blocks.end(),
                                    [window](CThmbStudyInfo* block) { return block->HasGridWindow(window); });
    if (owner == m_blocks.end() || !(*owner)->m_expanded)
        return 0;
    // The items are collected before the selection is dropped; the other way round there would be
    // none left to add.
    std::vector<CThumbItemInfo> items;
    (*owner)->AppendSelectedItems(items);
    (*owner)->ApplySelection(false, false, nullptr);
    print::PrintComposer& composer = print::GetPrintComposer();
    composer.AddImages(*m_frame, items);
    composer.UpdatePages(*m_frame);
    return 0;
}

LRESULT CThumbnailPaletteWnd::OnClearOtherSelections(WPARAM grid, LPARAM)
{
    // The grid that sent the message keeps its selection. Its own block is visited as well, so
    // other grids in that block lose theirs.
    const HWND excepted = reinterpret_cast<HWND>(grid);
    for (CThmbStudyInfo* block : m_blocks)
        block->ApplySelection(false, false, excepted);
    return 0;
}
