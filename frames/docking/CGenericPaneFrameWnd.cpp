#include "frames/docking/CGenericPaneFrameWnd.h"

#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/docking/CSmartDockingHighlighterWndEx.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/PaneDragLoop.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/FlatFrameMetrics.h"

const CRuntimeClass CGenericPaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CGenericPaneFrameWnd, CPaneFrameWnd>("CGenericPaneFrameWnd");

namespace {

// A stored layout names the class to make it again.
const bool g_genericPaneFrameRegistered = AfxClassInit(&CGenericPaneFrameWnd::kRuntimeClass);

// The library's narrow border, which the flat look keeps.
constexpr int kLibraryNarrowBorder = 3;
}

CGenericPaneFrameWnd::CGenericPaneFrameWnd() = default;

CGenericPaneFrameWnd::~CGenericPaneFrameWnd() = default;

// --- Border and shadows -----------------------------------------------------------------------------

void CGenericPaneFrameWnd::CalcBorderSize(CRect& rect) const
{
    CPaneFrameWnd::CalcBorderSize(rect);
    if (!Settings::GetFlatWindow() || rect.left == kLibraryNarrowBorder)
        return;
    const int width = GetFlatBorderSize();
    rect.SetRect(width, width, width, width);
}

bool CGenericPaneFrameWnd::IsSizable()
{
    // The library's floating frame sizes a toolbar only when the toolbar says it resizes.
    const CBasePane* pane = GetPane();
    return dynamic_cast<const CMFCToolBar*>(pane) == nullptr || pane->CanBeResized() != FALSE;
}

UINT CGenericPaneFrameWnd::GetResizeHitCode(UINT hitCode)
{
    return IsSizable() ? hitCode : 0;
}

void CGenericPaneFrameWnd::UpdateShadows(bool visible)
{
    if (m_hWnd == nullptr)
        return;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    ShowShadows(visible && !IsZoomed(), window);
}

// --- Closing --------------------------------------------------------------------------------------------

void CGenericPaneFrameWnd::CloseMiniFrame()
{
    CPaneFrameWnd::CloseMiniFrame();
    // Posted: the pane runs its own close step once the frame's button handling is over.
    if (CBasePane* pane = GetPane(); pane != nullptr && pane->GetSafeHwnd() != nullptr)
        pane->PostMessage(WM_CLOSE);
}

BOOL CGenericPaneFrameWnd::GetCaptionButtonRect(CWnd* frame, UINT hit, CRect& rect)
{
    const auto* own = dynamic_cast<const CGenericPaneFrameWnd*>(frame);
    return own != nullptr && own->GetSafeHwnd() != nullptr ? own->GetCaptionButtonRect(hit, rect) : FALSE;
}

// --- The Thumbnails drop ----------------------------------------------------------------------------------

CToolsGenericDlg* CGenericPaneFrameWnd::FindToolsDialog() const
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetDockSiteFrameWnd());
    return frame != nullptr ? GetToolsPanelServices().GetToolsPanelOf(*frame) : nullptr;
}

CDockablePane* CGenericPaneFrameWnd::FindDockedToolsPane() const
{
    const CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return nullptr;
    ToolsPanelServices& tools = GetToolsPanelServices();
    for (CBasePane* listed : manager->GetPaneList()) {
        auto* pane = dynamic_cast<CDockablePane*>(listed);
        if (pane != nullptr && pane->GetSafeHwnd() != nullptr && tools.IsToolsPanel(*pane))
            return pane->IsDocked() && pane->IsWindowVisible() ? pane : nullptr;
    }
    return nullptr;
}

BOOL CGenericPaneFrameWnd::IsAcceptedByPane(const CDockablePane& target, const CBasePane& dragged) const
{
    if (!GetToolsPanelServices().IsToolsPanel(target))
        return CPaneFrameWnd::IsAcceptedByPane(target, dragged);
    const DWORD shared = target.GetEnabledAlignment() & dragged.GetEnabledAlignment() & CBRS_ALIGN_ANY;
    return target.CanAcceptPane(&dragged) && shared != 0 ? TRUE : FALSE;
}

