// The program's popup menus as accessibility clients see them: the popup window and its bar give
// the same answers about the items (names from the command symbols, roles, states, the default
// action, locations), refuse what names no item, follow an open sub-menu into its bar and answer
// against the bar as it is at the call; and the same answers reach the command-line client over
// the automation channel.
#include "ui/menus/CQuenryPopupMenu.h"

#include "app/automation/AutomationChannel.h"
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/AutomationServer.h"
#include "platform/access/ComResults.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/AccessibleChild.h"
#include "tests/CommandOutput.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace popup_menu_accessibility_tests {

// Commands with a symbol of their own, and numbers no symbol has.
constexpr UINT kAbout = 57664; // ID_APP_ABOUT
constexpr UINT kReset = 212;   // ID_RESET
// No symbol has this number, so a name answer falls back to its decimal text, '34001'. The same
// command serves the described item in the last bar test.
constexpr UINT kPlain = 34001;
constexpr UINT kGrey = 34002;
// Not in the frame's message map, like kGrey, so the update pass keeps its item greyed even though
// the menu also marks it checked.
constexpr UINT kGone = 34004;

// Handles the enabled items' commands (the others are greyed by the update pass) and records
// every command it gets.
class AccessMenuFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class routes it, so the list also shows a command that no
        // handler takes. The low word carries the command number.
        commands.push_back(LOWORD(wParam));
        return CFrameWndEx::OnCommand(wParam, lParam);
    }
    // Does nothing on purpose. Its entry in the map is what counts, because a command without a
    // handler is greyed by the update pass.
    void OnAny() {}
    std::vector<UINT> commands;
};

const MessageMap* AccessMenuFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kAbout, &AccessMenuFrame::OnAny>(),
        CommandEntry<kPlain, &AccessMenuFrame::OnAny>(),
        CommandEntry<kReset, &AccessMenuFrame::OnAny>(),
    };
    // The link to the base map lets messages not listed here go on to CFrameWndEx.
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// An item that describes itself, as the program's choice and preview items do.
class DescribedMenuItem : public CQuenryToolBarMenuButton {
public:
    bool GetAccessibleDescription(BSTR* description) const override
    {
        *description = SysAllocString(LR"({"kind":"preview","rows":2})");
        // The string passes to the caller, which must free it; here that ends in TextAnswer. A
        // failed allocation is reported as having no description.
        return *description != nullptr;
    }
};

// --- Answers as text, so that one table holds every kind of call --------------------------------

std::string HrText(HRESULT hr)
{
    switch (hr) {
    case S_OK:
        return "S_OK";
    case S_FALSE:
        return "S_FALSE";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    default: {
        // Other results appear as eight hex digits, which with the terminator fit the 16
        // characters, so an unexpected code is readable in the failure text.
        char text[16];
        std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(hr));
        return text;
    }
    }
}

// Takes ownership of the text and frees it, so a caller must not use it afterwards. A null answer
// prints as null and an empty string as '', which keeps the two apart in the tables.
std::string TextAnswer(HRESULT hr, BSTR text)
{
    std::string answer = HrText(hr) + " " + (text != nullptr ? "'" + platform::WideToUtf8(text) + "'" : "null");
    // SysFreeString accepts null, so a refused call needs no branch of its own.
    SysFreeString(text);
    return answer;
}

// Turns a variant answer into text and clears it, so nothing the variant holds leaks. A number
// prints in hex, 12 as 0xc, and one of an unexpected type prints as its type number, which makes
// the comparison fail legibly.
std::string VariantAnswer(HRESULT hr, VARIANT& value)
{
    std::string answer = HrText(hr) + " ";
    if (value.vt == VT_I4) {
        char text[16];
        std::snprintf(text, sizeof text, "%#x", static_cast<unsigned>(value.lVal));
        answer += text;
    } else if (value.vt == VT_EMPTY) {
        answer += "empty";
    } else {
        answer += "vt" + std::to_string(value.vt);
    }
    VariantClear(&value);
    return answer;
}

