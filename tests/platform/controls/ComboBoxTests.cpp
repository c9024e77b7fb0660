// The "ComboBox" control: the drop-down list opened and closed by mouse and keys with its
// notifications, where the pop-up appears, its height, the edit of a drop-down box, the
// selection by program and by the user, bad arguments, owner draw and colours.
#include "ControlTestSupport.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// ComboParentProcedure records only the notices of this id, so a test with several boxes sees them
// merged into one list.
constexpr WORD kComboId = 77;

// What the combo box's parent heard.
struct ComboParentLog {
    // The order is kept because many tests compare the whole sequence, where a notice too many,
    // missing or misplaced fails alike.
    std::vector<UINT> commands;                 // CBN_* codes of the box, in order
    // Copies taken as the request arrived, before the parent wrote its answer, so their itemHeight
    // is not the height that was answered.
    std::vector<MEASUREITEMSTRUCT> measured;
    // Copies outlive the message but the device context in them does not; only the plain values
    // are read later.
    std::vector<DRAWITEMSTRUCT> drawn;
    HBRUSH editColour = nullptr;                // answers to WM_CTLCOLOR*, when set
    HBRUSH listColour = nullptr;
    HBRUSH staticColour = nullptr;
    std::vector<POINT> clicks;                  // WM_LBUTTONDOWN the parent itself got
    bool variableHeights = false;               // items measure 12 + their index
};

// A window procedure has no access to the test object, so the two share this global. SetUp and
// TearDown both reset it, and no test inherits another's answers or notices.
ComboParentLog g_comboParent;

// Answers the box as the log's settings ask and records what it was told. A test that wants other
// answers at creation must set them before the box is made, since measuring and colouring may
// begin at once.
LRESULT ComboParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kComboId)
            g_comboParent.commands.push_back(HIWORD(wParam));
        return 0;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        g_comboParent.measured.push_back(*item);
        // Item -1 stands for the field and gets 24. Real items get 18, or 12 plus their index when
        // variableHeights is set, so item 2 is 14 high.
        item->itemHeight = item->itemID == static_cast<UINT>(-1) ? 24 : g_comboParent.variableHeights ? 12 + item->itemID : 18;
        return TRUE;
    }
    case WM_DRAWITEM:
        g_comboParent.drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
        const HBRUSH brush = message == WM_CTLCOLOREDIT      ? g_comboParent.editColour
                             : message == WM_CTLCOLORLISTBOX ? g_comboParent.listColour
                                                             : g_comboParent.staticColour;
        // A colour the test left unset falls through to DefWindowProcW, so the box is then drawn
        // in the standard colours.
        if (brush != nullptr)
            return reinterpret_cast<LRESULT>(brush);
        break;
    }
    case WM_LBUTTONDOWN:
        // The halves of lParam are signed; without the casts a point left of or above the window
        // would become a large positive number.
        g_comboParent.clicks.push_back(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The buffer starts zeroed, so a failed call gives an empty name, which matches no class a test
// looks for.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// SetUp makes a parent window and Combo puts boxes in it; the static helpers then question a box
// through its messages as a program would. DroppedList is the only way here to the pop-up, because
// it is looked for on the screen.
class ComboBoxTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The box's class must be registered before a test creates one.
        platform::RegisterControlClasses();
        // Cleared before the parent window exists, as its procedure may write to the log from the
        // first message on.
        g_comboParent = ComboParentLog{};
        m_parent = Parent(50);
    }
    void TearDown() override
    {
        // The base class finishes first, and only then are the brushes deleted that the parent
        // handed out for painting.
        ControlTest::TearDown();
        for (const HBRUSH brush : {g_comboParent.editColour, g_comboParent.listColour, g_comboParent.staticColour}) {
            if (brush != nullptr)
                DeleteObject(brush);
        }
        // Also forgets the brush handles just deleted, so that none can be answered to a later
        // message.
        g_comboParent = ComboParentLog{};
    }

    // A shown, active parent of 400 x 300 at (50, top).
    HWND Parent(int top)
    {
        const HWND parent = PopupParent(L"QvComboParent", ComboParentProcedure, top);
        EXPECT_NE(parent, nullptr);
        return parent;
    }

    // A combo box child of the parent at (10, y), 150 wide, with `count` items "Item 0", "Item 1", ...
    HWND Combo(DWORD style, int count, int y = 10, HWND parent = nullptr)
    {
        // The 200 is not the height a drop-down box will show: such a box sizes itself from its
        // field. The same id is used for each box.
        const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | style, 10, y, 150, 200,
                                           parent != nullptr ? parent : m_parent,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
        EXPECT_NE(combo, nullptr);
        AddItems(combo, CB_ADDSTRING, 0, count);
        // Painting and pending messages are finished before the notices are cleared. Only the
        // commands are dropped here; the measure and draw records stay, and the owner-draw test
        // reads what was measured at creation.
        UpdateWindow(parent != nullptr ? parent : m_parent);
        Pump(nullptr);
        g_comboParent.commands.clear();
        return combo;
    }

    static RECT ScreenRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    // The open list: the window just below the box, or else just above it.
    static HWND DroppedList(HWND combo)
    {
        const RECT box = ScreenRect(combo);
        // Three pixels are enough to step over the edge and into the pop-up, which touches the box
        // without a gap.
        for (const LONG y : {box.bottom + 3, box.top - 3}) {
            const HWND found = WindowFromPoint(POINT{box.left + 20, y});
            if (found != nullptr && ClassOf(found) == L"ComboLBox")
                return found;
        }
        return nullptr;
    }

    // Asks for item 0, which speaks for all rows except in a box with variable heights.
    static int ItemHeight(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)); }

    // The middle of item `index` of the open list, in the list's client coordinates.
    static POINT ListItemPoint(HWND combo, int index)
    {
        // Row 3 at a height of 18 gives 3 * 18 + 9 = 63. This holds only for equal rows and a list
        // that has not been scrolled.
        return POINT{30, index * ItemHeight(combo) + ItemHeight(combo) / 2};
    }

    COLORREF ScreenPixel(POINT screen) const
    {
        // The starting value has its top byte set, which no RGB colour has, so a failed read
        // cannot pass for an expected colour.
        COLORREF colour = 0xFFFFFFFF;
        EXPECT_TRUE(m_host->ReadScreenPixel(screen, colour));
        return colour;
    }

    static int Selection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
    static bool Dropped(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
    // Text past 127 characters would be cut off. For a box with an edit this is the edit's text,
    // otherwise that of the selected item.
    static std::wstring TextOf(HWND window)
    {
        wchar_t buffer[128] = {};
        GetWindowTextW(window, buffer, 128);
        return buffer;
    }

    // The down key must be pressed and released while VK_MENU is held; alone it would move the
    // selection and leave the list closed.
    void AltDown()
    {
        KeyDown(VK_MENU);
        Key(VK_DOWN);
        KeyUp(VK_MENU);
    }

    // Writes a picture next to the test program for a person to look at. The test checks that it
    // was saved and not what it shows.
    void Save(HWND window, const char* name) const
    {
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram(name), error)) << error;
    }

    HWND m_parent = nullptr;
};

