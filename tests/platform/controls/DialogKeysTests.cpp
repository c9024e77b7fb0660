// The dialog's keyboard with real controls: arrows within a group, the default button that
// follows the focus, Enter, fields whose text Tab selects, GetNextDlgGroupItem, and the keyboard
// cues.
#include "ControlTestSupport.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTestControl.h"

#include <gtest/gtest.h>

namespace {

using controltest::ControlTest;
using controltest::Log;
using qvtest::DialogTemplateBuilder;

class DialogKeys : public ControlTest {
protected:
    // The tests' own control class is registered here, so each test stands alone.
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_NE(qvtest::DialogTestControlClass(), nullptr);
    }

    // Three radio buttons (1-3) in a group, a check box (4) in a group of its own, two push buttons
    // (5 and 6, the second the default) and a field (7) that selects its text.
    HWND Form()
    {
        return Dialog(Template()
                          .Add({L"Button", L"One", 1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 60, 12})
                          .Add({L"Button", L"Two", 2, BS_AUTORADIOBUTTON, 5, 20, 60, 12})
                          .Add({L"Button", L"Three", 3, BS_AUTORADIOBUTTON, 5, 35, 60, 12})
                          .Add({L"Button", L"Four", 4, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 50, 60, 12})
                          .Add({L"Button", L"Five", 5, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 5, 70, 50, 14})
                          .Add({L"Button", L"Six", 6, BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 70, 50, 14})
                          .Add({L"DialogTestControl", L"Seven", 7, WS_TABSTOP, 120, 70, 50, 14}));
    }
    static LRESULT Code(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), WM_GETDLGCODE, 0, 0); }
    static LRESULT Check(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0); }
};

}

TEST_F(DialogKeys, ArrowsMoveTheFocusAndTheChoiceWithinTheGroupWrapping)
{
    const HWND dialog = Form();
    SetFocus(GetDlgItem(dialog, 1));
    Pump(dialog);
    EXPECT_EQ(Check(dialog, 1), 1);
    struct Step {
        UINT key;
        int focus;
    };
    const Step steps[] = {{VK_DOWN, 2}, {VK_DOWN, 3}, {VK_DOWN, 1}, {VK_UP, 3}, {VK_LEFT, 2}, {VK_RIGHT, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focus);
        Key(step.key);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, step.focus));
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(Check(dialog, id), id == step.focus ? 1 : 0) << id;
    }
    // The check box's group is its own: the arrows leave the focus where it is.
    SetFocus(GetDlgItem(dialog, 4));
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 4));
    EXPECT_EQ(Check(dialog, 4), 0);
}

TEST_F(DialogKeys, AChildThatWantsTheArrowsKeepsThem)
{
    const HWND dialog = Dialog(Template()
                                   .Add({L"DialogTestControl", L"A", 1, WS_GROUP | WS_TABSTOP, 5, 5, 60, 12})
                                   .Add({L"DialogTestControl", L"B", 2, 0, 5, 20, 60, 12}));
    ASSERT_NE(dialog, nullptr);
    const HWND first = GetDlgItem(dialog, 1);
    qvtest::DialogControls().codes[first] = DLGC_WANTARROWS;
    SetFocus(first);
    qvtest::DialogControls().events.clear();
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), first);
    ASSERT_FALSE(qvtest::DialogControls().events.empty());
    EXPECT_EQ(qvtest::DialogControls().events[0].message, WM_KEYDOWN);
    EXPECT_EQ(qvtest::DialogControls().events[0].wParam, static_cast<WPARAM>(VK_DOWN));

    qvtest::DialogControls().codes[first] = 0;
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 2));
}

