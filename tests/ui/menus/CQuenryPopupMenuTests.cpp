// The program's popup menus: how copied items become the program's item classes with the user's
// shortcuts, the class-library slots, the hooks of custom items under injected input, choice
// lists, the column separators and a fixed popup width.
#include "ui/menus/CQuenryPopupMenu.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "ui/UiStartup.h"
#include "ui/menus/CQuenryCustomMenuButton.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/neighbours/Options.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace popupmenutests {

using menutest::MenuTestFrame;

// Opens popup menus on a simulated monitor, drives them with injected mouse and key input, and
// checks what the bar inside holds, highlights, prompts and sends. PopupMenuFixture supplies the
// display, the owner frame and a shortcut provider that answers nothing; the fixtures derived from
// it add the menus. Where a popup is opened through the context-menu manager, its settings travel
// in a static that a factory function reads, because a runtime class makes objects without
// arguments. Custom items report through static counters, which outlive an item deleted with its
// bar and so need a reset between cases. Each injection is followed by a pump before its effect is
// checked.
constexpr UINT kFirst = 34101;
constexpr UINT kSecond = 34102;
constexpr UINT kThird = 34103;

// Records what the bar calls it with; what it answers is set per test.
class RecordingItem : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    void OnItemMouseMove(UINT, CPoint) override { ++s_moves; }
    void OnItemMouseLeave(WPARAM, LPARAM) override { ++leaves; }
    BOOL OnBeforeSendCommand() override
    {
        ++s_beforeSend;
        // The item's action may close the whole chain, which deletes the bar holding it.
        if (s_closeChainBeforeSend) {
            if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
                active->CloseMenu(TRUE);
        }
        // A constant, because closing the chain above may already have deleted this item; no
        // instance member may be touched from there on.
        return TRUE;
    }
    BOOL OnItemKey(UINT key) override
    {
        s_keys.push_back(key);
        if (s_closeChainOnKey) {
            if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
                active->CloseMenu(TRUE);
        }
        // The flag is static and so can still be read when the close above has deleted this item.
        return s_handleKeys ? TRUE : FALSE;
    }
    BOOL CanSendCommand() const override { return s_canSend ? TRUE : FALSE; }

    // Counted per item, unlike the static members below, so a test with two items can tell that
    // each was told exactly once.
    int leaves = 0;
    // Static, so a test can read the count after the popup, its bar and its items are gone.
    static inline int s_moves = 0;
    static inline int s_beforeSend = 0;
    static inline std::vector<UINT> s_keys;
    static inline bool s_canSend = true;
    static inline bool s_closeChainBeforeSend = false;
    static inline bool s_handleKeys = false;
    static inline bool s_closeChainOnKey = false;

    // Puts back the defaults: the item may send, closes nothing and handles no key. SetUp calls it
    // for each test, and ShowWithRecordingItem again for each case inside one test.
    static void Reset()
    {
        s_moves = 0;
        s_beforeSend = 0;
        s_keys.clear();
        s_canSend = true;
        s_closeChainBeforeSend = false;
        s_handleKeys = false;
        s_closeChainOnKey = false;
    }
};
// The creatable form: an item whose text holds the registered marker is made through this class
// object, without the menu code knowing RecordingItem.
const CRuntimeClass RecordingItem::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingItem, CQuenryCustomMenuButton>("PopupMenuTestsRecordingItem");

// A custom item class that cannot be made by name.
class UncreatableItem : public CQuenryCustomMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
// Built with the form that gives no way to create an object, so making a marked item from it has
// to fail.
const CRuntimeClass UncreatableItem::kRuntimeClass =
    RuntimeClassFor<UncreatableItem, CQuenryCustomMenuButton>("PopupMenuTestsUncreatableItem");

// A popup whose bar is a choice list, or which appends recording items after the menu's, as a
// choice button placed in it would arrange.
class TestPopup : public CQuenryPopupMenu {
public:
    int choiceHeight = 0; // 0: no choice list
    // Command ids; each gets one RecordingItem, in this order. After the three-item menu of
    // PopupMenuInput they take indices 3, 4 and so on, which the tests use directly.
    std::vector<UINT> customItems;

    BOOL InitMenuBar() override
    {
        // The mode is set before the base class runs, so it is in force while the bar is being
        // filled. Any value but 0 turns it on: one test passes a height in pixels, another -1.
        if (choiceHeight != 0)
            GetQuenryMenuBar().SetChoiceListMode(choiceHeight);
        if (!CQuenryPopupMenu::InitMenuBar())
            return FALSE;
        for (UINT command : customItems) {
            // The bar takes the item over on insertion and deletes it with itself, so nothing here
            // frees it.
            auto* item = new RecordingItem;
            item->m_nID = command;
            item->m_strText = L"Custom " + std::to_wstring(command);
            GetMenuBar()->InsertButton(item);
        }
        return TRUE;
    }
};

// The provider is handed nothing but a command, so a test leaves the answers here for it. The map
// lasts as long as the program and has to be cleared before it is filled.
std::map<UINT, std::wstring>& FakeShortcuts()
{
    static std::map<UINT, std::wstring> shortcuts;
    return shortcuts;
}