CDockablePane* CGenericPaneFrameWnd::GetCentralGroupTarget(CPoint screenPoint, CRect& place, DWORD& alignment)
{
    CToolsGenericDlg* dialog = FindToolsDialog();
    CDockablePane* pane = dialog != nullptr ? FindDockedToolsPane() : nullptr;
    if (pane == nullptr)
        return nullptr;
    ToolsPanelServices& tools = GetToolsPanelServices();
    const CWnd* window = tools.GetWindowOf(*dialog);
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rect;
    window->GetWindowRect(&rect);
    // Widened by its own width, the rectangle centres the group on the edge the tabs face.
    const bool tabsRight = tools.GetTabPlacement(*dialog) == frames::kToolsTabsRight;
    if (tabsRight)
        rect.right += rect.Width();
    else
        rect.left -= rect.Width();
    if (!rect.PtInRect(screenPoint))
        return nullptr;
    // The group offers only the panel's side, so a pane that cannot dock there gets none.
    const DWORD side = tabsRight ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    const CBasePane* dragged = GetPane();
    if (dragged == nullptr || (dragged->GetEnabledAlignment() & side) == 0)
        return nullptr;
    place = rect;
    alignment = side;
    return pane;
}

bool CGenericPaneFrameWnd::HoldsMainThumbnailsBar() const
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetDockSiteFrameWnd());
    const CImageThumbnailsBar* bar = frame != nullptr ? frame->GetMainThumbnailsBar() : nullptr;
    return bar != nullptr && GetPane() == bar;
}

bool CGenericPaneFrameWnd::IsOverToolsPane(CPoint screenPoint) const
{
    CDockablePane* pane = FindToolsDialog() != nullptr ? FindDockedToolsPane() : nullptr;
    if (pane == nullptr)
        return false;
    CRect paneRect;
    pane->GetWindowRect(&paneRect);
    return paneRect.PtInRect(screenPoint) != FALSE;
}

BOOL CGenericPaneFrameWnd::OnShowPreDockingHint(CPoint screenPoint)
{
    // Only the main thumbnails bar has a page in the panel to go into.
    if (!HoldsMainThumbnailsBar())
        return FALSE;
    CToolsGenericDlg* dialog = FindToolsDialog();
    CDockablePane* pane = dialog != nullptr ? FindDockedToolsPane() : nullptr;
    if (pane == nullptr)
        return FALSE;
    CRect paneRect;
    pane->GetWindowRect(&paneRect);
    ToolsPanelServices& tools = GetToolsPanelServices();
    CWnd* window = tools.GetWindowOf(*dialog);
    if (!paneRect.PtInRect(screenPoint) || window == nullptr || window->GetSafeHwnd() == nullptr ||
        !tools.HasTabControl(*dialog))
        return FALSE;
    // The highlight's window is made before the tab shows, so a failure leaves the panel as it was.
    std::unique_ptr<CSmartDockingHighlighterWndEx> highlight;
    if (m_dropHighlight == nullptr) {
        highlight = std::make_unique<CSmartDockingHighlighterWndEx>();
        if (!highlight->Create(CGenericFrameWnd::GetThreadMainWnd()))
            return FALSE;
    }
    if (!tools.IsThumbnailsPageVisible(*dialog))
        tools.ShowPage(*dialog, frames::kThumbnailsToolsPage, false);

    CRect whole;
    window->GetWindowRect(&whole);
    CRect pageArea = tools.GetPageAreaRect(*dialog);
    window->ClientToScreen(&pageArea);
    const CRect tab = tools.GetThumbnailsTabRect(*dialog);
    // The page area ends where the tab strip begins.
    if (tools.GetTabPlacement(*dialog) == frames::kToolsTabsRight)
        pageArea.right = tab.left;
    else
        pageArea.left = tab.right;

    if (highlight != nullptr) {
        highlight->SetDockingWindow(this);
        highlight->ShowAt(whole);
        // The highlight's client area is its window: its region is the tab and the page area.
        CRect tabShape = tab;
        CRect pageShape = pageArea;
        tabShape.OffsetRect(-whole.left, -whole.top);
        pageShape.OffsetRect(-whole.left, -whole.top);
        platform::GdiHandle<HRGN> shape(CreateRectRgnIndirect(&tabShape));
        const platform::GdiHandle<HRGN> page(CreateRectRgnIndirect(&pageShape));
        CombineRgn(shape.Get(), shape.Get(), page.Get(), RGN_OR);
        if (SetWindowRgn(highlight->GetSafeHwnd(), shape.Get(), FALSE) != 0)
            shape.Detach();
        m_dropHighlight = std::move(highlight);
        m_dropTarget = dialog;
    }
    m_hintShown = true;
    return TRUE;
}

BOOL CGenericPaneFrameWnd::OnBeforeDock()
{
    return m_dropHighlight != nullptr ? FALSE : CPaneFrameWnd::OnBeforeDock();
}

