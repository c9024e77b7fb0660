// The skinned button driven as a user drives it: clicks, keys, double clicks and the button
// messages on every button type, what the dialog is told and the check state left behind; the
// dialog codes, the default and split styles, and the numeric auto-repeat.
#include "tests/ui/controls/ButtonExTestSupport.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/controls/CToolTipCtrl.h"

#include <cstring>
#include <string>

namespace buttoninput {

using buttontest::ButtonExTest;
using buttontest::ButtonItem;
using buttontest::Count;
using buttontest::Log;
using buttontest::NotifyCount;
using buttontest::ReportedSteps;
using buttontest::Template;

// Control ids for the small dialogs below. Where a dialog holds two buttons, kFirst is usually the
// neighbour that holds the focus and kTested the one whose notifications are counted, but some
// tests examine both.
constexpr WORD kFirst = 100;
constexpr WORD kTested = 101;

// A new action needs a case in two switches: in NameOf, where it would otherwise be traced as "+
// then -", and in the table test, where it would send no input at all and compare the row with an
// untouched button.
enum class Action { Click, ReleaseOutside, Space, DoubleClick, ClickMessage, PlusThenMinus };

// Gives the text for the failure trace. PlusThenMinus has no case of its own and comes out of the
// default branch.
const char* NameOf(Action action)
{
    switch (action) {
    case Action::Click:
        return "click";
    case Action::ReleaseOutside:
        return "release outside";
    case Action::Space:
        return "space";
    case Action::DoubleClick:
        return "double click";
    case Action::ClickMessage:
        return "BM_CLICK";
    default:
        return "+ then -";
    }
}

// One row of the table: a button type, one input, and what must be seen afterwards. The rows are
// filled by position, so the order of the fields is part of the table.
struct InputCase {
    DWORD type;
    Action action;
    int clicked;       // BN_CLICKED the dialog hears
    int doubleClicked; // BN_DOUBLECLICKED
    // As a number: 0 is unchecked, 1 checked, 2 indeterminate.
    UINT check;        // BM_GETCHECK afterwards
};

// Worked from the button's rules: a click of an automatic check box flips it, of an automatic
// three-state box advances it, of an automatic radio button checks it; a double click is a
// second press except on plain radio and user buttons, which report it; "+" and "-" are keys
// of the two check-box types only, and "-" on an unchecked box changes nothing.
const InputCase kInputCases[] = {
    {BS_PUSHBUTTON, Action::Click, 1, 0, 0},
    {BS_PUSHBUTTON, Action::ReleaseOutside, 0, 0, 0},
    {BS_PUSHBUTTON, Action::Space, 1, 0, 0},
    {BS_PUSHBUTTON, Action::DoubleClick, 2, 0, 0},
    {BS_PUSHBUTTON, Action::ClickMessage, 1, 0, 0},
    {BS_PUSHBUTTON, Action::PlusThenMinus, 0, 0, 0},
    {BS_CHECKBOX, Action::Click, 1, 0, 0},
    {BS_CHECKBOX, Action::ReleaseOutside, 0, 0, 0},
    {BS_CHECKBOX, Action::Space, 1, 0, 0},
    {BS_CHECKBOX, Action::DoubleClick, 2, 0, 0},
    {BS_CHECKBOX, Action::ClickMessage, 1, 0, 0},
    {BS_CHECKBOX, Action::PlusThenMinus, 1, 0, 0},
    {BS_AUTOCHECKBOX, Action::Click, 1, 0, 1},
    {BS_AUTOCHECKBOX, Action::ReleaseOutside, 0, 0, 0},
    {BS_AUTOCHECKBOX, Action::Space, 1, 0, 1},
    {BS_AUTOCHECKBOX, Action::DoubleClick, 2, 0, 0},
    {BS_AUTOCHECKBOX, Action::ClickMessage, 1, 0, 1},
    {BS_AUTOCHECKBOX, Action::PlusThenMinus, 2, 0, 0},
    {BS_3STATE, Action::Click, 1, 0, 0},
    {BS_3STATE, Action::DoubleClick, 2, 0, 0},
    {BS_3STATE, Action::PlusThenMinus, 0, 0, 0},
    {BS_AUTO3STATE, Action::Click, 1, 0, 1},
    {BS_AUTO3STATE, Action::ReleaseOutside, 0, 0, 0},
    {BS_AUTO3STATE, Action::Space, 1, 0, 1},
    {BS_AUTO3STATE, Action::DoubleClick, 2, 0, 2},
    {BS_AUTO3STATE, Action::ClickMessage, 1, 0, 1},
    {BS_RADIOBUTTON, Action::Click, 1, 0, 0},
    {BS_RADIOBUTTON, Action::ReleaseOutside, 0, 0, 0},
    {BS_RADIOBUTTON, Action::DoubleClick, 1, 1, 0},
    {BS_RADIOBUTTON, Action::ClickMessage, 1, 0, 0},
    {BS_AUTORADIOBUTTON, Action::Click, 1, 0, 1},
    {BS_AUTORADIOBUTTON, Action::ReleaseOutside, 0, 0, 0},
    {BS_AUTORADIOBUTTON, Action::DoubleClick, 2, 0, 1},
    {BS_AUTORADIOBUTTON, Action::ClickMessage, 1, 0, 1},
    {BS_AUTORADIOBUTTON, Action::PlusThenMinus, 0, 0, 0},
    {BS_USERBUTTON, Action::Click, 1, 0, 0},
    {BS_USERBUTTON, Action::DoubleClick, 1, 1, 0},
};

// Each row builds a dialog of its own, gives the input once and compares three things: the
// notifications the dialog heard, the check state, and the type bits of the window style. Sharing
// one dialog between rows would carry check state and focus from one into the next.
TEST_F(ButtonExTest, EachTypeAnswersEachInputAsItsRulesSay)
{
    for (const InputCase& row : kInputCases) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << ", " << NameOf(row.action));
        // A push button first takes the focus, so that the button under test gets it only from
        // the input (a radio button that gets it otherwise clicks at once).
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(kFirst, BS_PUSHBUTTON, 4, 4, 50, 14, L"First"))
                                       .Add(ButtonItem(kTested, row.type | WS_GROUP, 4, 30, 80, 14, L"Tested")),
                                   {kFirst, kTested});
        ASSERT_NE(dialog, nullptr);
        const HWND tested = Button(kTested).GetSafeHwnd();
        // The focus moves and its messages are pumped before the log is emptied, so that
        // notifications from setting up the dialog are not counted as answers to the input.
        SetFocus(Button(kFirst).GetSafeHwnd());
        Pump();
        Log().clear();
        const POINT centre = Centre(tested);
        switch (row.action) {
        case Action::Click:
            Click(tested, centre);
            break;
        case Action::ReleaseOutside: {
            // The press lands inside and the release 20 pixels past the right and bottom edges.
            // The move in between tells the button that the pointer has left; the table expects
            // neither a notification nor a change of check.
            MouseDown(tested, centre);
            RECT client{};
            GetClientRect(tested, &client);
            const POINT outside{client.right + 20, client.bottom + 20};
            MouseMove(tested, outside);
            MouseUp(tested, outside);
            break;
        }
        case Action::Space:
            // The key is typed rather than sent to the window, so the button needs the focus
            // first. That is why the table has no Space row for the radio types: an unchecked one
            // would click on getting the focus, and the two clicks could not be told apart.
            SetFocus(tested);
            Pump();
            PressKey(VK_SPACE, L" ");
            break;
        case Action::DoubleClick:
            // Two full clicks on the same point. An automatic check box goes 0, 1, 0 and reports
            // two clicks; an automatic three-state box goes 0, 1, 2; a plain radio button reports
            // one BN_CLICKED and one BN_DOUBLECLICKED.
            Click(tested, centre, 100);
            Click(tested, centre, 150);
            break;
        case Action::ClickMessage:
            // The message needs no pointer position. For every type that has both rows, the
            // expected counts and check equal those of a mouse click.
            SendMessageW(tested, BM_CLICK, 0, 0);
            Pump();
            break;
        case Action::PlusThenMinus:
            // The characters go straight to the button, past the dialog's own key handling. On an
            // automatic check box "+" checks and "-" unchecks, giving two clicks and a final 0. A
            // plain check box reports the "+" but stays at 0, so "-" finds nothing to clear and
            // the count is 1.
            SendMessageW(tested, WM_CHAR, L'+', 0);
            SendMessageW(tested, WM_CHAR, L'-', 0);
            break;
        }
        EXPECT_EQ(Count(kTested, BN_CLICKED), row.clicked);
        EXPECT_EQ(Count(kTested, BN_DOUBLECLICKED), row.doubleClicked);
        EXPECT_EQ(SendMessageW(tested, BM_GETCHECK, 0, 0), static_cast<LRESULT>(row.check));
        // Whatever type the template asked for, the window itself reads as owner-drawn. The real
        // type therefore can't be taken from the style; other tests here read it with
        // GetStoredButtonType.
        EXPECT_EQ(GetWindowLongPtrW(tested, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));
        // The window and its pending messages go before the next row makes a dialog with the same
        // ids.
        DestroyWindow(dialog);
        Pump();
    }
}

