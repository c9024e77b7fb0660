// Floating panes: the frame a pane floats in, made from the pane's frame class, its caption with
// the close button, its border codes and minimum size, and docking back to the recent place.
#include "platform/mfc/CDockablePane.h"
#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CFrameImpl.h"
#include "platform/mfc/CFrameWndEx.h"
#include "platform/mfc/CGlobalData.h"
#include "platform/mfc/CPaneDivider.h"
#include "platform/mfc/CPaneFrameWnd.h"
#include "platform/mfc/ReplaceableClasses.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace floating_pane_tests {

std::string Text(const CRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

void DrainQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Records its creation and what its closing did, in order.
class RecordingPaneFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    RecordingPaneFrame() { ++s_made; }
    void CloseMiniFrame() override
    {
        CPaneFrameWnd::CloseMiniFrame();
        s_steps.push_back(IsWindowVisible() ? "base kept the frame" : "base hid the frame");
        if (CBasePane* pane = GetPane())
            pane->PostMessage(WM_CLOSE);
    }

    inline static int s_made = 0;
    inline static std::vector<std::string> s_steps;
};
const CRuntimeClass RecordingPaneFrame::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingPaneFrame, CPaneFrameWnd>("RecordingPaneFrame");

// Sizes only by its top and bottom: the side codes become plain border, the corners top and bottom.
class TopBottomPaneFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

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
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass NotAPaneFrame::kRuntimeClass = CreatableRuntimeClassFor<NotAPaneFrame, CWnd>("NotAPaneFrame");

// Answers the close question as told and counts the questions.
class AskedFrame : public CFrameWndEx {
public:
    BOOL OnCloseMiniFrame(CPaneFrameWnd* miniFrame) override
    {
        ++asked;
        askedFrame = miniFrame;
        return allow;
    }
    BOOL allow = TRUE;
    int asked = 0;
    CPaneFrameWnd* askedFrame = nullptr;
};

// Refuses to float when told; has a minimum size.
class FloatablePane : public CDockablePane {
public:
    BOOL OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method) override
    {
        ++beforeFloat;
        lastMethod = method;
        static_cast<void>(rect);
        return refuse ? FALSE : TRUE;
    }
    void OnAfterFloat() override { ++afterFloat; }
    void GetMinSize(CSize& size) const override { size = CSize{120, 90}; }
    bool refuse = false;
    int beforeFloat = 0;
    int afterFloat = 0;
    AFX_DOCK_METHOD lastMethod = DM_UNKNOWN;
};

class FloatingPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        RecordingPaneFrame::s_made = 0;
        RecordingPaneFrame::s_steps.clear();
        m_frame = new AskedFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        m_pane.m_pMiniFrameRTC = &RecordingPaneFrame::kRuntimeClass;
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        ASSERT_TRUE(m_pane.IsDocked());
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        DrainQueue();
        platform::ResetInputState();
    }

    CRect PaneWindow() const
    {
        CRect rect;
        m_pane.GetWindowRect(&rect);
        return rect;
    }
    CPaneFrameWnd* Float(const CRect& rect = CRect{100, 100, 300, 400})
    {
        EXPECT_TRUE(m_pane.FloatPane(rect, DM_RECT));
        return m_pane.GetParentMiniFrame();
    }

    AskedFrame* m_frame = nullptr;
    FloatablePane m_pane;
};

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
    EXPECT_EQ(Text(PaneWindow()), Text(CRect{104, 104 + floating->GetCaptionHeight(), 296, 396}));
    // The pane shows no caption of its own while it floats, and again once docked.
    CRect client;
    m_pane.GetClientRect(&client);
    EXPECT_EQ(client.Height(), PaneWindow().Height());
    // The docked place was given back to the client area.
    EXPECT_EQ(m_pane.GetDefaultPaneDivider(), nullptr);

    const HWND floatingWindow = floating->m_hWnd;
    floating->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELONG(150, 110));
    DrainQueue();
    EXPECT_FALSE(::IsWindow(floatingWindow));
    EXPECT_TRUE(m_pane.IsDocked());
    EXPECT_EQ(m_pane.GetParentMiniFrame(), nullptr);
    EXPECT_EQ(m_pane.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(PaneWindow(), docked);
    m_pane.GetClientRect(&client);
    EXPECT_EQ(client.Height(), docked.Height() - m_pane.GetCaptionHeight());
    EXPECT_GT(m_pane.GetCaptionHeight(), 0);
    EXPECT_EQ(m_pane.GetRecentDockSiteInfo().m_rectRecentFloatingRect, (CRect{100, 100, 300, 400}));
}

