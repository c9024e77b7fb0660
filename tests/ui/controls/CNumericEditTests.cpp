// The numeric edit: every typed key judged by the text it would leave (signs, leading zeros, the
// range while typing, backspace and delete at the caret), control characters refused, text that
// arrives otherwise repaired only when the focus leaves, and a long digit string read held to the
// 32-bit range instead of overflowing.
#include "ui/controls/CNumericEdit.h"

#include "platform/controls/EditMessages.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/InputFunctions.h"
#include "tests/ui/controls/SkinnedControlFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace numeric_edit_tests {

class NumericEdit : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, m_parent.get(), 61));
        m_edit.SetFocus();
    }
    void TearDown() override
    {
        if (m_edit.GetSafeHwnd() != nullptr)
            m_edit.DestroyWindow();
        SkinnedControlTest::TearDown();
    }
    std::wstring Text()
    {
        std::wstring text;
        m_edit.GetWindowText(text);
        return text;
    }
    // The text with the caret at `caret` and the selection from `start` to `end`.
    void Prepare(const wchar_t* text, int start, int end)
    {
        m_edit.SetWindowText(text);
        m_edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    void Type(const std::wstring& keys, UINT repeat = 1)
    {
        for (const wchar_t key : keys)
            m_edit.SendMessage(WM_CHAR, key, static_cast<LPARAM>(repeat));
    }

    CNumericEdit m_edit;
};

TEST_F(NumericEdit, TypedKeysAreJudgedByTheTextTheyWouldLeave)
{
    const wchar_t kBack[] = {L'\b', 0};
    const struct {
        const char* name;
        int minimum, maximum;
        bool check;
        const wchar_t* text;
        int start, end; // the selection; the caret at its end
        std::wstring keys;
        const wchar_t* expected;
    } cases[] = {
        {"a sign alone", -100, 100, true, L"", 0, 0, L"-", L"-"},
        {"a sign then a zero", -100, 100, true, L"", 0, 0, L"-0", L"-"},
        {"two signs", -100, 100, true, L"", 0, 0, L"--", L"-"},
        {"a leading zero", -100, 100, false, L"", 0, 0, L"05", L"0"},
        {"zero alone", -100, 100, true, L"", 0, 0, L"0", L"0"},
        {"a sign after a digit", -100, 100, false, L"", 0, 0, L"1-", L"1"},
        {"a sign before a digit", -100, 100, false, L"5", 0, 0, L"-", L"-5"},
        {"the third digit leaves the range", 0, 255, true, L"", 0, 0, L"256", L"25"},
        {"without checking the range is not asked", 0, 255, false, L"", 0, 0, L"500", L"500"},
        {"a digit replaces the selection", 0, 255, true, L"123", 0, 3, L"7", L"7"},
        {"a digit inserted at the caret", 0, 999, true, L"15", 1, 1, L"2", L"125"},
        {"backspace before the caret", 0, 255, true, L"123", 3, 3, kBack, L"12"},
        {"backspace that leaves a leading zero", 0, 255, false, L"105", 1, 1, kBack, L"105"},
        {"backspace deletes the selection", 0, 255, false, L"1234", 1, 3, kBack, L"14"},
        {"backspace at the start", 0, 255, false, L"123", 0, 0, kBack, L"123"},
        {"backspace deletes a selection from the start", 0, 255, false, L"123", 0, 2, kBack, L"3"},
        {"backspace in an empty text", 0, 255, false, L"", 0, 0, kBack, L""},
        {"a letter", -100, 100, false, L"12", 2, 2, L"a", L"12"},
        {"a blank", -100, 100, false, L"12", 2, 2, L" ", L"12"},
        {"the clipboard's keys", -100, 100, false, L"12", 0, 2, L"\x16\x03\x18", L"12"},
        {"other control characters", -100, 100, false, L"12", 2, 2, L"\r\t\x1b", L"12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_edit.SetRange(c.minimum, c.maximum);
        m_edit.SetCheckWhileTyping(c.check);
        Prepare(c.text, c.start, c.end);
        Type(c.keys);
        EXPECT_EQ(Text(), c.expected);
    }
}

// Each of the repeated characters must leave a valid text, or none is entered.
TEST_F(NumericEdit, ARepeatedKeyIsRefusedWhenOneOfItsRepetitionsWouldBe)
{
    m_edit.SetRange(0, 255);
    m_edit.SetCheckWhileTyping(true);
    Prepare(L"", 0, 0);
    Type(L"5", 3);
    EXPECT_EQ(Text(), L"");
}

// The selection made back to the start leaves the caret at 0: nothing before it to take.
TEST_F(NumericEdit, BackspaceWithTheCaretAtTheStartIsRefusedEvenWithASelection)
{
    m_edit.SetRange(0, 255);
    m_edit.SetCheckWhileTyping(false);
    Prepare(L"123", 3, 3);
    const auto key = [](platform::InputKind kind, UINT virtualKey) {
        platform::InputRecord record;
        record.kind = kind;
        record.virtualKey = virtualKey;
        record.time = 100;
        platform::DeliverInput(record);
        qvtest::DrainQueue();
    };
    key(platform::InputKind::KeyDown, VK_SHIFT);
    key(platform::InputKind::KeyDown, VK_HOME);
    key(platform::InputKind::KeyUp, VK_HOME);
    key(platform::InputKind::KeyUp, VK_SHIFT);
    ASSERT_EQ(m_edit.SendMessage(EM_GETSEL), MAKELONG(0, 3));
    POINT caret{};
    ASSERT_TRUE(::GetCaretPos(&caret));
    ASSERT_EQ(LOWORD(m_edit.SendMessage(EM_CHARFROMPOS, 0, MAKELONG(caret.x, caret.y))), 0);
    Type(L"\b");
    EXPECT_EQ(Text(), L"123");
}

TEST_F(NumericEdit, DeleteIsJudgedLikeBackspace)
{
    const struct {
        const char* name;
        const wchar_t* text;
        int start, end;
        const wchar_t* expected;
    } cases[] = {
        {"the character after the caret", L"105", 1, 1, L"15"},
        {"a delete that leaves a leading zero", L"105", 0, 0, L"105"},
        {"the selection", L"1234", 1, 3, L"14"},
        {"at the end", L"12", 2, 2, L"12"},
    };
    m_edit.SetRange(-1000, 1000);
    m_edit.SetCheckWhileTyping(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.text, c.start, c.end);
        m_edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        EXPECT_EQ(Text(), c.expected);
    }
}

