/*
 * Puts a list of the program's own dock sites in front of the class library's docking manager:
 * docking, hit-testing and lookup by identifier try that list first and then fall back to the base
 * class. The list does not own its sites, and a listed site points back to the manager through
 * m_pOwnerManager, so adding and removing change both ends. Stored state passes through three
 * methods: SaveState writes the sites and then the base layout, LoadState reads both and may
 * reject the layout, and SetDockState applies what LoadState left in m_pLoadedLayout.
 */
#include "frames/docking/CQuenryDockingManager.h"

#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ReportWindows.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/docking/CBaseTabbedPane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/docking/DockLayout.h"

#include <algorithm>
#include <memory>
#include <string>

// The side bar ids are declared both here and in the button class. AutoHidePane takes an id from
// the button class and hands it to FindSideBar, so the build stops when one pair is changed alone.
static_assert(frames::kLeftSideBarId == CAutoHideToolsPaneButton::kLeftBarId &&
              frames::kRightSideBarId == CAutoHideToolsPaneButton::kRightBarId);

const CRuntimeClass CQuenryDockingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryDockingManager, CDockingManager>("CQuenryDockingManager");

namespace {

// The auto-hide frames, told by their run-time class: a stored layout names frames by class, so
// its records carry run-time classes, not objects.
bool IsAutoHideFrameClass(const CRuntimeClass* type)
{
    // Classes derived from the auto-hide frame count too. A null class gives false, and ReadsBack
    // relies on that: it uses frameClass without a test of its own.
    return type != nullptr && type->IsDerivedFrom(&CAutoHidePaneFrameWnd::kRuntimeClass);
}

bool IsAutoHideFrame(const CObject* frame)
{
    return frame != nullptr && IsAutoHideFrameClass(frame->GetRuntimeClass());
}

// Takes the auto-hide frames out of a mini-frame list for as long as it lives; they come back
// in their places also when saving raises.
class AutoHideFramesAside {
public:
    // m_frames refers to the manager's own list, while m_kept copies it before the body erases
    // anything and so remembers the full order.
    explicit AutoHideFramesAside(std::vector<CPaneFrameWnd*>& frames) : m_frames(frames), m_kept(frames)
    {
        std::erase_if(m_frames, [](const CPaneFrameWnd* frame) { return IsAutoHideFrame(frame); });
    }
    // With A, H, B listed and H an auto-hide frame, the list reads A, B while this object lives.
    // If C joins meanwhile, the first loop restores A, H, B from the kept order and the second
    // appends C.
    ~AutoHideFramesAside()
    {
        // Frames that went meanwhile stay gone; those set aside come back in their order.
        std::vector<CPaneFrameWnd*> restored;
        for (CPaneFrameWnd* frame : m_kept) {
            const bool stillListed = std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end();
            if (stillListed || IsAutoHideFrame(frame))
                restored.push_back(frame);
        }
        for (CPaneFrameWnd* frame : m_frames) {
            if (std::find(restored.begin(), restored.end(), frame) == restored.end())
                restored.push_back(frame);
        }
        m_frames = std::move(restored);
    }
    // A copy would write the list back a second time when it is destroyed.
    AutoHideFramesAside(const AutoHideFramesAside&) = delete;
    AutoHideFramesAside& operator=(const AutoHideFramesAside&) = delete;

private:
    std::vector<CPaneFrameWnd*>& m_frames;
    const std::vector<CPaneFrameWnd*> m_kept;
};

// Whether a stored auto-hide frame's own data reads back into a frame of its class, made without
// a window only to read it. Such a frame is never made again from a stored layout, but a record
// that does not read back (an alignment none of the four edges) shows the layout is damaged.
bool ReadsBack(const platform::DockLayoutFloating& floating)
{
    // The trial object belongs to the unique_ptr, so it is freed on every way out. A class that
    // cannot create an object counts as a record that does not read back.
    const std::unique_ptr<CObject> frame(floating.frameClass->CreateObject());
    if (frame == nullptr)
        return false;
    try {
        // The archive is declared after the file it reads from, so it is closed first.
        CMemFile file(floating.data.data(), static_cast<UINT>(floating.data.size()));
        CArchive archive(&file, CArchive::load);
        frame->Serialize(archive);
    } catch (const CArchiveException&) {
        // A damaged count can ask for more memory than there is, so running out of memory is
        // treated like an archive error. Exceptions of other types pass on to the caller of
        // LoadState.
        return false;
    } catch (const CMemoryException&) {
        return false;
    }
    return true;
}

bool IsShownWindow(const CWnd* window)
{
    // IsWindowVisible is also false when a parent window is hidden, so a site in a hidden frame
    // does not count as shown.
    return window->m_hWnd != nullptr && ::IsWindowVisible(window->m_hWnd) != FALSE;
}

}

