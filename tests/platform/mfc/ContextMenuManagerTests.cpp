// The context-menu manager: the chosen command returned or sent, the frame told once each of
// every popup opening and closing, and the popup class the program sets in its slot. Input for a
// tracked popup is injected when the frame hears of it, the popup then holding the pointer and
// the keys.
#include "platform/mfc/bars/CContextMenuManager.h"

#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "tests/platform/mfc/ReplaceableSlotKept.h"
#include "platform/display/Monitors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr UINT kFirst = 33001;
constexpr UINT kSecond = 33002;

// Counts the popups it is told of, and the commands it receives.
class CountingFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnShowPopupMenu(CMFCPopupMenu* popup) override
    {
        ++shown;
        lastPopup = popup;
        openWhenShown = ::IsWindow(popup->GetSafeHwnd()) != FALSE;
        if (onShown)
            onShown(popup);
        return CFrameWndEx::OnShowPopupMenu(popup);
    }
    void OnClosePopupMenu(CMFCPopupMenu* popup) override
    {
        ++closed;
        EXPECT_EQ(popup, lastPopup);
        CFrameWndEx::OnClosePopupMenu(popup);
    }
    void OnFirst() { ++firsts; }
    void OnSecond() { ++seconds; }
    int shown = 0;
    int closed = 0;
    int firsts = 0;
    int seconds = 0;
    bool openWhenShown = false;
    CMFCPopupMenu* lastPopup = nullptr;
    std::function<void(CMFCPopupMenu*)> onShown;
};

const MessageMap* CountingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kFirst, &CountingFrame::OnFirst>(),
        CommandEntry<kSecond, &CountingFrame::OnSecond>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// The program's own popup class: counts the objects made of it.
class ProgramPopupMenu : public CMFCPopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    ProgramPopupMenu() { ++made; }
    static inline int made = 0;
};
const CRuntimeClass ProgramPopupMenu::kRuntimeClass =
    CreatableRuntimeClassFor<ProgramPopupMenu, CMFCPopupMenu>("ProgramPopupMenu");

class ContextMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        m_frame = new CountingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
        ::SetFocus(m_frame->GetSafeHwnd());
        m_menu.CreatePopupMenu();
        m_menu.AppendMenu(MF_STRING, kFirst, L"First");
        m_menu.AppendMenu(MF_STRING, kSecond, L"Second");
    }
    void TearDown() override
    {
        m_frame->DestroyWindow();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        platform::ResetInputState();
    }

    CountingFrame* m_frame = nullptr;
    CMenu m_menu;
    CContextMenuManager m_manager;
};

TEST_F(ContextMenus, TrackPopupMenuReturnsTheChosenCommandAndTellsTheFrameOnceEach)
{
    HWND popupWindow = nullptr;
    m_frame->onShown = [&](CMFCPopupMenu* popup) {
        popupWindow = popup->GetSafeHwnd();
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 0));
    };
    EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 60, 50, m_frame), kFirst);
    EXPECT_EQ(m_frame->shown, 1);
    EXPECT_EQ(m_frame->closed, 1);
    EXPECT_TRUE(m_frame->openWhenShown);
    EXPECT_FALSE(::IsWindow(popupWindow));
    // Nothing was sent: the caller has the command.
    qvtest::PumpWithPopups();
    EXPECT_EQ(m_frame->firsts, 0);
}

TEST_F(ContextMenus, ItemsWithoutCommandHandlersAreGreyedByTheFramesUpdatePass)
{
    m_menu.AppendMenu(MF_STRING, 33003, L"Nobody");
    bool greyed = false;
    m_frame->onShown = [&](CMFCPopupMenu* popup) {
        greyed = (popup->GetMenuBar()->GetButton(2)->GetStyle() & TBBS_DISABLED) != 0;
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
        qvtest::InjectKey(VK_ESCAPE);
    };
    EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 60, 50, m_frame), 0u);
    EXPECT_TRUE(greyed);
}

