// The frame's side auto-hide bars: one fixed bar per edge with its own identifier and dock site,
// collapsed and hidden while empty, showing its first pane's name turned and an arrow into the
// frame when there is room; resting the pointer on it slides that pane in once. Timers are
// driven by sending their messages.
#include "frames/docking/CAutoHideToolsPaneButton.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/docking/DockingTestSupport.h"
#include "tests/platform/mfc/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace side_bar_tests {

// A button that counts how often it was told to slide its pane in.
class CountingButton : public CMFCAutoHideButton {
public:
    // The bar makes its buttons itself from the runtime class in m_pAutoHideButtonRTS. This class
    // needs a runtime class of its own so that SetUp can put it there.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // Hiding passes through here too, with `show` FALSE, and is not counted. Both cases go on to
    // the base class, so the pane still behaves as with an ordinary button.
    void ShowAttachedWindow(BOOL show) override
    {
        if (show)
            ++slideIns;
        CMFCAutoHideButton::ShowAttachedWindow(show);
    }
    // Static because the tests never hold the button that the bar made. The count would carry over
    // from one test to the next, so SetUp sets it back to zero.
    static inline int slideIns = 0;
};
const CRuntimeClass CountingButton::kRuntimeClass =
    CreatableRuntimeClassFor<CountingButton, CMFCAutoHideButton>("SideBarTestsCountingButton");

// Gives each test a visible 800 by 600 frame with a docking manager and one empty, hidden bar at
// its left and right edges. A test usually calls DockPane and then AutoHideOnto with the bar of
// the same side. The delays, slide steps and button class are static members shared by the whole
// process, so SetUp saves them and TearDown puts them back.
class SideBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        qvtest::UseLibraryDockingClasses();
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        m_savedButtonClass = CMFCAutoHideBar::m_pAutoHideButtonRTS;
        m_savedSteps = CDockablePane::m_nSlideSteps;
        m_savedTimeOut = CDockablePane::m_nTimeOutBeforeAutoHide;
        // Far longer than a test runs, so the show timer does not elapse by itself. The tests send
        // WM_TIMER at the moment they choose, and the outcome does not depend on the machine's
        // speed.
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
        CMFCAutoHideBar::m_pAutoHideButtonRTS = RuntimeClassOf<CountingButton>();
        // With a single step a slide has no positions in between that a test would have to wait
        // for.
        CDockablePane::m_nSlideSteps = 1;
        CDockablePane::m_nTimeOutBeforeAutoHide = 600000;
        CountingButton::slideIns = 0;
        // The fixture has no delete for the frame. As an MFC frame window it deletes itself when
        // TearDown destroys its window.
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        m_manager = m_frame->GetDockingManager();
        ASSERT_NE(m_manager, nullptr);
        // As the frame makes them: both bars listed with the manager and hidden at once.
        for (const DWORD alignment : {static_cast<DWORD>(CBRS_ALIGN_LEFT), static_cast<DWORD>(CBRS_ALIGN_RIGHT)}) {
            auto* bar = new CAutoHideToolsPaneButton;
            ASSERT_TRUE(bar->Create(alignment, m_frame));
            // Makes the bar delete itself when its window is destroyed, so the fixture holds plain
            // pointers to it. Bars built on the stack must leave this flag unset.
            bar->m_bAutoDelete = TRUE;
            // The flags after the bar mean: at the tail of the list, not as an auto-hide bar, and
            // inserted for the outer edge.
            ASSERT_TRUE(m_manager->AddPane(bar, TRUE, FALSE, TRUE));
            bar->ShowWindow(SW_HIDE);
            (alignment == CBRS_ALIGN_LEFT ? m_left : m_right) = bar;
        }
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an assertion stopped SetUp, so there may be no frame
        // yet.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        // Messages left over from the destruction are handled here, while this test's delays and
        // button class still apply and before the next test starts.
        qvtest::DrainQueue();
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        CMFCAutoHideBar::m_pAutoHideButtonRTS = m_savedButtonClass;
        CDockablePane::m_nSlideSteps = m_savedSteps;
        CDockablePane::m_nTimeOutBeforeAutoHide = m_savedTimeOut;
        qvtest::UseLibraryDockingClasses();
        platform::ResetInputState();
    }
    // `side` is a bar style such as CBRS_LEFT, which holds the alignment bit and a border bit.
    // AutoHideOnto takes the bare CBRS_ALIGN_LEFT instead. A failed assertion in here leaves this
    // helper but not the calling test.
    void DockPane(const wchar_t* title, DWORD side)
    {
        // There is one pane object for the whole test, so its window must be destroyed before a
        // second call can create it again.
        ASSERT_TRUE(m_pane.Create(title, m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | side,
                                  AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_PANE_STYLE));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        m_frame->RecalcLayout();
    }
    // Unpins the docked pane onto `bar`, as the docking manager routes it.
    void AutoHideOnto(CAutoHideToolsPaneButton* bar, DWORD side)
    {
        // SetAutoHideMode returns the bar that took the pane. Getting the same bar back shows that
        // the pane went onto the one passed in and not onto another.
        ASSERT_EQ(m_pane.SetAutoHideMode(TRUE, side, bar), bar);
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }
    void Repaint(CWnd& window)
    {
        ::RedrawWindow(window.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        qvtest::DrainQueue();
    }
    // The bar's dark pixels (text and arrow ink), as client points, read from the frame's picture.
    std::vector<CPoint> InkOf(CWnd& bar) { return dockingtest::InkOf(*m_host, m_frame->m_hWnd, bar.m_hWnd); }
    // Drops the fraction: at a scale of 1.5, 15 pixels become 22, not 22.5.
    static int Scaled(int pixels) { return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale()); }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CFrameWndEx* m_frame = nullptr;
    CDockingManager* m_manager = nullptr;
    // The bars own themselves through m_bAutoDelete. A test that destroys one must stop using the
    // pointer, as the destruction test does by clearing m_right.
    CAutoHideToolsPaneButton* m_left = nullptr;
    CAutoHideToolsPaneButton* m_right = nullptr;
    CDockablePane m_pane;
    int m_savedDelay = 0;
    const CRuntimeClass* m_savedButtonClass = nullptr;
    int m_savedSteps = 0;
    int m_savedTimeOut = 0;
};

