// The quick-access and external-tools toolbars: the command list and its upkeep, where each bar
// may dock (the main frame's quick-access sites, the tools panel's sites), the dragging rule,
// the layout in the tools panel and the remembered dock site.
#include "frames/bars/CExternalToolBar.h"
#include "frames/bars/CMainToolbarDockSite.h"
#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/bars/CQuickAccessToolbar.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quickbarstest {

constexpr wchar_t kQuickBarsProfile[] = L"Tests\\QuickBars\\";
// Where the tools panel's two sites lie in the frame's client area: over the tools pane docked
// at the frame's left, as the panel's dialog holds them.
const CRect kPanelTopSite{0, 120, 200, 150};
const CRect kPanelBottomSite{0, 300, 200, 330};

// A main frame with the program's docking classes and bars services, and the two quick-access
// dock sites the tools panel makes (here straight in the frame, as the panel's dialog would
// hold them).
class QuickBars : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        dockingtest::UseProgramDockingClasses();
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        // The English pack's toolbar 870 and strings.
        AfxSetResourceHandle(m_texts);
        m_frame = LoadMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_bar = dynamic_cast<CQuickAccessToolbar*>(
            GetBarsPaneServices().GetQuickAccessPane(*m_frame->GetQuickAccessToolBar()));
        ASSERT_NE(m_bar, nullptr);
        MakeToolsPanelSites();
    }
    void TearDown() override
    {
        for (CWnd* window : {static_cast<CWnd*>(m_external.get())})
            if (window != nullptr && window->GetSafeHwnd() != nullptr)
                window->DestroyWindow();
        m_external.reset();
        MainFrameTest::TearDown();
        SetBarsPaneServices(nullptr);
        AfxSetResourceHandle(m_texts);
    }
    void MakeToolsPanelSites()
    {
        m_top = MakeSite(frames::kQuickAccessTopSiteId, kPanelTopSite);
        m_bottom = MakeSite(frames::kQuickAccessBottomSiteId, kPanelBottomSite);
    }
    CQuickAccessDockSite* MakeSite(UINT id, const CRect& rect)
    {
        auto site = std::make_unique<CQuickAccessDockSite>(id, 1);
        EXPECT_TRUE(site->Create(WS_CHILD | WS_VISIBLE, rect, m_frame, CBRS_ALIGN_TOP, id));
        site->m_bAutoDelete = TRUE;
        EXPECT_TRUE(m_frame->GetDockingManager()->AddPane(site.get()));
        site->MoveWindow(rect);
        return site.release();
    }
    // The external-tools toolbar as the application's toolbar creator makes it.
    CExternalToolBar& MakeExternalBar()
    {
        m_external = std::make_unique<CExternalToolBar>();
        EXPECT_TRUE(m_external->CreateEx(
            m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
            CRect(1, 1, 1, 1), 879));
        m_external->EnableDocking(CBRS_ALIGN_ANY);
        return *m_external;
    }
    CQuickAccessMainDockSite* MainSite(UINT id) const
    {
        return dynamic_cast<CQuickAccessMainDockSite*>(m_frame->GetDockingManager()->FindPaneByID(id));
    }
    std::vector<UINT> Buttons() const
    {
        std::vector<UINT> commands;
        for (int i = 0; i < m_bar->GetCount(); ++i)
            if (m_bar->GetButton(i)->IsCustomizeButton() == FALSE)
                commands.push_back(m_bar->GetItemID(i));
        return commands;
    }
    static CPoint CentreOf(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    static void FloatAway(CPane& bar)
    {
        ASSERT_TRUE(bar.FloatPane(CRect{500, 400, 600, 430}));
        ASSERT_TRUE(bar.IsFloating());
    }

    CMainFrame* m_frame = nullptr;
    CQuickAccessToolbar* m_bar = nullptr;
    CQuickAccessDockSite* m_top = nullptr;
    CQuickAccessDockSite* m_bottom = nullptr;
    std::unique_ptr<CExternalToolBar> m_external;
};

