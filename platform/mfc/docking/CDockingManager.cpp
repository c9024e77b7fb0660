#include "platform/mfc/docking/CDockingManager.h"

#include "platform/mfc/docking/CAutoHideDockSite.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/DockLayout.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CSmartDockingManager.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <stdexcept>

const CRuntimeClass CDockingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CDockingManager, CObject>("CDockingManager");

namespace {

constexpr DWORD kDockingEdges[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

UINT OuterDockSiteId(DWORD alignment)
{
    switch (alignment) {
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    case CBRS_ALIGN_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    default: return AFX_IDW_DOCKBAR_TOP;
    }
}

// Cuts `thickness` off the `alignment` edge of `area` (never more than it holds) and answers
// the strip cut off.
CRect CutDockingEdge(CRect& area, DWORD alignment, int thickness)
{
    CRect strip = area;
    switch (alignment) {
    case CBRS_ALIGN_TOP:
        thickness = std::clamp(thickness, 0, std::max(0, static_cast<int>(area.bottom - area.top)));
        strip.bottom = area.top + thickness;
        area.top = strip.bottom;
        break;
    case CBRS_ALIGN_BOTTOM:
        thickness = std::clamp(thickness, 0, std::max(0, static_cast<int>(area.bottom - area.top)));
        strip.top = area.bottom - thickness;
        area.bottom = strip.top;
        break;
    case CBRS_ALIGN_LEFT:
        thickness = std::clamp(thickness, 0, std::max(0, static_cast<int>(area.right - area.left)));
        strip.right = area.left + thickness;
        area.left = strip.right;
        break;
    default:
        thickness = std::clamp(thickness, 0, std::max(0, static_cast<int>(area.right - area.left)));
        strip.left = area.right - thickness;
        area.right = strip.left;
        break;
    }
    return strip;
}

// A shown bar of the frame's own that lies in no dock site and is not a dockable pane or a
// divider: it takes the strip of its edge itself.
bool LiesAlongFrameEdge(const CBasePane& pane, const CWnd* frame)
{
    if (dynamic_cast<const CDockSite*>(&pane) != nullptr || dynamic_cast<const CPaneDivider*>(&pane) != nullptr ||
        dynamic_cast<const CDockablePane*>(&pane) != nullptr)
        return false;
    const DWORD edge = pane.GetCurrentAlignment();
    return pane.m_hWnd != nullptr && pane.GetParent() == frame && pane.GetParentDockSite() == nullptr &&
           pane.IsVisible() && std::has_single_bit(edge);
}

}

CRect platform::CutPaneEdge(CRect& area, DWORD alignment, int thickness)
{
    return CutDockingEdge(area, alignment, thickness);
}

CDockingManager* AfxGetDockingManager(const CWnd* frame)
{
    if (const auto* single = dynamic_cast<const CFrameWndEx*>(frame))
        return single->GetDockingManager();
    if (const auto* multiple = dynamic_cast<const CMDIFrameWndEx*>(frame))
        return multiple->GetDockingManager();
    return nullptr;
}

namespace {

std::atomic<DWORD> g_dockingMode{DT_STANDARD};

}

void CDockingManager::SetDockingMode(AFX_DOCK_TYPE mode)
{
    g_dockingMode.store(mode == DT_UNDEFINED ? DT_STANDARD : mode);
}

AFX_DOCK_TYPE CDockingManager::GetDockingMode()
{
    return static_cast<AFX_DOCK_TYPE>(g_dockingMode.load());
}

CDockingManager::CDockingManager() = default;

CDockingManager::~CDockingManager() = default;

CSmartDockingManager* CDockingManager::GetSmartDockingManager()
{
    if (!m_pSDManager) {
        m_pSDManager = CreateReplaceableObject<CSmartDockingManager>(ReplaceableClass::SmartDocking, "smart-docking");
        m_pSDManager->Create(m_pParentWnd);
    }
    return m_pSDManager.get();
}

std::unique_ptr<CDockingManager> CDockingManager::CreateFor(CFrameWnd* frame)
{
    std::unique_ptr<CDockingManager> manager =
        CreateReplaceableObject<CDockingManager>(ReplaceableClass::DockingManager, "docking-manager");
    manager->m_pParentWnd = frame;
    return manager;
}

CPaneDivider* CDockingManager::CreatePaneDivider(DWORD alignment, CWnd* parent)
{
    std::unique_ptr<CPaneDivider> divider =
        CreateReplaceableObject<CPaneDivider>(ReplaceableClass::PaneDivider, "pane-divider");
    if (parent == nullptr)
        parent = m_pParentWnd;
    if (parent == nullptr || parent->m_hWnd == nullptr || !divider->CreateEx(0, alignment, parent, 0))
        return nullptr;
    // From here the divider's window owns the object.
    divider->m_bAutoDelete = TRUE;
    return divider.release();
}

// --- The overridable operations ------------------------------------------------------------------

BOOL CDockingManager::DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect)
{
    auto* docked = dynamic_cast<CPane*>(pane);
    if (docked == nullptr)
        return FALSE;
    if (auto* dockable = dynamic_cast<CDockablePane*>(docked)) {
        // The edge of the dock site named, when the pane may dock there; else its first edge.
        for (CBasePane* listed : m_lstControlBars) {
            auto* site = dynamic_cast<CDockSite*>(listed);
            if (dockSiteId != 0 && site != nullptr && site->GetDockSiteID() == dockSiteId &&
                (dockable->GetEnabledAlignment() & site->GetCurrentAlignment()) != 0)
                return dockable->DockToFrameWindow(site->GetCurrentAlignment(), rect);
        }
        for (const DWORD edge : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM}) {
            if ((dockable->GetEnabledAlignment() & edge) != 0)
                return dockable->DockToFrameWindow(edge, rect);
        }
        return FALSE;
    }
    if (dockSiteId != 0) {
        for (CBasePane* listed : m_lstControlBars) {
            auto* site = dynamic_cast<CDockSite*>(listed);
            if (site != nullptr && site->GetDockSiteID() == dockSiteId && docked->CanBeDocked(site) &&
                site->CanAcceptPane(docked)) {
                const BOOL done = docked->DockPane(site, rect, DM_RECT);
                if (done)
                    AdjustDockingLayout();
                return done;
            }
        }
    }
    // The default place: the outer dock site of the pane's first enabled edge.
    for (const DWORD edge : kDockingEdges) {
        if ((docked->GetEnabledAlignment() & edge) == 0)
            continue;
        if (CDockSite* site = FindDockSite(edge, TRUE); site != nullptr && docked->DockPane(site, rect, DM_RECT)) {
            AdjustDockingLayout();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CDockingManager::AddPane(CBasePane* pane, BOOL tail, BOOL autoHide, BOOL outerEdge)
{
    if (pane == nullptr || std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pane) != m_lstControlBars.end() ||
        std::find(m_lstAutoHideBars.begin(), m_lstAutoHideBars.end(), pane) != m_lstAutoHideBars.end())
        return FALSE;
    if (autoHide) {
        m_lstAutoHideBars.insert(tail ? m_lstAutoHideBars.end() : m_lstAutoHideBars.begin(), pane);
    } else if (outerEdge) {
        // Outer-edge panes lie before every other pane, in the order they came.
        const auto after = std::find_if(m_lstControlBars.begin(), m_lstControlBars.end(),
                                        [](CBasePane* listed) { return dynamic_cast<CDockSite*>(listed) == nullptr; });
        m_lstControlBars.insert(after, pane);
    } else if (tail) {
        m_lstControlBars.push_back(pane);
    } else {
        m_lstControlBars.insert(m_lstControlBars.begin(), pane);
    }
    return TRUE;
}

BOOL CDockingManager::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                                CBasePane* replacement)
{
    // The list the caller names first, then the other one.
    std::vector<CBasePane*>* lists[] = {&m_lstControlBars, &m_lstAutoHideBars};
    if (autoHide)
        std::swap(lists[0], lists[1]);
    std::vector<CBasePane*>* list = nullptr;
    for (std::vector<CBasePane*>* candidate : lists) {
        if (std::find(candidate->begin(), candidate->end(), pane) != candidate->end()) {
            list = candidate;
            break;
        }
    }
    if (pane == nullptr || list == nullptr)
        return FALSE;
    const auto found = std::find(list->begin(), list->end(), pane);
    if (replacement != nullptr && std::find(list->begin(), list->end(), replacement) == list->end())
        *found = replacement;
    else
        list->erase(found);
    RemoveDelayedShow(pane);
    if (destroy && pane->m_hWnd != nullptr)
        pane->DestroyWindow();
    if (adjustLayout)
        AdjustDockingLayout();
    return TRUE;
}