// The table above stops after two presses; this test goes on until the cycle closes.
TEST_F(ButtonExTest, AnAutomaticThreeStateBoxCyclesThroughItsStatesBySpace)
{
    const HWND dialog = Dialog(Template().Add(ButtonItem(kTested, BS_AUTO3STATE, 4, 4, 80, 14, L"Three")), {kTested});
    ASSERT_NE(dialog, nullptr);
    const HWND box = Button(kTested).GetSafeHwnd();
    SetFocus(box);
    Pump();
    // From unchecked, the presses give 1, 2, 0 and 1 again. The third shows the wrap from
    // indeterminate to unchecked, and the fourth that the cycle starts over.
    for (const UINT expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED}) {
        PressKey(VK_SPACE, L" ");
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(expected));
    }
    EXPECT_EQ(Count(kTested, BN_CLICKED), 4);
}

// A group runs from one button with WS_GROUP up to the next one that has it: 201 to 203 is the
// first group, 301 and 302 the second.
TEST_F(ButtonExTest, AnAutomaticRadioButtonUnchecksItsOwnGroupOnly)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(201, BS_AUTORADIOBUTTON | WS_GROUP, 4, 4, 60, 12, L"A1"))
                                   .Add(ButtonItem(202, BS_AUTORADIOBUTTON, 4, 18, 60, 12, L"A2"))
                                   .Add(ButtonItem(203, BS_AUTORADIOBUTTON, 4, 32, 60, 12, L"A3"))
                                   .Add(ButtonItem(301, BS_AUTORADIOBUTTON | WS_GROUP, 80, 4, 60, 12, L"B1"))
                                   .Add(ButtonItem(302, BS_AUTORADIOBUTTON, 80, 18, 60, 12, L"B2")),
                               {201, 202, 203, 301, 302});
    ASSERT_NE(dialog, nullptr);
    // BM_SETCHECK changes the addressed button and leaves its neighbours alone, so two buttons of
    // one group can be checked at once. This odd start is wanted: the click must clear a button
    // before 202 and one after it, while both checked buttons of the other group must survive.
    for (const WORD id : {201, 203, 301, 302})
        SendMessageW(Button(id).GetSafeHwnd(), BM_SETCHECK, BST_CHECKED, 0);
    Click(Button(202).GetSafeHwnd(), Centre(Button(202).GetSafeHwnd()));
    const struct {
        WORD id;
        UINT check;
    } expected[] = {{201, 0}, {202, 1}, {203, 0}, {301, 1}, {302, 1}};
    for (const auto& item : expected) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(SendMessageW(Button(item.id).GetSafeHwnd(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(item.check));
    }
    // Clearing 201 and 203 is not a click on 202, and the click itself is reported once.
    EXPECT_EQ(Count(202, BN_CLICKED), 1);
}

