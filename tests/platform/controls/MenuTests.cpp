// Menu objects: loading from a pack, changing items by position and by command, item
// information, radio items and their bullet, the system menu and malformed templates.
#include "platform/controls/MenuFunctions.h"

#include "platform/base/LastError.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The menu as one line: "Open(101)" for a command, "Save(102 g)" with its states (g greyed,
// c checked, d default, r radio), "-" for a separator and "Recent[One(111) Two(112 c)]" for a submenu.
std::wstring Describe(HMENU menu)
{
    // Walks the items by position and calls itself for submenus, so one string comparison checks
    // order, texts, commands and states of a whole menu tree at once.
    std::wstring out;
    const int count = GetMenuItemCount(menu);
    for (int index = 0; index < count; ++index) {
        if (!out.empty())
            out += L' ';
        const UINT state = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
        // Tested first because a separator has neither label nor command worth printing; it
        // becomes a bare dash.
        if ((state & MF_SEPARATOR) != 0) {
            out += L'-';
            continue;
        }
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        std::wstring label = text;
        // Drops the mnemonic mark and the shortcut after the tab: "&Open\tCtrl+O" becomes "Open".
        // Without a tab, find gives npos and substr keeps the whole label.
        std::erase(label, L'&');
        label = label.substr(0, label.find(L'\t'));
        out += label;
        // An item that opens a submenu is printed with its contents in place of a command and
        // states, so a greyed or checked submenu item looks like a plain one here.
        if (const HMENU sub = GetSubMenu(menu, index)) {
            out += L'[' + Describe(sub) + L']';
            continue;
        }
        out += L'(' + std::to_wstring(GetMenuItemID(menu, index));
        // The states are added in the fixed order g, r, c, d. Expected strings must use that order
        // too, as in "Two(302 r c)".
        if ((state & MF_GRAYED) != 0)
            out += L" g";
        if ((state & MFT_RADIOCHECK) != 0)
            out += L" r";
        if ((state & MF_CHECKED) != 0)
            out += L" c";
        if ((state & MF_DEFAULT) != 0)
            out += L" d";
        out += L')';
    }
    return out;
}

// The file pop-up of the test pack's menu 200.
class LoadedMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(200));
        ASSERT_NE(m_menu, nullptr);
        // The loaded menu has a single entry, and the tests work on the pop-up beneath it. This
        // handle belongs to m_menu and is never destroyed on its own.
        m_file = GetSubMenu(m_menu, 0);
        ASSERT_NE(m_file, nullptr);
    }
    // Also frees the file pop-up and the submenus still attached. A test that destroys m_menu
    // itself must leave another menu in its place.
    void TearDown() override { DestroyMenu(m_menu); }

    HMENU m_menu = nullptr;
    HMENU m_file = nullptr;
};

TEST_F(LoadedMenu, LoadsTheItemsTextsAndStatesOfThePack)
{
    EXPECT_EQ(GetMenuItemCount(m_menu), 1);
    EXPECT_EQ(Describe(m_file), L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)");
    wchar_t text[32] = {};
    GetMenuStringW(m_file, 0, text, 32, MF_BYPOSITION);
    // The raw text still has the mnemonic mark and the shortcut that Describe strips, so they are
    // checked here.
    EXPECT_STREQ(text, L"&Open\tCtrl+O");
    EXPECT_EQ(GetMenuItemID(m_file, 2), static_cast<UINT>(-1));   // a submenu item has no command
}

// One edit of the file pop-up: the call to make, the result it must return and the description of
// the pop-up afterwards. Failing edits expect the unchanged description, which proves that they
// left nothing half done.
struct EditCase {
    const char* name;
    std::function<BOOL(HMENU file)> edit;
    BOOL answer;
    const wchar_t* after;
};

