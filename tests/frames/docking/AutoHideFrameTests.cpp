// The frame's top auto-hide strip through the frame's display modes: the top dock site's
// toolbars move into it and go back, it slides in while the pointer rests at the top edge and
// hides on a click elsewhere or a modal state, lays its panes out at the frame's width and casts
// a shadow. Timers are driven by sending their messages; the pointer by injected input.
#include "frames/bars/CQuenryMenuBar.h"
#include "frames/bars/CQuenryToolBar.h"
#include "frames/docking/CAutoHidePaneFrameShadowWnd.h"
#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace auto_hide_frame_tests {

// The standard MFC command ID_APP_EXIT, 0xE141.
constexpr UINT kExitCommand = 57665;

// Most cases run the same course: DockToolbar puts bars on the frame, HideToolbars moves them into
// the strip, RestPointer plays one tick of the tracking timer and Shown reads the result. The
// strip is the frame's own; the toolbar objects belong to the fixture.
class AutoHideFrame : public dockingtest::ProgramBarsTest {
protected:
    void SetUp() override
    {
        ProgramBarsTest::SetUp();
        // A fatal failure in the base's SetUp returns from that function only, so it has to be
        // asked for here before m_frame is used.
        ASSERT_FALSE(HasFatalFailure());
        m_strip = FindAutoHideFrame(CBRS_ALIGN_TOP, m_frame);
        ASSERT_NE(m_strip, nullptr);
    }
    void TearDown() override
    {
        // The toolbar windows go before the base takes the frame down. A case may already have
        // destroyed a bar, by itself or together with a strip, so the handle is checked first.
        for (auto& bar : m_bars) {
            if (::IsWindow(bar->GetSafeHwnd()) != FALSE)
                bar->DestroyWindow();
        }
        ProgramBarsTest::TearDown();
        // Injected pointer positions and held buttons would otherwise carry over into the next
        // test.
        platform::ResetInputState();
    }

    // A toolbar of `buttons` exit buttons docked at the frame's top (or the site `siteId`),
    // dockable at the `dockable` edges.
    CQuenryToolBar& DockToolbar(UINT id, int buttons, UINT siteId = AFX_IDW_DOCKBAR_TOP,
                                DWORD dockable = CBRS_ALIGN_ANY)
    {
        // The vector holds pointers, so the references handed out stay valid when it grows with
        // the next toolbar.
        auto& bar = *m_bars.emplace_back(std::make_unique<CQuenryToolBar>());
        // Failures here are EXPECTs because a fatal assertion needs a function that returns void,
        // and this one returns the bar.
        EXPECT_TRUE(bar.CreateEx(m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), id));
        const std::vector<UINT> commands(static_cast<std::size_t>(buttons), kExitCommand);
        EXPECT_TRUE(bar.SetButtons(commands.data(), buttons, FALSE));
        bar.EnableDocking(dockable);
        EXPECT_TRUE(m_frame->DockPane(&bar, siteId));
        // Layout and queued messages are finished before the bar is handed out, so a case reads
        // settled positions.
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
        return bar;
    }
    // The frame's top dock site.
    CDockSite* TopSite()
    {
        CDockingManager* manager = m_frame->GetDockingManager();
        // Null also when the frame has no docking manager; callers assert on the result.
        return manager != nullptr ? manager->FindDockSite(CBRS_ALIGN_TOP, FALSE) : nullptr;
    }
    // Display mode 3 with the toolbars in the strip.
    void HideToolbars()
    {
        ASSERT_TRUE(m_frame->SetFullScreenMode(3));
        qvtest::DrainQueue();
    }
    CPoint ClientToScreenOf(CPoint point)
    {
        m_frame->ClientToScreen(&point);
        return point;
    }
    // The pointer rests at `screen` with `button` held; then the tracking timer fires.
    void RestPointer(CPoint screen, platform::MouseButton button = platform::MouseButton::None)
    {
        // The button goes down before the move and the timer, so it is already held when the strip
        // looks at the pointer. It stays down afterwards: the caller releases it.
        if (button != platform::MouseButton::None)
            qvtest::InjectMouse(platform::InputKind::ButtonDown, screen, button);
        qvtest::InjectMouse(platform::InputKind::MouseMove, screen);
        // The injected move is handled first, so that the tick sees the new position.
        qvtest::DrainQueue();
        // Sending runs the timer handler before the call returns, so no case waits for real time.
        // The handler runs even when the strip has no timer going.
        m_strip->SendMessage(WM_TIMER, CAutoHidePaneFrameWnd::kTrackTimerId, 0);
        qvtest::DrainQueue();
    }
    // A press seen by the frame's pre-translation, as its message loop hands it on.
    void PressOn(CWnd& window, CPoint client)
    {
        MSG message{};
        message.hwnd = window.GetSafeHwnd();
        message.message = WM_LBUTTONDOWN;
        message.wParam = MK_LBUTTON;
        // The low word carries x and the high word y: client point (2, 2) becomes 0x00020002. The
        // casts to WORD keep the sign bits of a negative x out of y's half.
        message.lParam =
            static_cast<LPARAM>(static_cast<WORD>(client.x) | (static_cast<DWORD>(static_cast<WORD>(client.y)) << 16));
        CPoint screen = client;
        window.ClientToScreen(&screen);
        // A queued message carries the pointer in screen coordinates here, while lParam is
        // relative to the window.
        message.pt = screen;
        // The frame reacts to the press but does not consume it, so the window pressed would still
        // get it. The message is not dispatched here; what a case sees afterwards is the work of
        // the pre-translation alone.
        EXPECT_FALSE(m_frame->PreTranslateMessage(&message));
    }
    bool Shown() const { return ::IsWindowVisible(m_strip->GetSafeHwnd()) != FALSE; }

    // Found by SetUp and not owned; it lives and dies with the frame.
    CAutoHidePaneFrameWnd* m_strip = nullptr;
    std::vector<std::unique_ptr<CQuenryToolBar>> m_bars;
};

