// The commands of the bars, panes and windows, the main toolbar's optional buttons, and what the
// main frame adds to the generic frame's bar operations (dock sites, mini frames, full-screen
// mode, thumbnails bars, the look).
#include "frames/main/CMainFrame.h"

#include "app/state/Global_C.h"
#include "app/tools/CExternalTool.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/Options.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/Control.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralTextSettings.h"
#include "settings/MainToolbarButtons.h"
#include "studies/StudiesContainer_C.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Carries out the commands that show, hide, resize and fill the main frame's bars, and the
// matching update handlers that set check marks and enabled states. Bars and panes are reached
// through service objects, and the frame's pointers to them may be null, so handlers test them
// first. Choices such as large images or button text are written to the settings, then applied to
// the toolbar from there. The overrides of the generic frame's bar operations call the base
// version and adjust its result for the quick-access, main and external-tools toolbars. CreateBars
// and DestroyBars set and clear the pointers used here.
constexpr UINT kBarCommandsImages = 402;
constexpr UINT kBarCommandsDarkImages = 404;
// The modality key that stands for every modality.
constexpr const char* kEveryModality = "All";
// Mode 0 means no full screen; OnFullScreenCommand passes it to leave the mode.
constexpr int kFullScreenModeWithoutTitle = 1;
constexpr int kFullScreenModeWithoutMenu = 2;
constexpr int kFullScreenModeWithoutToolbars = 3;

// Any id other than the two named ones yields mode 3, so a further command routed to the
// full-screen handlers needs its own case here.
int FullScreenModeOfCommand(UINT id)
{
    switch (id) {
    case ID_FULLSCREEN_HIDE_TITLEBAR:
        return kFullScreenModeWithoutTitle;
    case ID_FULLSCREEN_HIDE_MENU:
        return kFullScreenModeWithoutMenu;
    default:
        return kFullScreenModeWithoutToolbars;
    }
}

// The modalities of every series of the open studies, derived ones included. A modality the
// toolbar's table does not name needs no mapping: the stored scopes hold only the table's names.
std::set<std::string> OpenModalities()
{
    std::set<std::string> modalities;
    for (const auto& series : Global_C::Instance().GetOpenStudies().GetAllSeries(false)) {
        // The list may hold empty pointers, which must be skipped before the series is asked for
        // its modality. The set merges repeats: three CT series and one MR series leave two
        // entries.
        if (series)
            modalities.insert(series->GetModality());
    }
    return modalities;
}

// Accepts null and a pane whose window does not exist, so the update handlers can pass on a
// lookup's result untested.
bool IsPaneVisible(CBasePane* pane)
{
    return pane != nullptr && pane->GetSafeHwnd() != nullptr && pane->IsVisible() != FALSE;
}

// The pane must have its window by now. The two FALSE arguments ask for no delayed layout and no
// activation, so toggling a bar does not take the focus from the view.
void TogglePane(CBasePane& pane)
{
    pane.ShowPane(pane.IsVisible() != FALSE ? FALSE : TRUE, FALSE, FALSE);
}

}

// --- The main toolbar's optional buttons -------------------------------------------------------

void CMainFrame::UpdateMainToolBar()
{
    // The pointer is null before CreateBars has made the toolbar and again after DestroyBars.
    if (m_pMainToolBar == nullptr)
        return;
    std::vector<UINT> commands;
    GetMainToolbarCommands(commands);
    GetBarsPaneServices().ShowMainToolbarCommands(*m_pMainToolBar, commands);
}

// Rebuilds the whole list in the order of the stored buttons. With CT open, a button scoped CT on
// and MR off is listed; with only MR open it is not. A button without scopes is left out, and with
// no study open only those with the "All" key remain.
void CMainFrame::GetMainToolbarCommands(std::vector<UINT>& commands)
{
    commands.clear();
    const std::set<std::string> modalities = OpenModalities();
    Settings::MainToolbarButtons buttons;
    Settings::GetMainToolbarButtons(buttons);
    for (const Settings::MainToolbarButton& button : buttons) {
        // "All" shows the button whatever its flag; another key only while it is switched on.
        const bool fits = std::any_of(button.Scopes.begin(), button.Scopes.end(), [&](const auto& scope) {
            return scope.first == kEveryModality || (scope.second && modalities.count(scope.first) != 0);
        });
        if (fits)
            commands.push_back(button.Command);
    }
}

void CMainFrame::LoadMainToolbarImages()
{
    if (m_pMainToolBar == nullptr)
        return;
    // The large set follows its small one directly: 402 and 403 for the other looks, 404 and 405
    // for the dark one. A large toolbar in the dark look thus loads 404 + 1 = 405.
    const UINT images =
        (Settings::GetApplicationLook() == frames::kDarkLook ? kBarCommandsDarkImages : kBarCommandsImages) +
        (Settings::GetIsLargeToolbar() ? 1 : 0);
    GetBarsPaneServices().LoadMainToolbarImages(*m_pMainToolBar, images);
}