CQuenryDockingManager::CQuenryDockingManager()
{
    // This sets capacity only: the list starts empty and can grow past ten.
    m_lstOwnDockSites.reserve(10);
}

CQuenryDockingManager::~CQuenryDockingManager()
{
    // Sites may outlive the manager, and a pointer left in them would dangle. The sites themselves
    // are not deleted here.
    for (CDockSiteEx* site : m_lstOwnDockSites)
        site->m_pOwnerManager = nullptr;
}

void CQuenryDockingManager::ForgetOwnDockSite(const CDockSiteEx* site)
{
    // The site's back pointer is left alone because the object is going away. A site that is not
    // listed changes nothing.
    std::erase(m_lstOwnDockSites, site);
}

BOOL CQuenryDockingManager::DockPane(CBasePane* pane, UINT dockSiteId, LPCRECT rect)
{
    if (auto* docking = dynamic_cast<CPane*>(pane)) {
        for (CDockSiteEx* site : m_lstOwnDockSites) {
            if (site->GetDockSiteID() != dockSiteId || !docking->CanBeDocked(site) || !site->CanAcceptPane(docking))
                continue;
            if (docking->DockPane(site, rect, DM_RECT)) {
                docking->Invalidate();
                return TRUE;
            }
            // The first site that matches and accepts the pane gets the one attempt. If docking
            // fails there, later own sites are not tried and the base class decides.
            break;
        }
    }
    return CDockingManager::DockPane(pane, dockSiteId, rect);
}

BOOL CQuenryDockingManager::AddPane(CBasePane* pane, BOOL tail, BOOL autoHide, BOOL outerEdge)
{
    auto* site = dynamic_cast<CDockSiteEx*>(pane);
    if (site == nullptr)
        return CDockingManager::AddPane(pane, tail, autoHide, outerEdge);
    // A second entry would make the site be searched, saved and loaded twice.
    if (std::find(m_lstOwnDockSites.begin(), m_lstOwnDockSites.end(), site) != m_lstOwnDockSites.end())
        return FALSE;
    if (tail)
        m_lstOwnDockSites.push_back(site);
    else
        m_lstOwnDockSites.insert(m_lstOwnDockSites.begin(), site);
    site->m_pOwnerManager = this;
    return TRUE;
}

BOOL CQuenryDockingManager::RemovePaneFromDockManager(CBasePane* pane, BOOL destroy, BOOL adjustLayout, BOOL autoHide,
                                                      CBasePane* replacement)
{
    auto* site = dynamic_cast<CDockSiteEx*>(pane);
    const auto listed = std::find(m_lstOwnDockSites.begin(), m_lstOwnDockSites.end(), site);
    if (site == nullptr || listed == m_lstOwnDockSites.end())
        return CDockingManager::RemovePaneFromDockManager(pane, destroy, adjustLayout, autoHide, replacement);

    auto* replacementSite = dynamic_cast<CDockSiteEx*>(replacement);
    const bool replacementListed =
        replacementSite != nullptr &&
        std::find(m_lstOwnDockSites.begin(), m_lstOwnDockSites.end(), replacementSite) != m_lstOwnDockSites.end();
    // A new replacement takes over the old position, which keeps the search order: in A, B, C,
    // replacing B with D gives A, D, C. A replacement that is listed already keeps its own place,
    // so replacing B with C gives A, C and no duplicate. A replacement of another class is
    // ignored.
    if (replacementSite != nullptr && !replacementListed) {
        *listed = replacementSite;
        replacementSite->m_pOwnerManager = this;
    } else {
        m_lstOwnDockSites.erase(listed);
    }
    // The list and the back pointer are settled before the window is destroyed, so code that runs
    // during the destruction finds the site detached, and the layout pass afterwards no longer
    // meets it in the list.
    site->m_pOwnerManager = nullptr;
    if (destroy && site->m_hWnd != nullptr)
        site->DestroyWindow();
    if (adjustLayout)
        AdjustDockingLayout();
    return TRUE;
}