TEST_F(LoadedMenu, ChangesItemsByPositionAndByCommand)
{
    // Positions count from 0 and include the separator: Open 0, Save 1, Recent 2, separator 3,
    // Exit 4. So 5 is the first position out of range. Commands are also looked for in the
    // submenu, which is why 111 and 112 can be reached through the file pop-up. The check and
    // enable cases compare the returned previous state, since those two functions do not answer
    // with plain success.
    const EditCase cases[] = {
        {"append", [](HMENU f) { return AppendMenuW(f, MF_STRING | MF_CHECKED, 104, L"Print"); }, TRUE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103) Print(104 c)"},
        {"insert by position", [](HMENU f) { return InsertMenuW(f, 1, MF_BYPOSITION, 105, L"New"); }, TRUE,
         L"Open(101) New(105) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"insert past the end appends", [](HMENU f) { return InsertMenuW(f, 99, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); },
         TRUE, L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103) -"},
        {"insert by command goes into the submenu", [](HMENU f) { return InsertMenuW(f, 112, MF_BYCOMMAND, 113, L"Three"); },
         TRUE, L"Open(101) Save(102 g) Recent[One(111) Three(113) Two(112 c)] - Exit(103)"},
        {"insert before an unknown command fails", [](HMENU f) { return InsertMenuW(f, 999, MF_BYCOMMAND, 1, L"X"); },
         FALSE, L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"modify by position", [](HMENU f) { return ModifyMenuW(f, 0, MF_BYPOSITION | MF_GRAYED, 106, L"Load"); }, TRUE,
         L"Load(106 g) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"modify by command", [](HMENU f) { return ModifyMenuW(f, 111, MF_BYCOMMAND | MF_CHECKED, 111, L"First"); },
         TRUE, L"Open(101) Save(102 g) Recent[First(111 c) Two(112 c)] - Exit(103)"},
        {"modify out of range fails", [](HMENU f) { return ModifyMenuW(f, 5, MF_BYPOSITION, 1, L"X"); }, FALSE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"remove by position", [](HMENU f) { return RemoveMenu(f, 3, MF_BYPOSITION); }, TRUE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] Exit(103)"},
        {"remove by command", [](HMENU f) { return RemoveMenu(f, 112, MF_BYCOMMAND); }, TRUE,
         L"Open(101) Save(102 g) Recent[One(111)] - Exit(103)"},
        {"remove an unknown command fails", [](HMENU f) { return RemoveMenu(f, 998, MF_BYCOMMAND); }, FALSE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"delete by position", [](HMENU f) { return DeleteMenu(f, 0, MF_BYPOSITION); }, TRUE,
         L"Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"delete by command", [](HMENU f) { return DeleteMenu(f, 103, MF_BYCOMMAND); }, TRUE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] -"},
        {"delete out of range fails", [](HMENU f) { return DeleteMenu(f, 5, MF_BYPOSITION); }, FALSE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"check by command", [](HMENU f) { return static_cast<BOOL>(CheckMenuItem(f, 103, MF_CHECKED) == MF_UNCHECKED); },
         TRUE, L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103 c)"},
        {"enable by position", [](HMENU f) { return static_cast<BOOL>(EnableMenuItem(f, 1, MF_BYPOSITION | MF_ENABLED) == MF_GRAYED); },
         TRUE, L"Open(101) Save(102) Recent[One(111) Two(112 c)] - Exit(103)"},
        {"default by command", [](HMENU f) { return SetMenuDefaultItem(f, 103, FALSE); }, TRUE,
         L"Open(101) Save(102 g) Recent[One(111) Two(112 c)] - Exit(103 d)"},
    };
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new copy is loaded for each case, so edits do not add up and every expected string
        // starts from the same menu. The fixture's own menu is left alone.
        const HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(200));
        const HMENU file = GetSubMenu(menu, 0);
        EXPECT_EQ(test.edit(file), test.answer);
        EXPECT_EQ(Describe(file), test.after);
        DestroyMenu(menu);
    }
}

