// The main frame's hanging-protocol and layout commands: the protocol manager, the protocol and
// layout drop-downs of the main toolbar, stepping through the protocols, the automatic
// arrangement switches, the layout dialogs and the seven layout-editing mouse modes.
#include "app/core/CQuenryApp.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/HangingProtocols.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewToolSettings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// A tools-panel page the arrangement switches refresh: its sub-dialog id and the test that
// recognises it.
struct ToolsPage {
    UINT id;
    bool (ToolsPanelServices::*isPage)(CWnd&);
};
constexpr ToolsPage kHangingProtocolPage{0x20004, &ToolsPanelServices::IsHangingProtocolTab};
constexpr ToolsPage kLayoutPage{0x20002, &ToolsPanelServices::IsLayoutTab};

// The layout-editing view modes; each has its active variant at the next odd code.
constexpr std::pair<UINT, int> kLayoutEditModes[] = {
    {ID_HP_2H, 52}, {ID_HP_2V, 50}, {ID_HP_2x2, 54}, {ID_HP_3V, 56}, {ID_HP_3H, 58}, {ID_HP_3x3, 60}, {ID_HP_DEL, 62},
};

int LayoutEditModeOf(UINT id)
{
    const auto found = std::find_if(std::begin(kLayoutEditModes), std::end(kLayoutEditModes),
                                    [id](const auto& entry) { return entry.first == id; });
    return found != std::end(kLayoutEditModes) ? found->second : 0;
}

// The segment of the view, or null without a view.
IFrameSegment* SegmentOf(IFrameView* view)
{
    return view != nullptr ? view->GetFrameSegment() : nullptr;
}

// Bit 0 of a segment's pair flags marks one of a linked pair.
constexpr std::uint32_t kLinkedPairFlag = 0x1;

// Refreshes the tools panel's page when it is shown and is of its kind.
void RefreshVisiblePage(CToolsGenericDlg* panel, const ToolsPage& wanted)
{
    if (panel == nullptr)
        return;
    ToolsPanelServices& tools = GetToolsPanelServices();
    CWnd* page = tools.GetSubDialog(*panel, wanted.id);
    if (page == nullptr || ::IsWindow(page->GetSafeHwnd()) == FALSE ||
        ::IsWindowVisible(page->GetSafeHwnd()) == FALSE || !(tools.*wanted.isPage)(*page))
        return;
    tools.RefreshSubDialog(*page);
}

}

// --- The protocol manager and the drop-downs ----------------------------------------------------

void CMainFrame::OnHangingProtocolManager()
{
    if (state::HangingProtocols* manager = GetHangingProtocolManager(); manager != nullptr)
        GetHangingProtocolServices().RunManagerDialog(*this, *manager);
}

void CMainFrame::OpenMainToolbarDropDown(UINT commandId, ToolbarDropDown kind)
{
    CBasePane* toolbar = GetMainToolBar();
    if (toolbar == nullptr)
        return;
    BarsPaneServices& bars = GetBarsPaneServices();
    CMFCToolBarButton* button = bars.FindDropDownButton(*toolbar, commandId, kind);
    if (button == nullptr)
        return;
    // A toolbar that slid away into its auto-hide frame has no place to drop the list from.
    if (CWnd* frame = bars.GetAutoHideFrameOf(*toolbar); frame != nullptr && frame->IsWindowVisible() == FALSE)
        frame->ShowWindow(SW_SHOW);
    bars.OpenDropDown(*toolbar, *button);
}

void CMainFrame::OnHangingProtocolDropDown()
{
    OpenMainToolbarDropDown(ID_HANGING_PROTOCOL, ToolbarDropDown::HangingProtocols);
}

void CMainFrame::OnUpdateHangingProtocolDropDown(CCmdUI* cmdUI)
{
    state::HangingProtocols* manager = GetHangingProtocolManager();
    cmdUI->Enable(manager != nullptr && GetHangingProtocolServices().HasUserProtocols(*manager, false) &&
                  CQuenryApp::HasOpenStudies(true));
}

