// The screen editor's mouse: selecting with a press, and dragging a screen sideways over its
// neighbours with a floating picture of it, committed as new monitor columns on a release
// inside the control.
#include "workspace/pickers/CScreenPreviewCtrl.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CDragScreenPreviewWnd.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// A cursor of the resource module; the system's `fallback` when the module lacks it.
void SetResourceCursor(WORD id, LPCWSTR fallback)
{
    HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    if (cursor == nullptr)
        cursor = ::LoadCursorW(nullptr, fallback);
    ::SetCursor(cursor);
}

void SetArrowCursor()
{
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void MoveSideways(RECT& rect, int dx)
{
    rect.left += dx;
    rect.right += dx;
}
}

const CLayoutPreview::SCREEN_S* CScreenPreviewCtrl::ScreenRecordAt(POINT point) const
{
    const auto found = std::find_if(m_screens.begin(), m_screens.end(),
                                    [point](const SCREEN_S& record) { return CRect(record.rect).PtInRect(point); });
    return found != m_screens.end() ? &*found : nullptr;
}

void CScreenPreviewCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    SelectAt(point);
    m_pressPoint = point;
    if (!m_screens.empty() && CanReorder()) {
        if (ScreenRecordAt(point) != nullptr)
            SetResourceCursor(kDragCursor, IDC_SIZEWE);
        else
            SetArrowCursor();
    }
}

void CScreenPreviewCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!IsWindowEnabled())
        return;
    const bool buttonDown = (flags & MK_LBUTTON) != 0;
    if (m_screens.empty() || !CanReorder()) {
        // Nothing to reorder: a pressed pointer moves the selection instead.
        if (buttonDown)
            SelectAt(point);
        return;
    }
    if (!IsDragging()) {
        const SCREEN_S* record = ScreenRecordAt(buttonDown ? m_pressPoint : point);
        if (record == nullptr) {
            SetArrowCursor();
            return;
        }
        if (!buttonDown) {
            SetResourceCursor(kGrabCursor, IDC_HAND);
            return;
        }
        if (std::abs(point.x - m_pressPoint.x) <= kDragThreshold &&
            std::abs(point.y - m_pressPoint.y) <= kDragThreshold) {
            SetResourceCursor(kDragCursor, IDC_SIZEWE);
            return;
        }
        StartScreenDrag(*record, point);
    }
    ContinueScreenDrag(point);
}

void CScreenPreviewCtrl::StartScreenDrag(const SCREEN_S& record, CPoint point)
{
    m_draggedScreenId = record.itemId;
    const CRect screen(record.rect);
    m_dragImage = std::make_unique<CDragScreenPreviewWnd>([this, &screen](CDragScreenPreviewWnd::Frames& frames) {
        for (const auto& [id, item] : m_items) {
            const CRect rect(item.rect);
            if (screen.PtInRect(CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)))
                frames.push_back(CDragScreenPreviewWnd::Frame{rect, item.type});
        }
    });
    if (m_dragImage->Create(screen, m_pressPoint)) {
        CPoint onScreen = point;
        ClientToScreen(&onScreen);
        m_dragImage->MoveTo(onScreen);
        m_dragImage->ShowWindow(SW_SHOWNOACTIVATE);
    }
    SetCapture();
    SetFocus();
    InvalidateControl();
}

void CScreenPreviewCtrl::ContinueScreenDrag(CPoint point)
{
    if (m_dragImage && m_dragImage->GetSafeHwnd() != nullptr) {
        CPoint onScreen = point;
        ClientToScreen(&onScreen);
        m_dragImage->MoveTo(onScreen);
    }
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(1, 1);
    const bool inside = client.PtInRect(point) != FALSE;
    if (inside == m_dragOutside) {
        m_dragOutside = !inside;
        InvalidateControl();
    }
    if (m_dragOutside)
        SetResourceCursor(kOutsideCursor, IDC_NO);
    else
        SetResourceCursor(kDragCursor, IDC_SIZEWE);

    const auto dragged = std::find_if(m_screens.begin(), m_screens.end(),
                                      [this](const SCREEN_S& record) { return record.itemId == m_draggedScreenId; });
    if (dragged == m_screens.end())
        return;
    if (JumpOverNeighbour(static_cast<std::size_t>(dragged - m_screens.begin()), point.x - m_pressPoint.x)) {
        std::stable_sort(m_screens.begin(), m_screens.end(),
                         [](const SCREEN_S& a, const SCREEN_S& b) { return a.rect.left < b.rect.left; });
        InvalidateControl();
    }
}