CBasePane* CQuenryDockingManager::PaneFromPoint(CPoint point, int sensitivity, bool exact,
                                                const CRuntimeClass* runtimeClass, BOOL visibleOnly,
                                                const CBasePane* ignore) const
{
    for (CDockSiteEx* site : m_lstOwnDockSites) {
        if (site == ignore || !IsShownWindow(site))
            continue;
        if (runtimeClass != nullptr && !site->IsKindOf(runtimeClass))
            continue;
        CRect rect;
        site->GetWindowRect(&rect);
        // With a sensitivity of 5, a site spanning x 100 to 200 is hit from 95 to 204, since
        // PtInRect leaves out the right and bottom edges. Where widened sites overlap, the one
        // earlier in the list wins.
        if (!exact)
            rect.InflateRect(sensitivity, sensitivity);
        if (rect.PtInRect(point))
            return site;
    }
    return CDockingManager::PaneFromPoint(point, sensitivity, exact, runtimeClass, visibleOnly, ignore);
}

CBasePane* CQuenryDockingManager::FindPaneByID(UINT id, BOOL searchMiniFrames)
{
    for (CDockSiteEx* site : m_lstOwnDockSites) {
        // The identifier belongs to the window, so a site or pane without one cannot match. The
        // panes inside a site are still searched when the site itself has no window.
        if (site->m_hWnd != nullptr && static_cast<UINT>(site->GetDlgCtrlID()) == id)
            return site;
        for (CPane* pane : site->GetPaneList()) {
            if (pane->m_hWnd != nullptr && static_cast<UINT>(pane->GetDlgCtrlID()) == id)
                return pane;
        }
    }
    return CDockingManager::FindPaneByID(id, searchMiniFrames);
}

BOOL CQuenryDockingManager::SaveState(LPCWSTR profileName, UINT id)
{
    const StateFlagScope saving(m_bSavingState);
    const std::wstring profile = platform::ProfilePath(profileName);
    for (CDockSiteEx* site : m_lstOwnDockSites)
        site->SaveState(profile.c_str());
    // The return value is worked out before the locals are destroyed, so the base class saves the
    // shortened list, and the full one is back before the saving flag's scope ends.
    const AutoHideFramesAside aside(m_lstMiniFrames);
    return CDockingManager::SaveState(profileName, id);
}

BOOL CQuenryDockingManager::LoadState(LPCWSTR profileName, UINT id)
{
    {
        // The inner block ends this flag's scope before the base class loads its part.
        const StateFlagScope loading(m_bLoadingState);
        const std::wstring profile = platform::ProfilePath(profileName);
        // The loop runs over a copy, so a site that joins or leaves the list while loading does
        // not invalidate the iteration.
        for (CDockSiteEx* site : std::vector<CDockSiteEx*>(m_lstOwnDockSites))
            site->LoadState(profile.c_str());
    }
    if (CDockingManager::LoadState(profileName, id) == FALSE)
        return FALSE;
    // Success of the base class is taken to mean that m_pLoadedLayout is set.
    const bool damaged = std::any_of(m_pLoadedLayout->floating.begin(), m_pLoadedLayout->floating.end(),
                                     [](const platform::DockLayoutFloating& floating) {
                                         return IsAutoHideFrameClass(floating.frameClass) && !ReadsBack(floating);
                                     });
    if (damaged) {
        // The whole layout is dropped, not just the bad record, so that SetDockState cannot apply
        // part of it. The states which the own sites have read above are not undone.
        m_pLoadedLayout.reset();
        return FALSE;
    }
    return TRUE;
}

void CQuenryDockingManager::SetDockState()
{
    // A stored auto-hide frame is made by its frame when needed, never from a stored layout.
    if (m_pLoadedLayout != nullptr) {
        // The records go before the base class call, which works from the same layout. LoadState
        // has kept them until now because it needed them for its damage check.
        std::erase_if(m_pLoadedLayout->floating, [](const platform::DockLayoutFloating& floating) {
            return IsAutoHideFrameClass(floating.frameClass);
        });
    }
    CDockingManager::SetDockState();

    const StateFlagScope restoring(m_bRestoringDockState);
    // All panes are gathered before any is restored, because floating a pane can take it out of
    // the site list being walked.
    std::vector<CPane*> panes;
    for (CDockSiteEx* site : m_lstOwnDockSites) {
        const std::vector<CPane*> held = site->GetPaneList();
        panes.insert(panes.end(), held.begin(), held.end());
    }
    // Each restored pane of the own sites takes its stored state (floating it when it was
    // floating, with its stored visibility).
    for (CPane* pane : panes) {
        if (pane->IsRestoredFromRegistry() && dynamic_cast<CDockablePane*>(pane) == nullptr &&
            dynamic_cast<CBaseTabbedPane*>(pane) == nullptr)
            pane->SetDockState(this);
    }
    // One pass after the loop lays out the final arrangement instead of one pass for every
    // restored pane.
    RecalcLayout(TRUE);
}

