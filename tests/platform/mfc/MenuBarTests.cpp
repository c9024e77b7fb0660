// The frame's menu bar: filled from the frame's menu, docked across the top, its window
// buttons for a maximised window, and its keyboard access (F10, a lone Alt, Alt with a
// mnemonic) with injected input.
#include "platform/base/SystemInfo.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButtonsButton.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "tests/platform/mfc/PaneDragInput.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace menu_bar_tests {

constexpr UINT kOpen = 41001;
constexpr UINT kSave = 41002;
constexpr UINT kUndo = 41101;
constexpr UINT kAbout = 41201;

// A frame that records the commands and window commands it receives and carries them out
// no further; with `swallowAlt` its pre-translation drops the key-up of Alt.
class RecordingFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    // Handlers, so that the update pass leaves the items enabled; OnCommand records first.
    void OnHandled() {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND) {
            systemCommands.push_back(static_cast<UINT>(wParam & 0xFFF0));
            return 0;
        }
        return CFrameWndEx::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* message) override
    {
        if (swallowAlt && message->message == WM_SYSKEYUP && message->wParam == static_cast<WPARAM>(VK_MENU))
            return TRUE;
        return CFrameWndEx::PreTranslateMessage(message);
    }
    bool swallowAlt = false;
    std::vector<UINT> commands;
    std::vector<UINT> systemCommands;
};

const MessageMap* RecordingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kOpen, &RecordingFrame::OnHandled>(),
        CommandEntry<kSave, &RecordingFrame::OnHandled>(),
        CommandEntry<kUndo, &RecordingFrame::OnHandled>(),
        CommandEntry<kAbout, &RecordingFrame::OnHandled>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// A menu-button class of the program's kind, to see that the bar makes its items from it.
