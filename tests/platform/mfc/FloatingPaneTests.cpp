// Floating panes: the frame a pane floats in, made from the pane's frame class, its caption with
// the close button, its border codes and minimum size, and docking back to the recent place.
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/core/CMemFile.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/frames/CMiniFrameWnd.h"
#include "platform/mfc/docking/CMultiPaneFrameWnd.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "tests/platform/mfc/ColouredVisualManager.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/BarTestSupport.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace floating_pane_tests {

// Gives the four edges as "left,top,right,bottom", so CRect{100, 100, 300, 400} becomes
// "100,100,300,400". Two rectangles give the same text exactly when all four edges agree, and a
// failed comparison of the texts prints the numbers.
std::string Text(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// Records its creation and what its closing did, in order.
class RecordingPaneFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Counts every construction, so a test can show both that a float made one frame and that a
    // refused float made none.
    RecordingPaneFrame() { ++s_made; }
    // Runs the base step first and then notes its outcome, so the visibility recorded is the one
    // the base left. The pane is asked to close by a posted message: it gets WM_CLOSE when the
    // queue is next drained, after this method has returned.
    void CloseMiniFrame() override
    {
        CPaneFrameWnd::CloseMiniFrame();
        s_steps.emplace_back(IsWindowVisible() ? "base kept the frame" : "base hid the frame");
        // A frame without a single pane to name answers null here; then the step is still recorded
        // but nothing is posted.
        if (CBasePane* pane = GetPane())
            pane->PostMessage(WM_CLOSE);
    }

    // Static because the frame is made through its runtime class during the float, before a test
    // has any pointer to it. The values outlive the frame and the test, so the fixture's SetUp
    // clears both.
    inline static int s_made = 0;
    inline static std::vector<std::string> s_steps;
};
// The creatable form of the runtime class lets FloatPane make the frame from nothing but the
// pointer in m_pMiniFrameRTC.
const CRuntimeClass RecordingPaneFrame::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingPaneFrame, CPaneFrameWnd>("RecordingPaneFrame");

// Sizes only by its top and bottom: the side codes become plain border, the corners top and bottom.
class TopBottomPaneFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // Lets the base decide where the point lies and only translates the eight-way border codes.
    // HTTOP, HTBOTTOM, caption, close button, client and nowhere pass through unchanged, so a
    // corner such as HTTOPLEFT still sizes vertically while a side does not size at all.
    LRESULT HitTest(CPoint screenPoint, BOOL detectCaption) const override
    {
        const LRESULT hit = CPaneFrameWnd::HitTest(screenPoint, detectCaption);
        switch (hit) {
        case HTLEFT:
        case HTRIGHT: return HTBORDER;
        case HTTOPLEFT:
        case HTTOPRIGHT: return HTTOP;
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT: return HTBOTTOM;
        default: return hit;
        }
    }
};
const CRuntimeClass TopBottomPaneFrame::kRuntimeClass =
    CreatableRuntimeClassFor<TopBottomPaneFrame, CPaneFrameWnd>("TopBottomPaneFrame");

// A window, but not a floating frame.
class NotAPaneFrame : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
// It can be created by its runtime class just like the real frames. What makes it unacceptable as
// a floating frame is its base class alone, which is the case the std::invalid_argument tests
// need.
const CRuntimeClass NotAPaneFrame::kRuntimeClass = CreatableRuntimeClassFor<NotAPaneFrame, CWnd>("NotAPaneFrame");

// Answers the close question as told and counts the questions.
class AskedFrame : public CFrameWndEx {
public:
    // Returning FALSE keeps the floating frame visible through the base close step. The count and
    // the frame are noted before the answer, so a refusal is recorded as well.
    BOOL OnCloseMiniFrame(CPaneFrameWnd* miniFrame) override
    {
        ++asked;
        askedFrame = miniFrame;
        return allow;
    }
    // TRUE by default, so tests that are not about refusing a close get an ordinary closing frame.
    BOOL allow = TRUE;
    int asked = 0;
    CPaneFrameWnd* askedFrame = nullptr;
};

// Refuses to float when told; has a minimum size.
class FloatablePane : public CDockablePane {
public:
    // The call is counted before the answer is given, so a refused float leaves beforeFloat at 1
    // and afterFloat at 0. The rectangle is left as it came, which lets tests compare the frame
    // with the one they passed in.
    BOOL OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method) override
    {
        ++beforeFloat;
        lastMethod = method;
        static_cast<void>(rect);
        return refuse ? FALSE : TRUE;
    }
    void OnAfterFloat() override { ++afterFloat; }
    // The floating frame adds its borders and caption to this: with 4 pixels on each side the
    // smallest frame is 120 + 8 = 128 wide and 90 + 8 plus the caption height tall.
    void GetMinSize(CSize& size) const override { size = CSize{120, 90}; }
    bool refuse = false;
    int beforeFloat = 0;
    int afterFloat = 0;
    AFX_DOCK_METHOD lastMethod = DM_UNKNOWN;
};

// Starts each test with an 800 by 600 main frame at the screen origin and a pane, id 501, docked
// at its left, 200 wide. The main frame is on the heap because its object goes with its window.
// The pane is a member and outlives its own window, so tests can still question it after that
// window is destroyed.
class FloatingPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pointer position, pressed buttons and keys are shared by the whole process, so what an
        // earlier test injected must be cleared before any window here sees input.
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        RecordingPaneFrame::s_made = 0;
        RecordingPaneFrame::s_steps.clear();
        m_frame = new AskedFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        // The class is read when a frame is made, not when it is set. A test may therefore put
        // another class here between two floats, and the next frame is of the new class while an
        // existing one keeps its own.
        m_pane.m_pMiniFrameRTC = &RecordingPaneFrame::kRuntimeClass;
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        ASSERT_TRUE(m_pane.IsDocked());
    }
    // Destroying the main frame comes before draining, so the messages posted during the
    // destruction are handled within this test and do not reach the next one. The input state is
    // reset last, as handling those messages may still change it.
    void TearDown() override
    {
        // Null when a test has destroyed the main frame itself; such a test must clear m_frame,
        // since the object went with the window.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        platform::ResetInputState();
    }

    CRect PaneWindow() const
    {
        CRect rect;
        m_pane.GetWindowRect(&rect);
        return rect;
    }
    // Floats the pane at a screen rectangle and returns the frame it landed in, or null when it is
    // in none. ASSERT_TRUE can't be used in a function that returns a value, so each caller checks
    // the pointer itself before using it.
    CPaneFrameWnd* Float(const CRect& rect = CRect{100, 100, 300, 400})
    {
        EXPECT_TRUE(m_pane.FloatPane(rect, DM_RECT));
        return m_pane.GetParentMiniFrame();
    }

    AskedFrame* m_frame = nullptr;
    FloatablePane m_pane;
};

