// Moving the area to another frame by dragging its caption, and the caption's context menu.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "settings/CachedGetters.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The cursors of a caption drag beyond the dead zone: over no target, over another frame's
// working area, and over the inner working area of another embedded area.
constexpr WORD kNoDropCursor = 776;
constexpr WORD kMoveCursor = 1365;
constexpr WORD kMoveIntoAreaCursor = 18037;

// The area whose caption menu is open. Kept as its window, so that an area destroyed while its
// menu is open (or without clearing it) is never answered.
HWND s_contextMenuOwner = nullptr;

// Records the area as the menu's owner while it lives.
class DragContextMenuOwnerScope {
public:
    // Sets one global and the destructor clears it without restoring an earlier value, so two of
    // these scopes must not overlap.
    explicit DragContextMenuOwnerScope(HWND area) { s_contextMenuOwner = area; }
    ~DragContextMenuOwnerScope() { s_contextMenuOwner = nullptr; }
    // A copy would clear the owner when it was destroyed, while the menu's command might still be
    // running.
    DragContextMenuOwnerScope(const DragContextMenuOwnerScope&) = delete;
    DragContextMenuOwnerScope& operator=(const DragContextMenuOwnerScope&) = delete;
};

}

// Collects the visible working areas other than this area's own inner one as drop targets. They
// are kept as plain pointers, so the list is rebuilt for each drag.
void CEmbeddedWorkingAreaWnd::StartDrag(CPoint screenPoint)
{
    m_dragTargets.clear();
    CMainFrame* mainFrame = FindApplicationMainFrame();
    if (mainFrame != nullptr) {
        std::vector<IFrameWorkingArea*> frameAreas;
        mainFrame->GetWorkingAreas(frameAreas, true);
        for (CWorkingAreaWnd* area : ToWorkingAreaWnds(frameAreas)) {
            if (area == nullptr || area == m_innerWorkingArea.get())
                continue;
            if (::IsWindowVisible(area->GetSafeHwnd()) != FALSE)
                m_dragTargets.push_back(area);
        }
    }
    if (m_dragTargets.empty()) {
        // With nowhere to drop, the start is marked as unset and the mouse is not captured, which
        // makes TrackDrag return false for every move.
        m_dragStart = CPoint{kNoDragStart, kNoDragStart};
    } else {
        // Capture keeps the mouse messages coming to this window once the pointer has left it,
        // which a drag to another frame depends on.
        SetCapture();
        m_dragStart = screenPoint;
        SendMessage(WM_NCPAINT, 1, 0);
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveWindow();
}

// Returns true once a drag cursor has been set, even when no target lies under the pointer.
bool CEmbeddedWorkingAreaWnd::TrackDrag(CPoint screenPoint)
{
    if (m_dragTargets.empty() || m_dragStart.x == kNoDragStart)
        return false;
    const int deadZone = Settings::GetMouseButtonDeadZonePx();
    // Measured from the start point on each axis, not from the last move. With a dead zone of 4
    // and a start at (100, 100), (104, 97) is still a click and (105, 100) a drag; going back
    // inside makes it false again.
    if (std::abs(screenPoint.x - m_dragStart.x) <= deadZone && std::abs(screenPoint.y - m_dragStart.y) <= deadZone)
        return false;
    const CWorkingAreaWnd* target = FindDropTarget(screenPoint);
    WORD cursor = kNoDropCursor;
    if (target != nullptr)
        cursor = target->GetHostMode() == CWorkingAreaWnd::kEmbeddedHostMode ? kMoveIntoAreaCursor : kMoveCursor;
    ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(cursor)));
    return true;
}

