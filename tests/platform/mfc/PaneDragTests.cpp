// Dragging panes with injected input: docking through the recent record with its hooks, the
// drag loop in the standard and immediate modes, docking on release, Ctrl, Esc and a lost capture.
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include "tests/platform/mfc/PaneDragInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pane_drag_tests {

using qvtest::DragObserver;
using qvtest::DrainQueue;
using qvtest::UserInput;
using qvtest::VisibleWindowOfClass;

// Records the docking hooks in order; refuses to dock or float when told; tears off by its own
// threshold when one is set.
class HookedPane : public CDockablePane {
public:
    BOOL OnBeforeDock(CBasePane** site, LPCRECT rect, AFX_DOCK_METHOD method) override
    {
        steps.push_back("before dock " + std::to_string(method));
        return refuseDock ? FALSE : CDockablePane::OnBeforeDock(site, rect, method);
    }
    void OnAfterDock(CBasePane*, LPCRECT, AFX_DOCK_METHOD method) override
    {
        steps.push_back("after dock " + std::to_string(method));
    }
    void OnBeforeChangeParent(CWnd* newParent, BOOL) override
    {
        steps.emplace_back(dynamic_cast<CPaneFrameWnd*>(newParent) != nullptr ? "into a floating frame"
                                                                              : "into the frame");
    }
    void OnAfterChangeParent(CWnd*) override { steps.emplace_back("parent changed"); }
    BOOL OnBeforeFloat(CRect&, AFX_DOCK_METHOD method) override
    {
        steps.push_back("before float " + std::to_string(method));
        return TRUE;
    }
    void OnAfterFloat() override { steps.emplace_back("after float"); }
    BOOL IsChangeState(int offset, CBasePane** site) const override
    {
        if (tearOffX == 0 || GetParentMiniFrame(TRUE) != nullptr)
            return CDockablePane::IsChangeState(offset, site);
        CPoint cursor;
        ::GetCursorPos(&cursor);
        return cursor.x >= tearOffX ? TRUE : FALSE;
    }

    std::vector<std::string> steps;
    bool refuseDock = false;
    LONG tearOffX = 0;   // docked: tears off once the cursor reaches this x; 0 for the base rule
};

// A floating frame that sees the drag's moves and release first and may keep them from it.
class WatchingFrame : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE && ::GetCapture() == m_hWnd) {
            ++s_moves;
            if (s_keepMoves)
                return 0;
        }
        if (message == WM_LBUTTONUP && ::GetCapture() == m_hWnd) {
            ++s_releases;
            if (s_keepRelease)
                return 0;
        }
        return CPaneFrameWnd::WindowProc(message, wParam, lParam);
    }

    inline static int s_moves = 0;
    inline static int s_releases = 0;
    inline static bool s_keepMoves = false;
    inline static bool s_keepRelease = false;
};
const CRuntimeClass WatchingFrame::kRuntimeClass = CreatableRuntimeClassFor<WatchingFrame, CPaneFrameWnd>("WatchingFrame");

class PaneDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        CDockingManager::SetDockingMode(DT_STANDARD);
        qvtest::UseLibraryDockingClasses();
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_pane.Create(L"Tools", m_frame, RECT{0, 0, 200, 300}, TRUE, 501, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_frame->DockPane(&m_pane));
        ASSERT_TRUE(m_pane.IsDocked());
        DrainQueue();
    }
    void TearDown() override
    {
        CDockingManager::SetDockingMode(DT_STANDARD);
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
    CRect FrameWindow() const
    {
        CRect rect;
        if (CPaneFrameWnd* floating = m_pane.GetParentMiniFrame(TRUE))
            floating->GetWindowRect(&rect);
        return rect;
    }
    // A point on the floating frame's caption, `x` pixels from its left.
    POINT FrameCaption(int x = 60) const
    {
        const CRect rect = FrameWindow();
        return POINT{rect.left + x, rect.top + 4 + m_pane.GetParentMiniFrame(TRUE)->GetCaptionHeight() / 2};
    }
    // A point on the docked pane's caption.
    POINT DockedCaption() const
    {
        const CRect rect = PaneWindow();
        return POINT{rect.left + 40, rect.top + m_pane.GetCaptionHeight() / 2};
    }

    CFrameWndEx* m_frame = nullptr;
    HookedPane m_pane;
    UserInput m_input;
};

