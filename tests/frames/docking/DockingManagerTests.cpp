// The program's docking manager: its own dock sites in docking, hit-testing, lookup and removal,
// the remembered report height, the own dock sites' creation and size reports, the classes the
// frames make once the frame services are registered, and the side bars the tools panel goes on.
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CDockSiteExOwner.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/window/WindowClass.h"
#include "tests/frames/docking/DockingTestSupport.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace docking_manager_tests {

using framestest::TestFrame;
using framestest::WindowRectOf;

constexpr UINT kBarId = 701;

// A toolbar-like pane that may dock at any edge and goes with its window.
class SitePane : public CPane {
public:
    // With auto-delete on, the object is freed along with its window, which is why the tests hold
    // plain pointers to bars and do not delete them.
    SitePane() { m_bAutoDelete = TRUE; }
};

// A dock site owned by its window; sites are made hidden, and shown when asked.
CDockSiteEx* MakeSite(CWnd& parent, UINT id, DWORD alignment, bool visible = true)
{
    // The site's identifier comes from the constructor; the 0 passed to Create as an id is not
    // used for it.
    auto* site = new CDockSiteEx(id, 0);
    site->m_bAutoDelete = TRUE;
    // Auto-delete depends on a window, so after a failed creation the object is deleted by hand
    // and the caller gets null.
    if (!site->Create(WS_CHILD | alignment, CRect{}, &parent, alignment, 0)) {
        delete site;
        return nullptr;
    }
    if (visible)
        site->ShowWindow(SW_SHOWNOACTIVATE);
    return site;
}

// Makes a 120 by 24 bar that may dock at any edge; a test that needs a narrower choice calls
// EnableDocking again. The result is null when creation fails, and is otherwise owned by its
// window.
SitePane* MakeBar(CWnd& parent, UINT id)
{
    auto* bar = new SitePane;
    if (!bar->Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect{0, 0, 120, 24}, &parent, id)) {
        delete bar;
        return nullptr;
    }
    bar->EnableDocking(CBRS_ALIGN_ANY);
    return bar;
}

class DockingManager : public dockingtest::ProgramDockingTest {
protected:
    void SetUp() override
    {
        ProgramDockingTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // code would go on to use m_frame after a failed setup.
        if (HasFatalFailure())
            return;
        m_manager = dynamic_cast<CQuenryDockingManager*>(m_frame->GetDockingManager());
        ASSERT_NE(m_manager, nullptr);
    }

    // Belongs to the frame and is not freed here; set by SetUp for each test.
    CQuenryDockingManager* m_manager = nullptr;
};

TEST_F(DockingManager, AnOwnDockSiteIsListedOnceAndLeavesTheClassLibrarysListsAlone)
{
    CDockSiteEx* site = MakeSite(*m_frame, 59417, CBRS_ALIGN_TOP);
    ASSERT_NE(site, nullptr);
    // Plain auto makes a copy, so the later comparison is with the list as it stood before the
    // site was added.
    const auto before = m_manager->GetPaneList();
    EXPECT_TRUE(m_manager->AddPane(site));
    // Adding the same site again is refused and leaves a single entry.
    EXPECT_FALSE(m_manager->AddPane(site));
    ASSERT_EQ(m_manager->GetOwnDockSites().size(), 1U);
    EXPECT_EQ(m_manager->GetOwnDockSites().front(), site);
    EXPECT_EQ(m_manager->GetPaneList(), before);

    CDockSiteEx* head = MakeSite(*m_frame, 59418, CBRS_ALIGN_BOTTOM);
    ASSERT_NE(head, nullptr);
    // FALSE as second argument puts the site at the head of the list instead of the tail.
    EXPECT_TRUE(m_manager->AddPane(head, FALSE));
    EXPECT_EQ(m_manager->GetOwnDockSites().front(), head);

    // A site object that goes is forgotten.
    head->DestroyWindow();
    // The destroyed site also freed itself, so an entry left in the list would be a dangling
    // pointer.
    ASSERT_EQ(m_manager->GetOwnDockSites().size(), 1U);
    EXPECT_EQ(m_manager->GetOwnDockSites().front(), site);
}

