// The main frame's bars: the tools pane with the tools panel docked left, the main and the
// quick-access toolbars, and the external-tools toolbar when external tools are configured.
#include "frames/main/CMainFrame.h"

#include "app/core/CQuenryApp.h"
#include "app/tools/CExternalToolsInstance.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/resources/StringTable.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralTextSettings.h"

#include <string>
#include <utility>

namespace {

constexpr UINT kToolsPaneId = 857; // also the tools panel's dialog
constexpr RECT kToolsPaneRect{0, 0, 100, 100};
constexpr DWORD kToolsPaneStyle = 0x56400034;
constexpr DWORD kToolsPaneOptions = AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE;
constexpr DWORD kToolTipFlyByDynamic = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr UINT kExternalToolsToolBar = 879;
constexpr int kGreyLuminance = 50;

// Hides, undocks and destroys the bar's window when it has one.
void TakeDownPane(CBasePane& pane)
{
    if (pane.GetSafeHwnd() == nullptr)
        return;
    if (pane.IsVisible() != FALSE)
        pane.ShowPane(FALSE, FALSE, FALSE);
    if (auto* docking = dynamic_cast<CPane*>(&pane); docking != nullptr && docking->IsDocked() != FALSE)
        docking->UndockPane();
    pane.DestroyWindow();
}

// The first part of a command's text: its menu text before the tip.
std::wstring FirstPart(std::wstring text)
{
    if (const std::size_t end = text.find(L'\n'); end != std::wstring::npos)
        text.resize(end);
    return text;
}

}

bool CMainFrame::CreateBars()
{
    DestroyBars();
    ToolsPanelServices& tools = GetToolsPanelServices();
    BarsPaneServices& bars = GetBarsPaneServices();

    // The tools pane and the tools panel inside it.
    m_pToolsPane = tools.NewToolsPane();
    if (m_pToolsPane != nullptr) {
        CDockablePane* pane = tools.GetPaneOf(*m_pToolsPane);
        const std::wstring caption = LoadStringText(IDS_TOOLS);
        if (pane->Create(caption.c_str(), this, kToolsPaneRect, TRUE, kToolsPaneId, kToolsPaneStyle,
                         AFX_CBRS_REGULAR_TABS, kToolsPaneOptions) == FALSE) {
            if (pane->GetSafeHwnd() != nullptr)
                pane->DestroyWindow();
            tools.DeleteToolsPane(std::exchange(m_pToolsPane, nullptr));
        } else {
            tools.SetOwnerWindow(*m_pToolsPane, m_hWnd);
            pane->SetPaneStyle(pane->GetPaneStyle() | kToolTipFlyByDynamic);
            m_pToolsDlg = tools.CreateToolsDialog(*m_pToolsPane, IDD_TOOLS_DLG);
            tools.SetToolsDialog(*m_pToolsPane, m_pToolsDlg);
            pane->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
            if (m_pToolsDlg != nullptr) {
                tools.RestoreTabPages(*m_pToolsDlg);
                if (CWnd* panel = tools.GetWindowOf(*m_pToolsDlg); panel != nullptr)
                    panel->ShowWindow(SW_SHOW);
            }
            pane->ShowPane(TRUE, TRUE, FALSE);
            DockPane(pane, AFX_IDW_DOCKBAR_LEFT);
        }
    }

    // The main toolbar.
    m_pMainToolBar = bars.CreateMainToolbar(*this);
    if (m_pMainToolBar == nullptr)
        return false;
    UpdateMainToolBar();
    LoadMainToolbarImages();
    RecalcLayout();

    // The quick-access toolbar.
    m_pQuickAccessToolBar = bars.CreateQuickAccessToolbar(*this);
    if (m_pQuickAccessToolBar == nullptr)
        return false;
    if (CBasePane* quickAccess = bars.GetQuickAccessPane(*m_pQuickAccessToolBar); quickAccess != nullptr) {
        quickAccess->ShowPane(TRUE, FALSE, FALSE);
        DockQuickAccessPane(*quickAccess);
    }

    // The external-tools toolbar, only with tools to show.
    CExternalToolsInstance& externalTools = CExternalToolsInstance::GetInstance();
    if (externalTools.GetTools().empty())
        return true;
    m_pExternalToolsBar = bars.NewExternalToolBar();
    if (m_pExternalToolsBar == nullptr)
        return false;
    CMFCToolBar* toolbar = bars.GetToolBarOf(*m_pExternalToolsBar);
    if (toolbar == nullptr || !CQuenryApp::CreateToolBar(kExternalToolsToolBar, *toolbar, *this) ||
        toolbar->GetSafeHwnd() == nullptr)
        return false;
    toolbar->SetControlName(L"ExternalToolsToolBar");
    bars.ClearExternalToolImages(*m_pExternalToolsBar, externalTools.GetImageSize());
    for (auto& [command, tool] : externalTools.GetTools()) {
        // A tool whose picture cannot be read gets no button; the others still do.
        if (const HBITMAP picture = tool.GetImage(); picture != nullptr)
            bars.AddExternalToolButton(*m_pExternalToolsBar, command, picture, tool.GetName());
    }
    bars.GreyExternalToolImages(*m_pExternalToolsBar, kGreyLuminance);
    toolbar->SetPaneStyle(toolbar->GetPaneStyle() | CBRS_GRIPPER | kToolTipFlyByDynamic);
    toolbar->EnableDocking(CBRS_ALIGN_ANY);
    toolbar->SetWindowText(FirstPart(LoadStringText(ID_EXTERNAL_TOOLS)).c_str());
    toolbar->ShowPane(FALSE, FALSE, FALSE);
    // The bar docks only in the frame's own sites for the quick bars: the top one is its place.
    DockPane(toolbar, frames::kQuickAccessMainTopSiteId);
    return true;
}