// Both parameters are ignored: LoadMainToolbarImages reads the look from the settings, so the new
// look must be stored there before this runs.
void CMainFrame::OnApplicationLookChanged(UINT_PTR, UINT_PTR)
{
    LoadMainToolbarImages();
    RecalcLayout();
    UpdateMainToolBar();
    if (m_pQuickAccessToolBar != nullptr)
        GetBarsPaneServices().RefreshQuickAccessButtons(*m_pQuickAccessToolBar);
}

// --- The bar operations of the generic frame -----------------------------------------------------

std::vector<CDockSite*> CMainFrame::GetDockSites()
{
    std::vector<CDockSite*> sites = CGenericFrameWnd::GetDockSites();
    BarsPaneServices& bars = GetBarsPaneServices();
    // Drops null, which a pane without a parent site gives, and a site already listed, so that
    // callers meet no site twice on account of these additions.
    const auto add = [&sites](CDockSite* site) {
        if (site != nullptr && std::find(sites.begin(), sites.end(), site) == sites.end())
            sites.push_back(site);
    };
    if (m_pQuickAccessToolBar != nullptr) {
        if (CBasePane* pane = bars.GetQuickAccessPane(*m_pQuickAccessToolBar); pane != nullptr) {
            CDockSite* site = pane->GetParentDockSite();
            // DockQuickAccessPane may have put the pane into the tools panel's site or the frame's
            // own top site. One that IsQuickAccessDockSite recognises is left out of the list.
            if (site != nullptr && !bars.IsQuickAccessDockSite(*site))
                add(site);
        }
    }
    if (m_pExternalToolsBar != nullptr) {
        if (CMFCToolBar* toolbar = bars.GetToolBarOf(*m_pExternalToolsBar); toolbar != nullptr)
            add(toolbar->GetParentDockSite());
    }
    return sites;
}

// Both full-screen handlers rely on this answer instead of the generic one. With generic mode 2
// and the toolbar in the auto-hide area it gives 3, so the command that hides the toolbars is
// checked, and choosing it again leaves full screen.
int CMainFrame::GetFullScreenMode() const
{
    const int mode = CGenericFrameWnd::GetFullScreenMode();
    // Mode 3 moves the main toolbar into the auto-hide area; a frame in mode 2 whose toolbar
    // sits there is in mode 3 as far as the user can see.
    if (mode == kFullScreenModeWithoutMenu && m_pMainToolBar != nullptr &&
        GetBarsPaneServices().GetAutoHideFrameOf(*m_pMainToolBar) != nullptr)
        return kFullScreenModeWithoutToolbars;
    return mode;
}

// Adds to the generic creation only the hand-over of the signature pane's object, so a palette
// opened later shows what the pane currently offers.
CImageThumbnailsBar* CMainFrame::CreateThumbnailsBar(bool floating, bool asMain)
{
    CImageThumbnailsBar* bar = CGenericFrameWnd::CreateThumbnailsBar(floating, asMain);
    if (bar == nullptr)
        return nullptr;
    CThumbnailPaletteWnd* palette = GetBarsPaneServices().GetPaletteOf(*bar);
    // The signature pane offers its object only while its object check box is checked.
    if (palette != nullptr && m_pSignaturePane != nullptr) {
        if (const SeriesPtr object = GetSignaturePaneObject())
            GetThumbnailPaletteServices().ShowSignatureObject(*palette, object);
    }
    return bar;
}

// Returning FALSE tells the docking code not to close the floating window. The quick-access and
// main toolbars are docked again instead of vanishing; other panes, and a null mini frame, take
// the generic path.
BOOL CMainFrame::OnCloseMiniFrame(CPaneFrameWnd* miniFrame)
{
    CBasePane* pane = miniFrame != nullptr ? miniFrame->GetPane() : nullptr;
    BarsPaneServices& bars = GetBarsPaneServices();
    if (pane != nullptr && m_pQuickAccessToolBar != nullptr &&
        pane == bars.GetQuickAccessPane(*m_pQuickAccessToolBar)) {
        // The quick-access toolbar has no place but its own: it goes back there.
        pane->ShowPane(TRUE, FALSE, FALSE);
        // The pane is shown before it is docked, as in CreateBars. Docking tries the tools panel's
        // site first and falls back to the frame's own top site.
        DockQuickAccessPane(*pane);
        return FALSE;
    }
    // When the main toolbar cannot be docked back, the condition fails and the generic handling
    // decides.
    if (pane != nullptr && pane == m_pMainToolBar && bars.DockMainToolbarBack(*pane))
        return FALSE;
    return CGenericFrameWnd::OnCloseMiniFrame(miniFrame);
}