TEST_F(SideBars, EachEdgeHasItsOwnHiddenCollapsedBarWithItsOwnDockSite)
{
    struct Case {
        DWORD alignment;
        UINT id;
        CRect rect; // in the frame's client coordinates
    };
    // The expected rectangles follow the client area. At 800 by 600 the left bar is {0, 0, 0, 600}
    // and the right one {800, 0, 800, 600}: full height, no width. The top alignment has no
    // identifier of its own and takes the whole client area.
    CRect client;
    m_frame->GetClientRect(&client);
    const Case cases[] = {
        {CBRS_ALIGN_LEFT, 59413, CRect{0, 0, 0, client.bottom}},
        {CBRS_ALIGN_RIGHT, 59414, CRect{client.right, 0, client.right, client.bottom}},
        {CBRS_ALIGN_TOP, 0, client},
    };
    for (const Case& c : cases) {
        // These bars are separate from the two made in SetUp and live on the stack, which is why
        // m_bAutoDelete is not set on them.
        CAutoHideToolsPaneButton bar;
        ASSERT_TRUE(bar.Create(c.alignment, m_frame)) << c.alignment;
        EXPECT_EQ(static_cast<UINT>(bar.GetDlgCtrlID()), c.id) << c.alignment;
        EXPECT_EQ(bar.GetCurrentAlignment(), c.alignment);
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_EQ(bar.GetStyle() & (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
                  static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
        CRect rect;
        bar.GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        EXPECT_EQ(rect, c.rect) << c.alignment;
        wchar_t className[64] = {};
        ::GetClassNameW(bar.m_hWnd, className, 64);
        EXPECT_EQ(std::wstring(className), L"Afx:DockPane");
        ASSERT_NE(bar.GetParentDockSite(), nullptr);
        // The site must be the one inside this very bar, not one shared with the frame's other
        // panes.
        EXPECT_EQ(bar.GetParentDockSite(), &bar.GetOwnDockSite());
        EXPECT_NE(bar.GetOwnDockSite().m_hWnd, nullptr);
        EXPECT_EQ(bar.GetOwnDockSite().GetCurrentAlignment(), c.alignment);
        EXPECT_FALSE(bar.IsDragMode());
        EXPECT_FALSE(bar.IsAccessibilityCompatible());
        // The window has to go before the bar leaves scope at the end of the turn.
        bar.DestroyWindow();
    }
    CAutoHideToolsPaneButton orphan;
    EXPECT_FALSE(orphan.Create(CBRS_ALIGN_LEFT, nullptr));
}

TEST_F(SideBars, UnpinningShowsTheBarAsWideAsTheTurnedTextAndRemovingTheLastPaneHidesIt)
{
    // An empty bar reports no width, which is what collapses it in the layout. The length is the
    // same 32767 with and without a pane.
    EXPECT_EQ(m_left->CalcFixedLayout(FALSE, FALSE), (CSize{0, 32767}));
    DockPane(L"Tools", CBRS_LEFT);
    AutoHideOnto(m_left, CBRS_ALIGN_LEFT);
    EXPECT_TRUE(m_left->IsWindowVisible());
    EXPECT_FALSE(m_right->IsWindowVisible());
    // The name is turned, so the height of its text lies across the bar and sets the width, with
    // two scaled pixels added.
    const int width = GetGlobalData().GetTextHeight(FALSE) + Scaled(2);
    EXPECT_EQ(m_left->CalcFixedLayout(FALSE, FALSE), (CSize{width, 32767}));
    CRect rect;
    m_left->GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), width);

    m_left->UnSetAutoHideMode(&m_pane);
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    EXPECT_TRUE(m_left->GetButtons().empty());
    EXPECT_FALSE(m_left->IsWindowVisible());
    EXPECT_EQ(m_left->CalcFixedLayout(FALSE, FALSE).cx, 0);
    // The bar stays with the manager for the next unpinning.
    const auto& panes = m_manager->GetPaneList();
    EXPECT_NE(std::find(panes.begin(), panes.end(), m_left), panes.end());
    // The pane has already left the bar, so a second removal finds nothing and says so.
    EXPECT_FALSE(m_left->RemoveAutoHideWindow(&m_pane));
}

