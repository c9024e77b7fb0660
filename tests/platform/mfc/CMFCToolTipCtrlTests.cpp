// The own-drawn tooltip (label, separator, description, its own placement through a reflected
// TTN_SHOW) and the tooltip manager's tips: made from the class and parameters registered for
// their kind, per thread, deleted whole, and told of changes.
#include "platform/base/LastError.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/ManagedToolTip.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/ColouredVisualManager.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PumpingThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A tip that puts itself at a fixed point from its own reflected TTN_SHOW.
class CFixedPlaceTip : public CMFCToolTipCtrl {
public:
    // The class sits in an unnamed namespace, so its GetThisMessageMap is defined after that
    // namespace closes, in the enclosing scope.
    QV_DECLARE_MESSAGE_MAP()
    void OnShowHere(NMHDR* header, LRESULT* result)
    {
        // The point is stored before the base handler runs, because that handler does the placing;
        // set afterwards, it would come too late for this show.
        SetLocation(POINT{400, 300});
        CMFCToolTipCtrl::OnShow(header, result);
    }
};

// The class a test registers with the manager.
class CTestTip : public CMFCToolTipCtrl {
public:
    // The manager makes a tip from this descriptor, and the tests compare against its address to
    // tell which class they were given.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CTestTip::kRuntimeClass = CreatableRuntimeClassFor<CTestTip, CMFCToolTipCtrl>("CTestTip");
// The variable exists for its initialiser, which lists the class before main runs. It stands after
// kRuntimeClass because definitions in one source file are initialised in order.
const bool g_testTipListed = AfxClassInit(&CTestTip::kRuntimeClass);

}

const MessageMap* CFixedPlaceTip::GetThisMessageMap()
{
    // Both tables are static, since the returned pointer and the map's reference to its entries
    // must outlive the call.
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<static_cast<int>(TTN_SHOW), &CFixedPlaceTip::OnShowHere>(),
    };
    // Naming the base class's map getter chains the two: a message with no entry here is looked up
    // among the CMFCToolTipCtrl handlers.
    static constexpr MessageMap map{&CMFCToolTipCtrl::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Gives a test a visible parent window and a way to bring up a tip without waiting. The popup has
// no border, so its client origin is its screen position (50, 50), and client point (20, 20) is
// screen point (70, 70).
class FeaturePackTip : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
    }
    // Runs after the test body has returned, so tips declared there as locals have already been
    // destructed when their parent goes.
    void TearDown() override { parent.DestroyWindow(); }

    // Makes `tip` with one tool over the parent's (10, 10)-(60, 40) and rests the pointer on it.
    void ShowOn(CMFCToolTipCtrl& tip, const wchar_t* label)
    {
        // A failed ASSERT leaves this helper but not the test that called it; the caller goes on
        // to its own checks.
        ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP | TTS_NOPREFIX));
        const RECT area{10, 10, 60, 40};
        ASSERT_TRUE(tip.AddTool(&parent, label, &area, 1));
        // The point is in the parent's client coordinates, like the tool's rectangle: 20 lies
        // within 10 to 60 across and 10 to 40 down, so the move counts as entering the tool.
        MSG move{parent.m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(20, 20)), 0, {}};
        tip.RelayEvent(&move);
        // Sending the initial-delay timer's message by hand ends the delay at once, so the test
        // depends on no real time and no message loop.
        tip.SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
        ASSERT_TRUE(tip.IsWindowVisible());
        // Paints now rather than at some later WM_PAINT, so the pixel checks that follow read a
        // finished picture.
        UpdateWindow(tip.m_hWnd);
    }

    static RECT Bounds(const CWnd& window)
    {
        RECT bounds{};
        GetWindowRect(window.m_hWnd, &bounds);
        return bounds;
    }

    CWnd parent;
};