// Follows one pane out and back: the docked rectangle is kept first, then the floating state is
// checked, then a caption double click must bring back exactly that rectangle. The frame's window
// handle is taken before the double click because the frame object may be gone afterwards.
TEST_F(FloatingPane, FloatsInAFrameOfItsClassOwnedByTheFrameAndDocksBackByADoubleClick)
{
    const CRect docked = PaneWindow();
    ASSERT_EQ(docked.Width(), 200);

    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(RecordingPaneFrame::s_made, 1);
    EXPECT_NE(dynamic_cast<RecordingPaneFrame*>(floating), nullptr);
    EXPECT_EQ(m_pane.beforeFloat, 1);
    EXPECT_EQ(m_pane.afterFloat, 1);
    EXPECT_EQ(m_pane.lastMethod, DM_RECT);
    EXPECT_TRUE(m_pane.IsFloating());
    EXPECT_FALSE(m_pane.IsDocked());
    EXPECT_EQ(::GetWindow(floating->m_hWnd, GW_OWNER), m_frame->m_hWnd);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetPaneCount(), 1);
    EXPECT_EQ(floating->GetVisiblePaneCount(), 1);
    std::wstring title;
    floating->GetWindowText(title);
    EXPECT_EQ(title, L"Tools");

    // The frame lies at the rectangle; the pane fills its client area below the caption.
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(frameRect, (CRect{100, 100, 300, 400}));
    CRect border;
    floating->CalcBorderSize(border);
    EXPECT_EQ(border, (CRect{4, 4, 4, 4}));
    // With 4 pixels of border the rectangle 100,100,300,400 leaves 104 to 296 across and 396 at
    // the bottom. The top is 104 plus the caption height, as the frame's caption lies inside the
    // top border.
    EXPECT_EQ(Text(PaneWindow()), Text(CRect{104, 104 + floating->GetCaptionHeight(), 296, 396}));
    // The pane shows no caption of its own while it floats, and again once docked.
    CRect client;
    m_pane.GetClientRect(&client);
    // A pane's own caption is taken out of its client area, so equal client and window heights
    // mean that it has none at this point.
    EXPECT_EQ(client.Height(), PaneWindow().Height());
    // The docked place was given back to the client area.
    EXPECT_EQ(m_pane.GetDefaultPaneDivider(), nullptr);

    const HWND floatingWindow = floating->m_hWnd;
    // The point is in screen coordinates: y 110 is 10 below the frame's top, that is 6 pixels past
    // the 4-pixel border. The message is sent, so the docking is done on return, but the emptied
    // frame goes only when the queue is drained.
    floating->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELONG(150, 110));
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(floatingWindow));
    EXPECT_TRUE(m_pane.IsDocked());
    EXPECT_EQ(m_pane.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(m_pane.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(PaneWindow(), docked);
    m_pane.GetClientRect(&client);
    // Docked again, the pane's client area is shorter than its window by its own caption. The
    // check that the caption height is above 0 keeps this from passing when there is no caption.
    EXPECT_EQ(client.Height(), docked.Height() - m_pane.GetCaptionHeight());
    EXPECT_GT(m_pane.GetCaptionHeight(), 0);
    // The floating rectangle is still remembered after docking, so a later float can return to the
    // same place.
    EXPECT_EQ(m_pane.GetRecentDockSiteInfo().m_rectRecentFloatingRect, (CRect{100, 100, 300, 400}));
}

// Shows that DockToRecentPosition goes by the pane's current record and not by some other memory
// of where the pane last was. The last real dock is at the right, yet with the older record put
// back the pane must return to the left with its old rectangle.
TEST_F(FloatingPane, ARestoredCopyOfTheRecentRecordDecidesWhereThePaneGoesBack)
{
    const CRect dockedLeft = PaneWindow();
    ASSERT_NE(Float(), nullptr);
    // A copy, not a reference: the docking and floating that follow rewrite the pane's own record,
    // and this one has to keep the left-side place.
    const CRecentDockSiteInfo saved = m_pane.GetRecentDockSiteInfo();
    ASSERT_TRUE(m_pane.DockToRecentPosition());

    // Docked at the right edge instead, floated, then the saved record put back.
    ASSERT_TRUE(m_pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_NE(Float(), nullptr);
    // Proves that the record now names the right edge. Without this the final check for the left
    // could pass even if the assignment below had no effect.
    EXPECT_EQ(m_pane.GetRecentDockSiteInfo().m_dwRecentAlignmentToFrame, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    // GetRecentDockSiteInfo returns a reference to the pane's own record, so the assignment
    // replaces what the next docking reads.
    m_pane.GetRecentDockSiteInfo() = saved;
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    EXPECT_EQ(m_pane.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(PaneWindow(), dockedLeft);
}

// Tries three obstacles one after another on the same docked pane: a refusal by the pane, a class
// that is no floating frame, and a style without floating. Each must stop before a frame is made,
// so the counters and the rectangle are checked once for all three at the end.
TEST_F(FloatingPane, ARefusedOrImpossibleFloatLeavesThePaneDockedAndMakesNoFrame)
{
    const CRect docked = PaneWindow();
    m_pane.refuse = true;
    EXPECT_FALSE(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT));
    EXPECT_EQ(m_pane.beforeFloat, 1);

    m_pane.refuse = false;
    m_pane.m_pMiniFrameRTC = &NotAPaneFrame::kRuntimeClass;
    EXPECT_THROW(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT), std::invalid_argument);

    // The valid class is put back before the float flag is cleared, so the FALSE that follows
    // comes from the style and not from the class.
    m_pane.m_pMiniFrameRTC = &RecordingPaneFrame::kRuntimeClass;
    m_pane.SetControlBarStyle(m_pane.GetControlBarStyle() & ~AFX_CBRS_FLOAT);
    EXPECT_FALSE(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT));

    EXPECT_EQ(RecordingPaneFrame::s_made, 0);
    EXPECT_EQ(m_pane.afterFloat, 0);
    EXPECT_TRUE(m_pane.IsDocked());
    EXPECT_EQ(PaneWindow(), docked);
}

// Covers three limits on the frame's size and place: a rectangle that is too small, one that lies
// off every monitor, and the smallest size reported to a sizing loop. All three use the pane's 120
// by 90 minimum or the size asked for.
TEST_F(FloatingPane, TheFrameGrowsToThePanesMinimumComesOntoAMonitorAndAnswersItsSmallestTrackingSize)
{
    // The rectangle is 50 by 20, below the minimum both ways. The top left corner stays at 100,100
    // and the right and bottom move out to 228 and 198 plus the caption height.
    CPaneFrameWnd* floating = Float(CRect{100, 100, 150, 120});
    ASSERT_NE(floating, nullptr);
    const int caption = floating->GetCaptionHeight();
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(Text(frameRect), Text(CRect{100, 100, 100 + 120 + 8, 100 + 90 + 8 + caption}));

    // A rectangle on no monitor comes onto the nearest one's work area at its size.
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    // This rectangle is 200 by 300 and lies far to the upper left, so the frame is expected at the
    // top left corner of the nearest work area with that size unchanged.
    floating = Float(CRect{-5000, -4000, -4800, -3700});
    ASSERT_NE(floating, nullptr);
    floating->GetWindowRect(&frameRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{-5000, -4000}, MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_EQ(Text(frameRect), Text(CRect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.left + 200,
                                          monitor.rcWork.top + 300}));

    // Zeroed first, so a minimum found in it afterwards was written by the frame's handler.
    MINMAXINFO info{};
    floating->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 128);
    EXPECT_EQ(info.ptMinTrackSize.y, 98 + caption);
}