class OwnMenuButton : public CMFCToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass OwnMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<OwnMenuButton, CMFCToolBarMenuButton>("MenuBarTestsOwnMenuButton");

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true}});
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());

        m_menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kOpen, L"&Open\tCtrl+O");
        AppendMenuW(file, MF_STRING, kSave, L"&Save");
        HMENU edit = CreatePopupMenu();
        AppendMenuW(edit, MF_STRING, kUndo, L"&Undo");
        AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
        AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
        AppendMenuW(m_menu, MF_STRING, kAbout, L"&About");

        m_frame = new RecordingFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
    }
    void TearDown() override
    {
        if (m_frame->GetSafeHwnd() != nullptr)
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        DestroyMenu(m_menu);
        platform::ResetInputState();
    }

    // The frame's creation of its menu bar: the bar's style and id, the pane styles, docking
    // at the top only.
    void MakeBar()
    {
        ASSERT_TRUE(m_bar.Create(m_frame, AFX_DEFAULT_MENUBAR_STYLE, AFX_IDW_MENUBAR));
        m_bar.SetPaneStyle(m_bar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
        m_bar.EnableDocking(CBRS_ALIGN_TOP);
        ASSERT_TRUE(m_bar.CreateFromMenu(m_menu, TRUE, TRUE));
        ASSERT_TRUE(m_frame->DockPane(&m_bar));
        m_frame->RecalcLayout();
        m_frame->SetActiveWindow();
        m_frame->SetFocus();
        qvtest::DrainQueue();
    }
    // Hands the queued messages through the frame's pre-translation, as the thread's loop does.
    void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(m_frame->GetSafeHwnd(), &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void Keys(const std::vector<std::pair<UINT, bool>>& keys)
    {
        for (const auto& [key, down] : keys) {
            m_input.Key(key, down);
            Pump();
        }
    }
    // Moves to `at`, presses and releases there, and runs what follows.
    void Click(POINT at)
    {
        m_input.Move(at);
        m_input.Press(at);
        m_input.Release(at);
        Pump();
    }
    POINT Centre(int index) const
    {
        RECT rect{};
        m_bar.GetItemRect(index, &rect);
        CRect screen = rect;
        m_bar.ClientToScreen(&screen);
        return screen.CenterPoint();
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HMENU m_menu = nullptr;
    RecordingFrame* m_frame = nullptr;
    CMFCMenuBar m_bar;
    qvtest::UserInput m_input;
};

TEST_F(MenuBar, IsFilledFromTheMenuAndDockedAcrossTheTopWithoutFloating)
{
    MakeBar();
    EXPECT_EQ(m_bar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_MENUBAR));
    EXPECT_EQ(AFX_IDW_MENUBAR, 59398U);
    EXPECT_FALSE(m_bar.CanFloat());
    ASSERT_EQ(m_bar.GetCount(), 3);
    const struct {
        const wchar_t* text;
        UINT command;
        bool subMenu;
    } expected[] = {{L"&File", static_cast<UINT>(-1), true}, {L"&Edit", static_cast<UINT>(-1), true},
                    {L"&About", kAbout, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<CMFCToolBarMenuButton*>(m_bar.GetButton(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_strText, expected[i].text);
        EXPECT_EQ(button->m_nID, expected[i].command);
        EXPECT_EQ(button->HasSubMenu() != FALSE, expected[i].subMenu);
        EXPECT_FALSE(button->m_bDrawDownArrow);
    }
    EXPECT_EQ(m_bar.FindButtonByMnemonic(L'E'), 1);

    // Stretched across the frame at its top; the items from the left in order.
    CRect frameClient;
    m_frame->GetClientRect(&frameClient);
    CRect barRect;
    m_bar.GetWindowRect(&barRect);
    m_frame->ScreenToClient(&barRect);
    EXPECT_EQ(barRect.top, 0);
    EXPECT_EQ(barRect.Width(), frameClient.Width());
    CRect first;
    CRect second;
    m_bar.GetItemRect(0, &first);
    m_bar.GetItemRect(1, &second);
    EXPECT_LE(first.right, second.left);
    EXPECT_GT(first.Width(), 0);
}

TEST_F(MenuBar, MakesItsItemsFromTheMenuButtonClassItIsGiven)
{
    m_bar.SetMenuButtonRTC(&OwnMenuButton::kRuntimeClass);
    MakeBar();
    ASSERT_EQ(m_bar.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_bar.GetButton(i)->GetRuntimeClass(), &OwnMenuButton::kRuntimeClass) << i;

    // A class that is no menu button cannot fill the bar.
    m_bar.SetMenuButtonRTC(&CMFCToolBarButton::kRuntimeClass);
    EXPECT_THROW(m_bar.CreateFromMenu(m_menu, FALSE, TRUE), std::invalid_argument);
}

TEST_F(MenuBar, ANullMenuIsTheFramesOwnAndANonMenuShowsNothing)
{
    MakeBar();
    EXPECT_FALSE(m_bar.CreateFromMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(0x4321)), FALSE, TRUE));
    EXPECT_EQ(m_bar.GetCount(), 3);
    EXPECT_EQ(m_bar.GetHMenu(), m_menu);
    // The frame here has no menu of its own.
    EXPECT_FALSE(m_bar.CreateFromMenu(nullptr, FALSE, TRUE));
}

TEST_F(MenuBar, TheWindowButtonsOfAMaximisedWindowSitAtTheRightEndAndSendTheirCommands)
{
    MakeBar();
    m_bar.SetSystemButtonsSize(CSize{18, 16});
    m_bar.SetMaximizeMode(TRUE);
    ASSERT_EQ(m_bar.GetCount(), 5);
    auto* minimise = dynamic_cast<CMFCToolBarMenuButtonsButton*>(m_bar.GetButton(3));
    auto* close = dynamic_cast<CMFCToolBarMenuButtonsButton*>(m_bar.GetButton(4));
    ASSERT_NE(minimise, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(minimise->m_uiSystemCommand, static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(close->m_uiSystemCommand, static_cast<UINT>(SC_CLOSE));

    CRect client;
    m_bar.GetClientRect(&client);
    CRect inside = client;
    m_bar.CalcInsideRect(inside, TRUE);
    EXPECT_EQ(close->Rect().right, inside.right);
    EXPECT_EQ(close->Rect().Size(), (CSize{18, 16}));
    EXPECT_EQ(minimise->Rect().right, close->Rect().left);
    EXPECT_EQ(minimise->Rect().Size(), (CSize{18, 16}));

    const struct {
        int index;
        UINT command;
    } clicks[] = {{3, static_cast<UINT>(SC_MINIMIZE)}, {4, static_cast<UINT>(SC_CLOSE)}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.index);
        m_frame->systemCommands.clear();
        const POINT centre = Centre(click.index);
        m_input.Move(centre);
        m_input.Press(centre);
        m_input.Release(centre);
        Pump();
        EXPECT_EQ(m_frame->systemCommands, std::vector<UINT>{click.command});
        EXPECT_TRUE(m_frame->commands.empty());
    }

    // Out of maximise mode the buttons go.
    m_bar.SetMaximizeMode(FALSE);
    EXPECT_EQ(m_bar.GetCount(), 3);
}

TEST_F(MenuBar, KeyboardEntersMenuModeAndMovesAcrossTheItems)
{
    MakeBar();
    const struct {
        const char* what;
        std::vector<std::pair<UINT, bool>> keys;
        bool menuMode;
        int hot;
    } cases[] = {
        {"F10", {{VK_F10, true}, {VK_F10, false}}, true, 0},
        {"F10 Right", {{VK_F10, true}, {VK_F10, false}, {VK_RIGHT, true}, {VK_RIGHT, false}}, true, 1},
        {"F10 Left wraps", {{VK_F10, true}, {VK_F10, false}, {VK_LEFT, true}, {VK_LEFT, false}}, true, 2},
        {"F10 Esc", {{VK_F10, true}, {VK_F10, false}, {VK_ESCAPE, true}, {VK_ESCAPE, false}}, false, -1},
        {"lone Alt", {{VK_MENU, true}, {VK_MENU, false}}, true, 0},
        {"lone Alt twice", {{VK_MENU, true}, {VK_MENU, false}, {VK_MENU, true}, {VK_MENU, false}}, false, -1},
        {"Alt with another key", {{VK_MENU, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_MENU, false}}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_bar.Deactivate();
        Keys(c.keys);
        EXPECT_EQ(m_bar.IsMenuMode() != FALSE, c.menuMode);
        EXPECT_EQ(m_bar.GetHotButtonIndex(), c.hot);
        EXPECT_EQ(m_bar.GetDroppedDownIndex(), -1);
    }
}

TEST_F(MenuBar, ALoneAltDoesNothingWhenTheFrameSwallowsIt)
{
    MakeBar();
    m_frame->swallowAlt = true;
    Keys({{VK_MENU, true}, {VK_MENU, false}});
    EXPECT_FALSE(m_bar.IsMenuMode());
    EXPECT_EQ(m_bar.GetHotButtonIndex(), -1);
}

TEST_F(MenuBar, AMenuModeCommandItemSendsItsCommand)
{
    MakeBar();
    Keys({{VK_F10, true}, {VK_F10, false}, {VK_LEFT, true}, {VK_LEFT, false}, {VK_RETURN, true},
          {VK_RETURN, false}});
    Pump();
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{kAbout});
    EXPECT_FALSE(m_bar.IsMenuMode());
}


// Keyboard and mouse through the bar's popups: each row a sequence of keys (and clicks on
// items of the bar) against the command that reaches the frame, the item whose popup is
// open and menu mode at the end.
TEST_F(MenuBar, KeysAndClicksThroughThePopupsSendTheChosenCommand)
{
    MakeBar();
    using KeySeq = std::vector<std::pair<UINT, bool>>;
    const KeySeq f10 = {{VK_F10, true}, {VK_F10, false}};
    const auto tap = [](UINT key) { return KeySeq{{key, true}, {key, false}}; };
    const auto join = [](std::initializer_list<KeySeq> parts) {
        KeySeq all;
        for (const KeySeq& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const struct {
        const char* what;
        KeySeq keys;
        std::vector<UINT> commands;
        int open;
        bool menuMode;
    } cases[] = {
        {"Alt+F opens File", {{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}}, {}, 0, true},
        {"Alt+F Enter", join({{{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}}, tap(VK_RETURN)}), {kOpen}, -1, false},
        {"Alt+F Down Enter", join({{{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}}, tap(VK_DOWN), tap(VK_RETURN)}), {kSave}, -1, false},
        {"F10 Right Down Enter", join({f10, tap(VK_RIGHT), tap(VK_DOWN), tap(VK_RETURN)}), {kUndo}, -1, false},
        {"F10 Down Right moves to Edit", join({f10, tap(VK_DOWN), tap(VK_RIGHT)}), {}, 1, true},
        {"F10 Down Esc back to the bar", join({f10, tap(VK_DOWN), tap(VK_ESCAPE)}), {}, -1, true},
        {"F10 Down Esc Esc leaves", join({f10, tap(VK_DOWN), tap(VK_ESCAPE), tap(VK_ESCAPE)}), {}, -1, false},
        {"Alt+E mnemonic U", join({{{VK_MENU, true}, {'E', true}, {'E', false}, {VK_MENU, false}}, tap('U')}), {kUndo}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_bar.Deactivate();
        Pump();
        m_frame->commands.clear();
        Keys(c.keys);
        Pump();
        EXPECT_EQ(m_frame->commands, c.commands);
        EXPECT_EQ(m_bar.GetDroppedDownIndex(), c.open);
        EXPECT_EQ(m_bar.IsMenuMode() != FALSE, c.menuMode);
    }
    m_bar.Deactivate();
    Pump();
}

// With a popup open, Right walks the whole bar, every menu in turn and back to the first, and
// Left the other way: a bar as wide and as full as the program's main menu.
TEST_F(MenuBar, RightAndLeftFromAnOpenPopupWalkEveryMenuOfTheBar)
{
    const wchar_t* const names[] = {L"&File", L"&Edit", L"&View", L"&Tools", L"&Image", L"&Go", L"&Measure",
                                    L"&Overlays", L"&3D", L"M&PR", L"R&OI", L"A&nalysis", L"&Cine", L"&Help"};
    constexpr int kMenus = static_cast<int>(std::size(names));
    DestroyMenu(m_menu);
    m_menu = CreateMenu();
    for (int i = 0; i < kMenus; ++i) {
        HMENU popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, kUndo + static_cast<UINT>(i), L"Item");
        AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), names[i]);
    }
    m_frame->MoveWindow(0, 0, 1020, 400);
    MakeBar();
    ASSERT_EQ(m_bar.GetCount(), kMenus);
    Keys({{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}});
    ASSERT_EQ(m_bar.GetDroppedDownIndex(), 0);
    for (int step = 1; step <= kMenus; ++step) {
        SCOPED_TRACE("Right " + std::to_string(step));
        Keys({{VK_RIGHT, true}, {VK_RIGHT, false}});
        EXPECT_EQ(m_bar.GetDroppedDownIndex(), step % kMenus);
    }
    for (int step = 1; step <= 2; ++step) {
        SCOPED_TRACE("Left " + std::to_string(step));
        Keys({{VK_LEFT, true}, {VK_LEFT, false}});
        EXPECT_EQ(m_bar.GetDroppedDownIndex(), (kMenus - step) % kMenus);
    }
    EXPECT_TRUE(m_frame->commands.empty());
    m_bar.Deactivate();
    Pump();
}

// The window system reports a move when a window appears under a pointer that stays where it
// is (the popup that just opened, for one): such a move over the bar must not take over the popup
// the keyboard chose. A real move does.
TEST_F(MenuBar, APointerThatDidNotMoveKeepsThePopupTheKeyboardOpened)
{
    MakeBar();
    const POINT overEdit = Centre(1);
    m_input.Move(overEdit);
    Pump();
    Keys({{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}});
    ASSERT_EQ(m_bar.GetDroppedDownIndex(), 0);
    m_input.Move(overEdit);
    Pump();
    EXPECT_EQ(m_bar.GetDroppedDownIndex(), 0) << "a move without movement";
    Keys({{VK_RIGHT, true}, {VK_RIGHT, false}});
    ASSERT_EQ(m_bar.GetDroppedDownIndex(), 1);
    Keys({{VK_LEFT, true}, {VK_LEFT, false}});
    ASSERT_EQ(m_bar.GetDroppedDownIndex(), 0);
    m_input.Move(overEdit);
    Pump();
    EXPECT_EQ(m_bar.GetDroppedDownIndex(), 0) << "again after the keyboard moved on";
    m_input.Move(POINT{overEdit.x + 1, overEdit.y});
    Pump();
    EXPECT_EQ(m_bar.GetDroppedDownIndex(), 1) << "a real move";
    EXPECT_TRUE(m_frame->commands.empty());
    m_bar.Deactivate();
    Pump();
}

TEST_F(MenuBar, APressOnAnItemOpensItsPopupAndASecondPressClosesIt)
{
    MakeBar();
    const POINT file = Centre(0);
    Click(file);
    EXPECT_EQ(m_bar.GetDroppedDownIndex(), 0);
    Click(file);
    EXPECT_EQ(m_bar.GetDroppedDownIndex(), -1);
    EXPECT_TRUE(m_frame->commands.empty());
}

// While a popup is open and holds the pointer, moving over another item of the bar switches to
// that item's popup; moving over the open popup itself, over a command item of the bar or over
// empty bar keeps it, and no command is sent.
TEST_F(MenuBar, MovingThePointerAcrossTheBarSwitchesTheOpenPopup)
{
    MakeBar();
    const POINT file = Centre(0);
    Click(file);
    ASSERT_EQ(m_bar.GetDroppedDownIndex(), 0);
    CMFCPopupMenu* filePopup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(filePopup, nullptr);
    CRect barRect;
    m_bar.GetWindowRect(&barRect);
    const struct {
        const char* what;
        POINT to;
        int open;
    } steps[] = {
        {"over Edit", Centre(1), 1},
        {"over About, a command item, keeps Edit open", Centre(2), 1},
        {"back over File", Centre(0), 0},
        {"over the open popup's first item", qvtest::ItemCentreOf(filePopup, 0), 0},
        {"over Edit again", Centre(1), 1},
        {"past the last item of the bar", POINT{barRect.right - 2, Centre(1).y}, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        m_input.Move(step.to);
        Pump();
        EXPECT_EQ(m_bar.GetDroppedDownIndex(), step.open);
        EXPECT_TRUE(m_bar.IsMenuMode());
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(::GetCapture(), active->GetSafeHwnd());
    }
    EXPECT_TRUE(m_frame->commands.empty());
    m_bar.Deactivate();
    Pump();
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

// The bar of a maximised child with its window buttons, and its first popup opened from the
// keyboard (Alt+F, Down), as the screen shows them; saved when a folder for screenshots is given.
TEST_F(MenuBar, TheOpenedPopupAndTheWindowButtonsAreOnTheScreen)
{
    MakeBar();
    m_bar.SetMaximizeMode(TRUE);
    Keys({{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}, {VK_DOWN, true}, {VK_DOWN, false}});
    m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / "menu-bar.png", error)) << error;
    }
    const auto pixel = [this](POINT at) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(at, colour)) << at.x << "," << at.y;
        return colour;
    };
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    popup->UpdateWindow();
    popup->GetMenuBar()->UpdateWindow();
    // The popup hangs from the File button's bottom left corner.
    CRect file;
    m_bar.GetItemRect(0, &file);
    m_bar.ClientToScreen(&file);
    CRect shown;
    popup->GetWindowRect(&shown);
    EXPECT_EQ(shown.TopLeft(), (CPoint{file.left, file.bottom}));
    // Down went to the second item, Save: it alone is in the highlight colour, probed right of
    // the text.
    CMFCPopupMenuBar* items = popup->GetMenuBar();
    CRect open = items->GetButton(0)->Rect();
    CRect save = items->GetButton(1)->Rect();
    items->ClientToScreen(&open);
    items->ClientToScreen(&save);
    EXPECT_EQ(pixel({save.right - 20, save.top + 2}), GetGlobalData().clrHilite);
    EXPECT_NE(pixel({open.right - 20, open.top + 2}), GetGlobalData().clrHilite);
    // The close button's cross meets at the middle of its 9 x 9 glyph, centred in the 18 x 16
    // button: 4 + 4 across, 3 + 4 down.
    CRect close = m_bar.GetButton(4)->Rect();
    m_bar.ClientToScreen(&close);
    EXPECT_EQ(pixel({close.left + 8, close.top + 7}), RGB(0, 0, 0));
    EXPECT_NE(pixel({close.left + 1, close.top + 1}), RGB(0, 0, 0));
    m_bar.Deactivate();
    Pump();
}
}

namespace menu_bar_tests {

// The frame's prompts: a command's prompt (its string up to "\n"), a text of its own, and the
// idle prompt, each shown on the status bar child and kept by the frame.
TEST_F(MenuBar, TheFrameShowsThePromptItIsSentOnItsStatusBar)
{
    CWnd statusBar;
    ASSERT_TRUE(statusBar.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 380, 600, 20, m_frame->GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR))));
    const struct {
        WPARAM id;
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {40001, nullptr, L"Open the file"},
        {40004, nullptr, L"Zoom in"},
        {0, L"Loading series", L"Loading series"},
        {AFX_IDS_IDLEMESSAGE, nullptr, L"Ready"},
        {49999, nullptr, L""},
    };
    UINT previous = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const LRESULT answer =
            m_frame->SendMessage(WM_SETMESSAGESTRING, c.id, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(static_cast<UINT>(answer), previous);
        EXPECT_EQ(m_frame->GetMessageText(), c.shown);
        std::wstring onBar;
        statusBar.GetWindowText(onBar);
        EXPECT_EQ(onBar, c.shown);
        previous = static_cast<UINT>(c.id);
    }
    statusBar.DestroyWindow();
}

}