TEST_F(FloatingPane, ARestoredCopyOfTheRecentRecordDecidesWhereThePaneGoesBack)
{
    const CRect dockedLeft = PaneWindow();
    ASSERT_NE(Float(), nullptr);
    const CRecentDockSiteInfo saved = m_pane.GetRecentDockSiteInfo();
    ASSERT_TRUE(m_pane.DockToRecentPosition());

    // Docked at the right edge instead, floated, then the saved record put back.
    ASSERT_TRUE(m_pane.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_NE(Float(), nullptr);
    EXPECT_EQ(m_pane.GetRecentDockSiteInfo().m_dwRecentAlignmentToFrame, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
    m_pane.GetRecentDockSiteInfo() = saved;
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    EXPECT_EQ(m_pane.GetCurrentAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(PaneWindow(), dockedLeft);
}

TEST_F(FloatingPane, ARefusedOrImpossibleFloatLeavesThePaneDockedAndMakesNoFrame)
{
    const CRect docked = PaneWindow();
    m_pane.refuse = true;
    EXPECT_FALSE(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT));
    EXPECT_EQ(m_pane.beforeFloat, 1);

    m_pane.refuse = false;
    m_pane.m_pMiniFrameRTC = &NotAPaneFrame::kRuntimeClass;
    EXPECT_THROW(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT), std::invalid_argument);

    m_pane.m_pMiniFrameRTC = &RecordingPaneFrame::kRuntimeClass;
    m_pane.SetControlBarStyle(m_pane.GetControlBarStyle() & ~AFX_CBRS_FLOAT);
    EXPECT_FALSE(m_pane.FloatPane(CRect{100, 100, 300, 400}, DM_RECT));

    EXPECT_EQ(RecordingPaneFrame::s_made, 0);
    EXPECT_EQ(m_pane.afterFloat, 0);
    EXPECT_TRUE(m_pane.IsDocked());
    EXPECT_EQ(PaneWindow(), docked);
}

TEST_F(FloatingPane, TheFrameGrowsToThePanesMinimumComesOntoAMonitorAndAnswersItsSmallestTrackingSize)
{
    CPaneFrameWnd* floating = Float(CRect{100, 100, 150, 120});
    ASSERT_NE(floating, nullptr);
    const int caption = floating->GetCaptionHeight();
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(Text(frameRect), Text(CRect{100, 100, 100 + 120 + 8, 100 + 90 + 8 + caption}));

    // A rectangle on no monitor comes onto the nearest one's work area at its size.
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    floating = Float(CRect{-5000, -4000, -4800, -3700});
    ASSERT_NE(floating, nullptr);
    floating->GetWindowRect(&frameRect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{-5000, -4000}, MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_EQ(Text(frameRect), Text(CRect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.left + 200,
                                          monitor.rcWork.top + 300}));

    MINMAXINFO info{};
    floating->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 128);
    EXPECT_EQ(info.ptMinTrackSize.y, 98 + caption);
}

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
    const Case table[] = {
        {"down by 50", 448, 450},
        {"up past the minimum", 120, 100 + smallest},
        {"back down onto another window", 598, 600},
    };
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
        const POINT border{200, before.bottom - 2};
        inject(platform::InputKind::MouseMove, border);
        inject(platform::InputKind::ButtonDown, border);
        inject(platform::InputKind::MouseMove, POINT{200, row.toY});
        inject(platform::InputKind::ButtonUp, POINT{200, row.toY});
        DrainQueue();
        CRect frameRect;
        floating->GetWindowRect(&frameRect);
        EXPECT_EQ(Text(frameRect), Text(CRect{100, 100, 300, row.bottom}));
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(FloatingPane, TheHitTestAnswersBorderCodesCaptionCloseButtonAndClient)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    const int captionY = 104 + floating->GetCaptionHeight() / 2;
    struct Case {
        POINT point;
        LRESULT plain;
        LRESULT topBottom;
    };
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
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{101, 250});
    qvtest::InjectMouse(platform::InputKind::ButtonDown, POINT{101, 250}, platform::MouseButton::Left);
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{60, 250});
    qvtest::InjectMouse(platform::InputKind::ButtonUp, POINT{60, 250}, platform::MouseButton::Left);
    DrainQueue();
    CRect frameRect;
    floating->GetWindowRect(&frameRect);
    EXPECT_EQ(frameRect, (CRect{100, 100, 300, 400}));

    // A pane that does not resize has only plain border.
    m_pane.SetControlBarStyle(m_pane.GetControlBarStyle() & ~AFX_CBRS_RESIZE);
    EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELONG(101, 250)), HTBORDER);
}