TEST_F(ComboBoxTest, ADropDownListOpensBelowTheBoxByClickF4AndAltDown)
{
    struct Case {
        const char* name;
        // The function takes the box because only the click needs it; the two key ways act on the
        // focused window.
        std::function<void(HWND)> open;
    };
    const Case cases[] = {
        {"click", [this](HWND combo) { Click(combo); }},
        {"F4", [this](HWND) { Key(VK_F4); }},
        {"Alt+Down", [this](HWND) { AltDown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND combo = Combo(CBS_DROPDOWNLIST | WS_VSCROLL, 5);
        // With item 1 selected the highlight belongs on the second row, so the two pixels below
        // can tell a right row from a highlight on the first.
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        SetFocus(combo);
        // The focus has just brought notices of its own; after this the list must contain
        // CBN_DROPDOWN and nothing else.
        g_comboParent.commands.clear();
        c.open(combo);
        ASSERT_TRUE(Dropped(combo));
        EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_DROPDOWN}));

        // The pop-up lies right under the box, as wide as it, its selected item highlighted.
        const HWND list = DroppedList(combo);
        ASSERT_NE(list, nullptr);
        const RECT box = ScreenRect(combo);
        const RECT shown = ScreenRect(list);
        EXPECT_EQ(shown.top, box.bottom);
        EXPECT_EQ(shown.left, box.left);
        EXPECT_EQ(shown.right - shown.left, box.right - box.left);
        const int itemHeight = ItemHeight(combo);
        // Ten pixels in from the right the row is free of text. Counting down from the box: one
        // pixel of border, one full row for item 0, then half a row to the middle of item 1.
        EXPECT_EQ(ScreenPixel(POINT{box.right - 10, box.bottom + 1 + itemHeight + itemHeight / 2}), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(ScreenPixel(POINT{box.right - 10, box.bottom + 1 + itemHeight / 2}), GetSysColor(COLOR_WINDOW));
        // A tool window stays off the taskbar, and topmost keeps the pop-up above the program's
        // other windows.
        EXPECT_EQ(GetWindowLongPtrW(list, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);

        // The focus stays in the box and the parent stays active.
        EXPECT_EQ(GetFocus(), combo);
        EXPECT_EQ(GetActiveWindow(), m_parent);
        Key(VK_ESCAPE);
        EXPECT_FALSE(Dropped(combo));
        // The pop-up is hidden and not merely reported closed. The handle of a closed list can be
        // used again when the box reopens, as the scrolling test does.
        EXPECT_FALSE(IsWindowVisible(list));
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, AtTheBottomOfTheWorkAreaTheListOpensAboveTheBox)
{
    // A second parent far down the screen. With the box 70 pixels into it, little room is left
    // below.
    const HWND low = Parent(500);
    const HWND combo = Combo(CBS_DROPDOWNLIST, 5, 70, low);
    const RECT box = ScreenRect(combo);
    // The precondition of the test: five rows under the box would pass y = 600. If they fitted,
    // the list would open below and the checks would say nothing about the other case.
    ASSERT_GT(box.bottom + 5 * ItemHeight(combo), 600);
    SendMessageW(combo, CB_SETCURSEL, 4, 0);
    SetFocus(combo);
    Key(VK_F4);
    ASSERT_TRUE(Dropped(combo));
    const HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    const RECT shown = ScreenRect(list);
    EXPECT_EQ(shown.bottom, box.top);
    // Five rows and one pixel of border at the top and at the bottom.
    EXPECT_EQ(shown.bottom - shown.top, 5 * ItemHeight(combo) + 2);
    // The last item, selected, is the row just above the box.
    EXPECT_EQ(ScreenPixel(POINT{box.right - 10, box.top - 1 - ItemHeight(combo) / 2}), GetSysColor(COLOR_HIGHLIGHT));
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("combobox-above.png"), error)) << error;
}

