#pragma once
// The scene of the tools panel's tests on a headless 1600 x 1000 screen: the application's main
// frame (its docking takes the panel's dock sites, it owns the floating frames), and the panel
// made from its template in a plain host window standing for the tools pane. Test makers give
// every identifier of the panel's pages a test sub-dialog (or the identifiers a test names); they
// are taken out again afterwards, and the settings start and end empty.
#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessToolbar.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "settings/SettingsCache.h"
#include "settings/ToolBoxState.h"
#include "tests/MessageQueue.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/floating/DockingMainFrame.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "toolspanel/panel/ToolsPageTable.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace paneltest {

using P = CToolsGenericDlg;

// A test sub-dialog as the panel makes one: its window comes from the shape's template whatever
// template the panel names, and it counts the panel's idle calls.
class PanelSubDialog : public toolstest::TestSubDialog {
public:
    using toolstest::TestSubDialog::TestSubDialog;
    BOOL Create(UINT, CWnd* parent) override { return parent != nullptr && CreateIn(*parent) ? TRUE : FALSE; }
    void OnIdleUpdate() override { ++idleUpdates; }

    int idleUpdates = 0;
};

// The key name the identifier table gives `identifier`.
inline std::string KeyNameOf(int identifier)
{
    for (const toolspanel::SubDialogIdentifierRow& row : toolspanel::GetSubDialogIdentifiers())
        if (row.identifier == identifier)
            return std::string(row.keyName);
    return {};
}

// Every identifier the panel's pages make, in creation order.
inline std::vector<int> AllPageIdentifiers()
{
    std::vector<int> identifiers;
    for (const toolspanel::ToolsPageRow& row : toolspanel::GetToolsPages())
        identifiers.insert(identifiers.end(), row.subDialogs.begin(), row.subDialogs.end());
    return identifiers;
}

// The tabbed pages in tab order.
inline std::vector<int> TabbedPages(const CToolsTabCtrl& strip)
{
    std::vector<int> pages;
    for (const CToolsTabCtrl::PageRecord& record : strip.GetPages())
        if (record.hasTab)
            pages.push_back(record.page);
    return pages;
}

using toolstest::ScreenRectOf;

class PanelScene : public ::testing::Test {
protected:
    // Where the host of the panel lies on the screen, and its height.
    static constexpr int kHostLeft = 40;
    static constexpr int kHostTop = 60;
    static constexpr int kHostHeight = 600;

    void SetUp() override
    {
        m_screen = platform::UseHeadlessDisplay({{{0, 0, 1600, 1000}, {0, 0, 1600, 1000}, true}});
        ASSERT_TRUE(m_screen);
        platform::ResetInputState();
        toolstest::ClearSettings();
        ASSERT_TRUE(m_main.Load(CRect(800, 100, 1500, 700)));
    }
    void TearDown() override
    {
        DestroyPanel();
        m_main.Destroy();
        for (const int identifier : m_registered)
            toolspanel::UnregisterSubDialogMaker(identifier);
        toolstest::ClearSettings();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // Test sub-dialogs under `identifiers`, each named by its key name, 180 x 60 unless `heights`
    // gives another height.
    void RegisterMakers(const std::vector<int>& identifiers, const std::map<int, int>& heights = {})
    {
        for (const int identifier : identifiers) {
            toolstest::TestSubDialogShape shape;
            shape.identifier = identifier;
            shape.name = KeyNameOf(identifier);
            if (const auto height = heights.find(identifier); height != heights.end())
                shape.height = height->second;
            ASSERT_TRUE(toolspanel::RegisterSubDialogMaker(identifier,
                                                           [shape](int made) {
                                                               toolstest::TestSubDialogShape own = shape;
                                                               own.identifier = made;
                                                               return std::make_unique<PanelSubDialog>(own);
                                                           }))
                << std::hex << identifier;
            m_registered.push_back(identifier);
        }
    }

    // The panel made in its host and shown, the host as wide as the panel needs.
    ::testing::AssertionResult MakePanel()
    {
        if (!m_hostWindow.CreateEx(0, AfxRegisterWndClass(0), L"tools pane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                   kHostLeft, kHostTop, 300, kHostHeight, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host window";
        m_panel = std::make_unique<CToolsGenericDlg>(nullptr);
        if (!m_panel->Create(IDD_TOOLS_DLG, &m_hostWindow))
            return ::testing::AssertionFailure() << "the panel's window is not made";
        m_panel->ShowWindow(SW_SHOW);
        FitHostToPanel();
        qvtest::DrainQueue();
        return ::testing::AssertionSuccess();
    }

    // The host, and the panel in it, as wide as the panel needs.
    void FitHostToPanel()
    {
        const int width = m_panel->GetRequiredWidth();
        m_hostWindow.SetWindowPos(nullptr, 0, 0, width, kHostHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_panel->SetWindowPos(nullptr, 0, 0, width, kHostHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        qvtest::DrainQueue();
    }

    void DestroyPanel()
    {
        if (m_panel && m_panel->GetSafeHwnd() != nullptr)
            m_panel->DestroyWindow();
        m_panel.reset();
        if (m_hostWindow.GetSafeHwnd() != nullptr)
            m_hostWindow.DestroyWindow();
        qvtest::DrainQueue();
    }

    // The main frame's quick-access toolbar as a pane; null without one.
    CPane* QuickAccessBar() const
    {
        CQuickAccessToolbar* toolbar = m_main.frame != nullptr ? m_main.frame->GetQuickAccessToolBar() : nullptr;
        return toolbar != nullptr ? dynamic_cast<CPane*>(GetBarsPaneServices().GetQuickAccessPane(*toolbar)) : nullptr;
    }
    // Docks the quick-access toolbar in the dock site `siteId` through the main frame's docking.
    bool DockQuickAccessBar(UINT siteId)
    {
        CPane* bar = QuickAccessBar();
        const bool docked = bar != nullptr && m_main.frame->GetDockingManager()->DockPane(bar, siteId) != FALSE;
        qvtest::DrainQueue();
        return docked;
    }

    PanelSubDialog* SubDialog(int identifier) const
    {
        return dynamic_cast<PanelSubDialog*>(m_panel->FindSubDialog(identifier));
    }
    CToolsTabCtrl& Strip() const { return *m_panel->GetTabCtrl(); }
    CToolsRollupCtrl* Page(int page) const { return dynamic_cast<CToolsRollupCtrl*>(m_panel->GetPage(page)); }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    floatingtest::DockingMainFrame m_main;
    CWnd m_hostWindow;
    std::unique_ptr<CToolsGenericDlg> m_panel;
    std::vector<int> m_registered;
};

}
