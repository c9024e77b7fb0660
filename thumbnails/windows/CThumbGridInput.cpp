// The grid's mouse input: presses, clicks that open an item, Ctrl and Shift selection, the band
// of the right button, the display-items button and the key-object tooltip.
#include "thumbnails/windows/CThumbGrid.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "settings/GeneralSwitchSettings.h"
#include "thumbnails/model/CThumbItemInfo.h"
#include "thumbnails/model/LoadCountedWord.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <string>

namespace {

// The tooltip kind of the class library's tooltip manager the grid's tooltip is made as.
constexpr UINT kGridToolTipType = 64;
// The grid's one tool.
constexpr UINT_PTR kGridToolId = 1;
// The longest tooltip text the grid hands to the control.
constexpr std::size_t kLongestGridToolTip = 255;
// The widest tip at interface scale 1.
constexpr double kToolTipWidth = 300.0;

// An item that cannot be pressed: a screen capture of the program, or a key-object item that
// names neither an image nor a virtual image.
bool CannotBePressed(const CThumbItemInfo& item)
{
    const ThumbObject& object = item.GetObject();
    // Only these two kinds can be refused; OnLButtonDown then forgets the press, so no drag or
    // click starts from the item.
    if (object.index() == ThumbObject::kImage)
        return IsPrivateClassImage(object.GetImage());
    if (object.GetType() == ThumbObjectType::Kos)
        return object.GetImage() == nullptr && object.GetVirtualImage() == nullptr;
    return false;
}

// The objects a key object selection misses; 0 for a selection the key-object subsystem did not
// read.
std::int32_t MissingObjectCount(const utility::intrusive_ptr<kos::ObjectSelection>& selection)
{
    const utility::intrusive_ptr<kos::KeyObjectSelection> read = kos::KeyObjectSelection::From(selection);
    return read ? read->GetUnresolvedCount() : 0;
}

}

BOOL CThumbGrid::PreCreateWindow(CREATESTRUCTW& create)
{
    // The class needs CS_DBLCLKS, without which Windows sends no double-click messages and
    // OnLButtonDblClk would not run. A class the caller names is taken as it is.
    if (create.lpszClass == nullptr) {
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
        if (create.lpszClass == nullptr)
            return FALSE;
    }
    return CWnd::PreCreateWindow(create);
}

// Ends the running band, writing it into m_selected on commit and dropping it otherwise. It
// empties m_bandRect and m_bandItems either way, so callers that start a band must set the new
// corner after this call.
void CThumbGrid::EndBandSelection(bool commit)
{
    if (!m_bandAllowed)
        return;
    // A commit also leaves the band armed: OnRButtonDown relies on it, since OnMouseMove feeds
    // TrackBand only while this is set.
    m_bandActive = commit;
    const int count = GetItemCount();
    if (commit) {
        // A band that caught items only adds them. One without items but with a rectangle was a
        // click and toggles the item at its corner: a Ctrl press at (40, 25) leaves {40, 25, 40,
        // 25}. All zeros means no band.
        if (!m_bandItems.empty()) {
            for (const int item : m_bandItems) {
                if (item >= 0 && item < count)
                    m_selected[static_cast<std::size_t>(item)] = true;
            }
            m_anchor = m_bandItem;
        } else if (m_bandRect.left != 0 || m_bandRect.top != 0 || m_bandRect.right != 0 || m_bandRect.bottom != 0) {
            const int item = HitTest(POINT{m_bandRect.left, m_bandRect.top});
            if (item >= 0 && item < count) {
                const auto index = static_cast<std::size_t>(item);
                m_selected[index] = !m_selected[index];
                if (m_selected[index])
                    m_anchor = m_bandItem;
            }
        }
    }
    if (GetSelectedCount() == 0)
        m_anchor = 0;
    m_bandItems.clear();
    m_bandRect = RECT{};
    Invalidate(false);
}

