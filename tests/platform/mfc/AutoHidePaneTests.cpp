// Auto-hidden panes: pinning puts a button on a bar at the pane's edge and gives its room to the
// client; hovering slides the pane in over the slide steps, leaving it slides it back; pinning
// again docks it where it lay. Timers are driven by sending their messages.
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CMFCAutoHideBar.h"
#include "platform/mfc/docking/CMFCAutoHideButton.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "tests/TestProgramPaths.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace auto_hide_pane_tests {

// Used both to create the panes and to work out expected rectangles, so a change here moves both
// together.
constexpr int kPaneWidth = 200;
constexpr int kBottomHeight = 100;

using qvtest::DrainQueue;

// Runs before and after each test, because a test may replace one of the docking classes and that
// choice would reach the tests that follow.
void UseLibraryClasses()
{
    qvtest::UseLibraryDockingClasses();
}

// The rectangle of `window` in the frame's client coordinates (the frame lies at the origin).
CRect PlaceOf(const CWnd& window)
{
    // Screen coordinates serve unchanged because MakeFrame creates a popup without caption or
    // border at 0,0. A frame placed or styled otherwise would shift the rectangles the tests
    // expect.
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// A bar of the program's, one per frame, that the manager below always hands out.
class FixedBarManager : public CDockingManager {
public:
    // The frame makes its docking manager from a registered runtime class, so this subclass needs
    // one of its own to be chosen.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Notes both arguments and then hands the library's version its own bar in place of the one
    // suggested. With no bar set it answers null and the library is not asked at all.
    CMFCAutoHideBar* AutoHidePane(CDockablePane* pane, CMFCAutoHideBar* currentBar) override
    {
        asked.push_back(pane);
        givenBars.push_back(currentBar);
        return fixedBar != nullptr ? CDockingManager::AutoHidePane(pane, fixedBar) : nullptr;
    }
    // Borrowed, not owned: the test creates the bar and leaves its deletion to the bar itself.
    CMFCAutoHideBar* fixedBar = nullptr;
    // Filled together with givenBars, so the same index in both belongs to the same call.
    std::vector<CDockablePane*> asked;
    std::vector<CMFCAutoHideBar*> givenBars;
};
const CRuntimeClass FixedBarManager::kRuntimeClass =
    CreatableRuntimeClassFor<FixedBarManager, CDockingManager>("FixedBarManager");

// Asks its own say on auto-hiding.
class RefusingPane : public CDockablePane {
public:
    // The refusal lies in this override alone, so it holds even for a pane created with the
    // default options, auto-hide included.
    BOOL CanAutoHide() const override { return FALSE; }
};

// Slides back even while it holds the focus: it asks the library's test with its active flag
// cleared, and takes the flag back when the test keeps it.
class FocusIgnoringPane : public CDockablePane {
public:
    // The library's test keeps an active pane open, so clearing the flag leaves the pointer to
    // decide. If the answer is to slide, the flag stays cleared and the pane goes away inactive.
    // If the pane stays, it gets its earlier flag back.
    BOOL CheckStopSlideCondition(BOOL direction) override
    {
        const BOOL active = IsActive();
        // Recorded before the flag is cleared, so a test can see what the pane held when it was
        // asked.
        seenActive.push_back(active);
        SetActive(FALSE);
        const BOOL slides = CDockablePane::CheckStopSlideCondition(direction);
        if (slides == FALSE)
            SetActive(active);
        return slides;
    }
    std::vector<BOOL> seenActive;
};

class AutoHidePane : public ::testing::Test {
protected:
    // The slide settings are static members shared by all panes and bars, so they are saved here
    // and put back in TearDown.
    void SetUp() override
    {
        platform::ResetInputState();
        UseLibraryClasses();
        // Only the messages the tests send move the timers on.
        m_savedSteps = CDockablePane::m_nSlideSteps;
        m_savedStepTime = CDockablePane::m_nSlideDefaultTimeOut;
        m_savedTimeOut = CDockablePane::m_nTimeOutBeforeAutoHide;
        m_savedDelay = CMFCAutoHideBar::m_nShowAHWndDelay;
        // Three steps keep a slide short enough to check position by position.
        CDockablePane::m_nSlideSteps = 3;
        // Ten minutes, far longer than a test runs, so a real timer does not fire between two
        // steps sent by hand.
        CDockablePane::m_nSlideDefaultTimeOut = 600000;
        CDockablePane::m_nTimeOutBeforeAutoHide = 600000;
        CMFCAutoHideBar::m_nShowAHWndDelay = 600000;
    }
    void TearDown() override
    {
        // The frame is null if the test never made one. Its window goes while the panes, members
        // of the fixture, still exist, because members are destroyed only after TearDown.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        // Messages still queued are handled now and not left for the next test.
        DrainQueue();
        CDockablePane::m_nSlideSteps = m_savedSteps;
        CDockablePane::m_nSlideDefaultTimeOut = m_savedStepTime;
        CDockablePane::m_nTimeOutBeforeAutoHide = m_savedTimeOut;
        CMFCAutoHideBar::m_nShowAHWndDelay = m_savedDelay;
        UseLibraryClasses();
        platform::ResetInputState();
    }
    void MakeFrame()
    {
        m_frame = new CFrameWndEx;
        // A popup of exactly 800 by 600 at the origin: these numbers return as the right and
        // bottom edges in the expected rectangles.
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        // The manager belongs to the frame and is not to be used once the frame is gone.
        m_manager = m_frame->GetDockingManager();
    }
    // The height of 300 applies only until docking: docked at the left, the pane fills the height
    // of the frame, which is why later checks expect 600.
    void DockLeftPane(DWORD options = AFX_DEFAULT_PANE_STYLE)
    {
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, kPaneWidth, 300}, TRUE, 501,
                                  WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_CBRS_REGULAR_TABS, options));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        // The layout is worked out at once, so that a test can read places straight after this
        // call.
        m_frame->RecalcLayout();
    }
    void DockBottomPane()
    {
        ASSERT_TRUE(m_bottom.Create(L"Report", m_frame, RECT{0, 0, 300, kBottomHeight}, TRUE, 502,
                                    WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
        // This pane may dock at the bottom only, unlike the left one.
        m_bottom.EnableDocking(CBRS_ALIGN_BOTTOM);
        ASSERT_TRUE(m_frame->DockPane(&m_bottom));
        m_frame->RecalcLayout();
    }
    // The screen centre of the pane's button on `bar`.
    static POINT ButtonCentre(CMFCAutoHideBar* bar, const CDockablePane& pane)
    {
        // Button rectangles are set when the bar lays out its buttons, so that is done before one
        // is read.
        bar->RepositionButtons();
        const CMFCAutoHideButton* button = bar->FindButton(&pane);
        // The helper returns a value and so cannot use ASSERT. A missing button is reported, and
        // an empty rectangle is used in place of following a null pointer.
        EXPECT_NE(button, nullptr);
        CRect rect = button != nullptr ? button->GetRect() : CRect{};
        bar->ClientToScreen(&rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // Sent and not posted, so the step has been carried out by the time the call returns.
    static void SendTimer(CWnd& window, UINT_PTR id) { window.SendMessage(WM_TIMER, id, 0); }
    // Worked out from the current font and scale, so the tests do not depend on a fixed thickness
    // in pixels.
    static int BarThickness() { return GetGlobalData().GetTextHeight(FALSE) + static_cast<int>(2 * GetGlobalData().GetInterfaceScale()); }

    CFrameWndEx* m_frame = nullptr;
    CDockingManager* m_manager = nullptr;
    CDockablePane m_pane;
    CDockablePane m_bottom;
    int m_savedSteps = 0;
    int m_savedStepTime = 0;
    int m_savedTimeOut = 0;
    int m_savedDelay = 0;
};

TEST_F(AutoHidePane, PinningPutsOneButtonOnANewBarAtThePanesEdgeAndGivesItsRoomToTheClient)
{
    MakeFrame();
    DockLeftPane();
    // Docked, the client begins to the right of the pane and its divider.
    EXPECT_EQ(m_manager->GetClientAreaBounds(), (CRect{kPaneWidth + CPaneDivider::m_nDefaultWidth, 0, 800, 600}));

    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(m_pane.IsAutoHideMode());
    EXPECT_EQ(m_pane.GetAutoHideBar(), bar);
    EXPECT_EQ(bar->GetCurrentAlignment(), CBRS_ALIGN_LEFT);
    ASSERT_EQ(bar->GetButtons().size(), 1u);
    EXPECT_EQ(bar->GetButtons()[0]->GetAutoHideWindow(), &m_pane);
    EXPECT_EQ(bar->GetButtons()[0]->GetRuntimeClass(), RuntimeClassOf<CMFCAutoHideButton>());
    // The bar is docked like other panes, which is how it comes to take room from the client.
    EXPECT_NE(bar->GetParentDockSite(), nullptr);
    EXPECT_FALSE(bar->IsDragMode());
    EXPECT_FALSE(bar->IsAccessibilityCompatible());

    // The bar and the divider are listed for auto-hide; the divider carries the mark.
    const auto& autoHide = m_manager->GetAutoHideBars();
    // Pinning keeps the pane's own divider and marks it, so the divider is there again when the
    // pane slides in or is docked.
    CPaneDivider* divider = m_pane.GetDefaultPaneDivider();
    ASSERT_NE(divider, nullptr);
    EXPECT_TRUE(divider->IsAutoHideMode());
    EXPECT_NE(std::find(autoHide.begin(), autoHide.end(), bar), autoHide.end());
    EXPECT_NE(std::find(autoHide.begin(), autoHide.end(), divider), autoHide.end());

    const int thickness = BarThickness();
    EXPECT_TRUE(bar->IsWindowVisible());
    // Pane and divider are both hidden, and the bar alone takes room at this edge.
    EXPECT_FALSE(m_pane.IsVisible());
    EXPECT_FALSE(divider->IsWindowVisible());
    EXPECT_EQ(PlaceOf(*bar).left, 0);
    EXPECT_EQ(PlaceOf(*bar).Width(), thickness);
    // The client's left edge moves back from the pane's width plus divider to the thickness of the
    // bar.
    EXPECT_EQ(m_manager->GetClientAreaBounds(), (CRect{thickness, 0, 800, 600}));
    // Asking again answers the same bar and changes nothing.
    EXPECT_EQ(m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), bar);
    // A second button for the same pane would show here.
    EXPECT_EQ(bar->GetButtons().size(), 1u);
}

TEST_F(AutoHidePane, TheBarPaintsItsButtonThroughTheVisualManager)
{
    MakeFrame();
    DockLeftPane();
    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    // RDW_UPDATENOW paints before the call returns, so the pixels read below belong to the bar as
    // it stands after pinning.
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    // Screenshots and pixels come from the headless display, so the test cannot go on with another
    // host.
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(m_frame->m_hWnd, qvtest::BesideThisProgram("auto-hide-bar.png"), error)) << error;
    bar->RepositionButtons();
    const CRect button = bar->FindButton(&m_pane)->GetRect();
    // The button is framed in bar shadow and filled with bar face; below it lies the bar.
    const auto pixel = [&](int x, int y) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_frame->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };
    const CGlobalData& data = GetGlobalData();
    // Taken on the button's outermost column, while the next point lies one pixel further in and
    // near the lower end, clear of the title.
    EXPECT_EQ(pixel(button.left, button.top + 5), data.clrBarShadow);
    EXPECT_EQ(pixel(button.left + 1, button.bottom - 3), data.clrBarFace);
    // On an upright bar the button's length runs downwards, so its height has to equal the cy of
    // its size.
    EXPECT_EQ(button.Height(), bar->FindButton(&m_pane)->GetSize().cy);
    EXPECT_EQ(pixel(button.left + 1, button.bottom + 20), data.clrBarFace);
    // The title runs down the button between its margins, in bar text: its smoothed glyphs
    // blend the text colour into the face, the darkest of them in the text colour itself.
    int ink = 0;
    int solid = 0;
    // Leaves out 15 pixels at each end and the outer column on both sides, so the frame is not
    // counted as text.
    for (int y = button.top + 15; y < button.bottom - 15; ++y) {
        for (int x = button.left + 1; x < button.right - 1; ++x) {
            ink += pixel(x, y) != data.clrBarFace ? 1 : 0;
            solid += pixel(x, y) == data.clrBarText ? 1 : 0;
        }
    }
    // Low limits on purpose: the number of inked pixels depends on the font, and the test asks
    // only that a title is drawn.
    EXPECT_GT(ink, 20);
    EXPECT_GT(solid, 0);
}