TEST_F(LoadedMenu, RemoveKeepsThePopupAliveAndDeleteDestroysIt)
{
    // The handle must be fetched while the item is still there, because after the removal no
    // position leads to it.
    const HMENU recent = GetSubMenu(m_file, 2);
    // Removing detaches the submenu without destroying it, so from here until it is appended again
    // it belongs to the test.
    ASSERT_TRUE(RemoveMenu(m_file, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent));
    EXPECT_EQ(Describe(recent), L"One(111) Two(112 c)");
    ASSERT_TRUE(AppendMenuW(m_file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Again"));
    // Four items are left after the removal and the append makes five, so the submenu is now at
    // position 4, not at its old position 2.
    ASSERT_TRUE(DeleteMenu(m_file, GetMenuItemCount(m_file) - 1, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent));
    // Destroying the menu takes the submenus still in it along.
    DestroyMenu(m_menu);
    EXPECT_FALSE(IsMenu(m_file));
    // Tear-down destroys m_menu unconditionally, so it is given a live handle in place of the one
    // destroyed above.
    m_menu = CreateMenu();
}

TEST_F(LoadedMenu, ItemInformationReadsAndChangesTheItem)
{
    wchar_t text[32] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
    info.dwTypeData = text;
    // On the way in, cch is the room in the buffer; on the way out it is the length of the text
    // without its ending 0, which for "&Save" is 5.
    info.cch = 32;
    // TRUE makes the number a position and FALSE makes it a command, here and in the other item
    // information calls.
    ASSERT_TRUE(GetMenuItemInfoW(m_file, 1, TRUE, &info));
    EXPECT_EQ(info.wID, 102u);
    EXPECT_STREQ(text, L"&Save");
    EXPECT_EQ(info.cch, 5u);
    EXPECT_EQ(info.fState & MFS_GRAYED, MFS_GRAYED);
    EXPECT_EQ(info.hSubMenu, nullptr);
    EXPECT_EQ(info.fType, MFT_STRING);

    MENUITEMINFOW change{};
    change.cbSize = sizeof change;
    change.fMask = MIIM_STATE | MIIM_STRING;
    // The given states replace the old ones as a whole. MFS_GRAYED is not among them, so the item
    // loses its "g" and "Save(102 g)" turns into "Keep(102 c d)".
    change.fState = MFS_CHECKED | MFS_DEFAULT;
    change.dwTypeData = const_cast<LPWSTR>(L"Keep");
    ASSERT_TRUE(SetMenuItemInfoW(m_file, 102, FALSE, &change));
    EXPECT_EQ(Describe(m_file), L"Open(101) Keep(102 c d) Recent[One(111) Two(112 c)] - Exit(103)");
    // The same default item is asked for in both ways: TRUE answers with its position, 1, and
    // FALSE with its command, 102.
    EXPECT_EQ(GetMenuDefaultItem(m_file, TRUE, 0), 1u);
    EXPECT_EQ(GetMenuDefaultItem(m_file, FALSE, 0), 102u);

    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 121, L"Inner");
    MENUITEMINFOW insert{};
    insert.cbSize = sizeof insert;
    insert.fMask = MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    insert.wID = 120;
    // Once inserted, the submenu belongs to m_file and goes with it in tear-down, so the test does
    // not destroy it.
    insert.hSubMenu = sub;
    insert.dwTypeData = const_cast<LPWSTR>(L"More");
    ASSERT_TRUE(InsertMenuItemW(m_file, 0, TRUE, &insert));
    EXPECT_EQ(Describe(m_file), L"More[Inner(121)] Open(101) Keep(102 c d) Recent[One(111) Two(112 c)] - Exit(103)");
    // The default item stays on its item when items are inserted before it.
    EXPECT_EQ(GetMenuDefaultItem(m_file, FALSE, 0), 102u);
}

// The check images are kept with their item: set by position, by command and with the item
// information, answered by the item information, kept when the item is changed and when items
// are inserted before it. Any value stands for a bitmap here: the menu never draws or frees it.
TEST_F(LoadedMenu, CheckImagesStayWithTheirItem)
{
    const auto bitmap = [](std::uintptr_t value) { return reinterpret_cast<HBITMAP>(value); };
    // Answers checked first, then unchecked. SetMenuItemBitmaps takes them the other way round, so
    // setting (0x20, 0x10) is read back as (0x10, 0x20).
    const auto images = [](HMENU menu, UINT item, BOOL byPosition) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_CHECKMARKS;
        EXPECT_TRUE(GetMenuItemInfoW(menu, item, byPosition, &info));
        return std::pair{info.hbmpChecked, info.hbmpUnchecked};
    };
    ASSERT_TRUE(SetMenuItemBitmaps(m_file, 0, MF_BYPOSITION, bitmap(0x20), bitmap(0x10)));
    EXPECT_EQ(images(m_file, 101, FALSE), std::pair(bitmap(0x10), bitmap(0x20)));
    // By command, into the submenu.
    ASSERT_TRUE(SetMenuItemBitmaps(m_file, 112, MF_BYCOMMAND, nullptr, bitmap(0x30)));
    // The unchecked image was passed as null, so only the checked one is present.
    EXPECT_EQ(images(m_file, 112, FALSE), std::pair(bitmap(0x30), HBITMAP{}));
    EXPECT_FALSE(SetMenuItemBitmaps(m_file, 999, MF_BYCOMMAND, nullptr, bitmap(0x30)));

    // Changes the command from 101 to 105 along with the text, so the images must follow the item
    // and not its old command.
    ASSERT_TRUE(ModifyMenuW(m_file, 0, MF_BYPOSITION | MF_STRING, 105, L"Other"));
    EXPECT_EQ(images(m_file, 105, FALSE), std::pair(bitmap(0x10), bitmap(0x20)));

    MENUITEMINFOW insert{};
    insert.cbSize = sizeof insert;
    insert.fMask = MIIM_ID | MIIM_STRING | MIIM_CHECKMARKS;
    insert.wID = 130;
    insert.dwTypeData = const_cast<LPWSTR>(L"Dot");
    // Only the checked image is filled in. The zeroed structure leaves the unchecked one null, and
    // the lookups below expect exactly that.
    insert.hbmpChecked = bitmap(0x40);
    ASSERT_TRUE(InsertMenuItemW(m_file, 0, TRUE, &insert));
    EXPECT_EQ(images(m_file, 0, TRUE), std::pair(bitmap(0x40), HBITMAP{}));
    // The insertion at 0 moved the item with command 105 to position 1, and its images moved
    // along.
    EXPECT_EQ(images(m_file, 1, TRUE), std::pair(bitmap(0x10), bitmap(0x20)));
    // Before the item of a command, in the submenu that holds it.
    insert.wID = 131;
    insert.hbmpChecked = bitmap(0x50);
    // The structure is used again with a new command and image. FALSE makes 112 a command, so the
    // new item lands in the Recent submenu directly before it, and 112 must keep its own image.
    ASSERT_TRUE(InsertMenuItemW(m_file, 112, FALSE, &insert));
    EXPECT_EQ(images(m_file, 131, FALSE), std::pair(bitmap(0x50), HBITMAP{}));
    EXPECT_EQ(images(m_file, 112, FALSE), std::pair(bitmap(0x30), HBITMAP{}));

    MENUITEMINFOW clear{};
    clear.cbSize = sizeof clear;
    // With the mask set, two null images mean "clear both"; without the mask the images would not
    // be touched.
    clear.fMask = MIIM_CHECKMARKS;
    ASSERT_TRUE(SetMenuItemInfoW(m_file, 112, FALSE, &clear));
    EXPECT_EQ(images(m_file, 112, FALSE), std::pair(HBITMAP{}, HBITMAP{}));
}

