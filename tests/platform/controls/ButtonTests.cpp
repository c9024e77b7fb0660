// The button: every type's answer to the user's clicks and keys and to BM_CLICK, radio groups,
// split buttons, group boxes, owner drawing, the button messages and the accessible object.
#include "ControlTestSupport.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ButtonControl.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using controltest::ControlTest;
using controltest::Log;
using qvtest::DialogTemplateBuilder;

// The tests look the button up and count its notices by this id. OneButton gives the neighbouring
// push button 101, so the neighbour's notices never enter these counts.
constexpr WORD kButtonId = 100;

// A new enumerator needs a label in NameOf, a branch in Perform and an arm in the first test's
// choice of outcome, whose last arm otherwise takes it for ClickMessage.
enum class Action { Click, ReleasedOutside, Space, DoubleClick, ClickMessage };

const char* NameOf(Action action)
{
    switch (action) {
    case Action::Click: return "click";
    case Action::ReleasedOutside: return "released outside";
    case Action::Space: return "space";
    case Action::DoubleClick: return "double click";
    case Action::ClickMessage: return "BM_CLICK";
    }
    // Reached only by a value outside the enumerators. It is an empty string and not null because
    // the caller appends the result to a std::string.
    return "";
}

// What one action must leave behind: the number of BN_CLICKED notices, the number of
// BN_DOUBLECLICKED notices and the answer to BM_GETCHECK.
struct Outcome {
    int clicked;
    int doubleClicked;
    LRESULT check;
};

struct TypeCase {
    const char* name;
    DWORD type;
    // The rows of the table fill these by position, so reordering them here without reordering the
    // rows would compare actions with each other's outcomes.
    Outcome click, releasedOutside, space, doubleClick, clickMessage;
};

// OneButton makes a fresh dialog and keeps it in m_dialog, and Perform plays an action on its
// button and pumps that dialog. A test that loops destroys m_dialog itself before asking for the
// next one.
class Button : public ControlTest {
protected:
    // A dialog holding one button of `style` and a push button beside it.
    HWND OneButton(DWORD style, LPCWSTR text = L"&Button")
    {
        // Both buttons carry WS_GROUP, so each is a group of its own and a radio button under test
        // has no fellow member to uncheck or be unchecked by.
        m_dialog = Dialog(Template()
                              .Add({DialogTemplateBuilder::ClassAtom(0x0080), text, kButtonId,
                                    style | WS_TABSTOP | WS_GROUP, 10, 10, 80, 20})
                              .Add({L"Button", L"Other", 101, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 10, 60, 50, 14}));
        // The dialog's activation focused the first tab stop, which a radio button takes as its
        // choice: every case starts unchecked.
        const HWND button = GetDlgItem(m_dialog, kButtonId);
        SendMessageW(button, BM_SETCHECK, BST_UNCHECKED, 0);
        // Creation, activation and the reset of the check may all have sent notices. Clearing them
        // last lets the caller count from zero.
        Log().notices.clear();
        return button;
    }

    // Mouse input and BM_CLICK name their window, but a key goes to whichever window has the
    // focus, so the caller must focus the button before Action::Space.
    void Perform(HWND button, Action action)
    {
        RECT client{};
        GetClientRect(button, &client);
        const POINT centre = Centre(button);
        switch (action) {
        case Action::Click:
            Click(button, centre);
            break;
        case Action::ReleasedOutside:
            MouseDown(button, centre);
            // The pointer moves 20 pixels past the right edge with the button still down, so the
            // release comes from outside. The coordinates stay relative to the button although the
            // point is no longer in it.
            MouseMove(button, POINT{client.right + 20, centre.y});
            MouseUp(button, POINT{client.right + 20, centre.y});
            break;
        case Action::Space:
            Key(VK_SPACE, L" ");
            break;
        case Action::DoubleClick:
            // Two clicks at one point with no ResetInputState between them are what the platform
            // pairs into a double click. Resetting here would turn the action into two single
            // clicks.
            Click(button, centre);
            Click(button, centre);
            break;
        case Action::ClickMessage:
            SendMessageW(button, BM_CLICK, 0, 0);
            break;
        }
        // Messages still queued are handled here, before the caller reads counts, check state and
        // capture.
        Pump(m_dialog);
    }

