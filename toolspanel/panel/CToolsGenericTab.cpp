#include "toolspanel/panel/CToolsGenericTab.h"

#include "app/core/LanguagePacks.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ToolBoxState.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <algorithm>
#include <string>

const CRuntimeClass CToolsGenericTab::kRuntimeClass =
    CreatableRuntimeClassFor<CToolsGenericTab, CFixedWidthPane>("CToolsGenericTab");

namespace {

// The integer part of the display scale, never below 1.
int WholeDisplayScale()
{
    return std::max(1, static_cast<int>(GetGlobalData().GetInterfaceScale()));
}

}

const MessageMap* CToolsGenericTab::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CToolsGenericTab::OnSize>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGED, &CToolsGenericTab::OnWindowPosChanged>(),
        WindowMessageEntry<WM_SETCURSOR, &CToolsGenericTab::OnSetCursor>(),
    };
    static constexpr MessageMap map{&CFixedWidthPane::GetThisMessageMap, entries};
    return &map;
}

CToolsGenericTab::CToolsGenericTab()
{
    SetControlName(L"ToolsPane");
    EnableActiveAccessibility();
    CBasePane::SetEnforceMinimumSizes(TRUE);
}

CToolsGenericTab::~CToolsGenericTab() = default;

void CToolsGenericTab::SetDialog(CToolsGenericDlg* dialog)
{
    m_dialog = dialog;
    m_dialogChild = dialog != nullptr ? std::make_unique<CAccessibleChildWnd>(dialog) : nullptr;
    FitDialog();
}

CToolsGenericDlg* CToolsGenericTab::LiveDialog() const
{
    return m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr ? m_dialog : nullptr;
}

void CToolsGenericTab::FitDialog()
{
    CToolsGenericDlg* dialog = LiveDialog();
    if (dialog == nullptr || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    dialog->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Docking ------------------------------------------------------------------------------------------

BOOL CToolsGenericTab::CanAcceptPane(const CBasePane* pane) const
{
    const auto* frame = dynamic_cast<const CGenericFrameWnd*>(GetDockSiteFrameWnd());
    return pane != nullptr && frame != nullptr && frame->GetMainThumbnailsBar() == pane ? TRUE : FALSE;
}

BOOL CToolsGenericTab::DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method)
{
    if (CFixedWidthPane::DockPane(dockSite, rect, method) == FALSE)
        return FALSE;
    // The panel's width is fixed by its pages: a pane docked back takes that width again rather
    // than the one it was dragged out with.
    CSize minimum;
    GetMinSize(minimum);
    m_rectSavedDockedRect.right = m_rectSavedDockedRect.left + minimum.cx;
    m_recentDockInfo.m_rectRecentDockedRect = m_rectSavedDockedRect;
    return TRUE;
}

// --- Sizes ----------------------------------------------------------------------------------------------

CSize CToolsGenericTab::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CFixedWidthPane::CalcFixedLayout(stretch, horizontal);
    if (CToolsGenericDlg* dialog = LiveDialog()) {
        CRect window;
        dialog->GetWindowRect(&window);
        const int caption = IsDocked() != FALSE ? GetCaptionHeight() : 0;
        size.cx = std::max<LONG>(size.cx, dialog->GetRequiredWidth());
        size.cy = std::max<LONG>(size.cy, window.Height() + caption);
    }
    return size;
}

void CToolsGenericTab::GetMinSize(CSize& size) const
{
    const int scale = WholeDisplayScale();
    size = CSize{kMinimumWidth * scale, kMinimumHeight * scale};
    if (const CToolsGenericDlg* dialog = LiveDialog()) {
        // The panel's own width, so that its strip ends the pane; a panel without a strip yet
        // asks for none and leaves the pane its own minimum.
        if (const int required = dialog->GetRequiredWidth(); required > 0)
            size.cx = required;
        size.cy += dialog->GetDockSitesHeight();
    }
    if (IsDocked() != FALSE)
        size.cy += GetCaptionHeight();
}

void CToolsGenericTab::GetTabArea(CRect& top, CRect& bottom) const
{
    top.SetRectEmpty();
    bottom.SetRectEmpty();
    const CToolsGenericDlg* dialog = LiveDialog();
    const CToolsTabCtrl* strip = dialog != nullptr ? dialog->GetTabCtrl() : nullptr;
    if (strip != nullptr && strip->GetSafeHwnd() != nullptr)
        strip->GetWindowRect(&top);
}

void CToolsGenericTab::OnSize(UINT type, int cx, int cy)
{
    CFixedWidthPane::OnSize(type, cx, cy);
    FitDialog();
}

void CToolsGenericTab::OnWindowPosChanged(WINDOWPOS*)
{
    Default();
    // The tabs run along the edge that faces the working area.
    CToolsGenericDlg* dialog = LiveDialog();
    if (dialog == nullptr)
        return;
    const int placement = dialog->GetTabPlacement();
    switch (GetCurrentAlignment()) {
    case CBRS_ALIGN_LEFT:
        if (placement != CToolsTabCtrl::kTabsRight)
            dialog->PlaceTabsRight();
        break;
    case CBRS_ALIGN_RIGHT:
        if (placement != CToolsTabCtrl::kTabsLeft)
            dialog->PlaceTabsLeft();
        break;
    default:
        break;
    }
    if (dialog->GetTabPlacement() != placement)
        KeepMinimumWidth();
}