// The rows build on each other: the frame is not put back between them, and each drag starts from
// the bottom edge the previous one left. The top, left and right edges must stay at 100, 100 and
// 300 throughout.
TEST_F(FloatingPane, DraggingTheBottomBorderSizesTheFrameDownToThePanesMinimum)
{
    // The whole drag is queued before the size loop starts, as a quick user's input comes.
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    const int smallest = 90 + 8 + floating->GetCaptionHeight();
    struct Case {
        const char* what;
        LONG toY;       // where the pointer goes from the bottom border (y 398)
        LONG bottom;    // the frame's bottom afterwards
    };
    // The pointer grabs the border 2 pixels above the bottom edge and that distance is kept, so
    // 448 gives a bottom of 450 and 598 gives 600. In the second row 120 would give 122, which is
    // above the minimum, so the bottom stops at 100 plus the smallest height.
    const Case table[] = {
        {"down by 50", 448, 450},
        {"up past the minimum", 120, 100 + smallest},
        {"back down onto another window", 598, 600},
    };
    // Every event is stamped 1000 later than the one before, the first with 6000. With four events
    // a row, the presses of successive rows lie 4000 apart and time never runs backwards.
    DWORD time = 5000;
    const auto inject = [&](platform::InputKind kind, POINT point) {
        platform::InputRecord record;
        record.kind = kind;
        record.point = point;
        record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
        record.time = time += 1000;
        platform::DeliverInput(record);
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        CRect before;
        floating->GetWindowRect(&before);
        // Two pixels inside the 4-pixel bottom border, and midway across so that neither corner is
        // hit. The value is worked out anew for each row because the previous drag moved the edge.
        const POINT border{200, before.bottom - 2};
        inject(platform::InputKind::MouseMove, border);
        inject(platform::InputKind::ButtonDown, border);
        inject(platform::InputKind::MouseMove, POINT{200, row.toY});
        inject(platform::InputKind::ButtonUp, POINT{200, row.toY});
        qvtest::DrainQueue();
        CRect frameRect;
        floating->GetWindowRect(&frameRect);
        EXPECT_EQ(Text(frameRect), Text(CRect{100, 100, 300, row.bottom}));
        // The size loop must have given up the mouse capture by the end, or later input would
        // still go to this frame.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// Asks the same points of two frame classes, so each row holds the plain answer and the one
// filtered by TopBottomPaneFrame. The points are in screen coordinates for a frame at
// 100,100,300,400.
TEST_F(FloatingPane, TheHitTestAnswersBorderCodesCaptionCloseButtonAndClient)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    // Halfway down the caption, counted from 104, where the 4-pixel top border ends.
    const int captionY = 104 + floating->GetCaptionHeight() / 2;
    struct Case {
        POINT point;
        LRESULT plain;
        LRESULT topBottom;
    };
    // The values 101 and 298 lie 1 and 2 pixels inside the frame's edges and so within the 4-pixel
    // border; 398 does the same for the bottom. The close button's rectangle is relative to the
    // frame's window, hence the 100 added to its centre. The last point lies outside the frame.
    const Case table[] = {
        {{101, 250}, HTLEFT, HTBORDER},
        {{298, 250}, HTRIGHT, HTBORDER},
        {{200, 101}, HTTOP, HTTOP},
        {{200, 398}, HTBOTTOM, HTBOTTOM},
        {{101, 101}, HTTOPLEFT, HTTOP},
        {{298, 101}, HTTOPRIGHT, HTTOP},
        {{101, 398}, HTBOTTOMLEFT, HTBOTTOM},
        {{298, 398}, HTBOTTOMRIGHT, HTBOTTOM},
        {{150, captionY}, HTCAPTION, HTCAPTION},
        {{100 + close.CenterPoint().x, 100 + close.CenterPoint().y}, HTCLOSE, HTCLOSE},
        {{200, 300}, HTCLIENT, HTCLIENT},
        {{50, 50}, HTNOWHERE, HTNOWHERE},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << row.point.x << "," << row.point.y);
        EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELONG(row.point.x, row.point.y)), row.plain);
    }

    // A frame class of its own filters the codes; a press on its left border does not size.
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    m_pane.m_pMiniFrameRTC = &TopBottomPaneFrame::kRuntimeClass;
    floating = Float();
    ASSERT_NE(dynamic_cast<TopBottomPaneFrame*>(floating), nullptr);
    for (const Case& row : table) {
        SCOPED_TRACE(testing::Message() << "filtered " << row.point.x << "," << row.point.y);
        EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELONG(row.point.x, row.point.y)), row.topBottom);
    }
    // If the left border still sized, this drag from 101 to 60 would move the left edge from 100
    // to 59. The unchanged rectangle shows that HTBORDER starts no sizing.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{101, 250});
    qvtest::InjectMouse(platform::InputKind::ButtonDown, POINT{101, 250}, platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{60, 250});
    qvtest::InjectMouse(platform::InputKind::ButtonUp, POINT{60, 250}, platform::MouseButton::Left);
    qvtest::DrainQueue();
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(frameRect, (CRect{100, 100, 300, 400}));

    // A pane that does not resize has only plain border.
    m_pane.SetControlBarStyle(m_pane.GetControlBarStyle() & ~AFX_CBRS_RESIZE);
    EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELONG(101, 250)), HTBORDER);
}

// Clicks the close button once with the main frame refusing and once with it allowing. The
// recorded step tells the two apart, since after the queue is drained both rows end with the pane
// and the frame hidden.
TEST_F(FloatingPane, TheCloseButtonAsksTheFrameThenHidesFrameAndPaneBeforeTheOverridesStep)
{
    struct Case {
        const char* what;
        BOOL allow;
        const char* step;
    };
    const Case table[] = {
        {"the frame refuses", FALSE, "base kept the frame"},
        {"the frame allows", TRUE, "base hid the frame"},
    };
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    // The button's rectangle is relative to the floating window, whose corner is at 100,100, while
    // injected input uses screen coordinates.
    const POINT centre{100 + close.CenterPoint().x, 100 + close.CenterPoint().y};
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        // The previous row ends hidden, so the pane is shown again, and its frame with it, before
        // the next click.
        m_pane.ShowPane(TRUE, FALSE, FALSE);
        ASSERT_TRUE(floating->IsWindowVisible());
        m_frame->allow = row.allow;
        m_frame->asked = 0;
        // Cleared for each row, so that the size of 1 checked below means exactly one run of the
        // close step for this click.
        RecordingPaneFrame::s_steps.clear();
        qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
        qvtest::InjectClick(centre);
        qvtest::DrainQueue();
        EXPECT_EQ(m_frame->asked, 1);
        EXPECT_EQ(m_frame->askedFrame, floating);
        // The override's WM_CLOSE runs the pane's own close step, which hides it either way,
        // and the frame goes with its only pane.
        EXPECT_FALSE(m_pane.IsVisible());
        EXPECT_FALSE(floating->IsWindowVisible());
        ASSERT_EQ(RecordingPaneFrame::s_steps.size(), 1u);
        EXPECT_EQ(RecordingPaneFrame::s_steps[0], row.step);
    }
    // Closing only hides the frame. Its window still exists, which is what allows the second row
    // to show it again.
    EXPECT_TRUE(::IsWindow(floating->m_hWnd));
}