void CGenericPaneFrameWnd::FinishThumbnailsDrop(bool drop)
{
    if (m_dropHighlight == nullptr)
        return;
    ToolsPanelServices& tools = GetToolsPanelServices();
    CToolsGenericDlg* dialog = FindToolsDialog();
    if (dialog != m_dropTarget || (dialog != nullptr && !tools.HasTabControl(*dialog)))
        dialog = nullptr;
    if (dialog != nullptr && tools.IsThumbnailsPageVisible(*dialog)) {
        const bool mainBar = HoldsMainThumbnailsBar();
        if (drop && mainBar)
            MoveThumbnailsBarToToolsPanel();
        // The tab shown for the drop stays only with the bar in its page.
        const auto* bar = mainBar ? dynamic_cast<const CImageThumbnailsBar*>(GetPane()) : nullptr;
        if (!drop || bar == nullptr || !bar->IsRecentlyDockedInTB())
            tools.HidePage(*dialog, frames::kThumbnailsToolsPage);
    }
    m_dropTarget = nullptr;
    std::unique_ptr<CSmartDockingHighlighterWndEx> highlight = std::move(m_dropHighlight);
    highlight->Hide();
    highlight->DestroyWindow();
}

void CGenericPaneFrameWnd::MoveThumbnailsBarToToolsPanel()
{
    if (auto* bar = dynamic_cast<CImageThumbnailsBar*>(GetPane()))
        bar->DockIntoToolsPanel(true);
}

// --- Messages -----------------------------------------------------------------------------------------

LRESULT CGenericPaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CPaneFrameWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // The flat border is the frame's own.
        if (Settings::GetFlatWindow() && (GetStyle() & WS_BORDER) != 0)
            ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        UpdateShadows(IsWindowVisible() != FALSE);
        return result;
    }
    case WM_SHOWWINDOW: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        // Sent before the visibility changes: the shadows take the coming one.
        UpdateShadows(wParam != 0);
        return result;
    }
    case WM_CAPTURECHANGED: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        if (IsResizing())
            CancelResize();
        // A drag that ends without a release over the panel (Esc, a lost capture) takes the
        // drop highlight and the tab it showed with it.
        if (m_dropHighlight != nullptr && !PaneDragLoop::IsDragging(this))
            FinishThumbnailsDrop(false);
        return result;
    }
    case WM_MOUSEMOVE: {
        if (IsResizing()) {
            CPoint screen = CPoint(platform::PointFromLParam(lParam));
            ClientToScreen(&screen);
            TrackResize(screen);
            return 0;
        }
        const bool dragged = PaneDragLoop::IsDragging(this);
        m_hintShown = false;
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        // Off the panel the temporary tab goes again; Ctrl held leaves everything as it is.
        if (dragged && m_dropHighlight != nullptr && !m_hintShown && !platform::KeyHeld(VK_CONTROL))
            FinishThumbnailsDrop(false);
        return result;
    }
    case WM_LBUTTONUP: {
        if (IsResizing()) {
            EndResize();
            return 0;
        }
        // Without the highlight the library may dock the pane and destroy the frame: nothing of
        // it is touched after its handling.
        if (m_dropHighlight == nullptr)
            break;
        // Taken before the library's handling, which may move or hide the frame. With Ctrl held,
        // or released off the tools pane, the bar stays where the library leaves it.
        CPoint release = CPoint(platform::PointFromLParam(lParam));
        ClientToScreen(&release);
        const bool drop = !platform::KeyHeld(VK_CONTROL) && IsOverToolsPane(release);
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        FinishThumbnailsDrop(drop);
        return result;
    }
    case WM_NCLBUTTONDBLCLK: {
        // A bar torn out of the tools panel goes back into it; any other pane docks where it
        // lay last (the library's double click).
        auto* bar = dynamic_cast<CImageThumbnailsBar*>(GetPane());
        if (wParam == HTCAPTION && bar != nullptr && bar->IsRecentlyDockedInTB()) {
            MoveThumbnailsBarToToolsPanel();
            return 0;
        }
        break;
    }
    case WM_CANCELMODE: {
        const LRESULT result = CPaneFrameWnd::WindowProc(message, wParam, lParam);
        FinishThumbnailsDrop(false);
        return result;
    }
    case WM_DESTROY:
        FinishThumbnailsDrop(false);
        // The shadows belong to the frame's owner: they would outlive the frame's window.
        DestroyShadows();
        break;
    default:
        break;
    }
    return CPaneFrameWnd::WindowProc(message, wParam, lParam);
}