void CMainFrame::DockQuickAccessPane(CBasePane& pane)
{
    // The toolbar's place is the tools panel's top site; while the panel offers none, the frame's
    // own top site for the quick bars holds it rather than leaving it where its window was made.
    if (DockPane(&pane, frames::kQuickAccessDockSite) == FALSE)
        DockPane(&pane, frames::kQuickAccessMainTopSiteId);
}

void CMainFrame::DestroyBars()
{
    BarsPaneServices& bars = GetBarsPaneServices();
    ToolsPanelServices& tools = GetToolsPanelServices();
    if (m_pMainToolBar != nullptr) {
        TakeDownPane(*m_pMainToolBar);
        bars.DeleteMainToolbar(std::exchange(m_pMainToolBar, nullptr));
    }
    if (m_pQuickAccessToolBar != nullptr) {
        if (CBasePane* pane = bars.GetQuickAccessPane(*m_pQuickAccessToolBar); pane != nullptr)
            TakeDownPane(*pane);
        bars.DeleteQuickAccessToolbar(std::exchange(m_pQuickAccessToolBar, nullptr));
    }
    if (m_pExternalToolsBar != nullptr) {
        if (CMFCToolBar* toolbar = bars.GetToolBarOf(*m_pExternalToolsBar); toolbar != nullptr)
            TakeDownPane(*toolbar);
        bars.DeleteExternalToolBar(std::exchange(m_pExternalToolsBar, nullptr));
    }
    if (m_pToolsDlg != nullptr) {
        if (m_pToolsPane != nullptr)
            tools.SetToolsDialog(*m_pToolsPane, nullptr);
        if (CWnd* panel = tools.GetWindowOf(*m_pToolsDlg); panel != nullptr && panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        tools.DeleteToolsDialog(std::exchange(m_pToolsDlg, nullptr));
    }
    if (m_pToolsPane != nullptr) {
        if (CDockablePane* pane = tools.GetPaneOf(*m_pToolsPane); pane != nullptr)
            TakeDownPane(*pane);
        tools.DeleteToolsPane(std::exchange(m_pToolsPane, nullptr));
    }
}