// The radio group: four commands, a separator among them and a submenu, the last command
// checked with the plain check mark.
class RadioMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Positions in the finished menu: One 0, Two 1, separator 2, Three 3, Four 4, Sub 5. The
        // cases by position depend on this order.
        m_menu = CreatePopupMenu();
        m_sub = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(m_sub, MF_STRING, 305, L"Five"));
        ASSERT_TRUE(AppendMenuW(m_menu, MF_STRING, 301, L"One"));
        ASSERT_TRUE(AppendMenuW(m_menu, MF_STRING, 302, L"Two"));
        ASSERT_TRUE(AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuW(m_menu, MF_STRING, 303, L"Three"));
        ASSERT_TRUE(AppendMenuW(m_menu, MF_STRING | MF_CHECKED, 304, L"Four"));
        // From here m_sub belongs to m_menu, which is why tear-down destroys only the outer menu.
        ASSERT_TRUE(AppendMenuW(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_sub), L"Sub"));
    }
    void TearDown() override { DestroyMenu(m_menu); }

    UINT Type(UINT item, BOOL byPosition) const
    {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        // A failed lookup would leave fType at 0, which equals MFT_STRING, so the success of the
        // call has to be checked separately.
        EXPECT_TRUE(GetMenuItemInfoW(m_menu, item, byPosition, &info));
        return info.fType;
    }

    HMENU m_menu = nullptr;
    HMENU m_sub = nullptr;
};

