// The menu framework: popup bars filled from menus, the popup chain driven by injected keys and
// pointer input, the hooks of derived bars, the layout of long menus and drop-down buttons on
// toolbars.
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/dialogs/CFileDialog.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/platform/mfc/ProbeDialog.h"
#include "tests/platform/mfc/PromptRecorder.h"
#include "tests/platform/mfc/ReplaceableSlotKept.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace popupmenutest {

constexpr UINT kNew = 34001;
constexpr UINT kOpen = 34002;
constexpr UINT kAlpha = 34003;
constexpr UINT kBeta = 34004;   // no handler: greyed by the update pass
constexpr UINT kZeta = 34005;
constexpr UINT kGrey = 34006;
constexpr UINT kExit = 34007;
constexpr UINT kSplit = 34008;

// Counts popups opening and closing, the commands it gets and the prompts it is asked to show.
class MenuFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnShowPopupMenu(CMFCPopupMenu* popup) override
    {
        ++shown;
        return CFrameWndEx::OnShowPopupMenu(popup);
    }
    void OnClosePopupMenu(CMFCPopupMenu* popup) override
    {
        ++closed;
        CFrameWndEx::OnClosePopupMenu(popup);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFrameWndEx::OnCommand(wParam, lParam);
    }
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        prompts.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    void OnAny() {}
    // What the frame's timer starts.
    void OnTimer(UINT_PTR)
    {
        if (onTimer)
            onTimer();
    }
    std::function<void()> onTimer;
    int shown = 0;
    int closed = 0;
    std::vector<UINT> commands;
    std::vector<UINT> prompts;
};

const MessageMap* MenuFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kNew, &MenuFrame::OnAny>(),  CommandEntry<kOpen, &MenuFrame::OnAny>(),
        CommandEntry<kAlpha, &MenuFrame::OnAny>(), CommandEntry<kZeta, &MenuFrame::OnAny>(),
        CommandEntry<kExit, &MenuFrame::OnAny>(), CommandEntry<kSplit, &MenuFrame::OnAny>(),
        MessageEntry<WM_SETMESSAGESTRING, &MenuFrame::OnSetMessageString>(),
        WindowMessageEntry<WM_TIMER, &MenuFrame::OnTimer>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// A menu button class of the program's, and a bar that makes every copied item of it.
class ProgramMenuButton : public CMFCToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    CMFCPopupMenu* CreatePopupMenu() override;
};
const CRuntimeClass ProgramMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<ProgramMenuButton, CMFCToolBarMenuButton>("ProgramMenuButton");

// Records the hooks it is called through; its command hook may close the chain itself.
class ProgramBar : public CMFCPopupMenuBar {
public:
    int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1) override
    {
        auto* copy = new ProgramMenuButton;
        copy->CopyFrom(button);
        return CMFCToolBar::InsertButton(copy, static_cast<int>(index));
    }
    using CMFCPopupMenuBar::InsertButton;
    void OnChangeHot(int hot) override
    {
        hots.push_back(hot);
        CMFCPopupMenuBar::OnChangeHot(hot);
    }
    BOOL OnKey(UINT key) override
    {
        keys.push_back(key);
        return CMFCPopupMenuBar::OnKey(key);
    }
    BOOL OnSendCommand(const CMFCToolBarButton* button) override
    {
        sent.push_back(button->m_nID);
        if (closeFirst) {
            GetPopupMenu()->CloseMenu(TRUE);
            return TRUE;
        }
        return CMFCPopupMenuBar::OnSendCommand(button);
    }
    BOOL IsHighlightKeptOnMouseLeave() const override
    {
        ++keepAsked;
        return keep;
    }
    static inline std::vector<int> hots;
    static inline std::vector<UINT> keys;
    static inline std::vector<UINT> sent;
    static inline bool closeFirst = false;
    static inline bool keep = false;
    static inline int keepAsked = 0;
};

class ProgramPopup : public CMFCPopupMenu {
public:
    CMFCPopupMenuBar* GetMenuBar() override { return &m_bar; }
    ProgramBar m_bar;
};

CMFCPopupMenu* ProgramMenuButton::CreatePopupMenu()
{
    return new ProgramPopup;
}

void Pump()
{
    qvtest::PumpWithPopups();
}

// The screen centre of item `index` of the active popup.
POINT ItemCentre(int index)
{
    return qvtest::ItemCentreOf(CMFCPopupMenu::GetActiveMenu(), index);
}

class PopupMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 1024 x 768 monitor whose work area leaves a 40-pixel task bar at the bottom.
        host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}});
        ASSERT_TRUE(host);
        platform::ResetInputState();
        frame = new MenuFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ::SetFocus(frame->GetSafeHwnd());
        // File: New (default, shortcut), Open (checked), separator, Recent > (Alpha, Beta, Deep >
        // (Zeta)), Grey (greyed), Exit.
        deep.CreatePopupMenu();
        deep.AppendMenu(MF_STRING, kZeta, L"&Zeta");
        recent.CreatePopupMenu();
        recent.AppendMenu(MF_STRING, kAlpha, L"&Alpha");
        recent.AppendMenu(MF_STRING, kBeta, L"&Beta");
        recent.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deep.Detach()), L"&Deep");
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kNew, L"&New\tCtrl+N");
        menu.AppendMenu(MF_STRING | MF_CHECKED, kOpen, L"&Open");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent.Detach()), L"&Recent");
        menu.AppendMenu(MF_STRING | MF_GRAYED, kGrey, L"&Grey");
        menu.AppendMenu(MF_STRING, kExit, L"E&xit");
        menu.SetDefaultItem(0, TRUE);
        ProgramBar::hots.clear();
        ProgramBar::keys.clear();
        ProgramBar::sent.clear();
        ProgramBar::closeFirst = false;
        ProgramBar::keep = false;
        ProgramBar::keepAsked = 0;
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        frame->DestroyWindow();
        Pump();
        platform::ResetInputState();
    }
    CMFCPopupMenu* Show(CMFCPopupMenu* popup = nullptr, int x = 60, int y = 50)
    {
        if (popup == nullptr)
            popup = new CMFCPopupMenu;
        EXPECT_TRUE(popup->Create(frame, x, y, menu));
        return CMFCPopupMenu::GetActiveMenu();
    }
    // Shows the popup and opens Recent's sub-menu from the keyboard; answers the sub-menu, null
    // when either did not open.
    CMFCPopupMenu* ShowTwoLevels(CMFCPopupMenu* popup = nullptr)
    {
        CMFCPopupMenu* first = Show(popup);
        if (first == nullptr)
            return nullptr;
        for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
            qvtest::InjectKey(key);
        Pump();
        CMFCPopupMenu* sub = CMFCPopupMenu::GetActiveMenu();
        return sub != nullptr && sub->GetParentPopupMenu() == first ? sub : nullptr;
    }
    // The colour shown at client point (x, y) of `window`; a pixel that cannot be read fails the
    // test.
    COLORREF ClientPixel(const CWnd& window, int x, int y)
    {
        CPoint at{x, y};
        window.ClientToScreen(&at);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(host->ReadScreenPixel(at, colour));
        return colour;
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    MenuFrame* frame = nullptr;
    CMenu menu;
    CMenu recent;
    CMenu deep;
};

TEST_F(PopupMenus, ImportFromMenuCopiesItemsInOrderWithTheirFlags)
{
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_EQ(bar->GetCount(), 6);
    auto* first = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nID, kNew);
    EXPECT_TRUE(first->IsDefault());
    EXPECT_EQ(first->GetItemText(), L"&New");
    EXPECT_EQ(first->GetShortcutText(), L"Ctrl+N");
    EXPECT_NE(bar->GetButton(1)->GetStyle() & TBBS_CHECKED, 0u);
    EXPECT_TRUE(bar->GetButton(2)->IsSeparator());
    auto* sub = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(3));
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetCommands().size(), 3u);
    EXPECT_EQ(sub->GetCommands()[0]->m_nID, kAlpha);
    auto* deeper = dynamic_cast<CMFCToolBarMenuButton*>(sub->GetCommands()[2].get());
    ASSERT_NE(deeper, nullptr);
    ASSERT_EQ(deeper->GetCommands().size(), 1u);
    EXPECT_EQ(deeper->GetCommands()[0]->m_nID, kZeta);
    EXPECT_NE(bar->GetButton(4)->GetStyle() & TBBS_DISABLED, 0u);
    EXPECT_EQ(bar->GetButton(5)->GetStyle() & TBBS_DISABLED, 0u);
    // The round trip back to a menu keeps the structure.
    HMENU back = sub->CreateMenu();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetMenuItemCount(back), 3);
    EXPECT_NE(GetSubMenu(back, 2), nullptr);
    DestroyMenu(back);
}

