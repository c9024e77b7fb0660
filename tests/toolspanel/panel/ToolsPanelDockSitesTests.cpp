// The panel's dock sites for the quick-access toolbar: the bar docked through the main frame's
// docking lies in the site across the panel's width and pushes the page area in; taking the
// panel down gives the bar back to the main frame.
#include "tests/toolspanel/panel/PanelTestScene.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"

#include <gtest/gtest.h>

namespace {

using paneltest::P;

class ToolsPanelDockSites : public paneltest::PanelScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(paneltest::PanelScene::SetUp());
        ASSERT_NO_FATAL_FAILURE(RegisterMakers(paneltest::AllPageIdentifiers()));
        ASSERT_TRUE(MakePanel());
    }
    // A window's rectangle in the panel's client coordinates.
    CRect InPanel(const CWnd& window) const
    {
        CRect rect = paneltest::ScreenRectOf(window);
        m_panel->ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(ToolsPanelDockSites, TheBarLiesAcrossTheSiteItDocksInAndThePagesMakeRoom)
{
    CDockingManager* docking = m_main.frame->GetDockingManager();
    EXPECT_EQ(docking->FindPaneByID(P::kTopDockSiteId), m_panel->GetTopDockSite());
    EXPECT_EQ(docking->FindPaneByID(P::kBottomDockSiteId), m_panel->GetBottomDockSite());
    EXPECT_EQ(m_panel->GetDockSitesHeight(), 0) << "empty sites take no room";

    CPane* bar = QuickAccessBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        UINT site;
        bool top;
    };
    for (const Case c : {Case{P::kTopDockSiteId, true}, Case{P::kBottomDockSiteId, false}}) {
        SCOPED_TRACE(c.site);
        ASSERT_TRUE(DockQuickAccessBar(c.site));
        CQuickAccessDockSite* holder = c.top ? m_panel->GetTopDockSite() : m_panel->GetBottomDockSite();
        CQuickAccessDockSite* other = c.top ? m_panel->GetBottomDockSite() : m_panel->GetTopDockSite();
        ASSERT_EQ(bar->GetParentDockSite(), holder);
        EXPECT_EQ(::GetParent(bar->GetSafeHwnd()), holder->GetSafeHwnd()) << "the bar lies inside the panel";
        CRect client;
        m_panel->GetClientRect(&client);
        const CRect barRect = paneltest::ScreenRectOf(*bar);
        const int height = barRect.Height();
        EXPECT_GT(height, 0);
        EXPECT_EQ(barRect.Width(), client.Width());
        EXPECT_EQ(barRect.TopLeft(), paneltest::ScreenRectOf(*holder).TopLeft());
        const CRect site = InPanel(*holder);
        EXPECT_EQ(site, c.top ? CRect(0, 0, client.right, height)
                              : CRect(0, client.bottom - height, client.right, client.bottom));
        EXPECT_EQ(InPanel(*other).Height(), 0);
        EXPECT_EQ(m_panel->GetDockSitesHeight(), height);

        const CRect area = m_panel->GetPageAreaRect();
        EXPECT_EQ(area, c.top ? CRect(0, height + 1, client.right, client.bottom - 1)
                              : CRect(0, 1, client.right, client.bottom - height - 1));
        const CRect strip = InPanel(Strip());
        EXPECT_EQ(strip.top, area.top);
        EXPECT_EQ(strip.bottom, area.bottom);
        const CRect page = InPanel(*Page(P::kToolsPage));
        EXPECT_GT(page.top, area.top);
        EXPECT_LT(page.bottom, area.bottom);
    }

    // The bar follows the panel's width.
    m_panel->SetWindowPos(nullptr, 0, 0, 320, kHostHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    qvtest::DrainQueue();
    EXPECT_EQ(paneltest::ScreenRectOf(*bar).Width(), 320);
    EXPECT_EQ(paneltest::ScreenRectOf(*m_panel->GetBottomDockSite()).Width(), 320);
}

// Going down, the panel gives the bar in its site back to the main frame and leaves the main
// frame's docking, and its floating sub-dialogs' frames go with it.
TEST_F(ToolsPanelDockSites, TakingThePanelDownGivesTheBarBackToTheMainFrame)
{
    ASSERT_TRUE(DockQuickAccessBar(P::kTopDockSiteId));
    CPane* bar = QuickAccessBar();
    CToolsRollUpSubDialog* zoom = m_panel->FindSubDialog(0x10002);
    ASSERT_NE(zoom, nullptr);
    zoom->Undock(true);
    ASSERT_TRUE(zoom->IsFloating());
    const HWND frame = zoom->GetFloatingFrame()->GetSafeHwnd();

    m_panel->DestroyWindow();
    qvtest::DrainQueue();

    ASSERT_NE(::IsWindow(bar->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::GetParent(bar->GetSafeHwnd()), m_main.frame->GetSafeHwnd());
    EXPECT_EQ(bar->GetParentDockSite(), nullptr);
    CDockingManager* docking = m_main.frame->GetDockingManager();
    EXPECT_EQ(docking->FindPaneByID(P::kTopDockSiteId), nullptr);
    EXPECT_EQ(docking->FindPaneByID(P::kBottomDockSiteId), nullptr);
    EXPECT_EQ(::IsWindow(frame), FALSE);
    EXPECT_EQ(m_panel->FindSubDialog(0x10001), nullptr) << "the strip went first";

    // The main frame docks the bar again where it can.
    EXPECT_TRUE(m_main.frame->GetDockingManager()->DockPane(bar, 59408));
}

// The prompts of the panel's controls go to the main window.
TEST_F(ToolsPanelDockSites, MessageStringsGoOnToTheMainWindow)
{
    class Recorder : public CWnd {
    public:
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        int count = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
        {
            if (message == WM_SETMESSAGESTRING) {
                ++count;
                wParam = w;
                lParam = l;
                return 77;
            }
            return CWnd::WindowProc(message, w, l);
        }
    };
    Recorder recorder;
    ASSERT_TRUE(recorder.CreateEx(0, AfxRegisterWndClass(0), L"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CWnd* const main = m_main.m_application.m_pMainWnd;
    m_main.m_application.m_pMainWnd = &recorder;
    const LRESULT result = m_panel->SendMessage(WM_SETMESSAGESTRING, 33620, 0x5678);
    m_main.m_application.m_pMainWnd = main;
    recorder.DestroyWindow();
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.wParam, WPARAM{33620});
    EXPECT_EQ(recorder.lParam, LPARAM{0x5678});
    EXPECT_EQ(result, 77);
}

}