TEST_F(AutoHideFrame, TheFrameMakesOneHiddenTopStripWithItsOwnDockSite)
{
    // GetAutoHideFrame makes a strip for an edge that has none, as later cases use it, but for the
    // top it must return the existing one. FindAutoHideFrame only looks, so the bottom edge gives
    // null.
    EXPECT_EQ(GetAutoHideFrame(CBRS_ALIGN_TOP, m_frame), m_strip);
    EXPECT_EQ(GetBarsPaneServices().FindAutoHidePaneFrame(CBRS_ALIGN_TOP, *m_frame), m_strip);
    EXPECT_EQ(FindAutoHideFrame(CBRS_ALIGN_BOTTOM, m_frame), nullptr);
    EXPECT_EQ(FindAutoHideFrame(CBRS_ALIGN_TOP, nullptr), nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_strip->IsTracking());

    CDockSiteEx* site = m_strip->GetOwnDockSite();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->GetDockSiteID(), frames::kTopAutoHideSiteId);
    // Even an empty strip has one pane, its dock site.
    EXPECT_EQ(m_strip->GetPane(), site);
    EXPECT_EQ(m_strip->GetPaneCount(), 1);
    auto* manager = dynamic_cast<CQuenryDockingManager*>(m_frame->GetDockingManager());
    ASSERT_NE(manager, nullptr);
    // The docking manager knows the strip in two places: the site among its own dock sites and the
    // strip among its mini frames. Destroying a strip has to clear both.
    const auto& ownSites = manager->GetOwnDockSites();
    EXPECT_NE(std::find(ownSites.begin(), ownSites.end(), site), ownSites.end());
    const auto& miniFrames = manager->GetMiniFrames();
    EXPECT_NE(std::find(miniFrames.begin(), miniFrames.end(), m_strip), miniFrames.end());
}

TEST_F(AutoHideFrame, ModeThreeTakesTheTopToolbarsAndLeavingItGivesThemBack)
{
    CQuenryToolBar& first = DockToolbar(701, 2);
    CQuenryToolBar& second = DockToolbar(702, 3);
    CDockSite* top = TopSite();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->FindPane(&first));

    HideToolbars();
    EXPECT_EQ(m_strip->CountToolbars(), 2);
    EXPECT_EQ(GetBarsPaneServices().CountToolbars(*m_strip), 2);
    for (CQuenryToolBar* bar : {&first, &second}) {
        EXPECT_FALSE(top->FindPane(bar));
        EXPECT_EQ(bar->GetParentDockSite(), m_strip->GetOwnDockSite());
        // The dock site lists the toolbar, but the toolbar's parent window is the strip itself,
        // just as a bar docked at the frame's edge is a child window of the frame and not of the
        // site.
        EXPECT_EQ(::GetParent(bar->GetSafeHwnd()), m_strip->GetSafeHwnd());
        EXPECT_TRUE(IsInAutoHidePaneFrame(bar));
        EXPECT_EQ(GetBarsPaneServices().GetAutoHideFrameOf(*bar), m_strip);
        // In an own dock site the bar counts as docked though the strip floats.
        EXPECT_TRUE(bar->IsDocked());
    }
    // The rows the toolbars left are gone.
    for (const auto& row : top->GetDockSiteRowsList())
        EXPECT_FALSE(row->IsEmpty());
    // The timer already runs while the strip is hidden, since it is what notices the pointer at
    // the edge.
    EXPECT_TRUE(m_strip->IsTracking());
    EXPECT_FALSE(Shown());

    ASSERT_TRUE(m_frame->SetFullScreenMode(0));
    qvtest::DrainQueue();
    EXPECT_EQ(m_strip->CountToolbars(), 0);
    EXPECT_FALSE(m_strip->IsTracking());
    for (CQuenryToolBar* bar : {&first, &second}) {
        EXPECT_TRUE(top->FindPane(bar));
        // Being listed in the top site is not enough; the window must have moved back to the frame
        // too, or it would stay inside the hidden strip.
        EXPECT_EQ(::GetParent(bar->GetSafeHwnd()), m_frame->GetSafeHwnd());
        EXPECT_FALSE(IsInAutoHidePaneFrame(bar));
        EXPECT_TRUE(bar->IsVisible());
    }
}