TEST_F(DockingManager, ARemovalWithAReplacementKeepsTheListPosition)
{
    CDockSiteEx* first = MakeSite(*m_frame, 59417, CBRS_ALIGN_TOP);
    CDockSiteEx* second = MakeSite(*m_frame, 59418, CBRS_ALIGN_BOTTOM);
    CDockSiteEx* third = MakeSite(*m_frame, 59415, CBRS_ALIGN_TOP);
    CDockSiteEx* replacement = MakeSite(*m_frame, 59416, CBRS_ALIGN_TOP);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr && replacement != nullptr);
    for (CDockSiteEx* site : {first, second, third})
        ASSERT_TRUE(m_manager->AddPane(site));

    // The replacement was not added beforehand; it takes the place of the second site, turning
    // {first, second, third} into {first, replacement, third}. The first FALSE keeps the removed
    // site's window alive, so the test destroys it itself at the end.
    EXPECT_TRUE(m_manager->RemovePaneFromDockManager(second, FALSE, FALSE, FALSE, replacement));
    EXPECT_EQ(m_manager->GetOwnDockSites(), (std::vector<CDockSiteEx*>{first, replacement, third}));
    EXPECT_TRUE(::IsWindow(second->m_hWnd));

    // Without a replacement the site just leaves, its window destroyed when asked.
    const HWND firstWindow = first->m_hWnd;
    // The handle was saved beforehand because this call destroys the window and, through
    // auto-delete, the object, after which first must not be dereferenced.
    EXPECT_TRUE(m_manager->RemovePaneFromDockManager(first, TRUE));
    EXPECT_EQ(m_manager->GetOwnDockSites(), (std::vector<CDockSiteEx*>{replacement, third}));
    EXPECT_FALSE(::IsWindow(firstWindow));
    second->DestroyWindow();
}

