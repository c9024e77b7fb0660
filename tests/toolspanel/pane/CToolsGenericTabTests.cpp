// The tools pane in the main frame as the program makes it: docked at the left with its caption
// and the panel's tabs towards the working area, its minimum size from the scale and the panel,
// only the main thumbnails bar docked onto it, the tabs moving to the other side with the pane,
// its menu's lock of the tab order and the command that gives the thumbnails back to their pane,
// sliding in with the focus inside, the idle pass of its cine sub-dialog, its accessible children
// and the panel's state saved while the frame closes.
#include "app/automation/CAccessibleChild.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "settings/Profile.h"
#include "settings/ToolBoxState.h"
#include "tests/MenuScript.h"
#include "tests/WindowScreenshot.h"
#include "tests/toolspanel/pane/ToolsPaneScene.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools_pane_tests {

using P = CToolsGenericDlg;

// Identifiers the scene knows its test sub-dialogs by: RegisterMaker(), SubDialog() and
// KeyNameOf() take them, so a maker must be registered under the identifier before LoadFrame() for
// SubDialog() to find its sub-dialog.
constexpr int kWl = 0x10001;
constexpr int kCine1 = 0x10005;

// Maps the client rectangle to screen coordinates so that it compares directly with
// ScreenRectOf(), which gives screen rectangles too. Unlike the window rectangle it leaves out the
// non-client parts.
CRect PaneClientScreenRect(const CWnd& window)
{
    CRect rect;
    window.GetClientRect(&rect);
    window.ClientToScreen(&rect);
    return rect;
}

// Every test starts with the main frame already loaded from the scene's registered makers. A test
// that needs other makers has to destroy that frame, change the makers and load again.
class ToolsPane : public panetest::ToolsPaneScene {
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp. Without this check
        // LoadFrame() would still run on a half-built scene.
        ASSERT_NO_FATAL_FAILURE(panetest::ToolsPaneScene::SetUp());
        ASSERT_TRUE(LoadFrame());
    }
};

// --- First start --------------------------------------------------------------------------------------