TEST_F(AutoHideFrame, ModeThreeTakesEveryEdgesToolbarsAndLeavesABarItCannotTakeInItsRow)
{
    // The strip lies at the top, so a bar that may dock only at the left does not fit it. Such a
    // bar must stay where it is rather than end up in neither place.
    const struct {
        const char* name;
        UINT siteId;
        DWORD edge;
        DWORD dockable;
        bool taken;
    } cases[] = {
        {"left, dockable anywhere", AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT, CBRS_ALIGN_ANY, true},
        {"bottom, dockable anywhere", AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_ANY, true},
        {"left, dockable only there", AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT, CBRS_ALIGN_LEFT, false},
    };
    UINT id = 710;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuenryToolBar& bar = DockToolbar(id++, 2, c.siteId, c.dockable);
        // The site is looked up by edge, while the bar was docked by site ID; both must name the
        // same site for the checks below to hold.
        CDockSite* site = m_frame->GetDockingManager()->FindDockSite(c.edge, TRUE);
        ASSERT_NE(site, nullptr);
        ASSERT_TRUE(site->FindPane(&bar));

        HideToolbars();
        EXPECT_EQ(m_strip->GetOwnDockSite()->FindPane(&bar), c.taken);
        EXPECT_EQ(IsInAutoHidePaneFrame(&bar), c.taken);
        // A bar the strip could not take keeps its row: it stays docked and shown.
        EXPECT_EQ(site->FindPane(&bar), !c.taken);
        if (!c.taken) {
            EXPECT_EQ(bar.GetParentDockSite(), site);
            EXPECT_TRUE(bar.IsVisible());
            // The ID has already moved on: the bar made as 712 is looked up while id is 713. A bar
            // the strip refused must not be left registered as a floating pane either.
            EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(id - 1), nullptr);
        }
        // The menu bar hides in the strip too, as a pane of its own rather than a toolbar.
        EXPECT_TRUE(IsInAutoHidePaneFrame(&m_frame->GetMenuBar()));
        // The menu bar is in the strip but not in its dock site, so it does not add to
        // CountToolbars.
        EXPECT_FALSE(m_strip->GetOwnDockSite()->FindPane(&m_frame->GetMenuBar()));

        ASSERT_TRUE(m_frame->SetFullScreenMode(0));
        qvtest::DrainQueue();
        EXPECT_EQ(m_strip->CountToolbars(), 0);
        EXPECT_TRUE(site->FindPane(&bar));
        EXPECT_EQ(::GetParent(bar.GetSafeHwnd()), m_frame->GetSafeHwnd());
        // With the bar gone the next case starts with its own toolbar alone. TearDown then finds
        // no window for this one and skips it.
        bar.DestroyWindow();
        qvtest::DrainQueue();
    }
}

TEST_F(AutoHideFrame, ThePointerRestingAtTheTopEdgeShowsTheStripUnlessAButtonIsHeld)
{
    DockToolbar(701, 2);
    HideToolbars();
    CRect client;
    m_frame->GetClientRect(&client);
    // The trigger zone is kTriggerDepth rows counted from 0, so row kTriggerDepth - 1 is the last
    // that shows the strip and row kTriggerDepth the first that does not.
    const struct {
        const char* name;
        CPoint point;
        platform::MouseButton button;
        bool shown;
    } cases[] = {
        {"top row", {100, 0}, platform::MouseButton::None, true},
        {"fifth row", {100, CAutoHidePaneFrameWnd::kTriggerDepth - 1}, platform::MouseButton::None, true},
        {"sixth row", {100, CAutoHidePaneFrameWnd::kTriggerDepth}, platform::MouseButton::None, false},
        {"left button held", {100, 0}, platform::MouseButton::Left, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts hidden with the pointer parked far from the edge, so a shown strip is
        // the doing of that case and not left from the one before.
        m_strip->ShowStrip(false);
        qvtest::InjectMouse(platform::InputKind::MouseMove, ClientToScreenOf(CPoint{300, 300}));
        RestPointer(ClientToScreenOf(c.point), c.button);
        EXPECT_EQ(Shown(), c.shown);
        // A button still held would keep the strip hidden in the checks that follow the loop.
        if (c.button != platform::MouseButton::None)
            qvtest::InjectMouse(platform::InputKind::ButtonUp, ClientToScreenOf(c.point), c.button);
        qvtest::DrainQueue();
    }

    // Shown, it lies along the frame's top at the frame's client width.
    m_strip->ShowStrip(false);
    RestPointer(ClientToScreenOf(CPoint{100, 1}));
    ASSERT_TRUE(Shown());
    CRect strip;
    m_strip->GetWindowRect(&strip);
    const CPoint origin = ClientToScreenOf(CPoint{0, 0});
    // The strip starts at the client area's origin, below any caption or frame border, and not at
    // the corner of the frame's window.
    EXPECT_EQ(strip.TopLeft(), origin);
    EXPECT_EQ(strip.Width(), client.Width());
    // Leaving it far below hides it again.
    RestPointer(ClientToScreenOf(CPoint{300, 300}));
    EXPECT_FALSE(Shown());
}

TEST_F(AutoHideFrame, AnEmptyStripNeverShowsAndItsTimerIsStopped)
{
    // The tick arrives with the pointer in the trigger zone, so only the lack of contents keeps
    // the strip hidden.
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_strip->IsTracking());

    DockToolbar(701, 2);
    HideToolbars();
    // The menu bar goes back to the frame, so that the toolbar is all the strip holds.
    ASSERT_TRUE(m_frame->GetMenuBar().SetFullScreenPlacement(false, true, false));
    // Taking the menu bar out is not enough to stop the timer while a toolbar is left.
    EXPECT_TRUE(m_strip->IsTracking());
    // The last contents leave, and tracking stops with them.
    m_strip->ReleaseToolbars();
    EXPECT_FALSE(m_strip->IsTracking());
    // Neither an explicit request nor a new layout may bring up an empty strip.
    m_strip->ShowStrip(true);
    m_strip->RecalcLayout();
    EXPECT_FALSE(Shown());
}