    // OneButton overwrites this without destroying the earlier dialog.
    HWND m_dialog = nullptr;
};

}

// The double click separates the types best. An automatic check box takes two clicks, 0 to 1 to 0,
// and ends unchecked; an automatic three-state goes 0 to 1 to 2. A radio, owner-drawn or user
// button gives one BN_CLICKED for the first press and one BN_DOUBLECLICKED for the second, hence
// {1, 1, ...}.
TEST_F(Button, EveryTypeAnswersClicksKeysAndClickMessagesAsItsKindDoes)
{
    // Counts of BN_CLICKED and BN_DOUBLECLICKED, and BM_GETCHECK, after each action on a fresh
    // button. A double click counts as a second press for the types that have no double click of
    // their own.
    const TypeCase cases[] = {
        {"push", BS_PUSHBUTTON, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"default push", BS_DEFPUSHBUTTON, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"check box", BS_CHECKBOX, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"automatic check box", BS_AUTOCHECKBOX, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {1, 0, 1}},
        {"three-state", BS_3STATE, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"automatic three-state", BS_AUTO3STATE, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {1, 0, 1}},
        {"radio", BS_RADIOBUTTON, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {"automatic radio", BS_AUTORADIOBUTTON, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 0, 1}},
        {"owner-drawn", BS_OWNERDRAW, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {"user", BS_USERBUTTON, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 0}},
        {"push box", BS_PUSHBOX, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"split", BS_SPLITBUTTON, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}},
        {"group box", BS_GROUPBOX, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    // Thirteen types by five actions make 65 dialogs, one for each pair, so no check state or
    // notice is carried from one action to the next.
    for (const TypeCase& c : cases) {
        for (const Action action :
             {Action::Click, Action::ReleasedOutside, Action::Space, Action::DoubleClick, Action::ClickMessage}) {
            SCOPED_TRACE(std::string(c.name) + ", " + NameOf(action));
            // Picks the column of the table that belongs to the action; the last arm stands for
            // ClickMessage.
            const Outcome expected = action == Action::Click             ? c.click
                                     : action == Action::ReleasedOutside ? c.releasedOutside
                                     : action == Action::Space           ? c.space
                                     : action == Action::DoubleClick     ? c.doubleClick
                                                                         : c.clickMessage;
            // Forgets the previous case's clicks. Without it the first press here could count as
            // the second half of a double click begun in the case before.
            platform::ResetInputState();
            const HWND button = OneButton(c.type);
            // Perform and every check below need a real window, so a failed creation ends the test
            // here.
            ASSERT_NE(button, nullptr);
            if (action == Action::Space) {
                // The focus arrives first (a radio button reached so chooses itself); what the
                // space key does is counted from there.
                SetFocus(button);
                // Whatever the arriving focus sets off must be over before the check is cleared
                // and the notices dropped, or it would be counted as the work of the space key.
                Pump(m_dialog);
                SendMessageW(button, BM_SETCHECK, BST_UNCHECKED, 0);
                Log().notices.clear();
            }
            Perform(button, action);
            EXPECT_EQ(Count(kButtonId, BN_CLICKED), expected.clicked);
            EXPECT_EQ(Count(kButtonId, BN_DOUBLECLICKED), expected.doubleClicked);
            EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), expected.check);
            // Whatever the action, the button must end up raised and without the mouse. The
            // release outside is the telling case, since it ends a press that produced no click.
            EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
            EXPECT_EQ(GetCapture(), nullptr);
            DestroyWindow(m_dialog);
        }
    }
}

TEST_F(Button, AutomaticCheckBoxesCycleTheirStatesAndPlainOnesNeverChangeThemselves)
{
    // The size of the vector sets the number of clicks, and the count of BN_CLICKED below expects
    // exactly four.
    struct Case {
        DWORD type;
        std::vector<LRESULT> checks;   // after each of four clicks
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1, 0}},
        {BS_AUTO3STATE, {1, 2, 0, 1}},
        {BS_CHECKBOX, {0, 0, 0, 0}},
        {BS_3STATE, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const HWND button = OneButton(c.type);
        // The same button takes all four clicks, so each result builds on the one before: an
        // automatic three-state reads 1, 2, 0 and then 1 again as the cycle restarts.
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            // Apart in time, so that no two clicks make a double click.
            platform::ResetInputState();
            Click(button);
            Pump(m_dialog);
            EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), c.checks[i]) << "click " << i + 1;
        }
        // The plain types stay at 0 throughout and still report all four clicks, which is how
        // their parent gets the chance to set the check itself.
        EXPECT_EQ(Count(kButtonId, BN_CLICKED), 4);
        DestroyWindow(m_dialog);
        Log().notices.clear();
    }
}

