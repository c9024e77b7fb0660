// The visual manager: one per interface thread, made from the class the thread chose, told of
// rebuilt global data; the plain look's drawing, sizes and tooltip parameters.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/ColouredVisualManager.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PumpingThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using mfctest::CColouredVisualManager;

// These tests check which visual manager a thread gets, when it is replaced or told to update, and
// what the plain look draws and answers. SetDefaultManager chooses the class for the calling
// thread and GetInstance returns that thread's manager. Two small managers and two windows defined
// here make those steps observable, while counters record destructions and change messages. The
// manager choice, the destruction count and the interface scale outlast a test, so the fixture
// resets them.
std::atomic<int> g_managersDestroyed{0};

// Counts its colour updates and its destruction.
class CCountingManager : public CMFCVisualManager {
public:
    // Made with CreatableRuntimeClassFor, which is what lets SetDefaultManager accept the class
    // and make an object from it.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // Counted in a global because the object is gone when the test looks. The count is atomic
    // since managers of this class are made on more than one thread.
    ~CCountingManager() override { ++g_managersDestroyed; }
    void OnUpdateSystemColors() override
    {
        // Counts first, then lets the base do its normal update, so the manager still behaves like
        // the plain one.
        ++colorUpdates;
        CMFCVisualManager::OnUpdateSystemColors();
    }
    // Belongs to one object, so two threads' managers can be counted apart.
    int colorUpdates = 0;
};
const CRuntimeClass CCountingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CCountingManager, CMFCVisualManager>("CCountingManager");

// A visual manager that cannot be made by name.
class CUncreatableManager : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
};
// The base class is right and just the means of making an object is absent, unlike in
// CCountingManager. A refusal of this class therefore concerns making it, not its ancestry.
const CRuntimeClass CUncreatableManager::kRuntimeClass =
    RuntimeClassFor<CUncreatableManager, CMFCVisualManager>("CUncreatableManager");

// A window that fills its client area with the thread's bar background.
class CBarLikeWindow : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // The bar pointer is null and the clip is empty, which makes the fill cover the whole
        // client rectangle.
        CMFCVisualManager::GetInstance()->OnFillBarBackground(&dc, nullptr, client, CRect(), FALSE);
    }
};

// A bar-like strip with one of each of the plain look's controls, left to right.
class CGalleryWindow : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnPaint()
    {
        CPaintDC dc(this);
        // Asks for the thread's manager at each paint instead of keeping a pointer, since changing
        // the default class destroys the old manager.
        CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
        CRect client;
        GetClientRect(&client);
        // The background goes first because the controls are drawn over it. Their rectangles do
        // not overlap, so each can be probed alone.
        manager->OnFillBarBackground(&dc, nullptr, client, CRect());
        manager->OnFillButtonInterior(&dc, nullptr, CRect(4, 4, 28, 28), CMFCVisualManager::ButtonsIsHighlighted);
        manager->OnDrawSeparator(&dc, nullptr, CRect(30, 4, 36, 28), TRUE);
        manager->OnDrawComboDropButton(&dc, CRect(40, 6, 56, 26), FALSE, FALSE, FALSE, nullptr);
        // Only the upper half is pressed, which puts a sunken and a raised half one above the
        // other for the pixel checks.
        manager->OnDrawSpinButtons(&dc, CRect(60, 4, 76, 28), CMFCVisualManager::AFX_SPIN_PRESSEDUP, FALSE, nullptr);
        manager->OnDrawTabCloseButton(&dc, CRect(80, 8, 96, 24), nullptr, TRUE, FALSE, FALSE);
        manager->OnDrawMenuCheck(&dc, nullptr, CRect(100, 8, 116, 24), FALSE, FALSE);
        manager->OnDrawMenuCheck(&dc, nullptr, CRect(120, 8, 136, 24), FALSE, TRUE);
        manager->OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(140, 6, 180, 26), 0, 0);
        manager->DrawCustomizeButton(&dc, CRect(184, 2, 198, 30), TRUE, CMFCVisualManager::ButtonsIsRegular, TRUE, TRUE);
        // Placed from the client's bottom right corner: in the 216 x 32 window of the gallery test
        // it covers (202, 18) to (216, 32), clear of the customize button that ends at 198.
        manager->OnDrawStatusBarSizeBox(&dc, nullptr, CRect(client.right - 14, client.bottom - 14, client.right, client.bottom));
    }
};