TEST_F(AutoHidePane, HoverSlidesThePaneInOverTheStepsAndLeavingSlidesItBack)
{
    MakeFrame();
    DockLeftPane();
    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    const int edge = BarThickness();

    // Hovering does not show the pane yet. It makes the bar ready, and the pane comes when the
    // show timer is handled.
    qvtest::InjectMouse(platform::InputKind::MouseMove, ButtonCentre(bar, m_pane));
    DrainQueue();
    EXPECT_TRUE(bar->IsReadyToDisplay());
    EXPECT_FALSE(m_pane.IsVisible());
    SendTimer(*bar, CMFCAutoHideBar::kShowTimerId);
    EXPECT_FALSE(bar->IsReadyToDisplay());
    ASSERT_TRUE(m_pane.IsVisible());
    EXPECT_TRUE(m_pane.IsSliding());
    EXPECT_FALSE(m_pane.IsHiding());

    // 200 pixels in three steps: 66, 133, then all of it, from behind the bar over the client.
    const int shownAtStep[] = {0, 66, 133, 200};
    // Before the first step the pane is already visible but has its right edge at the bar's inner
    // edge, so none of it lies over the client.
    EXPECT_EQ(PlaceOf(m_pane), (CRect{edge - kPaneWidth, 0, edge, 600}));
    for (int step = 1; step <= 3; ++step) {
        SendTimer(m_pane, CDockablePane::kSlideTimerId);
        const int right = edge + shownAtStep[step];
        // The pane moves as a whole and keeps its width: the right edge advances and the left
        // follows 200 pixels behind it.
        EXPECT_EQ(PlaceOf(m_pane), (CRect{right - kPaneWidth, 0, right, 600})) << "step " << step;
    }
    EXPECT_FALSE(m_pane.IsSliding());
    CPaneDivider* divider = m_pane.GetDefaultPaneDivider();
    // The divider appears when the slide has ended, and it goes again as soon as the pane starts
    // to leave.
    EXPECT_TRUE(divider->IsWindowVisible());
    EXPECT_EQ(PlaceOf(*divider), (CRect{edge + kPaneWidth, 0, edge + kPaneWidth + CPaneDivider::m_nDefaultWidth, 600}));
    // The client keeps its room: the pane lies over it.
    EXPECT_EQ(m_manager->GetClientAreaBounds(), (CRect{edge, 0, 800, 600}));

    // While the pointer rests on the pane the time-out keeps it.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{edge + 50, 300});
    DrainQueue();
    SendTimer(m_pane, CDockablePane::kAutoHideTimerId);
    EXPECT_FALSE(m_pane.IsSliding());
    EXPECT_TRUE(m_pane.IsVisible());

    // Once it has left, the next time-out slides it back in the same steps.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{600, 300});
    DrainQueue();
    SendTimer(m_pane, CDockablePane::kAutoHideTimerId);
    EXPECT_TRUE(m_pane.IsSliding());
    EXPECT_TRUE(m_pane.IsHiding());
    EXPECT_FALSE(divider->IsWindowVisible());
    // Two steps are compared, leaving 133 and then 66 pixels showing. The third hides the pane, so
    // its state is checked in place of a rectangle.
    for (int step = 1; step <= 2; ++step) {
        SendTimer(m_pane, CDockablePane::kSlideTimerId);
        const int right = edge + shownAtStep[3 - step];
        EXPECT_EQ(PlaceOf(m_pane), (CRect{right - kPaneWidth, 0, right, 600})) << "step " << step;
    }
    SendTimer(m_pane, CDockablePane::kSlideTimerId);
    EXPECT_FALSE(m_pane.IsVisible());
    EXPECT_FALSE(m_pane.IsSliding());
    EXPECT_FALSE(m_pane.IsHiding());
    // Sliding back does not unpin: the pane can be called in again from its button.
    EXPECT_TRUE(m_pane.IsAutoHideMode());
}