// The dialog manager sends WM_GETDLGCODE to learn how to treat a control: whether it can be the
// default push button, whether it is a radio button, and whether it wants characters itself. The
// stored type must decide the answer, since the window style says owner-drawn for all of them.
TEST_F(ButtonExTest, DialogCodesFollowTheStoredType)
{
    const struct {
        DWORD type;
        UINT plain; // the answer to a bare query
        // DLGC_WANTCHARS makes the dialog hand the character to the control instead of trying it
        // as a mnemonic. The two check-box types ask for it with "+" in hand; the three-state box
        // does not, which agrees with the input table, where "+" and "-" do nothing to it.
        UINT plus;  // the answer while a WM_CHAR of "+" is in hand
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON},
        {BS_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON | DLGC_BUTTON, DLGC_DEFPUSHBUTTON | DLGC_BUTTON},
        {BS_SPLITBUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON},
        {BS_DEFSPLITBUTTON, DLGC_DEFPUSHBUTTON | DLGC_BUTTON, DLGC_DEFPUSHBUTTON | DLGC_BUTTON},
        {BS_PUSHBOX, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON, DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_RADIOBUTTON | DLGC_BUTTON, DLGC_RADIOBUTTON | DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_RADIOBUTTON | DLGC_BUTTON, DLGC_RADIOBUTTON | DLGC_BUTTON},
        {BS_CHECKBOX, DLGC_BUTTON, DLGC_WANTCHARS | DLGC_BUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON, DLGC_WANTCHARS | DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC, DLGC_STATIC},
        {BS_USERBUTTON, DLGC_BUTTON, DLGC_BUTTON},
        // A type the button does not know answers as the other kinds do.
        {0x000E, DLGC_BUTTON, DLGC_BUTTON},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "type " << row.type);
        // The focus stays on a check box, so that the dialog moves no default onto the button.
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(kFirst, BS_AUTOCHECKBOX, 4, 4, 80, 14, L"Focus"))
                                       .Add(ButtonItem(kTested, row.type, 4, 30, 80, 14, L"Coded")),
                                   {kTested});
        ASSERT_NE(dialog, nullptr);
        const HWND button = Button(kTested).GetSafeHwnd();
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(row.plain));
        // The dialog manager passes the message it is about to handle through lParam. This builds
        // one by hand: target window, WM_CHAR, the character, then zeros for lParam, time and
        // pointer position. The send is synchronous, so a local is enough.
        MSG plus{button, WM_CHAR, L'+', 0, 0, {0, 0}};
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&plus)),
                  static_cast<LRESULT>(row.plus));
        DestroyWindow(dialog);
        Pump();
    }
}

// The stored value is the given one masked with 3. So 4 (binary 100) becomes 0 and 6 (binary 110)
// becomes 2, while 3 is kept as it is although it names no BST_ state.
TEST_F(ButtonExTest, CheckValuesKeepTheirLowTwoBits)
{
    const HWND dialog = Dialog(Template().Add(ButtonItem(kTested, BS_3STATE, 4, 4, 80, 14, L"Box")), {kTested});
    ASSERT_NE(dialog, nullptr);
    const HWND box = Button(kTested).GetSafeHwnd();
    const struct {
        WPARAM set;
        LRESULT got;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {6, 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.set);
        SendMessageW(box, BM_SETCHECK, row.set, 0);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), row.got);
    }
    // The value 3 has no look of its own: it is drawn as the indeterminate box.
    SendMessageW(box, BM_SETCHECK, 3, 0);
    // Both are filled in by reference. The loop ended on the value 2, so 3 had to be set again for
    // this check to be about 3.
    int kind = 0;
    int state = 0;
    Button(kTested).GetKindAndState(kind, state);
    EXPECT_EQ(kind, kButtonKindCheck);
    EXPECT_EQ(state, 9);
}