TEST_F(ToolsPane, AtFirstStartThePaneIsDockedLeftWithItsCaptionAndThePanelsTabsOnTheRight)
{
    CToolsGenericTab& pane = *Pane();
    CToolsGenericDlg& panel = *Panel();
    EXPECT_EQ(pane.GetDlgCtrlID(), 857);
    std::wstring caption;
    pane.GetWindowText(caption);
    EXPECT_EQ(caption, L"Tools");
    EXPECT_TRUE(pane.IsDocked());
    EXPECT_EQ(pane.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    // The client rectangle is mapped to the screen before comparing, as the pane's rectangle is in
    // screen coordinates. Equal left edges mean that nothing lies between the frame's border and
    // the pane.
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    m_frame->ClientToScreen(&frameClient);
    EXPECT_EQ(paneltest::ScreenRectOf(pane).left, frameClient.left);

    // The panel fills the pane's client area, its strip along the right edge.
    EXPECT_EQ(paneltest::ScreenRectOf(panel), PaneClientScreenRect(pane));
    EXPECT_EQ(panel.GetTabPlacement(), CToolsTabCtrl::kTabsRight);
    EXPECT_EQ(paneltest::ScreenRectOf(*panel.GetTabCtrl()).right, paneltest::ScreenRectOf(panel).right);
    EXPECT_EQ(panel.GetTabCtrl()->GetSelectedPage(), P::kToolsPage);
    // Tools, Layout and Measurements, and the Thumbnails page first: the main thumbnails bar puts
    // its palette there at a first start.
    EXPECT_EQ(paneltest::TabbedPages(*panel.GetTabCtrl()),
              (std::vector<int>{P::kThumbnailsPage, P::kToolsPage, P::kLayoutPage, P::kMeasurementsPage}));
    EXPECT_TRUE(m_frame->GetMainThumbnailsBar()->IsRecentlyDockedInTB());

    // The picture: the strip at the pane's right edge, the page area's outline one pixel inside
    // the panel on the left.
    ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(panel.GetSafeHwnd(), "tools-pane-first-start.png");
    // The expected colour comes from the current visual manager, so the pixel checks don't depend
    // on one look. Only the outline is used; the other variables are there because the call fills
    // them all.
    COLORREF outline, black, highlight, face, darkShadow, light;
    CBrush* faceBrush = nullptr;
    CBrush* blackBrush = nullptr;
    CMFCVisualManager::GetInstance()->GetTabFrameColors(nullptr, outline, black, highlight, face, darkShadow, light,
                                                        faceBrush, blackBrush);
    const CRect area = panel.GetPageAreaRect();
    // Sampling halfway down the page area keeps the pixels away from its corners and horizontal
    // edges. Columns 1 and 2 are checked together: the outline is in the first and must be gone in
    // the second, so it is one pixel wide on that side.
    const int middle = (area.top + area.bottom) / 2;
    EXPECT_EQ(qvtest::ScreenPixel(panel.GetSafeHwnd(), POINT{1, middle}), outline);
    EXPECT_NE(qvtest::ScreenPixel(panel.GetSafeHwnd(), POINT{2, middle}), outline);
    const CRect strip = paneltest::ScreenRectOf(*panel.GetTabCtrl());
    // Both rectangles are in screen coordinates, so their difference gives the strip's place
    // inside the panel. With the panel at 100 and the strip at 380, the sample is at column 282,
    // two pixels into the strip.
    const POINT inStrip{strip.left - paneltest::ScreenRectOf(panel).left + 2, middle};
    EXPECT_NE(qvtest::ScreenPixel(panel.GetSafeHwnd(), inStrip), outline);
}

// --- Sizes ------------------------------------------------------------------------------------------------

TEST_F(ToolsPane, TheMinimumSizeIs200By250TimesTheWholeScaleThenThePanelsWidthAndHeightenedByIt)
{
    struct Case {
        double scale;
        LONG width;
        LONG height;
    };
    // Only the whole part of the scale counts: 1.5 is cut to 1 and keeps 200 by 250, while 2.0
    // doubles both to 400 by 500. The middle row is the one that would catch a plain
    // multiplication, which gives 300 by 375.
    const Case cases[] = {{1.0, 200, 250}, {1.5, 200, 250}, {2.0, 400, 500}};
    CToolsGenericTab& pane = *Pane();
    CToolsGenericDlg& panel = *Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A named local, so it lives to the end of this pass and covers all the measurements below
        // it. The pane and the panel are the ones loaded before the loop; they are asked again
        // under each scale.
        const uitest::InterfaceScale scale(c.scale);
        // A pane without a panel or a place: the scaled size alone.
        const CToolsGenericTab bare;
        CSize size;
        bare.GetMinSize(size);
        EXPECT_EQ(size, (CSize{c.width, c.height}));

        // Docked with the panel: the panel's width, taller by its dock sites and the caption.
        ASSERT_GT(panel.GetDockSitesHeight(), 0) << "the quick-access toolbar lies in the top site";
        pane.GetMinSize(size);
        // The panel's width replaces the scaled width rather than competing with it, so the 200 or
        // 400 of the table plays no part once there is a panel.
        EXPECT_EQ(size.cx, panel.GetRequiredWidth());
        // The three heights add up. At scale 2.0, with dock sites of 30 and a caption of 20, the
        // minimum is 500 + 30 + 20 = 550.
        EXPECT_EQ(size.cy, c.height + panel.GetDockSitesHeight() + pane.GetCaptionHeight());
        // The layout's size holds the panel's window and the caption above it.
        const CSize layout = pane.CalcFixedLayout(FALSE, FALSE);
        EXPECT_GE(layout.cx, panel.GetRequiredWidth());
        EXPECT_GE(layout.cy, paneltest::ScreenRectOf(panel).Height() + pane.GetCaptionHeight());
    }
}

// A panel narrower than the pane's own minimum still ends the pane with its strip: the pane is as
// wide as the panel, not wider.
TEST_F(ToolsPane, APanelOfNarrowPagesMakesThePaneAsNarrow)
{
    // SetUp has already loaded a frame with the scene's usual makers. It goes first, then the
    // makers, and only then is the narrow one registered, because the new panel is built from the
    // makers present when the frame loads.
    DestroyFrame();
    for (const int identifier : m_registered)
        toolspanel::UnregisterSubDialogMaker(identifier);
    // The list is emptied along with the makers, so it no longer names identifiers that have been
    // unregistered.
    m_registered.clear();
    RegisterMaker(kWl, 100);
    ASSERT_TRUE(LoadFrame());
    CToolsGenericDlg& panel = *Panel();
    // These two checks guard the premise. A required width of 200 or more would not be below the
    // pane's own minimum, and the comparison of widths after them would prove nothing about narrow
    // panels.
    ASSERT_GT(panel.GetRequiredWidth(), 0);
    ASSERT_LT(panel.GetRequiredWidth(), 200);
    EXPECT_EQ(paneltest::ScreenRectOf(*Pane()).Width(), panel.GetRequiredWidth());
    EXPECT_EQ(paneltest::ScreenRectOf(*panel.GetTabCtrl()).right, PaneClientScreenRect(*Pane()).right);
}