// Watches one corner pixel of the close button through hover, press, leaving and release. The
// press captures the mouse, and whether the frame closes depends on where the pointer is at the
// release, not on where it went in between.
TEST_F(FloatingPane, TheCloseButtonIsHotUnderThePointerAndAPressedOneFollowsItUntilTheRelease)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    const POINT onButton{100 + close.CenterPoint().x, 100 + close.CenterPoint().y};
    const POINT onCaption{150, onButton.y};
    const POINT away{700, 500};   // over the frame, off the floating frame
    // Repaints the frame's non-client area at once and reads the top left pixel of the button.
    // That pixel lies on the button's edge, so it tells the states apart: highlight colour when
    // hot, shadow colour when pushed, the caption's fill otherwise.
    const auto corner = [&] {
        floating->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(floating->m_hWnd, POINT{close.left, close.top}, colour));
        return colour;
    };
    const CGlobalData& data = GetGlobalData();
    // Input arrives as a user makes it: each step once the one before was handled.
    const auto step = [&](platform::InputKind kind, POINT point) {
        qvtest::InjectMouse(kind, point,
                            kind == platform::InputKind::MouseMove ? platform::MouseButton::None
                                                                   : platform::MouseButton::Left);
        qvtest::DrainQueue();
    };
    step(platform::InputKind::MouseMove, onCaption);
    const COLORREF plain = corner();   // the caption's own fill
    // If the caption's fill were the highlight colour, the checks for hot and not hot could not be
    // told apart.
    ASSERT_NE(plain, data.clrBarHilite);
    step(platform::InputKind::MouseMove, onButton);
    EXPECT_EQ(corner(), data.clrBarHilite) << "hot under the pointer";
    step(platform::InputKind::MouseMove, onCaption);
    EXPECT_EQ(corner(), plain) << "no longer hot";

    struct Case {
        const char* what;
        std::vector<POINT> moves;   // after the press on the button
        bool closes;
    };
    // Both cases press on the button first. The first releases at 700,500, outside the floating
    // frame; the second passes through the same point but returns to the button, so leaving it
    // once does not cancel the press.
    const Case cases[] = {
        {"released away: nothing closes", {away}, false},
        {"away and back: it closes", {away, onButton}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings frame and pane back to a visible start for every case, whatever the case before
        // did to them.
        floating->ShowWindow(SW_SHOWNOACTIVATE);
        m_pane.ShowWindow(SW_SHOWNOACTIVATE);
        m_frame->asked = 0;
        step(platform::InputKind::MouseMove, onButton);
        step(platform::InputKind::ButtonDown, onButton);
        // Capture is what lets the frame follow the pointer while it is outside its window, as at
        // 700,500.
        EXPECT_EQ(::GetCapture(), floating->m_hWnd);
        EXPECT_EQ(corner(), data.clrBarShadow) << "pushed";
        for (const POINT& point : c.moves)
            step(platform::InputKind::MouseMove, point);
        // Pushed again over the button; off it, no longer pushed (the caption may now show the
        // active look the press gave the frame).
        EXPECT_EQ(corner() == data.clrBarShadow, c.closes);
        // The release comes at the last point moved to, so c.closes describes the place of the
        // release.
        step(platform::InputKind::ButtonUp, c.moves.back());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(m_frame->asked, c.closes ? 1 : 0);
        EXPECT_EQ(floating->IsWindowVisible() == FALSE, c.closes);
    }
}

// The coloured visual manager draws while the object lives.
struct ColouredLook {
    // The default manager is shared by the whole process. The destructor takes it away again even
    // when a failed ASSERT leaves the test early, and copying is ruled out because the copy's end
    // would remove the manager while the first object still lives.
    ColouredLook() { CMFCVisualManager::SetDefaultManager(&mfctest::CColouredVisualManager::kRuntimeClass); }
    ~ColouredLook() { CMFCVisualManager::SetDefaultManager(nullptr); }
    ColouredLook(const ColouredLook&) = delete;
    ColouredLook& operator=(const ColouredLook&) = delete;
};

// Separates the two painters of the frame: the border pixels come in the global bar colours, while
// the caption fill and the cross come in the colours of the coloured visual manager.
TEST_F(FloatingPane, TheCaptionIsFilledByTheVisualManagerWhichAlsoColoursTheCloseCross)
{
    const ColouredLook look;
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    floating->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    // The cast gives null when another kind of display host is running, and the test then stops
    // before using it.
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(floating->m_hWnd, qvtest::BesideThisProgram("floating-pane.png"), error))
        << error;
    // Coordinates are relative to the window, not the screen. The colour starts as CLR_INVALID, so
    // a failed read matches none of the expected colours.
    const auto pixel = [&](int x, int y) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(floating->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };
    const CGlobalData& data = GetGlobalData();
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    EXPECT_EQ(pixel(0, 0), data.clrBarHilite);
    // The last pixel of the 200 by 300 frame, on its shadowed lower right edge, as 0,0 is on the
    // lit upper left one. The pixel at 2,2 lies within the 4-pixel border, between edge and
    // caption.
    EXPECT_EQ(pixel(199, 299), data.clrBarShadow);
    EXPECT_EQ(pixel(2, 2), data.clrBarFace);
    EXPECT_EQ(pixel(close.CenterPoint().x, close.CenterPoint().y), mfctest::CColouredVisualManager::kMiniFrameCaptionText);
    // With the pointer off the button nothing is drawn at its corner, so the caption fill shows
    // there just as it does 2 pixels to its left.
    EXPECT_EQ(pixel(close.left, close.top), mfctest::CColouredVisualManager::kMiniFrameCaption);
    EXPECT_EQ(pixel(close.left - 2, close.top), mfctest::CColouredVisualManager::kMiniFrameCaption);
}


// --- Mini-frames --------------------------------------------------------------------------------------

TEST(MiniFrame, IsAToolWindowOfTheTopLevelWindowNeverActivatedWithASmallCaptionWhenAsked)
{
    // Frames go with their windows: they are made on the heap.
    auto* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}));
    CWnd inside;
    // A child window given as the parent below. A popup can't be owned by a child, so the
    // mini-frame must end up with the top-level window as its owner.
    ASSERT_TRUE(inside.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 100, 100}, owner, 1));
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        bool caption;
    };
    const Case table[] = {
        {"plain, as popup menus are", WS_VISIBLE, 0, false},
        {"layered, as shadows are", 0, WS_EX_LAYERED, false},
        {"with the small caption", WS_CAPTION | WS_VISIBLE, 0, true},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        // The object goes with its window, so the reference must not be used after DestroyWindow
        // at the end of the row.
        auto& mini = *new CMiniFrameWnd;
        // WS_CHILD is passed on purpose: creation has to turn it into WS_POPUP, whatever the
        // caller asked for.
        ASSERT_TRUE(mini.CreateEx(row.exStyle, nullptr, L"Palette", row.style | WS_CHILD, RECT{50, 60, 250, 160}, &inside, 7));
        EXPECT_EQ(::GetWindow(mini.m_hWnd, GW_OWNER), owner->m_hWnd);
        EXPECT_EQ(mini.GetStyle() & (WS_CHILD | WS_POPUP), static_cast<DWORD>(WS_POPUP));
        const DWORD wanted = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | row.exStyle;
        EXPECT_EQ(mini.GetExStyle() & wanted, wanted);
        EXPECT_EQ(mini.HasSmallCaption() != FALSE, row.caption);
        CRect window;
        mini.GetWindowRect(&window);
        EXPECT_EQ(window, (CRect{50, 60, 250, 160}));
        CRect client;
        mini.GetClientRect(&client);
        // Without a caption there is no frame either, so both terms are 0 and the client height is
        // the full 100. With one, the dialog frame counts at top and bottom and the small caption
        // once.
        const int frame = row.caption ? GetSystemMetrics(SM_CYDLGFRAME) : 0;
        const int caption = row.caption ? GetSystemMetrics(SM_CYSMCAPTION) : 0;
        EXPECT_EQ(client.Height(), 100 - 2 * frame - caption);
        // The point lies 2 pixels below the top frame. That is inside the caption where there is
        // one, and at y 62 in the client area where there is none.
        EXPECT_EQ(mini.SendMessage(WM_NCHITTEST, 0, MAKELONG(150, 60 + frame + 2)), row.caption ? HTCAPTION : HTCLIENT);
        // A click in the client area must leave the owner active, so the answer is MA_NOACTIVATE
        // with and without a caption.
        EXPECT_EQ(mini.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(owner->m_hWnd), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                  MA_NOACTIVATE);
        mini.DestroyWindow();
    }
    owner->DestroyWindow();
    qvtest::DrainQueue();
}