// Mouse moves of the grid are handled here and not dispatched, hence the TRUE at the end.
// OnMouseMove runs first so that the tooltip has its tool for the new item before the move is
// relayed to it.
BOOL CThumbGrid::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_MOUSEMOVE || m_hWnd == nullptr || message->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(message);
    // MSG::pt is in screen coordinates, unlike the point of a dispatched move.
    POINT point = message->pt;
    ::ScreenToClient(m_hWnd, &point);
    OnMouseMove(static_cast<UINT>(message->wParam), CPoint(point.x, point.y));
    if (m_toolTip && m_toolTip->GetSafeHwnd() == nullptr)
        m_toolTip.reset();
    if (m_toolTip)
        m_toolTip->RelayEvent(message);
    return TRUE;
}

void CThumbGrid::OnLButtonDown(UINT flags, CPoint point)
{
    // The capture brings the moves and the release here even when the cursor is outside the grid,
    // which a drag onto a view depends on.
    SetCapture();
    m_pressedItem = HitTest(point);
    m_dragItem.reset();
    RECT button{};
    if (!CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty() && CRect(button).PtInRect(point)) {
        m_buttonHot = true;
        m_buttonPressed = true;
        Invalidate(true);
        return;
    }
    if (m_pressedItem != -1) {
        const CThumbItemInfo& item = m_items[static_cast<std::size_t>(m_pressedItem)];
        if (CannotBePressed(item)) {
            m_pressedItem = -1;
            Default();
            ::ReleaseCapture();
            return;
        }
        // The clone serves the grid's own checks during the drag; the entry in Global_C is the
        // payload for the drop target. OnLButtonUp clears both.
        m_dragItem = item.Clone();
        Global_C::Instance().SetDragThumbItem(&item);
    }
    EndBandSelection(false);
    if (m_bandAllowed && (m_printFrame || (flags & MK_CONTROL) != 0)) {
        // A band of no size: releasing over the grid toggles the item under it. The leave notice
        // asked for below lets OnMouseLeave cancel it.
        m_bandRect = RECT{point.x, point.y, point.x, point.y};
        m_bandItem = HitTest(point);
        platform::TrackMouseLeave(m_hWnd);
    }
    Default();
}

