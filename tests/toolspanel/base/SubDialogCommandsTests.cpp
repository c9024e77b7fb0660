// A sub-dialog's commands go to the main frame: only when the frame's update rule leaves the
// control enabled, then the keys go back to the active view, and the sub-dialog refreshes in
// every case; the command state it asks for changes a control only when the state changes, and
// over a menu acts on the item at its position, leaving popup items enabled.
#include "app/core/MainFrameServices.h"
#include "frames/main/CMainFrame.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/SentMessageCounter.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/base/CSubDialogCmdUI.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using toolstest::TestSubDialog;

// All three have an update rule in the frame's map, but the chosen one has no command handler, so
// the tests only ask for its state.
constexpr UINT kRefusedCommand = 0xE801;
constexpr UINT kCheckedCommand = 0xE802;
constexpr UINT kChosenCommand = 0xE803;
// MakeScene creates the buttons in this order, which is also their tab order; the focus test
// relies on the checked button following the refused one.
constexpr WORD kRefusedButton = 100;
constexpr WORD kCheckedButton = 101;
constexpr WORD kPlainButton = 102;
constexpr WORD kChosenButton = 103;

// The main frame with the commands of the test: one its update rule refuses, one it allows and
// checks, one it marks as the chosen one of a group and renames; and a test view as its active
// view.
class CommandFrame : public CMainFrame {
public:
    QV_DECLARE_MESSAGE_MAP()

    IFrameView* GetActiveView() override { return activeView; }

    // Not owned; null until MakeScene points it at the fixture's fake view.
    IFrameView* activeView = nullptr;
    // The commands in order of arrival. The refused command has a handler too, so an empty list
    // shows that it was not sent, not merely that nobody took it.
    std::vector<UINT> received;

private:
    void OnRefused() { received.push_back(kRefusedCommand); }
    void OnChecked() { received.push_back(kCheckedCommand); }
    void OnUpdateRefused(CCmdUI* state) { state->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* state)
    {
        state->Enable(TRUE);
        state->SetCheck(1);
    }
    void OnUpdateChosen(CCmdUI* state)
    {
        state->SetRadio(TRUE);
        state->SetText(L"Picked");
    }
};

const MessageMap* CommandFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kRefusedCommand, &CommandFrame::OnRefused>(),
        CommandEntry<kCheckedCommand, &CommandFrame::OnChecked>(),
        UpdateCommandUIEntry<kRefusedCommand, &CommandFrame::OnUpdateRefused>(),
        UpdateCommandUIEntry<kCheckedCommand, &CommandFrame::OnUpdateChecked>(),
        UpdateCommandUIEntry<kChosenCommand, &CommandFrame::OnUpdateChosen>(),
    };
    // Links to the base frame's map, so commands without an entry here are still looked up there.
    static constexpr MessageMap map{&CMainFrame::GetThisMessageMap, entries};
    return &map;
}

// The sub-dialogs' command state, counting the enabled-state changes it makes to its control.
class CountingCmdUI : public CSubDialogCmdUI {
public:
    int changes = 0;

protected:
    // Counts the change and then passes it on, so a test can check both the number of changes and
    // the control's real state.
    void ChangeEnabled(CWnd& control, BOOL on) override
    {
        ++changes;
        CSubDialogCmdUI::ChangeEnabled(control, on);
    }
};