TEST_F(PaneDrag, DockingBackAndForthGoesThroughTheRecordAndTheHooksInOrder)
{
    const CRect docked = PaneWindow();
    // A double click on the docked caption floats the pane where it lies (no floating place yet).
    m_input.DoubleClick(DockedCaption());
    DrainQueue();
    ASSERT_TRUE(m_pane.IsFloating());
    const std::vector<std::string> floated{"before float " + std::to_string(DM_DBL_CLICK), "into a floating frame",
                                           "parent changed", "after float"};
    EXPECT_EQ(m_pane.steps, floated);
    EXPECT_EQ(FrameWindow(), docked);

    // The floating frame moved; a double click on its caption docks the pane back at its size.
    m_pane.GetParentMiniFrame()->MoveWindow(CRect{300, 150, 500, 450});
    m_pane.steps.clear();
    m_input.DoubleClick(FrameCaption());
    DrainQueue();
    ASSERT_TRUE(m_pane.IsDocked());
    const std::vector<std::string> dockedBack{"before dock " + std::to_string(DM_DBL_CLICK), "into the frame",
                                              "parent changed", "after dock " + std::to_string(DM_DBL_CLICK)};
    EXPECT_EQ(m_pane.steps, dockedBack);
    EXPECT_EQ(PaneWindow(), docked);
    EXPECT_EQ(m_pane.GetRecentDockSiteInfo().m_rectRecentFloatingRect, (CRect{300, 150, 500, 450}));

    // Floating again by a double click goes to the recent floating rectangle.
    m_input.DoubleClick(DockedCaption());
    DrainQueue();
    ASSERT_TRUE(m_pane.IsFloating());
    EXPECT_EQ(FrameWindow(), (CRect{300, 150, 500, 450}));

    // DM_SHOW docks back the same way; a refusing OnBeforeDock keeps it floating.
    m_pane.refuseDock = true;
    EXPECT_FALSE(m_pane.DockPane(nullptr, nullptr, DM_SHOW));
    EXPECT_TRUE(m_pane.IsFloating());
    m_pane.refuseDock = false;
    const HWND floatingWindow = m_pane.GetParentMiniFrame()->GetSafeHwnd();
    EXPECT_TRUE(m_pane.DockPane(nullptr, nullptr, DM_SHOW));
    EXPECT_EQ(PaneWindow(), docked);
    // The emptied floating frame hides at once and goes once the queue is served.
    EXPECT_FALSE(::IsWindowVisible(floatingWindow));
    DrainQueue();
    EXPECT_FALSE(::IsWindow(floatingWindow));
}

TEST_F(PaneDrag, AdjustingTheSizeAtOnceLaysOutTheFloatingFrameOrTheDockedFrame)
{
    ASSERT_TRUE(m_pane.FloatPane(CRect{300, 100, 500, 400}, DM_RECT));
    // The pane's window was moved aside; the frame's layout puts it back into the client area.
    m_pane.MoveWindow(CRect{0, 0, 10, 10});
    m_pane.AdjustSizeImmediate(TRUE);
    CRect client;
    m_pane.GetParentMiniFrame()->GetClientRect(&client);
    EXPECT_EQ(PaneWindow().Size(), client.Size());
    ASSERT_TRUE(m_pane.DockToRecentPosition());
    const CRect docked = PaneWindow();
    m_pane.MoveWindow(CRect{0, 0, 10, 10});
    m_pane.AdjustSizeImmediate(TRUE);
    EXPECT_EQ(PaneWindow(), docked);
}