TEST_F(RadioMenu, CheckRadioItemMarksOneAndClearsTheRestOfItsGroup)
{
    // Also the expected result of the failing calls: when the item to check is not found, no other
    // item of the range may lose its check or gain the radio type.
    const std::wstring untouched = L"One(301) Two(302) - Three(303) Four(304 c) Sub[Five(305)]";
    struct Case {
        const char* name;
        UINT first;
        UINT last;
        UINT check;
        UINT flags;
        BOOL result;
        std::wstring after;
    };
    // Items in the range become radio items and only the chosen one is checked. With 302 to 399
    // and 303 chosen, Two, Three and Four turn radio, Four loses its check and One stays plain.
    // With 301 to 305 and 305 chosen, the item is found in the submenu, so the group is taken from
    // there: the outer commands 301 to 304 stay as they were although their numbers lie in the
    // range.
    const Case cases[] = {
        {"by command, the whole group", 301, 304, 302, MF_BYCOMMAND, TRUE,
         L"One(301 r) Two(302 r c) - Three(303 r) Four(304 r) Sub[Five(305)]"},
        {"by command, a range of ids none of the menu ends", 302, 399, 303, MF_BYCOMMAND, TRUE,
         L"One(301) Two(302 r) - Three(303 r c) Four(304 r) Sub[Five(305)]"},
        {"by command, items outside the range keep their check", 302, 303, 302, MF_BYCOMMAND, TRUE,
         L"One(301) Two(302 r c) - Three(303 r) Four(304 c) Sub[Five(305)]"},
        {"by command, within the submenu that holds the item", 301, 305, 305, MF_BYCOMMAND, TRUE,
         L"One(301) Two(302) - Three(303) Four(304 c) Sub[Five(305 r c)]"},
        {"by command, no such item", 301, 304, 399, MF_BYCOMMAND, FALSE, untouched},
        {"by position, over the separator", 0, 4, 1, MF_BYPOSITION, TRUE,
         L"One(301 r) Two(302 r c) - Three(303 r) Four(304 r) Sub[Five(305)]"},
        {"by position, the last of the range", 3, 4, 4, MF_BYPOSITION, TRUE,
         L"One(301) Two(302) - Three(303 r) Four(304 r c) Sub[Five(305)]"},
        {"by position, past the last item", 0, 9, 9, MF_BYPOSITION, FALSE, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is rebuilt for each case, freeing the previous one first. The framework's own
        // set-up made the first menu, and its tear-down frees the last.
        TearDown();
        SetUp();
        EXPECT_EQ(CheckMenuRadioItem(m_menu, c.first, c.last, c.check, c.flags), c.result);
        EXPECT_EQ(Describe(m_menu), c.after);
    }
    // The separator stays a separator, never a radio item.
    TearDown();
    SetUp();
    // The range 0 to 5 spans the whole menu, including the separator at 2 and the submenu item at
    // 5.
    ASSERT_TRUE(CheckMenuRadioItem(m_menu, 0, 5, 0, MF_BYPOSITION));
    EXPECT_EQ(Type(2, TRUE), MFT_SEPARATOR);
    EXPECT_EQ(Type(301, FALSE), MFT_RADIOCHECK);

    const HMENU gone = CreatePopupMenu();
    // A handle that was valid once and is now destroyed stands for a bad menu.
    ASSERT_TRUE(DestroyMenu(gone));
    // Clears the error first, so that the code read below must come from the failing call.
    SetLastError(0);
    EXPECT_FALSE(CheckMenuRadioItem(gone, 0, 1, 0, MF_BYPOSITION));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

// The radio type is set with the item information, read back with it and in the item's state,
// and kept when only the item's states or its check change.
TEST_F(RadioMenu, TheRadioTypeIsSetAndReadWithTheItemInformation)
{
    EXPECT_EQ(Type(301, FALSE), MFT_STRING);
    MENUITEMINFOW insert{};
    insert.cbSize = sizeof insert;
    insert.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
    insert.fType = MFT_RADIOCHECK;
    insert.fState = MFS_CHECKED;
    insert.wID = 310;
    insert.dwTypeData = const_cast<LPWSTR>(L"Radio");
    ASSERT_TRUE(InsertMenuItemW(m_menu, 0, TRUE, &insert));
    EXPECT_EQ(Type(310, FALSE), MFT_RADIOCHECK);
    // "Radio(310 r c) " is 15 characters long, so only the new first item is compared.
    EXPECT_EQ(Describe(m_menu).substr(0, 15), L"Radio(310 r c) ");

    MENUITEMINFOW state{};
    state.cbSize = sizeof state;
    state.fMask = MIIM_STATE;
    // Replaces all states of the item, so the check goes away. The next call therefore reports
    // MF_UNCHECKED as the previous state and sets the check again.
    state.fState = MFS_GRAYED;
    ASSERT_TRUE(SetMenuItemInfoW(m_menu, 310, FALSE, &state));
    EXPECT_EQ(CheckMenuItem(m_menu, 310, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    // Neither the new state nor the new check may cost the item its radio type, which is kept
    // apart from them.
    EXPECT_EQ(Type(0, TRUE), MFT_RADIOCHECK);

    MENUITEMINFOW type{};
    type.cbSize = sizeof type;
    type.fMask = MIIM_FTYPE;
    // MFT_STRING is 0, so setting it as the type takes the radio flag away; the text is not in the
    // mask and stays.
    type.fType = MFT_STRING;
    ASSERT_TRUE(SetMenuItemInfoW(m_menu, 310, FALSE, &type));
    EXPECT_EQ(Type(310, FALSE), MFT_STRING);
    type.fType = MFT_RADIOCHECK;
    // Position 1 is the item One, because the inserted Radio item now holds position 0.
    ASSERT_TRUE(SetMenuItemInfoW(m_menu, 1, TRUE, &type));
    EXPECT_EQ(Type(301, FALSE), MFT_RADIOCHECK);
    // The first 26 characters cover two items. Radio is still greyed and checked but no longer a
    // radio item, and One has gained the type without a check.
    EXPECT_EQ(Describe(m_menu).substr(0, 26), L"Radio(310 g c) One(301 r) ");
}

// The painter's check column: a checked radio item shows a round bullet 7 pixels across centred
// at (10, 10) of a 20 pixel high item, in the text colour, where a checked item shows the tick;
// an unchecked radio item shows nothing there.
TEST(MenuPainterMarks, ACheckedRadioItemShowsARoundBulletInsteadOfTheTick)
{
    const RECT rect{0, 0, 120, 20};
    // The left 22 pixels of the item, where the marks are drawn. Pixel counts are limited to it so
    // that the label's ink is not included.
    const RECT column{0, 0, 22, 20};
    // Each call paints one item on a surface of its own, so marks from different calls cannot
    // overlap. The caller owns the surface and can keep probing it.
    const auto draw = [&](UINT flags, bool selected) {
        auto surface = std::make_unique<gditest::MemorySurface>(120, 20);
        platform::MenuPainter painter;
        painter.DrawItem(surface->Dc(), platform::MenuItemView{flags, 301, nullptr, L"Mode"}, rect, selected);
        return surface;
    };
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const auto bullet = draw(MF_CHECKED | MFT_RADIOCHECK, false);
    const auto tick = draw(MF_CHECKED, false);
    // Saves a picture of the bullet only when the environment names a folder; the checks that
    // follow do not depend on it.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR"); folder != nullptr) {
        std::string error;
        EXPECT_TRUE(platform::WritePng(bullet->Bitmap(), std::filesystem::path(folder) / "menu-radio-bullet.png",
                                       platform::PngAlpha::Opaque, error))
            << error;
    }
    // The disc's rows are 3, 5, 7, 7, 7, 5 and 3 pixels wide: 37 pixels, all in the text colour.
    EXPECT_EQ(bullet->Count(ink, column), 37);
    // The disc is centred on x 10 and reaches 3 pixels to each side, so its leftmost ink is at 7.
    EXPECT_EQ(bullet->InkedBox(gditest::kWhite).left, 7);
    // Pairs of points on either side of the edge fix the round shape. The row at y 7 is 3 pixels
    // wide, x 9 to 11, so (8, 7) is white. The row at y 8 is 5 wide, x 8 to 12, so (8, 8) has ink
    // and (7, 8) has none.
    const gditest::Probe bulletProbes[] = {
        {10, 10, ink},           {10, 7, ink},
        {10, 13, ink},           {7, 10, ink},
        {13, 10, ink},           {8, 8, ink},
        {12, 12, ink},           {8, 7, gditest::kWhite},
        {7, 8, gditest::kWhite}, {6, 10, gditest::kWhite},
    };
    for (const gditest::Probe& probe : bulletProbes) {
        SCOPED_TRACE(testing::Message() << "bullet at (" << probe.x << ", " << probe.y << ")");
        EXPECT_EQ(bullet->At(probe.x, probe.y), probe.expected);
    }
    // The tick starts further left and has no ink at the foot of the disc.
    EXPECT_EQ(tick->At(6, 10), ink);
    EXPECT_EQ(tick->At(10, 13), gditest::kWhite);
    EXPECT_NE(tick->Count(ink, column), 37);

    // All 440 pixels of the column must be white, so the radio type alone leaves no mark.
    EXPECT_EQ(draw(MFT_RADIOCHECK, false)->Count(gditest::kWhite, column), 22 * 20);
    // On the highlight bar the bullet takes the highlighted text's colour, as the tick does.
    const auto chosen = draw(MF_CHECKED | MFT_RADIOCHECK, true);
    EXPECT_EQ(chosen->At(10, 10), GetSysColor(COLOR_WINDOW));
    // One pixel left of the disc the bar's own colour must show, so the mark does not paint a box
    // around itself.
    EXPECT_EQ(chosen->At(6, 10), GetSysColor(COLOR_HIGHLIGHT));
    // Compares with a point on the tick's stroke, so both marks must share one colour when
    // selected.
    EXPECT_EQ(chosen->At(10, 10), draw(MF_CHECKED, true)->At(11, 9));
}

TEST(MenuHandles, AHandleThatNamesNoMenuFailsEveryFunction)
{
    // The handle comes from a real menu that is then destroyed, so the calls below meet a stale
    // handle and not a made-up number.
    const HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(menu));
    SetLastError(0);
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"x"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), static_cast<UINT>(-1));
    // A menu cannot be placed inside itself.
    const HMENU outer = CreatePopupMenu();
    const HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"Inner"));
    // Such a loop would give the tree no end: a walk like the one in Describe would never return,
    // and neither menu could be said to own the other.
    EXPECT_FALSE(AppendMenuW(inner, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), L"Loop"));
    EXPECT_FALSE(AppendMenuW(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), L"Self"));
    // A submenu item needs a menu to open: no handle is no menu, appended or inserted.
    SetLastError(0);
    EXPECT_FALSE(AppendMenuW(outer, MF_POPUP, 0, L"None"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(InsertMenuW(outer, 0, MF_BYPOSITION | MF_POPUP, 0, L"None"));
    // Only the first append counted; the refused ones must not leave an item behind.
    EXPECT_EQ(GetMenuItemCount(outer), 1);
    DestroyMenu(outer);
    EXPECT_FALSE(IsMenu(inner));
}

LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(SystemMenu, ListsTheSixWindowCommandsForWindowsWithASystemMenu)
{
    const LPCWSTR name = qvtest::WindowClassOnce(L"QvMenuPlain", PlainProcedure);
    // WS_OVERLAPPEDWINDOW includes WS_SYSMENU, and the plain pop-up window below lacks it. That
    // style decides which of the two has a system menu.
    const HWND window = CreateWindowExW(0, name, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND plain = CreateWindowExW(0, name, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    // Asking again without reverting returns the same menu, so changes made through the handle
    // last.
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
    // The numbers are the SC_ commands in decimal; SC_CLOSE, for example, is 0xF060, or 61536.
    EXPECT_EQ(Describe(menu), L"Restore(61728) Move(61456) Size(61440) Minimize(61472) Maximize(61488) - Close(61536 d)");
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    // Changed entries come back as they were when the menu is reverted.
    ModifyMenuW(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED, SC_CLOSE, L"Shut");
    // Reverting replaces the menu instead of repairing it. The old handle dies, so a caller must
    // go on with the one returned here.
    const HMENU fresh = GetSystemMenu(window, TRUE);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // The window menu is kept with the window; one taken off it stays its owner's.
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    const HMENU replaced = CreateMenu();
    // Set first and then displaced by the bar, so the window no longer owns it when it is
    // destroyed.
    EXPECT_TRUE(SetMenu(window, replaced));
    EXPECT_TRUE(SetMenu(window, bar));
    EXPECT_EQ(GetMenu(window), bar);
    const HMENU takenOff = CreateMenu();
    EXPECT_TRUE(SetMenu(plain, takenOff));
    // Setting no menu takes the current one off and leaves it alive.
    EXPECT_TRUE(SetMenu(plain, nullptr));
    DestroyWindow(window);
    DestroyWindow(plain);
    // A window that is gone takes its system menu and its window menu, submenus too, with it.
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_FALSE(IsMenu(fresh));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_TRUE(IsMenu(replaced));
    EXPECT_TRUE(IsMenu(takenOff));
    // The windows let go of these two menus before they were destroyed, so the test has to free
    // them itself.
    DestroyMenu(replaced);
    DestroyMenu(takenOff);
}

// Template bytes: one u32 each for flags, command and text length, then the text's code
// points and a 0.
struct TemplateBytes {
    std::vector<std::uint8_t> bytes;
    // Writes the lowest byte first: 0x110000 becomes 00 00 11 00. Returning the object lets fields
    // be chained in the order the template has them.
    TemplateBytes& U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    TemplateBytes& Item(std::uint32_t flags, std::uint32_t id, const std::wstring& text)
    {
        // The length leaves out the ending 0. "Open" has length 4 and the item takes 3 + 4 + 1 = 8
        // values, or 32 bytes.
        U32(flags).U32(id).U32(static_cast<std::uint32_t>(text.size()));
        for (const wchar_t c : text)
            U32(static_cast<std::uint32_t>(c));
        return U32(0);
    }
};

TEST(MenuTemplates, MalformedTemplatesBuildNothing)
{
    TemplateBytes good;
    // MF_END marks the last item of its own level. File ends the top level, yet the items of its
    // pop-up still follow it, and Open ends that inner level.
    good.Item(MF_POPUP | MF_END, 0, L"File").Item(MF_END, 1, L"Open");
    // A valid template comes first, to show that the refusals below are due to the damage and not
    // to the way the bytes are put together.
    const HMENU built = LoadMenuIndirectW(good.bytes.data(), static_cast<DWORD>(good.bytes.size()));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Describe(built), L"File[Open(1)]");
    DestroyMenu(built);

    // Forty nested pop-ups in which each level is properly ended and the innermost holds a
    // command. Nothing but the depth is wrong with it.
    TemplateBytes deep;
    for (int level = 0; level < 40; ++level)
        deep.Item(MF_POPUP | MF_END, 0, L"Deeper");
    deep.Item(MF_END, 1, L"Bottom");
    TemplateBytes endless;   // pop-ups that never close: each opens the next until the bytes end
    for (int level = 0; level < 5; ++level)
        endless.Item(MF_POPUP, 0, L"Open");

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry breaks one rule. The length 0xFFFFFFFF plus one for the ending 0 wraps to 0 in 32
    // bits, so a size check done in that width would let it pass. 0x110000 is the first value
    // after the last code point, 0x10FFFF. The cut header has two of its three values.
    std::vector<Case> cases = {
        {"no end mark", TemplateBytes{}.Item(0, 1, L"One").Item(0, 2, L"Two").bytes},
        {"text longer than the template", TemplateBytes{}.U32(MF_END).U32(1).U32(1000).U32('a').bytes},
        {"length that wraps round", TemplateBytes{}.U32(MF_END).U32(1).U32(0xFFFFFFFF).U32(0).bytes},
        {"text without its ending 0", TemplateBytes{}.U32(MF_END).U32(1).U32(1).U32('a').U32('b').bytes},
        {"a 0 inside the text", TemplateBytes{}.U32(MF_END).U32(1).U32(2).U32('a').U32(0).U32(0).bytes},
        {"a code point past Unicode", TemplateBytes{}.U32(MF_END).U32(1).U32(1).U32(0x110000).U32(0).bytes},
        {"a header cut short", TemplateBytes{}.U32(MF_END).U32(1).bytes},
        {"a pop-up without items", TemplateBytes{}.Item(MF_POPUP | MF_END, 0, L"Empty").bytes},
        {"nesting without end", deep.bytes},
        {"pop-ups that never close", endless.bytes},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetLastError(0);
        EXPECT_EQ(LoadMenuIndirectW(test.bytes.data(), static_cast<DWORD>(test.bytes.size())), nullptr);
        // All kinds of damage share one error code, and no partly built menu is returned.
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    }
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(201)), nullptr);
    // A menu absent from the pack gets a different error from one whose bytes are malformed, so
    // callers can tell the two apart.
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

}
