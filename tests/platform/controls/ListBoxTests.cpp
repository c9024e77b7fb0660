// The "ListBox" control: selection by program and by the user with its notifications, sorting,
// the rules for bad arguments, scrolling with the window's bars, owner draw, colours and the
// accessible object.
#include "ControlTestSupport.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives list box windows with messages and simulated mouse and keyboard input, then checks their
// state, what their parent heard and what they painted. The parent's window procedure records
// notifications in the global g_listParent and takes its own answers, the item heights and the
// background brush, from the same place. A test must therefore set those answers before it calls
// List, because measuring and the first painting happen in there. List empties the recorded
// commands before it returns, and the fixture resets the whole log around each test, so nothing
// carries over from one to the next.
constexpr WORD kListId = 42;

// The casts keep the low 16 bits, so a negative value survives as the receiver expects it: a wheel
// turn of -120 becomes 0xFF88 in the high word.
WPARAM Pack(int low, int high)
{
    return MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
}

// What the list box's parent heard.
struct ListParentLog {
    // Boxes made by List share one control id, so with two boxes in a test their codes end up here
    // together, in order of arrival.
    std::vector<UINT> commands;              // LBN_* codes in order
    std::vector<UINT> measured;              // item ids of WM_MEASUREITEM
    // Copies of the structures. The device context in them is usable just while WM_DRAWITEM is
    // being handled, so tests look at the plain fields.
    std::vector<DRAWITEMSTRUCT> drawn;
    // Null leaves the colours to the default handling. A test that sets a brush hands it over to
    // TearDown, which deletes it.
    HBRUSH colour = nullptr;                 // the answer to WM_CTLCOLORLISTBOX
    bool variableHeights = false;            // answer 10 + the item's id as its height
};

// Global because a window procedure is a plain function that gets no pointer to the running test.
ListParentLog g_listParent;

// Plays the parent of the boxes. It answers what the tests need and passes other messages on,
// among them WM_VKEYTOITEM, whose default answer one test relies on.
LRESULT ListParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // The low word is the sender's control id and the high word the notification code.
        if (LOWORD(wParam) == kListId)
            g_listParent.commands.push_back(HIWORD(wParam));
        return 0;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        g_listParent.measured.push_back(item->itemID);
        // With variable heights item 0 is 10 high and item 3 is 13, so an item's height tells
        // which id was measured.
        item->itemHeight = g_listParent.variableHeights ? 10 + item->itemID : 16;
        return TRUE;
    }
    case WM_DRAWITEM:
        // Copied at once, since lParam points at the sender's structure and that need not outlive
        // the message.
        g_listParent.drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        if (g_listParent.colour != nullptr) {
            // The text colour counts only together with a returned brush; without one,
            // DefWindowProcW picks both.
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 128));
            return reinterpret_cast<LRESULT>(g_listParent.colour);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Gives each test a fresh parent window and helpers to fill, click and question a box. A test may