// --- Showing and hiding the bars ----------------------------------------------------------------

bool CMainFrame::IsToolsPaneVisible()
{
    return m_pToolsPane != nullptr && IsPaneVisible(GetToolsPanelServices().GetPaneOf(*m_pToolsPane));
}

void CMainFrame::OnViewToolsPanel()
{
    if (m_pToolsPane == nullptr)
        return;
    ShowToolsPane(!IsToolsPaneVisible());
    RecalcLayout();
}

void CMainFrame::OnUpdateViewToolsPanel(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(IsToolsPaneVisible() ? 1 : 0);
}

// The palette can live in a bar of its own or in the tools panel, and the command differs
// accordingly. In a bar, the pane is toggled. In the panel, the command only brings the page up
// and never hides the panel, since other pages share it.
void CMainFrame::OnViewMainThumbnailPalette()
{
    BarsPaneServices& bars = GetBarsPaneServices();
    if (CImageThumbnailsBar* bar = GetMainThumbnailsBar(); bar != nullptr) {
        CThumbnailPaletteWnd* palette = bars.GetPaletteOf(*bar);
        if (palette != nullptr && bars.GetBarOfPalette(*palette) == nullptr) {
            // The palette lives as a page of the tools panel: that page comes up.
            if (!IsToolsPaneVisible())
                ShowToolsPane(true);
            if (m_pToolsDlg != nullptr)
                GetToolsPanelServices().SelectThumbnailsPage(*m_pToolsDlg);
        } else if (CDockablePane* pane = bars.GetThumbnailsPane(*bar); palette != nullptr && pane != nullptr) {
            TogglePane(*pane);
        }
    }
    RecalcLayout();
}

void CMainFrame::OnUpdateViewMainThumbnailPalette(CCmdUI* cmdUI)
{
    BarsPaneServices& bars = GetBarsPaneServices();
    bool inBar = false;
    bool checked = false;
    if (CImageThumbnailsBar* bar = GetMainThumbnailsBar(); bar != nullptr) {
        if (CThumbnailPaletteWnd* palette = bars.GetPaletteOf(*bar); palette != nullptr) {
            inBar = bars.GetBarOfPalette(*palette) != nullptr;
            // For a palette in the tools panel the check mark follows the whole panel, even if
            // another page is in front.
            checked = inBar ? IsPaneVisible(bars.GetThumbnailsPane(*bar)) : IsToolsPaneVisible();
        }
    }
    cmdUI->SetCheck(checked ? 1 : 0);
    // Disabled in one case only: the palette sits in the tools panel and the panel is already
    // visible. A palette in its own bar stays enabled while checked, because there the command can
    // hide it.
    cmdUI->Enable(!checked || inBar ? TRUE : FALSE);
}

void CMainFrame::OnMainToolbarLarge()
{
    // The setting has to change first, because LoadMainToolbarImages reads it to pick the image
    // set.
    Settings::SetIsLargeToolbar(!Settings::GetIsLargeToolbar());
    LoadMainToolbarImages();
    RecalcLayout();
}

void CMainFrame::OnUpdateMainToolbarLarge(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(Settings::GetIsLargeToolbar() ? 1 : 0);
}

void CMainFrame::OnMainToolbarText()
{
    const bool show = !Settings::GetShowTextOnToolbar();
    // Stored even when there is no toolbar at the moment.
    Settings::SetShowTextOnToolbar(show);
    if (m_pMainToolBar != nullptr)
        GetBarsPaneServices().ShowMainToolbarText(*m_pMainToolBar, show);
    RecalcLayout();
}

void CMainFrame::OnUpdateMainToolbarText(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(Settings::GetShowTextOnToolbar() ? 1 : 0);
}

void CMainFrame::OnQuickAccessToolbar()
{
    if (m_pQuickAccessToolBar == nullptr)
        return;
    if (CBasePane* pane = GetBarsPaneServices().GetQuickAccessPane(*m_pQuickAccessToolBar); pane != nullptr)
        TogglePane(*pane);
    RecalcLayout();
}

void CMainFrame::OnUpdateQuickAccessToolbar(CCmdUI* cmdUI)
{
    CBasePane* pane =
        m_pQuickAccessToolBar != nullptr ? GetBarsPaneServices().GetQuickAccessPane(*m_pQuickAccessToolBar) : nullptr;
    cmdUI->SetCheck(IsPaneVisible(pane) ? 1 : 0);
}