// WS_GROUP on A1 and B1 marks where each group begins: ids 1 to 3 form the first and 4 and 5 the
// second. Adding WS_GROUP to A2 or A3 would split the first group and change the result.
TEST_F(Button, AnAutomaticRadioButtonUnchecksOnlyItsOwnGroup)
{
    const HWND dialog = Dialog(Template()
                                   .Add({L"Button", L"A1", 1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 50, 12})
                                   .Add({L"Button", L"A2", 2, BS_AUTORADIOBUTTON, 5, 20, 50, 12})
                                   .Add({L"Button", L"A3", 3, BS_AUTORADIOBUTTON, 5, 35, 50, 12})
                                   .Add({L"Button", L"B1", 4, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 80, 5, 50, 12})
                                   .Add({L"Button", L"B2", 5, BS_AUTORADIOBUTTON, 80, 20, 50, 12}));
    // Reads the check from the window at the moment of the call, so it can be used after the click
    // without refreshing anything.
    const auto check = [dialog](int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0); };
    SendMessageW(GetDlgItem(dialog, 1), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(GetDlgItem(dialog, 3), BM_SETCHECK, BST_CHECKED, 0);
    // The checked button of the other group. It must still be checked after the click on 2, which
    // shows that the clearing stops at the next WS_GROUP.
    SendMessageW(GetDlgItem(dialog, 4), BM_SETCHECK, BST_CHECKED, 0);
    // A disabled member of the group is unchecked too.
    EnableWindow(GetDlgItem(dialog, 3), FALSE);

    Click(GetDlgItem(dialog, 2));
    Pump(dialog);
    EXPECT_EQ(check(1), 0);
    EXPECT_EQ(check(2), 1);
    EXPECT_EQ(check(3), 0);
    EXPECT_EQ(check(4), 1);
    EXPECT_EQ(check(5), 0);
    // Button 2 reports one click. The unchecking of its neighbours is not counted here, as the
    // count is for id 2 alone.
    EXPECT_EQ(Count(2, BN_CLICKED), 1);
}

TEST_F(Button, TheArrowPartOfASplitButtonDropsDownInsteadOfClicking)
{
    const HWND button = OneButton(BS_SPLITBUTTON);
    RECT client{};
    GetClientRect(button, &client);
    // Four pixels in from the right edge at half height lies in the arrow part. The table test
    // above clicks the centre of the same type and gets BN_CLICKED instead.
    Click(button, POINT{client.right - 4, client.bottom / 2});
    Pump(m_dialog);
    const auto dropDowns = NoticesOf(WM_NOTIFY);
    // An assertion and not an expectation, because the lines below index the first entry.
    ASSERT_EQ(dropDowns.size(), 1u);
    EXPECT_EQ(dropDowns[0].code, BCN_DROPDOWN);
    EXPECT_EQ(dropDowns[0].id, kButtonId);
    EXPECT_EQ(dropDowns[0].from, button);
    // The notice carries the whole client rectangle of the button and not just the arrow part, so
    // a parent can place its menu under the full width.
    EXPECT_EQ(dropDowns[0].rect.left, client.left);
    EXPECT_EQ(dropDowns[0].rect.top, client.top);
    EXPECT_EQ(dropDowns[0].rect.right, client.right);
    EXPECT_EQ(dropDowns[0].rect.bottom, client.bottom);
    EXPECT_EQ(Count(kButtonId, BN_CLICKED), 0);
    // Dropping down takes the focus as an ordinary click would, and the button does not stay
    // pushed afterwards.
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(Button, AGroupBoxPassesClicksToTheDialogAndIsPassedOverByTab)
{
    // The group box is given WS_TABSTOP, yet Tab must still pass from 1 to 3: the type decides and
    // not the style bit alone.
    const HWND dialog = Dialog(Template()
                                   .Add({L"Button", L"First", 1, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 50, 14})
                                   .Add({L"Button", L"Group", 2, BS_GROUPBOX | WS_TABSTOP, 5, 25, 150, 60})
                                   .Add({L"Button", L"Second", 3, BS_PUSHBUTTON | WS_TABSTOP, 5, 95, 50, 14}));
    const HWND group = GetDlgItem(dialog, 2);
    // HTTRANSPARENT is the answer that makes the system look for the window underneath, which is
    // how the click below reaches the dialog.
    EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    Click(group, POINT{40, 40});
    Pump(dialog);
    ASSERT_EQ(Log().clicks.size(), 1u);
    // The click was aimed in the group box's coordinates and the dialog logs its own, so the point
    // is converted before the comparison.
    POINT expected{40, 40};
    MapWindowPoints(group, dialog, &expected, 1);
    EXPECT_EQ(Log().clicks[0].x, expected.x);
    EXPECT_EQ(Log().clicks[0].y, expected.y);
    EXPECT_EQ(Count(2, BN_CLICKED), 0);
    EXPECT_NE(GetFocus(), group);

    // Gives Tab a known start. The click above went to the dialog, so the focus is not assumed to
    // be on the first button.
    SetFocus(GetDlgItem(dialog, 1));
    Key(VK_TAB);
    Pump(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 3));
}