TEST_F(ToolsPane, AFloatingPaneHasNoCaptionInItsMinimumHeight)
{
    CToolsGenericTab& pane = *Pane();
    // The rectangle is 300 wide and 600 high, so the floating pane is well above its minimum
    // height and the value read below is not simply its current size.
    ASSERT_TRUE(pane.FloatPane(CRect(300, 200, 600, 800)));
    qvtest::DrainQueue();
    ASSERT_TRUE(pane.IsFloating());
    CSize size;
    pane.GetMinSize(size);
    // The same sum as for a docked pane without the caption's share: dock sites of 30 give 280
    // here, whatever height the caption has when docked.
    EXPECT_EQ(size.cy, 250 + Panel()->GetDockSitesHeight());
}

TEST_F(ToolsPane, ThePanelFollowsThePanesClientAreaWhenTheFrameResizes)
{
    m_frame->MoveWindow(CRect(0, 0, 1200, 700));
    LayOut();
    EXPECT_EQ(paneltest::ScreenRectOf(*Panel()), PaneClientScreenRect(*Pane()));
    // A second, larger size makes sure that the panel follows again. One that was sized once and
    // then left alone could match the pane after the first move but not after this one.
    m_frame->MoveWindow(CRect(0, 0, 1500, 950));
    LayOut();
    EXPECT_EQ(paneltest::ScreenRectOf(*Panel()), PaneClientScreenRect(*Pane()));
}

// --- Docking ------------------------------------------------------------------------------------------------

TEST_F(ToolsPane, OnlyTheMainThumbnailsBarDocksOntoThePane)
{
    CToolsGenericTab& pane = *Pane();
    CDockablePane other;
    // A real dockable pane of the same frame, so that its refusal comes from which pane it is and
    // not from a missing window or another parent.
    ASSERT_TRUE(other.Create(L"Other", m_frame, RECT{0, 0, 200, 200}, TRUE, 905, WS_CHILD | CBRS_LEFT));
    struct Case {
        const char* what;
        const CBasePane* pane;
        BOOL accepted;
    };
    const Case cases[] = {
        {"the main thumbnails bar", m_frame->GetMainThumbnailsBar(), TRUE},
        {"another dockable pane", &other, FALSE},
        {"the pane itself", &pane, FALSE},
        {"none", nullptr, FALSE},
    };
    // Checked before the loop runs: with a null bar the first row would ask the same question as
    // the last one, and its failure would point at the docking rule instead of the frame.
    ASSERT_NE(m_frame->GetMainThumbnailsBar(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pane.CanAcceptPane(c.pane), c.accepted);
    }
    // This object is a local of the test body and ends before the fixture's TearDown. Its window
    // is destroyed here while the object is still whole.
    other.DestroyWindow();
}

