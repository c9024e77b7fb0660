// Picking a pane with the mouse while the frame waits for one: the clicks of the sequence and
// synchronisation modes, what ends the mode, the wheel while it runs, and the modal state that
// ends it and disables the frames of the extra monitors.
#include "frames/main/CMainFrame.h"

#include "frames/generic/ModalAcrossFrames.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// Automatic and manual synchronisation as the segment manager names them.
constexpr int kPickAutomaticSync = 1;
constexpr int kPickManualSync = 2;

// Set while a wheel message is being handed to the active view: a view that hands it back to
// its frame must not start another round, in whichever frame of the process.
std::atomic<bool> g_wheelForwarding{false};

// The segment a pane shows: that of its selected view, else of its first view.
IFrameSegment* SegmentOfPane(IFramePane& pane)
{
    IFrameView* view = pane.GetSelectedCellView();
    if (view == nullptr) {
        const std::vector<IFrameView*> views = pane.GetCellViews();
        const auto first = std::find_if(views.begin(), views.end(), [](IFrameView* v) { return v != nullptr; });
        view = first != views.end() ? *first : nullptr;
    }
    return view != nullptr ? view->GetFrameSegment() : nullptr;
}

bool ShowsLinkedPair(IFramePane& pane)
{
    IFrameSegment* segment = SegmentOfPane(pane);
    return segment != nullptr && GetScreenSegmentServices().IsLinkedPair(*segment);
}

bool IsLiveWindow(CWnd* window)
{
    return window != nullptr && ::IsWindow(window->GetSafeHwnd()) != FALSE;
}

// The cell of the pane that holds the view, or 0 when none does.
int CellOfView(IFramePane& pane, IFrameView* view)
{
    const std::vector<IFrameView*> views = pane.GetCellViews();
    const auto found = std::find(views.begin(), views.end(), view);
    return view != nullptr && found != views.end() ? static_cast<int>(found - views.begin()) : 0;
}

// What one click did: the operation's answer and whether the mode can go on.
struct PickOutcome {
    bool done = false;
    bool valid = false;
    bool endMode = false;
};

}

IFramePane* CMainFrame::FindPaneAtPoint(POINT clientPoint)
{
    POINT screen = clientPoint;
    if (m_hWnd != nullptr)
        ::ClientToScreen(m_hWnd, &screen);
    WorkingAreaServices& areas = GetWorkingAreaServices();
    ViewBaseServices& views = GetViewBaseServices();
    if (const HWND window = ::WindowFromPoint(screen); window != nullptr) {
        if (IFramePane* pane = areas.GetPaneOfWindow(window); pane != nullptr)
            return pane;
        if (IFrameView* view = views.GetViewOfWindow(window); view != nullptr)
            return view->GetFramePane();
    }
    IFrameView* view = views.FindViewAtScreenPoint(screen);
    return view != nullptr ? view->GetFramePane() : nullptr;
}

void CMainFrame::EndPanePick()
{
    // Off before the capture goes: releasing it sends WM_CAPTURECHANGED here at once, which must
    // not end the mode a second time.
    m_bPanePickMode = false;
    m_bPanePicked = false;
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RefreshAllPanes();
    SetViewMode(GetActiveView(), frames::VM_UNKNOWN);
}