TEST_F(Button, AnOwnerDrawnButtonsParentDrawsItSelectedWhilePushed)
{
    const HWND button = OneButton(BS_OWNERDRAW);
    Log().notices.clear();
    MouseDown(button, Centre(button));
    Pump(m_dialog);
    // One press may cause several draws, for the focus and for the pushed look. The last one shows
    // the final state, so that is the one examined.
    auto draws = NoticesOf(WM_DRAWITEM);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().drawType, ODT_BUTTON);
    EXPECT_EQ(draws.back().id, kButtonId);
    EXPECT_EQ(draws.back().from, button);
    EXPECT_NE(draws.back().drawState & ODS_SELECTED, 0u);
    EXPECT_NE(draws.back().drawState & ODS_FOCUS, 0u);
    // The last draw need not be the one caused by the change of selection, so the whole log is
    // searched for an ODA_SELECT that carries ODS_SELECTED.
    bool selectAction = false;
    for (const auto& draw : draws)
        selectAction = selectAction || (draw.drawAction == ODA_SELECT && (draw.drawState & ODS_SELECTED) != 0);
    EXPECT_TRUE(selectAction);

    // Drops the draws of the press, so that the last entry below can come only from the release.
    Log().notices.clear();
    MouseUp(button, Centre(button));
    Pump(m_dialog);
    draws = NoticesOf(WM_DRAWITEM);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().drawState & ODS_SELECTED, 0u);
    EXPECT_EQ(Count(kButtonId, BN_CLICKED), 1);

    // A whole repaint is drawn by the parent too, over the control's colour.
    Log().notices.clear();
    InvalidateRect(button, nullptr, TRUE);
    // UpdateWindow paints at once without going through the queue, so the single draw is already
    // logged on the next line.
    UpdateWindow(button);
    draws = NoticesOf(WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].drawAction, ODA_DRAWENTIRE);
    EnableWindow(button, FALSE);
    UpdateWindow(button);
    // The log was not cleared after the whole repaint, so the earlier draw is still in it; the
    // last entry is the one made in the disabled state.
    EXPECT_NE(NoticesOf(WM_DRAWITEM).back().drawState & ODS_DISABLED, 0u);
}