TEST_F(ComboBoxTest, KeysInTheOpenListChooseRestoreOrCloseWithTheirNotifications)
{
    struct Case {
        const char* name;
        // Each of these is pressed in turn, and the list must still be open before each one, so
        // only the last key may close it.
        std::vector<UINT> keys;     // after F4 opened the list on item 1
        int selection;
        std::vector<UINT> notices;  // after CBN_DROPDOWN
    };
    const Case cases[] = {
        {"down and enter choose the next item", {VK_DOWN, VK_RETURN}, 2, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}},
        {"escape restores the selection", {VK_DOWN, VK_DOWN, VK_ESCAPE}, 1,
         {CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_SELCHANGE, CBN_CLOSEUP}},
        {"F4 closes keeping the highlighted item", {VK_END, VK_F4}, 5, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}},
        {"page down moves by the visible items less one", {VK_NEXT, VK_RETURN}, 5, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}},
        {"enter on the same item changes nothing", {VK_RETURN}, 1, {CBN_SELENDOK, CBN_CLOSEUP}},
    };
    // Escape shows the rule best: two downs move 1 to 2 to 3, and the cancel puts 1 back with a
    // CBN_SELCHANGE of its own, three in all. Page down adds six visible rows less one, and 1 + 5
    // = 6 is held at the last item, 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND combo = Combo(CBS_DROPDOWNLIST, 6);
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        SetFocus(combo);
        Key(VK_F4);
        // CBN_DROPDOWN has been recorded by now; dropping it leaves just what the keys bring
        // about.
        g_comboParent.commands.clear();
        for (const UINT key : c.keys) {
            EXPECT_TRUE(Dropped(combo));
            Key(key);
        }
        EXPECT_FALSE(Dropped(combo));
        EXPECT_EQ(Selection(combo), c.selection);
        EXPECT_EQ(g_comboParent.commands, c.notices);
        // The open list holds the mouse, so each way of closing has to give it back.
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(combo);
    }
}

TEST_F(ComboBoxTest, EnterAndEscapeInADialogGoToTheOpenListNotTheDialog)
{
    // The two kinds differ in who has the focus, the box itself or its edit child, and the keys
    // must be kept from the dialog in both.
    for (const DWORD kind : {CBS_DROPDOWNLIST, CBS_DROPDOWN}) {
        SCOPED_TRACE(kind == CBS_DROPDOWN ? "drop-down" : "drop-down list");
        const HWND dialog = Dialog(Template().Add({qvtest::DialogTemplateBuilder::ClassAtom(0x0085), L"", kComboId,
                                                   kind | WS_VSCROLL | WS_TABSTOP, 10, 10, 100, 80}));
        const HWND combo = GetDlgItem(dialog, kComboId);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(ClassOf(combo), L"ComboBox");
        for (const wchar_t* text : {L"One", L"Two", L"Three"})
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // With TRUE as the last argument the first is a window handle, and the dialog moves the
        // focus there by its own rules, as it does for Tab.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
        // Later counts cover both openings of the list together, so the log is not cleared between
        // them.
        controltest::Log().notices.clear();

        Key(VK_F4);
        Key(VK_DOWN);
        Key(VK_RETURN);
        EXPECT_FALSE(Dropped(combo));
        Key(VK_F4);
        Key(VK_ESCAPE);
        EXPECT_FALSE(Dropped(combo));
        // Had Enter or Escape reached the dialog, it would have turned them into a click on IDOK
        // or IDCANCEL. One CBN_SELENDOK and one CBN_SELENDCANCEL show where the keys went instead.
        EXPECT_EQ(Count(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), 0);
        EXPECT_EQ(Count(kComboId, CBN_SELENDOK), 1);
        EXPECT_EQ(Count(kComboId, CBN_SELENDCANCEL), 1);
        // The second opening was cancelled without a move, so the item taken the first time is
        // still there.
        EXPECT_EQ(TextOf(combo), L"One");   // Down from no selection takes the first item
        // Closed, Enter is the dialog's again.
        Key(VK_RETURN);
        // Exactly one click in the whole test, which is the Enter pressed with the list closed.
        EXPECT_EQ(Count(IDOK, BN_CLICKED), 1);
        DestroyWindow(dialog);
    }
}