// Scans the painted tip row by row, gathers rows with dark pixels into bands, and expects the
// label's band above the separator and the description's below it.
TEST_F(FeaturePackTip, ADescriptionMakesTwoTextBandsAroundTheSeparator)
{
    CMFCToolTipInfo params;
    params.m_bDrawSeparator = TRUE;
    CMFCToolTipCtrl tip(&params);
    // Set before the tip is shown, so that its size and first painting take the description in.
    tip.SetDescription(L"Drag to change the window and level");
    ShowOn(tip, L"Window / level");
    const RECT bounds = Bounds(tip);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;

    std::string error;
    // Screenshots come from the headless display. With another host the cast gives null and the
    // test stops here with a failure.
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->SaveWindowScreenshot(tip.m_hWnd, qvtest::BesideThisProgram("drawn-tip.png"), error)) << error;

    // Rows inside the frame that hold dark (text) pixels, grouped into bands; the separator's
    // grey is lighter.
    const COLORREF text = GetSysColor(COLOR_INFOTEXT);
    // Dark means that the three channels average below 100: RGB(99, 99, 99) sums to 297 and
    // counts, RGB(100, 100, 100) sums to 300 and does not.
    const auto dark = [](COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 100; };
    std::vector<std::pair<int, int>> bands;
    // Stays -1 when no separator row is found, which then fails the comparison with the first
    // band, whose rows start at 1.
    int separatorRow = -1;
    // The outermost rows and columns are left out because the frame has the text colour: it would
    // ink every row and merge the bands into one.
    for (int y = 1; y < height - 1; ++y) {
        bool inked = false;
        for (int x = 2; x < width - 2 && !inked; ++x)
            inked = dark(mfctest::BackBufferPixel(tip.m_hWnd, POINT{x, y}));
        // Two columns far apart must both have the separator's colour, so a single stray pixel of
        // that shade in a letter is not taken for the line.
        if (mfctest::BackBufferPixel(tip.m_hWnd, POINT{width / 2, y}) == GetSysColor(COLOR_3DSHADOW) &&
            mfctest::BackBufferPixel(tip.m_hWnd, POINT{width - 6, y}) == GetSysColor(COLOR_3DSHADOW))
            separatorRow = y;
        if (!inked)
            continue;
        // A row directly below the last band extends it, and a gap starts a new one: inked rows 5,
        // 6, 7, 20, 21 give (5, 7) and (20, 21).
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    // Asserted rather than expected, because the next lines index both bands. The dot of an i
    // makes no band of its own, as taller letters on the same line ink the rows between; a
    // description wrapped onto a second line would add a third.
    ASSERT_EQ(bands.size(), 2U);
    EXPECT_GT(separatorRow, bands[0].second);
    EXPECT_LT(separatorRow, bands[1].first);
    EXPECT_EQ(mfctest::BackBufferPixel(tip.m_hWnd, POINT{1, 1}), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(mfctest::BackBufferPixel(tip.m_hWnd, POINT{0, height / 2}), text);

}

TEST_F(FeaturePackTip, TheThreadsVisualManagerFillsItOnlyWhenItsParametersAsk)
{
    // The manager set here outlives the test body unless it is reset at the end. The assertions
    // inside ShowOn return only from ShowOn, so a failing case still reaches that reset.
    CMFCVisualManager::SetDefaultManager(&mfctest::CColouredVisualManager::kRuntimeClass);
    struct Case {
        BOOL fromManager;
        COLORREF expected;
    };
    const Case cases[] = {
        {TRUE, mfctest::CColouredVisualManager::kToolTipFill},
        {FALSE, RGB(10, 200, 30)},   // the parameters' own fill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromManager);
        CMFCToolTipInfo params;
        params.m_bVislManagerTheme = c.fromManager;
        // Set in both cases, so the first also shows that the manager's fill wins over a colour
        // given in the parameters.
        params.m_clrFill = RGB(10, 200, 30);
        CMFCToolTipCtrl tip(&params);
        ShowOn(tip, L"Zoom");
        // Two pixels in from the corner is past the one-pixel frame and short of the text.
        EXPECT_EQ(mfctest::BackBufferPixel(tip.m_hWnd, POINT{2, 2}), c.expected) << std::hex;
        tip.DestroyWindow();
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
}

TEST_F(FeaturePackTip, TheLabelIsBoldOnlyWhenAsked)
{
    CMFCToolTipInfo regular;
    regular.m_bBoldLabel = FALSE;
    CMFCToolTipCtrl plain(&regular);
    ShowOn(plain, L"Measure the distance");
    // Built without parameters, so the check on its width also pins that a bold label is the
    // default.
    CMFCToolTipCtrl bold;
    ShowOn(bold, L"Measure the distance");

    const HDC dc = GetDC(plain.m_hWnd);
    // Measured in the font the tip itself reports; the device context's default font would give
    // another width. The old font goes back before the context is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(plain.SendMessage(WM_GETFONT)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"Measure the distance", 20, &extent);
    SelectObject(dc, old);
    ReleaseDC(plain.m_hWnd, dc);
    const RECT plainBounds = Bounds(plain);
    // The 8 is the 4-pixel text margin on both sides: a text 110 pixels wide makes a tip of 118.
    EXPECT_EQ(plainBounds.right - plainBounds.left, extent.cx + 8);
    const RECT boldBounds = Bounds(bold);
    EXPECT_GT(boldBounds.right - boldBounds.left, extent.cx + 8);
}

TEST_F(FeaturePackTip, AReflectedShowHandlerPlacesTheTipAtItsLocation)
{
    CFixedPlaceTip tip;
    // No location is given beforehand. The handler supplies it while ShowOn's timer message is
    // being handled.
    ShowOn(tip, L"Clipped item text");
    EXPECT_EQ(Bounds(tip).left, 400);
    EXPECT_EQ(Bounds(tip).top, 300);
}

TEST_F(FeaturePackTip, ASetLocationHoldsForTheNextShowOnly)
{
    CMFCToolTipCtrl tip;
    // The tip has no window yet; the object must keep the point through Create until the first
    // show.
    tip.SetLocation(POINT{400, 300});
    ShowOn(tip, L"Zoom");
    EXPECT_EQ(Bounds(tip).left, 400);
    EXPECT_EQ(Bounds(tip).top, 300);

    // Off the tool and back: the control's own place, the pointer's x and a cursor below it.
    tip.Pop();
    // (150, 150) is outside the tool's rectangle. Leaving it makes the next move a fresh entry,
    // which starts the initial delay again.
    MSG away{parent.m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(150, 150)), 0, {}};
    tip.RelayEvent(&away);
    MSG back{parent.m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(20, 20)), 0, {}};
    tip.RelayEvent(&back);
    tip.SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
    ASSERT_TRUE(tip.IsWindowVisible());
    POINT pointer{20, 20};
    ClientToScreen(parent.m_hWnd, &pointer);
    // With the parent at (50, 50) the pointer is at screen x 70, well away from the 400 set
    // earlier, so a location that was kept would show up.
    EXPECT_EQ(Bounds(tip).left, pointer.x);
    EXPECT_EQ(Bounds(tip).top, pointer.y + GetSystemMetrics(SM_CYCURSOR));
}