TEST_F(SideBars, TwoMovesWithinTheShowDelayStartOneSlideIn)
{
    DockPane(L"Tools", CBRS_LEFT);
    AutoHideOnto(m_left, CBRS_ALIGN_LEFT);
    ASSERT_FALSE(m_pane.IsVisible());
    // Anywhere over the bar counts, also below its button.
    m_left->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(2, 500));
    EXPECT_TRUE(m_left->IsReadyToDisplay());
    m_left->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(3, 510));
    // The first timer message uses up the pending request and slides the pane in. The second finds
    // nothing pending, so the count stays at one although two moves and two timer messages
    // arrived.
    m_left->SendMessage(WM_TIMER, CMFCAutoHideBar::kShowTimerId, 0);
    m_left->SendMessage(WM_TIMER, CMFCAutoHideBar::kShowTimerId, 0);
    EXPECT_EQ(CountingButton::slideIns, 1);
    EXPECT_FALSE(m_left->IsReadyToDisplay());

    // A move while the pane shows starts nothing.
    ::ShowWindow(m_pane.m_hWnd, SW_SHOWNA);
    ASSERT_TRUE(m_pane.IsVisible());
    m_left->SendMessage(WM_MOUSEMOVE, 0, MAKELONG(2, 20));
    EXPECT_FALSE(m_left->IsReadyToDisplay());
}