void CEmbeddedWorkingAreaWnd::EndDrag(CPoint screenPoint)
{
    // Looked up before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once,
    // and FindDropTarget depends on m_dragTargets still being filled.
    CWorkingAreaWnd* target = FindDropTarget(screenPoint);
    ::ReleaseCapture();
    if (target != nullptr) {
        CEmbeddedWorkingAreaGenericOwner* from = CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(m_innerWorkingArea.get());
        CEmbeddedWorkingAreaGenericOwner* to = CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(target);
        // Both ends need an owner. A target without panes has none, and the drop then moves
        // nothing.
        if (from != nullptr && to != nullptr)
            MoveEmbeddedWorkingAreaTo(*from, *to);
    } else if (::IsWindow(GetSafeHwnd()) != FALSE) {
        // Dropped on no target, so the area stays and only the highlight is brought up to date
        // with where the pointer now is.
        SetHotHit(HitTestCaption(screenPoint));
    }
    // Tested again, since this window may not have outlived the move.
    if (::IsWindow(GetSafeHwnd()) != FALSE)
        SendMessage(WM_NCPAINT, 1, 0);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

CWorkingAreaWnd* CEmbeddedWorkingAreaWnd::FindDropTarget(CPoint screenPoint) const
{
    // WindowFromPoint gives the innermost window, often a view inside a working area, so the
    // search climbs through the parents.
    for (HWND window = ::WindowFromPoint(screenPoint); window != nullptr; window = ::GetParent(window)) {
        // FromHandlePermanent knows only windows that have a lasting C++ object; for others it
        // gives null, the cast stays null and the climb goes on.
        auto* area = dynamic_cast<CWorkingAreaWnd*>(CWnd::FromHandlePermanent(window));
        if (area == nullptr)
            continue;
        const bool isTarget = std::find(m_dragTargets.begin(), m_dragTargets.end(), area) != m_dragTargets.end();
        // The first working area met decides. If it is not a target, as with this area's own inner
        // one, the search ends instead of trying a working area further out.
        return isTarget ? area : nullptr;
    }
    return nullptr;
}

// The point of a non-client message is already in screen coordinates, so it goes to the popup menu
// unconverted.
void CEmbeddedWorkingAreaWnd::OnNcRButtonUp(UINT, CPoint point)
{
    CMainFrame* mainFrame = FindApplicationMainFrame();
    const UINT menuId = GetContextMenuId();
    if (mainFrame == nullptr || menuId == 0)
        return;
    const HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(menuId));
    if (menu == nullptr)
        return;
    // The area stays the menu's owner while the chosen command runs, so that the frame's
    // commands act on the area's views; the command may close and destroy the area.
    const HWND self = GetSafeHwnd();
    const DragContextMenuOwnerScope owner(self);
    UINT command = 0;
    // The resource is a menu whose first entry is the popup to show. The popup belongs to it, so
    // destroying the outer menu frees both.
    if (const HMENU popup = ::GetSubMenu(menu, 0); popup != nullptr)
        command = TrackPopupMenuOfApplication(popup, point.x, point.y, mainFrame);
    ::DestroyMenu(menu);
    // Zero means that the menu was dismissed without a choice, or that there was no popup.
    if (command == 0)
        return;
    // Sent, not posted: the command must finish while the owner scope is still open, or
    // GetContextMenuOwner would return null to it.
    mainFrame->SendMessage(WM_COMMAND, command, 0);
    // The notification carries this area only if its window still exists, and 0 otherwise.
    SendSegmentNotification(NotificationCode::EmbeddedAreaMenu,
                            ::IsWindow(self) != FALSE ? reinterpret_cast<UINT_PTR>(this) : 0);
}

CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaWnd::GetContextMenuOwner()
{
    if (s_contextMenuOwner == nullptr || ::IsWindow(s_contextMenuOwner) == FALSE)
        return nullptr;
    // Windows reuses handles, so a living handle proves little; the cast gives null if it now
    // belongs to another kind of window.
    return dynamic_cast<CEmbeddedWorkingAreaWnd*>(CWnd::FromHandlePermanent(s_contextMenuOwner));
}

CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(IFrameView* view)
{
    ISegmentView* segmentView = view != nullptr ? workspace::SegmentViewOf(*view) : nullptr;
    return segmentView != nullptr ? GetEmbeddedWorkingAreaOfView(*segmentView) : nullptr;
}

// Goes from the view to its pane, to the frame that owns the pane, to that frame's embedded area.
// Any missing link gives null.
CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(const ISegmentView& view)
{
    const auto* pane = dynamic_cast<const CMultipleViewPane*>(view.GetPane());
    if (pane == nullptr)
        return nullptr;
    auto* owner = dynamic_cast<CEmbeddedWorkingAreaGenericOwner*>(pane->GetOwnerFrame());
    if (owner == nullptr)
        return nullptr;
    CEmbeddedWorkingAreaWnd* area = owner->GetEmbeddedWorkingArea();
    if (area == nullptr || area->GetInnerWorkingArea() == nullptr)
        return nullptr;
    // The frame also owns panes outside the embedded area. Only a pane whose working area is the
    // embedded area's inner one counts; a view elsewhere in the same frame gets null.
    return area->GetInnerWorkingArea() == pane->GetWorkingAreaWnd() ? area : nullptr;
}

// Takes the first pane's frame to stand for the whole working area, so an area with no panes has
// no owner. Only CWorkingAreaFrameWnd and CMainFrame are accepted; OnCloseButtonClicked and
// EndDrag do nothing with the area when this gives null.
CEmbeddedWorkingAreaGenericOwner* CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(const CWorkingAreaWnd* area)
{
    if (area == nullptr)
        return nullptr;
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    if (panes.empty() || panes.front() == nullptr)
        return nullptr;
    CFrameWnd* frame = panes.front()->GetOwnerFrame();
    if (auto* extra = dynamic_cast<CWorkingAreaFrameWnd*>(frame))
        return extra;
    if (auto* main = dynamic_cast<CMainFrame*>(frame))
        return main;
    return nullptr;
}