// Uses find rather than the index operator, so that asking for an unknown command adds no entry;
// the empty answer means the command has no shortcut.
std::wstring FakeShortcutText(UINT command)
{
    const auto found = FakeShortcuts().find(command);
    return found != FakeShortcuts().end() ? found->second : std::wstring{};
}

// The provider each test starts with. An empty answer also removes a shortcut written in the menu
// text: "Appended\tF9" becomes "Appended".
std::wstring NoShortcutText(UINT)
{
    return {};
}

BOOL CountTopLevelWindow(HWND, LPARAM counter)
{
    // The LPARAM carries the address of the caller's counter. Returning TRUE keeps EnumWindows
    // going; FALSE would end the count at the first window.
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Popup menus are top-level windows.
int TopLevelWindowCount()
{
    int count = 0;
    EnumWindows(&CountTopLevelWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

class PopupMenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 1024 x 768 monitor, all of it work area.
        m_host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 768}, true}});
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
        RegisterUserInterface();
        // Installed before any popup exists; a test that wants shortcuts replaces it before it
        // shows its menu.
        uitest::Neighbours().shortcutText = &NoShortcutText;
        RecordingItem::Reset();
        m_frame = new MenuTestFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ::SetFocus(m_frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        // A popup left open by a test is closed first, while the frame that owns it still exists.
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        m_frame->DestroyWindow();
        // Lets the messages left by closing and destroying run while the provider and this test's
        // display are still in place.
        qvtest::PumpWithPopups();
        uitest::Neighbours().shortcutText = nullptr;
        platform::ResetInputState();
        // The single 1024 x 768 monitor was set up for this test alone, so the standard display is
        // put back for whichever test runs next.
        qvtest::UseStandardHeadlessDisplay();
    }
    // Shows `popup` for `menu` at the point; answers it while it is the active popup.
    CQuenryPopupMenu* Show(CQuenryPopupMenu* popup, HMENU menu, int x = 60, int y = 50)
    {
        if (!popup->Create(m_frame, x, y, menu))
            return nullptr;
        qvtest::PumpWithPopups();
        // Pumping may have closed the popup again. The pointer is only compared here, not
        // followed, so a popup that has gone gives nullptr.
        return CMFCPopupMenu::GetActiveMenu() == popup ? popup : nullptr;
    }
    static void MovePointer(POINT screen)
    {
        qvtest::InjectMouse(platform::InputKind::MouseMove, screen);
        qvtest::PumpWithPopups();
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    // Owns the popups; its `commands` and `prompts` lists hold what the popups sent it and are
    // what the tests read.
    MenuTestFrame* m_frame = nullptr;
};

// --- Insertion ----------------------------------------------------------------------------------------

class PopupMenuInsertion : public PopupMenuFixture {
protected:
    void SetUp() override
    {
        PopupMenuFixture::SetUp();
        // Registering the same marker text again replaces its class, which the test of the
        // uncreatable class relies on.
        RegisterMenuButtonClass(L"# POPUP TEST ITEM #", &RecordingItem::kRuntimeClass);
        // Three levels: the top, "More" and "Deeper", each with a marker item.
        CMenu deeper;
        deeper.CreatePopupMenu();
        deeper.AppendMenu(MF_STRING, kThird, L"Deep # POPUP TEST ITEM # item");
        CMenu more;
        more.CreatePopupMenu();
        more.AppendMenu(MF_STRING, kSecond, L"Inner # POPUP TEST ITEM #");
        // The menus are built from the innermost outwards. Detach gives the handle up to the
        // parent menu; without it the local CMenu would destroy the sub-menu when SetUp returns.
        more.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deeper.Detach()), L"Deeper");
        m_menu.CreatePopupMenu();
        // The rows go in first, so a row's index in kRows is also its index in the bar; the marked
        // item follows at 7 and "More" at 8.
        for (const Row& row : kRows)
            m_menu.AppendMenu(MF_STRING, row.command, row.text);
        m_menu.AppendMenu(MF_STRING, kFirst, L"Pick # POPUP TEST ITEM # here");
        m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), L"More");
    }

    // One menu item with the text its bar button must carry under each of the two provider
    // answers.
    struct Row {
        UINT command;
        const wchar_t* text;
        const wchar_t* withShortcut;    // the provider answers "Ctrl+K"
        const wchar_t* withoutShortcut; // the provider answers nothing
    };
    // The text after the tab gives way to the provider's answer, or goes if there is none:
    // "Open\tCtrl+O" becomes "Open\tCtrl+K" or "Open". A tab at the very start separates no
    // shortcut, so "\tTab first" stays whole and is only added to. The preset rows test both ends
    // of the range, where the menu's own "F2" stays, and the ids just outside it, where it does
    // not.
    static constexpr Row kRows[] = {
        {34001, L"Open\tCtrl+O", L"Open\tCtrl+K", L"Open"},
        {34002, L"\tTab first", L"\tTab first\tCtrl+K", L"\tTab first"},
        {34003, L"Plain", L"Plain\tCtrl+K", L"Plain"},
        {ID_FUSION_SERIES_WLPRESET_FIRST, L"W\tF2", L"W\tF2", L"W\tF2"},
        {ID_SERIES_WLPRESET_LAST, L"W\tF2", L"W\tF2", L"W\tF2"},
        {ID_FUSION_SERIES_WLPRESET_FIRST - 1, L"W\tF2", L"W\tCtrl+K", L"W"},
        {ID_SERIES_WLPRESET_LAST + 1, L"W\tF2", L"W\tCtrl+K", L"W"},
    };

    CMenu m_menu;
};