// --- Lists, default class, caption button ------------------------------------------------------------

TEST_F(FloatingPane, TheFrameIsListedWithTheDockingManagerAndItsPaneProcessWideWhileItFloats)
{
    CDockingManager* manager = m_frame->GetDockingManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetMiniFrames().empty());
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), nullptr);

    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    ASSERT_EQ(manager->GetMiniFrames().size(), 1U);
    EXPECT_EQ(manager->GetMiniFrames().front(), floating);
    // TRUE extends the manager's search to the panes in its floating frames; the process-wide
    // lookup below needs no manager at all.
    EXPECT_EQ(manager->FindPaneByID(501, TRUE), &m_pane);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), &m_pane);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(502), nullptr);

    ASSERT_TRUE(m_pane.DockToRecentPosition());
    qvtest::DrainQueue();   // the emptied frame goes once its queue gets to it
    EXPECT_TRUE(manager->GetMiniFrames().empty());
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), nullptr);

    // The frame also leaves the list when it goes with the main frame.
    ASSERT_NE(Float(), nullptr);
    m_frame->DestroyWindow();   // the frame object goes with its window
    m_frame = nullptr;
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), nullptr);
}

// The pane is taken out of the frame's list as its window is destroyed, before any message is
// handled. The checks before DrainQueue pin that order, since the frame itself still exists then
// and must not hold a pointer to the pane.
TEST_F(FloatingPane, APaneWhoseWindowIsDestroyedWhileFloatingLeavesItsFrameWhichThenGoes)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    // Kept as a handle, because the frame object goes with its window during the drain and can't
    // be asked for it afterwards.
    const HWND frameWindow = floating->m_hWnd;

    m_pane.DestroyWindow();

    // Nothing keeps the pane that went: storing or laying out the frame would reach it.
    EXPECT_EQ(floating->GetPaneCount(), 0);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), nullptr);
    qvtest::DrainQueue(); // the emptied frame goes once its queue gets to it
    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_TRUE(m_frame->GetDockingManager()->GetMiniFrames().empty());
}

// The opposite order to destroying the pane: the frame goes first and takes the pane's window
// along. The pane object belongs to the fixture and remains, without a window, so both lists must
// drop their entries at once.
TEST_F(FloatingPane, AFrameDestroyedWithItsPaneInsideLeavesNeitherListed)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    const HWND frameWindow = floating->m_hWnd;

    // The pane's window goes with the frame's, the frame object with its window.
    floating->DestroyWindow();

    EXPECT_FALSE(::IsWindow(frameWindow));
    EXPECT_EQ(m_pane.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), nullptr);
    EXPECT_TRUE(m_frame->GetDockingManager()->GetMiniFrames().empty());
    qvtest::DrainQueue(); // what the frame posted itself while it went reaches no window
}

// Compares panes by when and how they were created: before the default was set, after it, and
// after it but without the floating style. The default is copied into a pane during Create, so
// setting it later does not change an existing pane.
TEST_F(FloatingPane, TheDefaultFrameClassServesDockablePanesMadeAfterwardsAndOnlyFloatingFrameClassesAreTaken)
{
    // The class is checked when it is set. The throw must leave the earlier default, here null, in
    // force.
    EXPECT_THROW(CDockablePane::SetDefaultMiniFrameClass(&NotAPaneFrame::kRuntimeClass), std::invalid_argument);
    EXPECT_EQ(CDockablePane::GetDefaultMiniFrameClass(), nullptr);
    FloatablePane before;
    ASSERT_TRUE(before.Create(L"Before", m_frame, RECT{0, 0, 150, 150}, TRUE, 502, WS_CHILD | CBRS_RIGHT));

    CDockablePane::SetDefaultMiniFrameClass(&RecordingPaneFrame::kRuntimeClass);
    // The default belongs to the class and would otherwise reach panes created by later tests. The
    // destructor clears it on an early return from a failed ASSERT too.
    struct Reset {
        ~Reset() { CDockablePane::SetDefaultMiniFrameClass(nullptr); }
    } reset;
    // On the heap because the test deletes it while it floats, to see that its frame lets go of
    // it.
    auto* after = new FloatablePane;
    ASSERT_TRUE(after->Create(L"After", m_frame, RECT{0, 0, 150, 150}, TRUE, 503, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    FloatablePane fixed;
    // The last argument gives the pane AFX_CBRS_RESIZE without AFX_CBRS_FLOAT. Such a pane can't
    // float, so the default frame class is not given to it.
    ASSERT_TRUE(fixed.Create(L"Fixed", m_frame, RECT{0, 0, 150, 150}, TRUE, 504, WS_CHILD | CBRS_RIGHT,
                             AFX_CBRS_REGULAR_TABS, AFX_CBRS_RESIZE));
    EXPECT_EQ(before.m_pMiniFrameRTC, nullptr);
    EXPECT_EQ(after->m_pMiniFrameRTC, &RecordingPaneFrame::kRuntimeClass);
    EXPECT_EQ(fixed.m_pMiniFrameRTC, nullptr);

    after->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_frame->DockPane(after));
    ASSERT_TRUE(after->FloatPane(CRect{300, 100, 500, 300}, DM_RECT));
    EXPECT_EQ(RecordingPaneFrame::s_made, 1);
    EXPECT_NE(dynamic_cast<RecordingPaneFrame*>(after->GetParentMiniFrame()), nullptr);
    // A pane going away takes itself out of its frame, which then goes.
    const HWND floatingWindow = after->GetParentMiniFrame()->m_hWnd;
    delete after;
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(floatingWindow));
}

// A tip class of the program's, registered for the mini-frame kind.
class MiniFrameTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass MiniFrameTip::kRuntimeClass = CreatableRuntimeClassFor<MiniFrameTip, CMFCToolTipCtrl>("MiniFrameTip");