// One counter for each thread. A window procedure runs on the thread that made the window, so a
// notice is counted where it arrives, and the other thread has to read its own count.
thread_local int t_changeNotices = 0;

// Window procedure of the counting windows. The change notice is answered here; other messages
// take the default route, which the windows need in order to be created and destroyed.
LRESULT CountingChangeNotices(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == AFX_WM_CHANGEVISUALMANAGER) {
        ++t_changeNotices;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each test leaves its thread with the plain manager.
class VisualManager : public testing::Test {
protected:
    // Needed because the TearDown of an earlier test may itself destroy a counting manager after
    // that test's checks.
    void SetUp() override { g_managersDestroyed = 0; }
    void TearDown() override
    {
        // The class is reset before the object is destroyed, so the next test's GetInstance starts
        // from the plain class with a new manager.
        CMFCVisualManager::SetDefaultManager(nullptr);
        CMFCVisualManager::DestroyInstance();
        // Undoes the scale set by the sizes test, which would otherwise change the measures seen
        // by later tests.
        GetGlobalData().SetInterfaceScale(0);
    }
};

}

const MessageMap* CBarLikeWindow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CBarLikeWindow::OnPaint>(),
    };
    // The link to CWnd's map passes on messages without an entry here. The objects are static
    // because the returned pointer is used after this function ends.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CGalleryWindow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CGalleryWindow::OnPaint>(),
    };
    // As with the bar-like window, whatever is not WM_PAINT goes on to CWnd's map.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// A second thread holds a window and a plain manager while this thread changes its own class three
// times. The counts must move here and stay at zero there.
TEST_F(VisualManager, EachThreadKeepsItsOwnManagerAndOnlyItsWindowsHearOfAChange)
{
    const LPCWSTR className = qvtest::WindowClassOnce(L"VisualManagerChangeCounter", &CountingChangeNotices);
    ASSERT_NE(className, nullptr);
    const HWND mine = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The child has the same window procedure, so if it were sent the notice too, the count would
    // be 2 instead of 1.
    const HWND child = CreateWindowExW(0, className, L"", WS_CHILD, 0, 0, 5, 5, mine, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);

    bool otherKeptItsManager = false;
    int otherNotices = -1;
    HWND theirs = nullptr;
    CMFCVisualManager* before = nullptr;
    // The first function sets up the other thread's window and manager, the second takes the
    // findings. The changes made by this thread fall between the two, which is what gives the
    // comparison its meaning.
    mfctest::PumpingThread other(
        [&] {
            // Created inside the other thread because a window belongs to the thread that makes
            // it.
            theirs = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            before = CMFCVisualManager::GetInstance();
        },
        [&] {
            // Compares the pointer as well as the class: a manager replaced by another of the same
            // class would pass a check of the class alone.
            otherKeptItsManager = CMFCVisualManager::GetInstance() == before &&
                                  before->GetRuntimeClass() == &CMFCVisualManager::kRuntimeClass &&
                                  CMFCVisualManager::GetDefaultManagerClass() == &CMFCVisualManager::kRuntimeClass;
            // Copied out here because the main thread would read its own t_changeNotices.
            otherNotices = t_changeNotices;
            DestroyWindow(theirs);
        });

    // Clears what earlier tests on this thread may have counted, before the first change.
    t_changeNotices = 0;
    CMFCVisualManager::SetDefaultManager(&CCountingManager::kRuntimeClass);
    EXPECT_EQ(t_changeNotices, 1);   // the top-level window, not its child
    auto* counting = dynamic_cast<CCountingManager*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->colorUpdates, 1);   // when it was made
    // Asking again returns the same object, not a new one.
    EXPECT_EQ(CMFCVisualManager::GetInstance(), counting);

    // The same class again changes nothing.
    CMFCVisualManager::SetDefaultManager(&CCountingManager::kRuntimeClass);
    EXPECT_EQ(t_changeNotices, 1);
    EXPECT_EQ(CMFCVisualManager::GetInstance(), counting);

    CMFCVisualManager::SetDefaultManager(&CColouredVisualManager::kRuntimeClass);
    // The counting manager is destroyed as part of the change, so the pointer in counting must not
    // be used from here on.
    EXPECT_EQ(g_managersDestroyed, 1);
    EXPECT_EQ(t_changeNotices, 2);
    EXPECT_EQ(CMFCVisualManager::GetInstance()->GetRuntimeClass(), &CColouredVisualManager::kRuntimeClass);

    // Null: back to the plain manager.
    CMFCVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(t_changeNotices, 3);
    EXPECT_EQ(CMFCVisualManager::GetInstance()->GetRuntimeClass(), &CMFCVisualManager::kRuntimeClass);

    // The results are written by the other thread through references to these locals, so they are
    // read after it has finished.
    other.Finish();
    EXPECT_TRUE(otherKeptItsManager);
    EXPECT_EQ(otherNotices, 0);
    // Takes the child window with it.
    DestroyWindow(mine);
}