TEST_F(SideBars, ATimerWithoutAMoveSlidesNothingIn)
{
    DockPane(L"Tools", CBRS_LEFT);
    AutoHideOnto(m_left, CBRS_ALIGN_LEFT);
    // The timer message alone must not be enough: no move has made the bar ready to display.
    m_left->SendMessage(WM_TIMER, CMFCAutoHideBar::kShowTimerId, 0);
    EXPECT_EQ(CountingButton::slideIns, 0);
    EXPECT_FALSE(m_pane.IsVisible());
}

TEST_F(SideBars, AClickFocusesThePane)
{
    DockPane(L"Tools", CBRS_LEFT);
    AutoHideOnto(m_left, CBRS_ALIGN_LEFT);
    // Puts the focus on the frame first, so that finding it in the pane afterwards can only come
    // from the click.
    m_frame->SetFocus();
    m_left->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 300));
    const HWND focus = ::GetFocus();
    // The pane may hand the focus on to a child window, which counts as well.
    EXPECT_TRUE(focus == m_pane.m_hWnd || ::IsChild(m_pane.m_hWnd, focus));
}

TEST_F(SideBars, TheOwnDockSiteFollowsTheOuterEdgeWithNoWidth)
{
    struct Case {
        bool left;
        int expectedX;
    };
    // The bar is moved to x 10 to 34, 24 pixels wide. The left bar's site lies on its left edge at
    // 10, the right bar's on its right edge at 34.
    const Case cases[] = {{true, 10}, {false, 10 + 24}};
    for (const Case& c : cases) {
        CAutoHideToolsPaneButton* bar = c.left ? m_left : m_right;
        ASSERT_TRUE(bar->MoveBar(nullptr, CRect{10, 20, 34, 420}, SWP_NOZORDER));
        CRect site;
        bar->GetOwnDockSite().GetWindowRect(&site);
        m_frame->ScreenToClient(&site);
        EXPECT_EQ(site, (CRect{c.expectedX, 20, c.expectedX, 420}));
    }
}

TEST_F(SideBars, SlidingPutsThePaneAboveTheBar)
{
    DockPane(L"Tools", CBRS_LEFT);
    AutoHideOnto(m_left, CBRS_ALIGN_LEFT);
    // Called directly, without a move or a timer, so the test looks at the stacking order alone.
    m_left->SetActiveInGroup(TRUE);
    // The bar lies below every sibling but its own dock site, which follows it down; the pane
    // lies first.
    EXPECT_EQ(::GetWindow(m_left->m_hWnd, GW_HWNDNEXT), m_left->GetOwnDockSite().m_hWnd);
    EXPECT_EQ(::GetWindow(m_left->m_hWnd, GW_HWNDLAST), m_left->GetOwnDockSite().m_hWnd);
    EXPECT_EQ(::GetWindow(m_pane.m_hWnd, GW_HWNDFIRST), m_pane.m_hWnd);
}

TEST_F(SideBars, DestroyingTheBarLeavesTheManagerAndTakesItsDockSite)
{
    // Taken beforehand because the site is part of the bar and goes away with it.
    HWND site = m_right->GetOwnDockSite().m_hWnd;
    ASSERT_NE(site, nullptr);
    CAutoHideToolsPaneButton* bar = m_right;
    m_right = nullptr;
    bar->DestroyWindow(); // deletes the bar
    EXPECT_FALSE(::IsWindow(site));
    const auto& panes = m_manager->GetPaneList();
    EXPECT_EQ(std::find(panes.begin(), panes.end(), static_cast<CBasePane*>(bar)), panes.end());
}

