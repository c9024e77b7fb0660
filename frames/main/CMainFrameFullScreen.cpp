// The main frame in full screen takes the frames of the other monitors with it, one per
// monitor; and for the touch-screen mode it hides the program's windows and shows them again.
#include "app/core/ThreadWindows.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <set>
#include <vector>

namespace {

// The auto-hide pane frames of the four edges: top, bottom, left, right.
constexpr DWORD kAutoHideEdges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// The end of the window's parent chain (for a top-level window: its owner, and so on).
HWND TopMostParent(HWND window)
{
    HWND top = window;
    while (HWND parent = ::GetParent(top))
        top = parent;
    return top;
}

struct TopLevelWalk {
    const std::set<HWND>* owners;
    std::vector<HWND> taken; // top of the z-order first
};

BOOL TakeOwnedWindow(HWND window, LPARAM data)
{
    auto& walk = *reinterpret_cast<TopLevelWalk*>(data);
    if (::IsWindowVisible(window) != FALSE &&
        (walk.owners->contains(window) || walk.owners->contains(TopMostParent(window))))
        walk.taken.push_back(window);
    return TRUE;
}

}

bool CMainFrame::SetFullScreenMode(int mode)
{
    const std::list<CWorkingAreaFrameWnd*> extraFrames = m_extraScreenFrames;
    std::set<CWorkingAreaFrameWnd*> chosen;
    if (mode != 0 && !extraFrames.empty()) {
        std::set<HMONITOR> monitors{::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST)};
        for (CWorkingAreaFrameWnd* frame : extraFrames) {
            const CFrameWnd* window = ExtraScreenFrameWindow(frame);
            if (window != nullptr &&
                monitors.insert(::MonitorFromWindow(window->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST)).second)
                chosen.insert(frame);
        }
    }
    // A mode the frames do not know changes nothing and is answered as such.
    if (!CGenericFrameWnd::SetFullScreenMode(mode))
        return false;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    for (CWorkingAreaFrameWnd* frame : extraFrames) {
        if (mode != 0 && chosen.contains(frame)) {
            areas.SetExtraFrameFullScreen(*frame, true);
            continue;
        }
        areas.SetExtraFrameFullScreen(*frame, false);
        if (mode != 0) {
            if (const CFrameWnd* window = ExtraScreenFrameWindow(frame))
                ::SetWindowPos(window->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    return true;
}

void CMainFrame::HideOrRestoreWindows(std::list<HiddenWindow>& windows, bool restore, bool extraFrames, bool mainFrame,
                                      bool dicomPrintFrame, bool touchModeFrame)
{
    if (restore) {
        // Bottom first, so that each comes above the one before and the top-most ends on top.
        HWND last = nullptr;
        for (const HiddenWindow& hidden : windows) {
            if (::IsWindow(hidden.window) == FALSE)
                continue; // gone while it was hidden
            ::ShowWindow(hidden.window, SW_SHOW);
            ::EnableWindow(hidden.window, hidden.wasEnabled ? TRUE : FALSE);
            last = hidden.window;
        }
        if (last != nullptr)
            ::SetForegroundWindow(last);
        return;
    }

    BarsPaneServices& bars = GetBarsPaneServices();
    for (const DWORD edge : kAutoHideEdges) {
        if (CWnd* paneFrame = bars.FindAutoHidePaneFrame(edge, *this))
            bars.HidePane(*paneFrame);
    }

    std::set<HWND> owners;
    if (mainFrame) {
        if (CWinApp* application = AfxGetApp(); application != nullptr && application->m_pMainWnd != nullptr)
            owners.insert(application->m_pMainWnd->GetSafeHwnd());
    }
    if (touchModeFrame) {
        if (const HWND touch = GetTouchScreenMainWindow();
            touch != nullptr && ::IsWindow(touch) != FALSE && ::IsWindowVisible(touch) != FALSE)
            owners.insert(touch);
    }
    if (dicomPrintFrame) {
        if (const HWND print = GetDicomPrintMainWindow(); print != nullptr && ::IsWindow(print) != FALSE)
            owners.insert(print);
    }
    if (extraFrames) {
        for (CWorkingAreaFrameWnd* frame : m_extraScreenFrames) {
            if (const CFrameWnd* window = ExtraScreenFrameWindow(frame))
                owners.insert(window->GetSafeHwnd());
        }
    }
    owners.erase(nullptr);

    TopLevelWalk walk{&owners, {}};
    ::EnumWindows(&TakeOwnedWindow, reinterpret_cast<LPARAM>(&walk));
    windows.clear();
    for (auto window = walk.taken.rbegin(); window != walk.taken.rend(); ++window) {
        ::ShowWindow(*window, SW_HIDE);
        windows.push_back(HiddenWindow{*window, ::IsWindowEnabled(*window) != FALSE});
    }
}