void CThumbGrid::SendToFramePalettes(UINT message)
{
    if (m_frame == nullptr)
        return;
    // A palette may go while an earlier one handles the message: the list is copied first.
    const std::vector<CThumbnailPaletteWnd*> palettes = m_frame->GetThumbnailPalettes();
    // Sent, not posted, so the palettes have handled it before the caller goes on; the window
    // handle tells them which grid it came from.
    for (CThumbnailPaletteWnd* palette : palettes) {
        if (palette != nullptr && palette->GetSafeHwnd() != nullptr)
            ::SendMessageW(palette->GetSafeHwnd(), message, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

void CThumbGrid::TrackBand(POINT point)
{
    if (!m_printFrame && m_bandItems.empty())
        SendToFramePalettes(CThumbnailPaletteWnd::kClearOtherSelectionsMessage);
    // Growing by one pixel gives a band of no width or height some area; without it the
    // intersection below would be empty and its items lost.
    CRect previous(m_bandRect);
    previous.NormalizeRect();
    previous.InflateRect(1, 1);
    m_bandRect.right = point.x;
    m_bandRect.bottom = point.y;
    for (auto item = m_bandItems.begin(); item != m_bandItems.end();) {
        RECT cell{};
        if (!GetItemRect(*item, cell) || (previous & cell).IsRectEmpty())
            item = m_bandItems.erase(item);
        else
            ++item;
    }
    CRect band(m_bandRect);
    band.NormalizeRect();
    // Without cells there is nothing to sample, and a step of no pixels would never leave the band.
    if (m_cellSize > 0 && band.right > band.left && band.bottom > band.top) {
        // Samples lie at most one cell side apart, so no cell is stepped over, with the last row
        // and column pulled back inside the band. With cells of 100 and a band from x 30 to 250
        // the samples are 30, 130, 230 and 249; an item hit twice enters the set once.
        POINT sample{band.left, band.top};
        while (band.PtInRect(sample)) {
            if (const int item = HitTest(sample); item >= 0)
                m_bandItems.insert(item);
            if (sample.x == band.right - 1) {
                if (sample.y == band.bottom - 1)
                    break;
                sample.x = band.left;
                sample.y = std::min(sample.y + m_cellSize, band.bottom - 1);
            } else {
                sample.x = std::min(sample.x + m_cellSize, band.right - 1);
            }
        }
    }
    Invalidate(false);
}

void CThumbGrid::UpdateKeyObjectToolTip(POINT point)
{
    const int item = HitTest(point);
    if (item == m_toolTipItem)
        return;
    // -2 marks that the cursor was outside; OnMouseLeave sets it. The leave notice comes once per
    // request, so it is asked for anew on the first move back in.
    if (m_toolTipItem == -2)
        platform::TrackMouseLeave(m_hWnd);
    if (m_toolTip && m_toolTip->GetSafeHwnd() == nullptr)
        m_toolTip.reset();
    if (m_toolTip) {
        m_toolTip->DelTool(this, kGridToolId);
    } else {
        CToolTipCtrl* made = nullptr;
        if (CTooltipManager::CreateToolTip(made, this, kGridToolTipType) != FALSE)
            m_toolTip.reset(made);
    }
    // Stored before the early returns, so an item without a tooltip is not worked through again at
    // each move.
    m_toolTipItem = item;
    if (item < 0 || !m_toolTip)
        return;
    const ThumbObject& object = m_items[static_cast<std::size_t>(item)].GetObject();
    RECT cell{};
    if (object.GetType() != ThumbObjectType::Kos || object.GetImage() != nullptr || !GetItemRect(item, cell))
        return;
    const std::int32_t missing = MissingObjectCount(object.GetKeyObjectSelection());
    // The text comes from the language pack: only its one number is filled.
    std::wstring text =
        views::resourcetext::FormatText(thumbnails::LoadCountedWord(kMissingObjectsText, missing), {missing});
    if (text.size() > kLongestGridToolTip)
        text.resize(kLongestGridToolTip);
    // The text lives in a member because AddTool is given a bare pointer to it.
    m_toolTipText = std::move(text);
    m_toolTip->AddTool(this, m_toolTipText.c_str(), &cell, kGridToolId);
    m_toolTip->SetMaxTipWidth(static_cast<int>(GetGlobalData().GetInterfaceScale() * kToolTipWidth));
    // Needed again after each OnMouseLeave, which deactivates the control.
    m_toolTip->Activate(TRUE);
}

void CThumbGrid::OnMouseMove(UINT flags, CPoint point)
{
    RECT button{};
    if (!CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty()) {
        const bool inside = CRect(button).PtInRect(point);
        if (inside && !m_buttonHot) {
            m_buttonHot = true;
            Invalidate(true);
            platform::TrackMouseLeave(m_hWnd);
        } else if (!inside && m_buttonHot) {
            m_buttonHot = false;
            Invalidate(true);
        }
    }
    // Once the cursor has moved past the slop the press is no longer a click, and coming back does
    // not restore it; from then on the moves can feed the band.
    if (std::abs(point.x - m_rightButtonPoint.x) > kRightClickSlop ||
        std::abs(point.y - m_rightButtonPoint.y) > kRightClickSlop)
        m_rightClickPending = false;
    if (m_pressedItem != -1) {
        const bool overPressed = HitTest(point) == m_pressedItem;
        HCURSOR cursor = nullptr;
        if (overPressed)
            cursor = ::LoadCursorW(nullptr, IDC_ARROW);
        else
            cursor =
                ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(CanDropAt(point) ? kDropCursor : kNoDropCursor));
        if (cursor != nullptr)
            ::SetCursor(cursor);
    }
    if (m_bandAllowed && m_bandActive && (flags & MK_RBUTTON) != 0 && !m_rightClickPending)
        TrackBand(point);
    if (!m_printFrame)
        UpdateKeyObjectToolTip(point);
    // Called from PreTranslateMessage the move is no message being dispatched: the default
    // handling would act on whatever message is.
    if (const MSG* current = GetCurrentMessage();
        current != nullptr && current->hwnd == m_hWnd && current->message == WM_MOUSEMOVE)
        Default();
}

void CThumbGrid::OnRButtonDown(UINT, CPoint point)
{
    if (m_bandAllowed) {
        EndBandSelection(true);
        m_bandRect = RECT{point.x, point.y, point.x, point.y};
        m_bandItem = HitTest(point);
        platform::TrackMouseLeave(m_hWnd);
    }
    m_rightButtonPoint = point;
    m_rightClickPending = true;
    Default();
}

void CThumbGrid::OnRButtonUp(UINT flags, CPoint point)
{
    CWnd* parent = GetParent();
    // A right click is passed to the parent in the parent's coordinates; a right drag commits its
    // band instead.
    if (parent != nullptr && m_rightClickPending) {
        POINT inParent = point;
        ::MapWindowPoints(m_hWnd, parent->GetSafeHwnd(), &inParent, 1);
        // The masks keep each coordinate in its own half: an x of -5 becomes 0xFFFB and does not
        // spill into y.
        const auto packed = static_cast<LPARAM>((static_cast<DWORD>(inParent.x) & 0xFFFFu) |
                                                ((static_cast<DWORD>(inParent.y) & 0xFFFFu) << 16));
        ::PostMessageW(parent->GetSafeHwnd(), WM_RBUTTONUP, flags, packed);
    } else if (m_bandAllowed && m_bandActive) {
        EndBandSelection(true);
    }
    Default();
}

void CThumbGrid::OnLButtonDblClk(UINT, CPoint point)
{
    const int item = HitTest(point);
    if (item >= 0 && m_printFrame && Settings::GetSelectSliceByClick()) {
        // Set, not toggled: the first click of the pair may already have toggled the item through
        // its band.
        m_selected[static_cast<std::size_t>(item)] = true;
        m_anchor = item;
        if (CWnd* parent = GetParent(); parent != nullptr)
            ::SendMessageW(parent->GetSafeHwnd(), CThumbnailPaletteWnd::kGridDoubleClickMessage,
                           reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
    Default();
}

void CThumbGrid::OnKillFocus(HWND)
{
    // Neither a lost focus nor a leaving cursor commits a band: its items are dropped and
    // m_selected stays as it was.
    EndBandSelection(false);
    Default();
}

// Asks for the real cursor position, since WM_MOUSELEAVE carries none.
void CThumbGrid::SetButtonHotFromCursor()
{
    RECT button{};
    if (CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty())
        return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    const bool hot = CRect(button).PtInRect(cursor);
    if (hot != m_buttonHot) {
        m_buttonHot = hot;
        Invalidate(true);
    }
}

void CThumbGrid::OnMouseLeave()
{
    EndBandSelection(false);
    if (m_toolTip && m_toolTip->GetSafeHwnd() == nullptr)
        m_toolTip.reset();
    if (m_toolTip) {
        m_toolTip->DelTool(this, kGridToolId);
        m_toolTip->Activate(FALSE);
    }
    m_toolTipItem = -2;
    SetButtonHotFromCursor();
}

void CThumbGrid::OnCaptureChanged(HWND)
{
    // Runs when OnLButtonUp releases the capture and also when another window takes it; the button
    // must not stay pressed then, because its release may not arrive here.
    if (m_buttonPressed) {
        m_buttonPressed = false;
        RECT button{};
        if (!CRect(*GetDisplayItemsButtonRect(button)).IsRectEmpty()) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(m_hWnd, &cursor);
            m_buttonHot = CRect(button).PtInRect(cursor);
        }
        Invalidate(true);
    }
    Default();
}