TEST_F(PopupMenuInsertion, ItemsTakeTheProgramsClassesAndTheUsersShortcutsExceptPresets)
{
    for (const bool provided : {true, false}) {
        SCOPED_TRACE(provided ? "the provider answers Ctrl+K" : "the provider answers nothing");
        FakeShortcuts().clear();
        // With the map left empty, FakeShortcutText answers an empty string for each command,
        // which makes the second pass.
        if (provided)
            for (const Row& row : kRows)
                FakeShortcuts()[row.command] = L"Ctrl+K";
        uitest::Neighbours().shortcutText = &FakeShortcutText;
        auto* popup = Show(new CQuenryPopupMenu, m_menu);
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        // Both accessors must give the same object, since other tests set up the bar through one
        // and the popup works on it through the other.
        EXPECT_EQ(bar, &popup->GetQuenryMenuBar());
        // Seven rows, the marked item and "More" make nine. An ASSERT, because the lines below
        // index the bar by these positions.
        ASSERT_EQ(bar->GetCount(), static_cast<int>(std::size(kRows)) + 2);
        for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
            const Row& row = kRows[i];
            SCOPED_TRACE(row.command);
            const CMFCToolBarButton* button = bar->GetButton(i);
            EXPECT_EQ(button->GetRuntimeClass(), &CQuenryToolBarMenuButton::kRuntimeClass);
            EXPECT_EQ(button->m_strText, provided ? row.withShortcut : row.withoutShortcut);
        }
        // A marker in the middle of the text makes the registered class, sub-menus included.
        const int marked = static_cast<int>(std::size(kRows));
        EXPECT_EQ(bar->GetButton(marked)->GetRuntimeClass(), &RecordingItem::kRuntimeClass);
        EXPECT_EQ(bar->GetButton(marked + 1)->GetRuntimeClass(), &CQuenryToolBarMenuButton::kRuntimeClass);

        auto* more = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(marked + 1));
        ASSERT_NE(more, nullptr);
        // Opens the sub-menu through its button, without pointer input or a hover delay. Its popup
        // is fetched only after this call, and the next level is reached the same way from the
        // second popup's bar.
        ASSERT_TRUE(more->OpenPopupMenu(bar));
        CMFCPopupMenu* second = more->GetPopupMenu();
        // The sub-menu must be the program's popup too, not merely a library one, or the marker in
        // the next level would not be turned into its class.
        ASSERT_NE(dynamic_cast<CQuenryPopupMenu*>(second), nullptr);
        ASSERT_EQ(second->GetMenuBar()->GetCount(), 2);
        EXPECT_EQ(second->GetMenuBar()->GetButton(0)->GetRuntimeClass(), &RecordingItem::kRuntimeClass);
        auto* deeper = dynamic_cast<CMFCToolBarMenuButton*>(second->GetMenuBar()->GetButton(1));
        ASSERT_NE(deeper, nullptr);
        ASSERT_TRUE(deeper->OpenPopupMenu(second->GetMenuBar()));
        CMFCPopupMenu* third = deeper->GetPopupMenu();
        ASSERT_NE(dynamic_cast<CQuenryPopupMenu*>(third), nullptr);
        ASSERT_EQ(third->GetMenuBar()->GetCount(), 1);
        EXPECT_EQ(third->GetMenuBar()->GetButton(0)->GetRuntimeClass(), &RecordingItem::kRuntimeClass);
        // Ends the whole chain before the next pass, which has to fill a new bar under the other
        // provider answer.
        popup->CloseMenu(TRUE);
        qvtest::PumpWithPopups();
    }
}

TEST_F(PopupMenuInsertion, AClassThatCannotBeMadeRaisesTheInvalidArgumentErrorAndLeavesNoWindow)
{
    // Takes over the marker SetUp registered, so the item "Pick ... here" in the menu now asks for
    // a class that cannot make it.
    RegisterMenuButtonClass(L"# POPUP TEST ITEM #", &UncreatableItem::kRuntimeClass);
    // Counted before the popup is created, so the test's own frame is in both counts and only a
    // window left by the failed Create can make them differ.
    const int windows = TopLevelWindowCount();
    auto* popup = new CQuenryPopupMenu;
    EXPECT_THROW(popup->Create(m_frame, 60, 50, m_menu), std::invalid_argument);
    qvtest::PumpWithPopups();
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(TopLevelWindowCount(), windows);
    // TearDown does not undo registrations, so the creatable class is put back by hand.
    RegisterMenuButtonClass(L"# POPUP TEST ITEM #", &RecordingItem::kRuntimeClass);
}

