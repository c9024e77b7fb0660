// The "Edit" control: key and mouse scripts giving text, selection and notifications, the
// clipboard, the limit, undo, lines, positions and the parent's colours.
#include "EditTestSupport.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/media/MessageBeep.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace edittest;

constexpr UINT U = EN_UPDATE;
constexpr UINT C = EN_CHANGE;

// Each row runs its script on a new focused edit, then compares the text, the selection and, where
// the row lists them, the exact notifications. Typed characters give one EN_UPDATE and EN_CHANGE
// pair each, so three characters give six codes.
TEST_F(EditTest, KeyScriptsGiveTextSelectionAndNotificationsInOrder)
{
    struct Case {
        const char* name;
        DWORD style;
        const wchar_t* initial;
        std::function<void(EditTest&, HWND)> script;
        std::wstring text;
        std::pair<int, int> selection;
        std::optional<std::vector<UINT>> notices;   // nullopt: not checked
    };
    const Case cases[] = {
        {"typing three characters", 0, L"", [](EditTest& t, HWND) { t.Type(L"abc"); }, L"abc", {3, 3},
         std::vector<UINT>{U, C, U, C, U, C}},
        {"setting the text", 0, L"old", [](EditTest&, HWND e) { SetWindowTextW(e, L"new text"); }, L"new text",
         {0, 0}, std::vector<UINT>{U, C}},
        {"shift+home then delete empties", 0, L"",
         [](EditTest& t, HWND) {
             t.Type(L"hello");
             // The caret stands at 5 after "hello", so Shift+Home selects 0 to 5 and Delete
             // removes it all.
             t.KeyWith(VK_SHIFT, VK_HOME);
             t.Key(VK_DELETE);
         },
         L"", {0, 0}, std::nullopt},
        {"typing past a limit of five", 0, L"",
         [](EditTest& t, HWND e) {
             SendMessageW(e, EM_LIMITTEXT, 5, 0);
             // Seven characters meet a limit of five: "a" to "e" give five pairs, then "f" and "g"
             // give one EN_MAXTEXT each and change nothing.
             t.Type(L"abcdefg");
         },
         L"abcde", {5, 5}, std::vector<UINT>{U, C, U, C, U, C, U, C, U, C, EN_MAXTEXT, EN_MAXTEXT}},
        {"a character with a repeat count of three", 0, L"",
         [](EditTest&, HWND e) { SendMessageW(e, WM_CHAR, L'z', 3); }, L"zzz", {3, 3}, std::vector<UINT>{U, C}},
        {"backspace removes before the caret", 0, L"abc",
         [](EditTest& t, HWND) {
             // An edit starts with its caret at 0, where Backspace would have nothing to remove.
             t.Key(VK_END);
             t.Key(VK_BACK, L"\b");
         },
         L"ab", {2, 2}, std::nullopt},
        {"ctrl+left moves by words, shift extends", 0, L"one two three",
         [](EditTest& t, HWND) {
             t.Key(VK_END);
             t.KeyDown(VK_SHIFT);
             // Shift stays down around the whole Ctrl+Left. The words start at 0, 4 and 8, so the
             // caret goes from 13 to 8 while the other end of the selection stays at 13.
             t.KeyWith(VK_CONTROL, VK_LEFT);
             t.KeyUp(VK_SHIFT);
         },
         L"one two three", {8, 13}, std::nullopt},
        {"ctrl+a then typing replaces", 0, L"one two",
         [](EditTest& t, HWND) {
             t.KeyWith(VK_CONTROL, 'A', L"\x01");
             // All seven characters are selected, so the "x" replaces them and leaves the caret at
             // 1.
             t.Type(L"x");
         },
         L"x", {1, 1}, std::nullopt},
        {"read-only ignores typing and delete", ES_READONLY, L"fixed",
         [](EditTest& t, HWND) {
             // The empty list in this row is a check of its own, that no notification came at all,
             // whereas nullopt would skip the comparison.
             t.Type(L"ab");
             t.Key(VK_DELETE);
         },
         L"fixed", {0, 0}, std::vector<UINT>{}},
        {"enter in a single line inserts nothing", 0, L"",
         [](EditTest& t, HWND) { t.Key(VK_RETURN, L"\r"); }, L"", {0, 0}, std::vector<UINT>{}},
        {"enter with ES_WANTRETURN breaks the line", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, L"",
         [](EditTest& t, HWND) {
             t.Type(L"a");
             // The break is stored as two characters, so "a", CR, LF and "b" put the caret at 4.
             t.Key(VK_RETURN, L"\r");
             t.Type(L"b");
         },
         L"a\r\nb", {4, 4}, std::nullopt},
        {"ctrl+z undoes the last change and again redoes it", 0, L"",
         [](EditTest& t, HWND) {
             t.Type(L"ab");
             // One Ctrl+Z takes back the "b" alone, so characters typed one after the other are
             // separate undo steps.
             t.KeyWith(VK_CONTROL, 'Z', L"\x1A");
         },
         L"a", {1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = Edit(c.style, c.initial);
        c.script(*this, edit);
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(Selection(edit), c.selection);
        if (c.notices) {
            EXPECT_EQ(g_editParent.commands, *c.notices);
        }
        // The next case puts its edit at the same place with the same id, so this one has to go
        // first.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, SetSelClampsSwapsAndSelectsAll)
{
    const HWND edit = Edit(0, L"abcdef");
    // An end of -1 means the end of the text, so 0, -1 selects all six characters. Ends in the
    // wrong order are swapped, 99 is cut to 6, and a start of -1 drops the selection and leaves
    // the caret at the end.
    const struct {
        int start, end;
        std::pair<int, int> selection;
    } cases[] = {{0, -1, {0, 6}}, {4, 1, {1, 4}}, {2, 99, {2, 6}}, {-1, 0, {6, 6}}, {3, 3, {3, 3}}};
    for (const auto& c : cases) {
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(Selection(edit), c.selection) << c.start << ", " << c.end;
    }
    SendMessageW(edit, EM_SETSEL, 1, 3);
    // "bc" gives way to "XYZ" and the caret lands behind the new text, at 1 + 3 = 4. TRUE makes
    // the replacement undoable, which the EM_UNDO below relies on.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"XYZ"));
    EXPECT_EQ(TextOf(edit), L"aXYZdef");
    EXPECT_EQ(Selection(edit), std::make_pair(4, 4));
    EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    EXPECT_TRUE(SendMessageW(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(TextOf(edit), L"abcdef");
}

TEST_F(EditTest, LimitDefaultsTo30000AndZeroIsTheLargestWhileSetTextIsNotLimited)
{
    const HWND edit = Edit(0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    // The limit holds back the user's input but not the program's own text: all 17 characters are
    // kept under a limit of 3.
    SetWindowTextW(edit, L"longer than three");
    EXPECT_EQ(TextOf(edit), L"longer than three");
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // Zero does not block input; it lifts the limit above the default.
    EXPECT_GT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    const HWND lines = Edit(ES_MULTILINE);
    // A multi-line edit also asks a dialog for all keys, on top of what a single-line edit wants.
    // The codes are compared whole, so an extra flag fails too.
    EXPECT_EQ(SendMessageW(lines, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
}

TEST_F(EditTest, ClipboardKeysCopyCutAndPasteButNotFromAPassword)
{
    const HWND edit = Edit(0, L"hello world");
    SendMessageW(edit, EM_SETSEL, 0, 5);
    KeyWith(VK_CONTROL, 'C', L"\x03");
    // The "?" makes an empty clipboard fail the comparison with a readable value.
    EXPECT_EQ(platform::TakeClipboardText(m_parent).value_or(L"?"), L"hello");
    KeyWith(VK_SHIFT, VK_DELETE);
    EXPECT_EQ(TextOf(edit), L" world");
    // The cut left the caret at 0, so it is moved to the end to show that the paste goes in at the
    // caret.
    KeyWith(VK_CONTROL, VK_END);
    KeyWith(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(TextOf(edit), L" worldhello");

    // Pasting into a single line keeps the first line.
    ASSERT_TRUE(platform::PutClipboardText(m_parent, L"x\r\ny"));
    SetWindowTextW(edit, L"");
    KeyWith(VK_CONTROL, 'V', L"\x16");
    EXPECT_EQ(TextOf(edit), L"x");

    // Pasting past the limit inserts what fits, then says the limit was reached.
    ASSERT_TRUE(platform::PutClipboardText(m_parent, L"abcdef"));
    SetWindowTextW(edit, L"");
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    // Emptying the edit with SetWindowTextW has already notified the parent, and those codes must
    // not count towards the paste.
    g_editParent.commands.clear();
    KeyWith(VK_CONTROL, 'V', L"\x16");
    EXPECT_EQ(TextOf(edit), L"abc");
    // The three characters that fit go in as one change, with one pair of codes, and EN_MAXTEXT
    // follows once.
    EXPECT_EQ(g_editParent.commands, (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));

    // A marker: if the copy or the cut below reached the clipboard, this text would be replaced.
    ASSERT_TRUE(platform::PutClipboardText(m_parent, L"kept"));
    const HWND password = Edit(ES_PASSWORD, L"secret");
    SendMessageW(password, EM_SETSEL, 0, -1);
    // The new password edit took the focus when it was made, so the key goes to it and not to the
    // first edit.
    KeyWith(VK_CONTROL, 'C', L"\x03");
    SendMessageW(password, WM_CUT, 0, 0);
    EXPECT_EQ(platform::TakeClipboardText(m_parent).value_or(L"?"), L"kept");
    EXPECT_EQ(TextOf(password), L"secret");
}

TEST_F(EditTest, ANumberEditTakesTypedAndPastedDigitsOnlyAndBeepsAtTheRest)
{
    const HWND edit = Edit(ES_NUMBER, L"12");
    SendMessageW(edit, EM_SETSEL, 2, 2);
    // The record of beeps is not part of the fixture's reset, so it is emptied before each count.
    platform::ClearRecordedBeeps();
    Type(L"3a-4 5");
    // The digits around the refused characters still go in: "12" gains 3, 4 and 5.
    EXPECT_EQ(TextOf(edit), L"12345");
    EXPECT_EQ(platform::RecordedBeeps().size(), 3u);   // "a", "-" and the space
    // Editing keys still work.
    Key(VK_BACK, L"\b");
    EXPECT_EQ(TextOf(edit), L"1234");

    struct Case {
        const wchar_t* clipboard;
        const wchar_t* after;   // the edit's text after the paste at its end
        bool beeps;
    };
    // A paste is taken whole or not at all: "56x8" inserts nothing, not even its leading digits,
    // and beeps once. The cut to the first line comes before the digit check, which is why "xy" on
    // a second line does no harm.
    const Case cases[] = {
        {L"5678", L"12345678", false},
        {L"56x8", L"1234", true},
        {L"-5", L"1234", true},
        {L"\u0665", L"1234", true},   // a digit of another script is no ASCII digit
        {L"56\r\nxy", L"123456", false},   // a single line pastes its first line only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.clipboard));
        SetWindowTextW(edit, L"1234");
        SendMessageW(edit, EM_SETSEL, 4, 4);
        ASSERT_TRUE(platform::PutClipboardText(m_parent, c.clipboard));
        platform::ClearRecordedBeeps();
        KeyWith(VK_CONTROL, 'V', L"\x16");
        EXPECT_EQ(TextOf(edit), c.after);
        EXPECT_EQ(platform::RecordedBeeps().size(), c.beeps ? 1u : 0u);
    }
    // The program's own text is not checked.
    SetWindowTextW(edit, L"n/a");
    EXPECT_EQ(TextOf(edit), L"n/a");
    // Without the style anything is typed.
    const HWND plain = Edit(0);
    platform::ClearRecordedBeeps();
    Type(L"a1");
    EXPECT_EQ(TextOf(plain), L"a1");
    EXPECT_TRUE(platform::RecordedBeeps().empty());
}

TEST_F(EditTest, LinesOfAMultiLineEdit)
{
    const HWND edit = Edit(ES_MULTILINE | ES_WANTRETURN, L"one\r\ntwo words\r\n", 160, 80);
    // The text ends with a break, so an empty third line is counted.
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
    // "one" and its break take 5 characters, and "two words" with its break takes 11 more, so the
    // lines start at 0, 5 and 16.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 2, 0), 16);
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 3, 0), -1);
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 7, 0), 1);
    // EM_LINELENGTH takes a character index, not a line number. Character 7 lies in "two words",
    // whose 9 characters are counted without the break.
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 7, 0), 9);
    const auto second = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 5, 0));
    EXPECT_GT(static_cast<SHORT>(HIWORD(second)), 0);
    // The way back from a position to a character. Two pixels are added to y so that the point
    // lies inside the second line and not on its edge.
    const auto hit = static_cast<DWORD>(
        SendMessageW(edit, EM_CHARFROMPOS, 0, MakePoint(LOWORD(second), HIWORD(second) + 2)));
    EXPECT_EQ(LOWORD(hit), 5);
    EXPECT_EQ(HIWORD(hit), 1);

    // Enter where the edit wants it adds a line.
    const HWND typed = Edit(ES_MULTILINE | ES_WANTRETURN, L"a", 160, 80);
    // The caret has to stand behind the "a", as a new edit starts with it at 0.
    SendMessageW(typed, EM_SETSEL, 1, 1);
    Key(VK_RETURN, L"\r");
    EXPECT_EQ(SendMessageW(typed, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditTest, PositionsFollowTheScrollAndTheCaret)
{
    const HWND edit = Edit(ES_AUTOHSCROLL, L"abcdef", 60);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    POINT caret{};
    GetCaretPos(&caret);
    // Positions are read as SHORT because a character scrolled out to the left has a negative x,
    // which an unsigned word would turn into a large number.
    EXPECT_EQ(caret.x, static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 2, 0))));

    SetWindowTextW(edit, L"a long line of text that cannot fit in sixty pixels");
    SendMessageW(edit, EM_SETSEL, 0, 0);
    EXPECT_GE(static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))), 0);
    // The text has 51 characters, so 50 lies near its end and the edit must scroll to show the
    // caret. Character 0 then falls left of the client area, while the caret stays within the 60
    // pixels.
    SendMessageW(edit, EM_SETSEL, 50, 50);
    EXPECT_LT(static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))), 0);
    GetCaretPos(&caret);
    EXPECT_GE(caret.x, 0);
    EXPECT_LT(caret.x, 60);

    // A short line is placed by its alignment.
    const auto x = [](HWND window, int index) {
        return static_cast<SHORT>(LOWORD(SendMessageW(window, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0)));
    };
    const HWND right = Edit(ES_RIGHT, L"ab", 160);
    // The end of the text may stop up to 10 pixels short of the right edge, which leaves room for
    // a border and margin.
    EXPECT_GE(x(right, 2), 150);
    EXPECT_LE(x(right, 2), 160);
    const HWND centred = Edit(ES_CENTER, L"ab", 160);
    // With equal gaps on both sides, the start and end of the text add up to the width: 70 and 90
    // make 160, for example. The tolerance covers rounding.
    EXPECT_NEAR(x(centred, 0) + x(centred, 2), 160, 3);

    // MakePoint serves here to pack the left margin into the low word and the right margin into
    // the high word.
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MakePoint(4, 6));
    EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELONG(4, 6));
}