TEST_F(DockingManager, APaneDocksIntoTheOwnSiteOfItsIdentifierElseAsTheClassLibraryDocks)
{
    CDockSiteEx* site = MakeSite(*m_frame, 59417, CBRS_ALIGN_TOP);
    ASSERT_NE(site, nullptr);
    ASSERT_TRUE(m_manager->AddPane(site));
    SitePane* bar = MakeBar(*m_frame, kBarId);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(m_manager->DockPane(bar, 59417));
    EXPECT_EQ(bar->GetParentDockSite(), site);
    EXPECT_EQ(m_manager->FindPaneByID(kBarId), bar);

    // A bar that may not dock at the site's edge goes to the class library's own sites.
    SitePane* leftOnly = MakeBar(*m_frame, kBarId + 1);
    ASSERT_NE(leftOnly, nullptr);
    // Narrows the any-edge permission given by MakeBar to the left edge. The site with the
    // requested identifier lies at the top, so the two no longer match.
    leftOnly->EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_TRUE(m_manager->DockPane(leftOnly, 59417));
    ASSERT_NE(leftOnly->GetParentDockSite(), nullptr);
    EXPECT_NE(leftOnly->GetParentDockSite(), site);
    EXPECT_EQ(leftOnly->GetParentDockSite()->GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
}

TEST_F(DockingManager, FindPaneByIdLooksInTheOwnSitesFirst)
{
    CDockSiteEx* site = MakeSite(*m_frame, 59418, CBRS_ALIGN_TOP);
    ASSERT_NE(site, nullptr);
    ASSERT_TRUE(m_manager->AddPane(site));
    // The same control id on a bar of the frame's own top site and on one in the own site.
    SitePane* outer = MakeBar(*m_frame, kBarId);
    SitePane* inner = MakeBar(*m_frame, kBarId);
    ASSERT_TRUE(outer != nullptr && inner != nullptr);
    ASSERT_TRUE(m_frame->DockPane(outer));
    ASSERT_TRUE(m_manager->DockPane(inner, 59418));
    // Both bars answer to the same id and the outer one was docked first, so only the search order
    // can decide for the inner one.
    EXPECT_EQ(m_manager->FindPaneByID(kBarId), inner);
    // The site's own identifier can be looked up as well, not just the bars inside it.
    EXPECT_EQ(m_manager->FindPaneByID(59418), site);
}

TEST_F(DockingManager, PaneFromPointSkipsHiddenSitesOtherClassesAndTheIgnoredPane)
{
    // The hidden site is listed ahead of the shown one and covers the same area, so a search that
    // ignored visibility could return it.
    CDockSiteEx* hidden = MakeSite(*m_frame, 59415, CBRS_ALIGN_TOP, false);
    CDockSiteEx* shown = MakeSite(*m_frame, 59417, CBRS_ALIGN_TOP);
    ASSERT_TRUE(hidden != nullptr && shown != nullptr);
    ASSERT_TRUE(m_manager->AddPane(hidden));
    ASSERT_TRUE(m_manager->AddPane(shown));
    // Both sites over the same part of the frame's client area.
    for (CDockSiteEx* site : {hidden, shown})
        site->MoveWindow(10, 200, 300, 30);
    // The sites cover x 10 to 310 and y 200 to 230 in client coordinates, so (50, 210) lies
    // inside. The manager expects screen coordinates, hence the conversion.
    CPoint point{50, 210};
    m_frame->ClientToScreen(&point);

    EXPECT_EQ(m_manager->PaneFromPoint(point, 0, true, nullptr), shown);
    EXPECT_EQ(m_manager->PaneFromPoint(point, 0, true, RuntimeClassOf<CDockSiteEx>()), shown);
    EXPECT_NE(m_manager->PaneFromPoint(point, 0, true, RuntimeClassOf<CDockablePane>()), shown);
    // With the shown site ignored, some other pane may still be found at the point, so the checks
    // only rule out the two sites and do not ask for null.
    EXPECT_NE(m_manager->PaneFromPoint(point, 0, true, nullptr, FALSE, shown), shown);
    EXPECT_NE(m_manager->PaneFromPoint(point, 0, true, nullptr, FALSE, shown), hidden);

    // Just outside: found only within the sensitivity.
    CPoint outside{50, 235};
    m_frame->ClientToScreen(&outside);
    EXPECT_NE(m_manager->PaneFromPoint(outside, 0, true, RuntimeClassOf<CDockSiteEx>()), shown);
    // The point at y 235 is 5 pixels below the sites' bottom edge at 230, which a sensitivity of 6
    // reaches. The next check passes true for the exact flag, and the same sensitivity then no
    // longer helps.
    EXPECT_EQ(m_manager->PaneFromPoint(outside, 6, false, RuntimeClassOf<CDockSiteEx>()), shown);
    EXPECT_NE(m_manager->PaneFromPoint(outside, 6, true, RuntimeClassOf<CDockSiteEx>()), shown);
}

// A report edit pane as the report windows tell it.
class ReportPane final : public CDockablePane {};

class ReportPanesAreReportPanes final : public ReportWindowStandIn {
public:
    // Goes by the C++ type, so the plain CDockablePane in the test counts as an ordinary pane.
    bool IsReportPane(CBasePane& pane) override { return dynamic_cast<ReportPane*>(&pane) != nullptr; }
};

TEST_F(DockingManager, AReportPaneAtTheTopOrBottomTakesTheRememberedHeight)
{
    SetReportWindowServices(std::make_unique<ReportPanesAreReportPanes>());
    ReportPane report;
    CDockablePane other;
    const int remembered = m_frame->GetReportPanePlacement().DockingHeight;
    // The rectangles below start 40 high; a remembered height above that makes sure a result left
    // unchanged cannot pass for the remembered one.
    ASSERT_GT(remembered, 40);
    const CRect inner = m_manager->GetInnerArea();

    const struct {
        CBasePane* pane;
        DWORD alignment;
        int height; // 0: the width or height the class library leaves
    } cases[] = {
        {&report, CBRS_ALIGN_BOTTOM, remembered},
        {&report, CBRS_ALIGN_TOP, remembered},
        {&report, CBRS_ALIGN_LEFT, 0},
        {&other, CBRS_ALIGN_BOTTOM, 0},
    };
    for (const auto& test : cases) {
        CRect rect{0, 0, 100, 40};
        CRect platformRect = rect;
        // The qualified call bypasses the program's override and gives the class library's own
        // result, the yardstick for cases where nothing should differ.
        m_manager->CDockingManager::AdjustRectToClientArea(test.pane, platformRect, test.alignment);
        m_manager->AdjustRectToClientArea(test.pane, rect, test.alignment);
        if (test.height == 0) {
            EXPECT_EQ(rect, platformRect) << test.alignment;
        } else if (test.alignment == CBRS_ALIGN_BOTTOM) {
            // At the bottom the rectangle keeps its lower edge on the inner area and grows
            // upwards: with an inner bottom of 600 and a height of 200, its top would be 400.
            EXPECT_EQ(rect.bottom, inner.bottom);
            EXPECT_EQ(rect.Height(), remembered);
        } else {
            // At the top it is the upper edge that stays on the inner area, and the height extends
            // downwards.
            EXPECT_EQ(rect.top, inner.top);
            EXPECT_EQ(rect.Height(), remembered);
        }
    }
    SetReportWindowServices(nullptr);
}

// A window holding a dock site, counting the site's size reports.
class SiteOwner final : public CWnd, public CDockSiteExOwner {
public:
    // Counts the calls, so a test can tell one report from several.
    void OnDockSiteLayoutChanged() override { ++reports; }
    int reports = 0;
};

TEST_F(DockingManager, AnOwnSiteStartsCollapsedOntoItsEdgeAndReportsItsSizeChanges)
{
    SiteOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0, nullptr), L"", WS_CHILD | WS_VISIBLE, CRect{0, 0, 200, 100},
                               m_frame, 900));
    // The collapsed rectangles follow from the owner's 200 by 100 client area: full length along
    // the edge, no thickness across it. A right-hand site therefore has left and right both at
    // 200.
    const struct {
        DWORD alignment;
        CRect collapsed;
    } cases[] = {
        {CBRS_ALIGN_LEFT, {0, 0, 0, 100}},
        {CBRS_ALIGN_TOP, {0, 0, 200, 0}},
        {CBRS_ALIGN_RIGHT, {200, 0, 200, 100}},
        {CBRS_ALIGN_BOTTOM, {0, 100, 200, 100}},
    };
    UINT id = 59415;
    for (const auto& test : cases) {
        auto* site = new CDockSiteEx(id, 0);
        site->m_bAutoDelete = TRUE;
        // The id given to the creation is not the site's.
        ASSERT_TRUE(site->CreateEx(WS_EX_TOOLWINDOW, WS_CHILD, CRect{5, 5, 50, 50}, &owner, test.alignment, 1234));
        // The creation was given a tool-window style, a 45 by 45 rectangle and id 1234; these
        // checks and the ones below show that none of the three is taken over.
        EXPECT_EQ(site->GetDlgCtrlID(), static_cast<int>(id));
        EXPECT_EQ(site->GetDockSiteID(), id);
        EXPECT_EQ(site->GetExStyle() & WS_EX_TOOLWINDOW, 0U);
        EXPECT_FALSE(site->IsWindowVisible());
        CRect rect;
        site->GetWindowRect(&rect);
        owner.ScreenToClient(&rect);
        EXPECT_EQ(rect, test.collapsed) << test.alignment;
        wchar_t className[64]{};
        ::GetClassNameW(site->m_hWnd, className, 64);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix; the rest of the class name is left open.
        EXPECT_EQ(std::wstring(className).rfind(L"Afx:DockPane", 0), 0U);

        // Creating the site may already have caused reports, so only the increase caused by the
        // move is checked: exactly one for one change of size.
        const int before = owner.reports;
        site->MoveWindow(0, 0, 30, 30);
        EXPECT_EQ(owner.reports, before + 1);
        site->DestroyWindow();
        // Every round uses a fresh identifier, 59415 to 59418, so the check of the control id
        // cannot pass on a value from the round before.
        ++id;
    }
    owner.DestroyWindow();
}

