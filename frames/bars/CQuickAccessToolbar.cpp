/*
 * Builds the quick-access toolbar, keeps a list of its commands in step with its buttons, and
 * stores and restores the dock site it lay in. CreateQuickAccessToolbar makes the four frame
 * sites, then the window, then fills the buttons from the settings or from resource 870. The
 * insert and remove overrides rewrite m_commands, which ReapplyQuickAccessButtons reads back.
 * SaveState writes the site id, LoadState turns it back into m_recentDockSiteId and SetDockState
 * docks the bar there, so a stored site counts only if LoadState runs before SetDockState. Outside
 * a CGenericFrameWnd these three leave the work to the base class.
 */
#include "frames/bars/CQuickAccessToolbar.h"

#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/bars/MainToolbarButtonTable.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/ToolbarState.h"

#include <array>
#include <memory>
#include <optional>

const CRuntimeClass CQuickAccessToolbar::kRuntimeClass =
    RuntimeClassFor<CQuickAccessToolbar, CQuickToolBar>("CQuickAccessToolbar");

namespace {

// LoadState and SaveState share this entry name; renaming it orphans the sites users have stored.
constexpr wchar_t kRecentDockBarIdEntry[] = L"RecentDockBarID";
constexpr DWORD kQuickBarFlyByDynamic = CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr DWORD kQuickAccessToolbarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | kQuickBarFlyByDynamic;

struct QuickAccessSitePlace {
    DWORD alignment;
    UINT id;
};
// In the order they are made and listed: top, left, bottom, right.
constexpr std::array<QuickAccessSitePlace, 4> kQuickAccessMainSites{{
    {CBRS_ALIGN_TOP, frames::kQuickAccessMainTopSiteId},
    {CBRS_ALIGN_LEFT, frames::kQuickAccessMainLeftSiteId},
    {CBRS_ALIGN_BOTTOM, frames::kQuickAccessMainBottomSiteId},
    {CBRS_ALIGN_RIGHT, frames::kQuickAccessMainRightSiteId},
}};

void CreateQuickAccessMainSites(CFrameWnd& frame)
{
    CDockingManager* manager = AfxGetDockingManager(&frame);
    // Without a frame window or docking manager no site is made, yet the caller still goes on to
    // create the bar.
    if (frame.GetSafeHwnd() == nullptr || manager == nullptr)
        return;
    for (const QuickAccessSitePlace& place : kQuickAccessMainSites) {
        auto site = std::make_unique<CQuickAccessMainDockSite>();
        // A site whose window cannot be created is freed by its unique_ptr and the loop goes on,
        // so the frame may end up with fewer than four sites.
        if (site->Create(WS_CHILD, CRect{}, &frame, place.alignment | kQuickBarFlyByDynamic, place.id) == FALSE)
            continue;
        site->SetOwner(&frame);
        site->EnableDocking(CBRS_ALIGN_ANY);
        site->SetPaneStyle(site->GetPaneStyle() | kQuickBarFlyByDynamic);
        site->ShowWindow(SW_SHOW);
        site->SendMessage(WM_SETREDRAW, TRUE, 0);
        // From here the site's window owns the object, as the frame's own sites do.
        site->m_bAutoDelete = TRUE;
        manager->AddPane(site.release(), TRUE, FALSE, FALSE);
    }
}

// The commands of toolbar resource 870 in order; none when it is missing or damaged.
std::vector<UINT> DefaultQuickAccessCommands()
{
    const std::optional<platform::ToolBarResource> resource =
        platform::ReadToolBarResource(nullptr, CQuickAccessToolbar::kQuickAccessToolbarId);
    return resource ? resource->items : std::vector<UINT>{};
}

}