TEST_F(PopupMenuInsertion, ACopyInsertedFarPastTheEndIsAppendedAsTheProgramsItem)
{
    auto* popup = Show(new CQuenryPopupMenu, m_menu);
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    const int count = bar->GetCount();
    // A library button on the stack: the bar must make its own item from it, of the program's
    // class, rather than keep this one.
    CMFCToolBarMenuButton source(kFirst, nullptr, -1, L"Appended\tF9");
    // The index needs more than 32 bits. Cut down to an int, 1 << 40 would become 0 and the item
    // would land at the front; instead it goes to the end, and the returned index equals the old
    // count. The cast comes before the shift because shifting a plain int by 40 is undefined.
    EXPECT_EQ(bar->InsertButton(source, static_cast<INT_PTR>(1) << 40), count);
    EXPECT_EQ(bar->GetButton(count)->m_strText, L"Appended");
    EXPECT_EQ(bar->GetButton(count)->GetRuntimeClass(), &CQuenryToolBarMenuButton::kRuntimeClass);
}

// --- Slots --------------------------------------------------------------------------------------------------

TEST_F(PopupMenuFixture, AfterStartUpTheLibrarysPopupsAreTheProgramsPopups)
{
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::PopupMenu), &CQuenryPopupMenu::kRuntimeClass);
    EXPECT_EQ(GetReplaceableClass(ReplaceableClass::ContextMenuPopup), &CQuenryPopupMenu::kRuntimeClass);

    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, kSecond, L"Inner");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kFirst, L"First");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Sub");
    CContextMenuManager manager;
    // Both flags start false, so a script that never runs, or finds no popup, fails the test
    // instead of passing unnoticed.
    bool tracked = false;
    bool subMenu = false;
    // TrackPopupMenu returns only when the menu has closed, so the popup can be examined only from
    // a script that runs meanwhile. The script must also close the popup to let the call return.
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        tracked = dynamic_cast<CQuenryPopupMenu*>(popup) != nullptr;
        if (popup != nullptr) {
            auto* item = dynamic_cast<CMFCToolBarMenuButton*>(popup->GetMenuBar()->GetButton(1));
            if (item != nullptr && item->OpenPopupMenu(popup->GetMenuBar()))
                subMenu = dynamic_cast<CQuenryPopupMenu*>(item->GetPopupMenu()) != nullptr;
            popup->CloseMenu(TRUE);
        }
    }});
    // Zero is the answer of a menu closed without a choice.
    EXPECT_EQ(manager.TrackPopupMenu(menu, 60, 50, m_frame), 0u);
    EXPECT_TRUE(tracked);
    EXPECT_TRUE(subMenu);

    // The items above are the program's, which open its popup whatever the slot holds; a menu
    // button of the class library (on a bar the program did not fill) opens the slot's class.
    CMFCToolBarMenuButton libraryButton(kFirst, nullptr, -1, L"Library");
    // This popup is never shown, so the test keeps the ownership and deletes it through the
    // unique_ptr.
    const std::unique_ptr<CMFCPopupMenu> fromLibraryButton(libraryButton.CreatePopupMenu());
    EXPECT_NE(dynamic_cast<CQuenryPopupMenu*>(fromLibraryButton.get()), nullptr);
}

TEST_F(PopupMenuFixture, TheWindowIsNamedForAutomationOnceCreated)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kFirst, L"First");
    auto* popup = new CQuenryPopupMenu;
    // The empty name beforehand shows that it is creating the window, not constructing the object,
    // that sets it.
    EXPECT_TRUE(popup->GetControlName().empty());
    ASSERT_EQ(Show(popup, menu), popup);
    EXPECT_EQ(popup->GetControlName(), L"IDR_POPUPMENU");
}

// --- Injected input --------------------------------------------------------------------------------------

class PopupMenuInput : public PopupMenuFixture {
protected:
    void SetUp() override
    {
        PopupMenuFixture::SetUp();
        m_menu.CreatePopupMenu();
        // The three items take indices 0 to 2, so the first custom item appended to this menu is
        // at index 3.
        m_menu.AppendMenu(MF_STRING, kFirst, L"First");
        m_menu.AppendMenu(MF_STRING | MF_CHECKED, kSecond, L"Second");
        m_menu.AppendMenu(MF_STRING | MF_CHECKED, kThird, L"Third");
        m_manager = std::make_unique<CContextMenuManager>();
    }
    // A popup opened at a point through the context-menu manager, made of the test's class.
    TestPopup* ShowThroughManager(HMENU menu, int choiceHeight, std::vector<UINT> customItems)
    {
        // Must be filled before ShowPopupMenu, which makes the popup through MakeConfiguredPopup;
        // that function can learn the settings only from here.
        s_next = {choiceHeight, std::move(customItems)};
        SetReplaceableClass(ReplaceableClass::ContextMenuPopup, &kConfiguredPopupClass);
        const BOOL shown = m_manager->ShowPopupMenu(menu, 60, 50, m_frame);
        // Put back before the result is looked at, so that a popup that failed to open does not
        // leave the test's class in the slot for later menus.
        SetReplaceableClass(ReplaceableClass::ContextMenuPopup, &CQuenryPopupMenu::kRuntimeClass);
        if (!shown)
            return nullptr;
        qvtest::PumpWithPopups();
        // Also nullptr when pumping closed the popup or when the active one is of another class.
        return dynamic_cast<TestPopup*>(CMFCPopupMenu::GetActiveMenu());
    }
    // The test menu with its fourth item a recording custom item that may or may not send and
    // may close the chain before its command goes.
    TestPopup* ShowWithRecordingItem(bool canSend, bool closeChainBeforeSend)
    {
        RecordingItem::Reset();
        // Set after Reset, which would turn both flags back to their defaults.
        RecordingItem::s_canSend = canSend;
        RecordingItem::s_closeChainBeforeSend = closeChainBeforeSend;
        m_frame->commands.clear();
        return ShowThroughManager(m_menu, 0, {kFirst + 10});
    }
    // Whether a popup was still open; closes it, so the next case starts from none.
    static bool CloseWhatIsOpen()
    {
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        if (active != nullptr)
            active->CloseMenu(TRUE);
        qvtest::PumpWithPopups();
        // The popup may be deleted by now; the old pointer is only tested against null.
        return active != nullptr;
    }