// open several boxes in the one parent.
class ListBoxTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        // The log is reset before the parent exists, so that messages from its creation already
        // meet the new state.
        g_listParent = ListParentLog{};
        m_parent = PopupParent(L"QvListParent", ListParentProcedure);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // parent.
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        // The brush is deleted after the base class has torn down, and the reset below then drops
        // the pointer to it.
        if (g_listParent.colour != nullptr)
            DeleteObject(g_listParent.colour);
        g_listParent = ListParentLog{};
    }

    // A list box child of the parent at 10, 10 with `count` items "Item 0", "Item 1", ...
    HWND List(DWORD style, int count, int height = 130, int width = 150)
    {
        // For a child window the menu argument carries the control id, which comes back in
        // WM_COMMAND.
        const HWND list = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                                          m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr,
                                          nullptr);
        EXPECT_NE(list, nullptr);
        AddItems(list, LB_ADDSTRING, 0, count);
        // Painting and waiting messages are dealt with first, so that the clearing below catches
        // their notifications. Only the commands are cleared: what was measured while filling the
        // box is still there to check, and a test that counts drawn items clears those itself.
        UpdateWindow(m_parent);
        Pump(nullptr);
        g_listParent.commands.clear();
        return list;
    }

    static int ItemHeight(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)); }
    // A point in client coordinates, `x` pixels from the item's left edge and halfway down it. It
    // follows scrolling, because the rectangle does.
    static POINT PointOfItem(HWND list, int index, int x = 10)
    {
        RECT rect{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + x, (rect.top + rect.bottom) / 2};
    }
    // Room for 64 indices. A box without multiple selection answers LB_ERR, which is negative and
    // gives an empty vector here.
    static std::vector<int> Selected(HWND list)
    {
        std::vector<int> items(64, -1);
        const auto count = SendMessageW(list, LB_GETSELITEMS, items.size(), reinterpret_cast<LPARAM>(items.data()));
        items.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return items;
    }
    // LB_GETTEXT is not told how large the buffer is, so test strings must stay under 64
    // characters. If it fails, the zeroed buffer reads as an empty string.
    static std::wstring Text(HWND list, int index)
    {
        wchar_t buffer[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Holds the modifiers as pressed keys around a plain click and lets them go afterwards, so the
    // next step starts without them. Successive clicks land at x = 10, 40, 70, 100 and then 10
    // again.
    void ClickWith(HWND list, UINT modifiers, int index)
    {
        if ((modifiers & MK_SHIFT) != 0)
            KeyDown(VK_SHIFT);
        if ((modifiers & MK_CONTROL) != 0)
            KeyDown(VK_CONTROL);
        // Each click lands elsewhere across the item, so that two on one item are not a double click.
        Click(list, PointOfItem(list, index, 10 + 30 * (m_clicks++ % 4)));
        if ((modifiers & MK_CONTROL) != 0)
            KeyUp(VK_CONTROL);
        if ((modifiers & MK_SHIFT) != 0)
            KeyUp(VK_SHIFT);
    }
    // Checks just that the picture could be written beside the test program; colours are compared
    // separately through Pixel.
    void Save(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram(name), error)) << error;
    }

    HWND m_parent = nullptr;
    int m_clicks = 0;
};