TEST_F(QuickBars, WithoutAStoredListTheBarHoldsTheResourceCommands)
{
    const std::vector<UINT> expected = {ID_EDIT_COPY, ID_PAN_IMG, ID_A_ZOOM_IMG, ID_ZOOM_RECT};
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), expected) << "resource 870, ID_REPORTS not among them";
    EXPECT_EQ(Buttons(), expected);
    ASSERT_NE(m_bar->GetCustomizeButton(), nullptr);
    EXPECT_EQ(m_bar->GetButton(m_bar->GetCount() - 1), m_bar->GetCustomizeButton());
    EXPECT_EQ(m_bar->GetDlgCtrlID(), 870);
    EXPECT_EQ(m_bar->GetControlName(), L"QuickAccessToolBar");
    std::wstring text;
    m_bar->GetWindowText(text);
    EXPECT_EQ(text, L"Quick Access Toolbar");
    EXPECT_TRUE(m_bar->GetRouteCommandsViaFrame());
    EXPECT_EQ(m_bar->GetRecentDockSiteId(), 59417);
    for (const UINT id : {59408u, 59406u, 59407u, 59405u}) {
        SCOPED_TRACE(id);
        CQuickAccessMainDockSite* site = MainSite(id);
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(site->GetPaneStyle() & (CBRS_FLYBY | CBRS_SIZE_DYNAMIC), DWORD{CBRS_FLYBY | CBRS_SIZE_DYNAMIC});
    }
}

TEST_F(QuickBars, TheResourceListLeavesOutTheRemovedCommands)
{
    // The main toolbar's test pack lists ID_REPORTS among its quick-access defaults.
    const std::filesystem::path path = qvtest::BesideThisProgram(QV_MAIN_TOOLBAR_TEST_PACK);
    const HMODULE pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr) << path;
    AfxSetResourceHandle(pack);
    std::unique_ptr<CQuickAccessToolbar> bar(CQuickAccessToolbar::CreateQuickAccessToolbar(*m_frame));
    AfxSetResourceHandle(m_texts);
    FreeLibrary(pack);
    ASSERT_NE(bar, nullptr);
    const std::vector<UINT> expected = {ID_EDIT_COPY, ID_ZOOM_RECT};
    EXPECT_EQ(bar->GetQuickAccessCommands(), expected);
    bar->DestroyWindow();
}

TEST_F(QuickBars, AMissingResourceLeavesTheBarEmpty)
{
    AfxSetResourceHandle(GetModuleHandleW(nullptr)); // the test program's resources have no 870
    std::unique_ptr<CQuickAccessToolbar> bar(CQuickAccessToolbar::CreateQuickAccessToolbar(*m_frame));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetQuickAccessCommands().empty());
    bar->DestroyWindow();
}

TEST_F(QuickBars, TheListFollowsTheButtonsWithoutTheCustomiseButton)
{
    m_bar->SetQuickAccessButtons({ID_REPORTS, ID_PAN_IMG, 0, ID_ZOOM_RECT});
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), (std::vector<UINT>{ID_PAN_IMG, 0, ID_ZOOM_RECT}));
    EXPECT_EQ(m_bar->InsertButton(new CMFCToolBarButton(ID_EDIT_COPY, -1, nullptr, FALSE, FALSE), 0), 0);
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), (std::vector<UINT>{ID_EDIT_COPY, ID_PAN_IMG, 0, ID_ZOOM_RECT}));
    m_bar->InsertSeparator(1);
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), (std::vector<UINT>{ID_EDIT_COPY, 0, ID_PAN_IMG, 0, ID_ZOOM_RECT}));
    EXPECT_TRUE(m_bar->RemoveButton(2));
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), (std::vector<UINT>{ID_EDIT_COPY, 0, 0, ID_ZOOM_RECT}));
    EXPECT_EQ(Buttons(), m_bar->GetQuickAccessCommands());

    m_bar->ReapplyQuickAccessButtons();
    EXPECT_EQ(m_bar->GetQuickAccessCommands(), (std::vector<UINT>{ID_EDIT_COPY, 0, 0, ID_ZOOM_RECT}));
    GetBarsPaneServices().RefreshQuickAccessButtons(*m_frame->GetQuickAccessToolBar());
    EXPECT_EQ(Buttons(), m_bar->GetQuickAccessCommands());

    m_bar->RemoveAllButtons();
    EXPECT_TRUE(m_bar->GetQuickAccessCommands().empty());
    EXPECT_EQ(m_bar->GetCount(), 1) << "the customise button stays, outside the list";
}