void CMainFrame::OnSelectViewsLayout()
{
    OpenMainToolbarDropDown(ID_SELECT_VIEWS_LAYOUT, ToolbarDropDown::Layouts);
}

void CMainFrame::OnUpdateSelectViewsLayout(CCmdUI* cmdUI)
{
    bool enabled = GetLayoutServices().GetCount(true) > 0;
    if (!enabled) {
        if (IFrameView* view = GetActiveView(); view != nullptr)
            enabled = GetWorkingAreaServices().GetEmbeddedLayoutCount(*view) > 1;
    }
    cmdUI->Enable(enabled);
}

// --- Stepping through the protocols ---------------------------------------------------------------

void CMainFrame::OnNextHangingProtocol()
{
    StepHangingProtocol(false);
}

void CMainFrame::OnPreviousHangingProtocol()
{
    StepHangingProtocol(true);
}

void CMainFrame::OnUpdateStepHangingProtocol(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanStepHangingProtocol());
    cmdUI->SetCheck(0);
}

// --- The arrangement switches ----------------------------------------------------------------------

void CMainFrame::OnAutoHangingProtocol()
{
    Settings::SetMainHangingsAuto(!Settings::GetMainHangingsAuto());
    RefreshVisiblePage(m_pToolsDlg, kHangingProtocolPage);
}

void CMainFrame::OnUpdateAutoHangingProtocol(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetMainHangingsAuto() ? 1 : 0);
}

void CMainFrame::OnLastHangingProtocol()
{
    Settings::SetMainHangingsLast(!Settings::GetMainHangingsLast());
    RefreshVisiblePage(m_pToolsDlg, kHangingProtocolPage);
}

void CMainFrame::OnUpdateLastHangingProtocol(CCmdUI* cmdUI)
{
    cmdUI->Enable(Settings::GetMainHangingsAuto());
    cmdUI->SetCheck(Settings::GetMainHangingsLast() ? 1 : 0);
}

void CMainFrame::OnLayoutClear()
{
    Settings::SetAllowAutoPlaceSeriecIntLayout(!Settings::GetAllowAutoPlaceSeriecIntLayout());
    RefreshVisiblePage(m_pToolsDlg, kLayoutPage);
}

void CMainFrame::OnUpdateLayoutClear(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetAllowAutoPlaceSeriecIntLayout() ? 0 : 1);
}

// --- The layout dialogs --------------------------------------------------------------------------

void CMainFrame::OnLayoutAdd()
{
    GetHangingProtocolServices().RunAddLayoutDialog(*this);
}

void CMainFrame::OnLayoutsList()
{
    GetHangingProtocolServices().RunListLayoutsDialog(*this);
}

// --- The layout-editing modes and the grid chooser ---------------------------------------------------

void CMainFrame::OnLayoutEditMode(UINT id)
{
    const int mode = LayoutEditModeOf(id);
    if (mode == 0)
        return;
    ToggleViewMode(GetActiveView(), mode);
    // The edit modes act on the panes as laid out, so an enlarged pane goes back to its place.
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area != nullptr && area->IsPaneMaximized())
            area->RestoreMaximizedPane();
    }
}

void CMainFrame::OnUpdateLayoutEditMode(CCmdUI* cmdUI)
{
    const int mode = LayoutEditModeOf(cmdUI->m_nID);
    IFrameSegment* segment = SegmentOf(GetActiveView());
    cmdUI->Enable(segment != nullptr && (GetScreenSegmentServices().GetPairFlags(*segment) & kLinkedPairFlag) == 0);
    cmdUI->SetCheck(mode != 0 && GetViewMode() == mode ? 1 : 0);
}

void CMainFrame::OnUpdateViewsGrid(CCmdUI* cmdUI)
{
    // Only a pane that may show several cells takes a grid, and a linked pair keeps its layout.
    // The panes are searched only once there is a segment to check.
    IFrameSegment* segment = SegmentOf(GetActiveView());
    IFramePane* pane = segment != nullptr ? GetActivePane() : nullptr;
    cmdUI->Enable(pane != nullptr && pane->IsMultiCellAllowed() && !GetScreenSegmentServices().IsLinkedPair(*segment));
}