TEST_F(ListBoxTest, ClicksWithShiftAndControlSelectAsTheSelectionStyleSays)
{
    struct Step {
        UINT modifiers;
        int item;
    };
    // The clicks to make in order, the items selected at the end and the last code the parent must
    // hear.
    struct Case {
        const char* name;
        DWORD style;
        std::vector<Step> steps;
        std::vector<int> selected;
        UINT lastNotice;
    };
    // In the control and shift case, item 1 is selected, Control adds 4 and makes it the anchor,
    // and Control with Shift adds 4 to 6 without dropping 1. When the last click leaves nothing
    // selected, the notice is LBN_SELCANCEL instead of LBN_SELCHANGE.
    const Case cases[] = {
        {"extended click", LBS_EXTENDEDSEL, {{0, 3}, {0, 2}}, {2}, LBN_SELCHANGE},
        {"extended shift range", LBS_EXTENDEDSEL, {{0, 2}, {MK_SHIFT, 5}}, {2, 3, 4, 5}, LBN_SELCHANGE},
        {"extended shift range upward", LBS_EXTENDEDSEL, {{0, 5}, {MK_SHIFT, 3}}, {3, 4, 5}, LBN_SELCHANGE},
        {"extended control adds", LBS_EXTENDEDSEL, {{0, 2}, {MK_CONTROL, 5}}, {2, 5}, LBN_SELCHANGE},
        {"extended control and shift add a range", LBS_EXTENDEDSEL,
         {{0, 1}, {MK_CONTROL, 4}, {MK_CONTROL | MK_SHIFT, 6}}, {1, 4, 5, 6}, LBN_SELCHANGE},
        {"extended control takes the last away", LBS_EXTENDEDSEL, {{0, 2}, {MK_CONTROL, 2}}, {}, LBN_SELCANCEL},
        {"multiple clicks toggle", LBS_MULTIPLESEL, {{0, 1}, {0, 3}, {0, 6}, {0, 3}}, {1, 6}, LBN_SELCHANGE},
        {"multiple ignores shift", LBS_MULTIPLESEL, {{0, 1}, {MK_SHIFT, 4}}, {1, 4}, LBN_SELCHANGE},
        {"multiple last toggled off", LBS_MULTIPLESEL, {{0, 1}, {0, 1}}, {}, LBN_SELCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so selection, anchor and caret start afresh and the first click
        // brings the focus again.
        const HWND list = List(LBS_NOTIFY | c.style, 8);
        for (const Step& step : c.steps)
            ClickWith(list, step.modifiers, step.item);
        EXPECT_EQ(Selected(list), c.selected);
        EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), static_cast<LRESULT>(c.selected.size()));
        EXPECT_EQ(g_listParent.commands.size(), c.steps.size() + 1);   // LBN_SETFOCUS, then one per click
        // The size check above does not stop the test, and back() on an empty vector is undefined.
        if (!g_listParent.commands.empty()) {
            EXPECT_EQ(g_listParent.commands.back(), c.lastNotice);
        }
        // The caret stays on the item clicked last, even if that click deselected it.
        EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), c.steps.back().item);
        // Whatever this makes the box send is dropped when the next List clears the commands.
        DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, OnlyTheUsersChangesNotify)
{
    const HWND list = List(LBS_NOTIFY, 10);
    // Selecting by message works and shows in LB_GETCURSEL, but the parent hears nothing.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_TRUE(g_listParent.commands.empty());

    Click(list, PointOfItem(list, 1));
    // The click brings the focus first and changes the selection second, and the notices come in
    // that order.
    EXPECT_EQ(g_listParent.commands, (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    Click(list, PointOfItem(list, 1, 60));   // the same item again changes nothing
    EXPECT_EQ(g_listParent.commands.size(), 2u);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);

    g_listParent.commands.clear();
    // Down goes from item 1 to 2 and End to 9, the last of ten: two changes, one notice each.
    Key(VK_DOWN);
    Key(VK_END);
    EXPECT_EQ(g_listParent.commands, (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 9);
    Key(VK_HOME);
    // Every item starts with the letter, so what decides is the start: with the caret on 0 the
    // search finds item 1, not item 0 again.
    Key('I', L"i");   // the next item after the caret starting with the letter
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);

    // Without LBS_NOTIFY nothing is told: only the first box tells of losing the focus.
    const HWND quiet = List(0, 5);
    // The click takes the focus from the first box, which has LBS_NOTIFY and reports the loss. The
    // second box still selects, but silently.
    Click(quiet, PointOfItem(quiet, 2));
    EXPECT_EQ(g_listParent.commands, (std::vector<UINT>{LBN_KILLFOCUS}));
    EXPECT_EQ(SendMessageW(quiet, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, ADoubleClickSelectsAndTellsTheParent)
{
    const HWND list = List(LBS_NOTIFY, 5);
    const POINT point = PointOfItem(list, 2);
    // Sent straight to the box, so the test does not hang on the system's double-click time and
    // distance.
    SendMessageW(list, WM_LBUTTONDBLCLK, 0, static_cast<LPARAM>(Pack(point.x, point.y)));
    SendMessageW(list, WM_LBUTTONUP, 0, static_cast<LPARAM>(Pack(point.x, point.y)));
    EXPECT_EQ(g_listParent.commands.back(), LBN_DBLCLK);
    // No single click came before, so the double click itself must have selected the item.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, SpaceTogglesInAMultipleBoxAndArrowsOnlyMoveTheCaret)
{
    const HWND list = List(LBS_MULTIPLESEL, 6);
    SetFocus(list);   // the caret goes to the first item
    // Down twice moves the caret from 0 to 2, where Space selects; the next Down and Space do the
    // same for 3. Items 0 and 1 stay unselected although the caret passed over them.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_SPACE, L" ");
    Key(VK_DOWN);
    Key(VK_SPACE, L" ");
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 3}));
    // The caret is still on 3, so a second Space takes just that item away.
    Key(VK_SPACE, L" ");
    EXPECT_EQ(Selected(list), (std::vector<int>{2}));
}

TEST_F(ListBoxTest, ShiftExtendsAndControlMovesOnlyTheCaretInAnExtendedBox)
{
    const HWND list = List(LBS_EXTENDEDSEL | LBS_NOTIFY, 8);
    // The click makes item 1 the anchor; Shift and Down twice then stretch the range from there to
    // item 3.
    Click(list, PointOfItem(list, 1));
    KeyDown(VK_SHIFT);
    Key(VK_DOWN);
    Key(VK_DOWN);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));
    // Control is held through Space as well. The caret walks from 3 to 5, and Space then adds item
    // 5 while the range 1 to 3 stays.
    KeyDown(VK_CONTROL);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3}));   // the caret moved alone
    Key(VK_SPACE, L" ");
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(SendMessageW(list, LB_GETCARETINDEX, 0, 0), 5);
    // Without a modifier, Home gives up the whole selection for item 0.
    Key(VK_HOME);
    EXPECT_EQ(Selected(list), (std::vector<int>{0}));
}