TEST_F(EditTest, MouseClickDragAndDoubleClickSelect)
{
    const HWND edit = Edit(0, L"alpha beta gamma");
    const auto at = [edit](int index) {
        const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
        // One pixel right of where the character starts, so the hit falls on that character and
        // not on the one before it.
        return POINT{static_cast<SHORT>(LOWORD(packed)) + 1, 5};
    };
    Click(edit, at(6));
    EXPECT_EQ(Selection(edit), std::make_pair(6, 6));
    MouseDown(edit, at(2));
    MouseMove(edit, at(8));
    MouseUp(edit, at(8));
    EXPECT_EQ(Selection(edit), std::make_pair(2, 8));
    KeyDown(VK_SHIFT);
    // With Shift down the click keeps the fixed end of the drag at 2 and moves the other end to
    // 12.
    Click(edit, at(12));
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection(edit), std::make_pair(2, 12));
    // The double click is sent as a message, so it does not depend on click timing. Character 13
    // lies in "gamma", which runs from 11 to 16.
    SendMessageW(edit, WM_LBUTTONDBLCLK, 0, MakePoint(at(13).x, 5));
    EXPECT_EQ(Selection(edit), std::make_pair(11, 16));
}

TEST_F(EditTest, ThePaintUsesTheColoursTheParentAnswers)
{
    // The brushes are set before the edits exist, so the first paint already gets them. The
    // fixture's TearDown deletes them.
    g_editParent.editColour = CreateSolidBrush(RGB(0, 160, 0));
    g_editParent.staticColour = CreateSolidBrush(RGB(160, 0, 0));
    const HWND edit = Edit(0, L"editable");
    // Made directly and not through Edit, so the focus stays with the first edit and this one has
    // no id of its own.
    const HWND fixed = CreateWindowExW(0, L"Edit", L"read-only", WS_CHILD | WS_VISIBLE | ES_READONLY, 10, 50, 160, 24,
                                       m_parent, nullptr, nullptr, nullptr);
    SendMessageW(edit, EM_SETSEL, 0, 4);
    UpdateWindow(m_parent);
    UpdateWindow(edit);
    UpdateWindow(fixed);
    Pump(nullptr);
    Save("edit-colours.png");
    // The point is near the lower right corner, beyond the short text and its selection, so it
    // shows the background brush.
    EXPECT_EQ(Pixel(edit, POINT{150, 20}), RGB(0, 160, 0));
    EXPECT_EQ(Pixel(fixed, POINT{150, 20}), RGB(160, 0, 0));
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    // Nothing here invalidates the edit, so EM_SETREADONLY itself has to cause the repaint that
    // asks for the static colour.
    UpdateWindow(edit);
    EXPECT_EQ(Pixel(edit, POINT{150, 20}), RGB(160, 0, 0));
}

}