// Text set or pasted is not filtered; the focus leaving writes the default over an empty text
// and, without checking while typing, over a value outside the range.
TEST_F(NumericEdit, LeavingTheFocusRepairsAnEmptyOrOutOfRangeText)
{
    const struct {
        const char* name;
        bool check;
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {"typed past the range", false, L"500", L"42"},
        {"emptied", false, L"", L"42"},
        {"emptied while checking", true, L"", L"42"},
        {"in the range", false, L"200", L"200"},
        {"set past the range while checking", true, L"500", L"500"},
        {"a long digit string", false, L"99999999999", L"42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_edit.SetRange(0, 255);
        m_edit.SetCheckWhileTyping(false);
        m_edit.SetFocus();
        m_edit.SetDefaultValue(42);
        EXPECT_EQ(Text(), L"42") << "the default is written at once";
        m_edit.SetCheckWhileTyping(c.check);
        m_edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(Text(), c.text) << "not filtered";
        ::SetFocus(m_parent->GetSafeHwnd());
        EXPECT_EQ(Text(), c.expected);
    }
}

TEST(NumericEditValue, TheLeadingIntegerIsReadHeldToThe32BitRange)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  -7", -7},
        {"+5", 5},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CNumericEdit::ReadLeadingInteger(c.text), c.expected);
    }
}

TEST_F(NumericEdit, ALongDigitStringReadsAsTheLargestValueAndIsRefusedInASmallRange)
{
    m_edit.SetRange(0, 255);
    m_edit.SetCheckWhileTyping(true);
    m_edit.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"99999999999"));
    EXPECT_EQ(m_edit.GetValue(), INT_MAX);
    EXPECT_FALSE(m_edit.IsValidText("99999999999"));
    EXPECT_TRUE(m_edit.IsValidText("255"));
    m_edit.SetValue(-17);
    EXPECT_EQ(Text(), L"-17");
    EXPECT_EQ(m_edit.GetValue(), -17);
}

}