TEST_F(ListBoxTest, AParentThatSaysNothingAboutKeysLeavesThemToTheBox)
{
    // The parent's default answer to WM_VKEYTOITEM is the box's own handling, not item 0.
    const HWND list = List(LBS_WANTKEYBOARDINPUT, 5);
    // LBS_WANTKEYBOARDINPUT makes the box ask its parent about each key. ListParentProcedure has
    // no case for that, so DefWindowProcW answers -1, meaning the box should act as usual. An
    // answer of 0 would be taken as an item index, and the selection would not get from 2 to 3.
    SetFocus(list);
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, DraggingSelectsTheItemUnderThePointer)
{
    const HWND list = List(LBS_EXTENDEDSEL, 8);
    // The button press sets the anchor at item 1. The pointer then jumps to item 4 in one move,
    // and the items between must be selected too.
    MouseDown(list, PointOfItem(list, 1));
    MouseMove(list, PointOfItem(list, 4));
    MouseUp(list, PointOfItem(list, 4));
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ListBoxTest, ASortedBoxOrdersStringsWithoutRegardToCase)
{
    // Starts empty, so that the strings below arrive in an order that is not sorted.
    const HWND list = List(LBS_SORT, 0);
    for (const wchar_t* text : {L"beta", L"Alpha", L"gamma", L"alpha2", L"BETA0", L"Beta"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // "beta" and "Beta" are equal when case is ignored and keep the order in which they were
    // added. "BETA0" follows them because it is the longer string.
    const std::vector<std::wstring> expected{L"Alpha", L"alpha2", L"beta", L"Beta", L"BETA0", L"gamma"};
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Text(list, i), expected[static_cast<std::size_t>(i)]) << i;
    // Inserting at a place is not sorted.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"zeta")), 0);
    // By sorting, "zeta" would come last; LB_INSERTSTRING puts it at the index given.
    EXPECT_EQ(Text(list, 0), L"zeta");
}

TEST_F(ListBoxTest, FindingMatchesPrefixesOrWholeStringsFromAfterTheStart)
{
    const HWND list = List(0, 0);
    for (const wchar_t* text : {L"apple", L"Banana", L"apricot", L"band"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    struct Case {
        UINT message;
        int start;
        const wchar_t* text;
        LRESULT found;
    };
    // The search begins after `start` and wraps round. From 2, "ap" is compared with item 3, then
    // with item 0, "apple", which matches; from 0 the first match is item 2, "apricot". The exact
    // search refuses "ban" although "Banana" and "band" start with it.
    const Case cases[] = {
        {LB_FINDSTRING, -1, L"AP", 0},       {LB_FINDSTRING, 0, L"ap", 2},        {LB_FINDSTRING, 2, L"ap", 0},
        {LB_FINDSTRING, -1, L"ban", 1},      {LB_FINDSTRINGEXACT, -1, L"BAND", 3}, {LB_FINDSTRINGEXACT, -1, L"ban", LB_ERR},
        {LB_FINDSTRING, -1, L"cherry", LB_ERR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(list, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)), c.found)
            << c.text << " from " << c.start;
    // LB_SELECTSTRING searches in the same way and also selects what it finds; "apr" rules out
    // "apple".
    EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"apr")), 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, BadArgumentsAnswerTheErrorAndChangeNothing)
{
    const HWND list = List(0, 4);
    // A selection, an item's data and a height that a failing call could disturb. The loop below
    // compares them after each case.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(list, LB_SETITEMDATA, 1, 77);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    wchar_t buffer[16];
    RECT rect{};
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // Four items make 4 the first index that names nothing. Inserting is the exception, since
    // position 4 is the end of the list, so that case uses 5. The two height cases lie just
    // outside the accepted 1 to 255.
    const Case cases[] = {
        {"text into no buffer", LB_GETTEXT, 0, 0, LB_ERR},
        {"text of no item", LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"length of no item", LB_GETTEXTLEN, static_cast<WPARAM>(-2), 0, LB_ERR},
        {"insert beyond the count", LB_INSERTSTRING, 5, reinterpret_cast<LPARAM>(L"x"), LB_ERR},
        {"insert no text", LB_INSERTSTRING, 0, 0, LB_ERR},
        {"delete no item", LB_DELETESTRING, 9, 0, LB_ERR},
        {"select no item", LB_SETCURSEL, 9, 0, LB_ERR},
        {"data of no item", LB_GETITEMDATA, 4, 0, LB_ERR},
        {"set data of no item", LB_SETITEMDATA, 4, 5, LB_ERR},
        {"height 0", LB_SETITEMHEIGHT, 0, 0, LB_ERR},
        {"height 256", LB_SETITEMHEIGHT, 0, 256, LB_ERR},
        {"rectangle of no item", LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&rect), LB_ERR},
        {"rectangle into nothing", LB_GETITEMRECT, 0, 0, LB_ERR},
        {"multiple-selection call on a single box", LB_SETSEL, TRUE, 1, LB_ERR},
        {"selected items of a single box", LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"caret to no item", LB_SETCARETINDEX, 4, 0, LB_ERR},
        {"top at no item", LB_SETTOPINDEX, 4, 0, LB_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageW(list, c.message, c.wParam, c.lParam), c.expected);
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 77);
        EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), height);
    }
    // Inserting at -1 appends; deleting answers the count left and moves the selection along.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"last")), 4);
    // Five items less one leaves four. The selected item and its data 77 move from index 1 to 0,
    // as the next two checks show.
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 77);
    // -1 clears the selection, and LB_ERR is the normal answer to that, so the return value alone
    // does not tell success from failure.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, TheThumbPositionScrollsAndTheBarsFollowTheItems)
{
    // WS_VSCROLL is asked for, but the box takes the style off while its items fit, so the style
    // bit tells whether the bar shows.
    const HWND list = List(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 3);
    // Three items fit: the bar is not needed.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    AddItems(list, LB_ADDSTRING, 3, 100);
    EXPECT_NE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    RECT client{};
    GetClientRect(list, &client);
    // The number of whole items that fit. It depends on the font, so the expected positions below
    // are worked out from it.
    const int page = client.bottom / ItemHeight(list);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    // Positions run from 0 to the last index, so 100 items give 99.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, static_cast<UINT>(page));

    // The thumb's position travels in the high word of wParam.
    SendMessageW(list, WM_VSCROLL, Pack(SB_THUMBPOSITION, 40), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 40);
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    EXPECT_EQ(info.nPos, 40);

    struct Step {
        WORD code;
        int top;
    };
    // The steps run one after another, starting at 40. A page moves by one item less than fits, so
    // the last visible item becomes the first. The bottom is 100 - page, where the final page is
    // exactly full.
    const Step steps[] = {{SB_LINEDOWN, 41}, {SB_LINEUP, 40}, {SB_PAGEDOWN, 40 + page - 1}, {SB_PAGEUP, 40},
                          {SB_BOTTOM, 100 - page}, {SB_TOP, 0}};
    for (const Step& step : steps) {
        SendMessageW(list, WM_VSCROLL, Pack(step.code, 0), 0);
        EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), step.top) << step.code;
    }
    // A wheel notch scrolls three items; the top never passes the last page.
    SendMessageW(list, WM_MOUSEWHEEL, Pack(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // A negative turn, towards the user, scrolls down, here from 0 to 3.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 3);
    // Item 99 cannot be at the top without empty space below it, so the box stops at the last full
    // page.
    SendMessageW(list, LB_SETTOPINDEX, 99, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 100 - page);
    // Selecting an item out of view brings it into view.
    SendMessageW(list, LB_SETCURSEL, 5, 0);
    // Item 5 lies above the visible page, so it becomes the top item: the box scrolls no further
    // than needed.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5);

    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // An empty box has nothing to scroll, so the bar goes again.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ListBoxTest, AFocusedBoxFramesItsCaretItemBesideItsBar)
{
    const HWND list = List(WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 30);
    SetFocus(list);
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    // Moves from item 2 to 3, so the row looked at below is one that was selected by key.
    Key(VK_DOWN);
    UpdateWindow(m_parent);
    Save("listbox-focus.png");
    const int height = ItemHeight(list);
    // The selection is highlighted and the dotted focus frame runs round its edge.
    EXPECT_EQ(Pixel(list, POINT{60, 3 * height + height / 2}), GetSysColor(COLOR_HIGHLIGHT));
    RECT client{};
    GetClientRect(list, &client);
    // From the width of 150, the border takes one pixel on either side, and the bar must take more
    // than 10. Its exact width is a system setting, hence the inequality.
    EXPECT_LT(client.right, 150 - 2 - 10);   // the bar took its width
}

TEST_F(ListBoxTest, AnEmptyBoxScrollsOverItsHorizontalExtent)
{
    const HWND list = List(WS_HSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
    // 600 is wider than the box of 150, so the bar appears even without a single item.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 600, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 600);
    EXPECT_NE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0);
    SendMessageW(list, WM_HSCROLL, Pack(SB_THUMBPOSITION, 100), 0);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &info));
    EXPECT_EQ(info.nPos, 100);
    // As with the vertical bar, the last position is the extent less one.
    EXPECT_EQ(info.nMax, 599);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"wide"));
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    // Item rectangles are as wide as the extent and move with the scrolling: 0 - 100 on the left,
    // 600 - 100 on the right.
    EXPECT_EQ(rect.left, -100);
    EXPECT_EQ(rect.right, 500);
}