CMFCAutoHideBar* CQuenryDockingManager::FindSideBar(UINT id) const
{
    const auto matches = [id](const CBasePane* pane) {
        return pane->m_hWnd != nullptr && static_cast<UINT>(pane->GetDlgCtrlID()) == id;
    };
    // A side bar may be in either of the two lists; the auto-hide list is searched first.
    for (CBasePane* pane : m_lstAutoHideBars) {
        if (auto* bar = dynamic_cast<CMFCAutoHideBar*>(pane); bar != nullptr && matches(bar))
            return bar;
    }
    for (CBasePane* pane : m_lstControlBars) {
        if (auto* bar = dynamic_cast<CMFCAutoHideBar*>(pane); bar != nullptr && matches(bar))
            return bar;
    }
    return nullptr;
}

CMFCAutoHideBar* CQuenryDockingManager::AutoHidePane(CDockablePane* pane, CMFCAutoHideBar* currentBar)
{
    // A null pane makes both flags false and goes to the base class, so the code after that test
    // can use the pane without checking it again.
    const bool toolsPanel = pane != nullptr && GetToolsPanelServices().IsToolsPanel(*pane);
    const bool thumbnailsBar = dynamic_cast<CImageThumbnailsBar*>(pane) != nullptr;
    if (!toolsPanel && !thumbnailsBar)
        return CDockingManager::AutoHidePane(pane, currentBar);

    // Zero stands for an edge without a side bar.
    const UINT barId = CAutoHideToolsPaneButton::BarIdFor(pane->GetCurrentAlignment());
    if (barId == 0)
        return nullptr;
    // The caller's bar is kept only when it is one of the program's side bars; any other bar, or
    // null, is replaced by the one found by identifier.
    CMFCAutoHideBar* bar =
        dynamic_cast<CAutoHideToolsPaneButton*>(currentBar) != nullptr ? currentBar : FindSideBar(barId);
    if (bar == nullptr)
        return nullptr;
    // The tools panel takes the place of a thumbnails bar slid in at that edge: the bar's
    // palette moves into the panel.
    if (auto* thumbnails = dynamic_cast<CImageThumbnailsBar*>(bar->GetFirstAHWindow()); toolsPanel && thumbnails) {
        // The thumbnails bar leaves auto-hide mode before its palette moves, and both steps come
        // before the base class puts the panel on the same side bar. A thumbnails bar being hidden
        // itself skips this block.
        thumbnails->SetAutoHideMode(FALSE, pane->GetCurrentAlignment(), nullptr, TRUE);
        thumbnails->DockIntoToolsPanel(false);
    }
    CMFCAutoHideBar* result = CDockingManager::AutoHidePane(pane, bar);
    // The side bar is shown without taking the activation from the current window, and only when
    // the caller named no bar.
    if (result != nullptr && currentBar == nullptr && result->m_hWnd != nullptr)
        result->ShowWindow(SW_SHOWNOACTIVATE);
    return result;
}

BOOL CQuenryDockingManager::AdjustRectToClientArea(CBasePane* pane, CRect& rect, DWORD alignment)
{
    const BOOL result = CDockingManager::AdjustRectToClientArea(pane, rect, alignment);
    auto* frame = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
    if (frame == nullptr || pane == nullptr || !GetReportWindowServices().IsReportPane(*pane))
        return result;
    // The docked edge stays and the opposite one moves: for a rectangle from 100 to 700 and a
    // height of 250, docking at the top gives 100 to 350 and at the bottom 450 to 700. Left and
    // right keep the base class's rectangle.
    const int height = frame->GetReportPanePlacement().DockingHeight;
    if (alignment == CBRS_ALIGN_TOP)
        rect.bottom = rect.top + height;
    else if (alignment == CBRS_ALIGN_BOTTOM)
        rect.top = rect.bottom - height;
    return result;
}