// Ties the hot state, the highlighted pixel and the tip text to the same pointer position, then
// moves off the button and expects the first two to be undone.
TEST_F(FloatingPane, HoveringTheCloseButtonLightsItAndItsTipOfTheMiniFrameKindSaysClose)
{
    AfxInitTooltipManager();
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_MINIFRAME, RuntimeClassOf<MiniFrameTip>(), nullptr);
    struct Reset {
        // The tip settings live in the manager and not in this frame, so they are cleared for all
        // kinds when the test ends, early or not.
        ~Reset() { AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr); }
    } reset;
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CToolTipCtrl* tip = floating->GetCaptionToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsKindOf(RuntimeClassOf<MiniFrameTip>()));

    CRect window;
    floating->GetWindowRect(&window);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    const POINT centre{window.left + close.CenterPoint().x, window.top + close.CenterPoint().y};
    const auto pixel = [&](int x, int y) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(floating->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };

    qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
    qvtest::DrainQueue();
    EXPECT_EQ(floating->GetHotButtonHit(), static_cast<UINT>(HTCLOSE));
    EXPECT_EQ(pixel(close.left, close.top), GetGlobalData().clrBarHilite);
    // Sends the tip's initial timer directly instead of waiting for the hover delay, so the text
    // is there on return.
    tip->SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
    std::wstring text;
    tip->GetWindowText(text);
    EXPECT_EQ(text, L"Close");

    // Elsewhere on the caption the button cools down.
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{window.left + 20, centre.y});
    qvtest::DrainQueue();
    EXPECT_EQ(floating->GetHotButtonHit(), 0U);
    // The cooled corner is compared with a pixel 2 to its left, which is plain caption. This needs
    // no knowledge of the fill colour the current visual manager uses.
    EXPECT_EQ(pixel(close.left, close.top), pixel(close.left - 2, close.top));
}

// Asks the frame whether it would dock at several pointer positions. No row drops it, so the same
// floating frame serves for all of them. Both questions, IsAboutToDock and OnBeforeDock, must give
// the same answer.
TEST_F(FloatingPane, ADropDocksOnlyOverADockedPaneAndNeverWithCtrlHeld)
{
    CPaneFrameWnd* floating = Float(CRect{400, 300, 600, 500});
    ASSERT_NE(floating, nullptr);
    FloatablePane other;
    ASSERT_TRUE(other.Create(L"Other", m_frame, RECT{0, 0, 150, 150}, TRUE, 502, WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    other.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(m_frame->DockPane(&other));
    CRect otherRect;
    other.GetWindowRect(&otherRect);
    struct Case {
        const char* what;
        POINT point;
        bool ctrl;
        bool docks;
    };
    const Case table[] = {
        {"over a docked pane", otherRect.CenterPoint(), false, true},
        {"over a docked pane with Ctrl held", otherRect.CenterPoint(), true, false},
        {"near the inner area's right edge", POINT{795, 300}, false, true},
        {"over the client area", POINT{350, 50}, false, false},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        qvtest::InjectMouse(platform::InputKind::MouseMove, row.point);
        platform::InputRecord key;
        // A key-up is delivered in the rows without Ctrl. It releases the key held in the second
        // row, which would otherwise keep the third row from docking.
        key.kind = row.ctrl ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        key.virtualKey = VK_CONTROL;
        key.point = row.point;
        key.time = 100;
        platform::DeliverInput(key);
        qvtest::DrainQueue();
        EXPECT_EQ(floating->IsAboutToDock() != FALSE, row.docks);
        EXPECT_EQ(floating->OnBeforeDock() != FALSE, row.docks);
    }
    platform::ResetInputState();
    // This pane is a local object, so its window is taken down here while the main frame still
    // exists.
    other.DestroyWindow();
}

// --- Several panes in one frame -----------------------------------------------------------------------

// Not a pane the tools frame takes.
class OtherPane : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    void GetMinSize(CSize& size) const override { size = CSize{100, 80}; }
};
const CRuntimeClass OtherPane::kRuntimeClass = RuntimeClassFor<OtherPane, CDockablePane>("OtherPane");

// Takes only the fixture's own pane class.
class ToolsOnlyFrame : public CMultiPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // Both conditions must hold: the pane is a FloatablePane or derived from it, and the base
    // takes it. A null pane fails the cast, which gives null, so the base is not asked about it.
    BOOL CanAcceptPane(const CBasePane* pane) const override
    {
        return dynamic_cast<const FloatablePane*>(pane) != nullptr && CMultiPaneFrameWnd::CanAcceptPane(pane);
    }
};
const CRuntimeClass ToolsOnlyFrame::kRuntimeClass =
    CreatableRuntimeClassFor<ToolsOnlyFrame, CMultiPaneFrameWnd>("ToolsOnlyFrame");

// Adds a second pane, id 502, docked at the right, and lets the first float in a frame that can
// hold several. The second is of another class, which ToolsOnlyFrame refuses, and has a different
// minimum of 100 by 80.
class MultiPaneFloating : public FloatingPane {
protected:
    void SetUp() override
    {
        // Must run first: it makes m_frame, the parent of the second pane, and sets the recording
        // frame class that the next line replaces.
        FloatingPane::SetUp();
        m_pane.m_pMiniFrameRTC = &CMultiPaneFrameWnd::kRuntimeClass;
        ASSERT_TRUE(m_other.Create(L"Other", m_frame, RECT{0, 0, 150, 150}, TRUE, 502,
                                   WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        m_other.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_other.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    }
    CRect Window(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    OtherPane m_other;
};

// Destroying one of two panes must clear it from the frame's pane list, the process-wide lookup
// and the container tree. The drain afterwards gives an emptied frame its chance to go, so a frame
// that still stands was kept for the remaining pane.
TEST_F(MultiPaneFloating, OfTwoPanesSharingAFrameOneDestroyedLeavesTheOtherInIt)
{
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    // Puts the first argument beside the second on the given side: m_other goes to the right of
    // m_pane and out of its docked place.
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_RIGHT));
    const HWND frameWindow = floating->m_hWnd;

    m_other.DestroyWindow();

    EXPECT_EQ(floating->GetPaneCount(), 1);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(502), nullptr);
    EXPECT_EQ(floating->GetContainerManager().GetRootContainer()->FindContainerOf(&m_other), nullptr);
    qvtest::DrainQueue();
    ASSERT_TRUE(::IsWindow(frameWindow)) << "a frame that still holds a pane stays";
    EXPECT_EQ(m_pane.GetParentMiniFrame(), floating);
    EXPECT_EQ(CPaneFrameWnd::FindFloatingPaneByID(501), &m_pane);
}