TEST_F(ToolsPane, DockedAtEitherSideTheTabsFaceTheWorkingArea)
{
    CToolsGenericTab& pane = *Pane();
    CToolsGenericDlg& panel = *Panel();
    struct Case {
        const char* side;
        UINT site;
        int placement;
    };
    // The pane starts docked at the left, so the right side comes first. In this order each row is
    // a real move; with the left first, that row could pass without the tabs having changed sides.
    const Case cases[] = {
        {"right", AFX_IDW_DOCKBAR_RIGHT, CToolsTabCtrl::kTabsLeft},
        {"left", AFX_IDW_DOCKBAR_LEFT, CToolsTabCtrl::kTabsRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ASSERT_TRUE(m_frame->GetDockingManager()->DockPane(&pane, c.site));
        LayOut();
        EXPECT_EQ(panel.GetTabPlacement(), c.placement);
        const CRect strip = paneltest::ScreenRectOf(*panel.GetTabCtrl());
        const CRect inside = paneltest::ScreenRectOf(panel);
        // The placement alone could be a stored value, so the strip's window is also checked to
        // touch the panel's edge on that side.
        if (c.placement == CToolsTabCtrl::kTabsLeft) {
            EXPECT_EQ(strip.left, inside.left);
        } else {
            EXPECT_EQ(strip.right, inside.right);
        }
        // The strip is the pane's band of tabs; it has none along its bottom.
        CRect top;
        CRect bottom;
        pane.GetTabArea(top, bottom);
        EXPECT_EQ(top, strip);
        EXPECT_TRUE(bottom.IsRectEmpty());
    }
}

TEST_F(ToolsPane, APaneDockedBackRemembersItsMinimumWidthForTheNextTime)
{
    CToolsGenericTab& pane = *Pane();
    CSize minimum;
    pane.GetMinSize(minimum);
    CDockSite* site = m_frame->GetDockingManager()->FindDockSite(CBRS_ALIGN_LEFT, TRUE);
    ASSERT_NE(site, nullptr);
    // Dropped at the edge with the width of a wider drag.
    const CRect wide(0, 0, minimum.cx + 150, 600);
    ASSERT_TRUE(pane.DockPane(site, &wide, DM_MOUSE));
    LayOut();
    EXPECT_EQ(pane.GetRecentDockSiteInfo().m_rectRecentDockedRect.Width(), minimum.cx);
}

// --- The pane menu --------------------------------------------------------------------------------------------

// The items of the menu the pane shows, by command, with their check marks.
struct MenuItem {
    UINT command;
    std::wstring text;
    bool checked;
    // Compares command, text and check mark together, so one expectation covers a whole menu item.
    bool operator==(const MenuItem&) const = default;
};
// Builds a popup with one library command, lets the pane add its own items through
// OnBeforeShowPaneMenu(), then reads everything back by position. Additions at the end make the
// last element the pane's own item; without any, the last is Auto Hide. The checks in here are
// non-fatal, since a fatal one can't return from a function with a result.
std::vector<MenuItem> PaneMenuItems(CToolsGenericTab& pane)
{
    CMenu menu;
    EXPECT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_AFXBARRES_AUTOHIDE, L"Auto Hide");
    EXPECT_TRUE(pane.OnBeforeShowPaneMenu(menu));
    std::vector<MenuItem> items;
    for (UINT position = 0; position < static_cast<UINT>(menu.GetMenuItemCount()); ++position) {
        std::wstring text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        items.push_back({menu.GetMenuItemID(static_cast<int>(position)), text,
                         (menu.GetMenuState(position, MF_BYPOSITION) & MF_CHECKED) != 0});
    }
    return items;
}

TEST_F(ToolsPane, ChoosingTheLockOfTheTabOrderChecksItAndStoresIt)
{
    CToolsGenericTab& pane = *Pane();
    struct Step {
        int stored;
        bool checked;
    };
    // The second step depends on the first: choosing the item locks the order and stores 1, and
    // choosing it again takes the lock off and stores 0. The steps can't be swapped.
    const Step steps[] = {{1, true}, {0, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stored);
        // The lock is the docked pane's last item: after floating and auto-hide (docking stays
        // disabled, and the keys pass it).
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); }, [](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_DOWN); },
                                   [](HWND) { qvtest::InjectKey(VK_RETURN); }});
        const CRect caption = paneltest::ScreenRectOf(pane);
        // The menu runs its own message loop and the call returns only when it closes, so the
        // script with the keys has to exist before this line. The point lies 20 across and 8 down
        // from the pane's upper left corner.
        pane.ShowPaneMenu(CPoint(caption.left + 20, caption.top + 8));
        qvtest::DrainQueue();
        // The default of -1 tells a value that was never written from a stored 0; with a default
        // of 0 the second step would pass without any write.
        EXPECT_EQ(Profile::ReadRegistryInt(L"Settings\\ToolBox", L"TabsOrderLocked", -1),
                  static_cast<UINT>(step.stored));
        EXPECT_TRUE(pane.IsDocked()) << "no other item was chosen";
        // The menu is built afresh to show that the pane itself works with the new state, beyond
        // the value stored in the registry.
        const std::vector<MenuItem> items = PaneMenuItems(pane);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back(), (MenuItem{ID_LOCK_TAB_ORDER, L"Lock Tab Order", step.checked}));
    }
}

