// Menu objects of the class library and the frame's update pass over opening popups: handlers
// enable, disable and keep check marks; items without handlers follow the auto-enable flag; the
// system menu is left as it is.
#include "platform/mfc/frames/CFrameWnd.h"

#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/CurrentResourceModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kEnabledByHandler = 32900;
constexpr UINT kDisabledByHandler = 32901;
// No entry of MenuFrame's map names this id, while kChecked has an update entry but no command
// entry, so only the auto-enable flag can decide this item.
constexpr UINT kWithoutHandler = 32902;
constexpr UINT kChecked = 32903;

// A frame with handlers: one enabling its item, one disabling it, one reading the check mark,
// one disabling SC_MOVE; and a command handler for the items its update handlers enable.
class MenuFrame : public CFrameWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnCommandHandled() {}
    void OnUpdateEnabled(CCmdUI* item) { item->Enable(TRUE); }
    void OnUpdateDisabled(CCmdUI* item) { item->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* item)
    {
        // The item as the menu's builder left it: the handler keeps the mark it finds.
        const UINT state = item->m_pMenu->GetMenuState(item->m_nIndex, MF_BYPOSITION);
        seenChecked = (state & MF_CHECKED) != 0;
        item->SetCheck(seenChecked ? 1 : 0);
        item->Enable(TRUE);
        seenIndex = static_cast<int>(item->m_nIndex);
        seenSubMenu = item->m_pSubMenu;
    }
    void OnUpdateMove(CCmdUI* item)
    {
        ++systemUpdates;
        item->Enable(FALSE);
    }
    bool seenChecked = false;
    int seenIndex = -1;
    // Starts at a pointer that is not null, so a test expecting null fails if OnUpdateChecked
    // never ran. It must not be dereferenced before the handler has replaced it.
    CMenu* seenSubMenu = reinterpret_cast<CMenu*>(1);
    int systemUpdates = 0;
};

const MessageMap* MenuFrame::GetThisMessageMap()
{
    // Static storage is needed: the caller gets a pointer to the map, which refers to these
    // entries after the function has returned.
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kEnabledByHandler, &MenuFrame::OnCommandHandled>(),
        CommandEntry<kDisabledByHandler, &MenuFrame::OnCommandHandled>(),
        UpdateCommandUIEntry<kEnabledByHandler, &MenuFrame::OnUpdateEnabled>(),
        UpdateCommandUIEntry<kDisabledByHandler, &MenuFrame::OnUpdateDisabled>(),
        UpdateCommandUIEntry<kChecked, &MenuFrame::OnUpdateChecked>(),
        UpdateCommandUIEntry<static_cast<UINT>(SC_MOVE), &MenuFrame::OnUpdateMove>(),
    };
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

class MenuUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        // Made with new and not deleted here: as in MFC, a CFrameWnd deletes itself when its
        // window is destroyed.
        m_frame = new MenuFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
        ASSERT_TRUE(m_menu.CreatePopupMenu());
        // Items 0 and 1 start in the state opposite to the one their handlers set, so a pass that
        // did nothing would be noticed. With the separator the menu has four items, and one
        // appended by a test gets position 4.
        m_menu.AppendMenu(MF_STRING | MF_GRAYED, kEnabledByHandler, L"Enabled");
        m_menu.AppendMenu(MF_STRING, kDisabledByHandler, L"Disabled");
        m_menu.AppendMenu(MF_STRING, kWithoutHandler, L"Without");
        m_menu.AppendMenu(MF_SEPARATOR);
    }
    void TearDown() override
    {
        if (::IsWindow(m_frameWindow()))
            m_frame->DestroyWindow();
        MSG message;
        // A null window takes messages of every window of this thread as well as thread messages,
        // so none is left over for the next test.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        platform::ResetInputState();
    }
    HWND m_frameWindow() const { return m_frame->GetSafeHwnd(); }

    // The greyed state of each item, in order.
    std::vector<bool> Greyed(const CMenu& menu) const
    {
        std::vector<bool> greyed;
        for (UINT index = 0; index < menu.GetMenuItemCount(); ++index)
            greyed.push_back((menu.GetMenuState(index, MF_BYPOSITION) & MF_GRAYED) != 0);
        return greyed;
    }
    void InitPopup(HMENU menu, BOOL system = FALSE)
    {
        // The low word of lParam is the popup's position in its parent, the high word tells
        // whether it is the window menu. SendMessage returns once the frame has handled the
        // message, so item states can be read straight away without opening the menu.
        m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELONG(0, system));
    }

    MenuFrame* m_frame = nullptr;
    CMenu m_menu;
};

TEST_F(MenuUpdate, HandlersEnableAndDisableAndItemsWithoutHandlersFollowTheAutoEnableFlag)
{
    InitPopup(m_menu);
    EXPECT_EQ(Greyed(m_menu), (std::vector<bool>{false, true, true, false}));
    m_frame->m_bAutoMenuEnable = FALSE;
    // The first pass greyed this item. It is enabled again by hand because with the flag off the
    // pass should leave it alone, and only an enabled item tells that apart from being greyed
    // anew.
    m_menu.EnableMenuItem(kWithoutHandler, MF_ENABLED);
    InitPopup(m_menu);
    EXPECT_EQ(Greyed(m_menu), (std::vector<bool>{false, true, false, false}));
}