// Floats one pane, adds the other to its right and checks the split, a move of the divider, the
// joint minimum size and the return of one pane. The docked rectangle of the second pane is taken
// first, as it has to come back to exactly that.
TEST_F(MultiPaneFloating, TwoPanesShareTheFrameSideBySideWithADividerAndEachGoesBackAlone)
{
    const CRect otherDocked = Window(m_other);
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_RIGHT));
    EXPECT_EQ(floating->GetPaneCount(), 2);
    EXPECT_EQ(m_other.GetParentMiniFrame(), floating);
    EXPECT_FALSE(m_other.IsDocked());
    EXPECT_GT(m_pane.GetCaptionHeight(), 0);   // sharing the frame, each pane shows its caption
    ASSERT_NE(m_pane.FindButtonByHit(AFX_HTPIN), nullptr);
    EXPECT_TRUE(m_pane.FindButtonByHit(AFX_HTPIN)->m_bHidden);   // floating panes do not hide automatically
    EXPECT_FALSE(m_pane.FindButtonByHit(AFX_HTCLOSE)->m_bHidden);

    CRect client;
    floating->GetClientRect(&client);
    floating->ClientToScreen(&client);
    const int divider = CPaneDivider::m_nDefaultWidth;
    // The client area is 400 - 8 = 392 wide. With a divider of 4, for instance, half is 194 and
    // the second pane starts 198 pixels in. An odd pixel falls to the second pane, whose right
    // edge is the client's.
    const int half = (client.Width() - divider) / 2;
    EXPECT_EQ(Window(m_pane), (CRect{client.left, client.top, client.left + half, client.bottom}));
    EXPECT_EQ(Window(m_other), (CRect{client.left + half + divider, client.top, client.right, client.bottom}));
    CPaneDivider* split = floating->GetContainerManager().GetRootContainer()->m_pInnerDivider;
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(::GetParent(split->m_hWnd), floating->m_hWnd);
    EXPECT_TRUE(split->IsWindowVisible());
    EXPECT_EQ(Window(*split), (CRect{client.left + half, client.top, client.left + half + divider, client.bottom}));

    floating->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(floating->m_hWnd, qvtest::BesideThisProgram("multi-pane-frame.png"), error))
        << error;

    // The divider moves the split inside the frame.
    EXPECT_EQ(split->Move(CPoint{30, 0}), 30);
    EXPECT_EQ(Window(m_pane).Width(), half + 30);
    EXPECT_EQ(Window(m_other).left, client.left + half + 30 + divider);

    // The frame is never smaller than both panes side by side.
    CSize minimum;
    floating->GetMinSize(minimum);
    CRect border;
    floating->CalcBorderSize(border);
    // Side by side, widths add up and heights do not: 120 + 100 plus divider and borders across,
    // and the larger of 90 and 80 plus borders and caption down.
    EXPECT_EQ(minimum, (CSize{120 + 100 + divider + border.left + border.right,
                              90 + border.top + border.bottom + floating->GetCaptionHeight()}));

    // One pane goes back; the other fills the frame again, under the frame's caption alone.
    ASSERT_TRUE(m_other.DockToRecentPosition());
    qvtest::DrainQueue();
    ASSERT_TRUE(::IsWindow(floating->m_hWnd));
    EXPECT_EQ(floating->GetPaneCount(), 1);
    EXPECT_EQ(m_other.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    EXPECT_EQ(Window(m_other), otherDocked);
    // The frame did not move or change size, so the client rectangle worked out earlier still
    // holds. The remaining pane takes the whole of it, the divider's share included.
    EXPECT_EQ(Window(m_pane), client);
    EXPECT_EQ(m_pane.GetCaptionHeight(), 0);
    EXPECT_FALSE(m_other.FindButtonByHit(AFX_HTPIN)->m_bHidden);   // docked again, the pin is back
}

// The frame's visibility follows its panes: hiding one of two leaves it shown, hiding the second
// hides it, and showing either brings it back. The panes stay members of the frame throughout.
TEST_F(MultiPaneFloating, AFrameHidesWithTheLastOfItsPanesShownAndShowsWithTheFirstWithoutActivation)
{
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(floating->IsWindowVisible());
    // Makes the main frame the active window, so the later check can tell whether showing the
    // floating frame took activation away from it.
    m_frame->SetActiveWindow();

    m_pane.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_TRUE(floating->IsWindowVisible()) << "the other pane still shows";
    m_other.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_TRUE(m_other.IsFloating()) << "hidden, the panes stay in their frame";

    m_other.ShowPane(TRUE, FALSE, FALSE);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), m_frame->m_hWnd);
    EXPECT_TRUE(m_other.IsVisible());
    EXPECT_FALSE(m_pane.IsVisible());
}

// One message to the frame has to dock both panes, although the second joined below the first and
// was never floated alone. The frame then holds nothing and goes when the queue is drained.
TEST_F(MultiPaneFloating, ADoubleClickOnTheCaptionDocksTheWholeGroupBack)
{
    const CRect paneDocked = Window(m_pane);
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_BOTTOM));
    const HWND floatingWindow = floating->m_hWnd;
    floating->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELONG(150, 110));
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(floatingWindow));
    EXPECT_TRUE(m_pane.IsDocked());
    EXPECT_TRUE(m_other.IsDocked());
    EXPECT_EQ(Window(m_pane), paneDocked);
}

// The check message may arrive at any time, so it has to look at the frame's panes before acting.
// Sent to a frame that holds one, it must do nothing.
TEST_F(MultiPaneFloating, AnEmptiedFrameGoesOnTheCheckMessageAndAFrameWithAPaneStays)
{
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    floating->SendMessage(AFX_WM_CHECKEMPTYMINIFRAME);
    EXPECT_TRUE(::IsWindow(floating->m_hWnd));

    // The other pane floats alone, then joins the first frame: its own frame is left empty.
    m_other.m_pMiniFrameRTC = &CMultiPaneFrameWnd::kRuntimeClass;
    ASSERT_TRUE(m_other.FloatPane(CRect{520, 100, 720, 300}, DM_RECT));
    // The handle is read before the pane moves, because afterwards GetParentMiniFrame names the
    // frame it joined.
    const HWND emptied = m_other.GetParentMiniFrame()->m_hWnd;
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_TOP));
    // The emptied frame only posts itself the check. It still exists when DockPane returns and
    // goes when the queue reaches that message.
    EXPECT_TRUE(::IsWindow(emptied));
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(emptied));
    EXPECT_EQ(floating->GetPaneCount(), 2);
    EXPECT_LT(Window(m_other).top, Window(m_pane).top);
}

// A refusal has to hold on each way in: docking beside a pane, adding directly, and floating into
// a new frame of that class. In every case the refused pane must stay docked at its old rectangle.
TEST_F(MultiPaneFloating, AFrameThatRefusesAPaneClassKeepsADroppedPaneOfItOut)
{
    m_pane.m_pMiniFrameRTC = &ToolsOnlyFrame::kRuntimeClass;
    auto* floating = dynamic_cast<ToolsOnlyFrame*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    const CRect otherDocked = Window(m_other);
    EXPECT_FALSE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_RIGHT));
    // AddPane gives no result to test here, so the refusal shows in the pane count, which stays at
    // 1.
    floating->AddPane(&m_other);
    EXPECT_EQ(floating->GetPaneCount(), 1);
    EXPECT_TRUE(m_other.IsDocked());
    EXPECT_EQ(Window(m_other), otherDocked);

    // Nor does the pane float alone in a frame of that class.
    m_other.m_pMiniFrameRTC = &ToolsOnlyFrame::kRuntimeClass;
    EXPECT_FALSE(m_other.FloatPane(CRect{520, 100, 720, 300}, DM_RECT));
    EXPECT_TRUE(m_other.IsDocked());
    EXPECT_EQ(Window(m_other), otherDocked);
    // The one frame listed is the first pane's, so the refused float left no empty frame behind.
    EXPECT_EQ(m_frame->GetDockingManager()->GetMiniFrames().size(), 1U);
}


// --- Stored frames --------------------------------------------------------------------------------------