TEST_F(Button, DialogCodesFollowTheType)
{
    struct Case {
        DWORD type;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_SPLITBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFSPLITBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The button is a pop-up of its own with no dialog, since the code depends only on its
        // style. The capitals in the class name also show that the name is matched without regard
        // to case.
        const HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | c.type, 0, 0, 40, 20, nullptr, nullptr,
                                            nullptr, nullptr);
        // No message is passed along, so the answer is the plain code of the type. The check box
        // below is asked again with a pending character.
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), c.code);
        DestroyWindow(button);
    }
    // A check box asks for the characters that set it, and only those.
    const HWND box = CreateWindowExW(0, L"Button", L"", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 40, 20, nullptr, nullptr,
                                     nullptr, nullptr);
    // WM_GETDLGCODE carries the message being decided on in its lParam. The structure must outlive
    // the send, which it does as a local of the test.
    MSG plus{box, WM_CHAR, L'+', 0, 0, {}};
    MSG letter{box, WM_CHAR, L'a', 0, 0, {}};
    EXPECT_EQ(SendMessageW(box, WM_GETDLGCODE, L'+', reinterpret_cast<LPARAM>(&plus)), DLGC_BUTTON | DLGC_WANTCHARS);
    EXPECT_EQ(SendMessageW(box, WM_GETDLGCODE, L'a', reinterpret_cast<LPARAM>(&letter)), DLGC_BUTTON);
    DestroyWindow(box);
}

TEST_F(Button, PlusEqualsAndMinusSetCheckBoxes)
{
    // The check is set to `before`, the character typed once, and then the check must equal
    // `after` with `clicks` BN_CLICKED notices.
    struct Case {
        DWORD type;
        const wchar_t* character;
        LRESULT before;
        LRESULT after;
        int clicks;
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, L"+", 0, 1, 1},
        {BS_AUTOCHECKBOX, L"=", 0, 1, 1},
        {BS_AUTOCHECKBOX, L"-", 1, 0, 1},
        {BS_AUTOCHECKBOX, L"+", 1, 1, 0},   // already so: no click
        {BS_CHECKBOX, L"+", 0, 0, 1},       // the parent hears of it and decides
        {BS_AUTO3STATE, L"+", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::string(1, static_cast<char>(c.character[0])));
        const HWND button = OneButton(c.type);
        // Typed characters go to the focused window, so without this the button would never see
        // them.
        SetFocus(button);
        SendMessageW(button, BM_SETCHECK, static_cast<WPARAM>(c.before), 0);
        // Taking the focus and presetting the check come before this point, so only the typed
        // character can add to the count.
        Log().notices.clear();
        // Plus and equals are typed with the same virtual key and differ only in the character, so
        // the choice between them rests on WM_CHAR.
        Key(c.character[0] == L'-' ? 0xBD : 0xBB, c.character);
        Pump(m_dialog);
        EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), c.after);
        EXPECT_EQ(Count(kButtonId, BN_CLICKED), c.clicks);
        DestroyWindow(m_dialog);
    }
}