    struct NextPopup {
        int choiceHeight;
        std::vector<UINT> customItems;
    };
    static inline NextPopup s_next;
    // Fills in the settings before handing the popup over, because InitMenuBar reads them while
    // the popup is being created. The caller owns the result.
    static CObject* MakeConfiguredPopup()
    {
        auto* popup = new TestPopup;
        popup->choiceHeight = s_next.choiceHeight;
        popup->customItems = s_next.customItems;
        return popup;
    }
    // Pairs the factory with CQuenryPopupMenu as the base class, so making an object from the slot
    // runs MakeConfiguredPopup.
    static inline const CRuntimeClass kConfiguredPopupClass{"PopupMenuTestsConfiguredPopup",
                                                            &CQuenryPopupMenu::kRuntimeClass, &MakeConfiguredPopup};

    CMenu m_menu;
    std::unique_ptr<CContextMenuManager> m_manager;
};

TEST_F(PopupMenuInput, AChoiceListHighlightsItsFirstCheckedItemAndScrollsWithinItsHeight)
{
    CMenu longMenu;
    longMenu.CreatePopupMenu();
    // Items 7 and 9 are both checked, so a highlight at 7 shows that the first checked one wins.
    for (UINT i = 0; i < 60; ++i)
        longMenu.AppendMenu(MF_STRING | (i == 7 || i == 9 ? MF_CHECKED : 0), ID_CHOICE_FIRST + i,
                            (L"Choice " + std::to_wstring(i)).c_str());
    // The limit is in screen pixels, so it is scaled like the rest of the interface; the 60 items
    // do not fit within it and the popup has to scroll.
    const int height = static_cast<int>(300 * GetGlobalData().GetInterfaceScale());
    TestPopup* popup = ShowThroughManager(longMenu, height, {});
    ASSERT_NE(popup, nullptr);
    auto& bar = popup->GetQuenryMenuBar();
    EXPECT_EQ(bar.GetHighlightedButtonIndex(), 7);
    EXPECT_TRUE(bar.m_bDefaultItem);
    EXPECT_TRUE(bar.m_bDisableSideBarInXPMode);
    EXPECT_TRUE(popup->IsScrollable());
    EXPECT_TRUE(popup->IsScrolling());
    CRect rect;
    popup->GetWindowRect(&rect);
    EXPECT_LE(rect.Height(), height);
    // A choice list stays in one column and scrolls, where the 80-item menu of PopupMenuLayout
    // breaks into several.
    EXPECT_EQ(bar.GetColumnPositions().size(), 1u);
    // Every prompt of a choice list is the idle one.
    ASSERT_FALSE(m_frame->prompts.empty());
    EXPECT_EQ(m_frame->prompts.back(), AFX_IDS_IDLEMESSAGE);
}