// The state of an item that opens a sub-menu carries the sub-menu's item count in its high
// byte, where a plain item has its separator bit: a sub-menu of 8 to 15 items (the 3D menu's
// view directions, the image filters) is still a sub-menu with its text, and keeps its flags.
TEST(PopupMenuItems, ASubMenuOfAnySizeIsCopiedAsASubMenuWithItsText)
{
    for (const int items : {1, 7, 8, 9, 15, 16, 24}) {
        SCOPED_TRACE(items);
        HMENU outer = CreatePopupMenu();
        HMENU sub = CreatePopupMenu();
        for (int i = 0; i < items; ++i)
            AppendMenuW(sub, MF_STRING, 42000 + static_cast<UINT>(i), L"Item");
        AppendMenuW(outer, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), L"&Filter");
        AppendMenuW(outer, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(outer, MF_STRING, 41999, L"&Slab");
        CMFCToolBarMenuButton holder;
        holder.CreateFromMenu(outer);
        ASSERT_EQ(holder.GetCommands().size(), 3u);
        const auto* copied = dynamic_cast<const CMFCToolBarMenuButton*>(holder.GetCommands()[0].get());
        ASSERT_NE(copied, nullptr);
        EXPECT_FALSE(copied->IsSeparator());
        EXPECT_EQ(copied->m_strText, L"&Filter");
        EXPECT_EQ(copied->GetCommands().size(), static_cast<std::size_t>(items));
        EXPECT_NE(copied->GetStyle() & TBBS_DISABLED, 0u);
        EXPECT_TRUE(holder.GetCommands()[1]->IsSeparator());
        EXPECT_FALSE(holder.GetCommands()[2]->IsSeparator());
        DestroyMenu(outer);
    }
}

TEST_F(PopupMenus, ABarThatChoosesTheButtonClassGetsItForEveryItemAndSubMenu)
{
    CMFCPopupMenu* popup = Show(new ProgramPopup);
    ASSERT_NE(popup, nullptr);
    for (const auto& button : popup->GetMenuBar()->GetAllButtons()) {
        if (!button->IsSeparator()) {
            EXPECT_NE(dynamic_cast<ProgramMenuButton*>(button.get()), nullptr);
        }
    }
    for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
        qvtest::InjectKey(key);
    Pump();
    CMFCPopupMenu* sub = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(sub, popup);
    ASSERT_NE(dynamic_cast<ProgramPopup*>(sub), nullptr);
    EXPECT_EQ(sub->GetParentPopupMenu(), popup);
    for (const auto& button : sub->GetMenuBar()->GetAllButtons())
        EXPECT_NE(dynamic_cast<ProgramMenuButton*>(button.get()), nullptr);
}

// The program's popup class for the menu buttons' slot: counts the objects made of it.
class SlotPopupMenu : public CMFCPopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    SlotPopupMenu() { ++made; }
    static inline int made = 0;
};
const CRuntimeClass SlotPopupMenu::kRuntimeClass =
    CreatableRuntimeClassFor<SlotPopupMenu, CMFCPopupMenu>("SlotPopupMenu");

TEST_F(PopupMenus, APlainMenuButtonOpensItsSubMenuAsThePopupClassTheProgramChose)
{
    const mfctest::ReplaceableSlotKept kept(ReplaceableClass::PopupMenu, RuntimeClassOf<CMFCPopupMenu>());
    SetReplaceableClass(ReplaceableClass::PopupMenu, RuntimeClassOf<SlotPopupMenu>());
    SlotPopupMenu::made = 0;
    CMFCPopupMenu* sub = ShowTwoLevels();
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(dynamic_cast<SlotPopupMenu*>(sub), nullptr);
    EXPECT_EQ(SlotPopupMenu::made, 1);
}

// One step of injected input against the active popup.
using Step = std::function<void()>;
Step Key(UINT key)
{
    return [key] { qvtest::InjectKey(key); };
}
Step ClickItem(int index)
{
    return [index] {
        const POINT at = ItemCentre(index);
        qvtest::InjectMouse(platform::InputKind::MouseMove, at);
        qvtest::InjectClick(at);
    };
}
Step ClickOutside()
{
    return [] { qvtest::InjectClick(POINT{390, 290}); };
}

struct InputCase {
    const char* name;
    std::vector<Step> steps;
    UINT command;   // 0: none reaches the frame
    int popups;     // popups opened (and closed) on the way
};

TEST_F(PopupMenus, InjectedInputChoosesCommandsThroughTheChain)
{
    const std::vector<InputCase> cases = {
        {"down down enter", {Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)}, kOpen, 1},
        {"right into the sub-menu", {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_RETURN)}, kAlpha, 2},
        {"left back", {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_LEFT), Key(VK_DOWN), Key(VK_RETURN)},
         kExit, 2},
        {"escape one level, then the chain",
         {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_ESCAPE), Key(VK_ESCAPE)}, 0, 2},
        {"two levels down", {Key(VK_END), Key(VK_UP), Key(VK_RETURN), Key(VK_UP), Key(VK_RETURN), Key(VK_RETURN)}, kZeta, 3},
        {"a mnemonic", {Key('X')}, kExit, 1},
        {"a click on an item", {ClickItem(0)}, kNew, 1},
        {"a click outside", {ClickOutside()}, 0, 1},
        {"a greyed item is passed over", {Key(VK_END), Key(VK_UP), Key(VK_RIGHT), Key(VK_RETURN)}, kAlpha, 2},
        {"a greyed item is not chosen by a click", {ClickItem(4), Key(VK_ESCAPE)}, 0, 1},
    };
    for (const InputCase& test : cases) {
        SCOPED_TRACE(test.name);
        frame->shown = frame->closed = 0;
        frame->commands.clear();
        frame->prompts.clear();
        ASSERT_NE(Show(), nullptr);
        for (const Step& step : test.steps) {
            step();
            Pump();
        }
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        const std::vector<UINT> expected = test.command != 0 ? std::vector<UINT>{test.command} : std::vector<UINT>{};
        EXPECT_EQ(frame->commands, expected);
        EXPECT_EQ(frame->shown, test.popups);
        EXPECT_EQ(frame->closed, test.popups);
        ASSERT_FALSE(frame->prompts.empty());
        EXPECT_EQ(frame->prompts.back(), AFX_IDS_IDLEMESSAGE);
        if (CMFCPopupMenu* left = CMFCPopupMenu::GetActiveMenu(); left != nullptr)
            left->CloseMenu(TRUE);
    }
}

// What a modal run is up against, recorded once it is up: whether a popup is still open and how
// many the frame was told had closed.
struct DuringModalRun {
    bool chainOpen = true;
    int closed = -1;
};
DuringModalRun g_during;
MenuFrame* g_probedFrame = nullptr;

void ProbeModalRun()
{
    g_during = {CMFCPopupMenu::GetActiveMenu() != nullptr, g_probedFrame->closed};
}

std::vector<std::uint32_t> EmptyDialogTemplate()
{
    return qvtest::DialogTemplateBuilder(WS_POPUP | 0x00C00000 /* WS_CAPTION */, 0, 0, 120, 40, L"Busy", 8,
                                         L"MS Shell Dlg")
        .Build();
}