TEST_F(ToolsPane, WithTheThumbnailsSelectedTheMenuGivesThePaletteBackToItsBar)
{
    CToolsGenericTab& pane = *Pane();
    CToolsGenericDlg& panel = *Panel();
    CImageThumbnailsBar* bar = m_frame->GetMainThumbnailsBar();
    ASSERT_NE(bar, nullptr);
    // A first start: the palette lies in the Thumbnails page and the bar is hidden.
    CWnd* palette = panel.GetThumbnailsPage()->GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetParent(), panel.GetThumbnailsPage());
    // The palette has one holder at a time. While the Thumbnails page has it, the bar must report
    // none, and after the command below the two have changed roles.
    EXPECT_EQ(bar->GetPaletteWnd(), nullptr);
    EXPECT_FALSE(bar->IsVisible());
    for (const MenuItem& item : PaneMenuItems(pane))
        EXPECT_NE(item.command, ID_UNDOCK_THMB_FROM_TOOLS_PANEL) << "not while Tools is selected";

    panel.SelectThumbnailsPage();
    ASSERT_EQ(panel.GetTabCtrl()->GetSelectedPage(), P::kThumbnailsPage);
    const std::vector<MenuItem> items = PaneMenuItems(pane);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), (MenuItem{ID_UNDOCK_THMB_FROM_TOOLS_PANEL, L"Undock from Tools Panel", false}));

    // FALSE says that the pane has carried out the command itself, so the library must not act on
    // it. The TRUE expected at the end of the test is the opposite answer, for a command the pane
    // passes on.
    EXPECT_FALSE(pane.OnAfterShowPaneMenu(static_cast<int>(ID_UNDOCK_THMB_FROM_TOOLS_PANEL)));
    qvtest::DrainQueue();
    EXPECT_FALSE(panel.IsThumbnailsPageVisible());
    EXPECT_NE(panel.GetTabCtrl()->GetSelectedPage(), P::kThumbnailsPage);
    EXPECT_EQ(panel.GetThumbnailsPage()->GetPalette(), nullptr);
    ASSERT_NE(bar->GetPaletteWnd(), nullptr);
    // The bar's palette is not compared directly but through the window the services give for it.
    // It must be the very window that was in the page: moved to a new parent, not made anew.
    EXPECT_EQ(GetThumbnailPaletteServices().GetWindowOf(*bar->GetPaletteWnd()), palette);
    EXPECT_EQ(palette->GetParent(), bar);
    // The flag that was set after a first start has to be cleared, as the palette is no longer
    // docked in the panel.
    EXPECT_FALSE(bar->IsRecentlyDockedInTB());
    EXPECT_TRUE(bar->IsVisible());
    // The library's own commands are the library's to carry out.
    EXPECT_TRUE(pane.OnAfterShowPaneMenu(static_cast<int>(ID_AFXBARRES_AUTOHIDE)));
}

// --- Auto-hide ---------------------------------------------------------------------------------------------------

class AutoHiddenToolsPane : public ToolsPane {
protected:
    void SetUp() override
    {
        // These settings are static and shared by all dockable panes. They are saved before
        // anything can fail, because TearDown runs even after a fatal failure in SetUp and would
        // otherwise write back the zeros of the members.
        m_steps = CDockablePane::m_nSlideSteps;
        m_stepTime = CDockablePane::m_nSlideDefaultTimeOut;
        m_timeOut = CDockablePane::m_nTimeOutBeforeAutoHide;
        // Only the timer messages the test sends move the slides on.
        CDockablePane::m_nSlideSteps = 2;
        // 600000 milliseconds are ten minutes, far longer than a test lasts, so no real timer
        // comes between the messages sent by hand.
        CDockablePane::m_nSlideDefaultTimeOut = 600000;
        CDockablePane::m_nTimeOutBeforeAutoHide = 600000;
        ASSERT_NO_FATAL_FAILURE(ToolsPane::SetUp());
    }
    void TearDown() override
    {
        // The frame goes first, while the long times still hold, and the shared settings are put
        // back afterwards for the tests that follow.
        ToolsPane::TearDown();
        CDockablePane::m_nSlideSteps = m_steps;
        CDockablePane::m_nSlideDefaultTimeOut = m_stepTime;
        CDockablePane::m_nTimeOutBeforeAutoHide = m_timeOut;
    }
    int m_steps = 0;
    int m_stepTime = 0;
    int m_timeOut = 0;
};