// Where a drag of the floating frame ends, for each docking mode.
TEST_F(PaneDrag, AFloatingFrameIsDraggedByTheModesRulesAndDocksAtTheEdgeOnRelease)
{
    struct Case {
        const char* what;
        AFX_DOCK_TYPE mode;
        POINT to;            // offset of the pointer from the press
        bool control;
        bool escape;
        DWORD dockedAt;      // 0: it floats
        POINT frameOffset;   // floating: where the frame ends, from where it began
    };
    const Case cases[] = {
        {"standard: moves by the offset on release", DT_STANDARD, {60, 40}, false, false, 0, {60, 40}},
        {"immediate: moves by the offset", DT_IMMEDIATE, {60, 40}, false, false, 0, {60, 40}},
        {"immediate: the left edge docks it left", DT_IMMEDIATE, {-455, 100}, false, false, CBRS_ALIGN_LEFT, {}},
        {"standard: the left edge docks it left", DT_STANDARD, {-455, 100}, false, false, CBRS_ALIGN_LEFT, {}},
        {"immediate: the bottom edge docks it at the bottom", DT_IMMEDIATE, {0, 480}, false, false, CBRS_ALIGN_BOTTOM,
         {}},
        {"Ctrl held: it floats at the edge", DT_IMMEDIATE, {-455, 100}, true, false, 0, {-455, 100}},
        {"Esc puts it back", DT_IMMEDIATE, {-455, 100}, false, true, 0, {0, 0}},
        {"standard: Esc puts it back", DT_STANDARD, {60, 40}, false, true, 0, {0, 0}},
    };
    const CRect docked = PaneWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockingManager::SetDockingMode(c.mode);
        // Each case begins with the frame at the same place.
        ASSERT_TRUE(m_pane.FloatPane(CRect{400, 100, 600, 400}, DM_RECT));
        DrainQueue();
        const CRect start = FrameWindow();
        const POINT from = FrameCaption();
        const POINT to{from.x + c.to.x, from.y + c.to.y};
        DragObserver observer;
        bool observed = false;
        observer.beforeRelease = [&] {
            observed = true;
            if (c.escape)
                return;
            const CRect moved{CPoint{start.left + c.to.x, start.top + c.to.y}, start.Size()};
            const HWND band = VisibleWindowOfClass(m_frame->m_hWnd, L"QvPaneDragRectangle");
            if (c.mode == DT_STANDARD) {
                // The drag rectangle follows; the frame waits for the release.
                ASSERT_NE(band, nullptr);
                CRect rect;
                ::GetWindowRect(band, &rect);
                EXPECT_EQ(qvtest::RectText(rect), qvtest::RectText(moved));
                EXPECT_EQ(FrameWindow(), start);
            } else {
                EXPECT_EQ(band, nullptr);
                EXPECT_EQ(qvtest::RectText(FrameWindow()), qvtest::RectText(moved));
                EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
            }
        };
        m_input.Move(from);
        m_input.Press(from);
        if (c.control)
            m_input.Key(VK_CONTROL, true);
        m_input.Move(POINT{from.x + c.to.x / 2, from.y + c.to.y / 2});
        m_input.Move(to);
        if (c.escape)
            m_input.Key(VK_ESCAPE, true);
        m_input.Release(to);
        if (c.control)
            m_input.Key(VK_CONTROL, false);
        DrainQueue();
        EXPECT_TRUE(observed || c.escape);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(VisibleWindowOfClass(m_frame->m_hWnd, L"QvPaneDragRectangle"), nullptr);
        if (c.dockedAt != 0) {
            ASSERT_TRUE(m_pane.IsDocked());
            EXPECT_EQ(m_pane.GetCurrentAlignment(), c.dockedAt);
            // Docked again with its recent width (left) or its own height (bottom).
            if (c.dockedAt == CBRS_ALIGN_LEFT) {
                EXPECT_EQ(PaneWindow(), docked);
            } else {
                EXPECT_EQ(PaneWindow().Height(), 300);
            }
        } else {
            ASSERT_TRUE(m_pane.IsFloating());
            EXPECT_EQ(qvtest::RectText(FrameWindow()), qvtest::RectText(CRect{CPoint{start.left + c.frameOffset.x, start.top + c.frameOffset.y},
                                                      start.Size()}));
        }
    }
}