// The program's message box as the window layer's modal dialog, owned by the box's owner.
INT_PTR DrawnBoxProcedure(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (message == WM_APP) {
        ProbeModalRun();
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

int DrawnBox(HWND owner, LPCWSTR, LPCWSTR, UINT, WORD)
{
    const std::vector<std::uint32_t> layout = EmptyDialogTemplate();
    return static_cast<int>(DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(layout.data()), owner,
                                                    &DrawnBoxProcedure, 0));
}

// A frame that is the application's main window and shows a message box of its own.
class ModalRuns : public PopupMenus {
protected:
    void SetUp() override
    {
        PopupMenus::SetUp();
        application.m_pMainWnd = frame;
        g_probedFrame = frame;
        previousBox = platform::RegisterMessageBoxReplacement(&DrawnBox);
    }
    void TearDown() override
    {
        platform::RegisterMessageBoxReplacement(previousBox);
        platform::RemoveCommonDialogAnswerer();
        frame->onTimer = nullptr;
        application.m_pMainWnd = nullptr;
        g_probedFrame = nullptr;
        PopupMenus::TearDown();
    }
    CWinApp application{L"Popup Tests"};
    platform::MessageBoxFunction previousBox = nullptr;
};

struct ModalCase {
    const char* name;
    std::function<void(MenuFrame&, HWND control)> run;
    bool closes;
};

TEST_F(ModalRuns, AChainClosesWhenItsFrameGoesModalWithoutACommand)
{
    // A control of the frame's that the modal runs leave alone.
    const LPCWSTR controlClass = qvtest::WindowClassOnce(L"QvPopupTestControl", &DefWindowProcW);
    ASSERT_NE(controlClass, nullptr);
    const HWND control = CreateWindowExW(0, controlClass, L"", WS_CHILD | WS_VISIBLE, 350, 250, 20, 20,
                                         frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    const std::vector<ModalCase> cases = {
        {"a modal dialog", [](MenuFrame& owner, HWND) {
             const std::vector<std::uint32_t> layout = EmptyDialogTemplate();
             qvtest::ProbeDialog dialog;
             ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data()), &owner));
             dialog.whenShown = [](qvtest::ProbeDialog& self) {
                 ProbeModalRun();
                 self.EndDialog(IDOK);
             };
             EXPECT_EQ(dialog.DoModal(), IDOK);
         }, true},
        {"a message box", [](MenuFrame&, HWND) { EXPECT_EQ(AfxMessageBox(L"Busy"), IDOK); }, true},
        {"a common dialog", [](MenuFrame& owner, HWND) {
             platform::RegisterCommonDialogAnswerer([](platform::CommonDialogSession& session) {
                 ProbeModalRun();
                 session.PressCancel();
             });
             CFileDialog dialog(TRUE, nullptr, nullptr, 0, nullptr, &owner);
             EXPECT_EQ(dialog.DoModal(), IDCANCEL);
             platform::RemoveCommonDialogAnswerer();
         }, true},
        {"the frame's modal state", [](MenuFrame& owner, HWND) {
             owner.BeginModalState();
             ProbeModalRun();
             owner.EndModalState();
         }, true},
        {"the frame disabled", [](MenuFrame& owner, HWND) {
             owner.EnableWindow(FALSE);
             ProbeModalRun();
             owner.EnableWindow(TRUE);
         }, true},
        {"a control of the frame greyed", [](MenuFrame&, HWND child) {
             ::EnableWindow(child, FALSE);
             ProbeModalRun();
             ::EnableWindow(child, TRUE);
         }, false},
    };
    for (const ModalCase& test : cases) {
        SCOPED_TRACE(test.name);
        frame->shown = frame->closed = 0;
        frame->commands.clear();
        frame->prompts.clear();
        g_during = {};
        CMFCPopupMenu* sub = ShowTwoLevels();
        ASSERT_NE(sub, nullptr);
        // The run starts from the frame's timer, as the program's background work starts one.
        frame->onTimer = [&] { test.run(*frame, control); };
        frame->PostMessage(WM_TIMER, 1, 0);
        Pump();
        frame->onTimer = nullptr;
        if (test.closes) {
            // Gone before the run was up, each popup told once; nothing chosen.
            EXPECT_FALSE(g_during.chainOpen);
            EXPECT_EQ(g_during.closed, 2);
            EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
            ASSERT_FALSE(frame->prompts.empty());
            EXPECT_EQ(frame->prompts.back(), AFX_IDS_IDLEMESSAGE);
        } else {
            EXPECT_TRUE(g_during.chainOpen);
            EXPECT_EQ(g_during.closed, 0);
            EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), sub);
            // The chain still answers the keys.
            qvtest::InjectKey(VK_ESCAPE);
            qvtest::InjectKey(VK_ESCAPE);
            Pump();
            EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        }
        EXPECT_EQ(frame->shown, 2);
        EXPECT_EQ(frame->closed, 2);
        EXPECT_TRUE(frame->commands.empty());
        EXPECT_TRUE(frame->IsWindowEnabled());
        // The frame's own keys work again: a new popup opens and chooses.
        ASSERT_NE(Show(), nullptr);
        qvtest::InjectKey('X');
        Pump();
        EXPECT_EQ(frame->commands, std::vector<UINT>{kExit});
    }
}

TEST_F(PopupMenus, TheHotItemsPromptGoesToTheMessageWindow)
{
    ASSERT_NE(Show(), nullptr);
    qvtest::InjectKey(VK_DOWN);
    Pump();
    ASSERT_FALSE(frame->prompts.empty());
    EXPECT_EQ(frame->prompts.back(), kNew);
    qvtest::InjectKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(frame->prompts.back(), AFX_IDS_IDLEMESSAGE);
}

using mfctest::PromptRecorder;

TEST_F(PopupMenus, TheIdlePromptGoesToTheOwnersFrameOrToAnOwnerWithoutOne)
{
    PromptRecorder inside;   // a child of the frame, as a view or a pane is
    ASSERT_TRUE(inside.CreateEx(0, nullptr, L"inside", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame->GetSafeHwnd(),
                                nullptr));
    PromptRecorder alone;    // a top-level window in no frame
    ASSERT_TRUE(alone.CreateEx(0, nullptr, L"alone", WS_POPUP | WS_VISIBLE, 500, 10, 100, 100, nullptr, nullptr));
    struct Case {
        const char* what;
        PromptRecorder* owner;
        bool frameTold;
    };
    const Case cases[] = {{"a child of the frame", &inside, true}, {"a window in no frame", &alone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->prompts.clear();
        c.owner->prompts.clear();
        auto* popup = new CMFCPopupMenu;
        ASSERT_TRUE(popup->Create(c.owner, 60, 50, menu));
        qvtest::InjectKey(VK_ESCAPE);
        Pump();
        ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        const std::vector<UINT>& told = c.frameTold ? frame->prompts : c.owner->prompts;
        const std::vector<UINT>& untold = c.frameTold ? c.owner->prompts : frame->prompts;
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), AFX_IDS_IDLEMESSAGE);
        EXPECT_TRUE(untold.empty());
    }
    alone.DestroyWindow();
    inside.DestroyWindow();
}

TEST_F(PopupMenus, DerivedBarHooksAreCalledAndAClosingCommandHookIsSafe)
{
    CMFCPopupMenu* popup = Show(new ProgramPopup);
    ASSERT_NE(popup, nullptr);
    qvtest::InjectKey(VK_DOWN);
    Pump();
    EXPECT_EQ(ProgramBar::keys, std::vector<UINT>{VK_DOWN});
    ASSERT_FALSE(ProgramBar::hots.empty());
    EXPECT_EQ(ProgramBar::hots.back(), 0);
    // The pointer passes over an item and leaves the popup: the bar is asked whether the
    // highlight stays, and it does.
    ProgramBar::keep = true;
    qvtest::InjectMouse(platform::InputKind::MouseMove, ItemCentre(1));
    Pump();
    qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{390, 290});
    Pump();
    EXPECT_GE(ProgramBar::keepAsked, 1);
    EXPECT_EQ(popup->GetMenuBar()->GetHighlightedButtonIndex(), 1);
    // A command hook that closes the chain itself answers handled; nothing else happens.
    ProgramBar::closeFirst = true;
    qvtest::InjectKey(VK_RETURN);
    Pump();
    EXPECT_EQ(ProgramBar::sent, std::vector<UINT>{kOpen});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_TRUE(frame->commands.empty());
    EXPECT_EQ(frame->shown, 1);
    EXPECT_EQ(frame->closed, 1);
}

// Sets the menu show delay for a test and puts the one it found back, however the test ends.
class ShowDelayFor {
public:
    explicit ShowDelayFor(UINT milliseconds) : m_before(CMFCPopupMenu::GetMenuShowDelay())
    {
        CMFCPopupMenu::SetMenuShowDelay(milliseconds);
    }
    ~ShowDelayFor() { CMFCPopupMenu::SetMenuShowDelay(m_before); }
    ShowDelayFor(const ShowDelayFor&) = delete;
    ShowDelayFor& operator=(const ShowDelayFor&) = delete;

private:
    UINT m_before;
};

