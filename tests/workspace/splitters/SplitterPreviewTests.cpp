// The splitter handler's preview windows and cursors: four pop-ups or one layered window, the
// checkerboard they show, the sizing cursors from the resources with the system's in their
// place, the edit tools' cursors and presses, and the analysis view's drag over every area.
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/SplitterCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "tests/workspace/splitters/SplitterScene.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/splitters/CSplitterPreviewWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using splittertest::SplitterScene;
using State = CWorkingAreaWnd::CSplitterHandler::State;

// A pack beside the test program as the resource module while it lives: the English pack, or
// the small pack of the caption-menu tests, which holds no cursor.
class EnglishPackModule {
public:
    explicit EnglishPackModule(const char* relative = QV_ENGLISH_PACK)
        : m_pack(
              LoadLibraryExW(qvtest::BesideThisProgram(relative).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)),
          m_previous(AfxGetResourceHandle())
    {
        if (m_pack != nullptr)
            AfxSetResourceHandle(m_pack);
    }
    ~EnglishPackModule()
    {
        AfxSetResourceHandle(m_previous);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
    }
    EnglishPackModule(const EnglishPackModule&) = delete;
    EnglishPackModule& operator=(const EnglishPackModule&) = delete;
    HMODULE Get() const { return m_pack; }

private:
    HMODULE m_pack;
    HINSTANCE m_previous;
};

class SplitterPreview : public SplitterScene {};

TEST_F(SplitterPreview, WithoutLayeredWindowsFourPopUpsOwnedByTheFrame)
{
    MakeArea(404, 300, false);
    MakeSplitRoot({0.5}, {0.5});
    EXPECT_FALSE(Handler().IsLayered());
    Press(POINT{202, 150});
    ASSERT_EQ(Handler().GetState(), State::Dragging);
    for (std::size_t i = 0; i < CWorkingAreaWnd::CSplitterHandler::kPreviewCount; ++i) {
        SCOPED_TRACE(i);
        CWnd* window = Handler().GetPreviewWindow(i);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(window->GetSafeHwnd(), GWL_STYLE) & WS_POPUP, static_cast<LONG_PTR>(WS_POPUP));
        EXPECT_EQ(::GetWindowLongPtrW(window->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        EXPECT_EQ(::GetWindow(window->GetSafeHwnd(), GW_OWNER), Frame().GetSafeHwnd());
    }
    // A crossing moves both lines; the two others stay hidden.
    Move(POINT{222, 170});
    EXPECT_TRUE(Handler().GetPreviewWindow(0)->IsWindowVisible());
    EXPECT_TRUE(Handler().GetPreviewWindow(1)->IsWindowVisible());
    EXPECT_FALSE(Handler().GetPreviewWindow(2)->IsWindowVisible());
    EXPECT_FALSE(Handler().GetPreviewWindow(3)->IsWindowVisible());
    // The column line on the screen: the checkerboard, black where x + y is even.
    COLORREF even = 1;
    COLORREF odd = 1;
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 220, 80 + 10}, even));
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 221, 80 + 10}, odd));
    EXPECT_NE(even, odd);
    EXPECT_TRUE(even == RGB(0, 0, 0) || even == RGB(255, 255, 255));
    EXPECT_TRUE(odd == RGB(0, 0, 0) || odd == RGB(255, 255, 255));
    Release(POINT{222, 170});
    for (std::size_t i = 0; i < CWorkingAreaWnd::CSplitterHandler::kPreviewCount; ++i)
        EXPECT_EQ(Handler().GetPreviewWindow(i), nullptr);
}