// Losing the capability removes both push-button bits from the dialog code. The dialog manager
// moves the default from button to button by those bits, so without them it leaves the button
// alone.
TEST_F(ButtonExTest, AButtonThatGaveUpBeingDefaultAnswersAsNoPushButton)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_DEFPUSHBUTTON, 4, 4, 60, 14, L"OK"))
                                   .Add(ButtonItem(kTested, BS_PUSHBUTTON, 4, 30, 60, 14, L"Plain")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    // One button starts as the default and the other as a plain one, so the loop covers both a
    // default look that has to go and one that was not there.
    for (const int id : {kFirst, kTested}) {
        SCOPED_TRACE(id);
        CButtonEx& button = Button(id);
        EXPECT_TRUE(button.IsDefaultCapable());
        button.SetDefaultCapable(false);
        EXPECT_FALSE(button.IsDefaultCapable());
        EXPECT_FALSE(button.IsDefault()) << "the default look goes with it";
        EXPECT_EQ(SendMessageW(button.GetSafeHwnd(), WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON));
    }
    // Given back, a plain button is a non-default push button again.
    Button(kTested).SetDefaultCapable(true);
    // The capability comes back without the default itself: the answer is UNDEFPUSHBUTTON, from
    // which the dialog may make the button default later.
    EXPECT_EQ(SendMessageW(Button(kTested).GetSafeHwnd(), WM_GETDLGCODE, 0, 0),
              static_cast<LRESULT>(DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON));
}

// SetDefaultCapable(true) has an effect on push buttons; a check box or radio button stays
// incapable after it. Were it accepted, the dialog could turn the box into a default push button
// when it gets the focus.
TEST_F(ButtonExTest, OnlyAPushButtonTakesTheDefaultCapabilityBack)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_AUTOCHECKBOX, 4, 4, 60, 14, L"Box"))
                                   .Add(ButtonItem(kTested, BS_AUTORADIOBUTTON, 4, 30, 60, 14, L"Radio")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    const struct {
        int id;
        UINT type;
        LRESULT code;
    } cases[] = {{kFirst, BS_AUTOCHECKBOX, DLGC_BUTTON}, {kTested, BS_AUTORADIOBUTTON, DLGC_RADIOBUTTON | DLGC_BUTTON}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        CButtonEx& button = Button(row.id);
        button.SetDefaultCapable(false);
        button.SetDefaultCapable(true);
        EXPECT_FALSE(button.IsDefaultCapable());
        // DLGC_WANTCHARS is masked out because it depends on the message in hand and has no
        // bearing on the default capability.
        EXPECT_EQ(SendMessageW(button.GetSafeHwnd(), WM_GETDLGCODE, 0, 0) & ~LRESULT{DLGC_WANTCHARS}, row.code);
        // Given the focus, it is not made the dialog's default push button.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button.GetSafeHwnd()), TRUE);
        // WM_NEXTDLGCTL with TRUE in lParam takes a window handle and also lets the dialog update
        // its default button, which it does with style messages. A push style accepted from it
        // would show here as a changed stored type.
        EXPECT_EQ(button.GetStoredButtonType(), row.type);
        EXPECT_FALSE(button.IsDefault());
    }
}