TEST_F(VisualManager, AClassThatIsNoMakeableManagerIsRefused)
{
    // Starts from a class other than the default, so that a refused call falling back to the plain
    // manager would be noticed.
    CMFCVisualManager::SetDefaultManager(&CCountingManager::kRuntimeClass);
    CMFCVisualManager* const kept = CMFCVisualManager::GetInstance();
    // Three different failings: a class that is no manager, the base class of managers, and a
    // proper manager class that cannot be made.
    const CRuntimeClass* const refused[] = {&CWnd::kRuntimeClass, &CMFCBaseVisualManager::kRuntimeClass,
                                            &CUncreatableManager::kRuntimeClass};
    for (const CRuntimeClass* managerClass : refused) {
        SCOPED_TRACE(managerClass->m_lpszClassName);
        // The exception must leave the thread as it was, with the same class and the very same
        // object afterwards.
        EXPECT_THROW(CMFCVisualManager::SetDefaultManager(managerClass), std::invalid_argument);
        EXPECT_EQ(CMFCVisualManager::GetDefaultManagerClass(), &CCountingManager::kRuntimeClass);
        EXPECT_EQ(CMFCVisualManager::GetInstance(), kept);
    }
    // Also rules out that the kept manager was destroyed and another made at the same address.
    EXPECT_EQ(g_managersDestroyed, 0);
}

TEST_F(VisualManager, AWindowGetsTheBarBackgroundOfItsThreadsManager)
{
    struct Case {
        const CRuntimeClass* managerClass;
        COLORREF expected;
    };
    const Case cases[] = {
        {&CColouredVisualManager::kRuntimeClass, CColouredVisualManager::kBarBackground},
        {nullptr, RGB(240, 240, 240)},   // the plain look: the bar face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.managerClass != nullptr ? c.managerClass->m_lpszClassName : "plain");
        // Set before the window exists, so its first paint already asks the manager under test.
        CMFCVisualManager::SetDefaultManager(c.managerClass);
        CBarLikeWindow window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr));
        // Sends the pending paint straight away; without it the probe would read a window not yet
        // painted.
        window.UpdateWindow();
        EXPECT_EQ(mfctest::BackBufferPixel(window.m_hWnd, POINT{20, 10}), c.expected) << std::hex;
        // Destroyed before the CWnd object leaves scope and before the next case changes the
        // manager.
        window.DestroyWindow();
    }
}