// A fill and a gradient colour, and where along the tip each probe stands.
struct GradientCase {
    const char* name;
    COLORREF gradient;
    int angle;
    bool alongX;   // false: along y
};

// Works out the exact colour expected one step from either end of the run and compares it with the
// painted pixel, for both directions and for a solid fill.
TEST_F(FeaturePackTip, TheBackgroundRunsFromTheFillToTheGradientColourAtTheAngle)
{
    // The two colours share their blue, while red falls and green rises along the run, so a
    // reversed gradient fails at both probes.
    constexpr COLORREF fill = RGB(200, 0, 40);
    constexpr COLORREF gradientColour = RGB(0, 200, 40);
    const GradientCase cases[] = {
        {"0 degrees: left to right", gradientColour, 0, true},
        {"90 degrees: top to bottom", gradientColour, 90, false},
        {"no angle: top to bottom", gradientColour, -1, false},
        {"no gradient colour: solid", static_cast<COLORREF>(-1), 0, true},
    };
    for (const GradientCase& test : cases) {
        SCOPED_TRACE(test.name);
        CMFCToolTipInfo params;
        params.m_bDrawDescription = FALSE;
        params.m_clrFill = fill;
        params.m_clrFillGradient = test.gradient;
        params.m_nGradientAngle = test.angle;
        CMFCToolTipCtrl tip(&params);
        ShowOn(tip, L"Gradient");
        const RECT bounds = Bounds(tip);
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        // Inside the frame and clear of the text (which starts at the 4-pixel margin): the second
        // pixel and the last but one along the run, of span - 1 steps.
        const int span = test.alongX ? width : height;
        const POINT first{1, 1};
        const POINT last = test.alongX ? POINT{width - 2, 1} : POINT{1, height - 2};
        const auto expected = [&](int step) {
            if (test.gradient == static_cast<COLORREF>(-1))
                return fill;
            // Interpolates in whole numbers and rounds to nearest by adding half the divisor. For
            // a span of 61 at step 1, red is (2 * (200 * 60 - 200) + 60) / 120 = 197 and green is
            // (2 * 200 + 60) / 120 = 3. The divisor needs a span above 1.
            const auto channel = [&](int from, int to) {
                return static_cast<BYTE>((2 * (from * (span - 1) + (to - from) * step) + (span - 1)) / (2 * (span - 1)));
            };
            return RGB(channel(200, 0), channel(0, 200), 40);
        };
        EXPECT_EQ(mfctest::BackBufferPixel(tip.m_hWnd, first), expected(1));
        // The probe is the last pixel but one, index span - 2, because the last one, index span -
        // 1, belongs to the frame.
        EXPECT_EQ(mfctest::BackBufferPixel(tip.m_hWnd, last), expected(span - 2));
        if (test.angle == 0 && test.gradient != static_cast<COLORREF>(-1)) {
            std::string error;
            const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
            ASSERT_TRUE(host);
            EXPECT_TRUE(host->SaveWindowScreenshot(tip.m_hWnd, qvtest::BesideThisProgram("drawn-gradient-tip.png"), error))
                << error;
        }
        // Takes this case's tip off the parent before the next case puts a tool over the same
        // area.
        tip.DestroyWindow();
    }
}