// The default is kept apart from the type. BS_DEFPUSHBUTTON is stored as BS_PUSHBUTTON with the
// default flag set, BS_DEFSPLITBUTTON as BS_SPLITBUTTON with the same flag, and a later style
// message may change the flag but not turn a split button into a plain one.
TEST_F(ButtonExTest, TheDefaultButtonOfATemplateStaysDefaultAndASplitButtonStaysSplit)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_DEFPUSHBUTTON, 4, 4, 60, 14, L"OK"))
                                   .Add(ButtonItem(kTested, BS_DEFSPLITBUTTON, 4, 30, 90, 16, L"Split")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    CButtonEx& ok = Button(kFirst);
    EXPECT_TRUE(ok.IsDefault());
    EXPECT_EQ(ok.GetStoredButtonType(), BS_PUSHBUTTON);
    EXPECT_EQ(SendMessageW(ok.GetSafeHwnd(), WM_GETDLGCODE, 0, 0),
              static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_BUTTON));

    // The dialog took the default from the split button when it gave the focus to "OK"; it
    // comes back by the style message.
    CButtonEx& split = Button(kTested);
    // The TRUE in lParam asks for a redraw.
    SendMessageW(split.GetSafeHwnd(), BM_SETSTYLE, BS_DEFSPLITBUTTON, TRUE);
    EXPECT_TRUE(split.IsDefault());
    EXPECT_EQ(SendMessageW(split.GetSafeHwnd(), WM_GETDLGCODE, 0, 0),
              static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_BUTTON));
    EXPECT_EQ(split.GetStoredButtonType(), BS_SPLITBUTTON);
    // This is the style a dialog sends to take the default away, and it names a plain push button.
    // Storing it literally would make the split button lose its kind as soon as the focus moved
    // on.
    SendMessageW(split.GetSafeHwnd(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(split.IsDefault());
    EXPECT_EQ(split.GetStoredButtonType(), BS_SPLITBUTTON);
    // The style messages must not reach the type bits of the window either, or it would stop being
    // owner-drawn.
    EXPECT_EQ(GetWindowLongPtrW(split.GetSafeHwnd(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_OWNERDRAW));

    // The arrow part opens the drop-down and is no click.
    RECT client{};
    // The two parts are hit by distance from the edges: 4 pixels in from the right is on the
    // arrow, 8 pixels in from the left is on the body.
    GetClientRect(split.GetSafeHwnd(), &client);
    Log().clear();
    Click(split.GetSafeHwnd(), POINT{client.right - 4, client.bottom / 2});
    EXPECT_EQ(NotifyCount(kTested, BCN_DROPDOWN), 1);
    EXPECT_EQ(Count(kTested, BN_CLICKED), 0);
    // The rest of it clicks.
    Click(split.GetSafeHwnd(), POINT{8, client.bottom / 2});
    // Still 1 from the click on the arrow: the body adds a click and no second drop-down.
    EXPECT_EQ(NotifyCount(kTested, BCN_DROPDOWN), 1);
    EXPECT_EQ(Count(kTested, BN_CLICKED), 1);
}

// The count is read between press and release as well as after both. One click at each point shows
// that it came with the press and that the release added none.
TEST_F(ButtonExTest, AButtonWithTheDropDownArrowClicksAtThePress)
{
    const HWND dialog = Dialog(Template().Add(ButtonItem(kTested, BS_PUSHBUTTON, 4, 4, 90, 16, L"Menu")), {kTested});
    ASSERT_NE(dialog, nullptr);
    CButtonEx& menu = Button(kTested);
    menu.SetDropDownArrow(true, true);
    MouseDown(menu.GetSafeHwnd(), Centre(menu.GetSafeHwnd()));
    EXPECT_EQ(Count(kTested, BN_CLICKED), 1);
    MouseUp(menu.GetSafeHwnd(), Centre(menu.GetSafeHwnd()));
    EXPECT_EQ(Count(kTested, BN_CLICKED), 1);
    // Nothing of the pressed look may stay behind as a check state.
    EXPECT_EQ(SendMessageW(menu.GetSafeHwnd(), BM_GETCHECK, 0, 0), 0);
}

// The owner of a menu button shows its menu when told of the press and, as the menu ends, gives
// the focus elsewhere: the press does not click a second time.
TEST_F(ButtonExTest, AMenuButtonLosingTheFocusToItsOwnersMenuClicksOnce)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_PUSHBUTTON, 4, 4, 90, 16, L"Other"))
                                   .Add(ButtonItem(kTested, BS_PUSHBUTTON, 4, 24, 90, 16, L"Menu")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    CButtonEx& menu = Button(kTested);
    CButtonEx& other = Button(kFirst);
    menu.SetDropDownArrow(true, false);
    // The button must own the focus at first, or there would be nothing to lose during the click.
    menu.SetFocus();
    // The hook moves the focus while the dialog is being told of the click, so the button loses it
    // in the middle of its own mouse handling.
    buttontest::OnCommandHeard() = [&](WORD id, UINT code) {
        if (id == kTested && code == BN_CLICKED)
            other.SetFocus();
    };
    MouseDown(menu.GetSafeHwnd(), Centre(menu.GetSafeHwnd()));
    MouseUp(menu.GetSafeHwnd(), Centre(menu.GetSafeHwnd()));
    // The lambda refers to locals of this test, while the hook lives outside it and would outlast
    // them. It has to be emptied before the test returns, so nothing that can leave the test
    // early, such as an ASSERT, belongs between setting and clearing it.
    buttontest::OnCommandHeard() = nullptr;
    EXPECT_EQ(Count(kTested, BN_CLICKED), 1);
    // The release that follows must not pull the focus back to the menu button.
    EXPECT_EQ(::GetFocus(), other.GetSafeHwnd());
}

// The numeric mode held down: the reports at the press and at each tick of the repeat timer.
class NumericButton : public ButtonExTest {
protected:
    // Makes a new dialog with one button in numeric mode and returns that button. The reference is
    // good as long as the dialog is, and a test that calls this repeatedly has to remove the old
    // dialog itself.
    CButtonEx& Numeric()
    {
        const HWND dialog = Dialog(Template().Add(ButtonItem(kTested, BS_PUSHBUTTON, 4, 4, 60, 16, L"+")), {kTested});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_NE(dialog, nullptr);
        CButtonEx& button = Button(kTested);
        button.m_autoRepeat = true;
        // The test hands over every tick itself; the real timer must never come first.
        button.m_initialDelay = 600000;
        button.m_repeatPeriod = 600000;
        // The growth factor comes first and the initial step second: the steps are 1.0, then 1.0 *
        // 1.3 = 1.3, then 1.69.
        button.SetNumericStep(1.3, 1.0);
        return button;
    }
    // The changes between the reported values, starting from `start`.
    static std::vector<double> Steps(double start, const std::vector<double>& values)
    {
        // Turns running values into differences. From 0, the values 1.0, 2.3 and 3.99 give the
        // steps 1.0, 1.3 and 1.69. An empty list gives an empty one.
        std::vector<double> steps;
        for (const double value : values) {
            steps.push_back(value - start);
            // The next difference is taken from this value, not from the original start.
            start = value;
        }
        return steps;
    }
};