CBasePane* CDockingManager::PaneFromPoint(CPoint point, int sensitivity, bool exact, const CRuntimeClass* runtimeClass,
                                          BOOL visibleOnly, const CBasePane* ignore) const
{
    for (CBasePane* pane : m_lstControlBars) {
        if (pane == ignore || pane->m_hWnd == nullptr)
            continue;
        if (visibleOnly && !pane->IsWindowVisible())
            continue;
        if (runtimeClass != nullptr && !pane->IsKindOf(runtimeClass))
            continue;
        CRect rect;
        pane->GetWindowRect(&rect);
        if (!exact)
            rect.InflateRect(sensitivity, sensitivity);
        if (rect.PtInRect(point))
            return pane;
    }
    return nullptr;
}

BOOL CDockingManager::AddMiniFrame(CPaneFrameWnd* frame)
{
    if (frame == nullptr || std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), frame) != m_lstMiniFrames.end())
        return FALSE;
    m_lstMiniFrames.push_back(frame);
    return TRUE;
}

BOOL CDockingManager::RemoveMiniFrame(CPaneFrameWnd* frame)
{
    const auto found = std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), frame);
    if (found == m_lstMiniFrames.end())
        return FALSE;
    m_lstMiniFrames.erase(found);
    return TRUE;
}