void CToolsGenericTab::KeepMinimumWidth()
{
    // The panel needs a pixel more with its tabs on one side than on the other, and the pane was
    // docked at the width the tabs' former side needed: without this the strip's outer column
    // would lie outside the pane.
    CPaneDivider* divider = GetDefaultPaneDivider();
    CDockingManager* manager = GetDockingManager();
    if (IsDocked() == FALSE || divider == nullptr || manager == nullptr)
        return;
    CSize minimum;
    GetMinSize(minimum);
    if (divider->GetDockedSize() >= minimum.cx)
        return;
    divider->SetDockedSize(minimum.cx);
    manager->AdjustDockingLayout();
}

BOOL CToolsGenericTab::OnSetCursor(CWnd*, UINT, UINT)
{
    // The windows inside the pane choose their own cursors.
    return FALSE;
}

// --- Idle pass and auto-hide ------------------------------------------------------------------------------

void CToolsGenericTab::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (CToolsGenericDlg* dialog = LiveDialog())
        dialog->IdleUpdateSubDialogs();
}

BOOL CToolsGenericTab::CheckStopSlideCondition(BOOL direction)
{
    const BOOL active = IsActive();
    SetActive(FALSE);
    if (CFixedWidthPane::CheckStopSlideCondition(direction) == FALSE) {
        SetActive(active);
        return FALSE;
    }
    // The keys go back to the images rather than stay in a window that is leaving the screen.
    if (HasFocusWithin() != FALSE) {
        auto* frame = dynamic_cast<CGenericFrameWnd*>(GetDockSiteFrameWnd());
        IFrameView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
        if (CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
            window != nullptr && window->GetSafeHwnd() != nullptr)
            window->SetFocus();
    }
    return TRUE;
}

// --- Pane menu ---------------------------------------------------------------------------------------------

BOOL CToolsGenericTab::OnBeforeShowPaneMenu(CMenu& menu)
{
    if (CFixedWidthPane::OnBeforeShowPaneMenu(menu) == FALSE)
        return FALSE;
    const std::wstring lock = LoadResourceStringPart(IDS_PANE_CTX_MENU_LOCK_TABORDER, -1);
    menu.AppendMenu(MF_STRING | (Settings::GetToolBoxTabsOrderLocked() ? MF_CHECKED : MF_UNCHECKED), ID_LOCK_TAB_ORDER,
                    lock.c_str());
    const CToolsGenericDlg* dialog = LiveDialog();
    const CToolsTabCtrl* strip = dialog != nullptr ? dialog->GetTabCtrl() : nullptr;
    if (strip != nullptr && strip->GetSelectedPage() == CToolsGenericDlg::kThumbnailsPage) {
        const std::wstring undock = LoadResourceStringPart(IDS_PANE_CTX_MENU_UNDOCK_FROM_TOOLS_PANEL, -1);
        menu.AppendMenu(MF_STRING, ID_UNDOCK_THMB_FROM_TOOLS_PANEL, undock.c_str());
    }
    return TRUE;
}

BOOL CToolsGenericTab::OnAfterShowPaneMenu(int command)
{
    switch (static_cast<UINT>(command)) {
    case ID_LOCK_TAB_ORDER:
        Settings::SetToolBoxTabsOrderLocked(!Settings::GetToolBoxTabsOrderLocked());
        return FALSE;
    case ID_UNDOCK_THMB_FROM_TOOLS_PANEL:
        UndockThumbnailsPalette();
        return FALSE;
    default:
        return CFixedWidthPane::OnAfterShowPaneMenu(command);
    }
}

void CToolsGenericTab::UndockThumbnailsPalette()
{
    CToolsGenericDlg* dialog = LiveDialog();
    if (dialog == nullptr)
        return;
    dialog->ShowPageOf(dialog->GetThumbnailsPage(), false, false);
    GetToolsPanelServices().ReleaseThumbnailsPalette(*dialog);
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetDockSiteFrameWnd());
    if (CImageThumbnailsBar* bar = frame != nullptr ? frame->GetMainThumbnailsBar() : nullptr)
        frame->ShowPane(bar, TRUE, FALSE, FALSE);
}

// --- Accessibility -------------------------------------------------------------------------------------------

int CToolsGenericTab::GetAccessibleChildCount()
{
    return CFixedWidthPane::GetAccessibleChildCount() + (m_dialogChild != nullptr ? 1 : 0);
}

CAccessibleChild* CToolsGenericTab::GetAccessibleChild(int index)
{
    if (m_dialogChild == nullptr)
        return CFixedWidthPane::GetAccessibleChild(index);
    if (index == 0)
        return m_dialogChild.get();
    return CFixedWidthPane::GetAccessibleChild(index - 1);
}