bool CMainFrame::HandlePanePickClick(UINT flags, POINT clientPoint)
{
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    IFramePane* activePane = GetActivePane();
    IFramePane* pane = FindPaneAtPoint(clientPoint);
    if (pane != nullptr && ShowsLinkedPair(*pane))
        return true;
    if (manager == nullptr || activePane == nullptr || pane == nullptr) {
        EndPanePick();
        return false;
    }
    const bool control = (flags & MK_CONTROL) != 0;
    const bool magic = manager->GetSynchronisationMode() != 0;
    PickOutcome outcome;
    switch (GetViewMode()) {
    case frames::VM_LINK_SEQUENCE:
        outcome.done = manager->LinkPanes(*pane, *activePane);
        outcome.valid = manager->HasSeveralSegmentsWithPanes();
        if (outcome.done && outcome.valid && control) {
            POINT screen = clientPoint;
            ::ClientToScreen(m_hWnd, &screen);
            pane->SelectView(CellOfView(*pane, GetViewBaseServices().FindViewAtScreenPoint(screen)));
            RefreshAllPanes();
            if (IFrameView* view = GetActiveView(); view != nullptr) {
                if (CWnd* window = view->GetWnd(); IsLiveWindow(window))
                    ::SetFocus(window->GetSafeHwnd());
            }
        }
        break;
    case frames::VM_REMOVE_SEQUENCE:
        outcome.done = manager->RemovePaneFromSegment(*pane);
        outcome.valid = manager->HasMultiPaneSegment();
        break;
    case frames::VM_SPLIT_SEQUENCE:
        outcome.done = manager->SplitSegmentAtPane(*pane);
        outcome.valid = manager->HasMultiPaneSegment();
        break;
    case frames::VM_CREATE_AUTO_SYNC:
    case frames::VM_CREATE_MANUAL_SYNC:
        // Magic synchronisation groups the segments itself; a pick has nothing to add.
        if (!magic) {
            const int kind = GetViewMode() == frames::VM_CREATE_AUTO_SYNC ? kPickAutomaticSync : kPickManualSync;
            outcome.done = manager->SynchronisePanes(kind, *activePane, *pane);
            outcome.valid = manager->CanSynchronisePanes();
        }
        break;
    case frames::VM_DELETE_SYNC:
        if (magic) {
            outcome.endMode = true;
            break;
        }
        outcome.done = manager->RemovePaneFromSynchronisation(*pane, false);
        outcome.valid = manager->HasSynchronisedSegments();
        break;
    default:
        outcome.endMode = true;
        break;
    }
    if (!outcome.endMode && outcome.valid && (!outcome.done || control)) {
        MarkPickablePanes(pane);
        m_bPanePicked = true;
    } else {
        EndPanePick();
    }
    return false;
}

void CMainFrame::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_bPanePickMode && HandlePanePickClick(flags, point))
        return;
    Default();
}

void CMainFrame::OnMouseMove(UINT, CPoint point)
{
    if (m_bPanePickMode && GetViewMode() != frames::VM_IDENTIFY_SEQUENCE) {
        if (IFramePane* pane = FindPaneAtPoint(point); pane != nullptr && !ShowsLinkedPair(*pane))
            MarkPickablePanes(pane);
    }
    Default();
}

void CMainFrame::OnOtherButtonDown(UINT, CPoint)
{
    if (m_bPanePickMode)
        EndPanePick();
    Default();
}

LRESULT CMainFrame::OnXButtonDown(WPARAM, LPARAM)
{
    if (m_bPanePickMode)
        EndPanePick();
    return Default();
}

void CMainFrame::OnCaptureChanged(HWND)
{
    if (m_bPanePickMode)
        EndPanePick();
    Default();
}

void CMainFrame::OnControlKeyUp(UINT_PTR, UINT_PTR)
{
    // Ctrl held keeps the mode over several picks; letting it go after one ends the mode.
    if (m_bPanePickMode && m_bPanePicked)
        EndPanePick();
}

BOOL CMainFrame::OnMouseWheel(UINT keys, short delta, CPoint point)
{
    if (g_wheelForwarding.exchange(true))
        return FALSE;
    LRESULT result = 0;
    CWnd* tools = m_pToolsDlg != nullptr ? GetToolsPanelServices().GetWindowOf(*m_pToolsDlg) : nullptr;
    if (IsLiveWindow(tools)) {
        CRect toolsRect;
        ::GetWindowRect(tools->GetSafeHwnd(), &toolsRect);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        IFramePane* pane = GetActivePane();
        IFrameView* view = GetActiveView();
        CWnd* paneWindow = pane != nullptr ? pane->GetPaneWindow() : nullptr;
        CWnd* viewWindow = view != nullptr ? view->GetWnd() : nullptr;
        if (!toolsRect.PtInRect(cursor) && IsLiveWindow(paneWindow) && IsLiveWindow(viewWindow)) {
            const WPARAM wParam = MAKELONG(static_cast<WORD>(keys), static_cast<WORD>(delta));
            const LPARAM lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
            result = ::SendMessageW(viewWindow->GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
        }
    }
    g_wheelForwarding = false;
    return result != 0 ? TRUE : FALSE;
}

void CMainFrame::BeginModalState()
{
    if (m_bPanePickMode)
        EndPanePick();
    CGenericFrameWnd::BeginModalState();
}

void CMainFrame::SetModalAcrossFrames(CWnd* window, bool begin)
{
    CGenericFrameWnd::SetModalAcrossFrames(window, begin);
    const int count = frames::ModalAcrossFrames::Get().GetNestingCount();
    if (begin ? count > 1 : count != 0)
        return;
    for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
        if (CFrameWnd* frame = ExtraScreenFrameWindow(extra); frame != nullptr)
            ::EnableWindow(frame->GetSafeHwnd(), begin ? FALSE : TRUE);
    }
}