TEST_F(SplitterPreview, WithLayeredWindowsOneTransparentWindowOverTheArea)
{
    MakeArea(404, 300, true);
    MakeSplitRoot({0.5}, {});
    EXPECT_TRUE(Handler().IsLayered());
    Press(POINT{202, 150});
    Move(POINT{252, 150});
    CWnd* window = Handler().GetPreviewWindow(0);
    ASSERT_NE(window, nullptr);
    for (std::size_t i = 1; i < CWorkingAreaWnd::CSplitterHandler::kPreviewCount; ++i)
        EXPECT_EQ(Handler().GetPreviewWindow(i), nullptr);
    EXPECT_NE(::GetWindowLongPtrW(window->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    EXPECT_EQ(::GetWindow(window->GetSafeHwnd(), GW_OWNER), Frame().GetSafeHwnd());
    EXPECT_TRUE(window->IsWindowVisible());
    RECT covered{};
    window->GetWindowRect(&covered);
    RECT area{};
    Area().GetWindowRect(&area);
    EXPECT_EQ(covered.left, area.left);
    EXPECT_EQ(covered.top, area.top);
    EXPECT_EQ(covered.right, area.right);
    EXPECT_EQ(covered.bottom, area.bottom);
    // Client coordinates with the layered window.
    const RECT& line = Handler().GetPreviewRect(0);
    EXPECT_EQ(line.left, 250);
    EXPECT_EQ(line.right, 254);
    const platform::LayeredWindowState state = platform::GetLayeredWindowState(window->GetSafeHwnd());
    EXPECT_TRUE(state.layered);
    EXPECT_NE(state.picture, nullptr);
    // Where no line is drawn the window is transparent: the screen shows what lies below.
    COLORREF below = 0;
    COLORREF over = 0;
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 300, 80 + 100}, below));
    window->ShowWindow(SW_HIDE);
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 300, 80 + 100}, over));
    EXPECT_EQ(below, over);
    window->ShowWindow(SW_SHOWNOACTIVATE);
    // On the line: the checkerboard at alpha 192 over what lies below, so two neighbours differ.
    COLORREF even = 0;
    COLORREF odd = 0;
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 250, 80 + 10}, even));
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{100 + 251, 80 + 10}, odd));
    EXPECT_NE(even, odd);
    std::string error;
    Screen().SaveScreenshot(testing::TempDir() + "splitter-layered.png", error);
    Release(POINT{252, 150});
    EXPECT_EQ(Handler().GetPreviewWindow(0), nullptr);
}