TEST_F(AutoHidePane, APressOnTheButtonShowsThePaneAtOnceWithTheFocus)
{
    MakeFrame();
    DockLeftPane();
    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    // No timer message is sent here, so the pane has to be shown by the press itself, without the
    // delay and the slide steps.
    qvtest::InjectClick(ButtonCentre(bar, m_pane));
    DrainQueue();
    EXPECT_TRUE(m_pane.IsVisible());
    EXPECT_FALSE(m_pane.IsSliding());
    EXPECT_EQ(PlaceOf(m_pane), (CRect{BarThickness(), 0, BarThickness() + kPaneWidth, 600}));
    EXPECT_EQ(::GetFocus(), m_pane.m_hWnd);
    // With the focus it stays, wherever the pointer is.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{600, 300});
    DrainQueue();
    // The same pointer position made the pane without the focus slide back in the hover test, so
    // here the focus is what keeps it.
    SendTimer(m_pane, CDockablePane::kAutoHideTimerId);
    EXPECT_FALSE(m_pane.IsSliding());
}

TEST_F(AutoHidePane, APaneDecidesAtTheTimeOutWhetherItSlidesBackWithTheFocusInIt)
{
    MakeFrame();
    struct Case {
        const char* name;
        POINT pointer;
        bool slides;
    };
    const Case cases[] = {
        {"the pointer left it", POINT{600, 300}, true},
        {"the pointer rests on it", POINT{BarThickness() + 50, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pane for each case, so the record of what it saw starts empty.
        FocusIgnoringPane pane;
        ASSERT_TRUE(
            pane.Create(L"Tools", m_frame, RECT{0, 0, kPaneWidth, 300}, TRUE, 512, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&pane));
        CMFCAutoHideBar* bar = pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
        ASSERT_NE(bar, nullptr);
        // A click and not a hover, because the case needs the pane to have the focus.
        qvtest::InjectClick(ButtonCentre(bar, pane));
        DrainQueue();
        ASSERT_TRUE(pane.IsVisible());
        ASSERT_EQ(::GetFocus(), pane.m_hWnd);

        qvtest::InjectMouse(platform::InputKind::MouseMove, c.pointer);
        DrainQueue();
        SendTimer(pane, CDockablePane::kAutoHideTimerId);
        // The time-out noted the focus before it asked.
        EXPECT_EQ(pane.seenActive, std::vector<BOOL>{TRUE});
        // Comparing with FALSE turns the BOOL into a bool, which can then be matched with the
        // table's answer.
        EXPECT_EQ(pane.IsHiding() != FALSE, c.slides);
        // The flag comes back only where the pane stayed, as the override arranges it.
        EXPECT_EQ(pane.IsActive() != FALSE, !c.slides);
        // The focus moves to the frame before the pane that holds it is destroyed.
        m_frame->SetFocus();
        pane.DestroyWindow();
    }
}

TEST_F(AutoHidePane, PinningAgainDocksThePaneWhereItLayWithItsDivider)
{
    MakeFrame();
    DockLeftPane();
    DockBottomPane();
    // Places are noted while both panes are docked, so that the return can be checked against the
    // real layout and not against computed numbers.
    const CRect paneBefore = PlaceOf(m_pane);
    const CRect bottomBefore = PlaceOf(m_bottom);
    const CRect clientBefore = m_manager->GetClientAreaBounds();
    CPaneDivider* divider = m_pane.GetDefaultPaneDivider();

    CMFCAutoHideBar* bar = m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    // The bottom pane takes the whole width beside the bar.
    EXPECT_EQ(PlaceOf(m_bottom).left, BarThickness());

    // The caption's pin button toggles: here through the pane's own step.
    EXPECT_EQ(m_pane.SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT), nullptr);
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    // The very same divider has to serve again. A new one would leave the pointer held from before
    // out of date.
    EXPECT_EQ(m_pane.GetDefaultPaneDivider(), divider);
    EXPECT_FALSE(divider->IsAutoHideMode());
    EXPECT_TRUE(m_pane.IsVisible());
    // The left pane returns to its former place, and with it the bottom pane and the client give
    // back the room they had gained.
    EXPECT_EQ(PlaceOf(m_pane), paneBefore);
    EXPECT_EQ(PlaceOf(m_bottom), bottomBefore);
    EXPECT_EQ(m_manager->GetClientAreaBounds(), clientBefore);
    // The bar the manager made for the pane goes with its last button.
    EXPECT_TRUE(m_manager->GetAutoHideBars().empty());
}

TEST_F(AutoHidePane, TheCaptionsPinButtonPinsAndUnpins)
{
    MakeFrame();
    DockLeftPane();
    const CMFCCaptionButton* pin = m_pane.FindButtonByHit(AFX_HTPIN);
    ASSERT_NE(pin, nullptr);
    // Looks the button up anew at each press, because pinning makes the caption buttons again and
    // an earlier pointer would be stale. The button's rectangle is relative to the window, so the
    // window's corner is added to reach screen coordinates.
    const auto pressPin = [this] {
        const CMFCCaptionButton* button = m_pane.FindButtonByHit(AFX_HTPIN);
        CRect window;
        m_pane.GetWindowRect(&window);
        const CRect rect = button->GetRect();
        const POINT centre{window.left + (rect.left + rect.right) / 2, window.top + (rect.top + rect.bottom) / 2};
        qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
        qvtest::InjectClick(centre);
        DrainQueue();
    };
    pressPin();
    ASSERT_TRUE(m_pane.IsAutoHideMode());
    // Pinning hid the pane, and its caption button can be clicked only while it shows. FALSE asks
    // for no slide, so it is visible without timer messages.
    m_pane.Slide(TRUE, FALSE);
    ASSERT_TRUE(m_pane.IsVisible());
    pressPin();
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    EXPECT_EQ(PlaceOf(m_pane), (CRect{0, 0, kPaneWidth, 600}));
}

TEST_F(AutoHidePane, AProgramsAutoHidePaneChoosesTheBarAndTheLastButtonGoingHidesIt)
{
    // Has to come before MakeFrame, since the frame creates its manager from the class registered
    // at that moment.
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<FixedBarManager>());
    MakeFrame();
    auto* manager = dynamic_cast<FixedBarManager*>(m_manager);
    // Confirms that the replacement took effect before the test relies on the manager's records.
    ASSERT_NE(manager, nullptr);
    auto* fixed = new CMFCAutoHideBar;
    fixed->SetPaneAlignment(CBRS_ALIGN_LEFT);
    ASSERT_TRUE(fixed->Create(nullptr, WS_CHILD | CBRS_ALIGN_LEFT, CRect{}, m_frame, 59413, 0));
    // The bar deletes itself along with its window, so the test holds a plain pointer and never
    // deletes it.
    fixed->m_bAutoDelete = TRUE;
    ASSERT_TRUE(m_manager->AddPane(fixed, TRUE, FALSE, TRUE));
    // Set before the pane is pinned, as the manager refuses to auto-hide while it has no bar to
    // give.
    manager->fixedBar = fixed;
    DockLeftPane();

    EXPECT_EQ(m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), fixed);
    ASSERT_EQ(manager->asked.size(), 1u);
    EXPECT_EQ(manager->asked[0], &m_pane);
    // The pane was on no bar before, so there was none to suggest to the manager.
    EXPECT_EQ(manager->givenBars[0], nullptr);
    EXPECT_TRUE(fixed->IsWindowVisible());
    EXPECT_EQ(fixed->GetVisibleCount(), 1);

    // Taken off through the bar this time and not through the pane. Both ways end the pane's
    // auto-hide state.
    fixed->UnSetAutoHideMode(&m_pane);
    EXPECT_FALSE(m_pane.IsAutoHideMode());
    EXPECT_TRUE(fixed->GetButtons().empty());
    // A bar the program supplied is hidden when its last button goes, whereas one the manager made
    // is dropped from the list.
    EXPECT_FALSE(fixed->IsWindowVisible());
    // The program's bar stays with the manager.
    EXPECT_NE(std::find(m_manager->GetPaneList().begin(), m_manager->GetPaneList().end(), fixed),
              m_manager->GetPaneList().end());
    EXPECT_EQ(m_manager->GetClientAreaBounds().left, kPaneWidth + CPaneDivider::m_nDefaultWidth);
}