TEST_F(PaneDrag, TheFloatingFrameSeesTheDragsMovesAndReleaseFirst)
{
    struct Case {
        const char* what;
        bool keepMoves;
        bool keepRelease;
        bool blockMove;
        bool follows;   // the frame ends at the pointer's offset
    };
    const Case cases[] = {
        {"passed on: the frame follows", false, false, false, true},
        {"moves kept: it stays", true, false, false, false},
        {"the skip flag: the one move is skipped", false, false, true, false},
        {"release kept: the drag still ends", false, true, false, true},
    };
    CDockingManager::SetDockingMode(DT_IMMEDIATE);
    m_pane.m_pMiniFrameRTC = &WatchingFrame::kRuntimeClass;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_pane.FloatPane(CRect{400, 100, 600, 400}, DM_RECT));
        auto* frame = dynamic_cast<WatchingFrame*>(m_pane.GetParentMiniFrame());
        ASSERT_NE(frame, nullptr);
        DrainQueue();
        WatchingFrame::s_moves = 0;
        WatchingFrame::s_releases = 0;
        WatchingFrame::s_keepMoves = c.keepMoves;
        WatchingFrame::s_keepRelease = c.keepRelease;
        frame->m_bSkipOneMove = c.blockMove ? TRUE : FALSE;
        const CRect start = FrameWindow();
        const POINT from = FrameCaption();
        m_input.Drag(from, {POINT{from.x + 70, from.y + 30}});
        DrainQueue();
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_GE(WatchingFrame::s_moves, 1);
        EXPECT_EQ(WatchingFrame::s_releases, 1);
        EXPECT_FALSE(frame->m_bSkipOneMove);
        const CRect expected = c.follows ? CRect{CPoint{start.left + 70, start.top + 30}, start.Size()} : start;
        EXPECT_EQ(qvtest::RectText(FrameWindow()), qvtest::RectText(expected));
    }
    WatchingFrame::s_keepMoves = false;
    WatchingFrame::s_keepRelease = false;
}

TEST_F(PaneDrag, APressSentToTheFloatingFrameDragsItWhileTheButtonIsHeld)
{
    CDockingManager::SetDockingMode(DT_IMMEDIATE);
    ASSERT_TRUE(m_pane.FloatPane(CRect{400, 100, 600, 400}, DM_RECT));
    DrainQueue();
    CPaneFrameWnd* floating = m_pane.GetParentMiniFrame(TRUE);
    ASSERT_NE(floating, nullptr);
    const CRect start = FrameWindow();
    CRect client;
    floating->GetClientRect(&client);
    const CPoint gripClient{client.Width() / 2, 4};
    POINT grip = gripClient;
    ::ClientToScreen(floating->m_hWnd, &grip);

    // No button held: the press ends at once and nothing moves.
    floating->SendHeldPress(gripClient);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(FrameWindow(), start);

    // The button goes down elsewhere (on the frame's own client area) and stays down; the moves
    // and the release that follow reach the drag the sent press starts.
    const POINT elsewhere{300, 500};
    m_input.Move(elsewhere);
    m_input.Press(elsewhere);
    DrainQueue();
    ASSERT_LT(::GetKeyState(VK_LBUTTON), 0);
    // An ordinary press on the client area comes with the button down, as every press does: it
    // is a click, not a drag.
    floating->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(gripClient.x, gripClient.y)));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(FrameWindow(), start);
    const POINT to{grip.x + 50, grip.y + 30};
    bool observed = false;
    DragObserver observer;
    observer.beforeRelease = [&] {
        observed = true;
        EXPECT_EQ(GetCapture(), floating->m_hWnd);
        EXPECT_EQ(qvtest::RectText(FrameWindow()),
                  qvtest::RectText(CRect{CPoint{start.left + 50, start.top + 30}, start.Size()}));
    };
    m_input.Move(POINT{grip.x + 20, grip.y + 10});
    m_input.Move(to);
    m_input.Release(to);
    floating->SendHeldPress(gripClient);
    EXPECT_TRUE(observed);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(m_pane.IsFloating());
    EXPECT_EQ(qvtest::RectText(FrameWindow()),
              qvtest::RectText(CRect{CPoint{start.left + 50, start.top + 30}, start.Size()}));
}