TEST_F(AutoHideFrame, AClickInTheClientHidesTheStripAndAClickOnTheStripDoesNot)
{
    CQuenryToolBar& bar = DockToolbar(701, 2);
    HideToolbars();
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    ASSERT_TRUE(Shown());

    // The strip's own window and a toolbar inside it both count as the strip, so the test for a
    // click elsewhere has to look at parent windows too.
    PressOn(*m_strip, CPoint{2, 2});
    EXPECT_TRUE(Shown());
    PressOn(bar, CPoint{2, 2});
    EXPECT_TRUE(Shown());

    // The press goes to whatever window really lies at that point, as a user's click would.
    CWnd* below = CWnd::FromHandle(::WindowFromPoint(ClientToScreenOf(CPoint{300, 300})));
    ASSERT_NE(below, nullptr);
    PressOn(*below, CPoint{1, 1});
    EXPECT_FALSE(Shown());
}

TEST_F(AutoHideFrame, ADropDownOpenedInTheStripKeepsItShown)
{
    constexpr UINT kDropDown = 33990;
    CQuenryToolBar& bar = DockToolbar(701, 1);
    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kExitCommand, L"Exit");
    // The toolbar owns an inserted button and deletes it, so the case does not.
    auto* dropDown = new CMFCToolBarMenuButton(kDropDown, menu, -1, L"Drop");
    ASSERT_GE(bar.InsertButton(dropDown, 0), 0);
    // The button was added after the bar had been laid out and needs a rectangle before a menu can
    // open from it.
    bar.AdjustLocations();
    HideToolbars();
    ASSERT_FALSE(Shown());

    // Opened while the strip is hidden (a command of the frame opens it): the strip comes with it.
    ASSERT_TRUE(dropDown->OpenPopupMenu(&bar));
    CMFCPopupMenu* popup = dropDown->GetPopupMenu();
    ASSERT_NE(popup, nullptr);
    // Without the open menu this tick, far below the strip, would hide it.
    RestPointer(ClientToScreenOf(CPoint{300, 300}));
    EXPECT_TRUE(Shown());
    // The popup belongs to the bar's window, the strip, so it stays in front of the strip.
    bool stripBelowPopup = false;
    // GW_HWNDNEXT walks down the Z order from the popup, so meeting the strip on the way proves
    // that the popup is in front. The walk ends at the strip or at the last window.
    for (HWND below = ::GetWindow(popup->GetSafeHwnd(), GW_HWNDNEXT); below != nullptr && !stripBelowPopup;
         below = ::GetWindow(below, GW_HWNDNEXT))
        stripBelowPopup = below == m_strip->GetSafeHwnd();
    EXPECT_TRUE(stripBelowPopup);
    EXPECT_TRUE(::IsWindowVisible(popup->GetSafeHwnd()));
    // While it is open the strip stays, wherever the pointer rests and whatever is clicked in it.
    RestPointer(ClientToScreenOf(CPoint{300, 350}));
    EXPECT_TRUE(Shown());
    // The popup is a window of its own outside the strip, yet a press in it must not count as a
    // click elsewhere.
    PressOn(*popup, CPoint{2, 2});
    EXPECT_TRUE(Shown());

    popup->CloseMenu(TRUE);
    // Closing is finished through the queue; after this the popup pointer is not used again, and
    // the next tick far below hides the strip as usual.
    qvtest::DrainQueue();
    RestPointer(ClientToScreenOf(CPoint{300, 300}));
    EXPECT_FALSE(Shown());
    ::DestroyMenu(menu);
}

TEST_F(AutoHideFrame, AModalStateHidesTheStripAndKeepsItHidden)
{
    DockToolbar(701, 2);
    HideToolbars();
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    ASSERT_TRUE(Shown());

    // The strip goes at once, without waiting for a timer tick.
    m_frame->BeginModalState();
    EXPECT_FALSE(Shown());
    // The same rest at the edge that showed the strip before must have no effect while the modal
    // state lasts.
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    EXPECT_FALSE(Shown());
    m_frame->EndModalState();
    // Once the state has ended, an ordinary tick at the edge is enough to show the strip again.
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    EXPECT_TRUE(Shown());
}