TEST_F(PopupMenuInput, LeavingWithTheMouseKeepsAChoiceListsHighlightAndTellsEachCustomItemOnce)
{
    // Two custom items after the menu's three, at indices 3 and 4; the -1 turns the choice list on
    // without a height in pixels.
    TestPopup* popup = ShowThroughManager(m_menu, -1, {kFirst + 10, kFirst + 11});
    ASSERT_NE(popup, nullptr);
    auto& bar = popup->GetQuenryMenuBar();
    ASSERT_EQ(bar.GetCount(), 5);
    MovePointer(qvtest::ItemCentreOf(popup, 3));
    EXPECT_EQ(bar.GetHighlightedButtonIndex(), 3);
    EXPECT_EQ(RecordingItem::s_moves, 1);
    // Far from the popup, which opened at (60, 50), but still on the monitor.
    MovePointer(POINT{900, 700});
    EXPECT_EQ(bar.GetHighlightedButtonIndex(), 3);
    // Item 4 was never under the pointer, yet it is told as well: leaving the bar is announced to
    // its custom items, not just to the highlighted one.
    for (int i : {3, 4}) {
        SCOPED_TRACE(i);
        auto* item = dynamic_cast<RecordingItem*>(bar.GetButton(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->leaves, 1);
    }
    // The library's own leaving does not run in the program's bars at all: outside a choice list
    // too the highlight stays.
    popup->CloseMenu(TRUE);
    qvtest::PumpWithPopups();
    TestPopup* plain = ShowThroughManager(m_menu, 0, {});
    ASSERT_NE(plain, nullptr);
    MovePointer(qvtest::ItemCentreOf(plain, 1));
    EXPECT_EQ(plain->GetQuenryMenuBar().GetHighlightedButtonIndex(), 1);
    MovePointer(POINT{900, 700});
    EXPECT_EQ(plain->GetQuenryMenuBar().GetHighlightedButtonIndex(), 1);
}

TEST_F(PopupMenuInput, AKeyOverAOneItemPopupWithNothingHighlightedReachesThatItem)
{
    // The menu's items removed again: a bar of one custom item.
    TestPopup* popup = ShowThroughManager(m_menu, 0, {kFirst + 10});
    ASSERT_NE(popup, nullptr);
    auto& bar = popup->GetQuenryMenuBar();
    // Removing index 0 three times leaves the custom item, which was appended last.
    while (bar.GetCount() > 1)
        ASSERT_TRUE(bar.RemoveButton(0));
    // The precondition of this test: with a highlight, the key would reach the item for that
    // reason and prove nothing about a lone item.
    ASSERT_EQ(bar.GetHighlightedButtonIndex(), -1);
    RecordingItem::s_handleKeys = true;
    qvtest::InjectKey('Q');
    qvtest::PumpWithPopups();
    EXPECT_EQ(RecordingItem::s_keys, std::vector<UINT>{'Q'});
    // An item that does not handle the key leaves it to the bar: Escape closes the popup.
    RecordingItem::s_handleKeys = false;
    qvtest::InjectKey(VK_ESCAPE);
    qvtest::PumpWithPopups();
    // The item was asked about Escape too, before the bar acted on it.
    EXPECT_EQ(RecordingItem::s_keys.size(), 2u);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenuInput, AKeyWhoseItemClosesTheChainGoesNoFurther)
{
    TestPopup* popup = ShowThroughManager(m_menu, 0, {kFirst + 10});
    ASSERT_NE(popup, nullptr);
    // Highlights the custom item so that it is the one to receive the key.
    MovePointer(qvtest::ItemCentreOf(popup, 3));
    ASSERT_EQ(popup->GetQuenryMenuBar().GetHighlightedButtonIndex(), 3);
    // The item does not handle the key, but its popup and bar are gone: the bar's own key
    // handling must not run on them.
    RecordingItem::s_closeChainOnKey = true;
    // `popup` points to a closed popup once this key has been pumped, so the checks below read
    // only static state.
    qvtest::InjectKey(VK_DOWN);
    qvtest::PumpWithPopups();
    EXPECT_EQ(RecordingItem::s_keys, std::vector<UINT>{VK_DOWN});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(PopupMenuInput, AKeyGoesToTheHighlightedCustomItemAndAHandledOneIsConsumed)
{
    TestPopup* popup = ShowThroughManager(m_menu, 0, {kFirst + 10});
    ASSERT_NE(popup, nullptr);
    auto& bar = popup->GetQuenryMenuBar();
    MovePointer(qvtest::ItemCentreOf(popup, 0));
    // Over a plain item the key is the bar's: no item hears it.
    qvtest::InjectKey(VK_END);
    qvtest::PumpWithPopups();
    EXPECT_TRUE(RecordingItem::s_keys.empty());
    // End took the highlight from item 0 to the last of the four items, which shows that the bar
    // itself handled the key.
    EXPECT_EQ(bar.GetHighlightedButtonIndex(), 3);
    RecordingItem::s_handleKeys = true;
    qvtest::InjectKey(VK_HOME);
    qvtest::PumpWithPopups();
    EXPECT_EQ(RecordingItem::s_keys, std::vector<UINT>{VK_HOME});
    // Home would otherwise move the highlight off the last item; that it stays at 3 shows the bar
    // never saw the handled key.
    EXPECT_EQ(bar.GetHighlightedButtonIndex(), 3);
}

TEST_F(PopupMenuInput, CommandsOfCustomItems)
{
    struct Case {
        const char* what;
        bool canSend;
        bool closeChain;
        int beforeSend;
        bool commandSent;
        bool stillOpen;
    };
    // The order under test is CanSendCommand, then OnBeforeSendCommand, then the command. A
    // refusal at the first step leaves the popup open; a chain closed in the second sends nothing,
    // although the hook answers TRUE.
    const Case cases[] = {
        {"an item that may not send sends nothing and is not asked", false, false, 0, false, true},
        {"an item that closes the chain itself sends nothing", true, true, 1, false, false},
        {"an item acts, then its command goes and the chain closes", true, false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPopup* popup = ShowWithRecordingItem(c.canSend, c.closeChain);
        ASSERT_NE(popup, nullptr);
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 3));
        qvtest::PumpWithPopups();
        EXPECT_EQ(RecordingItem::s_beforeSend, c.beforeSend);
        EXPECT_EQ(m_frame->commands.size(), c.commandSent ? 1u : 0u);
        // The EXPECT above does not stop the test, so the list is checked again before front() is
        // called on it.
        if (c.commandSent && !m_frame->commands.empty()) {
            EXPECT_EQ(m_frame->commands.front(), kFirst + 10);
        }
        EXPECT_EQ(CloseWhatIsOpen(), c.stillOpen);
    }
}

// What the bar answers the popup that asks it to send an item's command: an item whose own
// action closed the chain has been handled, and nothing of the gone bar may run after it.
TEST_F(PopupMenuInput, SendingACustomItemsCommandAnswersWhetherItWasHandled)
{
    struct Case {
        const char* what;
        bool canSend;
        bool closeChain;
        BOOL answer;
        bool stillOpen;
    };
    // TRUE stands for handled, not for sent: the item that closes the chain answers TRUE although
    // no command reaches the frame.
    const Case cases[] = {
        {"an item that may not send", false, false, FALSE, true},
        {"an item that closes the chain itself", true, true, TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPopup* popup = ShowWithRecordingItem(c.canSend, c.closeChain);
        ASSERT_NE(popup, nullptr);
        CQuenryPopupMenuBar& bar = popup->GetQuenryMenuBar();
        // Called directly rather than by a click, to see the answer itself. In the second case the
        // call ends with the bar deleted, so `bar` and `popup` must not be used after it.
        EXPECT_EQ(bar.OnSendCommand(bar.GetButton(3)), c.answer);
        qvtest::PumpWithPopups();
        EXPECT_TRUE(m_frame->commands.empty());
        EXPECT_EQ(CloseWhatIsOpen(), c.stillOpen);
    }
}

TEST_F(PopupMenuInput, AChoiceItemShowsTheIdlePromptAndOtherItemsTheirOwn)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kFirst, L"Plain");
    menu.AppendMenu(MF_STRING, ID_CHOICE_FIRST, L"Choice");
    menu.AppendMenu(MF_STRING, ID_CHOICE_DEFAULT, L"Default choice");
    menu.AppendMenu(MF_STRING, ID_CHOICE_LAST, L"Last choice");
    menu.AppendMenu(MF_STRING, ID_CHOICE_LAST + 1, L"Past the choices");
    // Opened without the choice list mode, so the idle prompt here can come only from an item's
    // command id.
    TestPopup* popup = ShowThroughManager(menu, 0, {});
    ASSERT_NE(popup, nullptr);
    // The first, default and last choice ids all give the idle prompt, while the id one past the
    // last gives its own, so the upper end of the range is inclusive.
    const UINT expected[] = {kFirst, AFX_IDS_IDLEMESSAGE, AFX_IDS_IDLEMESSAGE, AFX_IDS_IDLEMESSAGE, ID_CHOICE_LAST + 1};
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        MovePointer(qvtest::ItemCentreOf(popup, i));
        // An ASSERT, because the last prompt says nothing about item i unless that item is the
        // highlighted one.
        ASSERT_EQ(popup->GetQuenryMenuBar().GetHighlightedButtonIndex(), i);
        ASSERT_FALSE(m_frame->prompts.empty());
        EXPECT_EQ(m_frame->prompts.back(), expected[i]);
    }
}