TEST_F(PaneDrag, ADockedPaneTearsOffOnlyOnceItsStateChanges)
{
    struct Case {
        const char* what;
        AFX_DOCK_TYPE mode;
        LONG tearOffX;
        std::vector<POINT> path;
        bool floats;
    };
    // The pane lies at the left, 200 wide; its caption's press point is (40, y).
    const Case cases[] = {
        {"immediate: short of the bar's threshold it stays", DT_IMMEDIATE, 450, {{300, 60}, {440, 60}}, false},
        {"immediate: past the threshold it floats", DT_IMMEDIATE, 450, {{300, 60}, {460, 60}}, true},
        {"immediate: within its place it stays", DT_IMMEDIATE, 0, {{60, 200}, {150, 300}}, false},
        {"standard: a drag out floats it at the drag rectangle", DT_STANDARD, 0, {{300, 200}, {500, 200}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockingManager::SetDockingMode(c.mode);
        if (!m_pane.IsDocked()) {
            ASSERT_TRUE(m_pane.DockToRecentPosition());
        }
        DrainQueue();
        m_pane.tearOffX = c.tearOffX;
        const CRect docked = PaneWindow();
        const POINT from = DockedCaption();
        m_input.Drag(from, c.path);
        DrainQueue();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(m_pane.IsFloating() != FALSE, c.floats);
        if (!c.floats) {
            EXPECT_EQ(PaneWindow(), docked);
            continue;
        }
        const POINT end = c.path.back();
        const CRect frame = FrameWindow();
        if (c.mode == DT_STANDARD) {
            EXPECT_EQ(qvtest::RectText(frame), qvtest::RectText(CRect{CPoint{docked.left + end.x - from.x, docked.top + end.y - from.y},
                                              docked.Size()}));
        } else {
            // The frame follows the pointer, which keeps its place on the caption.
            EXPECT_EQ(frame.left, end.x - (from.x - docked.left));
            EXPECT_EQ(frame.top, end.y - (from.y - docked.top));
        }
    }
}

TEST_F(PaneDrag, ALostCaptureOrCancelledModePutsTheFrameBackAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        AFX_DOCK_TYPE mode;
        bool cancelMode;   // WM_CANCELMODE, else another window takes the capture
    };
    const Case cases[] = {
        {"immediate, capture taken", DT_IMMEDIATE, false},
        {"standard, capture taken", DT_STANDARD, false},
        {"smart, cancelled mode", DT_SMART, true},
    };
    ASSERT_TRUE(m_pane.FloatPane(CRect{400, 100, 600, 400}, DM_RECT));
    const HWND other = CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 700, 500, 50, 50, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDockingManager::SetDockingMode(c.mode);
        DrainQueue();
        const CRect start = FrameWindow();
        const POINT from = FrameCaption();
        // Moves queued one after another reach the loop as one: the first after the press is it.
        DragObserver observer;
        observer.moveNumber = 2;
        observer.atMove = [&] {
            if (c.cancelMode) {
                m_pane.GetParentMiniFrame()->SendMessage(WM_CANCELMODE);
            } else {
                SetCapture(other);
            }
        };
        m_input.Move(from);
        m_input.Press(from);
        m_input.Move(POINT{from.x - 100, from.y + 50});
        m_input.Move(POINT{from.x - 150, from.y + 80});
        m_input.Move(POINT{from.x - 200, from.y + 90});
        m_input.Release(POINT{from.x - 200, from.y + 90});
        DrainQueue();
        ReleaseCapture();
        EXPECT_EQ(qvtest::RectText(FrameWindow()), qvtest::RectText(start));
        EXPECT_TRUE(m_pane.IsFloating());
        EXPECT_EQ(VisibleWindowOfClass(m_frame->m_hWnd, L"QvPaneDragRectangle"), nullptr) << "a drag rectangle is left";
        // No topmost layered window (guide or highlight) is left on screen.
        for (HWND window = GetWindow(m_frame->m_hWnd, GW_HWNDFIRST); window != nullptr;
             window = GetWindow(window, GW_HWNDNEXT)) {
            const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
            EXPECT_FALSE((exStyle & WS_EX_LAYERED) != 0 && IsWindowVisible(window));
        }
    }
    DestroyWindow(other);
}

}