TEST_F(DialogKeys, TheDefaultFollowsTheFocusAmongPushButtonsAndEnterPressesIt)
{
    const HWND dialog = Form();
    SendMessageW(dialog, DM_SETDEFID, 6, 0);
    SetFocus(GetDlgItem(dialog, 4));
    EXPECT_EQ(Code(dialog, 5), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(Code(dialog, 6), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 5));
    EXPECT_EQ(Code(dialog, 5), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(Code(dialog, 6), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 6));
    EXPECT_EQ(Code(dialog, 5), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(Code(dialog, 6), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    // Back to the first push button, then away from push buttons: the dialog's default returns.
    SetFocus(GetDlgItem(dialog, 5));
    EXPECT_EQ(Code(dialog, 6), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 7));
    EXPECT_EQ(Code(dialog, 5), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(Code(dialog, 6), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    // Enter on the focused push button ends the dialog with its id.
    SetFocus(GetDlgItem(dialog, 5));
    Log().endOnCommand = true;
    Key(VK_RETURN, L"\r");
    INT_PTR result = 0;
    EXPECT_TRUE(platform::IsDialogEnded(dialog, &result));
    EXPECT_EQ(result, 5);
}

TEST_F(DialogKeys, TabIntoAFieldSelectsItsWholeText)
{
    const HWND dialog = Form();
    const HWND field = GetDlgItem(dialog, 7);
    qvtest::DialogControls().codes[field] = DLGC_HASSETSEL;
    SetFocus(GetDlgItem(dialog, 6));
    qvtest::DialogControls().events.clear();
    Key(VK_TAB);
    ASSERT_EQ(GetFocus(), field);
    int selections = 0;
    for (const auto& event : qvtest::DialogControls().events) {
        if (event.window == field && event.message == qvtest::kDialogTestSelectText) {
            ++selections;
            EXPECT_EQ(event.wParam, 0u);
        }
    }
    EXPECT_EQ(selections, 1);
}

TEST_F(DialogKeys, GetNextDlgGroupItemWrapsWithinTheGroupAndSkipsWhatCannotTakeTheFocus)
{
    const HWND dialog = Form();
    const auto item = [dialog](int id) { return GetDlgItem(dialog, id); };
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(1), FALSE), item(2));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(3), FALSE), item(1));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(1), TRUE), item(3));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(4), FALSE), item(4));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(5), FALSE), item(6));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(7), FALSE), item(5));
    EnableWindow(item(2), FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(1), FALSE), item(3));
    ShowWindow(item(3), SW_HIDE);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(1), FALSE), item(1));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, nullptr, FALSE), item(1));
}