TEST_F(ComboBoxTest, LosingTheFocusOrTheBoxClosesTheList)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST, 4);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SetFocus(combo);
    Key(VK_F4);
    const HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    // What follows is caused by the loss of focus alone.
    g_comboParent.commands.clear();
    SetFocus(m_parent);
    EXPECT_FALSE(Dropped(combo));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    // The order matters to a parent: the choice is cancelled and the list closed before it hears
    // that the focus has gone.
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_EQ(Selection(combo), 2);

    // A box destroyed while open takes its list and the capture with it.
    SetFocus(combo);
    Key(VK_F4);
    // The pop-up itself, and not the box, owns the capture while open.
    ASSERT_EQ(GetCapture(), list);
    DestroyWindow(combo);
    // Destroyed, not just hidden: the pop-up is no child of the box, so the box has to take it
    // down itself.
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, ThePointerHighlightsAClickChoosesAndAClickOutsideCancels)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST, 6);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Click(combo);
    ASSERT_TRUE(Dropped(combo));
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);

    // The highlight follows the pointer; the selection waits for the click.
    MouseMove(list, ListItemPoint(combo, 3));
    const RECT box = ScreenRect(combo);
    // Two pixels into row 3, past the border and three full rows, so a highlight that is off by
    // one row is caught.
    EXPECT_EQ(ScreenPixel(POINT{box.right - 10, box.bottom + 1 + 3 * ItemHeight(combo) + 2}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Selection(combo), 1);
    g_comboParent.commands.clear();
    Click(list, ListItemPoint(combo, 3));
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 3);
    // With the mouse CBN_SELENDOK comes before CBN_SELCHANGE, because the selection changes only
    // on the click. With the keys the change comes first, at the arrow key.
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));
    EXPECT_EQ(TextOf(combo), L"Item 3");

    // A click on the parent closes the list, chooses nothing, and goes no further.
    Click(combo);
    ASSERT_TRUE(Dropped(combo));
    list = DroppedList(combo);
    // Moves the highlight to item 5 first, so that a cancel which wrongly took the highlighted
    // item would show as 5 instead of 3.
    MouseMove(list, ListItemPoint(combo, 5));
    g_comboParent.commands.clear();
    // The point lies in the parent, to the right of the box, which ends at x = 160, and so of its
    // list too.
    Click(m_parent, POINT{300, 250});
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(Selection(combo), 3);
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // The click that closes the list is used up by it; the parent must not act on it as well.
    EXPECT_TRUE(g_comboParent.clicks.empty());
    EXPECT_EQ(GetCapture(), nullptr);

    // A click on the box while open closes it too, without opening it again.
    Click(combo);
    ASSERT_TRUE(Dropped(combo));
    // The same press both closes the list and lands on the box. Treated as two events it would
    // open the list again at once.
    Click(combo);
    EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, TheListIsAsManyItemsHighAsTheVisibleMinimumAllows)
{
    struct Case {
        const char* name;
        int items;
        int minVisible;   // 0: the default
        int rows;
    };
    // Rows are the smaller of the item count and the minimum, but at least one: 40 items at the
    // default give 30, 3 items at 7 give 3, and none give 1.
    const Case cases[] = {
        {"seven of twenty", 20, 7, 7},
        {"the default thirty", 40, 0, 30},
        {"fewer items than the minimum", 3, 7, 3},
        {"an empty list keeps one row", 0, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND combo = Combo(CBS_DROPDOWNLIST | WS_VSCROLL, c.items);
        if (c.minVisible > 0) {
            EXPECT_EQ(SendMessageW(combo, CB_SETMINVISIBLE, static_cast<WPARAM>(c.minVisible), 0), TRUE);
        } else {
            EXPECT_EQ(SendMessageW(combo, CB_GETMINVISIBLE, 0, 0), 30);
        }
        // Opened by message, without focus or input, which is enough when only the height is of
        // interest.
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        const HWND list = DroppedList(combo);
        ASSERT_NE(list, nullptr);
        const RECT shown = ScreenRect(list);
        EXPECT_EQ(shown.bottom - shown.top, c.rows * ItemHeight(combo) + 2);
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        EXPECT_FALSE(Dropped(combo));
        DestroyWindow(combo);
    }
    // A minimum of 0 is refused with FALSE.
    EXPECT_EQ(SendMessageW(Combo(CBS_DROPDOWNLIST, 1), CB_SETMINVISIBLE, 0, 0), FALSE);
}

TEST_F(ComboBoxTest, TheOpenListScrollsByItsBarAndTheWheelAndStaysOpen)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST | WS_VSCROLL, 20);
    // The box's bars are its list's: the box itself shows none.
    EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & WS_VSCROLL, 0);
    SendMessageW(combo, CB_SETMINVISIBLE, 7, 0);
    SetFocus(combo);
    Key(VK_F4);
    const HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    RECT client{};
    GetClientRect(list, &client);
    const RECT shown = ScreenRect(list);
    // Two pixels are the borders; the client area must be narrower than the window by more than
    // ten beyond that.
    EXPECT_LT(client.right, shown.right - shown.left - 2 - 10);   // the bar takes its width

    // A press on the bar's lower arrow scrolls a line; the list stays open and keeps the mouse.
    for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
        platform::InputRecord record;
        record.kind = kind;
        // Five pixels in from the lower right corner falls on the bar's lower arrow.
        record.point = POINT{shown.right - 5, shown.bottom - 5};
        record.button = platform::MouseButton::Left;
        record.time = 100;
        platform::DeliverInput(record);
    }
    Pump(nullptr);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_TRUE(Dropped(combo));
    // The scroll bar may take the mouse while it is pressed, and the list has to get it back, or a
    // later click outside would not close it.
    EXPECT_EQ(GetCapture(), list);

    // The wheel over the focused box scrolls the open list three items a notch.
    SendMessageW(combo, WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 4);
    EXPECT_TRUE(Dropped(combo));
    Key(VK_ESCAPE);

    // Opened on an item further down, the list shows it, also when it was taller before.
    SendMessageW(combo, CB_SETMINVISIBLE, 30, 0);
    Key(VK_F4);
    Key(VK_ESCAPE);
    SendMessageW(combo, CB_SETMINVISIBLE, 7, 0);
    SendMessageW(combo, CB_SETCURSEL, 15, 0);
    Key(VK_F4);
    // Uses the handle found at the first opening, as the box keeps one list window. Seven rows
    // show item 15 when the top is anywhere from 9 to 15.
    const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    EXPECT_GE(top, 15 - 6);
    EXPECT_LE(top, 15);
}