TEST_F(PopupMenus, HoveringASubMenuItemOpensItAfterTheShowDelay)
{
    // A delay far longer than the test: only the timer's message opens the sub-menu.
    const ShowDelayFor delay(60000);
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    qvtest::InjectMouse(platform::InputKind::MouseMove, ItemCentre(3));
    Pump();
    // Not yet: the delay's timer opens it.
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), popup);
    popup->GetMenuBar()->SendMessage(WM_TIMER, CMFCPopupMenuBar::kShowDelayTimer, 0);
    CMFCPopupMenu* sub = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(sub, popup);
    EXPECT_EQ(sub->GetParentPopupMenu(), popup);
    // The sub-menu opens beside its item.
    CRect item = popup->GetMenuBar()->GetButton(3)->Rect();
    popup->GetMenuBar()->ClientToScreen(&item);
    CRect placed;
    sub->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, item.right);
    EXPECT_EQ(placed.top, item.top);
    // Without a delay it opens at once.
    sub->CloseMenu();
    CMFCPopupMenu::SetMenuShowDelay(0);
    qvtest::InjectMouse(platform::InputKind::MouseMove, ItemCentre(0));
    Pump();
    qvtest::InjectMouse(platform::InputKind::MouseMove, ItemCentre(3));
    Pump();
    EXPECT_NE(CMFCPopupMenu::GetActiveMenu(), popup);
}

// The popup and its sub-menu as drawn (saved beside the test program as popup-menu.png): the
// highlighted item in the highlight colour, the others on the menu's face.
TEST_F(PopupMenus, ThePopupDrawsItsItemsWithTheHighlight)
{
    CMFCPopupMenu* sub = ShowTwoLevels();
    ASSERT_NE(sub, nullptr);
    CMFCPopupMenu* popup = sub->GetParentPopupMenu();
    popup->UpdateWindow();
    popup->GetMenuBar()->UpdateWindow();
    sub->UpdateWindow();
    sub->GetMenuBar()->UpdateWindow();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("popup-menu.png"), error)) << error;
    // The highlighted item of the sub-menu (its first) and a plain item of the first popup, probed
    // right of the text and left of the sub-menu arrow.
    CMFCPopupMenuBar* subBar = sub->GetMenuBar();
    CRect hot = subBar->GetButton(0)->Rect();
    subBar->ClientToScreen(&hot);
    COLORREF colour = CLR_INVALID;
    ASSERT_TRUE(host->ReadScreenPixel(POINT{hot.right - 20, hot.top + 2}, colour));
    EXPECT_EQ(colour, GetGlobalData().clrHilite);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    CRect plain = bar->GetButton(5)->Rect();
    bar->ClientToScreen(&plain);
    ASSERT_TRUE(host->ReadScreenPixel(POINT{plain.right - 20, plain.top + 2}, colour));
    EXPECT_EQ(colour, GetGlobalData().clrBarHilite);
}

// The looks that paint popups their own way: the back of an item and the image side bar down the
// popup's left, probed beside a plain item. The gradient look runs its side bar from the toolbar's
// light colour at its left column to the dark one at its right.
TEST_F(PopupMenus, ThePopupsBackAndSideBarAreTheLooks)
{
    struct LookCase {
        const CRuntimeClass* managerClass;
        COLORREF (*back)(const CMFCVisualManagerOfficeXP&);
        COLORREF (*sideLeft)(const CMFCVisualManagerOfficeXP&);
        COLORREF (*sideRight)(const CMFCVisualManagerOfficeXP&);
    };
    using Look = const CMFCVisualManagerOfficeXP&;
    const LookCase looks[] = {
        {&CMFCVisualManagerOfficeXP::kRuntimeClass, [](Look m) { return m.GetMenuLightColor(); },
         [](Look m) { return m.GetBarBackgroundColor(); }, [](Look m) { return m.GetBarBackgroundColor(); }},
        {&CMFCVisualManagerOffice2003::kRuntimeClass, [](Look m) { return m.GetMenuLightColor(); },
         [](Look m) { return static_cast<const CMFCVisualManagerOffice2003&>(m).GetToolbarGradientLightColor(nullptr); },
         [](Look m) { return static_cast<const CMFCVisualManagerOffice2003&>(m).GetToolbarGradientDarkColor(nullptr); }},
    };
    for (const LookCase& look : looks) {
        SCOPED_TRACE(look.managerClass->m_lpszClassName);
        CMFCVisualManager::SetDefaultManager(look.managerClass);
        const auto* manager = dynamic_cast<const CMFCVisualManagerOfficeXP*>(CMFCVisualManager::GetInstance());
        ASSERT_NE(manager, nullptr);
        CMFCPopupMenu* popup = Show();
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        bar->UpdateWindow();
        const std::vector<CRect> sides = bar->GetSideBarRects();
        ASSERT_EQ(sides.size(), 1U);
        CRect plain = bar->GetButton(5)->Rect();
        bar->ClientToScreen(&plain);
        CRect side = sides.front();
        bar->ClientToScreen(&side);
        const auto screen = [&](int x, int y) {
            COLORREF colour = CLR_INVALID;
            EXPECT_TRUE(host->ReadScreenPixel(POINT{x, y}, colour));
            return colour;
        };
        EXPECT_EQ(screen(plain.right - 20, plain.top + 2), look.back(*manager));
        EXPECT_EQ(screen(side.left, plain.top + 2), look.sideLeft(*manager));
        EXPECT_EQ(screen(side.right - 1, plain.top + 2), look.sideRight(*manager));
        popup->CloseMenu(TRUE);
        Pump();
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
}

// The popup's shadow: darker than what lies below just right of and just below the popup, as
// deep as the visual manager says, offset so the corner by the popup's left and top stays clear;
// none when menu shadows are off. Saved beside the test program as popup-menu-shadow.png.
TEST_F(PopupMenus, ThePopupCastsAShadowBesideAndBelowIt)
{
    const int depth = CMFCVisualManager::GetInstance()->GetMenuShadowDepth();
    ASSERT_GT(depth, 1);
    // The frame's client shows white where the shadow falls, so the shade can be read.
    const auto whiten = [this] {
        CClientDC dc(frame);
        CRect client;
        frame->GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
    };
    using At = POINT (*)(const CRect&, int);
    const struct {
        const char* what;
        At at;
        bool shaded;
    } probes[] = {
        {"beside, half-way down", [](const CRect& r, int) { return POINT{r.right, r.CenterPoint().y}; }, true},
        {"below, half-way across", [](const CRect& r, int) { return POINT{r.CenterPoint().x, r.bottom}; }, true},
        {"beside, past the depth", [](const CRect& r, int d) { return POINT{r.right + d, r.CenterPoint().y}; }, false},
        {"below, past the depth", [](const CRect& r, int d) { return POINT{r.CenterPoint().x, r.bottom + d}; }, false},
        {"below the left corner", [](const CRect& r, int) { return POINT{r.left + 1, r.bottom}; }, false},
    };
    CRect rect;
    const auto where = [&](const auto& probe) { return probe.at(rect, depth); };
    for (const BOOL shadows : {TRUE, FALSE}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        CMFCPopupMenu::EnableMenuShadows(shadows);
        // What lies below: the frame at the same places once the popup has gone.
        CMFCPopupMenu* popup = Show();
        ASSERT_NE(popup, nullptr);
        popup->GetWindowRect(&rect);
        popup->CloseMenu(TRUE);
        Pump();
        whiten();
        std::vector<COLORREF> below;
        for (const auto& probe : probes) {
            COLORREF colour = CLR_INVALID;
            ASSERT_TRUE(host->ReadScreenPixel(where(probe), colour));
            EXPECT_EQ(colour, RGB(255, 255, 255));
            below.push_back(colour);
        }
        popup = Show();
        ASSERT_NE(popup, nullptr);
        popup->UpdateWindow();
        popup->GetMenuBar()->UpdateWindow();
        whiten();
        if (shadows) {
            std::string error;
            EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("popup-menu-shadow.png"), error)) << error;
        }
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            SCOPED_TRACE(probes[i].what);
            COLORREF colour = CLR_INVALID;
            ASSERT_TRUE(host->ReadScreenPixel(where(probes[i]), colour));
            if (shadows && probes[i].shaded) {
                EXPECT_LT(GetRValue(colour), GetRValue(below[i]));
                EXPECT_LT(GetGValue(colour), GetGValue(below[i]));
                EXPECT_LT(GetBValue(colour), GetBValue(below[i]));
            } else {
                EXPECT_EQ(colour, below[i]);
            }
        }
        // The pointer goes through the shadow: a press on it closes the menu as any press
        // outside does.
        qvtest::InjectClick(where(probes[0]));
        Pump();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_TRUE(frame->commands.empty());
    }
    CMFCPopupMenu::EnableMenuShadows(TRUE);
}