TEST_F(MenuUpdate, ACheckMarkSetByTheBuilderSurvivesAHandlerThatReadsIt)
{
    m_menu.AppendMenu(MF_STRING | MF_CHECKED, kChecked, L"Checked");
    InitPopup(m_menu);
    EXPECT_TRUE(m_frame->seenChecked);
    EXPECT_EQ(m_frame->seenIndex, 4);
    EXPECT_EQ(m_frame->seenSubMenu, nullptr);
    EXPECT_EQ(m_menu.GetMenuState(kChecked, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(MenuUpdate, ASubmenuItemIsAskedByItsFirstCommandAndNeverGreyed)
{
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING | MF_CHECKED, kChecked, L"Inner");
    // Detach hands the submenu over to m_menu, which destroys it along with itself; the destructor
    // of sub then has nothing left to destroy.
    m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"More");
    InitPopup(m_menu);
    // The index is that of the popup item in its parent, not the 0 that the checked command has
    // inside the submenu.
    EXPECT_EQ(m_frame->seenIndex, 4);
    ASSERT_NE(m_frame->seenSubMenu, nullptr);
    EXPECT_EQ(m_frame->seenSubMenu->GetSafeHmenu(), ::GetSubMenu(m_menu, 4));
    EXPECT_EQ(m_menu.GetMenuState(4, MF_BYPOSITION) & MF_GRAYED, 0u);
}

TEST_F(MenuUpdate, TheSystemMenuKeepsItsStatesThroughThePass)
{
    // Size greyed by the program beforehand; Move has a handler that would disable it; Close
    // has no handler at all.
    const HMENU system = ::GetSystemMenu(m_frameWindow(), FALSE);
    ASSERT_NE(system, nullptr);
    ::EnableMenuItem(system, SC_SIZE, MF_GRAYED);
    std::vector<UINT> before;
    for (int index = 0; index < ::GetMenuItemCount(system); ++index)
        before.push_back(::GetMenuState(system, static_cast<UINT>(index), MF_BYPOSITION));

    // Opened at a point through the loop, which tells the frame that it is the system menu.
    ::SetFocus(m_frameWindow());
    std::vector<UINT> during;
    {
        // The step runs while the menu is open: it records the states as the user would see them,
        // then injects Escape so that the menu loop ends and the SendMessage below can return.
        qvtest::MenuScript script({[&](HWND) {
            for (int index = 0; index < ::GetMenuItemCount(system); ++index)
                during.push_back(::GetMenuState(system, static_cast<UINT>(index), MF_BYPOSITION));
            qvtest::InjectKey(VK_ESCAPE);
        }});
        m_frame->SendMessage(WM_POPUPSYSTEMMENU, 0, MAKELONG(40, 40));
        EXPECT_FALSE(script.UsedUp());
    }
    // If the step never ran, during would be empty and differ from before, so this also proves
    // that the menu was opened.
    EXPECT_EQ(during, before);
    EXPECT_EQ(m_frame->systemUpdates, 0);
    EXPECT_EQ(::GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(::GetMenuState(system, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST(MenuObjects, OwnedMenusGoWithTheirObjectsAndTemporaryOnesNever)
{
    HMENU owned = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        owned = menu;
        EXPECT_EQ(CMenu::FromHandle(owned), &menu);
    }
    EXPECT_FALSE(::IsMenu(owned));

    const HMENU plain = ::CreatePopupMenu();
    ::AppendMenuW(plain, MF_STRING, 1, L"&One");
    // The temporary object stays the same for repeated lookups until DeleteTempMap; after that
    // call the pointer must not be used, though the menu itself lives on.
    CMenu* temporary = CMenu::FromHandle(plain);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CMenu::FromHandle(plain), temporary);
    std::wstring text;
    EXPECT_EQ(temporary->GetMenuString(0, text, MF_BYPOSITION), 4);
    EXPECT_EQ(text, L"&One");
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(plain));

    CMenu attached;
    ASSERT_TRUE(attached.Attach(plain));
    // After Detach the object no longer owns the menu, so its destructor leaves it alone and the
    // test has to destroy it.
    EXPECT_EQ(attached.Detach(), plain);
    EXPECT_TRUE(::IsMenu(plain));
    ::DestroyMenu(plain);
}

TEST(MenuObjects, LoadFrameKeepsTheMenuOfItsResource)
{
    const mfctest::CurrentResourceModule programModule(GetModuleHandleW(nullptr));
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    const HMENU menu = frame->GetMenuDefault();
    ASSERT_NE(menu, nullptr);
    const HMENU file = ::GetSubMenu(menu, 0);
    EXPECT_EQ(::GetMenuItemCount(file), 3);
    EXPECT_EQ(::GetMenuItemID(file, 0), 57601u);
    // The frame must not be used from here on; the check below needs only the menu handle copied
    // earlier.
    frame->DestroyWindow();
    // The frame's menu went with it.
    EXPECT_FALSE(::IsMenu(menu));
}

}