TEST_F(FloatingPane, TheCloseButtonAsksTheFrameThenHidesFrameAndPaneBeforeTheOverridesStep)
{
    struct Case {
        const char* what;
        BOOL allow;
        bool hidden;
        const char* step;
    };
    const Case table[] = {
        {"the frame refuses", FALSE, false, "base kept the frame"},
        {"the frame allows", TRUE, true, "base hid the frame"},
    };
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    const POINT centre{100 + close.CenterPoint().x, 100 + close.CenterPoint().y};
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        m_frame->allow = row.allow;
        m_frame->asked = 0;
        RecordingPaneFrame::s_steps.clear();
        qvtest::InjectMouse(platform::InputKind::MouseMove, centre);
        qvtest::InjectClick(centre);
        DrainQueue();
        EXPECT_EQ(m_frame->asked, 1);
        EXPECT_EQ(m_frame->askedFrame, floating);
        EXPECT_EQ(floating->IsWindowVisible() == FALSE, row.hidden);
        // The override's WM_CLOSE runs the pane's own close step, which hides it either way.
        EXPECT_FALSE(m_pane.IsVisible());
        ASSERT_EQ(RecordingPaneFrame::s_steps.size(), 1u);
        EXPECT_EQ(RecordingPaneFrame::s_steps[0], row.step);
    }
    EXPECT_TRUE(::IsWindow(floating->m_hWnd));
}

TEST_F(FloatingPane, TheCloseButtonIsHotUnderThePointerAndAPressedOneFollowsItUntilTheRelease)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    const POINT onButton{100 + close.CenterPoint().x, 100 + close.CenterPoint().y};
    const POINT onCaption{150, onButton.y};
    const POINT away{700, 500};   // over the frame, off the floating frame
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
        DrainQueue();
    };
    step(platform::InputKind::MouseMove, onButton);
    EXPECT_EQ(corner(), data.clrBarHilite) << "hot under the pointer";
    step(platform::InputKind::MouseMove, onCaption);
    EXPECT_EQ(corner(), data.clrBarFace) << "no longer hot";

    struct Case {
        const char* what;
        std::vector<POINT> moves;   // after the press on the button
        bool closes;
    };
    const Case cases[] = {
        {"released away: nothing closes", {away}, false},
        {"away and back: it closes", {away, onButton}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        floating->ShowWindow(SW_SHOWNOACTIVATE);
        m_pane.ShowWindow(SW_SHOWNOACTIVATE);
        m_frame->asked = 0;
        step(platform::InputKind::MouseMove, onButton);
        step(platform::InputKind::ButtonDown, onButton);
        EXPECT_EQ(::GetCapture(), floating->m_hWnd);
        EXPECT_EQ(corner(), data.clrBarShadow) << "pushed";
        for (const POINT& point : c.moves)
            step(platform::InputKind::MouseMove, point);
        EXPECT_EQ(corner(), c.closes ? data.clrBarShadow : data.clrBarFace);
        step(platform::InputKind::ButtonUp, c.moves.back());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(m_frame->asked, c.closes ? 1 : 0);
        EXPECT_EQ(floating->IsWindowVisible() == FALSE, c.closes);
    }
}

TEST_F(FloatingPane, TheCaptionIsPaintedWithTheTitleFaceAndTheCloseCross)
{
    CPaneFrameWnd* floating = Float();
    ASSERT_NE(floating, nullptr);
    floating->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(floating->m_hWnd, qvtest::BesideThisProgram("floating-pane.png"), error))
        << error;
    const auto pixel = [&](int x, int y) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(floating->m_hWnd, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    };
    const CGlobalData& data = GetGlobalData();
    CRect close;
    ASSERT_TRUE(floating->GetCaptionButtonRect(HTCLOSE, close));
    EXPECT_EQ(pixel(0, 0), data.clrBarHilite);
    EXPECT_EQ(pixel(199, 299), data.clrBarShadow);
    EXPECT_EQ(pixel(2, 2), data.clrBarFace);
    EXPECT_EQ(pixel(close.CenterPoint().x, close.CenterPoint().y), data.clrBarText);
    EXPECT_EQ(pixel(close.left, close.top), data.clrBarFace);
}

}