class LongMenus : public PopupMenus {
protected:
    void SetUp() override
    {
        PopupMenus::SetUp();
        menu.DestroyMenu();
        menu.CreatePopupMenu();
        for (int i = 0; i < 80; ++i)
            menu.AppendMenu(MF_STRING, kNew, (L"Item " + std::to_wstring(i)).c_str());
        SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    }
    CRect work;
};

TEST_F(LongMenus, AMaximumHeightScrollsAndOtherwiseColumnsAreMade)
{
    auto* scrolled = new CMFCPopupMenu;
    scrolled->SetMaxHeight(300);
    ASSERT_NE(Show(scrolled), nullptr);
    CRect rect;
    scrolled->GetWindowRect(&rect);
    EXPECT_TRUE(scrolled->IsScrolling());
    EXPECT_LE(rect.Height(), 300);
    EXPECT_EQ(scrolled->GetMenuBar()->GetColumnPositions().size(), 1u);
    // The wheel scrolls it by rows.
    EXPECT_EQ(scrolled->GetMenuBar()->GetOffset(), 0);
    scrolled->SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(scrolled->GetMenuBar()->GetOffset(), 1);
    scrolled->CloseMenu();
    Pump();

    CMFCPopupMenu* columns = Show();
    ASSERT_NE(columns, nullptr);
    EXPECT_FALSE(columns->IsScrolling());
    const std::vector<int>& positions = columns->GetMenuBar()->GetColumnPositions();
    ASSERT_GE(positions.size(), 2u);
    // Each column starts where the one before it ends, and its first item lies there.
    const int width = positions[1] - positions[0];
    EXPECT_GT(width, 0);
    columns->GetWindowRect(&rect);
    EXPECT_GE(rect.Width(), width * static_cast<int>(positions.size()));
    EXPECT_LE(rect.bottom, work.bottom);
    columns->CloseMenu();
}

TEST_F(PopupMenus, AFixedWidthSetsThePopupsWidthWhateverItsTextsAndMinusOneLeavesTheNatural)
{
    CMFCPopupMenu* natural = Show();
    ASSERT_NE(natural, nullptr);
    CRect naturalRect;
    natural->GetWindowRect(&naturalRect);
    natural->CloseMenu();
    Pump();

    struct Case {
        int fixed;
        int expected; // -1: the natural width
    };
    // Narrower and wider than the natural width (which is at least 100 pixels of items).
    const Case cases[] = {{60, 60}, {200, 200}, {naturalRect.Width() + 37, naturalRect.Width() + 37}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        auto* popup = new CMFCPopupMenu;
        popup->SetFixedWidth(c.fixed);
        ASSERT_NE(Show(popup), nullptr);
        CRect rect;
        popup->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), c.expected < 0 ? naturalRect.Width() : c.expected);
        EXPECT_EQ(rect.Height(), naturalRect.Height());
        // The bar fills the room inside the frame, no more (one column here), and so do its items.
        CRect bar;
        popup->GetMenuBar()->GetWindowRect(&bar);
        const int border = CMFCPopupMenu::GetBorderWidth();
        EXPECT_EQ(bar.left, rect.left + border);
        EXPECT_EQ(bar.right, rect.right - border);
        CRect client;
        popup->GetMenuBar()->GetClientRect(&client);
        for (int i = 0; i < popup->GetMenuBar()->GetCount(); ++i) {
            CRect item;
            popup->GetMenuBar()->GetItemRect(i, &item);
            EXPECT_LE(item.right, client.right) << i;
        }
        popup->CloseMenu();
        Pump();
    }
}

void ExpectInsideTheWorkArea(CMFCPopupMenu* popup, const CRect& work)
{
    CRect rect;
    popup->GetWindowRect(&rect);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
}

TEST_F(PopupMenus, APopupNearTheCornerLiesInsideTheWorkArea)
{
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    CMFCPopupMenu* popup = Show(nullptr, work.right - 3, work.bottom - 3);
    ASSERT_NE(popup, nullptr);
    ExpectInsideTheWorkArea(popup, work);
    // Right-aligned at a point: it ends there.
    popup->CloseMenu();
    auto* aligned = new CMFCPopupMenu;
    aligned->SetRightAlign();
    ASSERT_NE(Show(aligned, 300, 40), nullptr);
    CRect rect;
    aligned->GetWindowRect(&rect);
    EXPECT_EQ(rect.right, 300);
}

TEST_F(PopupMenus, NothingIsShownForAHandleThatIsNotAMenuOrAnEmptyMenu)
{
    CMenu empty;
    empty.CreatePopupMenu();
    EXPECT_FALSE((new CMFCPopupMenu)->Create(frame, 10, 10, empty));
    EXPECT_FALSE((new CMFCPopupMenu)->Create(frame, 10, 10, reinterpret_cast<HMENU>(0x7777)));
    EXPECT_EQ(frame->shown, 0);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenus, ADropDownButtonOnAToolbarOpensOnlyFromItsArrow)
{
    CMFCToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 600));
    bar.SetOwner(frame);
    CMFCToolBarMenuButton split(kSplit, menu, -1, L"Split");
    bar.InsertButton(split);
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.MoveWindow(0, 0, size.cx, size.cy);
    bar.AdjustLocations();
    auto* button = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(0));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->m_bDrawDownArrow);
    CRect rect = button->Rect();
    bar.ClientToScreen(&rect);
    // The face sends the command.
    const POINT face{rect.left + 3, rect.CenterPoint().y};
    qvtest::InjectMouse(platform::InputKind::MouseMove, face);
    qvtest::InjectClick(face);
    Pump();
    EXPECT_EQ(frame->commands, std::vector<UINT>{kSplit});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // The arrow opens the popup below the button, and sends nothing.
    const POINT arrow{rect.right - 3, rect.CenterPoint().y};
    qvtest::InjectMouse(platform::InputKind::MouseMove, arrow);
    qvtest::InjectClick(arrow);
    Pump();
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParentButton(), button);
    EXPECT_EQ(frame->commands.size(), 1u);
    CRect placed;
    popup->GetWindowRect(&placed);
    EXPECT_EQ(placed.top, rect.bottom);
    // A command chosen there goes to the bar's owner.
    qvtest::InjectKey('X');
    Pump();
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kSplit, kExit}));
    EXPECT_FALSE(button->IsDroppedDown());
    bar.DestroyWindow();
}


TEST_F(PopupMenus, AClickWithDelayOpensThatItemsSubMenuWhenTheShowDelayTimerFires)
{
    // The shortest delay a caller sets: it still runs through the bar's timer.
    const ShowDelayFor delay(1);
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    auto* recentItem = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(3));
    ASSERT_NE(recentItem, nullptr);
    ASSERT_EQ(bar->GetHighlightedButtonIndex(), -1);
    EXPECT_TRUE(recentItem->OnClick(bar, TRUE));
    // The clicked item is the highlighted one; its popup waits for the timer.
    EXPECT_EQ(bar->GetHighlightedButtonIndex(), 3);
    EXPECT_FALSE(recentItem->IsDroppedDown());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), popup);
    bar->SendMessage(WM_TIMER, CMFCPopupMenuBar::kShowDelayTimer, 0);
    ASSERT_TRUE(recentItem->IsDroppedDown());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), recentItem->GetPopupMenu());
    // The highlight moved on before the timer fired: nothing opens.
    recentItem->GetPopupMenu()->CloseMenu();
    EXPECT_TRUE(recentItem->OnClick(bar, TRUE));
    qvtest::InjectKey(VK_DOWN);
    Pump();
    bar->SendMessage(WM_TIMER, CMFCPopupMenuBar::kShowDelayTimer, 0);
    EXPECT_FALSE(recentItem->IsDroppedDown());
    // Without the delay (an accessibility client's default action) it opens at once.
    EXPECT_TRUE(recentItem->OnClick(bar, FALSE));
    EXPECT_TRUE(recentItem->IsDroppedDown());
}