TEST_F(FeaturePackTip, ABalloonHasAStemPointingAtThePointer)
{
    constexpr COLORREF fill = RGB(200, 0, 40);
    CMFCToolTipInfo params;
    params.m_bDrawDescription = FALSE;
    params.m_clrFill = fill;
    // Copied before the balloon flag is set, so the two tips differ in shape alone and their sizes
    // can be compared directly.
    CMFCToolTipInfo boxParams = params;
    params.m_bBalloonTooltip = TRUE;
    CMFCToolTipCtrl balloon(&params);
    ShowOn(balloon, L"Balloon");
    CMFCToolTipCtrl box(&boxParams);
    ShowOn(box, L"Balloon");
    std::string error;
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->SaveWindowScreenshot(balloon.m_hWnd, qvtest::BesideThisProgram("drawn-balloon-tip.png"), error))
        << error;

    // Eight pixels taller than the box alone, and the stem's point, 12 pixels in, at the pointer.
    const RECT bounds = Bounds(balloon);
    const RECT boxBounds = Bounds(box);
    EXPECT_EQ(bounds.bottom - bounds.top, boxBounds.bottom - boxBounds.top + 8);
    EXPECT_EQ(bounds.right - bounds.left, boxBounds.right - boxBounds.left);
    POINT pointer{20, 20};
    ClientToScreen(parent.m_hWnd, &pointer);
    // The tip is shifted left so that the stem meets the pointer: with the pointer at screen x 70,
    // its left edge is at 58.
    EXPECT_EQ(bounds.left + 12, pointer.x);

    // The stem: a right-angled triangle from (12, 0) down to its base from (12, 8) to (20, 8),
    // outlined in the text colour, filled like the box and open into it; the window colour
    // beside it.
    const COLORREF line = GetSysColor(COLOR_INFOTEXT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const int width = bounds.right - bounds.left;
    // The slanted side moves one pixel right per row, so in row 4 it is at x = 12 + 4 = 16, and
    // (18, 2) lies beyond it, where row 2 ends at 14. Row 8 is the box's top edge: fill at 15 and
    // 19, where the stem opens into the box, but line at 20 and 30.
    const std::pair<POINT, COLORREF> probes[] = {
        {{0, 0}, window},  {{11, 4}, window}, {{18, 2}, window}, {{width - 1, 7}, window},
        {{12, 0}, line},   {{12, 5}, line},   {{16, 4}, line},   {{20, 8}, line},   {{30, 8}, line}, {{0, 12}, line},
        {{13, 5}, fill},   {{15, 8}, fill},   {{19, 8}, fill},   {{2, 10}, fill},
    };
    for (const auto& [point, colour] : probes)
        EXPECT_EQ(mfctest::BackBufferPixel(balloon.m_hWnd, point), colour) << point.x << "," << point.y;
}