TEST_F(ComboBoxTest, ClosedKeysAndLettersChangeTheSelectionAndTellTheParent)
{
    // Starts empty, since the letter search needs items with different and repeated first letters.
    const HWND combo = Combo(CBS_DROPDOWNLIST, 0);
    for (const wchar_t* text : {L"apple", L"banana", L"blueberry", L"cherry", L"date"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetFocus(combo);
    g_comboParent.commands.clear();
    struct Step {
        UINT key;
        const wchar_t* characters;
        int selection;
    };
    const Step steps[] = {
        {VK_DOWN, L"", 0},   // from no selection, the first item
        {VK_DOWN, L"", 1},
        {VK_END, L"", 4},
        {VK_UP, L"", 3},
        {VK_HOME, L"", 0},
        {'B', L"b", 1},      // the next item after the selection starting with the letter
        {'B', L"b", 2},
        {'B', L"b", 1},      // and round again
        {'Z', L"z", 1},      // no item: nothing changes
    };
    for (const Step& step : steps)
        Key(step.key, step.characters);
    EXPECT_EQ(Selection(combo), 1);
    // Nine keys and eight notices: 'Z' finds no item, and a selection that does not change is not
    // reported.
    EXPECT_EQ(g_comboParent.commands, std::vector<UINT>(8, CBN_SELCHANGE));
    EXPECT_FALSE(Dropped(combo));
    EXPECT_EQ(TextOf(combo), L"banana");

    // The program's changes tell nothing.
    g_comboParent.commands.clear();
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 3, 0), 3);
    // -1 starts the search before the first item. The match is by prefix without regard to case,
    // so \"DA\" finds \"date\".
    EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"DA")), 4);
    EXPECT_EQ(SetWindowTextW(combo, L"Apple"), TRUE);   // a drop-down list's text chooses its item
    EXPECT_EQ(Selection(combo), 0);
    EXPECT_TRUE(g_comboParent.commands.empty());

    // The focused field shows its item in highlight colours, beside its text.
    UpdateWindow(combo);
    // The test pixel is 30 from the right edge, which clears the button, and the item's short text
    // does not reach it.
    RECT client{};
    GetClientRect(combo, &client);
    EXPECT_EQ(Pixel(combo, POINT{client.right - 30, client.bottom / 2}), GetSysColor(COLOR_HIGHLIGHT));
    Save(m_parent, "combobox-focused.png");
}