TEST_F(Button, StateCheckStyleAndImageMessages)
{
    const HWND box = OneButton(BS_CHECKBOX);
    // Only the low two bits are kept, and 3 is the third state; a two-state box holds it too.
    for (const auto& [set, got] : std::vector<std::pair<WPARAM, LRESULT>>{{1, 1}, {2, 2}, {3, 2}, {4, 0}, {5, 1}}) {
        // The numbers work out as 4 & 3 = 0 and 5 & 3 = 1, while 3 keeps both bits and is read
        // back as 2.
        SendMessageW(box, BM_SETCHECK, set, 0);
        EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), got) << set;
    }
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(box, BM_SETSTATE, TRUE, 0);
    SetFocus(box);
    // The whole state word is compared, so a stray bit fails the test as much as a missing one.
    // Check, push and focus are held independently, as the next step shows by removing only the
    // push.
    EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED | BST_FOCUS);
    SendMessageW(box, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
    // A push button has no check.
    const HWND push = GetDlgItem(m_dialog, 101);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(push, BM_GETCHECK, 0, 0), 0);
    DestroyWindow(m_dialog);

    // Default and not: a split button stays a split button; the other style bits stay.
    const HWND split = OneButton(BS_DEFSPLITBUTTON | BS_MULTILINE);
    // A request for BS_PUSHBUTTON turns BS_DEFSPLITBUTTON into BS_SPLITBUTTON, and
    // BS_DEFPUSHBUTTON turns it back. The mask takes in BS_MULTILINE to show that a bit outside
    // the type survives.
    SendMessageW(split, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongPtrW(split, GWL_STYLE) & (BS_TYPEMASK | BS_MULTILINE), BS_SPLITBUTTON | BS_MULTILINE);
    SendMessageW(split, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    EXPECT_EQ(GetWindowLongPtrW(split, GWL_STYLE) & BS_TYPEMASK, BS_DEFSPLITBUTTON);
    const HWND other = GetDlgItem(m_dialog, 101);
    SendMessageW(other, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The dialog code follows the new style at once, so a dialog that looks for its default button
    // by this code finds the changed one.
    EXPECT_EQ(SendMessageW(other, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    // Images: ours are kept; anything else keeps the previous one.
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    // BM_SETIMAGE answers the image held before, which is none for a new button.
    EXPECT_EQ(SendMessageW(split, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageW(split, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    // Neither a value that is no image handle nor a bitmap offered as an icon replaces the image.
    // Both calls answer the bitmap still held, and the queries after them find it unchanged.
    EXPECT_EQ(SendMessageW(split, BM_SETIMAGE, IMAGE_BITMAP, 0x4321), reinterpret_cast<LRESULT>(bitmap));
    EXPECT_EQ(SendMessageW(split, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(bitmap)),
              reinterpret_cast<LRESULT>(bitmap));
    EXPECT_EQ(SendMessageW(split, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    EXPECT_EQ(SendMessageW(split, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    DestroyWindow(m_dialog);
    // The bitmap is the test's own and is deleted only after the button that refers to it has been
    // destroyed.
    DeleteObject(bitmap);
}

TEST_F(Button, TheAccessibleObjectTellsRoleStateAndClicks)
{
    // A null `action` means that the object offers no default action, and the test then expects
    // DISP_E_MEMBERNOTFOUND and performs none.
    struct Case {
        DWORD type;
        WPARAM check;
        LONG role;
        LONG state;
        const wchar_t* action;
    };
    const Case cases[] = {
        {BS_DEFPUSHBUTTON, 0, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_DEFAULT, L"Press"},
        {BS_AUTOCHECKBOX, BST_CHECKED, ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_CHECKED, L"Uncheck"},
        {BS_AUTO3STATE, BST_INDETERMINATE, ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_MIXED, L"Check"},
        {BS_RADIOBUTTON, BST_CHECKED, ROLE_SYSTEM_RADIOBUTTON, STATE_SYSTEM_CHECKED, L"Check"},
        {BS_GROUPBOX, 0, ROLE_SYSTEM_GROUPING, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // In a button's text a doubled ampersand stands for one literal ampersand and a single one
        // only marks the key, so \"Save && &close\" must be named \"Save & close\".
        const HWND button = OneButton(c.type, L"Save && &close");
        SendMessageW(button, BM_SETCHECK, c.check, 0);
        IAccessible* object = nullptr;
        // On success the call hands over a reference, which is released at the end of the case
        // while the window still exists.
        ASSERT_EQ(AccessibleObjectFromWindow(button, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        const VARIANT self = platform::VariantOfLong(CHILDID_SELF);
        VARIANT role{};
        ASSERT_EQ(object->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.lVal, c.role);
        VARIANT state{};
        ASSERT_EQ(object->get_accState(self, &state), S_OK);
        // Only the three bits the table speaks of are compared; others, such as focus, may differ
        // from case to case.
        EXPECT_EQ(state.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED | STATE_SYSTEM_DEFAULT), c.state);
        BSTR name = nullptr;
        ASSERT_EQ(object->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring(name), L"Save & close");
        // Strings returned by the object belong to the caller and are freed here, the action's
        // string likewise.
        SysFreeString(name);
        BSTR action = nullptr;
        if (c.action != nullptr) {
            ASSERT_EQ(object->get_accDefaultAction(self, &action), S_OK);
            EXPECT_EQ(std::wstring(action), c.action);
            SysFreeString(action);
            Log().notices.clear();
            EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
            Pump(m_dialog);
            // Performing the default action must reach the parent as one ordinary click, whatever
            // the type.
            EXPECT_EQ(Count(kButtonId, BN_CLICKED), 1);
        } else {
            EXPECT_EQ(object->get_accDefaultAction(self, &action), DISP_E_MEMBERNOTFOUND);
        }
        object->Release();
        DestroyWindow(m_dialog);
    }
}