TEST_F(ListBoxTest, WithoutNoIntegralHeightTheBoxShowsWholeItems)
{
    const HWND list = List(0, 3, 100);
    RECT client{};
    GetClientRect(list, &client);
    // The box shrinks until no item is cut off at the bottom. Items 16 high, for example, would
    // leave 96 of the 100 pixels.
    EXPECT_EQ(client.bottom % ItemHeight(list), 0);
    // It may give up less than one item's height, or it would hide an item that still fits.
    EXPECT_GT(client.bottom, 100 - ItemHeight(list));
    const HWND loose = List(LBS_NOINTEGRALHEIGHT, 3, 100);
    GetClientRect(loose, &client);
    // The window has no border, so the client height is the full height asked for.
    EXPECT_EQ(client.bottom, 100);
}

TEST_F(ListBoxTest, AVariableOwnerDrawnBoxMeasuresEachItemAndItsOwnerDrawsThem)
{
    // Has to be set before List, since the parent is asked for each height while the items are
    // added.
    g_listParent.variableHeights = true;
    const HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY, 5);
    EXPECT_EQ(g_listParent.measured, (std::vector<UINT>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 2, 0), 12);
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect));
    // Items 0 and 1 above it are 10 and 11 high, so item 2 starts at 21 and ends at 33.
    EXPECT_EQ(rect.top, 10 + 11);
    EXPECT_EQ(rect.bottom, 10 + 11 + 12);
    // LBS_HASSTRINGS makes the box keep the text although its owner does the drawing.
    EXPECT_EQ(Text(list, 3), L"Item 3");

    g_listParent.drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    // The heights 10 to 14 add up to 60 and fit into the box, so one repaint draws each item
    // exactly once, in order.
    ASSERT_EQ(g_listParent.drawn.size(), 5u);
    for (UINT i = 0; i < 5; ++i) {
        EXPECT_EQ(g_listParent.drawn[i].CtlType, ODT_LISTBOX);
        EXPECT_EQ(g_listParent.drawn[i].itemID, i);
        EXPECT_EQ(g_listParent.drawn[i].itemAction, ODA_DRAWENTIRE);
    }
    g_listParent.drawn.clear();
    Click(list, PointOfItem(list, 2));
    bool selected = false;
    bool focused = false;
    // A click may cause several drawing requests, so the loop looks for the two that matter,
    // whatever their order: item 2 drawn as selected, and a change of the focus.
    for (const DRAWITEMSTRUCT& item : g_listParent.drawn) {
        selected |= item.itemID == 2 && item.itemAction == ODA_SELECT && (item.itemState & ODS_SELECTED) != 0;
        focused |= item.itemAction == ODA_FOCUS;
    }
    EXPECT_TRUE(selected);
    EXPECT_TRUE(focused);
}