TEST_F(AutoHidePane, APaneThatMayNotAutoHideStaysDockedAndAnswersNoBar)
{
    MakeFrame();
    struct Case {
        const char* name;
        bool refusing;
        DWORD options;
    };
    // The two ways to refuse are kept apart: the first pane lacks the option with an ordinary
    // CanAutoHide, the second has the default options but overrides the answer.
    const Case cases[] = {
        {"without the auto-hide option", false, AFX_CBRS_FLOAT | AFX_CBRS_CLOSE | AFX_CBRS_RESIZE},
        {"whose CanAutoHide refuses", true, AFX_DEFAULT_PANE_STYLE},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDockablePane> pane = c.refusing ? std::make_unique<RefusingPane>() : std::make_unique<CDockablePane>();
        ASSERT_TRUE(pane->Create(L"Pane", m_frame, RECT{0, 0, kPaneWidth, 300}, TRUE, 510, WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                                 AFX_CBRS_REGULAR_TABS, c.options));
        pane->EnableDocking(CBRS_ALIGN_LEFT);
        ASSERT_TRUE(m_frame->DockPane(pane.get()));
        // A refusal must leave nothing half done: no bar is answered or listed, and the pane stays
        // docked and visible.
        EXPECT_EQ(pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr) << c.name;
        EXPECT_FALSE(pane->IsAutoHideMode()) << c.name;
        EXPECT_TRUE(pane->IsVisible()) << c.name;
        EXPECT_TRUE(m_manager->GetAutoHideBars().empty()) << c.name;
        // The window is destroyed while its pane object is still alive, and its id is free again
        // for the next case.
        pane->DestroyWindow();
    }
}

