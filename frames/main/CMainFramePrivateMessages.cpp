// The private messages other parts of the program send the main frame beside the display
// settings and the working-area print: the end of the touch mode, the bars' context menu and the
// clicks that open it, a new look, the grid picker's choice and the end of the measuring mode.
#include "frames/main/CMainFrame.h"

#include "frames/generic/ViewModes.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ReportWindows.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/controls/Control.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"

namespace {

// The bars' context menu in the language pack: toolbars, tools panel, thumbnails, status bar and
// external tools.
constexpr UINT kBarsContextMenu = 771;

bool IsWindowOf(CWnd* window, HWND handle)
{
    return window != nullptr && window->GetSafeHwnd() == handle;
}

// A toolbar of the class library that is none of the menu bars or a report pane's toolbar, or
// a dock site: a right click on it opens the bars' menu.
bool IsBarForContextMenu(CWnd* window)
{
    if (window == nullptr)
        return false;
    if (dynamic_cast<CMFCToolBar*>(window) != nullptr) {
        return dynamic_cast<CMFCMenuBar*>(window) == nullptr && dynamic_cast<CMFCPopupMenuBar*>(window) == nullptr &&
               !GetReportWindowServices().IsReportPaneToolbar(*window);
    }
    return dynamic_cast<CDockSite*>(window) != nullptr;
}

}

LRESULT CMainFrame::OnTouchModeEnded(WPARAM, LPARAM)
{
    HideOrRestoreWindows(m_hiddenWindows, true, false, false, false, false);
    return 0;
}

LRESULT CMainFrame::OnBarsContextMenu(WPARAM, LPARAM lParam)
{
    const HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kBarsContextMenu));
    if (menu == nullptr)
        return 0;
    if (const HMENU popup = ::GetSubMenu(menu, 0); popup != nullptr) {
        if (m_pExternalToolsBar == nullptr)
            ::DeleteMenu(popup, ID_VIEW_EXTERNAL_TOOLS, MF_BYCOMMAND);
        const POINT at = platform::PointFromLParam(lParam);
        if (const UINT command = TrackPopupMenuOfApplication(popup, at.x, at.y, this); command != 0)
            SendMessage(WM_COMMAND, command, 0);
    }
    ::DestroyMenu(menu);
    return 0;
}

LRESULT CMainFrame::OnThreadLookChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CGenericFrameWnd::OnApplicationLookChanged(wParam, lParam);
    UpdateMainToolBar();
    if (m_pQuickAccessToolBar != nullptr)
        GetBarsPaneServices().RefreshQuickAccessButtons(*m_pQuickAccessToolBar);
    return result;
}

LRESULT CMainFrame::OnSetPaneGrid(WPARAM, LPARAM lParam)
{
    // The picker's cells: the grid is right columns by bottom rows.
    const auto* cells = reinterpret_cast<const RECT*>(lParam);
    if (cells == nullptr || cells->left < 0 || cells->top < 0 || cells->left >= cells->right ||
        cells->top >= cells->bottom)
        return 1;
    const int columns = cells->right;
    const int rows = cells->bottom;
    if (IFramePane* pane = GetActivePane(); pane != nullptr) {
        IFrameWorkingArea* area = pane->GetFrameWorkingArea();
        if (area != nullptr && area->IsPaneMaximized())
            area->RestoreMaximizedPane();
        IFrameSegmentManager* manager = GetSegmentManager();
        if (manager == nullptr || !manager->SetPaneGridOfSynchronised(*pane, columns, rows)) {
            pane->SetGrid(columns, rows);
            if (area != nullptr)
                area->RecalcLayout();
        }
    }
    IFrameView* view = GetActiveView();
    SyncLinkedViewsImage(view != nullptr ? view->AsFrameImageView() : nullptr);
    // The panes no longer follow the protocol that laid them out.
    SetProtocolName({});
    return 1;
}

LRESULT CMainFrame::OnEndMeasuringMode(WPARAM, LPARAM)
{
    if (GetViewMode() == frames::VM_MEASURE || GetViewMode() == frames::VM_ACTIVE_MEASURE)
        SetViewMode(GetActiveView(), frames::VM_UNKNOWN);
    return 0;
}

BOOL CMainFrame::PreTranslateMessage(MSG* message)
{
    if (message == nullptr)
        return FALSE;
    if (m_bPanePickMode && message->message == WM_MOUSEWHEEL)
        return TRUE;
    if (CGenericFrameWnd::PreTranslateMessage(message) != FALSE)
        return TRUE;
    if (message->message == WM_NCRBUTTONUP && message->hwnd == m_hWnd &&
        message->wParam == static_cast<WPARAM>(HTMENU)) {
        PostMessage(frames::WM_BARS_CONTEXT_MENU, 0, message->lParam);
        return TRUE;
    }
    if (message->message != WM_RBUTTONUP || message->hwnd == nullptr)
        return FALSE;
    const HWND target = message->hwnd;
    bool opens = IsBarForContextMenu(CWnd::FromHandlePermanent(target));
    if (!opens && m_pMainToolBar != nullptr) {
        BarsPaneServices& bars = GetBarsPaneServices();
        opens = IsWindowOf(m_pMainToolBar, target);
        if (!opens && m_pQuickAccessToolBar != nullptr) {
            opens = IsWindowOf(bars.GetQuickAccessPane(*m_pQuickAccessToolBar), target);
            if (!opens && m_pExternalToolsBar != nullptr)
                opens = IsWindowOf(bars.GetToolBarOf(*m_pExternalToolsBar), target);
        }
    }
    if (!opens)
        return FALSE;
    POINT point = platform::PointFromLParam(message->lParam);
    ::ClientToScreen(target, &point);
    PostMessage(frames::WM_BARS_CONTEXT_MENU, message->wParam,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    return TRUE;
}