using qvtest::Child;

// An identifier of type VT_EMPTY, which is the "no number" of the tables. It also serves as a
// blank output, so that an untouched number reads as empty.
VARIANT NoChild()
{
    VARIANT empty;
    VariantInit(&empty);
    return empty;
}

using Ask = std::function<std::string(IAccessible&)>;

// A call that answers about `child` with a text, or with a number.
Ask TextOf(HRESULT (IAccessible::*call)(VARIANT, BSTR*), VARIANT child)
{
    // Captures by value, because the call runs later from the table, after the arguments of TextOf
    // are gone. The text starts as null, so TextAnswer can free it whether or not the call set it.
    return [call, child](IAccessible& object) {
        BSTR text = nullptr;
        const HRESULT hr = (object.*call)(child, &text);
        return TextAnswer(hr, text);
    };
}
Ask NumberOf(HRESULT (IAccessible::*call)(VARIANT, VARIANT*), VARIANT child)
{
    return [call, child](IAccessible& object) {
        VARIANT number = NoChild();
        const HRESULT hr = (object.*call)(child, &number);
        return VariantAnswer(hr, number);
    };
}
Ask Name(VARIANT child)
{
    return TextOf(&IAccessible::get_accName, child);
}
Ask Value(VARIANT child)
{
    return TextOf(&IAccessible::get_accValue, child);
}
Ask Description(VARIANT child)
{
    return TextOf(&IAccessible::get_accDescription, child);
}
Ask Action(VARIANT child)
{
    return TextOf(&IAccessible::get_accDefaultAction, child);
}
Ask Role(VARIANT child)
{
    return NumberOf(&IAccessible::get_accRole, child);
}
Ask State(VARIANT child)
{
    return NumberOf(&IAccessible::get_accState, child);
}
// Reports only whether an object came back and drops the reference at once. Which object it is
// gets checked in the open sub-menu test.
Ask ChildObject(VARIANT child)
{
    return [child](IAccessible& object) {
        IDispatch* found = nullptr;
        const HRESULT hr = object.get_accChild(child, &found);
        std::string answer = HrText(hr) + (found != nullptr ? " object" : " null");
        if (found != nullptr)
            found->Release();
        return answer;
    };
}
// The result starts as 77: an answer that leaves it so has not touched it.
Ask Navigate(LONG direction, VARIANT start)
{
    return [direction, start](IAccessible& object) {
        // 77 prints as 0x4d, the text the navigation cases expect when the call leaves its output
        // alone.
        VARIANT end = Child(77);
        const HRESULT hr = object.accNavigate(direction, start, &end);
        return VariantAnswer(hr, end);
    };
}
// The outputs start at -7: an answer that leaves them so gave no location.
Ask LocationWritten(VARIANT child)
{
    return [child](IAccessible& object) {
        LONG left = -7;
        LONG top = -7;
        LONG width = -7;
        LONG height = -7;
        const HRESULT hr = object.accLocation(&left, &top, &width, &height, child);
        // One changed output is enough to count as written, so a refusal that fills just some of
        // the four fails its case.
        const bool untouched = left == -7 && top == -7 && width == -7 && height == -7;
        return HrText(hr) + (untouched ? " untouched" : " written");
    };
}
Ask Select(LONG flags, VARIANT child)
{
    return [flags, child](IAccessible& object) { return HrText(object.accSelect(flags, child)); };
}
Ask DoDefault(VARIANT child)
{
    // Gives the immediate result only. What the action sets going may still wait in the message
    // queue, so tests that look at its effects drain the queue first.
    return [child](IAccessible& object) { return HrText(object.accDoDefaultAction(child)); };
}

// One row of a table: the label shown on failure, the call to make and the exact text expected
// from both objects.
struct AccessCase {
    const char* what;
    Ask ask;
    const char* answer;
};

// --- The fixture ---------------------------------------------------------------------------------