// The rebuild updates the calling thread's manager at once and the other thread's when that thread
// next asks for it. The variable step keeps the order: 1 means the other manager exists, 2 means
// the rebuild is done.
TEST_F(VisualManager, RebuiltGlobalDataUpdatesEveryThreadsManagerOnce)
{
    CMFCVisualManager::SetDefaultManager(&CCountingManager::kRuntimeClass);
    auto* mine = dynamic_cast<CCountingManager*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(mine, nullptr);

    std::atomic<int> step{0};
    int otherBefore = -1;
    int otherAfter = -1;
    // From here to the join only EXPECT checks are used. An ASSERT would leave the function with
    // the thread still joinable, and the destructor of std::thread would then end the program.
    std::thread other([&] {
        // The choice of class belongs to a thread, so this one has to make it again to get a
        // counting manager.
        CMFCVisualManager::SetDefaultManager(&CCountingManager::kRuntimeClass);
        auto* theirs = dynamic_cast<CCountingManager*>(CMFCVisualManager::GetInstance());
        step = 1;
        while (step != 2)
            std::this_thread::yield();
        // Read through the saved pointer, because calling GetInstance first would bring the update
        // about.
        otherBefore = theirs->colorUpdates;   // not yet: it has not asked for its manager since
        // Two calls on purpose: the first catches up with the rebuild, the second must not update
        // again.
        CMFCVisualManager::GetInstance();
        CMFCVisualManager::GetInstance();
        otherAfter = theirs->colorUpdates;
    });
    while (step != 1)
        std::this_thread::yield();

    GetGlobalData().SetInterfaceFace(u"DejaVu Sans");
    // One update from when the manager was made and one from the rebuild.
    EXPECT_EQ(mine->colorUpdates, 2);
    LOGFONTW font{};
    GetGlobalData().fontRegular.GetLogFont(&font);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"DejaVu Sans");
    CMFCVisualManager::GetInstance();
    EXPECT_EQ(mine->colorUpdates, 2);   // once, not again at the next use
    // Releases the other thread from its loop. It has to come before the join, which would
    // otherwise wait for ever.
    step = 2;
    other.join();
    GetGlobalData().SetInterfaceFace(u"");
    // Safe to compare after the join, which makes the other thread's writes visible here.
    EXPECT_EQ(otherBefore, 1);
    EXPECT_EQ(otherAfter, 2);
}