TEST_F(QuickBars, EachBarDocksOnlyWhereItBelongs)
{
    CExternalToolBar& external = MakeExternalBar();
    CDockSite* frameTop = m_frame->GetDockingManager()->FindDockSite(CBRS_ALIGN_TOP, TRUE);
    ASSERT_NE(frameTop, nullptr);
    CQuickAccessMainDockSite* mainTop = MainSite(59408);
    ASSERT_NE(mainTop, nullptr);
    CDockSiteEx plainProgramSite(59420, 1);
    ASSERT_TRUE(plainProgramSite.Create(WS_CHILD, CRect{0, 0, 100, 30}, m_frame, CBRS_ALIGN_TOP, 59420));
    struct Case {
        const char* name;
        CBasePane* site;
        bool quickAccess;
        bool externalTools;
    };
    const Case cases[] = {
        {"the frame's own dock site", frameTop, false, false},
        {"a quick-access main site", mainTop, true, true},
        {"the tools panel's quick-access site", m_bottom, true, false},
        {"another program dock site", &plainProgramSite, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_bar->CanBeDocked(c.site) != FALSE, c.quickAccess);
        EXPECT_EQ(external.CanBeDocked(c.site) != FALSE, c.externalTools);
    }
    EXPECT_TRUE(mainTop->CanAcceptPane(m_bar));
    EXPECT_TRUE(mainTop->CanAcceptPane(&external));
    EXPECT_TRUE(m_top->CanAcceptPane(m_bar));
    EXPECT_FALSE(m_top->CanAcceptPane(&external)) << "only the main frame's quick-access bar";
    EXPECT_TRUE(GetBarsPaneServices().IsQuickAccessDockSite(*m_top));
    EXPECT_FALSE(GetBarsPaneServices().IsQuickAccessDockSite(*mainTop));

    m_application.m_pMainWnd = nullptr;
    EXPECT_FALSE(m_top->CanAcceptPane(m_bar)) << "no main frame";
    m_application.m_pMainWnd = m_frame;
}

// The dragging rule with the cursor over the sites: the quick-access bar changes to docked over
// the tools panel's site, the external-tools bar is refused there and docks in a main site.
TEST_F(QuickBars, DraggedOverTheToolsPanelOnlyTheQuickAccessBarDocksThere)
{
    CExternalToolBar& external = MakeExternalBar();
    FloatAway(*m_bar);
    FloatAway(external);
    CQuickAccessMainDockSite* mainTop = MainSite(59408);
    ASSERT_NE(mainTop, nullptr);
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(m_bar, 59408));
    mainTop->MoveWindow(0, 100, 640, 30);
    FloatAway(*m_bar);

    // The panel shows its sites, empty or not.
    m_bottom->SetWindowPos(nullptr, kPanelBottomSite.left, kPanelBottomSite.top, kPanelBottomSite.Width(),
                           kPanelBottomSite.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ASSERT_TRUE(m_bottom->IsWindowVisible());
    const CPoint overPanel = CentreOf(*m_bottom);
    ASSERT_TRUE(::SetCursorPos(overPanel.x, overPanel.y));
    CBasePane* target = nullptr;
    EXPECT_TRUE(m_bar->IsChangeState(5, &target));
    EXPECT_EQ(target, m_bottom);
    target = nullptr;
    EXPECT_FALSE(external.IsChangeState(5, &target)) << "the panel's site refuses it";
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(m_bar, frames::kQuickAccessBottomSiteId));
    EXPECT_EQ(m_bar->GetParentDockSite(), m_bottom);
    EXPECT_FALSE(m_frame->GetDockingManager()->DockPane(&external, frames::kQuickAccessBottomSiteId));

    const CPoint overMain = CentreOf(*mainTop);
    ASSERT_TRUE(::SetCursorPos(overMain.x, overMain.y));
    target = nullptr;
    EXPECT_TRUE(external.IsChangeState(5, &target));
    EXPECT_EQ(target, mainTop);
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(&external, 59408));
    EXPECT_EQ(external.GetParentDockSite(), mainTop);
}

// A whole drag by the floating frame's caption, as the user drags: the quick-access bar docks in
// the tools panel's site, the external-tools bar stays floating there and docks in a main site.
TEST_F(QuickBars, ACaptionDragDocksEachBarWhereItBelongs)
{
    CExternalToolBar& external = MakeExternalBar();
    CQuickAccessMainDockSite* mainTop = MainSite(59408);
    ASSERT_NE(mainTop, nullptr);
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(&external, 59408));
    mainTop->MoveWindow(0, 100, 640, 30);
    m_bottom->SetWindowPos(nullptr, kPanelBottomSite.left, kPanelBottomSite.top, kPanelBottomSite.Width(),
                           kPanelBottomSite.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const auto dragTo = [](CPane& bar, CPoint to) {
        CPaneFrameWnd* floating = bar.GetParentMiniFrame(TRUE);
        ASSERT_NE(floating, nullptr);
        CRect frame;
        floating->GetWindowRect(&frame);
        const POINT caption{frame.left + 10, frame.top + 4};
        qvtest::InjectMouse(platform::InputKind::MouseMove, caption);
        qvtest::InjectMouse(platform::InputKind::ButtonDown, caption, platform::MouseButton::Left);
        qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{caption.x + 30, caption.y + 30});
        qvtest::InjectMouse(platform::InputKind::MouseMove, to);
        qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{to.x + 1, to.y});
        qvtest::InjectMouse(platform::InputKind::ButtonUp, POINT{to.x + 1, to.y}, platform::MouseButton::Left);
        qvtest::DrainQueue();
    };
    FloatAway(*m_bar);
    dragTo(*m_bar, CentreOf(*m_bottom));
    EXPECT_EQ(m_bar->GetParentDockSite(), m_bottom);

    FloatAway(external);
    dragTo(external, CentreOf(*m_bottom));
    EXPECT_TRUE(external.IsFloating()) << "the panel's site refuses it";
    dragTo(external, CentreOf(*mainTop));
    EXPECT_EQ(external.GetParentDockSite(), mainTop);
    platform::ResetInputState();
}