TEST_F(AutoHideFrame, PanesTakeTheStripsWidthAndToolbarsTheirOwnUpToIt)
{
    CQuenryToolBar& narrow = DockToolbar(701, 2);
    CQuenryToolBar& wide = DockToolbar(702, 60); // wider than the frame
    HideToolbars();
    // Only the panes this case lays out stay in the strip.
    ASSERT_TRUE(m_frame->GetMenuBar().SetFullScreenPlacement(false, true, false));
    // The frame fills its monitor in this mode.
    CRect client;
    m_frame->GetClientRect(&client);
    // The border takes one pixel on either side: a client area 1000 wide leaves 998 for the panes.
    const int available = client.Width() - 2;
    const CSize narrowSize = narrow.CalcFixedLayout(FALSE, TRUE);
    // The case needs one toolbar that fits and one that does not; if both fitted, the cap on the
    // width would go untested.
    ASSERT_LT(narrowSize.cx, available);
    ASSERT_GT(wide.CalcFixedLayout(FALSE, TRUE).cx, available);

    CDockablePane pane;
    ASSERT_TRUE(pane.Create(L"Listed", m_frame, CRect{0, 0, 120, 40}, TRUE, 703, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                            AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE));
    // AddPane sorts by kind: this pane goes into the strip's own list, while toolbars go into its
    // dock site.
    m_strip->AddPane(&pane);
    m_strip->ShowStrip(true);
    qvtest::DrainQueue();

    const auto widthOf = [&](CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect.Width();
    };
    const struct {
        const char* name;
        CWnd* window;
        int width;
    } cases[] = {
        {"a listed pane stretches", &pane, available},
        {"a narrow toolbar keeps its width", &narrow, narrowSize.cx},
        {"a wide toolbar takes the strip's width", &wide, available},
        {"the dock site stretches", m_strip->GetOwnDockSite(), available},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widthOf(*c.window), c.width);
    }
    // The listed pane lies above the dock site, which holds the toolbars; the strip is as high
    // as both with its border.
    CRect paneRect;
    pane.GetWindowRect(&paneRect);
    CRect siteRect;
    m_strip->GetOwnDockSite()->GetWindowRect(&siteRect);
    // The two are stacked without a gap.
    EXPECT_EQ(siteRect.top, paneRect.bottom);
    CRect strip;
    m_strip->GetWindowRect(&strip);
    // The 2 is the top and bottom border: a pane 40 high over a site 30 high makes a strip of 72.
    EXPECT_EQ(strip.Height(), paneRect.Height() + siteRect.Height() + 2);
    EXPECT_EQ(m_strip->GetVisiblePaneCount(), 3);
    // A listed pane lies in the strip as much as a toolbar of its dock site does.
    EXPECT_EQ(GetAutoHidePaneFrame(&pane), m_strip);
    EXPECT_EQ(GetAutoHidePaneFrame(nullptr), nullptr);
    // Neither moved nor resized by the pointer: the client area answers as such, the border
    // as nothing.
    EXPECT_EQ(m_strip->HitTest(paneRect.TopLeft(), TRUE), HTCLIENT);
    EXPECT_EQ(m_strip->HitTest(strip.TopLeft(), TRUE), HTNOWHERE);
    // A rectangle's right and bottom lie one past the last pixel, so 1 is taken off to land on the
    // border.
    EXPECT_EQ(m_strip->HitTest(CPoint{strip.right - 1, strip.bottom - 1}, TRUE), HTNOWHERE);
    // The pane is a local object, so it leaves the strip's list before it is destroyed.
    m_strip->RemovePane(&pane);
    EXPECT_EQ(m_strip->GetListedPanes().size(), 0U);
    pane.DestroyWindow();
}

// A listed pane that asks for more height than its layout gives it.
class TallPane : public CDockablePane {
public:
    static constexpr int kExtra = 50;
    void GetMinSize(CSize& size) const override
    {
        // CalcFixedLayout is not const while GetMinSize is, hence the cast. The minimum is the
        // pane's own height plus kExtra with no minimum width: 40 becomes 90.
        size = const_cast<TallPane*>(this)->CalcFixedLayout(TRUE, TRUE);
        size.cx = 0;
        size.cy += kExtra;
    }
};

TEST_F(AutoHideFrame, AListedPaneKeepsItsMinimumHeightWhilePanesKeepTheirs)
{
    // The setting is static and shared by all panes, so it is saved here and put back after the
    // loop.
    const BOOL saved = CBasePane::GetEnforceMinimumSizes();
    for (const BOOL enforce : {TRUE, FALSE}) {
        SCOPED_TRACE(enforce);
        CBasePane::SetEnforceMinimumSizes(enforce);
        TallPane pane;
        ASSERT_TRUE(pane.Create(L"Tall", m_frame, CRect{0, 0, 120, 40}, TRUE, 704, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE));
        // Measured before the strip lays the pane out, as the height it has when minimum sizes are
        // not enforced.
        const int own = pane.CalcFixedLayout(TRUE, TRUE).cy;
        m_strip->AddPane(&pane);
        m_strip->ShowStrip(true);
        qvtest::DrainQueue();
        CRect paneRect;
        pane.GetWindowRect(&paneRect);
        EXPECT_EQ(paneRect.Height(), enforce != FALSE ? own + TallPane::kExtra : own);
        // The strip is as high as what it lays out, with its border.
        CRect strip;
        m_strip->GetWindowRect(&strip);
        // The dock site counts towards the height even with no toolbar added, with whatever height
        // its own layout asks for.
        EXPECT_EQ(strip.Height(), paneRect.Height() + m_strip->GetOwnDockSite()->CalcFixedLayout(TRUE, TRUE).cy + 2);
        m_strip->RemovePane(&pane);
        m_strip->ShowStrip(false);
        pane.DestroyWindow();
    }
    CBasePane::SetEnforceMinimumSizes(saved);
}