// A child window of the frame standing for the active view's window; it counts the times it
// gains the focus.
class ViewWindow : public CWnd {
public:
    int focusGained = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message comes only when the focus arrives from elsewhere, so setting the focus on a
        // window that already has it adds nothing.
        if (message == WM_SETFOCUS)
            ++focusGained;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test calls MakeScene itself and stops if it fails; TearDown copes with a scene that was
// only partly made.
class SubDialogCommandsTest : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        toolstest::ClearSettings();
    }
    void TearDown() override
    {
        // Null when MakeScene stopped early. The sub-dialog and the view are children of the
        // frame, so they go before the base class takes the scene down.
        if (m_subDialog)
            m_subDialog->DestroyWindow();
        m_view.DestroyWindow();
        framestest::MainFrameTest::TearDown();
        // Leaves no frame maker registered for the tests that follow.
        RegisterMainFrameMaker(nullptr);
        toolstest::ClearSettings();
    }

    // The frame with its view window, and a shown sub-dialog in a popup beside it with the four
    // buttons; false when something could not be made.
    bool MakeScene()
    {
        m_frame = LoadFrameFrom<CommandFrame>(kMainFrameResourceId);
        if (m_frame == nullptr)
            return false;
        if (!m_view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), m_frame,
                           0xE900))
            return false;
        // The frame answers the fake view as its active view, and the fake view names this window;
        // that is how the keys find their way back to it.
        m_fakeView.window = &m_view;
        m_frame->activeView = &m_fakeView;
        // The check box and radio styles keep a check state, which the tests read back with
        // BM_GETCHECK.
        m_subDialog = std::make_unique<TestSubDialog>(
            toolstest::TestSubDialogShape{.buttons = {{kRefusedButton, L"Refused"},
                                                      {kCheckedButton, L"Checked", BS_AUTOCHECKBOX},
                                                      {kPlainButton, L"Plain"},
                                                      {kChosenButton, L"Chosen", BS_AUTORADIOBUTTON}}});
        if (!m_subDialog->CreateIn(*m_frame))
            return false;
        m_subDialog->ShowWindow(SW_SHOW);
        // Drops refreshes counted while the sub-dialog was made and shown, so the tests can expect
        // exact numbers.
        m_subDialog->updates = 0;
        return true;
    }
    // Needs a finished scene and the identifier of one of its four buttons, because Button gives
    // null for others.
    CWnd& Control(WORD id) { return *m_subDialog->Button(id); }

    CommandFrame* m_frame = nullptr;
    ViewWindow m_view;
    framestest::FakeView m_fakeView;
    std::unique_ptr<TestSubDialog> m_subDialog;
};

TEST_F(SubDialogCommandsTest, ARefusedCommandIsNotSentButTheSubDialogRefreshes)
{
    ASSERT_TRUE(MakeScene());
    // The frame's rule disables the button first; that state then stops the command, while the
    // refresh still follows.
    m_subDialog->ForwardCommand(kRefusedCommand, &Control(kRefusedButton));
    EXPECT_TRUE(m_frame->received.empty());
    EXPECT_EQ(Control(kRefusedButton).IsWindowEnabled(), FALSE);
    EXPECT_EQ(m_subDialog->updates, 1);
    EXPECT_EQ(m_view.focusGained, 0);
}

TEST_F(SubDialogCommandsTest, AnAllowedCommandArrivesOnceAndTheKeysGoBackToTheView)
{
    ASSERT_TRUE(MakeScene());
    // The focus starts on the button, so its return to the view is a real move and is counted
    // once.
    Control(kCheckedButton).SetFocus();
    m_subDialog->ForwardCommand(kCheckedCommand, &Control(kCheckedButton));
    EXPECT_EQ(m_frame->received, std::vector<UINT>{kCheckedCommand});
    EXPECT_EQ(::GetFocus(), m_view.GetSafeHwnd());
    EXPECT_EQ(m_view.focusGained, 1);
    EXPECT_EQ(m_subDialog->updates, 1);

    // When the view has the focus already, the focus stays put.
    m_subDialog->ForwardCommand(kCheckedCommand, &Control(kCheckedButton));
    EXPECT_EQ(m_frame->received.size(), 2u);
    EXPECT_EQ(m_view.focusGained, 1);
    EXPECT_EQ(m_subDialog->updates, 2);

    // Without a control the command is sent unasked.
    m_subDialog->ForwardCommand(kCheckedCommand, nullptr);
    EXPECT_EQ(m_frame->received.size(), 3u);
    EXPECT_EQ(m_subDialog->updates, 3);
}