CQuickAccessToolbar* CQuickAccessToolbar::CreateQuickAccessToolbar(CFrameWnd& frame)
{
    auto bar = std::make_unique<CQuickAccessToolbar>();
    bar->SetControlName(L"QuickAccessToolBar");
    CreateQuickAccessMainSites(frame);
    // The frame shows and docks the bar at once: without a window there is no bar.
    if (bar->CreateEx(&frame, TBSTYLE_FLAT, kQuickAccessToolbarStyle, CRect(1, 1, 1, 1), kQuickAccessToolbarId) ==
        FALSE) {
        // The window has to go before the unique_ptr deletes the object on return.
        if (bar->GetSafeHwnd() != nullptr)
            bar->DestroyWindow();
        return nullptr;
    }
    // Without quick customisation: the button opens the options page through its command.
    try {
        bar->EnableCustomizeButton(TRUE, ID_CUSTOMIZE_QUICK_ACCESS_TOOLBAR, IDS_CUSTOMIZE_TOOLBAR, FALSE);
    } catch (const std::invalid_argument&) {
        // A pack without the text: the bar goes without the customise button.
    }
    // The bar may lie in the tools panel, whose dialog is no frame.
    bar->SetRouteCommandsViaFrame(TRUE);
    bar->SetWindowText(LoadStringText(IDS_MFR_BAR_CONTEXT_BAR).c_str());
    bar->EnableDocking(CBRS_ALIGN_ANY);
    // The starting value, which stands until LoadState finds a stored site that still exists or
    // SetRecentDockSiteId changes it.
    bar->m_recentDockSiteId = static_cast<int>(frames::kQuickAccessTopSiteId);
    std::vector<UINT> commands;
    // Only a false result brings in the defaults: a stored list that is read successfully but is
    // empty leaves the bar without command buttons.
    if (!Settings::GetQuickAccessToolbarButtons(commands))
        commands = DefaultQuickAccessCommands();
    if (!commands.empty())
        bar->SetQuickAccessButtons(commands);
    return bar.release();
}

void CQuickAccessToolbar::SetQuickAccessButtons(const std::vector<UINT>& commands)
{
    // The filter yields a new vector, so the caller's list stays as it was: {a, ID_REPORTS, 0, b}
    // is shown as a, a separator, b.
    const std::vector<UINT> shown = WithoutRemovedToolbarCommands(commands);
    SetButtons(shown.data(), static_cast<int>(shown.size()), FALSE);
}

void CQuickAccessToolbar::ReapplyQuickAccessButtons()
{
    // A copy, because the insert and remove overrides rewrite m_commands while the buttons are
    // being replaced.
    const std::vector<UINT> commands = m_commands;
    SetQuickAccessButtons(commands);
    if (m_hWnd == nullptr)
        return;
    // Brings the new buttons' command states up to date before the layout; TRUE disables those
    // whose command has no handler.
    SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    AdjustLayout();
}

void CQuickAccessToolbar::RebuildCommandList()
{
    m_commands.clear();
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* button = GetButton(i);
        // The customise button is no user command; listed here, it would come back as an ordinary
        // button when the list is reapplied. Separators stay in the list with their id 0.
        if (button != nullptr && button->IsCustomizeButton() == FALSE)
            m_commands.push_back(button->m_nID);
    }
}

int CQuickAccessToolbar::InsertButton(CMFCToolBarButton* button, int index)
{
    const int at = CQuickToolBar::InsertButton(button, index);
    // The whole list is read again rather than patched at the index, so an append with -1 or an
    // insertion the base refuses needs no case of its own.
    RebuildCommandList();
    return at;
}

int CQuickAccessToolbar::InsertSeparator(INT_PTR index)
{
    const int at = CQuickToolBar::InsertSeparator(index);
    RebuildCommandList();
    return at;
}

BOOL CQuickAccessToolbar::RemoveButton(int index)
{
    const BOOL removed = CQuickToolBar::RemoveButton(index);
    RebuildCommandList();
    return removed;
}

void CQuickAccessToolbar::RemoveAllButtons()
{
    CQuickToolBar::RemoveAllButtons();
    m_commands.clear();
}

BOOL CQuickAccessToolbar::CanBeDocked(CBasePane* dockBar) const
{
    if (dockBar == nullptr)
        return FALSE;
    if (dynamic_cast<CQuickAccessMainDockSite*>(dockBar) != nullptr ||
        dynamic_cast<CQuickAccessDockSite*>(dockBar) != nullptr)
        return TRUE;
    // Any other dock bar is accepted only inside an auto-hide strip. A dock bar without a parent
    // gives a null cast and so FALSE.
    return dynamic_cast<CAutoHidePaneFrameWnd*>(dockBar->GetParent()) != nullptr ? TRUE : FALSE;
}

// Ordinary sites, and a CDockSiteEx whose value is 0 or whose window is missing, get the base
// layout. In the others the length comes from the site's client area: with a client 300 wide and a
// horizontal bar, CalcLayout is given 300, and without `stretch` the returned cx is set to 300
// whatever CalcLayout found.
CSize CQuickAccessToolbar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    const auto* site = dynamic_cast<const CDockSiteEx*>(m_pParentDockBar);
    if (site == nullptr || site->GetValue() == 0 || site->GetSafeHwnd() == nullptr)
        return CQuickToolBar::CalcFixedLayout(stretch, horizontal);
    // The tools panel's sites: the bar spans the site as the docked main toolbar spans its row.
    CRect client;
    site->GetClientRect(&client);
    const DWORD mode = LM_STRETCH | (horizontal ? LM_HORZ : 0);
    CSize size = CalcLayout(mode, horizontal ? client.Width() : client.Height());
    if (!stretch)
        size.cx = client.Width();
    return size;
}