TEST_F(QuickBars, InTheToolsPanelTheBarSpansItsSite)
{
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(m_bar, frames::kQuickAccessTopSiteId));
    ASSERT_EQ(m_bar->GetParentDockSite(), m_top);
    CRect client;
    m_top->GetClientRect(&client);
    const CSize stretched = m_bar->CalcFixedLayout(TRUE, TRUE);
    EXPECT_GE(stretched.cx, client.Width());
    EXPECT_EQ(m_bar->CalcFixedLayout(FALSE, TRUE).cx, client.Width());
    // The panel lays its sites out as it is sized.
    m_top->RepositionPanes(kPanelTopSite);
    CRect bar;
    m_bar->GetWindowRect(&bar);
    EXPECT_EQ(bar.Width(), client.Width()) << "it spans the site";
    // The sites were made after the bar; the panel's dialog stacks its bars above them.
    ::SetWindowPos(m_bar->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_frame->GetSafeHwnd(), qvtest::BesideThisProgram("quick-access-bar.png"), error))
        << error;
    CDockingPanesRow* row = nullptr;
    for (const auto& each : m_top->GetDockSiteRowsList())
        if (each->HasPane(m_bar))
            row = each.get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CalcThickness(), stretched.cy) << "the row follows the bar's layout";

    // In a main site the class library's layout: only as long as the buttons.
    ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(m_bar, 59408));
    EXPECT_LT(m_bar->CalcFixedLayout(FALSE, TRUE).cx, 200);
}

// The dock site is stored beside the pane's state and taken again by the next frame.
TEST_F(QuickBars, TheRecentDockSiteComesBackWithTheNextFrame)
{
    struct Case {
        const char* name;
        UINT dockedIn;      // 0: floating
        int storedOverride; // written over the stored identifier unless 0
        UINT expectedSite;  // 0: floating
    };
    const Case cases[] = {
        {"docked at the bottom of the tools panel", frames::kQuickAccessBottomSiteId, 0,
         frames::kQuickAccessBottomSiteId},
        {"floating", 0, 0, 0},
        {"a stored site that does not exist", frames::kQuickAccessBottomSiteId, 12345, frames::kQuickAccessTopSiteId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuickAccessToolbar* first = m_bar;
        if (c.dockedIn != 0) {
            ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(first, c.dockedIn));
        } else {
            FloatAway(*first);
        }
        ASSERT_TRUE(first->SaveState(kQuickBarsProfile));
        const std::wstring section = first->GetStateSection(kQuickBarsProfile, -1, 870);
        EXPECT_EQ(static_cast<int>(m_application.GetProfileIntW(section.c_str(), L"RecentDockBarID", 7)),
                  c.dockedIn != 0 ? static_cast<int>(c.dockedIn) : -1);
        if (c.storedOverride != 0) {
            ASSERT_TRUE(m_application.WriteProfileInt(section.c_str(), L"RecentDockBarID", c.storedOverride));
        }

        // The next frame: its bar starts at the top of the tools panel, as the frame docks it.
        CMainFrame* next = LoadMainFrame();
        ASSERT_NE(next, nullptr);
        m_frame = next;
        m_bar = dynamic_cast<CQuickAccessToolbar*>(
            GetBarsPaneServices().GetQuickAccessPane(*next->GetQuickAccessToolBar()));
        ASSERT_NE(m_bar, nullptr);
        MakeToolsPanelSites();
        ASSERT_TRUE(next->GetDockingManager()->DockPane(m_bar, frames::kQuickAccessTopSiteId));
        EXPECT_TRUE(m_bar->LoadState(kQuickBarsProfile));
        m_bar->SetDockState(next->GetDockingManager());
        if (c.expectedSite == 0) {
            EXPECT_TRUE(m_bar->IsFloating());
        } else {
            ASSERT_NE(m_bar->GetParentDockSite(), nullptr);
            EXPECT_EQ(m_bar->GetParentDockSite()->GetDockSiteID(), c.expectedSite);
            EXPECT_TRUE(m_bar->IsVisible());
        }
    }
}

}