// The press reports the first step and each tick one more, so three ticks give four. Unlimited,
// the fourth is 1.3 cubed, 2.197. With the limit 1.5 the third step would be 1.69 and is cut to
// 1.5, where the steps then stay.
TEST_F(NumericButton, StepsGrowByTheFactorUpToTheLimit)
{
    const struct {
        double limit; // 0: no limit
        std::vector<double> steps;
    } cases[] = {
        {0.0, {1.0, 1.3, 1.69, 2.197}},
        {1.5, {1.0, 1.3, 1.5, 1.5}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.limit);
        CButtonEx& button = Numeric();
        // For the row without a limit the setter is left out, so that the state of a button that
        // was given no limit is tested.
        if (row.limit != 0.0)
            button.SetNumericStepLimit(row.limit);
        const HWND window = button.GetSafeHwnd();
        MouseDown(window, Centre(window));
        for (int tick = 0; tick < 3; ++tick)
            Tick(window);
        const std::vector<double> steps = Steps(0.0, ReportedSteps(kTested));
        // ASSERT, because the loop below indexes the expected steps with the length of the
        // reported ones.
        ASSERT_EQ(steps.size(), row.steps.size());
        // The steps are differences of floating-point sums, so they are compared with a tolerance.
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i], row.steps[i], 1e-9) << "step " << i;
        MouseUp(window, Centre(window));
        // The release clicks once more, as a click and no step.
        EXPECT_EQ(ReportedSteps(kTested).size(), row.steps.size());
        // A step is heard as BN_CLICKED too. Four steps and the release make five.
        EXPECT_EQ(Count(kTested, BN_CLICKED), static_cast<int>(row.steps.size()) + 1);
        // The next row makes another dialog with the same id, and the counts read the whole log,
        // so both have to be cleared here.
        DestroyWindow(m_dialog);
        Pump();
        Log().clear();
    }
}

// The first step of 1.0 from 0 would pass the maximum, so 0.5 is stored and reported. The two
// ticks after it must add nothing, not even a repeated report of 0.5.
TEST_F(NumericButton, APressPastTheMaximumStoresItOnceAndDoesNotRepeat)
{
    CButtonEx& button = Numeric();
    button.SetNumericRange(-10.0, 0.5);
    const HWND window = button.GetSafeHwnd();
    MouseDown(window, Centre(window));
    Tick(window);
    Tick(window);
    EXPECT_EQ(ReportedSteps(kTested), std::vector<double>{0.5});
    EXPECT_DOUBLE_EQ(button.GetNumericValue(), 0.5);
}

// The press gives 1.0 and one tick adds 1.3, so the value is 2.3 after two reports. Both must
// still hold after everything that follows up to the new press.
TEST_F(NumericButton, DisablingStopsTheRepetitionAndEnablingDoesNotRestartIt)
{
    CButtonEx& button = Numeric();
    const HWND window = button.GetSafeHwnd();
    MouseDown(window, Centre(window));
    Tick(window);
    ASSERT_EQ(ReportedSteps(kTested).size(), 2u);
    // A tick is handed over while the button is disabled, after it is enabled, and after a mouse
    // move over it with no release in between. A repetition that was merely paused would report
    // again at one of the last two.
    EnableWindow(window, FALSE);
    Tick(window);
    EnableWindow(window, TRUE);
    Tick(window);
    MouseMove(window, Centre(window));
    Tick(window);
    EXPECT_EQ(ReportedSteps(kTested).size(), 2u);
    EXPECT_NEAR(button.GetNumericValue(), 2.3, 1e-9);
    // A new press starts again from the initial step.
    MouseDown(window, Centre(window));
    EXPECT_EQ(ReportedSteps(kTested).size(), 3u);
    EXPECT_NEAR(button.GetNumericValue(), 3.3, 1e-9);
}

// Needs no dialog: the range and value work on a button object that has no window. When the bounds
// cross, the one set last wins and drags the other along.
TEST(ButtonExNumeric, BoundsKeepMinimumBelowMaximum)
{
    CButtonEx button;
    button.SetNumericMax(3.0);
    // A minimum of 5 above the maximum of 3 raises the maximum to 5.
    button.SetNumericMin(5.0);
    EXPECT_DOUBLE_EQ(button.GetNumericMin(), 5.0);
    EXPECT_DOUBLE_EQ(button.GetNumericMax(), 5.0);
    button.SetNumericRange(0.0, 10.0);
    // A value outside the range is moved to the nearer bound, not refused: 12 becomes 10 and -1
    // becomes 0.
    button.SetNumericValue(12.0);
    EXPECT_DOUBLE_EQ(button.GetNumericValue(), 10.0);
    button.SetNumericValue(-1.0);
    EXPECT_DOUBLE_EQ(button.GetNumericValue(), 0.0);
    // The same rule in the other direction: a maximum of -2 pulls the minimum down from 0 to -2.
    button.SetNumericMax(-2.0);
    EXPECT_DOUBLE_EQ(button.GetNumericMin(), -2.0);
    EXPECT_DOUBLE_EQ(button.GetNumericMax(), -2.0);
}