// Each size is a constant multiplied by the interface scale. At 1.5 the close button offset is 3 x
// 1.5 = 4.5 and must come out as 4, so the half is dropped and not rounded up.
TEST_F(VisualManager, ThePlainLooksSizesAreScaledConstants)
{
    struct Case {
        double scale;
        int shadowDepth;
        int imageMargin;
        int closeButtonOffset;
        int captionButton;
        int smallCaptionButton;
    };
    const Case cases[] = {
        {1.0, 6, 2, 3, 18, 14},
        {1.5, 9, 3, 4, 27, 21},
        {2.0, 12, 4, 6, 36, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Set through the global data and not through the manager, so the sizes have to follow it
        // at the time they are asked for.
        GetGlobalData().SetInterfaceScale(c.scale);
        const CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
        EXPECT_EQ(manager->GetMenuShadowDepth(), c.shadowDepth);
        EXPECT_EQ(manager->GetMenuImageMargin(), c.imageMargin);
        EXPECT_EQ(manager->GetTabCloseButtonOffset(nullptr), c.closeButtonOffset);
        EXPECT_EQ(manager->GetNcBtnSize(FALSE), CSize(c.captionButton, c.captionButton));
        EXPECT_EQ(manager->GetNcBtnSize(TRUE), CSize(c.smallCaptionButton, c.smallCaptionButton));
    }
}

// The fields are first given values unlike the plain look's, so the checks can tell what was
// overwritten from what was left alone.
TEST_F(VisualManager, ThePlainLooksTooltipParameters)
{
    CMFCToolTipInfo params;
    params.m_nMaxDescrWidth = 300;
    params.m_nGradientAngle = 45;
    params.m_clrFill = RGB(1, 2, 3);
    params.m_bBalloonTooltip = TRUE;
    params.m_bRoundedCorners = TRUE;
    // The result has to be TRUE for the parameters to count as filled in.
    ASSERT_TRUE(CMFCVisualManager::GetInstance()->GetToolTipInfo(params, AFX_TOOLTIP_TYPE_TOOLBAR));
    EXPECT_TRUE(params.m_bBoldLabel);
    EXPECT_TRUE(params.m_bDrawDescription);
    EXPECT_TRUE(params.m_bDrawIcon);
    EXPECT_TRUE(params.m_bDrawSeparator);
    EXPECT_FALSE(params.m_bRoundedCorners);
    EXPECT_FALSE(params.m_bBalloonTooltip);
    EXPECT_TRUE(params.m_bVislManagerTheme);
    // All four colours get the value -1, which is no RGB colour, in place of real ones; the fill
    // was RGB(1, 2, 3) before the call.
    for (const COLORREF colour : {params.m_clrFill, params.m_clrFillGradient, params.m_clrText, params.m_clrBorder})
        EXPECT_EQ(colour, static_cast<COLORREF>(-1));
    // The caller's own measures stay.
    EXPECT_EQ(params.m_nMaxDescrWidth, 300);
    EXPECT_EQ(params.m_nGradientAngle, 45);
}

// Covers the record itself without drawing: the windows are hidden and no frame is painted by the
// plain look.
TEST_F(VisualManager, ActivationIsRecordedPerWindowAndAStayActiveWindowStaysActive)
{
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    // A window with no record counts as active.
    EXPECT_TRUE(manager->IsWindowActive(first.m_hWnd));   // never recorded
    EXPECT_FALSE(manager->IsStayActive(first.m_hWnd));

    // FALSE is an answer about drawing, not a failure: the inactive state is recorded all the
    // same, as the next check shows.
    EXPECT_FALSE(manager->OnNcActivate(&first, FALSE));   // the default handling still draws
    EXPECT_FALSE(manager->IsWindowActive(first.m_hWnd));
    manager->SetStayActive(second.m_hWnd, TRUE);
    // Both windows are told the same, so the differing answers below come from the stay-active
    // mark alone.
    manager->OnNcActivate(&second, FALSE);
    EXPECT_TRUE(manager->IsWindowActive(second.m_hWnd));
    EXPECT_FALSE(manager->IsWindowActive(first.m_hWnd));
    // A null window is accepted and gives FALSE.
    EXPECT_FALSE(manager->OnNcActivate(nullptr, TRUE));

    // Removing the record brings back the answer for an unknown window, active, although the last
    // message said inactive.
    manager->ForgetWindow(first.m_hWnd);
    EXPECT_TRUE(manager->IsWindowActive(first.m_hWnd));
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(VisualManager, ThePlainLooksDrawingAtProbedPixels)
{
    constexpr COLORREF kFace = RGB(240, 240, 240);
    constexpr COLORREF kShadow = RGB(160, 160, 160);
    constexpr COLORREF kHilite = RGB(255, 255, 255);
    constexpr COLORREF kLight = RGB(227, 227, 227);
    constexpr COLORREF kHighlight = RGB(0, 120, 215);
    // A colour the plain look does not use in these cases, so a pixel of it was not drawn on.
    constexpr COLORREF kGround = mfctest::kGreen;
    using Draw = std::function<void(CMFCVisualManager&, CDC&)>;
    struct Case {
        const char* what;
        Draw draw;
        std::vector<mfctest::Probe> probes;
    };
    // Probes come in pairs around an edge, because a rectangle excludes its right and bottom: for
    // (5, 5, 15, 15) pixel 14 is inside and 15 is ground. The separator in columns 10 to 15 has
    // its shadow at the middle, (10 + 16) / 2 = 13, and its light line at 14.
    const Case cases[] = {
        {"bar background: only the clip",
         [](CMFCVisualManager& m, CDC& dc) { m.OnFillBarBackground(&dc, nullptr, CRect(0, 0, 40, 30), CRect(10, 10, 20, 20)); },
         {{10, 10, kFace}, {19, 19, kFace}, {9, 10, kGround}, {20, 19, kGround}}},
        {"bar background: the client without a clip",
         [](CMFCVisualManager& m, CDC& dc) { m.OnFillBarBackground(&dc, nullptr, CRect(0, 0, 40, 30), CRect()); },
         {{0, 0, kFace}, {39, 29, kFace}}},
        {"separator of a horizontal bar: a vertical line through the middle",
         [](CMFCVisualManager& m, CDC& dc) { m.OnDrawSeparator(&dc, nullptr, CRect(10, 0, 16, 30), TRUE); },
         {{13, 0, kShadow}, {13, 29, kShadow}, {14, 15, kHilite}, {12, 15, kGround}, {15, 15, kGround}}},
        {"separator of a vertical bar: a horizontal line",
         [](CMFCVisualManager& m, CDC& dc) { m.OnDrawSeparator(&dc, nullptr, CRect(0, 10, 40, 16), FALSE); },
         {{0, 13, kShadow}, {39, 13, kShadow}, {20, 14, kHilite}, {20, 12, kGround}}},
        {"highlighted button",
         [](CMFCVisualManager& m, CDC& dc) {
             m.OnFillButtonInterior(&dc, nullptr, CRect(5, 5, 15, 15), CMFCVisualManager::ButtonsIsHighlighted);
         },
         {{5, 5, kLight}, {14, 14, kLight}, {15, 15, kGround}}},
        {"pressed button",
         [](CMFCVisualManager& m, CDC& dc) {
             m.OnFillButtonInterior(&dc, nullptr, CRect(5, 5, 15, 15), CMFCVisualManager::ButtonsIsPressed);
         },
         {{5, 5, kShadow}, {14, 14, kShadow}}},
        {"button at rest: the bar shows through",
         [](CMFCVisualManager& m, CDC& dc) {
             // Nothing at all may be drawn here, so the ground colour must survive inside the
             // rectangle too.
             m.OnFillButtonInterior(&dc, nullptr, CRect(5, 5, 15, 15), CMFCVisualManager::ButtonsIsRegular);
         },
         {{5, 5, kGround}, {10, 10, kGround}}},
        {"menu border: one pixel of bar shadow",
         [](CMFCVisualManager& m, CDC& dc) { m.OnDrawMenuBorder(&dc, nullptr, CRect(0, 0, 40, 30)); },
         {{20, 0, kShadow}, {0, 15, kShadow}, {20, 29, kShadow}, {39, 15, kShadow}, {1, 1, kGround}, {20, 15, kGround}}},
        {"highlighted menu item",
         [](CMFCVisualManager& m, CDC& dc) {
             COLORREF text = 0;
             // The call also reports the text colour for the item through its last argument. It
             // starts as black, so white shows that it was set.
             m.OnHighlightMenuItem(&dc, nullptr, CRect(2, 2, 38, 12), text);
             EXPECT_EQ(text, RGB(255, 255, 255));
         },
         {{2, 2, kHighlight}, {37, 11, kHighlight}, {2, 12, kGround}}},
        {"status-bar pane: sunken",
         [](CMFCVisualManager& m, CDC& dc) { m.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(2, 2, 38, 28), 0, 0); },
         {{20, 2, kShadow}, {2, 15, kShadow}, {20, 27, kHilite}, {37, 15, kHilite}, {20, 15, kGround}}},
        {"status-bar pane without borders",
         [](CMFCVisualManager& m, CDC& dc) { m.OnDrawStatusBarPaneBorder(&dc, nullptr, CRect(2, 2, 38, 28), 0, 0x0100); },
         {{20, 2, kGround}, {2, 15, kGround}}},
        {"pressed page button: sunken",
         [](CMFCVisualManager& m, CDC& dc) {
             CRect button(2, 2, 38, 28);
             // The two flags are highlighted and pressed, in that order. Pressed alone gives a
             // shadow on top and light at the bottom.
             m.OnDrawOutlookPageButtonBorder(&dc, button, FALSE, TRUE);
         },
         {{20, 2, kShadow}, {20, 27, kHilite}}},
        {"page button neither hot nor pressed: no border",
         [](CMFCVisualManager& m, CDC& dc) {
             CRect button(2, 2, 38, 28);
             m.OnDrawOutlookPageButtonBorder(&dc, button, FALSE, FALSE);
         },
         {{20, 2, kGround}, {20, 27, kGround}}},
        {"auto-hide button: face framed in shadow",
         [](CMFCVisualManager& m, CDC& dc) { m.OnFillAutoHideButtonBackground(&dc, CRect(0, 0, 20, 30), nullptr); },
         {{10, 0, kShadow}, {0, 15, kShadow}, {10, 15, kFace}, {25, 15, kGround}}},
    };
    // A manager made directly, apart from the thread's own, is enough, since the drawing gets its
    // target as an argument.
    CMFCVisualManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new surface for each case, so that no drawing is left over from the one before.
        mfctest::SurfaceDC surface(40, 30, kGround);
        c.draw(manager, surface.dc);
        surface.ExpectProbes(c.probes);
    }
}