TEST_F(AutoHideFrame, AReplacementTakesTheOldPanesPlace)
{
    // In the list: the same position; the old pane is no longer counted held.
    CDockablePane first;
    CDockablePane second;
    CDockablePane third;
    UINT id = 720;
    // The IDs run 720, 721 and 722 for first, second and third; the lookups after the replacement
    // depend on them.
    for (CDockablePane* pane : {&first, &second, &third}) {
        ASSERT_TRUE(pane->Create(L"Listed", m_frame, CRect{0, 0, 120, 40}, TRUE, id++, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                 AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE));
    }
    m_strip->AddPane(&first);
    m_strip->AddPane(&second);
    m_strip->ReplacePane(&first, &third);
    // The newcomer takes index 0 from the old pane rather than going to the end, which would give
    // second, third.
    EXPECT_EQ(m_strip->GetListedPanes(), (std::vector<CBasePane*>{&third, &second}));
    EXPECT_EQ(::GetParent(third.GetSafeHwnd()), m_strip->GetSafeHwnd());
    // The lookup by ID covers panes held in the strip: the newcomer's 722 is found and the
    // replaced pane's 720 no longer.
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(722), &third);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(720), nullptr);
    m_strip->RemovePane(&second);
    m_strip->RemovePane(&third);

    // In the dock site: the same row, each toolbar keeping its own.
    CQuenryToolBar& upper = DockToolbar(731, 2);
    CQuenryToolBar& lower = DockToolbar(732, 2);
    CQuenryToolBar& incoming = DockToolbar(733, 3);
    // Each toolbar added gets a row of its own, so the two make two rows.
    m_strip->AddPane(&upper);
    m_strip->AddPane(&lower);
    const auto& rows = m_strip->GetOwnDockSite()->GetDockSiteRowsList();
    ASSERT_EQ(rows.size(), 2U);
    m_strip->ReplacePane(&upper, &incoming);
    ASSERT_EQ(rows.size(), 2U);
    // The newcomer sits in the old toolbar's row, and the other toolbar neither moves up nor
    // shares its row.
    EXPECT_EQ(rows[0]->GetPaneList(), (std::vector<CPane*>{&incoming}));
    EXPECT_EQ(rows[1]->GetPaneList(), (std::vector<CPane*>{&lower}));
    EXPECT_EQ(incoming.GetParentDockSite(), m_strip->GetOwnDockSite());
    EXPECT_EQ(::GetParent(incoming.GetSafeHwnd()), m_strip->GetSafeHwnd());
    EXPECT_FALSE(m_strip->GetOwnDockSite()->FindPane(&upper));
    m_strip->ReleaseToolbars();
    for (CDockablePane* pane : {&first, &second, &third})
        pane->DestroyWindow();
}