void CMainFrame::OnShowStatusBar()
{
    CMFCRibbonStatusBar& statusBar = GetStatusBar();
    if (statusBar.GetSafeHwnd() == nullptr)
        return;
    TogglePane(statusBar);
    // Stores what the bar reports after the toggle, not the state that was asked for. Without a
    // window the handler has returned earlier and the stored value stays.
    Settings::SetIsStatusbarVisible(statusBar.IsVisible() != FALSE);
    RecalcLayout();
}

void CMainFrame::OnUpdateShowStatusBar(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(IsPaneVisible(&GetStatusBar()) ? 1 : 0);
}

void CMainFrame::OnFullScreenCommand(UINT id)
{
    const int mode = FullScreenModeOfCommand(id);
    // The command of the current mode switches full screen off; another one changes mode directly.
    // In mode 1, hiding the title bar gives 0, while hiding the menu gives 2.
    SetFullScreenMode(GetFullScreenMode() == mode ? 0 : mode);
}

void CMainFrame::OnUpdateFullScreenCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(GetFullScreenMode() == FullScreenModeOfCommand(cmdUI->m_nID) ? 1 : 0);
}

void CMainFrame::OnCreateThumbnailPalette()
{
    CImageThumbnailsBar* bar = CreateThumbnailsBar(false, false);
    if (bar == nullptr)
        return;
    BarsPaneServices& bars = GetBarsPaneServices();
    // Pane and palette are looked up separately, so a bar lacking one still gets the step for the
    // other.
    if (CDockablePane* pane = bars.GetThumbnailsPane(*bar); pane != nullptr)
        pane->ShowPane(TRUE, FALSE, FALSE);
    if (CThumbnailPaletteWnd* palette = bars.GetPaletteOf(*bar); palette != nullptr)
        GetThumbnailPaletteServices().UpdateStudies(*palette, true);
}

void CMainFrame::OnCustomizeMainToolbar()
{
    GetOptionsServices().RunOptionsDialog(*this, IDD_OPTIONS_MAIN_TOOLBAR);
}

void CMainFrame::OnCustomizeQuickAccessToolbar()
{
    OpenOptionsAtQuickAccessPage();
}

void CMainFrame::OnOptions()
{
    // The options stay closed while the correlation dialog is open.
    if (WarnIfCorrelationDialogOpen())
        return;
    GetOptionsServices().RunOptionsDialog(*this, 0);
}

void CMainFrame::OnViewExternalTools()
{
    // CreateBars makes this toolbar only when external tools are configured, and leaves it hidden,
    // so null is an ordinary state and the first use of the command shows the bar.
    if (m_pExternalToolsBar == nullptr)
        return;
    if (CMFCToolBar* toolbar = GetBarsPaneServices().GetToolBarOf(*m_pExternalToolsBar);
        toolbar != nullptr && toolbar->GetSafeHwnd() != nullptr)
        TogglePane(*toolbar);
}

void CMainFrame::OnUpdateViewExternalTools(CCmdUI* cmdUI)
{
    CMFCToolBar* toolbar =
        m_pExternalToolsBar != nullptr ? GetBarsPaneServices().GetToolBarOf(*m_pExternalToolsBar) : nullptr;
    cmdUI->Enable(toolbar != nullptr ? TRUE : FALSE);
    cmdUI->SetCheck(IsPaneVisible(toolbar) ? 1 : 0);
}

// --- External tools ------------------------------------------------------------------------------

void CMainFrame::RunExternalTool(CExternalTool& tool, IFrameView* view, bool shift)
{
    // Without an active view the tool still runs, with a null context.
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    tool.Run(context, shift);
}

void CMainFrame::OnExternalTool(UINT id)
{
    // The command id is the key of the tool, so one handler serves the whole range; an id without
    // a tool does nothing.
    CExternalTool* tool = CExternalToolsInstance::GetInstance().FindTool(id);
    if (tool == nullptr)
        return;
    RunExternalTool(*tool, GetActiveView(), platform::KeyHeld(VK_SHIFT));
}

void CMainFrame::OnUpdateExternalTool(CCmdUI* cmdUI)
{
    CExternalTool* tool = CExternalToolsInstance::GetInstance().FindTool(cmdUI->m_nID);
    if (tool == nullptr) {
        // A number without a tool (18199 always) has nothing to run.
        cmdUI->Enable(FALSE);
        return;
    }
    IFrameView* view = GetActiveView();
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    // Availability is judged on the same context that RunExternalTool would pass, null included.
    cmdUI->Enable(tool->IsAvailable(context) ? TRUE : FALSE);
}

// --- Commands without an action of the main frame ----------------------------------------------------

void CMainFrame::OnNoAction() {}

// Leaves the command's interface object untouched: neither enabled state nor check mark is set
// here.
void CMainFrame::OnUpdateNoAction(CCmdUI*) {}