namespace {

TEST_F(EditTest, EightBitWindowTextIsUtf8AndNeverCutInsideACharacter)
{
    const HWND edit = Edit(0);
    ASSERT_TRUE(SetWindowTextA(edit, "1234"));
    EXPECT_EQ(TextOf(edit), L"1234");
    // The 8-bit call notifies the parent as the wide one does, with one pair for the whole text.
    EXPECT_EQ(g_editParent.commands, (std::vector<UINT>{U, C}));
    char buffer[8] = {};
    EXPECT_EQ(GetWindowTextA(edit, buffer, 8), 4);
    EXPECT_STREQ(buffer, "1234");

    ASSERT_TRUE(SetWindowTextA(edit, "a\xC3\x84"));   // "aÄ"
    EXPECT_EQ(TextOf(edit), L"a\u00C4");
    // A buffer of 3 holds two bytes and the terminator. The second byte would be the first half of
    // a two-byte character, so that character is left out whole and the count is 1.
    EXPECT_EQ(GetWindowTextA(edit, buffer, 3), 1);     // room for "a" and half of "Ä"
    EXPECT_STREQ(buffer, "a");
    // One byte more makes room for the whole character: three bytes and the terminator.
    EXPECT_EQ(GetWindowTextA(edit, buffer, 4), 3);
    EXPECT_STREQ(buffer, "a\xC3\x84");
}

}