// A popup whose bar draws a separator between the columns of a multi-column popup: a rectangle
// 4 pixels wide starting one pixel left of each recorded column end but the last, one pixel past
// the bottom, drawn as the look's separator of a horizontal bar.
class ColumnSeparatorBar : public CMFCPopupMenuBar {
public:
    void OnFillBackground(CDC* dc) override
    {
        CRect client;
        GetClientRect(&client);
        const std::vector<int>& columns = GetColumnPositions();
        for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
            const CRect line{columns[i] - 1, client.top, columns[i] + 3, client.bottom + 1};
            CMFCVisualManager::GetInstance()->OnDrawSeparator(dc, this, line, TRUE);
        }
    }
};

class ColumnSeparatorPopup : public CMFCPopupMenu {
public:
    CMFCPopupMenuBar* GetMenuBar() override { return &m_bar; }
    ColumnSeparatorBar m_bar;
};

// Saved beside the test program as popup-menu-columns.png.
TEST_F(LongMenus, ADerivedBarDrawsOverTheBackgroundBetweenTheColumns)
{
    CMFCVisualManager::SetDefaultManager(nullptr);
    auto* popup = new ColumnSeparatorPopup;
    ASSERT_NE(Show(popup), nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    popup->UpdateWindow();
    bar->UpdateWindow();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("popup-menu-columns.png"), error)) << error;
    const std::vector<int>& columns = bar->GetColumnPositions();
    ASSERT_GE(columns.size(), 2u);
    CRect client;
    bar->GetClientRect(&client);
    EXPECT_EQ(columns.back(), client.right - 1);
    const auto screen = [&](int x, int y) { return ClientPixel(*bar, x, y); };
    const CGlobalData& data = GetGlobalData();
    const int middle = client.CenterPoint().y;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        SCOPED_TRACE(i);
        // The line: shadow then light at the separator's middle, over the next column's side
        // bar; the column's own back just left of it.
        EXPECT_EQ(screen(columns[i] + 1, middle), data.clrBarShadow);
        EXPECT_EQ(screen(columns[i] + 2, middle), data.clrBarHilite);
        EXPECT_EQ(screen(columns[i] + 1, client.top), data.clrBarShadow);
        EXPECT_EQ(screen(columns[i] + 1, client.bottom - 1), data.clrBarShadow);
        EXPECT_EQ(screen(columns[i] - 2, middle), data.clrBarHilite);
        EXPECT_EQ(screen(columns[i] + 4, middle), data.clrBarFace);
    }
}

// A long menu's columns meet without a gap or an overlap: each column (its items, their
// highlight and its image side bar) starts on the pixel where the column before it ends, the first
// just inside the bar's one-pixel border, and ends on the pixel before its own recorded end. The
// pointer on a column's first pixel takes that column's item, on the pixel before it the item
// beside it. Probed on the plain look: items on the bar's light colour, side bars on its face.
TEST_F(LongMenus, EachColumnStartsOnThePixelWhereTheOneBeforeItEnds)
{
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    const std::vector<int>& ends = bar->GetColumnPositions();
    ASSERT_GE(ends.size(), 3u);
    CRect client;
    bar->GetClientRect(&client);
    constexpr int kBorder = 1;
    EXPECT_EQ(ends.back(), client.right - kBorder);
    // The first item of every column: the items whose top is the bar's top inside its border.
    std::vector<int> firsts;
    for (int i = 0; i < bar->GetCount(); ++i)
        if (bar->GetButton(i)->Rect().top == kBorder)
            firsts.push_back(i);
    ASSERT_EQ(firsts.size(), ends.size());
    const std::vector<CRect> sides = bar->GetSideBarRects();
    ASSERT_EQ(sides.size(), ends.size());
    const int gutter = bar->GetGutterWidth();
    const CGlobalData& data = GetGlobalData();
    const auto screen = [&](int x, int y) { return ClientPixel(*bar, x, y); };
    for (std::size_t column = 0; column < ends.size(); ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        const int left = column == 0 ? kBorder : ends[column - 1];
        const int right = ends[column];
        const int first = firsts[column];
        const CRect item = bar->GetButton(first)->Rect();
        EXPECT_EQ(item.left, left);
        EXPECT_EQ(item.right, right);
        EXPECT_EQ(sides[column], CRect(left, client.top, left + gutter, client.bottom));
        const int y = item.CenterPoint().y;
        EXPECT_EQ(bar->HitTest(CPoint{left, y}), first);
        EXPECT_EQ(bar->HitTest(CPoint{right - 1, y}), first);
        // Beside it: the item of the same row in the column before, or the border.
        EXPECT_EQ(bar->HitTest(CPoint{left - 1, y}), column == 0 ? -1 : firsts[column - 1]);

        bar->SendMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(item.CenterPoint().x, y)));
        ASSERT_EQ(bar->GetHighlightedButtonIndex(), first);
        bar->UpdateWindow();
        if (column == 1) {
            std::string error;
            EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("popup-menu-column-edges.png"), error))
                << error;
        }
        // The highlight fills the item from its first pixel to its last, and no further.
        EXPECT_EQ(screen(left, y), data.clrHilite);
        EXPECT_EQ(screen(right - 1, y), data.clrHilite);
        EXPECT_EQ(screen(left - 1, y), data.clrBarHilite);
        const bool lastColumn = column + 1 == ends.size();
        EXPECT_EQ(screen(right, y), lastColumn ? data.clrBarHilite : data.clrBarFace);
        // An item not highlighted shows the side bar from the column's first pixel to the
        // gutter's last, then the item's light colour.
        const int below = bar->GetButton(first + 1)->Rect().CenterPoint().y;
        EXPECT_EQ(screen(left, below), data.clrBarFace);
        EXPECT_EQ(screen(left + gutter - 1, below), data.clrBarFace);
        EXPECT_EQ(screen(left + gutter, below), data.clrBarHilite);
        EXPECT_EQ(screen(right - 1, below), data.clrBarHilite);
    }
}

// A look that fills only the part of a popup bar it is told is being painted (the bar paints
// through a buffer of its whole client area).
class ClipFillingLook : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    static constexpr COLORREF kFill = RGB(30, 120, 200);
    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL nonClient) override
    {
        if (dynamic_cast<CMFCPopupMenuBar*>(bar) == nullptr) {
            CMFCVisualManager::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClient);
            return;
        }
        clips.push_back(rectClip);
        dc->FillSolidRect(&rectClip, kFill);
    }
    static inline std::vector<CRect> clips;
};
const CRuntimeClass ClipFillingLook::kRuntimeClass =
    CreatableRuntimeClassFor<ClipFillingLook, CMFCVisualManager>("PopupTestsClipFillingLook");

TEST_F(PopupMenus, TheLookFillsThePartOfThePopupBarBeingPainted)
{
    ClipFillingLook::clips.clear();
    CMFCVisualManager::SetDefaultManager(&ClipFillingLook::kRuntimeClass);
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    bar->UpdateWindow();
    CRect client;
    bar->GetClientRect(&client);
    ASSERT_FALSE(ClipFillingLook::clips.empty());
    EXPECT_EQ(ClipFillingLook::clips.back(), client);
    const CRect plain = bar->GetButton(5)->Rect();
    EXPECT_EQ(ClientPixel(*bar, plain.right - 20, plain.top + 2), ClipFillingLook::kFill);
    popup->CloseMenu();
    Pump();
    CMFCVisualManager::SetDefaultManager(nullptr);
}