// The same button gets one tip after another, so each call must replace the text of the one
// before.
TEST_F(ButtonExTest, TooltipsShowTheFirstLineAndAtMost255Characters)
{
    const HWND dialog = Dialog(Template().Add(ButtonItem(kTested, BS_PUSHBUTTON, 4, 4, 60, 16, L"Tip")), {kTested});
    ASSERT_NE(dialog, nullptr);
    CButtonEx& button = Button(kTested);
    // Longer than the 255 characters that may be shown, and without a line break, so that the
    // length alone does the cutting.
    const std::wstring longText(300, L'x');
    const struct {
        std::wstring given;
        std::wstring shown;
    } cases[] = {
        {L"First line\nsecond line", L"First line"},
        {L"Carriage\r\nreturn", L"Carriage"},
        {longText, std::wstring(255, L'x')},
        {L"Plain", L"Plain"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.given.size() << " characters");
        // The text ends before the first carriage return or line feed, whichever comes first, so
        // "Carriage\r\nreturn" leaves no stray \r at its end. The second argument comes back below
        // as the maximum tip width.
        ASSERT_TRUE(button.SetTooltip(row.given.c_str(), 200));
        ASSERT_NE(button.GetToolTip(), nullptr);
        std::wstring shown;
        button.GetToolTip()->GetText(shown, &button);
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(button.GetToolTip()->GetMaxTipWidth(), 200);
    }
    // A string of the language pack by its number.
    ASSERT_TRUE(button.SetTooltip(UINT{IDCANCEL}, 200));
    std::wstring fromPack;
    button.GetToolTip()->GetText(fromPack, &button);
    EXPECT_EQ(fromPack, L"Cancel");
    // The callback form asks the owner; no integer stands for it.
    ASSERT_TRUE(button.SetTooltipCallback(150));
    TOOLINFOW info{};
    // The tool's own record is read here, since the text itself is supplied by the owner on
    // request. LPSTR_TEXTCALLBACKW is a marker value and no string, so the pointers are compared
    // and not followed.
    ASSERT_TRUE(button.GetToolTip()->GetToolInfo(info, &button));
    EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACKW);
    // A null text switches the tip off and keeps it.
    EXPECT_TRUE(button.SetTooltip(nullptr, 200));
    EXPECT_NE(button.GetToolTip(), nullptr);

    // With no window to attach a tip to, both setters report failure and no tooltip control is
    // made.
    CButtonEx windowless;
    EXPECT_FALSE(windowless.SetTooltip(L"No window", 200));
    EXPECT_FALSE(windowless.SetTooltipCallback(200));
    EXPECT_EQ(windowless.GetToolTip(), nullptr);
}

}

namespace buttoninput {

// Here the button is made by Create and not by a dialog template, and the same split must happen:
// type stored apart, default flag set, window style owner-drawn.
TEST_F(ButtonExTest, AButtonTheProgramCreatesTakesOverItsStyleToo)
{
    const HWND dialog = Dialog(Template(), {});
    ASSERT_NE(dialog, nullptr);
    CButtonEx button;
    ASSERT_TRUE(button.Create(L"Created", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 10, 110, 40),
                              CWnd::FromHandle(dialog), kTested));
    EXPECT_EQ(button.GetStoredButtonType(), BS_PUSHBUTTON);
    EXPECT_TRUE(button.IsDefault());
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(SendMessageW(button.GetSafeHwnd(), WM_GETDLGCODE, 0, 0),
              static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_BUTTON));
    // Its text is measured whole, however long.
    const std::wstring longText(400, L'w');
    button.SetWindowText(longText.c_str());
    // If the measuring stopped at 200 characters or fewer, both widths would be equal.
    EXPECT_GT(button.MeasureText(longText).cx, button.MeasureText(std::wstring(200, L'w')).cx);
    Click(button.GetSafeHwnd(), Centre(button.GetSafeHwnd()));
    EXPECT_EQ(Count(kTested, BN_CLICKED), 1);
    // The button is a local object attached to this window, so the window is destroyed while the
    // object still exists.
    button.DestroyWindow();
}

}