bool CQuickAccessToolbar::IsInProgramFrame() const
{
    // A bar without a dock-site frame casts to null and counts as outside.
    return dynamic_cast<CGenericFrameWnd*>(GetDockSiteFrameWnd()) != nullptr;
}

BOOL CQuickAccessToolbar::LoadState(LPCWSTR profileName, int index, UINT id)
{
    if (!IsInProgramFrame())
        return CQuickToolBar::LoadState(profileName, index, id);
    // The id -1 stands for the bar's own: its control id, or 870 while it has no window. SaveState
    // resolves it the same way, so both reach the same section, and the base class is passed the
    // resolved id too.
    if (id == static_cast<UINT>(-1))
        id = m_hWnd != nullptr ? static_cast<UINT>(GetDlgCtrlID()) : kQuickAccessToolbarId;
    const std::wstring section = GetStateSection(profileName, index, id);
    DWORD stored = 0;
    // A value of another type reads as missing; a site that no longer exists is ignored.
    if (platform::ReadProfileDword(section.c_str(), kRecentDockBarIdEntry, stored)) {
        // SaveState writes -1 for a bar that lay in no site; it is read as 4294967295 and this
        // cast makes it -1 again. The lookup is then skipped and the earlier m_recentDockSiteId
        // stays.
        const int siteId = static_cast<int>(stored);
        CDockingManager* manager = GetDockingManager();
        auto* site = siteId != -1 && manager != nullptr
                         ? dynamic_cast<CDockSite*>(manager->FindPaneByID(static_cast<UINT>(siteId)))
                         : nullptr;
        if (site != nullptr) {
            // The id and the pointer in the recent dock info are set together, so that both name
            // the same site.
            m_recentDockSiteId = siteId;
            m_recentDockInfo.m_pRecentDockBar = site;
        }
    }
    const BOOL loaded = CQuickToolBar::LoadState(profileName, index, id);
    if (m_hWnd != nullptr)
        AdjustLayout();
    // The rows measure their thickness anew at every layout: nothing to set here.
    return loaded;
}

BOOL CQuickAccessToolbar::SaveState(LPCWSTR profileName, int index, UINT id)
{
    if (IsInProgramFrame()) {
        if (id == static_cast<UINT>(-1))
            id = m_hWnd != nullptr ? static_cast<UINT>(GetDlgCtrlID()) : kQuickAccessToolbarId;
        const std::wstring section = GetStateSection(profileName, index, id);
        // A bar docked in site 59408 stores 59408; a bar without a parent dock bar stores -1.
        const int siteId = m_pParentDockBar != nullptr ? static_cast<int>(m_pParentDockBar->GetDockSiteID()) : -1;
        if (CWinApp* application = AfxGetApp())
            application->WriteProfileInt(section.c_str(), kRecentDockBarIdEntry, siteId);
    }
    return CQuickToolBar::SaveState(profileName, index, id);
}

void CQuickAccessToolbar::SetDockState(CDockingManager* manager)
{
    // The base class handles a bar outside the program's frames, without a window or without
    // restored state; the docking below relies on what LoadState set.
    if (!IsInProgramFrame() || m_hWnd == nullptr || !IsRestoredFromRegistry()) {
        CQuickToolBar::SetDockState(manager);
        return;
    }
    // A bar that floated last time floats again where it was.
    if (m_bRecentFloatingState) {
        CQuickToolBar::SetDockState(manager);
        return;
    }
    CDockingManager* docking = manager != nullptr ? manager : GetDockingManager();
    if (m_recentDockSiteId != -1 && docking != nullptr) {
        CRect rect = m_rectSavedDockedRect;
        // The saved rectangle is in the frame's client coordinates, while DockPane is given screen
        // coordinates. The conversion keeps its size, so the emptiness test below still recognises
        // a rectangle that was never saved and passes null instead.
        if (CWnd* frame = GetDockSiteFrameWnd())
            frame->ClientToScreen(&rect);
        docking->DockPane(this, static_cast<UINT>(m_recentDockSiteId), rect.IsRectEmpty() ? nullptr : &rect);
    }
    // Checked again because DockPane may not have run or may have found no site. The visibility
    // read by LoadState is applied only after docking, through the site that now holds the bar.
    if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowPane(this, m_bLoadedVisibleState, TRUE, FALSE);
        if (m_pDockBarRow != nullptr)
            m_pParentDockBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}