TEST_F(ComboBoxTest, ADropDownBoxEditsInAnEditChildThatNotifiesThroughTheBox)
{
    const HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL, 4);
    // The edit is the first child of the box, and its id below confirms it is the one that
    // programs look for.
    const HWND edit = GetWindow(combo, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ClassOf(edit), L"Edit");
    EXPECT_EQ(GetDlgCtrlID(edit), kComboBoxEditId);
    // The box's CBS_AUTOHSCROLL is handed on to the edit as the edit's own style.
    EXPECT_NE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_AUTOHSCROLL, 0);

    SetFocus(combo);
    // The box passes the focus on to its edit, and the parent still hears a single CBN_SETFOCUS.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SETFOCUS}));
    g_comboParent.commands.clear();
    Key('A', L"a");
    Key('B', L"b");
    // Each character gives an update before the change, so two characters give four notices in
    // this order.
    EXPECT_EQ(g_comboParent.commands,
              (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    // The box's text is its edit's.
    EXPECT_EQ(TextOf(combo), L"ab");
    EXPECT_EQ(GetWindowTextLengthW(combo), 2);

    // The selection writes the edit's text, selected, and no edit notice.
    g_comboParent.commands.clear();
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(TextOf(edit), L"Item 2");
    // Both start at a value the box must overwrite. \"Item 2\" has six characters, so a full
    // selection reads 0 to 6.
    DWORD start = 9;
    DWORD end = 9;
    SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    // The box wrote the text itself, so the edit's notices about it must not be passed on as if
    // the user had typed.
    EXPECT_TRUE(g_comboParent.commands.empty());

    // Down in the edit moves the selection; Alt+Down opens the list with the focus in the edit.
    Key(VK_DOWN);
    EXPECT_EQ(TextOf(combo), L"Item 3");
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SELCHANGE}));
    AltDown();
    EXPECT_TRUE(Dropped(combo));
    EXPECT_EQ(GetFocus(), edit);
    // Typing in the open list highlights the first item the text begins; Enter takes it.
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELONG(0, static_cast<WORD>(-1)));
    Key('I', L"I");
    Key(VK_RETURN);
    EXPECT_FALSE(Dropped(combo));
    // \"I\" begins all four items, so the first of them, item 0, is highlighted and then taken by
    // Enter.
    EXPECT_EQ(Selection(combo), 0);
    EXPECT_EQ(TextOf(combo), L"Item 0");

    // A click on the button opens the list; a click on the edit does not.
    Click(edit);
    EXPECT_FALSE(Dropped(combo));
    RECT client{};
    GetClientRect(combo, &client);
    // Five pixels in from the right edge is the drop-down button, beyond the edit.
    Click(combo, POINT{client.right - 5, client.bottom / 2});
    EXPECT_TRUE(Dropped(combo));
    Key(VK_ESCAPE);

    // The limit is the edit's.
    SetWindowTextW(combo, L"");
    EXPECT_EQ(SendMessageW(combo, CB_LIMITTEXT, 3, 0), TRUE);
    // The virtual key is the same for all four, since the edit takes its text from the character.
    // The fourth goes over the limit and is dropped.
    for (const wchar_t* typed : {L"w", L"x", L"y", L"z"})
        Key('W', typed);
    EXPECT_EQ(TextOf(combo), L"wxy");

    // Leaving the box for the parent tells it once.
    g_comboParent.commands.clear();
    SetFocus(m_parent);
    // The focus leaves from the edit, a child, and the parent must still hear of it once and in
    // the box's name.
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, ASimpleBoxShowsItsListUnderTheEditAndAClickChooses)
{
    // Made directly and not by Combo, because a simple box keeps the height it is given and 200
    // would not suit the check below.
    const HWND combo = CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | CBS_SIMPLE, 10, 10, 150, 120, m_parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    for (const wchar_t* text : {L"red", L"green", L"blue"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const RECT box = ScreenRect(combo);
    EXPECT_EQ(box.bottom - box.top, 120);   // a simple box keeps its height
    const HWND edit = GetDlgItem(combo, kComboBoxEditId);
    ASSERT_NE(edit, nullptr);
    // DroppedList would look outside the box. Here the list is inside it, so the search starts ten
    // pixels under the edit.
    const HWND list = WindowFromPoint(POINT{box.left + 20, ScreenRect(edit).bottom + 10});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ClassOf(list), L"ComboLBox");
    // A true child of the box, unlike the pop-up of the other kinds.
    EXPECT_TRUE(IsChild(combo, list));

    g_comboParent.commands.clear();
    RECT itemRect{};
    // The row's place is asked of the list, so the click does not depend on borders or item
    // height.
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&itemRect));
    Click(list, POINT{20, (itemRect.top + itemRect.bottom) / 2});
    EXPECT_EQ(Selection(combo), 1);
    EXPECT_EQ(TextOf(combo), L"green");
    EXPECT_EQ(GetFocus(), edit);
    // The click brings the focus first and then the choice. There is no CBN_DROPDOWN or
    // CBN_CLOSEUP, as nothing was opened or closed.
    EXPECT_EQ(g_comboParent.commands, (std::vector<UINT>{CBN_SETFOCUS, CBN_SELCHANGE}));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // With its list on show all the time, a simple box never counts as dropped, even when told to
    // open.
    EXPECT_FALSE(Dropped(combo));
    Save(m_parent, "combobox-simple.png");
}