TEST_F(ContextMenus, TheOwnerHearsTheTrackedMenuWaitAndEndMenuClosesIt)
{
    // Each wait for input reaches the owner as WM_ENTERIDLE naming the popup with the keys; a
    // script walks the menu by keys, and once it runs out EndMenu cancels the menu.
    struct Case {
        const char* what;
        std::vector<UINT> keys;
        UINT expected;
        bool usedUp;
    };
    const Case table[] = {
        {"Down then Enter chooses the first item", {VK_DOWN, VK_RETURN}, kFirst, false},
        {"Down twice then Enter chooses the second", {VK_DOWN, VK_DOWN, VK_RETURN}, kSecond, false},
        {"no choice: EndMenu ends it", {VK_DOWN}, 0u, true},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        std::vector<HWND> waiting;
        std::vector<qvtest::MenuStep> steps;
        for (const UINT key : row.keys)
            steps.emplace_back([&waiting, key](HWND popup) {
                waiting.push_back(popup);
                qvtest::InjectKey(key);
            });
        CMFCPopupMenu* shownPopup = nullptr;
        const int closedBefore = m_frame->closed;
        HWND shownWindow = nullptr;
        {
            qvtest::MenuScript script(steps);
            m_frame->onShown = [&](CMFCPopupMenu* popup) {
                shownPopup = popup;
                shownWindow = popup->GetSafeHwnd();
            };
            EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 60, 50, m_frame), row.expected);
            EXPECT_EQ(script.UsedUp(), row.usedUp);
        }
        ASSERT_NE(shownPopup, nullptr);
        ASSERT_FALSE(waiting.empty());
        for (const HWND popup : waiting)
            EXPECT_EQ(popup, shownWindow);
        EXPECT_FALSE(::IsWindow(shownWindow));
        EXPECT_EQ(m_frame->closed, closedBefore + 1);
        qvtest::PumpWithPopups();
        EXPECT_EQ(m_frame->firsts, 0);
    }
}

TEST_F(ContextMenus, RightAlignedMenusEndAtThePointAndCancelledOnesAnswerZero)
{
    RECT shown{};
    m_frame->onShown = [&](CMFCPopupMenu* popup) {
        ::GetWindowRect(popup->GetSafeHwnd(), &shown);
        qvtest::InjectKey(VK_ESCAPE);
    };
    EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 250, 50, m_frame, TRUE), 0u);
    EXPECT_EQ(shown.right, 250);
    EXPECT_EQ(m_frame->shown, 1);
    EXPECT_EQ(m_frame->closed, 1);
}

TEST_F(ContextMenus, AMenuDroppedFromAControlAtTheMonitorsFootOpensAboveTheControl)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{100, 100}, MONITOR_DEFAULTTONEAREST), &monitor));
    const CRect work = monitor.rcWork;
    // A control 20 pixels high standing on the work area's foot; its menu is asked for at its
    // bottom-left corner, where no menu fits below.
    const CRect control{100, work.bottom - 20, 180, work.bottom};
    struct Case {
        const char* what;
        CRect exclude;
        LONG expectedBottom;
    };
    const Case table[] = {
        {"with the control excluded the menu ends on its top edge", control, control.top},
        {"without it the menu ends on the point it was asked at", CRect(), control.bottom - 1},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.what);
        RECT shown{};
        m_frame->onShown = [&](CMFCPopupMenu* popup) {
            ::GetWindowRect(popup->GetSafeHwnd(), &shown);
            qvtest::InjectKey(VK_ESCAPE);
        };
        EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, control.left, control.bottom - 1, m_frame, FALSE, row.exclude), 0u);
        EXPECT_EQ(shown.bottom, row.expectedBottom);
        EXPECT_EQ(shown.left, control.left);
    }
}

// Neither call shows a second chain while one is open: the first keeps the keys, the pointer
// and its closing.
TEST_F(ContextMenus, WhileAnotherPopupIsOpenNoContextMenuIsShown)
{
    const struct {
        const char* what;
        std::function<BOOL()> show;
    } cases[] = {
        {"a tracked menu", [this] { return m_manager.TrackPopupMenu(m_menu, 120, 80, m_frame) != 0 ? TRUE : FALSE; }},
        {"a shown menu", [this] { return m_manager.ShowPopupMenu(m_menu, 120, 80, m_frame); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        m_frame->shown = m_frame->closed = 0;
        m_frame->onShown = nullptr;
        ASSERT_TRUE(m_manager.ShowPopupMenu(m_menu, 60, 50, m_frame));
        CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(open, nullptr);
        EXPECT_FALSE(test.show());
        EXPECT_EQ(m_frame->shown, 1);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), open);
        EXPECT_EQ(::GetCapture(), open->GetSafeHwnd());
        qvtest::InjectKey(VK_ESCAPE);
        qvtest::PumpWithPopups();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(m_frame->closed, 1);
        // Once it has closed, menus are shown again.
        m_frame->onShown = [](CMFCPopupMenu*) { qvtest::InjectKey(VK_ESCAPE); };
        static_cast<void>(test.show());
        qvtest::PumpWithPopups();
        EXPECT_EQ(m_frame->shown, 2);
        EXPECT_EQ(m_frame->closed, 2);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
}

// A pane of the frame shows a menu and is deleted while it is open: the menu asks for its window,
// not its object, when a control of the frame goes grey and when it closes.
TEST_F(ContextMenus, AnOwnerDeletedWhileItsMenuIsOpenIsNotReachedThroughItsObject)
{
    auto* pane = new CWnd;
    ASSERT_TRUE(pane->CreateEx(0, nullptr, L"pane", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, m_frame->GetSafeHwnd(), nullptr));
    CWnd control;
    ASSERT_TRUE(control.CreateEx(0, nullptr, L"control", WS_CHILD | WS_VISIBLE, 120, 0, 40, 20, m_frame->GetSafeHwnd(),
                                 nullptr));
    ASSERT_TRUE(m_manager.ShowPopupMenu(m_menu, 60, 50, pane));
    CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->GetMessageWnd(), pane);
    pane->DestroyWindow();
    delete pane;
    EXPECT_EQ(open->GetMessageWnd(), nullptr);
    control.EnableWindow(FALSE);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), open);
    qvtest::InjectKey(VK_ESCAPE);
    qvtest::PumpWithPopups();
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(m_frame->shown, 1);
    EXPECT_EQ(m_frame->closed, 1);
    control.DestroyWindow();
}