class PopupMenuAccessibility : public ::testing::Test {
protected:
    // Builds the screen, the frame, the menu and the popup in that order, since each needs the one
    // before. A failed ASSERT ends the set-up and the test body is skipped.
    void SetUp() override
    {
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        frame = new AccessMenuFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        // About, Plain (checked), separator, More > (Reset), Grey (greyed), Gone (greyed, checked).
        CMenu more;
        more.CreatePopupMenu();
        more.AppendMenu(MF_STRING, kReset, L"&Reset");
        // Children are numbered from 1 and bar buttons from 0, separators included: About is child
        // 1 and button 0, More is child 4 and button 3, Gone is child 6 and button 5.
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kAbout, L"&About");
        menu.AppendMenu(MF_STRING | MF_CHECKED, kPlain, L"&Plain");
        menu.AppendMenu(MF_SEPARATOR);
        // Detach hands the sub-menu over to the parent menu. Without it the local CMenu would
        // destroy the handle when SetUp returns, while the parent still refers to it.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), L"&More");
        menu.AppendMenu(MF_STRING | MF_GRAYED, kGrey, L"&Grey");
        menu.AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, kGone, L"Gone");

        auto* made = new CQuenryPopupMenu;
        ASSERT_TRUE(made->Create(frame, 60, 50, menu));
        // Asking for the active menu shows that Create really made this popup the open one, which
        // the later "still open" checks depend on.
        popup = dynamic_cast<CQuenryPopupMenu*>(CMFCPopupMenu::GetActiveMenu());
        ASSERT_EQ(popup, made);
        bar = popup->GetMenuBar();
        // The separator counts as an item, and all the child numbers in the tests rest on this
        // count.
        ASSERT_EQ(bar->GetCount(), 6);
        // Two separate objects for two windows, each with a reference that TearDown gives back.
        ASSERT_EQ(ObjectOf(popup->GetSafeHwnd(), popupObject), S_OK);
        ASSERT_EQ(ObjectOf(bar->GetSafeHwnd(), barObject), S_OK);
    }
    void TearDown() override
    {
        // A SetUp that stopped before it fetched the objects leaves these null.
        if (popupObject != nullptr)
            popupObject->Release();
        if (barObject != nullptr)
            barObject->Release();
        // Asks for whatever menu is open now instead of using the popup member, because a test may
        // already have closed the popup and left that pointer stale.
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        frame->DestroyWindow();
        // Handles what closing the windows left in the queue, so that no late message reaches the
        // next test.
        qvtest::DrainQueue();
        platform::ResetInputState();
    }

    static HRESULT ObjectOf(HWND window, IAccessible*& object)
    {
        // OBJID_CLIENT is a negative number while the parameter is unsigned, hence the cast. The
        // reference returned belongs to the caller.
        return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object));
    }

    // Each case asked of the popup window and of its bar window, which must answer alike.
    void Check(const std::vector<AccessCase>& cases)
    {
        // Each call runs twice, first on the popup and then on the bar. A call that changes
        // something, such as opening a sub-menu, would meet a changed bar the second time, so the
        // tests make those calls directly on one object.
        for (const AccessCase& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.ask(*popupObject), c.answer) << "the popup";
            EXPECT_EQ(c.ask(*barObject), c.answer) << "the bar";
        }
    }

    // Declared first and so destroyed last: the screen outlasts the menu and the other members.
    std::shared_ptr<platform::DisplayHeadless> host;
    AccessMenuFrame* frame = nullptr;
    CMenu menu;
    CQuenryPopupMenu* popup = nullptr;
    CMFCPopupMenuBar* bar = nullptr;
    IAccessible* popupObject = nullptr;
    IAccessible* barObject = nullptr;
};

// The state of a plain enabled item. In the table below a check mark adds 0x10, giving 0x300010,
// and a sub-menu adds 0x40000000, giving 0x40300000. A greyed item loses this base and keeps 0x1,
// or 0x11 when checked.
constexpr const char* kItemState = "S_OK 0x300000";