TEST_F(SubDialogCommandsTest, WithoutAMainFrameNothingHappensAtAll)
{
    ASSERT_TRUE(MakeScene());
    // The frame still exists, but the application no longer names it as its main window. Unlike a
    // refused command, this skips even the refresh.
    m_application.m_pMainWnd = nullptr;
    m_subDialog->ForwardCommand(kCheckedCommand, &Control(kCheckedButton));
    EXPECT_FALSE(m_subDialog->QueryMainFrameCommandUI(kRefusedCommand, &Control(kRefusedButton)));
    EXPECT_TRUE(m_frame->received.empty());
    EXPECT_EQ(m_subDialog->updates, 0);
    EXPECT_NE(Control(kRefusedButton).IsWindowEnabled(), FALSE);
}

TEST_F(SubDialogCommandsTest, TheAskedStateDisablesEnablesAndChecksTheControl)
{
    ASSERT_TRUE(MakeScene());
    // True means that an update rule answered, even though its answer was to disable the control.
    EXPECT_TRUE(m_subDialog->QueryMainFrameCommandUI(kRefusedCommand, &Control(kRefusedButton)));
    EXPECT_EQ(Control(kRefusedButton).IsWindowEnabled(), FALSE);

    // Disabled beforehand, so that the rule's enabling has a visible effect.
    Control(kCheckedButton).EnableWindow(FALSE);
    EXPECT_TRUE(m_subDialog->QueryMainFrameCommandUI(kCheckedCommand, &Control(kCheckedButton)));
    EXPECT_NE(Control(kCheckedButton).IsWindowEnabled(), FALSE);
    EXPECT_EQ(Control(kCheckedButton).SendMessage(BM_GETCHECK), BST_CHECKED);

    // A command without an update handler.
    EXPECT_FALSE(m_subDialog->QueryMainFrameCommandUI(0xE8FF, &Control(kPlainButton)));
}

TEST_F(SubDialogCommandsTest, DisablingTheFocusedButtonMovesTheFocusToTheNextControlFirst)
{
    ASSERT_TRUE(MakeScene());
    Control(kRefusedButton).SetFocus();
    ASSERT_EQ(::GetFocus(), Control(kRefusedButton).GetSafeHwnd());
    EXPECT_TRUE(m_subDialog->QueryMainFrameCommandUI(kRefusedCommand, &Control(kRefusedButton)));
    // A disabled window receives no keys, so the focus has to leave before the button is disabled;
    // it goes to the next tab stop.
    EXPECT_EQ(::GetFocus(), Control(kCheckedButton).GetSafeHwnd());
    EXPECT_EQ(Control(kRefusedButton).IsWindowEnabled(), FALSE);
}

TEST_F(SubDialogCommandsTest, AControlIsTouchedOnlyWhenItsStateChanges)
{
    ASSERT_TRUE(MakeScene());
    struct Case {
        const char* what;
        UINT command;
        WORD button;
        bool enabledBefore;
        int changes;
    };
    // Each rule is run from both starting states. The refused command on a button already disabled
    // asks for the state it has, so 0 changes are expected; on an enabled button it makes 1.
    const Case cases[] = {
        {"an enabled button disabled", kRefusedCommand, kRefusedButton, true, 1},
        {"a disabled button asked to stay disabled", kRefusedCommand, kRefusedButton, false, 0},
        {"a disabled button enabled", kCheckedCommand, kCheckedButton, false, 1},
        {"an enabled button asked to stay enabled", kCheckedCommand, kCheckedButton, true, 0},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        Control(entry.button).EnableWindow(entry.enabledBefore ? TRUE : FALSE);
        CountingCmdUI state;
        state.m_nID = entry.command;
        state.m_pOther = &Control(entry.button);
        // Sent to the frame directly, as QueryMainFrameCommandUI takes no state object and the
        // counting one could not be passed in.
        EXPECT_NE(m_frame->OnCmdMsg(entry.command, CN_UPDATE_COMMAND_UI, &state, nullptr), FALSE);
        EXPECT_EQ(state.changes, entry.changes);
        // The end state depends on the command alone, whatever the button was before.
        EXPECT_EQ(Control(entry.button).IsWindowEnabled() != FALSE, entry.command == kCheckedCommand);
    }
}