TEST_F(AutoHideFrame, TheStripHasABlackBorderAndAShadowThatFadesOutward)
{
    DockToolbar(701, 2);
    HideToolbars();
    RestPointer(ClientToScreenOf(CPoint{100, 0}));
    ASSERT_TRUE(Shown());
    ::RedrawWindow(m_strip->GetSafeHwnd(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::DrainQueue();

    CRect strip;
    m_strip->GetWindowRect(&strip);
    // Three border pixels: the top left corner, the middle of the right edge and the middle of the
    // bottom edge. The last column is Width() - 1.
    for (const POINT probe :
         {POINT{0, 0}, POINT{strip.Width() - 1, strip.Height() / 2}, POINT{strip.Width() / 2, strip.Height() - 1}}) {
        // CLR_INVALID is not black, so a pixel that was never filled in cannot pass for the
        // border.
        COLORREF pixel = CLR_INVALID;
        ASSERT_TRUE(m_host->ReadWindowPixel(m_strip->GetSafeHwnd(), probe, pixel));
        EXPECT_EQ(pixel, RGB(0, 0, 0));
    }

    CAutoHidePaneFrameShadowWnd* shadow = m_strip->GetShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(::IsWindowVisible(shadow->GetSafeHwnd()));
    const int depth = shadow->GetDepth();
    // The comparison below needs two columns beside the strip; at a depth of 1 its loop would not
    // run at all.
    ASSERT_GT(depth, 1);
    CRect shadowRect;
    shadow->GetWindowRect(&shadowRect);
    // The shadow window has the strip's size and is shifted right and down by the depth, so it
    // sticks out by that much at the right and the bottom.
    EXPECT_EQ(shadowRect, CRect(strip.left + depth, strip.top + depth, strip.right + depth, strip.bottom + depth));
    // A layered window shows the picture handed to it, so the alpha is read from that picture and
    // not from the screen.
    const platform::LayeredWindowState state = platform::GetLayeredWindowState(shadow->GetSafeHwnd());
    ASSERT_NE(state.picture, nullptr);
    // Beside the strip, on its middle row, the shadow's alpha falls column by column outward.
    BITMAP picture{};
    ASSERT_NE(::GetObjectW(state.picture, sizeof(picture), &picture), 0);
    const auto* bits = static_cast<const std::uint32_t*>(picture.bmBits);
    // GetObject fills in bmBits only for a DIB section; for other bitmaps it is null.
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(picture.bmWidth, shadowRect.Width());
    const int width = picture.bmWidth;
    // Pixels are 32 bits with alpha in the top byte: 0x80000000 gives 128. Rows of 32-bit pixels
    // need no padding, so width is also the step from row to row.
    const auto alphaAt = [&](int x, int y) { return bits[y * width + x] >> 24; };
    const int y = shadowRect.Height() / 2;
    // The last depth columns are those beside the strip. With a width of 200 and a depth of 5 they
    // are 195 to 199, and the loop compares four neighbouring pairs.
    const int firstOutside = shadowRect.Width() - depth;
    for (int x = firstOutside; x + 1 < shadowRect.Width(); ++x)
        EXPECT_GT(alphaAt(x, y), alphaAt(x + 1, y)) << x;
    EXPECT_GT(alphaAt(firstOutside, y), 0U);

    m_strip->ShowStrip(false);
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindowVisible(shadow->GetSafeHwnd()));
}

TEST_F(AutoHideFrame, OnlyDisplaysOfMoreThanEightBitsAPixelGetTheShadow)
{
    // The screen format is shared state, so the original is kept for both the changed copy and the
    // restore.
    const platform::ScreenFormat saved = platform::GetScreenFormat();
    const struct {
        int bitsPerPixel;
        DWORD edge;
        bool shadow;
    } cases[] = {
        {8, CBRS_ALIGN_BOTTOM, false},
        {16, CBRS_ALIGN_LEFT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        platform::ScreenFormat format = saved;
        format.bitsPerPixel = c.bitsPerPixel;
        platform::SetScreenFormat(format);
        // The bottom and left edges have no strip yet, so this call makes one while the changed
        // format is in force; that is when the shadow is decided on.
        CAutoHidePaneFrameWnd* strip = GetAutoHideFrame(c.edge, m_frame);
        // Put back before the first assertion, so that a failure cannot leave the changed format
        // to later tests.
        platform::SetScreenFormat(saved);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->GetShadow() != nullptr, c.shadow);
        // Strips at these edges share one site ID, which is not the one the top strip's site has.
        EXPECT_EQ(strip->GetOwnDockSite()->GetDockSiteID(), frames::kAutoHideSiteId);
        EXPECT_EQ(FindAutoHideFrame(c.edge, m_frame), strip);
        strip->DestroyWindow();
        EXPECT_EQ(FindAutoHideFrame(c.edge, m_frame), nullptr);
    }
}

TEST_F(AutoHideFrame, DestroyingAStripTakesItsToolbarsDockSiteAndShadowWithIt)
{
    CQuenryToolBar& bar = DockToolbar(701, 2);
    // A second strip is made for this case, so the frame's own top strip stays whole for TearDown.
    CAutoHidePaneFrameWnd* strip = GetAutoHideFrame(CBRS_ALIGN_BOTTOM, m_frame);
    ASSERT_NE(strip, nullptr);
    strip->AddPane(&bar);
    ASSERT_EQ(strip->CountToolbars(), 1);
    // Kept only to search the manager's list later; after the strip is destroyed the pointer is
    // compared and not followed.
    const CDockSiteEx* site = strip->GetOwnDockSite();
    ASSERT_NE(strip->GetShadow(), nullptr);
    // The handle is read now because the shadow object cannot be asked once the strip is gone.
    const HWND shadow = strip->GetShadow()->GetSafeHwnd();

    strip->DestroyWindow();
    qvtest::DrainQueue();
    // The toolbar's window goes with its parent, the strip. Its C++ object still belongs to the
    // fixture.
    EXPECT_FALSE(::IsWindow(bar.GetSafeHwnd()));
    EXPECT_FALSE(::IsWindow(shadow));
    EXPECT_EQ(FindAutoHideFrame(CBRS_ALIGN_BOTTOM, m_frame), nullptr);
    auto* manager = dynamic_cast<CQuenryDockingManager*>(m_frame->GetDockingManager());
    ASSERT_NE(manager, nullptr);
    const auto& ownSites = manager->GetOwnDockSites();
    EXPECT_EQ(std::find(ownSites.begin(), ownSites.end(), site), ownSites.end());
    const auto& miniFrames = manager->GetMiniFrames();
    EXPECT_EQ(std::find(miniFrames.begin(), miniFrames.end(), strip), miniFrames.end());
}

TEST_F(AutoHideFrame, TheEdgeIsStoredAheadOfTheFrameDataAndOnlyTheFourEdgesLoad)
{
    CMemFile file;
    {
        // The archive writes its buffer out when it closes at the end of this block, so the file
        // is complete before the cases below change it.
        CArchive out(&file, CArchive::store);
        m_strip->Serialize(out);
    }
    // A stored edge must be exactly one of the four alignment flags: 3 is none of them, and top
    // and left together are two.
    const struct {
        const char* name;
        DWORD alignment;
        bool loads;
    } cases[] = {
        {"top", CBRS_ALIGN_TOP, true},
        {"left", CBRS_ALIGN_LEFT, true},
        {"bottom", CBRS_ALIGN_BOTTOM, true},
        {"three", 3, false},
        {"top and left", CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file.SeekTo(0);
        DWORD first = c.alignment;
        // The edge is the first DWORD in the file, so overwriting it changes the edge alone and
        // leaves the frame data behind it as stored.
        file.Write(&first, sizeof(first));
        file.SeekTo(0);
        // A bare object without a window is enough for loading.
        CAutoHidePaneFrameWnd loaded;
        CArchive in(&file, CArchive::load);
        if (c.loads) {
            EXPECT_NO_THROW(loaded.Serialize(in));
            EXPECT_EQ(loaded.GetAlignment(), c.alignment);
        } else {
            EXPECT_THROW(loaded.Serialize(in), CArchiveException);
            // The bad value is refused before it is taken over: the alignment keeps the 0 it
            // started with.
            EXPECT_EQ(loaded.GetAlignment(), 0U);
        }
    }
}

TEST_F(AutoHideFrame, ABarThatFloatedBeforeFloatsAgainWhereItWas)
{
    CQuenryToolBar& bar = DockToolbar(701, 2);
    const CRect floating{200, 200, 320, 240};
    ASSERT_TRUE(bar.FloatPane(floating, DM_RECT));
    qvtest::DrainQueue();
    ASSERT_TRUE(bar.IsFloating());
    // The bar comes straight from floating and not from a dock site, so floating is the place it
    // has to return to.
    m_strip->AddPane(&bar);
    qvtest::DrainQueue();
    EXPECT_EQ(m_strip->CountToolbars(), 1);
    EXPECT_FALSE(bar.IsFloating());

    m_strip->ReleaseToolbars();
    qvtest::DrainQueue();
    ASSERT_TRUE(bar.IsFloating());
    CRect now;
    bar.GetParentMiniFrame(TRUE)->GetWindowRect(&now);
    // The bar floats in a mini frame, so the position is read from that window; only the corner is
    // compared, not the size.
    EXPECT_EQ(now.TopLeft(), floating.TopLeft());
    EXPECT_FALSE(IsInAutoHidePaneFrame(&bar));
}

TEST_F(AutoHideFrame, ABarWhoseStateWasStoredInTheStripDocksAtTheFramesEdge)
{
    CQuenryToolBar& bar = DockToolbar(701, 2);
    m_strip->AddPane(&bar);
    ASSERT_EQ(m_strip->CountToolbars(), 1);
    // Storing the docking state records the site the bar lies in: the strip's own.
    bar.StoreRecentDockSiteInfo();
    // The bar's record now points at the very site it is about to leave.
    ASSERT_EQ(bar.GetRecentDockSiteInfo().m_pRecentDockBar, m_strip->GetOwnDockSite());

    m_strip->ReleaseToolbars();
    qvtest::DrainQueue();
    // Following the record would dock the bar in the strip again, so the release turns to the
    // frame's own top site instead.
    EXPECT_EQ(bar.GetParentDockSite(), TopSite());
    EXPECT_TRUE(TopSite()->FindPane(&bar));
    EXPECT_FALSE(IsInAutoHidePaneFrame(&bar));
    EXPECT_TRUE(bar.IsVisible());
}

TEST_F(AutoHideFrame, EachInterfaceThreadFindsOnlyItsOwnFramesStrip)
{
    CAutoHidePaneFrameWnd* otherStrip = nullptr;
    CAutoHidePaneFrameWnd* foundThere = nullptr;
    CAutoHidePaneFrameWnd* mainStripSeenThere = nullptr;
    // A window belongs to the thread that makes it, so the second frame is made, searched and
    // destroyed inside this thread.
    std::thread other([&] {
        auto* frame = new CFrameWndEx;
        // On failure the thread just ends; otherStrip stays null and the assertion after the join
        // reports it.
        if (!frame->Create(nullptr, L"Other", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}))
            return;
        frame->EnableDocking(CBRS_ALIGN_ANY);
        otherStrip = GetAutoHideFrame(CBRS_ALIGN_TOP, frame);
        foundThere = FindAutoHideFrame(CBRS_ALIGN_TOP, frame);
        // Stays null unless the search in this thread returned the main frame's strip.
        mainStripSeenThere = FindAutoHideFrame(CBRS_ALIGN_TOP, frame) == m_strip ? m_strip : nullptr;
        // An MFC frame window deletes its own object when it is destroyed, so there is no delete
        // here.
        frame->DestroyWindow();
        qvtest::DrainQueue();
    });
    // The results are read only after the thread has ended. By then its strip is gone, so the
    // pointers are compared and not followed.
    other.join();
    ASSERT_NE(otherStrip, nullptr);
    EXPECT_EQ(foundThere, otherStrip);
    EXPECT_NE(otherStrip, m_strip);
    EXPECT_EQ(mainStripSeenThere, nullptr);
    EXPECT_EQ(FindAutoHideFrame(CBRS_ALIGN_TOP, m_frame), m_strip);
}

// The main frame's quick-access toolbar goes to its own dock site when the strip gives it back
// without a place of its own to go to.
class AutoHideMainFrame : public framestest::MainFrameTest {
protected:
    // The docking classes and services are put in place here because the case loads its main frame
    // afterwards, and that frame makes its strip and bars through them.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        dockingtest::UseProgramDockingClasses();
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
    }
    void TearDown() override
    {
        // The base tears down first, while the services are still there; setting null then drops
        // them.
        MainFrameTest::TearDown();
        SetBarsPaneServices(nullptr);
    }
};