TEST_F(SplitterPreview, TheSizingCursorsComeFromTheResourcesOrTheSystem)
{
    MakeArea(404, 300);
    MakeSplitRoot({0.5}, {0.5});
    struct Case {
        POINT point;
        UINT resource;
        LPCWSTR system;
    };
    const Case cases[] = {
        {{202, 60}, AFX_IDC_HSPLITBAR, IDC_SIZEWE},
        {{100, 150}, AFX_IDC_VSPLITBAR, IDC_SIZENS},
        {{202, 150}, AFX_IDC_SMALLARROWS, IDC_SIZEALL},
    };
    {
        // A resource module without the pictures: the system's cursors.
        const EnglishPackModule withoutCursors(QV_EMBEDDED_MENU_TEST_PACK);
        ASSERT_NE(withoutCursors.Get(), nullptr);
        // The cursor of the last id stays cached whatever module served it: the first round
        // only moves the cache on.
        for (const bool check : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.resource);
                Move(c.point);
                if (check) {
                    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.system));
                }
            }
        }
    }
    const EnglishPackModule pack;
    ASSERT_NE(pack.Get(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        Move(c.point);
        const HCURSOR shown = ::GetCursor();
        EXPECT_NE(shown, nullptr);
        EXPECT_NE(shown, ::LoadCursorW(nullptr, c.system));
        // The same splitter again: the cached cursor.
        Move(POINT{c.point.x + 1, c.point.y + 1});
        EXPECT_EQ(::GetCursor(), shown);
    }
    // Off the splitters, over an empty cell (no pane lies there): the arrow.
    Move(POINT{300, 60});
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(SplitterPreview, ThePackHoldsEveryCursorPicture)
{
    // Until a language pack is loaded the program's own pack is the resource module.
    const HMODULE program = AfxGetResourceHandle();
    ASSERT_NE(program, nullptr);
    const EnglishPackModule english;
    ASSERT_NE(english.Get(), nullptr);
    for (const WORD id : {781, 782, 783, 784, 785, 786, 787, 30979, 30980, 30981}) {
        SCOPED_TRACE(id);
        EXPECT_NE(::LoadCursorW(english.Get(), MAKEINTRESOURCEW(id)), nullptr);
        EXPECT_NE(::LoadCursorW(program, MAKEINTRESOURCEW(id)), nullptr);
    }
}

TEST_F(SplitterPreview, TheEditToolsKindsAndCursors)
{
    struct Case {
        std::int32_t mode;
        std::int32_t kind;
        WORD cursor;
    };
    const Case cases[] = {{49, 0, 0},   {50, 2, 782}, {51, 2, 782}, {52, 1, 781}, {53, 1, 781}, {54, 3, 783},
                          {55, 3, 783}, {56, 5, 785}, {57, 5, 785}, {58, 4, 784}, {59, 4, 784}, {60, 6, 786},
                          {61, 6, 786}, {62, 7, 787}, {63, 7, 787}, {64, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(CWorkingAreaWnd::GetEditToolKind(c.mode), c.kind);
        EXPECT_EQ(CWorkingAreaWnd::GetEditToolCursorId(c.kind), c.cursor);
    }
}

// An edit tool active: its cursor and a press that the tool takes, except in an inner working
// area of an embedded area, which shows neither and processes the press normally.
TEST_F(SplitterPreview, AnEditToolTakesThePressExceptInAnInnerWorkingArea)
{
    const EnglishPackModule pack;
    ASSERT_NE(pack.Get(), nullptr);
    for (const std::int32_t hostMode : {0, 2}) {
        SCOPED_TRACE(hostMode);
        MakeArea(404, 300, false, hostMode);
        MakeSplitRoot({0.5}, {});
        Area().SetFrameMouseMode(55);
        EXPECT_EQ(Handler().GetState(), State::Preview);
        EXPECT_NE(Handler().GetTimerId(), 0U);
        // Over the gap, so that the area itself answers the cursor.
        Move(POINT{202, 100});
        const HCURSOR tool = ::LoadCursorW(pack.Get(), MAKEINTRESOURCEW(783));
        ASSERT_NE(tool, nullptr);
        if (hostMode == 0)
            EXPECT_EQ(::GetCursor(), tool);
        else
            EXPECT_NE(::GetCursor(), tool);
        // Over the gap the split tool hits no pane: its preview stays empty.
        for (std::size_t i = 0; i < CWorkingAreaWnd::CSplitterHandler::kPreviewCount; ++i)
            EXPECT_TRUE(Handler().GetPreviewRect(i).right == Handler().GetPreviewRect(i).left);
        MSG press{Area().GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(202, 100), 0, {}};
        EXPECT_EQ(Area().PreTranslateMessage(&press), hostMode == 0 ? TRUE : FALSE);
        // The press reaching the area in the inner working area starts no drag: the tool's
        // preview state stays.
        Press(POINT{202, 100});
        EXPECT_EQ(Handler().GetState(), hostMode == 0 ? State::Preview : State::Dragging);
        Release(POINT{202, 100});
        // A right press ends the edit mode.
        MSG right{Area().GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(10, 10), 0, {}};
        Area().PreTranslateMessage(&right);
        EXPECT_EQ(Area().GetFrameMouseMode(), 0);
        EXPECT_EQ(Handler().GetState(), State::Idle);
        EXPECT_EQ(Handler().GetTimerId(), 0U);
        TearDown();
    }
}

TEST_F(SplitterPreview, AnAnalysisDragPreviewsOnEveryWorkingArea)
{
    MakeArea(404, 300);
    CWorkingAreaWnd second(0, 0);
    CWnd analysis;
    ASSERT_TRUE(analysis.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(analysis.GetSafeHwnd());
    EXPECT_EQ(Handler().GetState(), State::Preview);
    EXPECT_EQ(second.GetSplitterHandler().GetState(), State::Preview);
    EXPECT_FALSE(CWorkingAreaWnd::CSplitterHandler::AnalysisViewHoldsCapture());
    ::SetCapture(analysis.GetSafeHwnd());
    EXPECT_TRUE(CWorkingAreaWnd::CSplitterHandler::AnalysisViewHoldsCapture());
    ::ReleaseCapture();
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(nullptr);
    EXPECT_EQ(Handler().GetState(), State::Idle);
    EXPECT_EQ(second.GetSplitterHandler().GetState(), State::Idle);
    EXPECT_EQ(CWorkingAreaWnd::CSplitterHandler::GetAnalysisDragView(), nullptr);
    analysis.DestroyWindow();
}

TEST_F(SplitterPreview, APressOnAPreviewWindowActsOnTheWorkingArea)
{
    MakeArea(404, 300, false);
    MakeSplitRoot({0.5}, {});
    Area().SetFrameMouseMode(50);
    ASSERT_EQ(Handler().GetState(), State::Preview);
    CWnd* preview = Handler().GetPreviewWindow(0);
    ASSERT_NE(preview, nullptr);
    // A left press with the tool active is the tool's: consumed.
    MSG left{preview->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(2, 2), 0, {}};
    EXPECT_EQ(preview->PreTranslateMessage(&left), TRUE);
    EXPECT_EQ(Area().GetFrameMouseMode(), 50);
    // A right press ends the edit mode, and the preview windows go with the preview state.
    MSG right{preview->GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(2, 2), 0, {}};
    EXPECT_EQ(preview->PreTranslateMessage(&right), TRUE);
    EXPECT_EQ(Area().GetFrameMouseMode(), 0);
    EXPECT_EQ(Handler().GetState(), State::Idle);
    EXPECT_EQ(Handler().GetPreviewWindow(0), nullptr);
}

// While an analysis view holds the capture, the pane under the cursor lights up, narrowed to a
// user-pinned view under it; a view without a segment before that empties it.
TEST_F(SplitterPreview, TheDropHighlightOfAnAnalysisDrag)
{
    MakeArea(404, 300, false);
    MakeSplitRoot({0.5}, {});
    CMultipleViewPane* pane = Area().FindPane(1);
    ASSERT_NE(pane, nullptr);
    workspacetest::CellViewJournal journal;
    workspacetest::WindowCellView* view = workspacetest::WindowCellView::MakeIn(*pane, journal);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pane->ReplaceView(0, view, true, false));
    CWnd analysis;
    ASSERT_TRUE(analysis.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(analysis.GetSafeHwnd());
    ::SetCapture(analysis.GetSafeHwnd());
    ASSERT_TRUE(::SetCursorPos(100 + 50, 80 + 50));
    RECT viewRect{};
    view->GetWindowRect(&viewRect);
    ASSERT_TRUE(CRect(viewRect).PtInRect(POINT{150, 130}));
    struct Case {
        PinState pinState;
        RECT expected;
    };
    for (const Case& c : {Case{PinState::ByUser, viewRect}, Case{PinState::NotPinned, RECT{}}}) {
        SCOPED_TRACE(static_cast<int>(c.pinState));
        view->pinState = c.pinState;
        Handler().ComputePreviewRects();
        const RECT& shown = Handler().GetPreviewRect(0);
        EXPECT_EQ(shown.left, c.expected.left);
        EXPECT_EQ(shown.top, c.expected.top);
        EXPECT_EQ(shown.right, c.expected.right);
        EXPECT_EQ(shown.bottom, c.expected.bottom);
    }
    // Over the empty cell no pane lies: nothing.
    view->pinState = PinState::ByUser;
    ASSERT_TRUE(::SetCursorPos(100 + 300, 80 + 50));
    Handler().ComputePreviewRects();
    EXPECT_EQ(Handler().GetPreviewRect(0).right, Handler().GetPreviewRect(0).left);
    ::ReleaseCapture();
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(nullptr);
    analysis.DestroyWindow();
    TearDown();
}

// The preview timer keeps the drop highlight in step with the cursor, and a preview that did
// not change is not shown again.
TEST_F(SplitterPreview, ThePreviewTimerRedrawsOnlyAChangedPreview)
{
    MakeArea(404, 300, false);
    MakeSplitRoot({0.5}, {});
    CMultipleViewPane* pane = Area().FindPane(1);
    ASSERT_NE(pane, nullptr);
    workspacetest::CellViewJournal journal;
    workspacetest::WindowCellView* view = workspacetest::WindowCellView::MakeIn(*pane, journal);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pane->ReplaceView(0, view, true, false));
    view->pinState = PinState::ByUser;
    CWnd analysis;
    ASSERT_TRUE(analysis.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(analysis.GetSafeHwnd());
    ASSERT_EQ(Handler().GetState(), State::Preview);
    EXPECT_EQ(Handler().GetTimerId(), UINT_PTR{1005});
    ::SetCapture(analysis.GetSafeHwnd());
    ASSERT_TRUE(::SetCursorPos(100 + 50, 80 + 50));
    RECT viewRect{};
    view->GetWindowRect(&viewRect);
    // The messages go straight to the pre-translation: no real timer can come in between.
    const auto tick = [this](UINT_PTR id) {
        MSG timer{Area().GetSafeHwnd(), WM_TIMER, id, 0, 0, {}};
        Area().PreTranslateMessage(&timer);
    };
    tick(1004);
    EXPECT_TRUE(CRect(Handler().GetPreviewRect(0)).IsRectEmpty());
    tick(1005);
    EXPECT_TRUE(CRect(Handler().GetPreviewRect(0)) == viewRect);
    CWnd* window = Handler().GetPreviewWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    // Nothing changed: the window is left as it is.
    window->ShowWindow(SW_HIDE);
    tick(1005);
    EXPECT_FALSE(window->IsWindowVisible());
    // The highlight goes and comes back: shown again.
    view->pinState = PinState::NotPinned;
    tick(1005);
    EXPECT_TRUE(CRect(Handler().GetPreviewRect(0)).IsRectEmpty());
    view->pinState = PinState::ByUser;
    tick(1005);
    EXPECT_TRUE(window->IsWindowVisible());
    ::ReleaseCapture();
    CWorkingAreaWnd::CSplitterHandler::SetAnalysisDrag(nullptr);
    EXPECT_EQ(Handler().GetTimerId(), UINT_PTR{0});
    analysis.DestroyWindow();
    TearDown();
}
}