TEST_F(ComboBoxTest, BadArgumentsAnswerTheErrorAndChangeNothing)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST, 3);
    // Item 1 is a selection that both a wrong clear and a wrong move would alter.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    wchar_t buffer[32] = {};
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
    };
    // The three items have indices 0 to 2, so 3 is the first bad index to select or delete.
    // Inserting at 3 would append, and so 4 is the first bad place there.
    const Case cases[] = {
        {"select past the items", CB_SETCURSEL, 3, 0, CB_ERR},
        {"select below -1", CB_SETCURSEL, static_cast<WPARAM>(-2), 0, CB_ERR},
        {"text of a missing item", CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(buffer), CB_ERR},
        {"text into no buffer", CB_GETLBTEXT, 0, 0, CB_ERR},
        {"length of a missing item", CB_GETLBTEXTLEN, static_cast<WPARAM>(-1), 0, CB_ERR},
        {"insert past the end", CB_INSERTSTRING, 4, reinterpret_cast<LPARAM>(L"x"), CB_ERR},
        {"insert no text", CB_INSERTSTRING, 0, 0, CB_ERR},
        {"delete a missing item", CB_DELETESTRING, 3, 0, CB_ERR},
        {"data of a missing item", CB_GETITEMDATA, static_cast<WPARAM>(-1), 0, CB_ERR},
        {"data for a missing item", CB_SETITEMDATA, 7, 5, CB_ERR},
        {"item height 0", CB_SETITEMHEIGHT, 0, 0, CB_ERR},
        {"field height 256", CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 256, CB_ERR},
        {"a drop-down list has no edit to limit", CB_LIMITTEXT, 5, 0, CB_ERR},
        {"nor a selection of its text", CB_GETEDITSEL, 0, 0, CB_ERR},
        {"a text no item has", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Item 9"), CB_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageW(combo, c.message, c.wParam, c.lParam), c.answer);
        // Checked after each message and not once at the end, so the trace names the case that did
        // the damage.
        EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Selection(combo), 1);
    }
    EXPECT_TRUE(g_comboParent.commands.empty());
    // -1 appends; -1 as the selection clears it and answers the error.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"last")), 3);
    // CB_ERR is the answer here although the call did its work, so a caller cannot tell clearing
    // from failure by it.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(Selection(combo), CB_ERR);
    EXPECT_EQ(GetWindowTextLengthW(combo), 0);
}

TEST_F(ComboBoxTest, ItemsKeepTheirDataThroughSortingInsertingAndDeleting)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT, 0);
    // Each item's data is its place in sorted order, which lets the loop below compare index with
    // data directly.
    const std::pair<const wchar_t*, LPARAM> items[] = {{L"normalized", 2}, {L"Absolute", 0}, {L"differential", 1}};
    for (const auto& [text, data] : items) {
        // The answer is the place at the time of adding: \"normalized\" gets 0, then \"Absolute\"
        // gets 0 and pushes it to 1, then \"differential\" gets 1.
        const auto index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ASSERT_GE(index, 0);
        SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    // Sorted without regard to case; each item keeps its data.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), i);
    }
    wchar_t text[32] = {};
    // The length answered leaves out the closing zero: \"Absolute\" has 8 characters.
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 8);
    EXPECT_EQ(std::wstring(text), L"Absolute");
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"DIFFERENTIAL")), 1);

    // The selection stays on its item as others come and go before it.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    // CB_INSERTSTRING puts the item where it is told even in a sorted box, so \"first\" lands at 0
    // and the selected item moves from 1 to 2.
    SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"first"));
    EXPECT_EQ(Selection(combo), 2);
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(Selection(combo), 1);
    EXPECT_EQ(TextOf(combo), L"differential");
    // This time the selected item itself is deleted, and the selection is cleared instead of
    // passing to the neighbour.
    SendMessageW(combo, CB_DELETESTRING, 1, 0);
    EXPECT_EQ(Selection(combo), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboBoxTest, TheFieldHeightSetsTheBoxHeightAndTheItemHeightTheListRows)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST, 10);
    // Index -1 means the field; an index from 0 up means the rows of the list.
    const int field = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    RECT box = ScreenRect(combo);
    EXPECT_EQ(box.bottom - box.top, field + 6);   // the template's 200 pixels are the list's in older terms
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), CB_OKAY);
    box = ScreenRect(combo);
    // 30 for the field and the same 6 pixels of frame as before. The box resizes itself at once.
    EXPECT_EQ(box.bottom - box.top, 36);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMHEIGHT, 0, 20), CB_OKAY);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 20);
    SendMessageW(combo, CB_SETMINVISIBLE, 4, 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    const HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    const RECT shown = ScreenRect(list);
    // Four rows of the new height and two border pixels make 82, so the field's 30 has no part in
    // it.
    EXPECT_EQ(shown.bottom - shown.top, 4 * 20 + 2);
}