// Checked items: one with the class library's menu dot as its checked image shows the radio
// mark, one with a bitmap of its own shows that bitmap, one without shows the check mark. At
// the standard scale the marks are 9 x 9 cells centred in the image column: the dot is a disc
// five pixels across from (2, 2), the tick rises from a vertex at (3, 7) with three-pixel
// strokes, so (4, 2) is inked only by the dot and (1, 3) only by the tick.
TEST_F(PopupMenus, CheckedItemsShowTheMenuDotTheirOwnImageOrTheCheckMark)
{
    ASSERT_EQ(CMenuImages::Size(CMenuImages::IdRadio), (CSize{9, 9}));
    const HBITMAP dot = GetGlobalData().GetMenuDotBitmap();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(GetGlobalData().GetMenuDotBitmap(), dot);
    // The dot itself: monochrome, its ink 0 on 1.
    BITMAP description{};
    ASSERT_NE(GetObjectW(dot, sizeof description, &description), 0);
    EXPECT_EQ(description.bmBitsPixel, 1);
    EXPECT_EQ(description.bmWidth, 9);
    std::vector<unsigned char> bits(static_cast<std::size_t>(description.bmWidthBytes * description.bmHeight));
    ASSERT_EQ(GetBitmapBits(dot, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
    const auto bit = [&](int x, int y) {
        return (bits[static_cast<std::size_t>(y * description.bmWidthBytes + x / 8)] >> (7 - x % 8)) & 1;
    };
    EXPECT_EQ(bit(4, 4), 0);
    EXPECT_EQ(bit(4, 2), 0);
    EXPECT_EQ(bit(0, 0), 1);
    EXPECT_EQ(bit(1, 3), 1);
    constexpr COLORREF kOwn = RGB(200, 30, 30);
    CBitmap own;
    ASSERT_TRUE(own.CreateBitmap(6, 6, 1, 32, nullptr));
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
        const HBITMAP old = memory.SelectObject(&own);
        const CRect all{0, 0, 6, 6};
        memory.FillSolidRect(&all, kOwn);
        memory.SelectObject(static_cast<HGDIOBJ>(old));
    }
    menu.DestroyMenu();
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | MF_CHECKED, kNew, L"Dot");
    menu.AppendMenu(MF_STRING | MF_CHECKED, kOpen, L"Own");
    menu.AppendMenu(MF_STRING | MF_CHECKED, kAlpha, L"Tick");
    ASSERT_TRUE(SetMenuItemBitmaps(menu, 0, MF_BYPOSITION, nullptr, dot));
    ASSERT_TRUE(SetMenuItemBitmaps(menu, 1, MF_BYPOSITION, nullptr, own));
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    bar->UpdateWindow();
    const auto image = [&](int index) {
        CRect item = bar->GetButton(index)->Rect();
        bar->ClientToScreen(&item);
        return CRect{item.left, item.top, item.left + bar->GetGutterWidth(), item.bottom};
    };
    const auto pixel = [&](POINT at) {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(host->ReadScreenPixel(at, colour));
        return colour;
    };
    const auto cellPixel = [&](int index, int x, int y) {
        const CRect column = image(index);
        const POINT origin{column.left + (column.Width() - 9) / 2, column.top + (column.Height() - 9) / 2};
        return pixel(POINT{origin.x + x, origin.y + y});
    };
    const COLORREF ink = CMenuImages::GetColor(CMenuImages::ImageBlack);
    EXPECT_EQ(cellPixel(0, 4, 2), ink);
    EXPECT_NE(cellPixel(0, 1, 3), ink);
    EXPECT_EQ(cellPixel(2, 1, 3), ink);
    EXPECT_NE(cellPixel(2, 4, 2), ink);
    EXPECT_EQ(pixel(image(1).CenterPoint()), kOwn);
    // The images go back into a menu made from the items.
    auto* holder = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(0));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetCheckedBitmap(), dot);
    CMFCToolBarMenuButton copy;
    copy.AddSubItem(std::make_unique<CMFCToolBarMenuButton>());
    copy.CopyFrom(*holder);
    EXPECT_EQ(copy.GetCheckedBitmap(), dot);
    CMFCToolBarMenuButton parentItem(0, menu, -1, L"Parent");
    const HMENU back = parentItem.CreateMenu();
    ASSERT_NE(back, nullptr);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS;
    ASSERT_TRUE(GetMenuItemInfoW(back, 1, TRUE, &info));
    EXPECT_EQ(info.hbmpChecked, static_cast<HBITMAP>(own));
    DestroyMenu(back);
    popup->CloseMenu();
    Pump();
}

// A popup of the program's that makes its bar itself when its window is created, fills it and
// tells the frame of itself there, instead of the popup's own creation of a bar from a menu.
class SelfMadePopup : public CMFCPopupMenu {
public:
    QV_DECLARE_MESSAGE_MAP()
    CMFCPopupMenuBar* GetMenuBar() override { return &m_own; }
    int OnCreate(CREATESTRUCTW* create)
    {
        ++creations;
        if (CMiniFrameWnd::OnCreate(create) == -1)
            return -1;
        if (!m_own.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1),
                            AFX_IDW_TOOLBAR))
            return -1;
        m_own.SetOwner(GetParent());
        for (int i = 0; i < items; ++i)
            m_own.InsertButton(CMFCToolBarMenuButton(kNew, nullptr, -1, L"&Report"));
        TellFrameShown();
        return 0;
    }
    CMFCPopupMenuBar m_own;
    int items = 1;
    static inline int creations = 0;
};

const MessageMap* SelfMadePopup::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &SelfMadePopup::OnCreate>(),
    };
    static constexpr MessageMap map{&CMFCPopupMenu::GetThisMessageMap, entries};
    return &map;
}

TEST_F(PopupMenus, APopupThatMakesItsOwnBarOnCreationIsMadeAndToldOnce)
{
    for (const int items : {1, 0}) {
        SCOPED_TRACE(items);
        SelfMadePopup::creations = 0;
        frame->shown = frame->closed = 0;
        frame->commands.clear();
        auto* popup = new SelfMadePopup;
        popup->items = items;
        ASSERT_TRUE(popup->Create(frame, 70, 40, nullptr));
        EXPECT_EQ(SelfMadePopup::creations, 1);
        EXPECT_EQ(frame->shown, 1);
        ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), popup);
        EXPECT_EQ(popup->m_own.GetParent(), popup);
        EXPECT_EQ(popup->m_own.GetCount(), items);
        EXPECT_TRUE(popup->m_own.IsWindowVisible());
        // Laid out: the popup opens at the point around its bar.
        CRect placed;
        popup->GetWindowRect(&placed);
        EXPECT_EQ(placed.TopLeft(), (CPoint{70, 40}));
        CRect barRect;
        popup->m_own.GetWindowRect(&barRect);
        EXPECT_TRUE(placed.PtInRect(barRect.TopLeft()));
        EXPECT_LE(barRect.right, placed.right);
        if (items > 0) {
            qvtest::InjectClick(ItemCentre(0));
            Pump();
            EXPECT_EQ(frame->commands, std::vector<UINT>{kNew});
        } else {
            // An empty one shows empty and closes as any other.
            qvtest::InjectKey(VK_ESCAPE);
            Pump();
        }
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_EQ(frame->shown, 1);
        EXPECT_EQ(frame->closed, 1);
    }
}

// A button class of the program's that cannot be made by name.
class UnmadeButton : public CMFCToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    using CMFCToolBarMenuButton::CMFCToolBarMenuButton;
};
const CRuntimeClass UnmadeButton::kRuntimeClass =
    RuntimeClassFor<UnmadeButton, CMFCToolBarMenuButton>("PopupTestsUnmadeButton");

// A bar that swaps every copied item's class for that one; its popup counts its going.
class UnmadeSwappingBar : public CMFCPopupMenuBar {
public:
    int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1) override
    {
        UnmadeButton swapped;
        swapped.CopyFrom(button);
        return CMFCPopupMenuBar::InsertButton(swapped, index);
    }
    using CMFCPopupMenuBar::InsertButton;
};

class UnmadeSwappingPopup : public CMFCPopupMenu {
public:
    ~UnmadeSwappingPopup() override { ++gone; }
    CMFCPopupMenuBar* GetMenuBar() override { return &m_bar; }
    UnmadeSwappingBar m_bar;
    static inline int gone = 0;
};