TEST_F(VisualManager, AGalleryOfThePlainLook)
{
    CGalleryWindow window;
    // Wide enough for the row of controls, which ends at 198, and the 14 pixel size box after it.
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 216, 32, nullptr, nullptr));
    window.UpdateWindow();
    std::string error;
    // Saving a window's picture is a feature of the headless display, so the test stops here under
    // another kind of display.
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->SaveWindowScreenshot(window.m_hWnd, qvtest::BesideThisProgram("plain-look.png"), error)) << error;
    // The drop button's raised edge and its arrow, the pressed upper spin half's sunken edge.
    EXPECT_EQ(mfctest::BackBufferPixel(window.m_hWnd, POINT{48, 6}), RGB(255, 255, 255));
    // The drop button covers rows 6 to 25 and is centred on column 48. Light on its first row and
    // shadow on its last make it raised.
    EXPECT_EQ(mfctest::BackBufferPixel(window.m_hWnd, POINT{48, 25}), RGB(160, 160, 160));
    // The spin button covers rows 4 to 27 and splits at (4 + 28) / 2 = 16. The pressed upper half
    // starts with shadow at row 4, the lower half at rest starts with light at row 16.
    EXPECT_EQ(mfctest::BackBufferPixel(window.m_hWnd, POINT{68, 4}), RGB(160, 160, 160));
    EXPECT_EQ(mfctest::BackBufferPixel(window.m_hWnd, POINT{68, 16}), RGB(255, 255, 255));
    window.DestroyWindow();
}