TEST_F(FloatingPane, AFrameStoresItsRectangleVisibilityAndPaneIdsAndACutRecordChangesNothing)
{
    CPaneFrameWnd* floating = Float(CRect{100, 100, 300, 400});
    ASSERT_NE(floating, nullptr);
    std::vector<BYTE> record;
    {
        CMemFile file;
        CArchive store(&file, CArchive::store);
        floating->Serialize(store);
        record = file.Detach();
    }
    // Little-endian fields in their own width: four LONGs, a visibility byte, the count, the ids.
    ASSERT_EQ(record.size(), 16U + 1U + 4U + 4U);
    EXPECT_EQ(record[0], 100);
    EXPECT_EQ(record[16], 1);
    EXPECT_EQ(record[17], 1);
    // The id 501 is 1 * 256 + 245, so its lowest byte, 245, comes first at offset 21 and 1 follows
    // at 22. The offsets add up as 16 for the rectangle, 1 for the visibility and 4 for the count.
    EXPECT_EQ(record[21] | (record[22] << 8), 501);

    struct Case {
        const char* what;
        std::size_t keep;
        bool loads;
    };
    // Ten bytes end inside the third of the four LONGs. Twenty-one bytes hold the rectangle, the
    // visibility and a count of 1, but not the id the count promises, so the reading has to fail
    // there too.
    const Case table[] = {
        {"the whole record", record.size(), true},
        {"cut inside the rectangle", 10, false},
        {"cut before the pane ids", 21, false},
        {"nothing", 0, false},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        // Moves the frame away from the stored rectangle before every row. Otherwise a cut record
        // that was applied in part could not be told from one that changed nothing.
        floating->MoveWindow(CRect{10, 20, 250, 380});
        std::vector<BYTE> part(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(row.keep));
        CMemFile file(part.data(), static_cast<UINT>(part.size()));
        CArchive load(&file, CArchive::load);
        if (!row.loads) {
            // The rectangle is complete in the record cut at 21 bytes, yet the window must not
            // move. So the whole record has to be read before any of it is applied.
            EXPECT_THROW(floating->Serialize(load), CArchiveException);
            CRect window;
            floating->GetWindowRect(&window);
            EXPECT_EQ(window, (CRect{10, 20, 250, 380}));
            continue;
        }
        floating->Serialize(load);
        EXPECT_EQ(floating->GetLoadedRect(), (CRect{100, 100, 300, 400}));
        EXPECT_TRUE(floating->GetLoadedVisible());
        EXPECT_EQ(floating->GetLoadedPaneIDs(), std::vector<UINT>{501});
        CRect window;
        floating->GetWindowRect(&window);
        EXPECT_EQ(window, (CRect{100, 100, 300, 400}));
    }
}

// The name may come from a stored layout, so an unknown name, a class of the wrong kind and a null
// pointer all have to give null and not a class that can't serve as a frame.
TEST(FloatingFrameClass, OnlyFloatingFrameClassesAreMadeByTheNameALayoutGives)
{
    struct Case {
        const char* name;
        const CRuntimeClass* expected;
    };
    const Case table[] = {
        {"CPaneFrameWnd", &CPaneFrameWnd::kRuntimeClass},
        {"CMultiPaneFrameWnd", &CMultiPaneFrameWnd::kRuntimeClass},
        {"CToolTipCtrl", nullptr},   // made by name, but no frame
        {"NoSuchFrame", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.name != nullptr ? row.name : "(none)");
        EXPECT_EQ(CPaneFrameWnd::FrameClassFromName(row.name), row.expected);
    }
}

// Names its own window class, as frames that keep their class name do.
class NamedClassFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    // The class name is put into the create structure before the base runs, so the base finds a
    // name already chosen and keeps it. Registering the name a second time fails and leaves the
    // first registration in place, so the result is not looked at.
    BOOL PreCreateWindow(CREATESTRUCTW& create) override
    {
        WNDCLASSW windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"QvNamedFloatingFrame";
        RegisterClassW(&windowClass);
        create.lpszClass = L"QvNamedFloatingFrame";
        return CPaneFrameWnd::PreCreateWindow(create);
    }
};
const CRuntimeClass NamedClassFrame::kRuntimeClass =
    CreatableRuntimeClassFor<NamedClassFrame, CPaneFrameWnd>("NamedClassFrame");

// Checks the class the base registers for a frame that names none, then floats the pane again in a
// frame that does. The last hit test is at y 106, 2 pixels below the border, and its HTCAPTION
// can't come from DefWindowProcW for a popup without a caption style.
TEST_F(FloatingPane, AFrameClassMayNameItsWindowClassBeforeCreationAndTheBaseRegistersOneWithDoubleClicks)
{
    CPaneFrameWnd* plain = Float();
    ASSERT_NE(plain, nullptr);
    WNDCLASSW info{};
    wchar_t name[64] = {};
    ASSERT_GT(GetClassNameW(plain->m_hWnd, name, 64), 0);
    ASSERT_TRUE(GetClassInfoW(nullptr, name, &info));
    EXPECT_NE(info.style & CS_DBLCLKS, 0U);
    ASSERT_TRUE(m_pane.DockToRecentPosition());

    m_pane.m_pMiniFrameRTC = &NamedClassFrame::kRuntimeClass;
    CPaneFrameWnd* named = Float();
    ASSERT_NE(named, nullptr);
    ASSERT_GT(GetClassNameW(named->m_hWnd, name, 64), 0);
    EXPECT_EQ(std::wstring(name), L"QvNamedFloatingFrame");
    // Made through the class: the frame's own handling still runs.
    EXPECT_EQ(named->SendMessage(WM_NCHITTEST, 0, MAKELONG(150, 100 + 4 + 2)), HTCAPTION);
}

// Changing a container's size field moves no window by itself. The new width of 150 appears only
// when the layout is forced through the docking manager, which reaches the floating frame from its
// list.
TEST_F(MultiPaneFloating, AForcedLayoutPlacesThePanesOfEveryFloatingFrame)
{
    auto* floating = dynamic_cast<CMultiPaneFrameWnd*>(Float(CRect{100, 100, 500, 400}));
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->DockPane(&m_other, &m_pane, CBRS_ALIGN_RIGHT));
    floating->GetContainerManager().GetRootContainer()->m_nFirstSize = 150;
    // Half of the 392-pixel client area less the divider is not 150, so the width found after the
    // forced layout comes from the changed field.
    EXPECT_NE(Window(m_pane).Width(), 150);
    CPaneFrameWnd::ForceAdjustLayout(m_frame->GetDockingManager());
    EXPECT_EQ(Window(m_pane).Width(), 150);
}


// The visual manager is swapped while updates are locked. A redraw must then leave the old caption
// pixel in the back buffer, and the same redraw after unlocking must bring the new colour.
TEST_F(FloatingPane, WhileTheDockingManagerHoldsItsUpdateLockTheFramePaintsNoCaption)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    const auto redraw = [&] {
        floating->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
    };
    const POINT inCaption{20, 4 + floating->GetCaptionHeight() / 2};
    const auto captionPixel = [&] {
        COLORREF colour = CLR_INVALID;
        // At y 6 the point is 2 pixels below the 4-pixel top border, and x 20 is at the far left
        // of the caption, away from the close button.
        EXPECT_TRUE(platform::ReadBackBufferPixel(floating->m_hWnd, POINT{inCaption.x, 6}, colour));
        return colour;
    };
    redraw();
    const COLORREF before = captionPixel();
    // The two looks must differ at this pixel, or an unchanged colour under the lock would prove
    // nothing.
    ASSERT_NE(before, mfctest::CColouredVisualManager::kMiniFrameCaption);

    const ColouredLook look;
    CDockingManager* manager = m_frame->GetDockingManager();
    manager->LockUpdate(TRUE);
    redraw();
    EXPECT_EQ(captionPixel(), before);
    manager->LockUpdate(FALSE);
    redraw();
    EXPECT_EQ(captionPixel(), mfctest::CColouredVisualManager::kMiniFrameCaption);
}

}