TEST_F(ComboBoxTest, OwnerDrawnBoxesAskTheParentToMeasureAndDrawAsACombo)
{
    const HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 0);
    // Both questions come while the box is being created, before it has an item. A fixed box asks
    // once for all its items.
    ASSERT_EQ(g_comboParent.measured.size(), 2u);
    EXPECT_EQ(g_comboParent.measured[0].itemID, static_cast<UINT>(-1));   // the field
    EXPECT_EQ(g_comboParent.measured[1].itemID, 0u);                      // every item
    for (const MEASUREITEMSTRUCT& measure : g_comboParent.measured) {
        EXPECT_EQ(measure.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(measure.CtlID, kComboId);
    }
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 18);
    // Without CBS_HASSTRINGS the last argument is not read as text but kept as the item's data, so
    // plain numbers can be added.
    for (const LPARAM data : {100, 200, 300})
        SendMessageW(combo, CB_ADDSTRING, 0, data);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 200);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    g_comboParent.drawn.clear();
    UpdateWindow(combo);
    ASSERT_FALSE(g_comboParent.drawn.empty());
    // A copy and not a reference, since the log is cleared and refilled further down.
    const DRAWITEMSTRUCT field = g_comboParent.drawn.back();
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.hwndItem, combo);
    EXPECT_EQ(field.itemID, 2u);
    EXPECT_EQ(field.itemData, 300u);
    // This flag tells the parent that it is drawing the field and not a row of the list; the
    // filter below relies on it.
    EXPECT_NE(field.itemState & ODS_COMBOBOXEDIT, 0u);

    // The open list's items are drawn as the box's too.
    g_comboParent.drawn.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump(nullptr);
    // Opening the list may redraw the field as well. Those draws are left out, and three remain,
    // one for each item.
    std::vector<DRAWITEMSTRUCT> items;
    for (const DRAWITEMSTRUCT& item : g_comboParent.drawn) {
        if ((item.itemState & ODS_COMBOBOXEDIT) == 0)
            items.push_back(item);
    }
    ASSERT_EQ(items.size(), 3u);
    for (const DRAWITEMSTRUCT& item : items) {
        EXPECT_EQ(item.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(item.CtlID, kComboId);
        // The parent is told of the box and its id, not of the list window that is really being
        // painted.
        EXPECT_EQ(item.hwndItem, combo);
        EXPECT_EQ(item.itemState & ODS_SELECTED, item.itemID == 2 ? static_cast<UINT>(ODS_SELECTED) : 0u);
    }
}

TEST_F(ComboBoxTest, AVariableOwnerDrawnBoxMeasuresEachItemAndOpensToTheirSum)
{
    // Set before the box is made, so that even the first question is answered by index.
    g_comboParent.variableHeights = true;
    const HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 0);
    // Drops what was asked at creation, leaving one question for each item added.
    g_comboParent.measured.clear();
    for (const wchar_t* text : {L"small", L"medium", L"large"})
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // An item is measured when it is added, not when the list is first opened.
    ASSERT_EQ(g_comboParent.measured.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_comboParent.measured[i].itemID, i);
        EXPECT_EQ(g_comboParent.measured[i].CtlType, ODT_COMBOBOX);
        EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, i, 0), static_cast<LRESULT>(12 + i));
    }
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    const HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    const RECT shown = ScreenRect(list);
    // The rows are 12, 13 and 14 high and the borders add 2, which makes 41.
    EXPECT_EQ(shown.bottom - shown.top, 12 + 13 + 14 + 2);
}

TEST_F(ComboBoxTest, TheParentsColoursFillTheFieldAndTheList)
{
    // The brushes exist before the boxes, so that even the first painting asks for them. TearDown
    // deletes them.
    g_comboParent.editColour = CreateSolidBrush(RGB(0, 160, 0));
    g_comboParent.listColour = CreateSolidBrush(RGB(0, 0, 200));
    g_comboParent.staticColour = CreateSolidBrush(RGB(200, 200, 0));
    const HWND combo = Combo(CBS_DROPDOWNLIST, 3);
    // A disabled box asks with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT, and so must show the
    // third colour.
    const HWND disabled = Combo(CBS_DROPDOWNLIST | WS_DISABLED, 3, 60);
    const HWND editable = Combo(CBS_DROPDOWN, 3, 110);
    UpdateWindow(m_parent);
    RECT client{};
    GetClientRect(combo, &client);
    // Inside the edge, left of the button: the field; the edit of a drop-down box likewise.
    EXPECT_EQ(Pixel(combo, POINT{4, client.bottom / 2}), RGB(0, 160, 0));
    EXPECT_EQ(Pixel(disabled, POINT{4, client.bottom / 2}), RGB(200, 200, 0));
    EXPECT_EQ(Pixel(editable, POINT{40, client.bottom / 2}), RGB(0, 160, 0));
    // So close to the corner the pixel belongs to the box's own margin around the edit, which has
    // to match the edit's colour.
    EXPECT_EQ(Pixel(editable, POINT{3, 3}), RGB(0, 160, 0));
    Save(m_parent, "combobox-colours.png");

    // Item 0 is not selected, so its row shows the plain background and not the highlight.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    const RECT box = ScreenRect(combo);
    // Beside the first item's text the list's background shows.
    EXPECT_EQ(ScreenPixel(POINT{box.right - 10, box.bottom + 1 + ItemHeight(combo) / 2}), RGB(0, 0, 200));
}

}