bool CScreenPreviewCtrl::JumpOverNeighbour(std::size_t dragged, int dx)
{
    SCREEN_S& moving = m_screens[dragged];
    if (dx < 0) {
        // Over the left neighbour once the pointer went further left than the distance between
        // the two right edges.
        if (dragged == 0)
            return false;
        SCREEN_S& left = m_screens[dragged - 1];
        if (left.rect.right <= moving.rect.right + dx)
            return false;
        const int shift = left.rect.left - moving.rect.left;
        m_pressPoint.x += shift;
        MoveSideways(left.rect, moving.rect.right - left.rect.right);
        MoveSideways(moving.rect, shift);
        std::swap(moving.position, left.position);
        return true;
    }
    if (dx > 0) {
        // Over the right neighbour once the pointer went further right than the distance between
        // the two left edges.
        if (dragged + 1 >= m_screens.size())
            return false;
        SCREEN_S& right = m_screens[dragged + 1];
        if (right.rect.left >= moving.rect.left + dx)
            return false;
        const int shift = right.rect.right - moving.rect.right;
        m_pressPoint.x += shift;
        MoveSideways(right.rect, moving.rect.left - right.rect.left);
        MoveSideways(moving.rect, shift);
        std::swap(moving.position, right.position);
        return true;
    }
    return false;
}

void CScreenPreviewCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (!IsDragging()) {
        Default();
    } else {
        // Only a release inside commits; the drag ends either way.
        if (!m_dragOutside && CanReorder() && CommitScreenOrder()) {
            if (CWnd* parent = GetParent())
                parent->PostMessage(m_reorderMessage, 0, 0);
        }
        EndScreenDrag();
    }
    // A plain click as well as a drag leaves the button up over a screen: show that a press
    // there would drag it, rather than the pressed cursor or the window's own.
    if (!m_screens.empty() && CanReorder() && ScreenRecordAt(point) != nullptr)
        SetResourceCursor(kGrabCursor, IDC_HAND);
}

bool CScreenPreviewCtrl::CommitScreenOrder()
{
    if (!m_layout)
        return false;
    std::unique_ptr<Layouts::LAYOUTINFO> clone = m_layout->Clone();
    if (!clone)
        return false;
    bool changed = false;
    for (const SCREEN_S& record : m_screens) {
        Layouts::SCREEN* screen = clone->GetScreen(record.screenIndex);
        if (screen != nullptr && screen->monitorColumn != record.position) {
            screen->monitorColumn = record.position;
            changed = true;
        }
    }
    if (changed)
        m_layout = std::move(clone);
    return changed;
}

void CScreenPreviewCtrl::EndScreenDrag()
{
    m_draggedScreenId = -1;
    if (m_dragImage) {
        if (m_dragImage->GetSafeHwnd() != nullptr)
            m_dragImage->DestroyWindow();
        m_dragImage.reset();
    }
    CRect client;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&client);
    // A point outside the control: no new drag starts before the next press.
    m_pressPoint = CPoint(client.left - 10, client.top - 10);
    SetArrowCursor();
    // Only the control's own capture: a window that took it over keeps it.
    if (GetSafeHwnd() != nullptr && ::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    m_dirty = true;
    InvalidateControl();
}

void CScreenPreviewCtrl::OnCaptureChanged(HWND gaining)
{
    if (!IsDragging()) {
        Default();
        return;
    }
    if (gaining != GetSafeHwnd())
        EndScreenDrag();
}

BOOL CScreenPreviewCtrl::OnSetCursor(HWND window, UINT, UINT)
{
    // The drag cursor stays while a drag runs over the control.
    if (IsDragging() && window == GetSafeHwnd())
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CScreenPreviewCtrl::OnDestroy()
{
    if (IsDragging())
        EndScreenDrag();
    Default();
}