TEST_F(ListBoxTest, AFixedOwnerDrawnBoxIsMeasuredOnceAndKeepsOnlyDataWithoutStrings)
{
    const HWND list = List(LBS_OWNERDRAWFIXED, 0);
    // A fixed-height box asks once, when it is created and still empty. Adding items must not ask
    // again, which is checked after the two below.
    EXPECT_EQ(g_listParent.measured.size(), 1u);
    EXPECT_EQ(ItemHeight(list), 16);
    // Without LBS_HASSTRINGS the box does not read lParam as a pointer to text but keeps the
    // number as the item's data.
    SendMessageW(list, LB_ADDSTRING, 0, 1234);
    SendMessageW(list, LB_ADDSTRING, 0, 5678);
    EXPECT_EQ(g_listParent.measured.size(), 1u);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 5678);
    // Finding then compares the data itself instead of any text, and 5678 is item 1.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 5678), 1);
}

TEST_F(ListBoxTest, TheParentsColoursFillTheBoxAndTheSelectionIsHighlighted)
{
    // Set before List so that the first painting already uses it.
    g_listParent.colour = CreateSolidBrush(RGB(0, 160, 0));
    const HWND list = List(LBS_NOINTEGRALHEIGHT, 4);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    UpdateWindow(list);
    Save("listbox-colours.png");
    const int height = ItemHeight(list);
    // Four items end at 4 * height, so 20 pixels further down is empty background. The points at x
    // = 140 lie right of the short item texts.
    EXPECT_EQ(Pixel(list, POINT{100, 4 * height + 20}), RGB(0, 160, 0));   // below the items
    EXPECT_EQ(Pixel(list, POINT{140, height / 2}), RGB(0, 160, 0));        // beside item 0's text
    // The selected row takes the system's highlight colour, not the parent's brush, even though
    // the box does not have the focus.
    EXPECT_EQ(Pixel(list, POINT{140, height + height / 2}), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListBoxTest, TheAccessibleObjectListsTheItems)
{
    const HWND list = List(LBS_EXTENDEDSEL, 3);
    // LB_SETSEL works just in boxes with multiple selection, hence the extended style; wParam says
    // select and lParam names the item.
    SendMessageW(list, LB_SETSEL, TRUE, 1);
    IAccessible* object = nullptr;
    // OBJID_CLIENT asks for the object of the control itself, not for that of the window around
    // it.
    ASSERT_EQ(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT role{};
    ASSERT_EQ(object->get_accRole(platform::VariantOfLong(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    BSTR name = nullptr;
    // Child ids count from 1 because 0, CHILDID_SELF, is the list itself. Child 2 is therefore the
    // item with index 1.
    ASSERT_EQ(object->get_accName(platform::VariantOfLong(2), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Item 1");
    // The caller owns the returned string and frees it.
    SysFreeString(name);
    ASSERT_EQ(object->get_accRole(platform::VariantOfLong(2), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
    VARIANT state{};
    ASSERT_EQ(object->get_accState(platform::VariantOfLong(2), &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_SELECTED, 0);
    ASSERT_EQ(object->get_accState(platform::VariantOfLong(1), &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_SELECTED, 0);
    // Three items give the child ids 1 to 3, so 4 is the first invalid one.
    EXPECT_EQ(object->get_accName(platform::VariantOfLong(4), &name), E_INVALIDARG);
    // Gives back the reference that AccessibleObjectFromWindow handed out.
    object->Release();
}

}