TEST_F(AutoHideMainFrame, TheQuickAccessToolbarGoesBackToItsDockSite)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    CAutoHidePaneFrameWnd* strip = FindAutoHideFrame(CBRS_ALIGN_TOP, frame);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(frame->GetQuickAccessToolBar(), nullptr);
    // The services give the pane that stands for the toolbar in docking; as it may be of another
    // type, the cast is checked.
    auto* quickAccess = dynamic_cast<CPane*>(GetBarsPaneServices().GetQuickAccessPane(*frame->GetQuickAccessToolBar()));
    ASSERT_NE(quickAccess, nullptr);
    // The tools panel's site, and the bar in the main frame's top quick-access site.
    CQuickAccessDockSite site(frames::kQuickAccessTopSiteId, 1);
    ASSERT_TRUE(
        site.Create(WS_CHILD | WS_VISIBLE, CRect{0, 0, 200, 30}, frame, CBRS_ALIGN_TOP, frames::kQuickAccessTopSiteId));
    // The manager has to know the site, or the release could not find it.
    ASSERT_TRUE(frame->GetDockingManager()->AddPane(&site));
    ASSERT_TRUE(frame->DockPane(quickAccess, frames::kQuickAccessMainTopSiteId));

    strip->AddPane(quickAccess);
    ASSERT_EQ(strip->CountToolbars(), 1);
    // Its record names the strip's own site (the bar was laid out there meanwhile).
    quickAccess->GetRecentDockSiteInfo().m_pRecentDockBar = strip->GetOwnDockSite();
    strip->ReleaseToolbars();
    qvtest::DrainQueue();
    EXPECT_EQ(strip->CountToolbars(), 0);
    // The bar was docked in the main frame's quick-access site but goes to this one, and its
    // record is cleared so that it no longer names the strip's site.
    EXPECT_EQ(quickAccess->GetParentDockSite(), &site);
    EXPECT_EQ(quickAccess->GetRecentDockSiteInfo().m_pRecentDockBar, nullptr);
    // The site is a local object, so the manager forgets it and the bar leaves it before it goes
    // out of scope.
    frame->GetDockingManager()->RemovePaneFromDockManager(&site, FALSE);
    site.RemovePane(quickAccess);
}

}