TEST_F(AutoHidePane, ThePaneGoingFirstLeavesNoButtonBehind)
{
    MakeFrame();
    // Held by pointer so that the pane can be deleted in the middle of the test while the frame
    // and the bar live on.
    auto pane = std::make_unique<CDockablePane>();
    ASSERT_TRUE(pane->Create(L"Short-lived", m_frame, RECT{0, 0, kPaneWidth, 300}, TRUE, 511,
                             WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane->EnableDocking(CBRS_ALIGN_LEFT);
    ASSERT_TRUE(m_frame->DockPane(pane.get()));
    CMFCAutoHideBar* bar = pane->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT);
    ASSERT_NE(bar, nullptr);
    pane->DestroyWindow();
    // With the object gone, a button that still pointed at it would dangle, so the bar has to have
    // dropped the button by now.
    pane.reset();
    EXPECT_TRUE(bar->GetButtons().empty());
    EXPECT_FALSE(bar->IsWindowVisible());
    m_frame->RecalcLayout();
    // A bar without buttons takes no room, so the client has the whole frame.
    EXPECT_EQ(m_manager->GetClientAreaBounds(), (CRect{0, 0, 800, 600}));
}

TEST_F(AutoHidePane, ACaptionButtonHeldWhileThePaneIsPinnedIsLetGoWithoutAPress)
{
    MakeFrame();
    DockLeftPane();
    // Press the close button and hold it: the pane captures the mouse for the release.
    const CMFCCaptionButton* close = m_pane.FindButtonByHit(AFX_HTCLOSE);
    ASSERT_NE(close, nullptr);
    CRect window;
    m_pane.GetWindowRect(&window);
    // Worked out while the button still exists. After pinning only this point is used, because the
    // button it came from may be gone.
    const POINT centre{window.left + (close->GetRect().left + close->GetRect().right) / 2,
                       window.top + (close->GetRect().top + close->GetRect().bottom) / 2};
    // Non-client mouse messages carry screen coordinates and the hit code, so the press can be
    // sent to the pane directly without moving the pointer.
    m_pane.SendMessage(WM_NCLBUTTONDOWN, AFX_HTCLOSE, MAKELONG(centre.x, centre.y));
    ASSERT_EQ(::GetCapture(), m_pane.m_hWnd);

    // Pinning makes the caption buttons again while the old close button is still held.
    ASSERT_NE(m_pane.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT), nullptr);
    // Keeping the capture would send later mouse input to a pane with no button left to release.
    EXPECT_NE(::GetCapture(), m_pane.m_hWnd);
    for (const auto& button : m_pane.GetCaptionButtons())
        EXPECT_FALSE(button->m_bPushed);

    // The release that follows finds no held button: nothing is pressed, the pane stays open.
    POINT client = centre;
    ::ScreenToClient(m_pane.m_hWnd, &client);
    // Client mouse messages take client coordinates, hence the conversion just before. The move
    // comes first, so the release arrives with the pointer at the old place of the close button.
    m_pane.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(client.x, client.y));
    m_pane.SendMessage(WM_LBUTTONUP, 0, MAKELONG(client.x, client.y));
    DrainQueue();
    EXPECT_TRUE(m_pane.IsAutoHideMode());
    // A release that still counted as a press of the close button would have closed the pane.
    EXPECT_TRUE(::IsWindow(m_pane.m_hWnd));
    for (const auto& button : m_pane.GetCaptionButtons())
        EXPECT_FALSE(button->m_bPushed);
}

}
