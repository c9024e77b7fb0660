/*
 * Implements the bar the user drags to resize docked panes. Without a split container it borders
 * the panes docked at a frame edge and m_nDockedSize holds their depth; with one it shifts the
 * split between that container's two sides. A press captures the mouse, and the release hands the
 * whole distance to Move, which stores the new size and asks for a layout. LayoutInside puts the
 * docked size into effect and records the room left, which limits the next Move.
 */
#include "platform/mfc/docking/CPaneDivider.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/window/InputFunctions.h"

#include <algorithm>

const CRuntimeClass CPaneDivider::kRuntimeClass = CreatableRuntimeClassFor<CPaneDivider, CBasePane>("CPaneDivider");

// In pixels. LayoutInside and the containers' Resize and MoveSplit all reckon with this width, so
// they must share one value.
int CPaneDivider::m_nDefaultWidth = 4;

const MessageMap* CPaneDivider::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &CPaneDivider::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CPaneDivider::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CPaneDivider::OnMouseMove>(),
        WindowMessageEntry<WM_SETCURSOR, &CPaneDivider::OnSetCursor>(),
        WindowMessageEntry<WM_CANCELMODE, &CPaneDivider::OnCancelMode>(),
    };
    static constexpr MessageMap map{&CBasePane::GetThisMessageMap, entries};
    return &map;
}

// The manager receives `this` during construction, which works because it only stores the pointer.
CPaneDivider::CPaneDivider() : m_pContainerManager(std::make_unique<CPaneContainerManager>(this)) {}

CPaneDivider::~CPaneDivider()
{
    // The container may have been given another divider since, and that link must stay.
    if (m_pSplitContainer != nullptr && m_pSplitContainer->m_pInnerDivider == this)
        m_pSplitContainer->m_pInnerDivider = nullptr;
    // The manager still exists while this body runs. Panes already assigned to another default
    // divider keep it.
    for (CDockablePane* pane : m_pContainerManager->GetPanes()) {
        if (pane->GetDefaultPaneDivider() == this)
            pane->SetDefaultPaneDivider(nullptr);
    }
}

BOOL CPaneDivider::CreateEx(DWORD exStyle, DWORD alignment, CWnd* parent, UINT id)
{
    if (parent == nullptr)
        return FALSE;
    SetPaneAlignment(alignment);
    RecordDockSiteFrame(parent);
    const LPCWSTR className = AfxRegisterWndClass(0, nullptr);
    if (className == nullptr)
        return FALSE;
    // Created hidden and with an empty rectangle; the first layout that needs the divider places
    // and shows it.
    return CWnd::CreateEx(exStyle, className, L"", WS_CHILD | WS_CLIPSIBLINGS, CRect{}, parent, id) ? TRUE : FALSE;
}

BOOL CPaneDivider::HasVisiblePanes() const
{
    const auto panes = m_pContainerManager->GetPanes();
    return std::any_of(panes.begin(), panes.end(), [](const CDockablePane* pane) { return pane->IsVisible(); })
               ? TRUE
               : FALSE;
}

void CPaneDivider::LayoutInside(CRect& inner, HDWP* batch)
{
    // `inner` stays uncut and m_nDockedSize is kept, so the panes come back at their former depth.
    if (!HasVisiblePanes()) {
        // A hidden pane gives its room and its divider back.
        if ((GetStyle() & WS_VISIBLE) != 0)
            ShowWindow(SW_HIDE);
        return;
    }
    const DWORD alignment = GetCurrentAlignment();
    // The panes are cut first, so they lie at the edge and the strip comes from what remains. The
    // room to grow is measured after both cuts.
    const CRect panes = platform::CutPaneEdge(inner, alignment, m_nDockedSize);
    const CRect strip = platform::CutPaneEdge(inner, alignment, m_nDefaultWidth);
    m_nRoomToGrow = IsVertical() ? inner.Width() : inner.Height();
    m_pContainerManager->ResizePaneContainers(panes, batch);
    platform::PlacePaneWindow(m_hWnd, strip, batch);
    if ((GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOWNOACTIVATE);
}

// Returns the distance really moved, positive to the right or down. With `adjustLayout` FALSE the
// new size is only stored, and the caller must lay out.
int CPaneDivider::Move(CPoint offset, BOOL adjustLayout)
{
    const int along = IsVertical() ? offset.x : offset.y;
    if (m_pSplitContainer != nullptr) {
        const int moved = m_pSplitContainer->MoveSplit(along);
        if (adjustLayout && moved != 0) {
            // A divider inside a floating frame lays that frame out; the others the main frame.
            if (auto* floating = dynamic_cast<CPaneFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
                floating->AdjustLayout();
            else if (CDockingManager* manager = GetDockingManager())
                manager->AdjustDockingLayout();
        }
        return moved;
    }
    // Panes at the left or top grow as the divider moves right or down; the others shrink.
    const bool nearEdge = GetCurrentAlignment() == CBRS_ALIGN_LEFT || GetCurrentAlignment() == CBRS_ALIGN_TOP;
    const int grow = nearEdge ? along : -along;
    const CSize minimum = m_pContainerManager->GetMinSize();
    const int smallest = GetEnforceMinimumSizes() ? static_cast<int>(IsVertical() ? minimum.cx : minimum.cy) : 0;
    // A size already below the minimum stays allowed, so it does not jump and the range stays
    // ordered.
    const int lowest = std::min(smallest, m_nDockedSize);
    // The room dates from the last LayoutInside, so a layout belongs between two moves.
    const int highest = m_nDockedSize + std::max(0, m_nRoomToGrow);
    // For panes at the right, 200 wide with a minimum of 150, a drag of 90 to the right asks for
    // 110, is held at 150 and returns 50.
    const int size = std::clamp(m_nDockedSize + grow, lowest, highest);
    const int applied = size - m_nDockedSize;
    m_nDockedSize = size;
    if (adjustLayout && applied != 0) {
        if (CDockingManager* manager = GetDockingManager())
            manager->AdjustDockingLayout();
    }
    return nearEdge ? applied : -applied;
}

void CPaneDivider::OnLButtonDown(UINT, CPoint point)
{
    if (m_bCaptured)
        return;
    // Screen coordinates keep the distance independent of where the divider's window lies at
    // release.
    ClientToScreen(&point);
    m_ptStart = point;
    m_bCaptured = TRUE;
    SetCapture();
}

void CPaneDivider::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bCaptured)
        return;
    // Cleared before the capture goes, so a handler entered through ReleaseCapture finds the drag
    // ended.
    m_bCaptured = FALSE;
    ClientToScreen(&point);
    ReleaseCapture();
    Move(CPoint{point.x - m_ptStart.x, point.y - m_ptStart.y});
}

// Nothing moves during the drag; the layout changes once, at release.
void CPaneDivider::OnMouseMove(UINT, CPoint) {}

BOOL CPaneDivider::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(LoadCursorW(nullptr, IsVertical() ? IDC_SIZEWE : IDC_SIZENS));
    // TRUE ends the message's handling, so the cursor just set is not replaced by the default one.
    return TRUE;
}

// Drops the drag without calling Move, so sizes stay as they were; the later button release is
// ignored because the flag is clear.
void CPaneDivider::OnCancelMode()
{
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        ReleaseCapture();
    }
}

// The current visual manager paints the strip, so its look follows the active style.
void CPaneDivider::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CMFCVisualManager::GetInstance()->OnFillBarBackground(dc, this, client, client);
}