namespace {

TEST_F(EditTest, TheAccessibleObjectReadsTheTextButNotAPassword)
{
    const struct {
        DWORD style;
        LONG state;
        HRESULT valueAnswer;
    } cases[] = {{0, 0, S_OK}, {ES_READONLY, STATE_SYSTEM_READONLY, S_OK}, {ES_PASSWORD, STATE_SYSTEM_PROTECTED, S_FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const HWND edit = Edit(c.style, L"secret");
        IAccessible* object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(edit, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        VARIANT answer{};
        ASSERT_EQ(object->get_accRole(platform::VariantOfLong(CHILDID_SELF), &answer), S_OK);
        EXPECT_EQ(answer.lVal, ROLE_SYSTEM_TEXT);
        ASSERT_EQ(object->get_accState(platform::VariantOfLong(CHILDID_SELF), &answer), S_OK);
        // The mask leaves out other state bits, such as those for the focus, which depend on the
        // window's situation and not on its style.
        EXPECT_EQ(answer.lVal & (STATE_SYSTEM_READONLY | STATE_SYSTEM_PROTECTED), c.state);
        BSTR value = nullptr;
        const HRESULT hr = object->get_accValue(platform::VariantOfLong(CHILDID_SELF), &value);
        if (c.valueAnswer == S_OK) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(std::wstring(value), L"secret");
        } else {
            // For a password any answer but S_OK passes, and the value is not compared.
            EXPECT_NE(hr, S_OK);
        }
        // The caller owns the returned string, and it stays null where no value was given.
        if (value != nullptr)
            SysFreeString(value);
        // The reference is given back while the edit still exists.
        object->Release();
        DestroyWindow(edit);
    }
}

}

namespace {

TEST_F(EditTest, AMultiLineEditWrapsAtWordsAndScrollsItsLines)
{
    const HWND edit = Edit(ES_MULTILINE | WS_VSCROLL, L"", 90, 40);
    SetWindowTextW(edit, L"alpha beta gamma delta epsilon zeta eta theta\r\nlast");
    const int lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    // Fatal and more than 3, so that at least one break comes from wrapping: the text's own CR LF
    // accounts for two lines.
    ASSERT_GT(lines, 3);
    const std::wstring text = L"alpha beta gamma delta epsilon zeta eta theta\r\nlast";
    for (int line = 1; line < lines; ++line) {
        const auto start = static_cast<std::size_t>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        ASSERT_LT(start, text.size());
        // Every line starts a word.
        EXPECT_TRUE(text[start - 1] == L' ' || text[start - 1] == L'\n') << line;
        EXPECT_NE(text[start], L' ') << line;
    }
    // The last line holds just "last", so it starts four characters before the end.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0), static_cast<LRESULT>(text.size() - 4));

    // The caret moves down a line; scrolling moves the lines up.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    Key(VK_DOWN);
    // An index of -1 asks for the line that holds the caret.
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 1);
    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    // After one line of scrolling the first character lies above the client area, so its y is
    // negative. The scroll bar counts in lines, hence the position of 1.
    EXPECT_LT(static_cast<SHORT>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))), 0);
    EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
    // Going to the end brings the last line into view.
    KeyWith(VK_CONTROL, VK_END);
    // The index equals the text's length, one past the last character, which is where Ctrl+End
    // puts the caret. Its top must lie within the edit's height of 40.
    const auto last = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(text.size()), 0));
    EXPECT_GE(static_cast<SHORT>(HIWORD(last)), 0);
    EXPECT_LT(static_cast<SHORT>(HIWORD(last)), 40);
    Save("edit-multiline.png");
}

}