TEST_F(VisualManager, TextColoursFollowTheState)
{
    CMFCVisualManager manager;
    EXPECT_EQ(manager.GetMenuItemTextColor(nullptr, FALSE, FALSE), RGB(0, 0, 0));
    EXPECT_EQ(manager.GetMenuItemTextColor(nullptr, TRUE, FALSE), RGB(255, 255, 255));
    // Highlighted and disabled together give the grey text, so disabled takes precedence.
    EXPECT_EQ(manager.GetMenuItemTextColor(nullptr, TRUE, TRUE), RGB(109, 109, 109));
    // No device context and an empty rectangle are passed, because just the returned text colour
    // is looked at. The third flag, disabled, is the one that turns it grey.
    EXPECT_EQ(manager.OnFillCaptionBarButton(nullptr, nullptr, CRect(), FALSE, FALSE, TRUE, FALSE, FALSE), RGB(109, 109, 109));
    EXPECT_EQ(manager.OnFillCaptionBarButton(nullptr, nullptr, CRect(), FALSE, TRUE, FALSE, FALSE, FALSE), RGB(0, 0, 0));
}

// Runs for the check mark and the radio mark. It asks for some ink in the cell and none outside
// it, without fixing the shape of the mark.
TEST_F(VisualManager, AMenuCheckIsInkedInsideItsRectangleOnly)
{
    for (const BOOL radio : {FALSE, TRUE}) {
        SCOPED_TRACE(radio);
        mfctest::SurfaceDC surface(40, 30);
        CMFCVisualManager manager;
        // A 16 x 16 cell away from the surface's edges, so ink that strays to any side lands on
        // the surface and is counted.
        const CRect cell(10, 5, 26, 21);
        manager.OnDrawMenuCheck(&surface.dc, nullptr, cell, FALSE, radio);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // PtInRect excludes the right and bottom edges, so x = 25 is inside and x = 26 is
                // outside, the same limits that drawing uses.
                if (surface.surface.At(x, y) != mfctest::kWhite)
                    ++(cell.PtInRect(POINT{x, y}) ? inside : outside);
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
    }
}

}