TEST_F(DockingManager, AnOwnSiteInAFlatDialogAnswersTheDialogsFrameAndLaysOutNothing)
{
    CFlatDialog dialog(10031u, m_frame);
    ASSERT_TRUE(dialog.Create(10031u, m_frame));
    CDockSiteEx* inDialog = MakeSite(dialog, frames::kQuickAccessTopSiteId, CBRS_ALIGN_TOP);
    CDockSiteEx* inFrame = MakeSite(*m_frame, frames::kQuickAccessBottomSiteId, CBRS_ALIGN_BOTTOM);
    ASSERT_TRUE(inDialog != nullptr && inFrame != nullptr);
    // The site's parent is the dialog, but the frame it reports is the one the dialog belongs to.
    EXPECT_EQ(inDialog->GetDockSiteFrameWnd(), m_frame);

    // With re-layout held off, a layout asked for is only noted.
    const BOOL relayout = CDockingManager::m_bRelayoutEnabled;
    CDockingManager::m_bRelayoutEnabled = FALSE;
    // Throws away a request left from earlier, so that each later reading shows only what the call
    // just before it asked for.
    CDockingManager::TakeRelayoutRequest();
    inDialog->AdjustDockingLayout();
    const BOOL askedFromDialog = CDockingManager::TakeRelayoutRequest();
    inFrame->AdjustDockingLayout();
    const BOOL askedFromFrame = CDockingManager::TakeRelayoutRequest();
    // The switch is static and shared by all docking managers, so its former value is put back
    // before the results are judged.
    CDockingManager::m_bRelayoutEnabled = relayout;
    EXPECT_FALSE(askedFromDialog);
    EXPECT_TRUE(askedFromFrame);
    dialog.DestroyWindow();
}