// The numbers and colours all differ from one another, so two fields exchanged on the way in or
// out would be noticed. The tip has no window here; its parameters do not need one.
TEST_F(FeaturePackTip, ParametersReadBackAsSet)
{
    CMFCToolTipInfo params;
    params.m_bBalloonTooltip = TRUE;
    params.m_bBoldLabel = FALSE;
    params.m_bDrawIcon = FALSE;
    params.m_bDrawDescription = FALSE;
    params.m_bRoundedCorners = TRUE;
    params.m_bDrawSeparator = TRUE;
    params.m_bVislManagerTheme = TRUE;
    params.m_nMaxDescrWidth = 240;
    params.m_nGradientAngle = 90;
    params.m_clrFill = RGB(1, 2, 3);
    params.m_clrFillGradient = RGB(4, 5, 6);
    params.m_clrText = RGB(7, 8, 9);
    params.m_clrBorder = RGB(10, 11, 12);
    CMFCToolTipCtrl tip;
    tip.SetParams(&params);
    const CMFCToolTipInfo& read = tip.GetParams();
    EXPECT_EQ(read.m_bBalloonTooltip, TRUE);
    EXPECT_EQ(read.m_bBoldLabel, FALSE);
    EXPECT_EQ(read.m_bDrawIcon, FALSE);
    EXPECT_EQ(read.m_bDrawDescription, FALSE);
    EXPECT_EQ(read.m_bRoundedCorners, TRUE);
    EXPECT_EQ(read.m_bDrawSeparator, TRUE);
    EXPECT_EQ(read.m_bVislManagerTheme, TRUE);
    EXPECT_EQ(read.m_nMaxDescrWidth, 240);
    EXPECT_EQ(read.m_nGradientAngle, 90);
    EXPECT_EQ(read.m_clrFill, RGB(1, 2, 3));
    EXPECT_EQ(read.m_clrFillGradient, RGB(4, 5, 6));
    EXPECT_EQ(read.m_clrText, RGB(7, 8, 9));
    EXPECT_EQ(read.m_clrBorder, RGB(10, 11, 12));
    // Null stands for the defaults: the 240 set above must give way to the value of a freshly made
    // parameter object.
    tip.SetParams(nullptr);
    EXPECT_EQ(tip.GetParams().m_nMaxDescrWidth, CMFCToolTipInfo{}.m_nMaxDescrWidth);
}

// Counts AFX_WM_UPDATETOOLTIPS per thread and keeps the last mask.
thread_local int t_updates = 0;
// Shared between threads, unlike the counter, hence atomic.
std::atomic<UINT> g_updateMask{0};