TEST(PopupMenuChoiceList, LosingTheHotItemKeepsTheLastHotElseTheLastCheckedHighlighted)
{
    struct Case {
        const char* what;
        BOOL defaultItem;
        int hotBefore; // -1: none was hot
        int expected;
    };
    // Items 1 and 2 of four are checked. With none hot before, the highlight goes to 2, the last
    // checked, whereas an opening choice list picks the first.
    const Case cases[] = {
        {"a choice list keeps the item last hot", TRUE, 0, 0},
        {"a choice list with none hot takes the last checked item", TRUE, -1, 2},
        {"another bar gets no highlight from it", FALSE, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar has no window here; OnChangeHot is called directly in place of pointer input.
        CQuenryPopupMenuBar bar;
        for (int i = 0; i < 4; ++i) {
            auto* item = new CQuenryToolBarMenuButton;
            item->m_nID = kFirst + static_cast<UINT>(i);
            item->SetStyle(i == 1 || i == 2 ? TBBS_CHECKED : 0);
            ASSERT_EQ(bar.InsertButton(item), i);
        }
        // Sets by hand the flag that a shown choice list has on, since it alone decides whether
        // the highlight is kept.
        bar.m_bDefaultItem = c.defaultItem;
        if (c.hotBefore >= 0)
            bar.OnChangeHot(c.hotBefore);
        // -1 means that no item is hot any more, the moment at which the highlight would otherwise
        // be lost.
        bar.OnChangeHot(-1);
        EXPECT_EQ(bar.GetHighlightedButtonIndex(), c.expected);
    }
}

// --- Columns and width -------------------------------------------------------------------------------------

class PopupMenuLayout : public PopupMenuFixture {
protected:
    void SetUp() override
    {
        PopupMenuFixture::SetUp();
        m_long.CreatePopupMenu();
        // The items share one command, since only their number matters: 80 rows would fit one
        // column of the 768-pixel monitor only if each were under 10 pixels high.
        for (int i = 0; i < 80; ++i)
            m_long.AppendMenu(MF_STRING, kFirst, (L"Item " + std::to_wstring(i)).c_str());
        m_short.CreatePopupMenu();
        m_short.AppendMenu(MF_STRING, kFirst, L"A rather long item text to widen the popup");
        m_short.AppendMenu(MF_STRING, kSecond, L"B");
    }
    CMenu m_long;
    CMenu m_short;
};

TEST_F(PopupMenuLayout, ALongMenuMakesColumnsWithASeparatorBeforeEachNextColumn)
{
    CQuenryPopupMenu* popup = Show(new CQuenryPopupMenu, m_long);
    ASSERT_NE(popup, nullptr);
    auto& bar = popup->GetQuenryMenuBar();
    const std::vector<int> columns = bar.GetColumnPositions();
    ASSERT_GE(columns.size(), 2u);
    // Popup and bar are separate windows, and both must have painted before the screenshot and the
    // pixels are read.
    popup->UpdateWindow();
    bar.UpdateWindow();
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("popup-menu-columns.png"), error)) << error;
    CRect client;
    bar.GetClientRect(&client);
    const CGlobalData& data = GetGlobalData();
    // The look's vertical separator, centred in 4 pixels from one pixel left of the column end:
    // its shadow and light lines, at the top, in the middle and at the bottom of the bar.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        // For a column ending at 120 the 4-pixel strip starts at 119, so its centre puts the
        // shadow line at 121 and the light line at 122.
        const int x = columns[i] - 1 + 2;
        // `bottom` is exclusive, so the last row of pixels is at bottom - 1.
        for (const int y : {client.top, client.Height() / 2, client.bottom - 1}) {
            SCOPED_TRACE(y);
            // Each entry is the right end of a column. The last one closes the bar with no column
            // after it, so it gets no separator, and its pixel is checked only if it lies within
            // the client area.
            if (i + 1 < columns.size()) {
                EXPECT_EQ(uitest::FramedClientPixel(*popup, bar, POINT{x, y}), data.clrBarShadow);
                EXPECT_EQ(uitest::FramedClientPixel(*popup, bar, POINT{x + 1, y}), data.clrBarHilite);
            } else if (x < client.right) {
                EXPECT_NE(uitest::FramedClientPixel(*popup, bar, POINT{x, y}), data.clrBarShadow);
            }
        }
    }
}