namespace buttoninput {

// The click on focus belongs to unchecked radio buttons. The automatic one reports and checks
// itself (0 to 1), the plain one reports and stays at 0. An already checked one, one with
// SetNoClickOnFocus(true), and a check box stay silent.
TEST_F(ButtonExTest, AnUncheckedRadioButtonClicksWhenItGetsTheFocus)
{
    const struct {
        DWORD type;
        bool noClickOnFocus;
        UINT checkBefore;
        int clicked;
        UINT checkAfter;
    } cases[] = {
        {BS_AUTORADIOBUTTON, false, 0, 1, 1}, {BS_RADIOBUTTON, false, 0, 1, 0},  {BS_AUTORADIOBUTTON, true, 0, 0, 0},
        {BS_AUTORADIOBUTTON, false, 1, 0, 1}, {BS_AUTOCHECKBOX, false, 0, 0, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << (row.noClickOnFocus ? " without click" : "")
                                        << ", check " << row.checkBefore);
        const HWND dialog = Dialog(Template()
                                       .Add(ButtonItem(kFirst, BS_PUSHBUTTON, 4, 4, 50, 14, L"First"))
                                       .Add(ButtonItem(kTested, row.type | WS_GROUP, 4, 30, 80, 14, L"Tested")),
                                   {kFirst, kTested});
        ASSERT_NE(dialog, nullptr);
        CButtonEx& tested = Button(kTested);
        // The tested button must not have the focus yet, or the SetFocus below would change
        // nothing. Flag and check state are set while the focus is elsewhere, and the log is
        // emptied last, so the count covers the focus change alone.
        SetFocus(Button(kFirst).GetSafeHwnd());
        tested.SetNoClickOnFocus(row.noClickOnFocus);
        SendMessageW(tested.GetSafeHwnd(), BM_SETCHECK, row.checkBefore, 0);
        Pump();
        Log().clear();
        SetFocus(tested.GetSafeHwnd());
        Pump();
        EXPECT_EQ(Count(kTested, BN_CLICKED), row.clicked);
        EXPECT_EQ(SendMessageW(tested.GetSafeHwnd(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(row.checkAfter));
        DestroyWindow(dialog);
        Pump();
    }
}

}

namespace buttoninput {

// In this test kFirst is the menu button and is examined as well, not just a holder of the focus.
TEST_F(ButtonExTest, KeysOfSplitAndMenuButtons)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_PUSHBUTTON, 4, 4, 60, 14, L"Menu"))
                                   .Add(ButtonItem(kTested, BS_SPLITBUTTON, 4, 30, 90, 16, L"Split")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    // The arrow keys of a split button open its drop-down (the dialog keeps them for moving the
    // focus, so they are sent here as the button's own keys).
    const HWND split = Button(kTested).GetSafeHwnd();
    SendMessageW(split, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(split, WM_KEYDOWN, VK_UP, 0);
    // One drop-down for the Down key and one for the Up key.
    EXPECT_EQ(NotifyCount(kTested, BCN_DROPDOWN), 2);
    EXPECT_EQ(Count(kTested, BN_CLICKED), 0);

    // Space on a menu button shows it checked while held, clicks at the release and unchecks.
    CButtonEx& menu = Button(kFirst);
    menu.SetDropDownArrow(true, false);
    SetFocus(menu.GetSafeHwnd());
    Pump();
    // Key down and key up are given separately, so that the state can be read while the key is
    // held. A mouse press on such a button is covered in the tests above.
    Key(platform::InputKind::KeyDown, VK_SPACE, L" ");
    EXPECT_EQ(SendMessageW(menu.GetSafeHwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Count(kFirst, BN_CLICKED), 0);
    Key(platform::InputKind::KeyUp, VK_SPACE);
    // The check serves as the pressed look and has to be gone again, or the menu button would be
    // left checked.
    EXPECT_EQ(SendMessageW(menu.GetSafeHwnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Count(kFirst, BN_CLICKED), 1);
}

// Before a control is drawn its parent can be asked for colours, and MFC offers that message back
// to the control through OnChildNotify. The test calls it directly and looks at the answer and at
// what was done to the device context.
TEST_F(ButtonExTest, TransparentCheckBoxesAnswerTheColourQueryWithAHollowBrush)
{
    const HWND dialog = Dialog(Template()
                                   .Add(ButtonItem(kFirst, BS_PUSHBUTTON, 4, 4, 60, 14, L"Push"))
                                   .Add(ButtonItem(kTested, BS_AUTOCHECKBOX, 4, 30, 90, 16, L"Box")),
                               {kFirst, kTested});
    ASSERT_NE(dialog, nullptr);
    const HDC dc = GetDC(dialog);
    const struct {
        WORD id;
        int backgroundMode;
        // -1 cast to COLORREF means that no text colour is set; the device context must then keep
        // the colour it had.
        COLORREF textColour;
        bool answered;
    } cases[] = {
        {kTested, 1, static_cast<COLORREF>(-1), true},
        {kTested, 2, static_cast<COLORREF>(-1), false},
        {kFirst, 1, static_cast<COLORREF>(-1), false},
        {kTested, 1, RGB(10, 20, 30), true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.id << " in mode " << row.backgroundMode);
        CButtonEx& button = Button(row.id);
        button.m_backgroundMode = row.backgroundMode;
        button.m_textColor = row.textColour;
        // One device context serves all rows, and an answered row changes it. Putting back a
        // recognisable colour and the opaque mode makes each row show its own effect.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        LRESULT result = 0;
        const BOOL answered = button.OnChildNotify(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(button.GetSafeHwnd()), &result);
        EXPECT_EQ(answered != FALSE, row.answered);
        if (row.answered) {
            // The answer to a colour query is the brush for the background. A hollow brush paints
            // nothing, so what lies behind the check box stays visible, and the transparent mode
            // does the same behind its text.
            EXPECT_EQ(reinterpret_cast<HGDIOBJ>(result), GetStockObject(HOLLOW_BRUSH));
            EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
        }
        // Checked for unanswered rows too: they must leave RGB(1, 2, 3) in place. In the last row
        // RGB(10, 20, 30) replaces it.
        EXPECT_EQ(GetTextColor(dc), row.textColour != static_cast<COLORREF>(-1) ? row.textColour : RGB(1, 2, 3));
    }
    ReleaseDC(dialog, dc);
}

}