CBasePane* CDockingManager::FindPaneByID(UINT id, BOOL searchMiniFrames)
{
    for (CBasePane* pane : m_lstControlBars) {
        if (pane->m_hWnd != nullptr && static_cast<UINT>(pane->GetDlgCtrlID()) == id)
            return pane;
    }
    for (CBasePane* pane : m_lstControlBars) {
        if (auto* site = dynamic_cast<CDockSite*>(pane)) {
            for (CPane* docked : site->GetPaneList()) {
                if (docked->m_hWnd != nullptr && static_cast<UINT>(docked->GetDlgCtrlID()) == id)
                    return docked;
            }
        }
    }
    if (searchMiniFrames) {
        for (CPaneFrameWnd* frame : m_lstMiniFrames) {
            for (int index = 0; index < frame->GetPaneCount(); ++index) {
                CBasePane* pane = frame->GetPaneAt(index);
                if (pane->m_hWnd != nullptr && static_cast<UINT>(pane->GetDlgCtrlID()) == id)
                    return pane;
            }
        }
    }
    return nullptr;
}

CMFCAutoHideBar* CDockingManager::AutoHidePane(CDockablePane* pane, CMFCAutoHideBar* currentBar)
{
    if (pane == nullptr || m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr)
        return nullptr;
    const DWORD alignment = pane->GetCurrentAlignment();
    CMFCAutoHideBar* bar = currentBar;
    if (bar == nullptr) {
        auto made = std::make_unique<CMFCAutoHideBar>();
        made->SetPaneAlignment(alignment);
        if (!made->Create(nullptr, WS_CHILD | alignment, CRect{}, m_pParentWnd, 0, 0))
            return nullptr;
        made->SetPaneAlignment(alignment);
        made->m_bAutoDelete = TRUE;   // From here the bar's window owns the object.
        made->SetParentDockSite(GetAutoHideDockSite(alignment));
        bar = made.release();
        AddPane(bar, TRUE, TRUE);
        m_lstOwnAutoHideBars.push_back(bar);
    }
    if (bar->AddAutoHideWindow(pane, alignment) == nullptr) {
        if (bar != currentBar)
            RemovePaneFromDockManager(bar, TRUE, FALSE, TRUE);
        return nullptr;
    }
    bar->UpdateVisibleState();
    CPaneDivider* divider = pane->GetDefaultPaneDivider();
    if (divider != nullptr) {
        const auto listed = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), divider);
        const int index = listed != m_lstControlBars.end() ? static_cast<int>(listed - m_lstControlBars.begin()) : -1;
        if (listed != m_lstControlBars.end())
            m_lstControlBars.erase(listed);
        divider->SetAutoHideMode(TRUE, index);
        AddPane(divider, TRUE, TRUE);
    }
    AdjustDockingLayout();
    if (divider != nullptr) {
        AlignAutoHidePane(divider, pane->IsVisible());
        ::SetWindowPos(pane->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ::SetWindowPos(divider->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return bar;
}

void CDockingManager::RestoreAutoHidePane(CDockablePane* pane, CMFCAutoHideBar* bar)
{
    CPaneDivider* divider = pane != nullptr ? pane->GetDefaultPaneDivider() : nullptr;
    if (divider != nullptr && divider->IsAutoHideMode()) {
        std::erase(m_lstAutoHideBars, divider);
        const int index = divider->GetAutoHideRestoreIndex();
        divider->SetAutoHideMode(FALSE);
        if (std::find(m_lstControlBars.begin(), m_lstControlBars.end(), divider) == m_lstControlBars.end()) {
            const auto at = index >= 0 && static_cast<std::size_t>(index) <= m_lstControlBars.size()
                                ? m_lstControlBars.begin() + index
                                : m_lstControlBars.end();
            m_lstControlBars.insert(at, divider);
        }
    }
    if (bar != nullptr && bar->GetButtons().empty() &&
        std::find(m_lstOwnAutoHideBars.begin(), m_lstOwnAutoHideBars.end(), bar) != m_lstOwnAutoHideBars.end()) {
        std::erase(m_lstOwnAutoHideBars, bar);
        RemovePaneFromDockManager(bar, TRUE, FALSE, TRUE);
    }
}

CAutoHideDockSite* CDockingManager::GetAutoHideDockSite(DWORD alignment)
{
    alignment &= CBRS_ALIGN_ANY;
    for (CAutoHideDockSite* site : m_lstAutoHideSites) {
        if (site->GetCurrentAlignment() == alignment)
            return site;
    }
    if (m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr)
        return nullptr;
    auto site = std::make_unique<CAutoHideDockSite>();
    if (!site->Create(WS_CHILD, CRect{}, m_pParentWnd, alignment, 0))
        return nullptr;
    site->m_bAutoDelete = TRUE;
    m_lstAutoHideSites.push_back(site.get());
    return site.release();
}

CRect CDockingManager::GetAutoHidePaneRect(const CPaneDivider* divider) const
{
    if (divider == nullptr)
        return CRect{};
    CRect inner = m_rectOuterEdgeBounds;
    return platform::CutPaneEdge(inner, divider->GetCurrentAlignment(), divider->GetDockedSize());
}

void CDockingManager::AlignAutoHidePane(CPaneDivider* divider, BOOL visible)
{
    if (divider == nullptr || divider->m_hWnd == nullptr)
        return;
    if (!visible) {
        if ((divider->GetStyle() & WS_VISIBLE) != 0)
            divider->ShowWindow(SW_HIDE);
        return;
    }
    CRect inner = m_rectOuterEdgeBounds;
    const DWORD alignment = divider->GetCurrentAlignment();
    const CRect panes = platform::CutPaneEdge(inner, alignment, divider->GetDockedSize());
    const CRect strip = platform::CutPaneEdge(inner, alignment, CPaneDivider::m_nDefaultWidth);
    divider->GetContainerManager()->ResizePaneContainers(panes);
    platform::PlacePaneWindow(divider->m_hWnd, strip, nullptr);
    ::SetWindowPos(divider->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CDockingManager::AdjustRectToClientArea(CBasePane*, CRect& rect, DWORD alignment)
{
    const CRect inner = m_rectOuterEdgeBounds;
    const CRect before = rect;
    const bool horizontal = (alignment & CBRS_ORIENT_HORZ) != 0;
    if (horizontal) {
        rect.left = inner.left;
        rect.right = inner.right;
        const int height = std::clamp(static_cast<int>(rect.Height()), 0, std::max(0, static_cast<int>(inner.Height())));
        rect.top = alignment == CBRS_ALIGN_BOTTOM ? inner.bottom - height : inner.top;
        rect.bottom = rect.top + height;
    } else {
        rect.top = inner.top;
        rect.bottom = inner.bottom;
        const int width = std::clamp(static_cast<int>(rect.Width()), 0, std::max(0, static_cast<int>(inner.Width())));
        rect.left = alignment == CBRS_ALIGN_RIGHT ? inner.right - width : inner.left;
        rect.right = rect.left + width;
    }
    return rect != before ? TRUE : FALSE;
}

// --- Frame operations ----------------------------------------------------------------------------

BOOL CDockingManager::EnableDocking(DWORD alignment)
{
    if (m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr)
        return FALSE;
    for (const DWORD edge : kDockingEdges) {
        if ((alignment & edge) == 0 || FindDockSite(edge, TRUE) != nullptr)
            continue;
        auto site = std::make_unique<CDockSite>();
        if (!site->Create(WS_CHILD, CRect{}, m_pParentWnd, edge, OuterDockSiteId(edge)))
            return FALSE;
        site->m_bAutoDelete = TRUE;   // From here the site's window owns the object.
        AddPane(site.release(), TRUE, FALSE, TRUE);
        m_dwEnabledDockBars |= edge;
    }
    return TRUE;
}

CDockSite* CDockingManager::FindDockSite(DWORD alignment, BOOL outer)
{
    CDockSite* last = nullptr;
    for (CBasePane* pane : m_lstControlBars) {
        auto* site = dynamic_cast<CDockSite*>(pane);
        if (site == nullptr || (site->GetCurrentAlignment() & alignment) == 0)
            continue;
        if (outer)
            return site;
        last = site;
    }
    return last;
}

BOOL CDockingManager::m_bRelayoutEnabled = TRUE;

namespace {
BOOL g_relayoutRequested = FALSE;
}

BOOL CDockingManager::TakeRelayoutRequest()
{
    const BOOL requested = g_relayoutRequested;
    g_relayoutRequested = FALSE;
    return requested;
}

void CDockingManager::AdjustDockingLayout()
{
    if (!m_bRelayoutEnabled) {
        g_relayoutRequested = TRUE;
        return;
    }
    if (m_pParentWnd != nullptr && m_pParentWnd->m_hWnd != nullptr)
        m_pParentWnd->RecalcLayout();
}

void CDockingManager::RecalcLayout(BOOL)
{
    for (CBasePane* pane : m_lstControlBars)
        pane->RecalcLayout();
    AdjustDockingLayout();
}

void CDockingManager::LayoutFrame()
{
    if (m_bInLayout || m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr)
        return;
    m_bInLayout = true;
    CRect area;
    m_pParentWnd->GetClientRect(&area);

    // Bars that lie along an edge of the frame by themselves (a status bar), outermost, in the
    // order they were listed.
    for (CBasePane* pane : m_lstControlBars) {
        if (!LiesAlongFrameEdge(*pane, m_pParentWnd))
            continue;
        const DWORD edge = pane->GetCurrentAlignment();
        const bool horizontal = (edge & CBRS_ORIENT_HORZ) != 0;
        const CSize size = pane->CalcFixedLayout(TRUE, horizontal ? TRUE : FALSE);
        platform::PlacePaneWindow(pane->m_hWnd, CutDockingEdge(area, edge, horizontal ? size.cy : size.cx), nullptr);
    }

    // The outer dock sites, edge by edge.
    for (const DWORD edge : kDockingEdges) {
        for (CBasePane* pane : m_lstControlBars) {
            auto* site = dynamic_cast<CDockSite*>(pane);
            if (site == nullptr || site->GetCurrentAlignment() != edge || site->GetParent() != m_pParentWnd)
                continue;
            const CSize size = site->CalcFixedLayout(FALSE, site->IsHorizontal());
            const int thickness = site->IsHorizontal() ? size.cy : size.cx;
            const bool shows = thickness > 0;
            if (shows != ((site->GetStyle() & WS_VISIBLE) != 0))
                site->ShowWindow(shows ? SW_SHOWNOACTIVATE : SW_HIDE);
            site->RepositionPanes(CutDockingEdge(area, edge, thickness));
        }
    }

    // The auto-hide bars with buttons, edge by edge, one after another along the edge.
    for (const DWORD edge : kDockingEdges) {
        std::vector<CMFCAutoHideBar*> bars;
        int thickness = 0;
        for (const std::vector<CBasePane*>* list : {&m_lstControlBars, &m_lstAutoHideBars}) {
            for (CBasePane* pane : *list) {
                auto* bar = dynamic_cast<CMFCAutoHideBar*>(pane);
                if (bar == nullptr || bar->GetCurrentAlignment() != edge || bar->GetParent() != m_pParentWnd ||
                    (bar->GetStyle() & WS_VISIBLE) == 0)
                    continue;
                const CSize size = bar->CalcFixedLayout(FALSE, bar->IsHorizontal());
                const int across = bar->IsHorizontal() ? size.cy : size.cx;
                if (across <= 0)
                    continue;
                thickness = std::max(thickness, across);
                bars.push_back(bar);
            }
        }
        const CRect strip = CutDockingEdge(area, edge, thickness);
        const bool horizontal = (edge & CBRS_ORIENT_HORZ) != 0;
        int offset = horizontal ? strip.left : strip.top;
        // The last bar of an edge reaches to its end.
        for (CMFCAutoHideBar* bar : bars) {
            const bool last = bar == bars.back();
            const CSize size = bar->CalcFixedLayout(FALSE, bar->IsHorizontal());
            CRect place = strip;
            if (horizontal) {
                place.left = std::min(offset, static_cast<int>(strip.right));
                place.right = last ? strip.right
                                   : std::min(static_cast<long long>(strip.right), static_cast<long long>(place.left) + size.cx);
                offset = place.right;
            } else {
                place.top = std::min(offset, static_cast<int>(strip.bottom));
                place.bottom = last ? strip.bottom
                                    : std::min(static_cast<long long>(strip.bottom), static_cast<long long>(place.top) + size.cy);
                offset = place.bottom;
            }
            platform::PlacePaneWindow(bar->m_hWnd, place, nullptr);
        }
    }
    m_rectOuterEdgeBounds = area;

    // The docked dockable panes with their dividers, in the order they docked.
    for (CBasePane* pane : m_lstControlBars) {
        auto* divider = dynamic_cast<CPaneDivider*>(pane);
        if (divider != nullptr && divider->IsDefault())
            divider->LayoutInside(area);
    }
    m_rectInPlace = area;

    // Slid-in auto-hidden panes follow the inner area.
    for (CBasePane* pane : m_lstAutoHideBars) {
        auto* divider = dynamic_cast<CPaneDivider*>(pane);
        if (divider == nullptr || !divider->IsAutoHideMode())
            continue;
        const auto panes = divider->GetContainerManager()->GetPanes();
        const bool shown = std::any_of(panes.begin(), panes.end(), [](const CDockablePane* docked) {
            return docked->IsVisible() && !docked->IsSliding();
        });
        AlignAutoHidePane(divider, shown ? TRUE : FALSE);
    }

    // The client window gets what remains.
    for (HWND child = ::GetWindow(m_pParentWnd->m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongPtrW(child, GWLP_ID) == static_cast<LONG_PTR>(AFX_IDW_PANE_FIRST)) {
            platform::PlacePaneWindow(child, area, nullptr);
            break;
        }
    }
    m_bInLayout = false;
}

void CDockingManager::LockUpdate(BOOL lock)
{
    if (lock)
        ++m_nLockUpdate;
    else if (m_nLockUpdate > 0)
        --m_nLockUpdate;
}

BOOL CDockingManager::IsFrameHidden() const
{
    return m_pParentWnd == nullptr || m_pParentWnd->m_hWnd == nullptr || (m_pParentWnd->GetStyle() & WS_VISIBLE) == 0
               ? TRUE
               : FALSE;
}

void CDockingManager::AddDelayedShow(CBasePane* pane)
{
    if (std::find(m_lstDelayedShow.begin(), m_lstDelayedShow.end(), pane) == m_lstDelayedShow.end())
        m_lstDelayedShow.push_back(pane);
}

void CDockingManager::RemoveDelayedShow(CBasePane* pane)
{
    std::erase(m_lstDelayedShow, pane);
}

void CDockingManager::ShowDelayedPanes()
{
    if (m_lstDelayedShow.empty())
        return;
    const std::vector<CBasePane*> waiting = std::move(m_lstDelayedShow);
    m_lstDelayedShow.clear();
    for (CBasePane* pane : waiting) {
        if (pane->m_hWnd != nullptr)
            pane->ShowWindow(SW_SHOWNOACTIVATE);
    }
    AdjustDockingLayout();
}

void CDockingManager::ForgetPane(const CBasePane* pane)
{
    std::erase(m_lstControlBars, pane);
    std::erase(m_lstAutoHideBars, pane);
    std::erase(m_lstOwnAutoHideBars, pane);
    std::erase(m_lstAutoHideSites, pane);
    std::erase(m_lstDelayedShow, pane);
}