TEST_F(DialogKeys, KeyboardCuesStartShownAndTravelThroughTheTree)
{
    const HWND dialog = Form();
    const HWND button = GetDlgItem(dialog, 5);
    EXPECT_EQ(SendMessageW(dialog, WM_QUERYUISTATE, 0, 0), 0);
    EXPECT_EQ(SendMessageW(button, WM_QUERYUISTATE, 0, 0), 0);

    // Asked of a child, the change climbs to the dialog and comes down to every child.
    SendMessageW(button, WM_CHANGEUISTATE, MAKELONG(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    EXPECT_EQ(SendMessageW(dialog, WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS | UISF_HIDEACCEL);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 1), WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS | UISF_HIDEACCEL);
    // A child made later starts with its parent's cues.
    const HWND later = CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 10, 10, dialog, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageW(later, WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS | UISF_HIDEACCEL);
    // An unknown action changes nothing.
    SendMessageW(button, WM_CHANGEUISTATE, MAKELONG(7, UISF_HIDEFOCUS), 0);
    EXPECT_EQ(SendMessageW(dialog, WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS | UISF_HIDEACCEL);

    // The dialog's keys show the focus again.
    SetFocus(button);
    Key(VK_TAB);
    EXPECT_EQ(SendMessageW(dialog, WM_QUERYUISTATE, 0, 0), UISF_HIDEACCEL);
    EXPECT_EQ(SendMessageW(later, WM_QUERYUISTATE, 0, 0), UISF_HIDEACCEL);
}

TEST_F(DialogKeys, AccessKeysPressButtonsAndLabelsPassTheFocusOn)
{
    const HWND dialog = Dialog(Template()
                                   .Add({L"Button", L"&Open", 1, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 50, 14})
                                   .Add({L"Button", L"&Options", 2, BS_GROUPBOX, 5, 25, 150, 40})
                                   .Add({L"Button", L"&Keep", 3, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 35, 60, 12})
                                   .Add({L"Button", L"Save && &close", 4, BS_PUSHBUTTON | WS_TABSTOP, 60, 5, 60, 14}));
    const auto item = [dialog](int id) { return GetDlgItem(dialog, id); };
    SetFocus(item(3));
    Pump(dialog);
    Log().notices.clear();

    // "o" from the check box: the push button after it in the round is pressed.
    Key('O', L"o");
    EXPECT_EQ(Count(1, BN_CLICKED), 1);
    EXPECT_EQ(Count(4, BN_CLICKED), 0);
    // Pressed again from there: the group box, whose key hands the focus to the box inside it.
    Key('O', L"o");
    EXPECT_EQ(GetFocus(), item(3));
    EXPECT_EQ(SendMessageW(item(3), BM_GETCHECK, 0, 0), 0);
    // A check box is focused and clicked; "&&" marks no key.
    Key('K', L"k");
    EXPECT_EQ(SendMessageW(item(3), BM_GETCHECK, 0, 0), 1);
    Key('C', L"c");
    EXPECT_EQ(Count(4, BN_CLICKED), 1);

    // A control that takes characters keeps them.
    qvtest::DialogControls().events.clear();
    EXPECT_NE(qvtest::DialogTestControlClass(), nullptr);
    const HWND field = CreateWindowExW(0, qvtest::DialogTestControlClass(), L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(9), nullptr, nullptr);
    qvtest::DialogControls().codes[field] = DLGC_WANTCHARS;
    SetFocus(field);
    Log().notices.clear();
    Key('O', L"o");
    EXPECT_EQ(Count(1, BN_CLICKED), 0);
    bool typed = false;
    for (const auto& event : qvtest::DialogControls().events)
        typed = typed || (event.window == field && event.message == WM_CHAR && event.wParam == L'o');
    EXPECT_TRUE(typed);
}

TEST_F(DialogKeys, TheFocusEntersARadioGroupAtItsChoiceAndLeavesTheChoiceAsItWas)
{
    // The dialog sets its choice before it is shown; the activation's focus goes to that choice.
    Log().onInit = [](HWND dialog) { SendMessageW(GetDlgItem(dialog, 3), BM_SETCHECK, BST_CHECKED, 0); };
    const HWND dialog = Form();
    const auto item = [dialog](int id) { return GetDlgItem(dialog, id); };
    EXPECT_EQ(GetFocus(), item(3));
    EXPECT_EQ(Check(dialog, 1), 0);
    EXPECT_EQ(Check(dialog, 3), 1);

    // Shift+Tab from the check box goes back into the group: to its checked button.
    SetFocus(item(4));
    KeyDown(VK_SHIFT);
    Key(VK_TAB);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(GetFocus(), item(3));
    EXPECT_EQ(Check(dialog, 1), 0);
    EXPECT_EQ(Check(dialog, 3), 1);
    EXPECT_EQ(Count(1, BN_CLICKED), 0);
}

TEST_F(DialogKeys, AChildDialogMadeAsAControlLendsItsControlsToTheParentsTabOrder)
{
    const HWND dialog = Dialog(Template()
                                   .Add({L"Button", L"Ten", 10, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 50, 14})
                                   .Add({L"Button", L"Eleven", 11, BS_PUSHBUTTON | WS_TABSTOP, 5, 25, 50, 14}));
    // Windows made later come first in the parent's order: keeping, then lending, then 10, 11.
    const auto childDialog = [&](DWORD dialogStyle, WORD firstId) {
        const std::vector<std::uint32_t> bytes =
            DialogTemplateBuilder(dialogStyle | WS_CHILD | WS_VISIBLE, 70, 5, 100, 60, L"", 8, L"MS Shell Dlg")
                .Add({L"Button", L"&A", firstId, BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14})
                .Add({L"Button", L"&B", static_cast<WORD>(firstId + 1), BS_PUSHBUTTON | WS_TABSTOP, 5, 25, 40, 14})
                .Build();
        const HWND child = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), dialog,
                                                      &controltest::LoggingDialogProcedure, 0);
        EXPECT_NE(child, nullptr);
        return child;
    };
    const HWND lending = childDialog(DS_CONTROL, 21);
    const HWND keeping = childDialog(0, 31);   // a plain child dialog is one window of the order
    ASSERT_NE(lending, nullptr);
    ASSERT_NE(keeping, nullptr);
    EXPECT_NE(GetWindowLongPtrW(lending, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    EXPECT_EQ(GetWindowLongPtrW(keeping, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
    const HWND a = GetDlgItem(lending, 21);
    const HWND b = GetDlgItem(lending, 22);

    struct Step {
        UINT modifier;   // 0 or VK_SHIFT
        int expected;    // id of the control that gets the focus; 21 and 22 are the lent ones
    };
    SetFocus(GetDlgItem(dialog, 11));
    const Step steps[] = {{0, 21}, {0, 22}, {0, 10}, {0, 11}, {VK_SHIFT, 10}, {VK_SHIFT, 22}, {VK_SHIFT, 21}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected);
        if (step.modifier != 0)
            KeyDown(step.modifier);
        Key(VK_TAB);
        if (step.modifier != 0)
            KeyUp(step.modifier);
        const HWND owner = step.expected > 20 ? lending : dialog;
        EXPECT_EQ(GetFocus(), GetDlgItem(owner, step.expected));
    }
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), a);
    EXPECT_EQ(GetNextDlgTabItem(dialog, b, FALSE), GetDlgItem(dialog, 10));
    // The arrows keep to the lent controls' group, wrapping within it.
    struct Arrow {
        UINT key;
        HWND expected;
    };
    SetFocus(a);
    for (const Arrow& arrow : {Arrow{VK_DOWN, b}, Arrow{VK_DOWN, a}, Arrow{VK_UP, b}, Arrow{VK_RIGHT, a}}) {
        SCOPED_TRACE(arrow.key);
        Key(arrow.key);
        EXPECT_EQ(GetFocus(), arrow.expected);
    }
    // Access keys reach the lent controls, and only those.
    SetFocus(GetDlgItem(dialog, 10));
    Log().notices.clear();
    Key('B', L"b");
    EXPECT_EQ(Count(22, BN_CLICKED), 1);
    EXPECT_EQ(Count(32, BN_CLICKED), 0);
    // A hidden child dialog lends nothing.
    ShowWindow(lending, SW_HIDE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 11), FALSE), GetDlgItem(dialog, 10));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, 10));
}