TEST_F(SubDialogCommandsTest, TheChosenMarkAndTheTextReachTheControl)
{
    ASSERT_TRUE(MakeScene());
    EXPECT_TRUE(m_subDialog->QueryMainFrameCommandUI(kChosenCommand, &Control(kChosenButton)));
    EXPECT_EQ(Control(kChosenButton).SendMessage(BM_GETCHECK), BST_CHECKED);
    std::wstring text;
    Control(kChosenButton).GetWindowText(text);
    EXPECT_EQ(text, L"Picked");
}

TEST_F(SubDialogCommandsTest, OverAMenuTheItemAtItsPositionChangesAndPopupItemsStayEnabled)
{
    ASSERT_TRUE(MakeScene());
    constexpr UINT kGreyed = MF_GRAYED | MF_DISABLED;
    struct Case {
        const char* what;
        UINT index;
        UINT command;
        // The state flags of the four items afterwards.
        std::array<UINT, 4> states;
    };
    // Items 0 and 1 carry the same command, so greying only item 1 shows that the position
    // decides. Item 2 opens the popup and is asked with the command of the popup's first item.
    const Case cases[] = {
        {"the asked position greys, not the first item of its command", 1, kRefusedCommand, {0, kGreyed, 0, 0}},
        {"a popup item asked by its first command stays enabled", 2, kRefusedCommand, {0, 0, 0, 0}},
        {"the chosen item is checked", 3, kChosenCommand, {0, 0, 0, MF_CHECKED}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        CMenu inner;
        ASSERT_TRUE(inner.CreatePopupMenu());
        inner.AppendMenu(MF_STRING, kRefusedCommand, L"Inner");
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, kRefusedCommand, L"First");
        menu.AppendMenu(MF_STRING, kRefusedCommand, L"Second");
        // Detach hands the popup to the outer menu, which destroys it along with itself; otherwise
        // the inner object would destroy it as well.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.Detach()), L"Tools");
        menu.AppendMenu(MF_STRING, kChosenCommand, L"Chosen");

        CSubDialogCmdUI state;
        // With a menu set, the state acts on the item at m_nIndex; m_pOther stays unset here.
        state.m_pMenu = &menu;
        state.m_nIndex = entry.index;
        state.m_nIndexMax = menu.GetMenuItemCount();
        state.m_nID = entry.command;
        // Null for the plain items at 1 and 3, and set only for the popup at 2, which marks that
        // item as one to leave enabled.
        state.m_pSubMenu = menu.GetSubMenu(static_cast<int>(entry.index));
        EXPECT_NE(m_frame->OnCmdMsg(entry.command, CN_UPDATE_COMMAND_UI, &state, nullptr), FALSE);
        for (UINT item = 0; item < entry.states.size(); ++item) {
            // The mask drops unrelated bits: for a popup item GetMenuState also gives MF_POPUP
            // and, in the high byte, its item count. With one inner item that is 0x0110, which
            // masks to 0.
            EXPECT_EQ(menu.GetMenuState(item, MF_BYPOSITION) & (kGreyed | MF_CHECKED), entry.states[item])
                << "item " << item;
        }
        // The inner item has the refused command too, but the question concerned the outer menu,
        // so it must not be greyed.
        EXPECT_EQ(menu.GetSubMenu(2)->GetMenuState(0, MF_BYPOSITION) & kGreyed, 0u) << "the popup's own item";
        if (entry.command == kChosenCommand) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            ASSERT_TRUE(menu.GetMenuItemInfo(3, &info, TRUE));
            // MF_CHECKED is the same for a tick and a radio mark; only the item's type tells them
            // apart.
            EXPECT_NE(info.fType & MFT_RADIOCHECK, 0u);
            std::wstring text;
            menu.GetMenuString(3, text, MF_BYPOSITION);
            EXPECT_EQ(text, L"Picked");
        }
        menu.DestroyMenu();
    }
}
}