// Windows runs a window's procedure on the thread that created the window, so the thread-local
// counter tells which thread's windows were reached. The update message is answered here;
// everything else gets default handling.
LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == AFX_WM_UPDATETOOLTIPS) {
        ++t_updates;
        g_updateMask = static_cast<UINT>(wParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Adds this thread's tooltip manager to the parent window. Registrations live in the manager and
// would carry over from one test to the next, so they are undone at the end.
class TooltipManagerTips : public FeaturePackTip {
protected:
    void SetUp() override
    {
        FeaturePackTip::SetUp();
        // Has to come before the tests and TearDown ask for the manager, since they use the
        // returned pointer without a check.
        AfxInitTooltipManager();
        t_updates = 0;
    }
    void TearDown() override
    {
        // A null class and null parameters for all kinds bring back the plain control.
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        FeaturePackTip::TearDown();
    }
};

TEST_F(TooltipManagerTips, TipsAreMadeOfTheRegisteredClassAndDeletedWhole)
{
    CMFCToolTipInfo params;
    // An arbitrary width that serves as a marker: finding it in the new tip shows that the
    // registered parameters arrived with the class.
    params.m_nMaxDescrWidth = 321;
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, &CTestTip::kRuntimeClass, &params);

    CToolTipCtrl* tip = nullptr;
    ASSERT_TRUE(CTooltipManager::CreateToolTip(tip, &parent, AFX_TOOLTIP_TYPE_BUTTON));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsKindOf(&CTestTip::kRuntimeClass));
    EXPECT_EQ(static_cast<CTestTip*>(tip)->GetParams().m_nMaxDescrWidth, 321);
    EXPECT_EQ(GetWindow(tip->m_hWnd, GW_OWNER), parent.m_hWnd);
    EXPECT_EQ(GetWindowLongPtrW(tip->m_hWnd, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_NOPREFIX),
              static_cast<LONG_PTR>(TTS_ALWAYSTIP | TTS_NOPREFIX));
    // The handle is copied first, because the deletion clears the pointer and the handle is then
    // the one way left to ask about the window.
    const HWND window = tip->m_hWnd;
    CTooltipManager::DeleteToolTip(tip);
    EXPECT_EQ(tip, nullptr);
    EXPECT_FALSE(IsWindow(window));

    // An object whose window never existed.
    tip = new CToolTipCtrl;
    CTooltipManager::DeleteToolTip(tip);
    EXPECT_EQ(tip, nullptr);

    // No kind, or several, makes nothing.
    EXPECT_FALSE(CTooltipManager::CreateToolTip(tip, &parent, 0));
    EXPECT_FALSE(CTooltipManager::CreateToolTip(tip, &parent, AFX_TOOLTIP_TYPE_TAB | AFX_TOOLTIP_TYPE_BUTTON));
    EXPECT_EQ(tip, nullptr);
}

// Follows one window handle through re-creation, move construction, move assignment and a reset,
// checking after each step whether the window still exists.
TEST_F(TooltipManagerTips, AnOwnedTipGoesWithItsLastOwnerOrWhenMadeAnew)
{
    HWND first = nullptr;
    {
        // The inner scope ends the owners' lives before the final check. By then the tip belongs
        // to third, whose destructor takes the window with it.
        ManagedToolTip owner;
        ASSERT_TRUE(owner.Create(&parent, AFX_TOOLTIP_TYPE_TAB));
        ASSERT_NE(owner.Get(), nullptr);
        first = owner->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(first));
        // Made anew: the first tip goes.
        ASSERT_TRUE(owner.Create(&parent, AFX_TOOLTIP_TYPE_TAB));
        EXPECT_FALSE(IsWindow(first));
        first = owner->GetSafeHwnd();

        // Handed on, the tip stays until its new owner goes.
        ManagedToolTip other(std::move(owner));
        // The moved-from owner is looked at on purpose: it holds none, and resetting it is harmless.
        EXPECT_EQ(owner.Get(), nullptr); // NOLINT(bugprone-use-after-move): the handed-on state is checked
        EXPECT_TRUE(IsWindow(first));
        // Starts empty and is then assigned to, which exercises move assignment as well as the
        // move constructor used for other.
        ManagedToolTip third;
        third = std::move(other);
        EXPECT_TRUE(IsWindow(first));
        owner.Reset();
        EXPECT_TRUE(IsWindow(first)) << "a reset owner that holds none deletes nothing";
    }
    EXPECT_FALSE(IsWindow(first));

    // No kind makes nothing, and the tip held before goes.
    ManagedToolTip owner;
    ASSERT_TRUE(owner.Create(&parent, AFX_TOOLTIP_TYPE_TAB));
    const HWND held = owner->GetSafeHwnd();
    EXPECT_FALSE(owner.Create(&parent, 0));
    EXPECT_EQ(owner.Get(), nullptr);
    EXPECT_FALSE(IsWindow(held));
}