// Work of the program's that puts the frame in front of a modal run while a menu is tracked: the
// frame is disabled for the run and enabled again after it.
HWND g_modalFrame = nullptr;
bool g_openDuringRun = true;

LRESULT ModalWorkProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP)
        return DefWindowProcW(window, message, wParam, lParam);
    ::EnableWindow(g_modalFrame, FALSE);
    g_openDuringRun = CMFCPopupMenu::GetActiveMenu() != nullptr;
    ::EnableWindow(g_modalFrame, TRUE);
    // A menu the run left open is ended, so that the test fails rather than waits.
    if (g_openDuringRun)
        EndMenu();
    return 0;
}

TEST_F(ContextMenus, ATrackedMenuWhoseOwnerGoesModalAnswersZero)
{
    const LPCWSTR workClass = qvtest::WindowClassOnce(L"QvModalWork", &ModalWorkProcedure);
    ASSERT_NE(workClass, nullptr);
    const HWND work = CreateWindowExW(0, workClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(work, nullptr);
    g_modalFrame = m_frame->GetSafeHwnd();
    g_openDuringRun = true;
    // An item is highlighted when the run starts; it is not chosen.
    m_frame->onShown = [work](CMFCPopupMenu*) {
        qvtest::InjectKey(VK_DOWN);
        ::PostMessageW(work, WM_APP, 0, 0);
    };
    EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 60, 50, m_frame), 0u);
    EXPECT_FALSE(g_openDuringRun);
    EXPECT_EQ(m_frame->shown, 1);
    EXPECT_EQ(m_frame->closed, 1);
    qvtest::PumpWithPopups();
    EXPECT_EQ(m_frame->firsts, 0);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    ::DestroyWindow(work);
}

TEST_F(ContextMenus, ShowPopupMenuSendsTheCommandToTheFrame)
{
    // The popup stays open after the call; the keys reach it through the thread's messages.
    EXPECT_TRUE(m_manager.ShowPopupMenu(m_menu, 60, 50, m_frame));
    EXPECT_NE(CMFCPopupMenu::GetActiveMenu(), nullptr);
    qvtest::InjectKey(VK_UP);
    qvtest::InjectKey(VK_RETURN);
    qvtest::PumpWithPopups();
    EXPECT_EQ(m_frame->seconds, 1);
    EXPECT_EQ(m_frame->shown, 1);
    EXPECT_EQ(m_frame->closed, 1);
    // An empty menu shows nothing and tells nobody.
    CMenu empty;
    empty.CreatePopupMenu();
    EXPECT_FALSE(m_manager.ShowPopupMenu(empty, 60, 50, m_frame));
    EXPECT_EQ(m_frame->shown, 1);
}

TEST_F(ContextMenus, TheSlotTakesOnlyPopupClassesAndTheManagerMakesThem)
{
    const mfctest::ReplaceableSlotKept kept(ReplaceableClass::ContextMenuPopup, RuntimeClassOf<CMFCPopupMenu>());
    const CRuntimeClass* before = kept.Before();
    EXPECT_THROW(SetReplaceableClass(ReplaceableClass::ContextMenuPopup, RuntimeClassOf<CMiniFrameWnd>()),
                 std::invalid_argument);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::ContextMenuPopup), before);
    SetReplaceableClass(ReplaceableClass::ContextMenuPopup, RuntimeClassOf<ProgramPopupMenu>());
    m_frame->onShown = [](CMFCPopupMenu* popup) { qvtest::InjectClick(qvtest::ItemCentreOf(popup, 1)); };
    ProgramPopupMenu::made = 0;
    EXPECT_EQ(m_manager.TrackPopupMenu(m_menu, 250, 50, m_frame, TRUE), kSecond);
    EXPECT_EQ(ProgramPopupMenu::made, 1);
    EXPECT_TRUE(m_frame->lastPopup != nullptr);
}

TEST(ContextMenuManager, TheApplicationMakesOneManager)
{
    CWinAppEx application(L"Context Menus");
    EXPECT_EQ(application.GetContextMenuManager(), nullptr);
    ASSERT_TRUE(application.InitContextMenuManager());
    EXPECT_NE(application.GetContextMenuManager(), nullptr);
    EXPECT_EQ(AfxGetContextMenuManager(), application.GetContextMenuManager());
}

}