TEST_F(PopupMenus, CopiesOfAButtonClassThatCannotBeCreatedRaiseTheInvalidArgumentError)
{
    CMFCPopupMenuBar bar;
    bar.InsertButton(CMFCToolBarMenuButton(kNew, nullptr, -1, L"&New"));
    const UnmadeButton unmade(kOpen, nullptr, -1, L"&Open");
    CMFCToolBarMenuButton holding(0, nullptr, -1, L"&Holding");
    holding.AddSubItem(std::make_unique<UnmadeButton>(kAlpha, nullptr, -1, L"&Alpha"));
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"a copy of the class", [&] { bar.InsertButton(unmade); }},
        {"a copy of a menu button holding one", [&] { bar.InsertButton(holding); }},
        {"replacing a button by one", [&] { bar.ReplaceButton(kNew, unmade); }},
        {"replacing a button by a menu button holding one", [&] { bar.ReplaceButton(kNew, holding); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_THROW(test.call(), std::invalid_argument);
        // The bar is as it was.
        ASSERT_EQ(bar.GetCount(), 1);
        EXPECT_EQ(bar.GetButton(0)->m_nID, kNew);
    }
    // Filling a popup's bar so: the popup's creation raises it, nothing is shown or told, and the
    // popup is gone.
    UnmadeSwappingPopup::gone = 0;
    auto* popup = new UnmadeSwappingPopup;
    EXPECT_THROW(popup->Create(frame, 60, 50, menu), std::invalid_argument);
    EXPECT_EQ(UnmadeSwappingPopup::gone, 1);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(frame->shown, 0);
    EXPECT_EQ(frame->closed, 0);
    // The import alone leaves the bar empty.
    UnmadeSwappingBar alone;
    alone.InsertButton(new CMFCToolBarMenuButton(kNew, nullptr, -1, L"&New"));
    EXPECT_THROW(alone.ImportFromMenu(menu), std::invalid_argument);
    EXPECT_EQ(alone.GetCount(), 0);
    // A bar that makes its copies its own way raises as it replaces, its buttons as they were.
    alone.InsertButton(new CMFCToolBarMenuButton(kNew, nullptr, -1, L"&New"));
    EXPECT_THROW(alone.ReplaceButton(kNew, CMFCToolBarMenuButton(kOpen, nullptr, -1, L"&Open")), std::invalid_argument);
    ASSERT_EQ(alone.GetCount(), 1);
    EXPECT_EQ(alone.GetButton(0)->m_nID, kNew);
}

// A menu whose items' sub-menus cannot be made: each item opens its sub-menu in a popup whose
// bar raises as it fills; the manager tracks it.
class UnmadeSubMenuButton : public CMFCToolBarMenuButton {
public:
    CMFCPopupMenu* CreatePopupMenu() override { return new UnmadeSwappingPopup; }
};

class UnmadeSubMenuBar : public CMFCPopupMenuBar {
public:
    int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1) override
    {
        auto* copy = new UnmadeSubMenuButton;
        copy->CopyFrom(button);
        return CMFCToolBar::InsertButton(copy, static_cast<int>(index));
    }
    using CMFCPopupMenuBar::InsertButton;
};

class UnmadeSubMenuPopup : public CMFCPopupMenu {
public:
    CMFCPopupMenuBar* GetMenuBar() override { return &m_bar; }
    UnmadeSubMenuBar m_bar;
};

class UnmadeSubMenuManager : public CContextMenuManager {
protected:
    CMFCPopupMenu* CreatePopupMenu() const override { return new UnmadeSubMenuPopup; }
};

// The error leaves the tracked menu's call; the chain does not stay behind it, holding the
// keys and the caller's result.
TEST_F(PopupMenus, ASubMenuThatCannotBeMadeClosesTheTrackedChainItRaisesIn)
{
    UnmadeSubMenuManager manager;
    UnmadeSwappingPopup::gone = 0;
    for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT})
        qvtest::InjectKey(key);
    EXPECT_THROW(manager.TrackPopupMenu(menu, 60, 50, frame), std::invalid_argument);
    EXPECT_EQ(UnmadeSwappingPopup::gone, 1);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(frame->shown, 1);
    EXPECT_EQ(frame->closed, 1);
    // Keys after it choose nothing.
    qvtest::InjectKey(VK_UP);
    qvtest::InjectKey(VK_RETURN);
    Pump();
    EXPECT_TRUE(frame->commands.empty());
}

// Asked to open the sub-menu of an item that cannot be chosen, the bar opens none, not the
// highlighted item's either, and closes the one open; at once or when the show delay ends.
TEST_F(PopupMenus, AnItemThatCannotBeChosenOpensNoSubMenu)
{
    const struct {
        const char* what;
        int index;
        bool subMenuOpen;   // Recent's, before the call
        BOOL delay;
    } cases[] = {
        {"the greyed item", 4, false, FALSE},
        {"the greyed item after the delay", 4, false, TRUE},
        {"the separator", 2, false, FALSE},
        {"no item", 99, false, FALSE},
        {"the greyed item while the highlighted one's is open", 4, true, FALSE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CMFCPopupMenu* first = Show();
        ASSERT_NE(first, nullptr);
        // Recent highlighted.
        for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN})
            qvtest::InjectKey(key);
        if (test.subMenuOpen)
            qvtest::InjectKey(VK_RIGHT);
        Pump();
        CMFCPopupMenuBar* bar = first->GetMenuBar();
        ASSERT_EQ(bar->GetHighlightedButton(), bar->GetButton(3));
        ASSERT_EQ(first->GetActiveSubMenu() != nullptr, test.subMenuOpen);
        bar->OpenSubMenu(test.index, test.delay);
        if (test.delay)
            bar->SendMessage(WM_TIMER, CMFCPopupMenuBar::kShowDelayTimer, 0);
        Pump();
        EXPECT_EQ(first->GetActiveSubMenu(), nullptr);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), first);
        first->CloseMenu();
        Pump();
    }
}

// Menus beyond the limits, and points on no monitor: whatever comes, a popup inside the work
// area shows what it can.
TEST_F(PopupMenus, MenusBeyondTheLimitsShowWhatTheyCanInsideTheWorkArea)
{
    const struct {
        const char* what;
        int items;    // items of the first level
        int depth;    // levels of sub-menus under the first item
        POINT at;
        int shownItems;
        int shownLevels;   // menus reachable from the first item, its own included
        bool scrolling;
    } cases[] = {
        {"nested deeper than the limit", 2, 40, {60, 50}, 2, CMFCToolBarMenuButton::kMaxMenuDepth, false},
        {"more items than the limit", 5000, 0, {60, 50}, CMFCToolBarMenuButton::kMaxMenuItems, 1, true},
        {"too many columns for the monitor", 600, 0, {60, 50}, 600, 1, true},
        {"a point right of and below every monitor", 3, 0, {5000, 4000}, 3, 1, false},
        {"a point above and left of every monitor", 3, 0, {-3000, -200}, 3, 1, false},
    };
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&work), 0);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        menu.DestroyMenu();
        menu.CreatePopupMenu();
        HMENU inner = nullptr;
        for (int level = test.depth; level > 0; --level) {
            const HMENU above = CreatePopupMenu();
            if (inner != nullptr)
                AppendMenuW(above, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"&Deeper");
            else
                AppendMenuW(above, MF_STRING, kZeta, L"&Zeta");
            inner = above;
        }
        for (int i = 0; i < test.items; ++i) {
            const std::wstring text = L"Item " + std::to_wstring(i);
            if (i == 0 && inner != nullptr)
                menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner), text.c_str());
            else
                menu.AppendMenu(MF_STRING, kNew, text.c_str());
        }
        CMFCPopupMenu* popup = Show(nullptr, test.at.x, test.at.y);
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        EXPECT_EQ(bar->GetCount(), test.shownItems);
        int levels = 1;
        for (auto* item = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(0)); item != nullptr && item->HasSubMenu();
             item = dynamic_cast<CMFCToolBarMenuButton*>(item->GetCommands().front().get()))
            ++levels;
        EXPECT_EQ(levels, test.shownLevels);
        EXPECT_EQ(popup->IsScrolling() ? true : false, test.scrolling);
        ExpectInsideTheWorkArea(popup, work);
        popup->CloseMenu();
        Pump();
    }
}

}

namespace popupmenutest {

// Items inserted into or removed from an open popup's bar: the popup is sized again for them,
// keeping its corner, and the new item gets a place of its own.
TEST_F(PopupMenus, AnOpenPopupIsLaidOutAgainForTheItemsItsBarHoldsNow)
{
    CMFCPopupMenu* popup = Show();
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    CRect before;
    popup->GetWindowRect(&before);
    const int count = bar->GetCount();

    const CMFCToolBarMenuButton added(kAlpha, nullptr, -1, L"Added item");
    ASSERT_GE(bar->InsertButton(added, 1), 0);
    popup->RecalcLayout();
    CRect grown;
    popup->GetWindowRect(&grown);
    EXPECT_EQ(grown.TopLeft(), before.TopLeft());
    EXPECT_GT(grown.Height(), before.Height());
    CRect first;
    CRect inserted;
    bar->GetItemRect(0, &first);
    bar->GetItemRect(1, &inserted);
    EXPECT_GE(inserted.top, first.bottom) << "the new item lies below the first";
    ASSERT_EQ(bar->GetCount(), count + 1);

    ASSERT_TRUE(bar->RemoveButton(1));
    popup->RecalcLayout();
    CRect shrunk;
    popup->GetWindowRect(&shrunk);
    EXPECT_EQ(shrunk, before);
}

}