TEST_F(DockingManager, TheFrameServicesMakeEveryNewFramesManagerAndDividersTheProgramsOwn)
{
    // The class library's own classes are put in first, so that the program's classes found below
    // can only come from RegisterFrameServices.
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
    frames::RegisterFrameServices();
    // A new frame is needed because the fixture's frame already has its manager; the registration
    // shows in frames made afterwards.
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(dynamic_cast<CQuenryDockingManager*>(frame->GetDockingManager()), nullptr);

    CDockablePane pane;
    ASSERT_TRUE(pane.Create(L"Pane", frame, RECT{0, 0, 150, 200}, TRUE, 702, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(frame->DockPane(&pane));
    // The pane gets its default divider through docking, so this checks the registered divider
    // class in actual use.
    EXPECT_NE(dynamic_cast<CPaneDividerEx*>(pane.GetDefaultPaneDivider()), nullptr);
    // The pane is a local object, so its window has to go before the object does at the end of the
    // test.
    pane.DestroyWindow();
    // A stored layout may name the divider class.
    EXPECT_EQ(CRuntimeClass::FromName("CPaneDividerEx"), &CPaneDividerEx::kRuntimeClass);
}

// Stands in for the tools panel, told by its class name.
class ToolsPanelFake final : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
// The registered name differs from the C++ class name on purpose of the lookup: it is this string
// that marks the pane as the tools panel.
const CRuntimeClass ToolsPanelFake::kRuntimeClass = RuntimeClassFor<ToolsPanelFake, CDockablePane>("CToolsGenericTab");

class DockingManagerAutoHide : public DockingManager {
protected:
    void SetUp() override
    {
        DockingManager::SetUp();
        if (HasFatalFailure())
            return;
        // The frame's two side bars, listed as auto-hide bars.
        for (const auto& [bar, id, edge] : {std::tuple{&m_left, frames::kLeftSideBarId, CBRS_ALIGN_LEFT},
                                            std::tuple{&m_right, frames::kRightSideBarId, CBRS_ALIGN_RIGHT}}) {
            bar->SetPaneAlignment(edge);
            ASSERT_TRUE(bar->Create(nullptr, WS_CHILD | edge, CRect{}, m_frame, id, 0));
            bar->SetPaneAlignment(edge);
            // Both bars are listed before a test starts, so CountAutoHideBars begins at 2 and any
            // extra bar shows as a higher count.
            ASSERT_TRUE(m_manager->AddPane(bar, TRUE, TRUE));
        }
    }
    void TearDown() override
    {
        // The panes' windows go first and the side bars' after them, all before the frame's
        // teardown in the base class.
        m_pane.DestroyWindow();
        m_tools.DestroyWindow();
        m_left.DestroyWindow();
        m_right.DestroyWindow();
        DockingManager::TearDown();
    }

    bool Dock(CDockablePane& pane, UINT id, DWORD edge)
    {
        if (!pane.Create(L"Pane", m_frame, RECT{0, 0, 150, 150}, TRUE, id, WS_CHILD | WS_VISIBLE | edge))
            return false;
        pane.EnableDocking(CBRS_ALIGN_ANY);
        return m_frame->DockPane(&pane) != FALSE;
    }

    std::size_t CountAutoHideBars() const
    {
        const auto& listed = m_manager->GetAutoHideBars();
        // The list holds base-class pointers, so the cast counts just the entries that really are
        // auto-hide bars.
        return static_cast<std::size_t>(std::count_if(listed.begin(), listed.end(), [](CBasePane* pane) {
            return dynamic_cast<CMFCAutoHideBar*>(pane) != nullptr;
        }));
    }

    CMFCAutoHideBar m_left;
    CMFCAutoHideBar m_right;
    ToolsPanelFake m_tools;
    CDockablePane m_pane;
};

TEST_F(DockingManagerAutoHide, TheToolsPanelGoesOnTheSideBarOfItsEdge)
{
    const struct {
        DWORD edge;
        CMFCAutoHideBar* bar;
    } cases[] = {
        {CBRS_LEFT, &m_left},
        {CBRS_RIGHT, &m_right},
    };
    for (const auto& test : cases) {
        ASSERT_TRUE(Dock(m_tools, 901, test.edge));
        // The mask strips the border bits from the docking style and leaves the alignment:
        // CBRS_LEFT, 0x1400, becomes CBRS_ALIGN_LEFT, 0x1000.
        CMFCAutoHideBar* bar = m_tools.SetAutoHideMode(TRUE, test.edge & CBRS_ALIGN_ANY);
        EXPECT_EQ(bar, test.bar) << test.edge;
        // Still two: the panel went onto an existing side bar and no new bar was made.
        EXPECT_EQ(CountAutoHideBars(), 2U);
        EXPECT_TRUE(m_tools.GetDefaultPaneDivider()->IsAutoHideMode());
        EXPECT_TRUE(bar->IsWindowVisible());
        // The same panel object and id serve both rounds, so it leaves auto-hide mode and loses
        // its window before being created again at the other edge.
        m_tools.SetAutoHideMode(FALSE, test.edge & CBRS_ALIGN_ANY);
        m_tools.DestroyWindow();
    }
}

TEST_F(DockingManagerAutoHide, TheToolsPanelAtTheTopStaysDocked)
{
    ASSERT_TRUE(Dock(m_tools, 901, CBRS_TOP));
    // Neither side bar is at the top, and the request is turned down with null. The checks after
    // it make sure the refusal left nothing half done: panel visible, divider in normal mode, no
    // bar added.
    EXPECT_EQ(m_tools.SetAutoHideMode(TRUE, CBRS_ALIGN_TOP), nullptr);
    EXPECT_FALSE(m_tools.IsAutoHideMode());
    EXPECT_TRUE(m_tools.IsWindowVisible());
    EXPECT_FALSE(m_tools.GetDefaultPaneDivider()->IsAutoHideMode());
    EXPECT_EQ(CountAutoHideBars(), 2U);
}

TEST_F(DockingManagerAutoHide, AnotherPaneGetsABarOfItsOwn)
{
    ASSERT_TRUE(Dock(m_pane, 902, CBRS_LEFT));
    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar, &m_left);
    // The two side bars plus the one made for this pane; although it hides at the left edge, the
    // left side bar is not used.
    EXPECT_EQ(CountAutoHideBars(), 3U);
    // Brings the pane back out of auto-hide mode before TearDown destroys its window.
    m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
}

}