// The bar's picture: the first pane's name turned to run downwards inside the button at the top,
// and a large arrow into the frame while the bar is more than three button lengths tall.
TEST_F(SideBars, TheBarShowsTheTurnedNameAndTheArrowWhenThereIsRoom)
{
    struct Case {
        const wchar_t* title;
        DWORD side;
        bool arrow;
    };
    // The arrow column follows from the height. In a bar 600 pixels tall the button must be
    // shorter than 200 for the arrow to appear, which the long name exceeds. The empty name
    // expects no ink of either kind.
    const Case cases[] = {
        {L"Tools", CBRS_ALIGN_LEFT, true},
        {L"Tools", CBRS_ALIGN_RIGHT, true},
        {L"A tools panel whose name is far too long for an arrow", CBRS_ALIGN_LEFT, false},
        {L"", CBRS_ALIGN_LEFT, false},
    };
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << shot);
        DockPane(c.title, c.side == CBRS_ALIGN_LEFT ? CBRS_LEFT : CBRS_RIGHT);
        CAutoHideToolsPaneButton* bar = c.side == CBRS_ALIGN_LEFT ? m_left : m_right;
        AutoHideOnto(bar, c.side);
        Repaint(*m_frame);
        const std::string name = "side-bar-" + std::to_string(shot++) + ".png";
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram(name.c_str()), error))
            << error;

        CRect client;
        bar->GetClientRect(&client);
        const std::vector<CPoint> ink = InkOf(*bar);
        if (*c.title == L'\0') {
            EXPECT_TRUE(ink.empty()); // background only
        } else {
            // The button's lower end divides the ink: what lies above it is text, what lies below
            // it is the arrow.
            const int buttonBottom = dockingtest::FirstButtonLength(*bar, c.title);
            const dockingtest::SideBarInk text = dockingtest::SplitSideBarInk(ink, client, buttonBottom);
            // Stops here when no text was found, since the extents compared below would then mean
            // nothing.
            ASSERT_LT(text.top, text.bottom);
            // Turned: the ink runs down the bar, longer than it is wide, inside the button.
            EXPECT_GT(text.bottom - text.top, 2 * (text.right - text.left));
            // The text starts 15 scaled pixels down the bar, with one pixel allowed for rounding.
            // At a scale of 1 the first ink may lie at 14.
            EXPECT_GE(text.top, Scaled(15) - 1);
            EXPECT_LE(text.bottom, buttonBottom);
            EXPECT_GE(text.left, 0);
            EXPECT_LT(text.right, client.right);
            EXPECT_EQ(text.below > 0, c.arrow);
        }
        // Each turn uses the same pane and may use the same bar, so the pane is taken off the bar
        // and its window destroyed before DockPane creates it anew.
        bar->UnSetAutoHideMode(&m_pane);
        EXPECT_TRUE(bar->GetButtons().empty());
        m_pane.DestroyWindow();
        qvtest::DrainQueue();
    }
}

// Registered at start-up, the bars are what every frame makes at its two edges.
class SideBarsOfFrames : public framestest::FrameTest {};

TEST_F(SideBarsOfFrames, AFrameMakesOneHiddenBarPerEdgeListedWithItsManager)
{
    // Must come before the frame is loaded, because the frame makes its bars from what is
    // registered at that time.
    frames::RegisterFrameServices();
    framestest::TestFrame* frame = LoadTestFrame(128, 3);
    ASSERT_NE(frame, nullptr);
    CDockingManager* manager = frame->GetDockingManager();
    ASSERT_NE(manager, nullptr);
    std::vector<UINT> ids;
    for (CBasePane* pane : manager->GetPaneList()) {
        if (auto* bar = dynamic_cast<CAutoHideToolsPaneButton*>(pane); bar != nullptr) {
            ids.push_back(static_cast<UINT>(bar->GetDlgCtrlID()));
            EXPECT_FALSE(bar->IsWindowVisible());
            EXPECT_EQ(bar->GetParent(), frame);
        }
    }
    // The order in the manager's list is not under test. After sorting, the comparison also fails
    // on a missing, repeated or additional bar.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<UINT>{CAutoHideToolsPaneButton::kLeftBarId, CAutoHideToolsPaneButton::kRightBarId}));
    m_fakes.InstallBarsPanes();
}

}