TEST_F(PopupMenuAccessibility, TheItemsAreNamedByTheirCommandsSymbolsWithTheirRolesStatesAndActions)
{
    // Child 0 is the popup itself and 1 to 6 are its items. A valid child that merely lacks the
    // thing asked for gets S_FALSE, whereas E_INVALIDARG is kept for identifiers that name
    // nothing.
    Check({
        {"the popup's name", Name(Child(0)), "S_OK 'PopupMenu'"},
        {"a command with a symbol", Name(Child(1)), "S_OK 'ID_APP_ABOUT'"},
        {"a command without one", Name(Child(2)), "S_OK '34001'"},
        {"a separator has no command", Name(Child(3)), "S_FALSE null"},
        {"nor has a sub-menu item", Name(Child(4)), "S_FALSE null"},
        {"the popup's role", Role(Child(0)), "S_OK 0xb"},
        {"an item's role", Role(Child(1)), "S_OK 0xc"},
        {"a separator's role", Role(Child(3)), "S_OK 0x15"},
        {"a sub-menu item's role", Role(Child(4)), "S_OK 0xc"},
        {"an enabled item", State(Child(1)), kItemState},
        {"a checked item", State(Child(2)), "S_OK 0x300010"},
        {"a separator", State(Child(3)), "S_OK 0x1"},
        {"a closed sub-menu item", State(Child(4)), "S_OK 0x40300000"},
        {"a greyed item", State(Child(5)), "S_OK 0x1"},
        {"a greyed checked item", State(Child(6)), "S_OK 0x11"},
        {"an item's text", Value(Child(2)), "S_OK '&Plain'"},
        {"an item's action", Action(Child(1)), "S_OK 'Execute'"},
        {"a sub-menu item's action", Action(Child(4)), "S_OK 'Execute'"},
        {"the popup has no action", Action(Child(0)), "S_FALSE null"},
        {"a separator has none", Action(Child(3)), "S_FALSE null"},
        {"a greyed item has none", Action(Child(5)), "S_FALSE null"},
        {"the popup has no selection",
         [](IAccessible& o) {
             // Starts filled so that the expected "empty" proves the call clears its output even
             // when it answers S_FALSE. Navigation differs and leaves the 77 in place.
             VARIANT selection = Child(77);
             const HRESULT hr = o.get_accSelection(&selection);
             return VariantAnswer(hr, selection);
         },
         "S_FALSE empty"},
        {"a closed item leads nowhere", ChildObject(Child(1)), "S_FALSE null"},
        {"a popup bar is not navigated", Navigate(NAVDIR_NEXT, Child(1)), "S_FALSE 0x4d"},
        {"nor from itself", Navigate(NAVDIR_FIRSTCHILD, Child(0)), "S_FALSE 0x4d"},
        {"the popup's own selection", Select(SELFLAG_TAKEFOCUS, Child(0)), "S_OK"},
        {"a selection flag on an item", Select(SELFLAG_TAKESELECTION, Child(1)), "S_FALSE"},
        {"selecting nothing in a popup bar", Select(SELFLAG_NONE, Child(1)), "S_FALSE"},
        {"no action of the popup", DoDefault(Child(0)), "S_FALSE"},
        {"no action of a separator", DoDefault(Child(3)), "S_FALSE"},
        {"no action of a greyed item", DoDefault(Child(5)), "S_FALSE"},
    });
    // Filled beforehand for the same reason as the selection: the empty type afterwards shows that
    // the call wrote it.
    VARIANT focus = Child(77);
    EXPECT_EQ(popupObject->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
    LONG count = 0;
    EXPECT_EQ(popupObject->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 6);
    // The table has asked for actions and selections that must be refused, so the same popup has
    // to be the active one still.
    EXPECT_TRUE(CMFCPopupMenu::GetActiveMenu() == popup) << "nothing above closed or opened a popup";
}

TEST_F(PopupMenuAccessibility, EveryIdentifierThatNamesNoItemAndEveryMissingOutputIsRefused)
{
    // The values -1 and 7 lie just outside the valid range of 0 to 6. A missing number is refused
    // too, with two exceptions: value answers S_FALSE, and location answers S_OK without writing
    // anything. Refused calls leave text null and numbers empty, but navigation keeps its 77.
    Check({
        {"name below 0", Name(Child(-1)), "E_INVALIDARG null"},
        {"name past the items", Name(Child(7)), "E_INVALIDARG null"},
        {"name of no number", Name(NoChild()), "E_INVALIDARG null"},
        {"value below 0", Value(Child(-1)), "E_INVALIDARG null"},
        {"value past the items", Value(Child(7)), "E_INVALIDARG null"},
        {"value of no number", Value(NoChild()), "S_FALSE null"},
        {"description below 0", Description(Child(-1)), "E_INVALIDARG null"},
        {"description of no number", Description(NoChild()), "E_INVALIDARG null"},
        {"role past the items", Role(Child(7)), "E_INVALIDARG empty"},
        {"role of no number", Role(NoChild()), "E_INVALIDARG empty"},
        {"state below 0", State(Child(-1)), "E_INVALIDARG empty"},
        {"state of no number", State(NoChild()), "E_INVALIDARG empty"},
        {"action past the items", Action(Child(7)), "E_INVALIDARG null"},
        {"action of no number", Action(NoChild()), "E_INVALIDARG null"},
        {"the popup itself is no child object", ChildObject(Child(0)), "E_INVALIDARG null"},
        {"child object past the items", ChildObject(Child(7)), "E_INVALIDARG null"},
        {"child object of no number", ChildObject(NoChild()), "E_INVALIDARG null"},
        {"location below 0", LocationWritten(Child(-1)), "E_INVALIDARG untouched"},
        {"location of no number", LocationWritten(NoChild()), "S_OK untouched"},
        {"navigation from past the items", Navigate(NAVDIR_NEXT, Child(7)), "E_INVALIDARG 0x4d"},
        {"navigation from no number", Navigate(NAVDIR_NEXT, NoChild()), "E_INVALIDARG 0x4d"},
        {"select past the items", Select(SELFLAG_NONE, Child(7)), "E_INVALIDARG"},
        {"select of no number", Select(SELFLAG_NONE, NoChild()), "E_INVALIDARG"},
        {"action past the items", DoDefault(Child(7)), "E_INVALIDARG"},
        {"action below 0", DoDefault(Child(-1)), "E_INVALIDARG"},
        {"action of no number", DoDefault(NoChild()), "E_INVALIDARG"},
    });
    for (IAccessible* object : {popupObject, barObject}) {
        SCOPED_TRACE(object == popupObject ? "the popup" : "the bar");
        // One variable can stand for three outputs below because the call must be refused for its
        // missing height, and the contents are not looked at.
        LONG left = 0;
        EXPECT_EQ(object->get_accChildCount(nullptr), E_INVALIDARG);
        // Child 1 is a valid item with a name, so the refusal can come only from the null output.
        // The next line asks the same of the popup itself.
        EXPECT_EQ(object->get_accName(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accName(Child(0), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accValue(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accDescription(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accRole(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accState(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accSelection(nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accDefaultAction(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->get_accChild(Child(1), nullptr), E_INVALIDARG);
        EXPECT_EQ(object->accLocation(&left, &left, &left, nullptr, Child(1)), E_INVALIDARG);
        EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(1), nullptr), E_INVALIDARG);
    }
    EXPECT_TRUE(CMFCPopupMenu::GetActiveMenu() == popup);
}

TEST_F(PopupMenuAccessibility, LocationsAreTheBarsWindowAndTheItemsRectanglesOnTheScreen)
{
    // Child 0 is located by the bar's window for both objects, even when the popup window is the
    // one asked.
    CRect barWindow;
    bar->GetWindowRect(&barWindow);
    // Each child number is one above the button index it is compared with. The rows cover the
    // first item, the separator and the last item.
    const struct {
        LONG child;
        CRect expected;
    } cases[] = {
        {0, barWindow},
        {1, qvtest::ItemRectOf(popup, 0)},
        {3, qvtest::ItemRectOf(popup, 2)},
        {6, qvtest::ItemRectOf(popup, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        for (IAccessible* object : {popupObject, barObject}) {
            LONG left = 0;
            LONG top = 0;
            LONG width = 0;
            LONG height = 0;
            ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(c.child)), S_OK);
            // The call gives sizes, not far edges, so the rectangle is rebuilt: a left of 10 with
            // a width of 30 ends at 40.
            EXPECT_EQ(CRect(left, top, left + width, top + height), c.expected);
        }
    }
    // The items lie inside the popup, below one another.
    CRect popupWindow;
    popup->GetWindowRect(&popupWindow);
    EXPECT_TRUE(CRect().IntersectRect(popupWindow, qvtest::ItemRectOf(popup, 0)));
    EXPECT_LT(qvtest::ItemRectOf(popup, 0).top, qvtest::ItemRectOf(popup, 5).top);
}

TEST_F(PopupMenuAccessibility, AnOpenSubMenuIsFocusedAndLeadsIntoItsBarUntilSelectingNothingClosesIt)
{
    // The sub-menu item's action opens its popup at once.
    EXPECT_EQ(DoDefault(Child(4))(*barObject), "S_OK");
    // Lets the messages that opening the sub-menu posted be handled before its popup is examined.
    qvtest::DrainQueue();
    // Child 4 in the calls is button 3 in the bar. The cast also proves that the item is of a kind
    // that can own a popup.
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(3));
    ASSERT_NE(item, nullptr);
    CMFCPopupMenu* sub = item->GetPopupMenu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->GetParentPopupMenu(), popup);
    // Being open adds 0x4 to the closed state, 0x40300000 becoming 0x40300004.
    Check({
        {"an open sub-menu item", State(Child(4)), "S_OK 0x40300004"},
        {"a selection flag leaves it open", Select(SELFLAG_TAKEFOCUS, Child(4)), "S_FALSE"},
    });
    // The flag was tried through both objects, and the pointer must still be the same, so the
    // sub-menu was not closed and opened anew.
    ASSERT_EQ(item->GetPopupMenu(), sub);

    for (IAccessible* object : {popupObject, barObject}) {
        IDispatch* found = nullptr;
        ASSERT_EQ(object->get_accChild(Child(4), &found), S_OK);
        ASSERT_NE(found, nullptr);
        HWND window = nullptr;
        LONG objectId = 0;
        // Recovers the window and object number the returned object was made for, which tells the
        // sub-menu's bar from its popup window. Counting the items alone could not do that.
        EXPECT_TRUE(platform::AccessibleOriginOf(found, window, objectId));
        EXPECT_EQ(window, sub->GetMenuBar()->GetSafeHwnd()) << "the sub-menu's bar";
        EXPECT_EQ(objectId, OBJID_CLIENT);
        IAccessible* subBar = nullptr;
        // QueryInterface adds a reference of its own, so both pointers are released below.
        ASSERT_EQ(found->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&subBar)), S_OK);
        LONG subItems = 0;
        EXPECT_EQ(subBar->get_accChildCount(&subItems), S_OK);
        EXPECT_EQ(subItems, 1) << "Reset alone";
        subBar->Release();
        found->Release();
    }

    // While the popup is disabled (by its style alone, as below) the open sub-menu is out of
    // reach: unavailable only, and selecting nothing leaves it open.
    const HWND window = popup->GetSafeHwnd();
    // The whole style is kept so that the popup gets back exactly what it had.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, style | WS_DISABLED);
    Check({
        {"an open sub-menu item of a disabled popup", State(Child(4)), "S_OK 0x1"},
        {"selecting nothing in a disabled popup", Select(SELFLAG_NONE, Child(4)), "S_FALSE"},
    });
    SetWindowLongPtrW(window, GWL_STYLE, style);
    // A closing that was only posted would show up here, so the check that follows does not pass
    // merely for being early.
    qvtest::DrainQueue();
    ASSERT_EQ(item->GetPopupMenu(), sub) << "the sub-menu stayed open";

    // Selecting nothing folds the sub-menu away; in a popup bar the answer stays S_FALSE.
    EXPECT_EQ(Select(SELFLAG_NONE, Child(4))(*popupObject), "S_FALSE");
    // The call above was made once, outside Check, because it really closes the sub-menu, and that
    // has to be finished before the item is asked again.
    qvtest::DrainQueue();
    EXPECT_EQ(item->GetPopupMenu(), nullptr);
    EXPECT_TRUE(CMFCPopupMenu::GetActiveMenu() == popup) << "the popup itself stays open";
    Check({
        {"the item closed again", State(Child(4)), "S_OK 0x40300000"},
        {"and leads nowhere", ChildObject(Child(4)), "S_FALSE null"},
    });
}

TEST_F(PopupMenuAccessibility, ADisabledPopupMakesEveryItemUnavailableAndRefusesActions)
{
    // Disabled by its style alone: disabling it the ordinary way is a modal run's start, which
    // closes the chain.
    const HWND window = popup->GetSafeHwnd();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, style | WS_DISABLED);
    // The popup's own disabled state outweighs the item's: the checked item answers 0x1 here and
    // loses its 0x10, while a greyed checked item in an enabled popup keeps it as 0x11.
    Check({
        {"an enabled item", State(Child(1)), "S_OK 0x1"},
        {"a checked item", State(Child(2)), "S_OK 0x1"},
        {"a sub-menu item", State(Child(4)), "S_OK 0x1"},
        {"its action", DoDefault(Child(4)), "S_FALSE"},
        {"a command's action", DoDefault(Child(1)), "S_FALSE"},
        {"selecting nothing", Select(SELFLAG_NONE, Child(4)), "S_FALSE"},
    });
    // The refused action was asked twice, so a sub-menu opened by either object would be seen
    // here.
    auto* item = dynamic_cast<CMFCToolBarMenuButton*>(bar->GetButton(3));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPopupMenu(), nullptr) << "nothing opened";
    SetWindowLongPtrW(window, GWL_STYLE, style);
    // The state comes back with the style alone, which shows that it is worked out at each call
    // and not remembered.
    Check({{"enabled again", State(Child(1)), kItemState}});
    // The frame's list is read only after the queue is empty, otherwise a command that was posted
    // but not yet delivered would go unnoticed.
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(PopupMenuAccessibility, ACommandItemsActionSendsItsCommandAndClosesTheChain)
{
    EXPECT_EQ(DoDefault(Child(1))(*popupObject), "S_OK");
    // The result comes back first; the command and the closing are judged once the queue has been
    // handled.
    qvtest::DrainQueue();
    // From here on the popup and bar pointers must not be used, since the chain they belonged to
    // is closed.
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    // Comparing the whole list also rules out a command sent twice or a second command.
    EXPECT_EQ(frame->commands, std::vector<UINT>{kAbout});
    // The popup's object outlives its window and now fails every call.
    LONG count = 0;
    // The reference is still valid although the window is gone, so TearDown releases it as usual.
    EXPECT_EQ(popupObject->get_accChildCount(&count), E_FAIL);
}

TEST_F(PopupMenuAccessibility, AnIdentifierIsAnsweredAgainstTheItemsTheBarHoldsNow)
{
    LONG counted = 0;
    ASSERT_EQ(barObject->get_accChildCount(&counted), S_OK);
    ASSERT_EQ(counted, 6);
    // The client counted six items; the bar loses its first one before the client asks again.
    ASSERT_TRUE(bar->RemoveButton(0));
    // Removing button 0 moves every later item down by one: Plain goes from child 2 to 1 and Gone
    // from 6 to 5. Child 6 was valid when counted and is now past the end.
    Check({
        {"the first item is now Plain", Name(Child(1)), "S_OK '34001'"},
        {"the greyed checked item moved up", State(Child(5)), "S_OK 0x11"},
        {"the sixth is gone", Name(Child(6)), "E_INVALIDARG null"},
        {"and has no state", State(Child(6)), "E_INVALIDARG empty"},
        {"nor an action", DoDefault(Child(6)), "E_INVALIDARG"},
    });
    ASSERT_EQ(popupObject->get_accChildCount(&counted), S_OK);
    EXPECT_EQ(counted, 5);
}

TEST_F(PopupMenuAccessibility, AnItemThatDescribesItselfGivesItsOwnDescriptionAndOthersTheirPrompts)
{
    auto* described = new DescribedMenuItem;
    // The same command as Plain, so a difference between the two descriptions can come only from
    // the item itself and not from its command.
    described->m_nID = kPlain;
    described->m_strText = L"Described";
    // An index of -1 appends. The new button lands at index 6 and is therefore child 7. The bar
    // owns it from then on.
    ASSERT_EQ(bar->InsertButton(described, -1), 6);
    const auto description = [](IAccessible& object, LONG child) { return Description(Child(child))(object); };
    for (IAccessible* object : {popupObject, barObject}) {
        SCOPED_TRACE(object == popupObject ? "the popup" : "the bar");
        EXPECT_EQ(description(*object, 7), R"(S_OK '{"kind":"preview","rows":2}')");
        // The plain item of the same command answers with the command's prompt instead.
        EXPECT_EQ(description(*object, 2).rfind("S_OK '", 0), 0u);
        // The prompt's wording is left open: it is enough that the answer succeeds with a text
        // that is not the described item's.
        EXPECT_EQ(description(*object, 2).find("preview"), std::string::npos);
        // The bar holds seven items now, so 8 is the first number past them.
        EXPECT_EQ(description(*object, 8), "E_INVALIDARG null");
    }
}

// --- Over the automation channel ----------------------------------------------------------------

// What the command-line client prints for `arguments`. The client's calls are served on this
// thread, so its messages are handled until the client has finished.
std::string RunAutomationTool(const std::string& arguments)
{
    // The quotes keep a program path with spaces in one piece for the shell.
    const std::string command = "'" + qvtest::BesideThisProgram(QV_AUTOMATION_TOOL).string() + "' " + arguments;
    // Taken here because the same call inside the lambda would give the tool thread's number, and
    // the message would never reach this loop.
    const DWORD self = GetCurrentThreadId();
    constexpr UINT kToolFinished = WM_APP + 77;
    std::string output;
    // Waiting for the command blocks, so it gets a thread of its own. Waiting on this thread would
    // leave the client's calls unserved, and neither side could go on.
    std::thread tool([&] {
        output = qvtest::CommandOutput(command);
        // Posted after the output is stored. It also wakes the loop below, which may be asleep
        // with no other message coming.
        PostThreadMessageW(self, kToolFinished, 0, 0);
    });
    MSG message;
    // The finish message belongs to the thread and has no window; the null check tells it from a
    // window's message with the same number. The loop also ends when GetMessageW returns 0 for a
    // quit or -1 for an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && !(message.hwnd == nullptr && message.message == kToolFinished))
        DispatchMessageW(&message);
    // The output may be read only after the join, as the other thread writes it.
    tool.join();
    return output;
}

TEST_F(PopupMenuAccessibility, TheCommandLineClientReadsAnItemsSymbolicName)
{
    platform::AutomationServer server(automation::ProgramChannelOptions());
    std::string error;
    ASSERT_TRUE(server.Start(error)) << error;
    // The client takes the window as a decimal number on its command line.
    const std::string popupWindow = std::to_string(reinterpret_cast<UINT_PTR>(popup->GetSafeHwnd()));
    const std::string reply =
        RunAutomationTool("--pid " + std::to_string(::getpid()) + " acc " + popupWindow + " get_accName --child 1");
    // Stopped before the checks, while the popup and its objects still exist.
    server.Stop();
    // The same name as the direct call gives for child 1, now inside the client's JSON reply,
    // which is added to the failure text.
    EXPECT_NE(reply.find(R"("text":"ID_APP_ABOUT")"), std::string::npos) << reply;
    EXPECT_NE(reply.find(R"("ok":true)"), std::string::npos) << reply;
}

}