TEST_F(AutoHiddenToolsPane, WithTheFocusInsideItSlidesInOnceTheCursorLeavesAndTheViewGetsTheFocus)
{
    CToolsGenericTab& pane = *Pane();
    ASSERT_NE(pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
    struct Case {
        const char* where;
        bool leaves;
    };
    // The row that keeps the pane comes first, since the other one ends with the pane hidden. The
    // pane is slid out again at the start of each pass.
    const Case cases[] = {{"the cursor on the pane", false}, {"the cursor over the view", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The second argument turns the timer off, so the pane is fully out when the call returns
        // and can take the focus at once.
        pane.Slide(TRUE, FALSE);
        ASSERT_TRUE(pane.IsVisible());
        CWnd* inside = SubDialog(kWl);
        ASSERT_NE(inside, nullptr);
        // The focus goes to a sub-dialog deep inside the pane rather than to the pane's own
        // window, so the pane has to recognise a descendant's focus as its own.
        inside->SetFocus();
        ASSERT_EQ(::GetFocus(), inside->GetSafeHwnd());

        const CRect shown = paneltest::ScreenRectOf(pane);
        const POINT cursor = c.leaves ? paneltest::ScreenRectOf(m_view).CenterPoint() : shown.CenterPoint();
        qvtest::InjectMouse(platform::InputKind::MouseMove, cursor);
        qvtest::DrainQueue();
        // Stands in for the auto-hide timer. It is sent after the queue is drained, so that the
        // cursor's new place is in effect when the pane looks at it.
        pane.SendMessage(WM_TIMER, CDockablePane::kAutoHideTimerId, 0);
        // BOOL results are compared with FALSE first, to get a bool that can be checked against
        // the row's flag.
        EXPECT_EQ(pane.IsHiding() != FALSE, c.leaves);
        EXPECT_EQ(::GetFocus(), c.leaves ? m_view.GetSafeHwnd() : inside->GetSafeHwnd());
        EXPECT_EQ(pane.IsActive() != FALSE, !c.leaves) << "the flag comes back while the pane stays";
        // A slide begun by the check above is only under way at this point. Sending its timer
        // messages carries it to the end, which must be reached before the visibility is checked.
        while (pane.IsSliding())
            pane.SendMessage(WM_TIMER, CDockablePane::kSlideTimerId, 0);
        EXPECT_EQ(pane.IsVisible() != FALSE, !c.leaves);
    }
}

// --- Idle pass ------------------------------------------------------------------------------------------------------

TEST_F(ToolsPane, EachIdlePassUpdatesTheVisibleCineSubDialogOnly)
{
    paneltest::PanelSubDialog* cine = SubDialog(kCine1);
    ASSERT_NE(cine, nullptr);
    // A precondition: the pass is meant for a visible sub-dialog, so with a hidden one the count
    // of 2 below could not be expected.
    ASSERT_TRUE(cine->IsWindowVisible());
    // Adds up the idle updates of the panel's other test sub-dialogs. The cast passes over
    // sub-dialogs of other types, which have no such counter.
    const auto othersUpdated = [&] {
        int updates = 0;
        for (CToolsRollUpSubDialog* subDialog : Panel()->GetSubDialogs()) {
            if (auto* test = dynamic_cast<paneltest::PanelSubDialog*>(subDialog); test != nullptr && test != cine)
                updates += test->idleUpdates;
        }
        return updates;
    };

    // Two passes must give a count of exactly 2, one update each. A single pass would not show
    // that the update is repeated.
    EXPECT_TRUE(m_application.OnIdle(0));
    EXPECT_TRUE(m_application.OnIdle(0));
    EXPECT_EQ(cine->idleUpdates, 2);
    EXPECT_EQ(othersUpdated(), 0);

    // A hidden pane has no share of the pass.
    m_frame->ShowPane(Pane(), FALSE, FALSE, FALSE);
    qvtest::DrainQueue();
    EXPECT_TRUE(m_application.OnIdle(0));
    EXPECT_EQ(cine->idleUpdates, 2);
}

// --- Messages ----------------------------------------------------------------------------------------------------

TEST_F(ToolsPane, TheCursorIsLeftToTheWindowsInside)
{
    // A cursor unlike the usual arrow is set first, so that default handling, which would put the
    // window class's cursor in its place, shows up as a change.
    const HCURSOR before = ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    const HCURSOR cross = ::GetCursor();
    // The message names the pane's own window, the hit test for its client area and the mouse
    // message that caused it, as Windows sends it when the cursor moves over the pane.
    const LRESULT answer = Pane()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(Pane()->GetSafeHwnd()),
                                               static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(answer, FALSE);
    EXPECT_EQ(::GetCursor(), cross);
    ::SetCursor(before);
}

// --- Accessibility -----------------------------------------------------------------------------------------------

TEST_F(ToolsPane, ThePanesFirstAccessibleChildIsThePanelAndItsOwnElementsFollow)
{
    const platform::ComRef<IAccessible> pane = toolstest::ClientObjectOf(Pane()->GetSafeHwnd());
    ASSERT_TRUE(pane);
    EXPECT_EQ(toolstest::ReadAccessibleText(*pane.Get(), &IAccessible::get_accName).text, L"ToolsPane");
    LONG count = 0;
    ASSERT_EQ(pane->get_accChildCount(&count), S_OK);
    // The panel in front of the pane's own elements.
    EXPECT_EQ(count, Pane()->CFixedWidthPane::GetAccessibleChildCount() + 1);
    EXPECT_EQ(toolstest::ReadAccessibleText(*pane.Get(), &IAccessible::get_accName, 1).text, L"ToolsTabs");
    // The caption bar, the plain pane's first element, comes second.
    CAccessibleChild* captionBar = Pane()->CFixedWidthPane::GetAccessibleChild(0);
    ASSERT_NE(captionBar, nullptr);
    BSTR name = nullptr;
    ASSERT_EQ(captionBar->get_accName(&name), S_OK);
    // The text is copied before the string is freed, with its length taken from the BSTR. A null
    // name becomes an empty string instead of being read.
    const std::wstring captionName = name != nullptr ? std::wstring(name, SysStringLen(name)) : std::wstring();
    SysFreeString(name);
    EXPECT_EQ(toolstest::ReadAccessibleText(*pane.Get(), &IAccessible::get_accName, 2).text, captionName);
    // Child identifiers of the accessible object start at 1, but this method's index starts at 0.
    // With 5 children the valid indexes are 0 to 4, so the count itself is the first one past the
    // end and must give null.
    EXPECT_EQ(Pane()->GetAccessibleChild(count), nullptr);
}

// --- Closing ---------------------------------------------------------------------------------------------------------

TEST_F(ToolsPane, ClosingTheFrameSavesThePanelWhileItsFloatingSubDialogStillFloats)
{
    CToolsRollUpSubDialog* wl = SubDialog(kWl);
    ASSERT_NE(wl, nullptr);
    wl->Undock(true);
    qvtest::DrainQueue();
    ASSERT_TRUE(wl->IsFloating());
    // Each sub-dialog has a key of its own below the tool box's, named by KeyNameOf().
    const std::wstring key = L"Settings\\ToolBox\\" + toolstest::Widen(paneltest::KeyNameOf(kWl));

    // The handle is kept apart from the object, because closing destroys the window and the
    // frame's object can't be asked afterwards.
    const HWND frame = m_frame->GetSafeHwnd();
    m_frame->SendMessage(WM_CLOSE, 0, 0);
    qvtest::DrainQueue();
    ASSERT_EQ(::IsWindow(frame), FALSE);
    // The fixture and the application still point at the closed frame. Both pointers are cleared
    // so that the clean-up after the test doesn't reach for it again.
    m_frame = nullptr;
    m_application.m_pMainWnd = nullptr;

    EXPECT_EQ(Profile::ReadRegistryString(L"Settings\\ToolBox", L"SelectedTab"), L"Tools");
    // 0 is stored for the floating sub-dialog. The default of -1 makes a missing value fail, so
    // this also shows that the state was written at all.
    EXPECT_EQ(Profile::ReadRegistryInt(key.c_str(), L"DockState", -1), 0u);
    // The floating frame's placement, written while it still existed.
    EXPECT_EQ(Profile::ReadRegistryString(key.c_str(), L"Position").size(), 88u);
}

}