TEST_F(TooltipManagerTips, AClassThatIsNoTooltipOrNoKindChangesNothing)
{
    CTooltipManager& manager = *AfxGetTooltipManager();
    // Puts a known class in place first, so that both refused calls below have something they
    // could wrongly replace.
    manager.SetTooltipParams(AFX_TOOLTIP_TYPE_TAB, &CTestTip::kRuntimeClass, nullptr);
    // Cleared so that the code read below can only come from the refused registration.
    SetLastError(0);
    // CWnd is a base of the tooltip classes, not one of them, so it is refused although it is a
    // valid runtime class.
    manager.SetTooltipParams(AFX_TOOLTIP_TYPE_TAB, &CWnd::kRuntimeClass, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(manager.GetTooltipClass(AFX_TOOLTIP_TYPE_TAB), &CTestTip::kRuntimeClass);
    // A null class would clear a registration, but a mask of 0 selects no kind, so nothing is
    // cleared.
    manager.SetTooltipParams(0, nullptr, nullptr);
    EXPECT_EQ(manager.GetTooltipClass(AFX_TOOLTIP_TYPE_TAB), &CTestTip::kRuntimeClass);
}

TEST_F(TooltipManagerTips, EachThreadHasItsOwnTipsAndUpdatesReachOnlyTheCallingThread)
{
    // Registers with the calling thread's manager alone; the second thread's plain tip below
    // depends on that.
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, &CTestTip::kRuntimeClass, nullptr);
    const LPCWSTR className = qvtest::WindowClassOnce(L"TooltipUpdateCounter", &CountingProcedure);
    ASSERT_NE(className, nullptr);
    const HWND mine = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HWND child = CreateWindowExW(0, className, L"", WS_CHILD, 0, 0, 5, 5, mine, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);

    // Starts at -1 so that a closing step that did not run cannot pass for a count of 0.
    std::atomic<int> otherUpdates{-1};
    bool otherMadePlainTip = false;
    std::unique_ptr<CWnd> owner;   // made, and let go, on the other thread
    HWND counted = nullptr;
    // The first function sets up on the new thread and the second clears up there. Both work on
    // this test's locals by reference, so the thread has to finish before they go; being declared
    // after them, it is also destroyed before them.
    mfctest::PumpingThread other(
        [&] {
            owner = std::make_unique<CWnd>();
            owner->CreateEx(0, nullptr, L"other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
            counted = CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            // This thread's manager has no class registered: the plain control.
            CToolTipCtrl* tip = nullptr;
            // Compares the exact runtime class: IsKindOf would accept a CTestTip too, since that
            // derives from the plain control.
            otherMadePlainTip = CTooltipManager::CreateToolTip(tip, owner.get(), AFX_TOOLTIP_TYPE_DEFAULT) &&
                                tip != nullptr && tip->GetRuntimeClass() == &CToolTipCtrl::kRuntimeClass;
            CTooltipManager::DeleteToolTip(tip);
        },
        [&] {
            // Read on the other thread, because the counter is thread-local and this test's own
            // thread would see its own copy.
            otherUpdates = t_updates;
            DestroyWindow(counted);
            // A window can be destroyed only by the thread that created it, so the clearing up is
            // done here and not in the test body.
            owner->DestroyWindow();
            owner.reset();
            AfxDeleteTooltipManager();
        });
    t_updates = 0;
    CTooltipManager::UpdateTooltips(AFX_TOOLTIP_TYPE_BUTTON | AFX_TOOLTIP_TYPE_TAB);
    const int heard = t_updates;
    // Comes before the other thread's results are read: its closing step stores the count, and
    // otherMadePlainTip is a plain bool with no protection of its own.
    other.Finish();
    EXPECT_EQ(heard, 2);   // the top-level and its child
    EXPECT_EQ(g_updateMask, AFX_TOOLTIP_TYPE_BUTTON | AFX_TOOLTIP_TYPE_TAB);
    EXPECT_EQ(otherUpdates, 0);
    EXPECT_TRUE(otherMadePlainTip);
    // Destroying the top-level window takes its child along.
    DestroyWindow(mine);
}

}