TEST_F(PopupMenuLayout, AFixedPopupWidthHoldsWhateverTheTextsAndMinusOneIsTheNaturalWidth)
{
    CQuenryPopupMenu* natural = Show(new CQuenryPopupMenu, m_short);
    ASSERT_NE(natural, nullptr);
    CRect naturalRect;
    natural->GetWindowRect(&naturalRect);
    natural->CloseMenu();
    qvtest::PumpWithPopups();
    // If the natural width happened to be 200, the fixed case below could not be told from the
    // natural one.
    ASSERT_NE(naturalRect.Width(), 200);

    for (const int width : {200, -1}) {
        SCOPED_TRACE(width);
        auto* popup = new CQuenryPopupMenu;
        // Set before the popup is created, since the window takes its size from it then.
        popup->GetQuenryMenuBar().SetPopupMenuWidth(width);
        ASSERT_EQ(Show(popup, m_short), popup);
        CRect rect;
        popup->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), width == -1 ? naturalRect.Width() : width);
        popup->CloseMenu();
        qvtest::PumpWithPopups();
    }
}

TEST_F(PopupMenuLayout, FixedRowHeightAndColumnWidthReplaceTheLibrarysOnes)
{
    CQuenryPopupMenuBar bar;
    const int rowHeight = bar.GetRowHeight();
    bar.m_nRowHeight = rowHeight + 9;
    bar.m_nColumnWidth = 77;
    EXPECT_EQ(bar.GetRowHeight(), rowHeight + 9);
    EXPECT_EQ(bar.GetColumnWidth(), 77);
    // With -1 the bar goes back to the height it works out itself, here the one read at the start.
    bar.m_nRowHeight = -1;
    EXPECT_EQ(bar.GetRowHeight(), rowHeight);
}

TEST_F(PopupMenuLayout, AFixedRowHeightLaysOutEveryItemThatHigh)
{
    auto* popup = new CQuenryPopupMenu;
    auto& bar = popup->GetQuenryMenuBar();
    // Read while no fixed height is set, since afterwards GetRowHeight answers the fixed one. The
    // added 17 keeps the two apart, so an ignored setting would show in the item rectangles.
    const int fixed = bar.GetRowHeight() + 17;
    bar.m_nRowHeight = fixed;
    ASSERT_EQ(Show(popup, m_short), popup);
    ASSERT_EQ(bar.GetCount(), 2);
    for (int i = 0; i < bar.GetCount(); ++i) {
        SCOPED_TRACE(i);
        CRect item;
        bar.GetItemRect(i, &item);
        EXPECT_EQ(item.Height(), fixed);
    }
}

} // namespace popupmenutests
