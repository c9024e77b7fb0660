// Data exchange of numbers: how each member type is written into its edit, which texts read
// back, and what a field that does not read or lies out of range does: the user is told why,
// the field gets the focus with its text selected, the members after it are left alone and
// UpdateData answers FALSE.
#include "platform/mfc/dialogs/CDataExchange.h"

#include "platform/controls/EditMessages.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "tests/DialogTemplateBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ids must stay consecutive: NumbersTemplate loops from kIntField to kLastField and derives
// each edit's position from its id.
constexpr int kIntField = 1201;
constexpr int kUintField = 1202;
constexpr int kLongField = 1203;
constexpr int kDoubleField = 1204;
constexpr int kFloatField = 1205;
constexpr int kLastField = 1206;   // a text after the numbers

// One member of each number type, each with a range check of its own.
class NumbersDialog : public CDialog {
public:
    int count = 0;
    UINT frames = 0;
    long offset = 0;
    double spacing = 0.0;
    float gain = 0.0f;
    std::wstring note;

protected:
    // Serves both directions, filling and reading. Each range check must directly follow the
    // exchange of its own member, because a failing check reports on the field exchanged last. The
    // order also decides which members are already overwritten when a field fails: those above it
    // are, those below it are not.
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, kIntField, count);
        DDV_MinMaxInt(exchange, count, -10, 10);
        DDX_Text(exchange, kUintField, frames);
        DDV_MinMaxUInt(exchange, frames, 1, 500);
        DDX_Text(exchange, kLongField, offset);
        DDV_MinMaxLong(exchange, offset, -100000, 100000);
        DDX_Text(exchange, kDoubleField, spacing);
        DDV_MinMaxDouble(exchange, spacing, 0.25, 12.5);
        DDX_Text(exchange, kFloatField, gain);
        DDV_MinMaxFloat(exchange, gain, -1.5f, 1.5f);
        DDX_Text(exchange, kLastField, note);
    }
};

// Returns the template as 32-bit units, which gives the buffer the DWORD alignment that a
// DLGTEMPLATE requires.
std::vector<std::uint32_t> NumbersTemplate()
{
    qvtest::DialogTemplateBuilder builder(WS_POPUP | 0x00C00000 /* WS_CAPTION */, 0, 0, 160, 120, L"Numbers", 8,
                                          L"MS Shell Dlg");
    // Stacks the edits 16 units apart: id 1201 lands at y = 7, id 1206 at 7 + 16 * 5 = 87.
    for (int id = kIntField; id <= kLastField; ++id)
        builder.Add({L"Edit", L"", static_cast<WORD>(id), 0x00010000 /* WS_TABSTOP */, 7,
                     static_cast<short>(7 + 16 * (id - kIntField)), 100, 12});
    return builder.Build();
}

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record of message boxes outlives a single test, so it is emptied before and after
        // each one.
        platform::ClearRecordedMessageBoxCalls();
        // Created without a modal loop: the edits exist and can be filled while the test keeps
        // control.
        ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(layout.data())));
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        platform::ClearRecordedMessageBoxCalls();
    }
    std::wstring FieldText(int id) const
    {
        // Holds 63 characters and the terminator; a longer text would come back cut off.
        wchar_t text[64] = {};
        GetWindowTextW(::GetDlgItem(dialog.m_hWnd, id), text, 64);
        return text;
    }
    void SetField(int id, const wchar_t* text) { SetWindowTextW(::GetDlgItem(dialog.m_hWnd, id), text); }
    // Fields that all read and lie in their ranges.
    void FillValid()
    {
        SetField(kIntField, L"3");
        SetField(kUintField, L"25");
        SetField(kLongField, L"-99999");
        SetField(kDoubleField, L"2.5");
        SetField(kFloatField, L"0.75");
        SetField(kLastField, L"read");
    }

    // Declared before the dialog, so the template is built first and is destroyed only after the
    // dialog object.
    const std::vector<std::uint32_t> layout = NumbersTemplate();
    NumbersDialog dialog;
};

}

TEST_F(DataExchangeTest, FillingWritesEachNumberInDecimalWithTheDigitsItsTypeKeeps)
{
    dialog.count = -7;
    // Above the largest int, so a signed conversion would show a negative number. It also exceeds
    // the 500 allowed when reading, as several of these values exceed their limits.
    dialog.frames = 4000000000u;
    dialog.offset = -123456789L;
    dialog.spacing = 0.1;        // 15 significant digits: no trailing ...0000000000000555
    dialog.gain = 1.0f / 3.0f;   // 6 significant digits
    ASSERT_TRUE(dialog.UpdateData(FALSE));   // filling checks no range
    EXPECT_EQ(FieldText(kIntField), L"-7");
    EXPECT_EQ(FieldText(kUintField), L"4000000000");
    EXPECT_EQ(FieldText(kLongField), L"-123456789");
    EXPECT_EQ(FieldText(kDoubleField), L"0.1");
    EXPECT_EQ(FieldText(kFloatField), L"0.333333");
    // Too large for 15 plain digits, so the text switches to exponent form.
    dialog.spacing = 1e300;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(FieldText(kDoubleField), L"1e+300");
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
}

TEST_F(DataExchangeTest, FieldsThatReadAreTakenWithBlanksAroundThem)
{
    FillValid();
    // -10 is the lower limit itself. Together with 500, 12.5 and -1.5 below, it shows that the
    // limits count as in range.
    SetField(kIntField, L"  -10 ");
    SetField(kUintField, L"+500");
    SetField(kDoubleField, L" 1.25e1\t");
    SetField(kFloatField, L"-1.5");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.count, -10);
    EXPECT_EQ(dialog.frames, 500u);
    EXPECT_EQ(dialog.offset, -99999L);
    // 1.25e1 is 12.5, which binary floating point holds exactly, so comparing with EXPECT_EQ is
    // sound here.
    EXPECT_EQ(dialog.spacing, 12.5);
    EXPECT_EQ(dialog.gain, -1.5f);
    EXPECT_EQ(dialog.note, L"read");
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
}

TEST_F(DataExchangeTest, AFieldThatFailsTellsWhyTakesTheFocusAndStopsTheExchange)
{
    struct Case {
        int field;
        const wchar_t* text;
        const wchar_t* told;
    };
    // Two kinds of failure are mixed: texts that do not convert to the member's type, and texts
    // that convert but miss the range. For the int field, "2147483648" is one more than the type
    // holds and gets the plain message, while "11" converts and gets the message with the limits.
    const Case cases[] = {
        {kIntField, L"", L"Please enter an integer."},
        {kIntField, L"12abc", L"Please enter an integer."},
        {kIntField, L"1.5", L"Please enter an integer."},
        {kIntField, L"2147483648", L"Please enter an integer."},   // beyond int
        {kIntField, L"11", L"Please enter an integer between -10 and 10."},
        {kIntField, L"-11", L"Please enter an integer between -10 and 10."},
        {kUintField, L"-1", L"Please enter a positive integer."},
        {kUintField, L"4294967296", L"Please enter a positive integer."},   // beyond UINT
        {kUintField, L"0", L"Please enter an integer between 1 and 500."},
        {kLongField, L"0x10", L"Please enter an integer."},
        {kLongField, L"100001", L"Please enter an integer between -100000 and 100000."},
        {kDoubleField, L"abc", L"Please enter a number."},
        {kDoubleField, L"2.5 mm", L"Please enter a number."},
        {kDoubleField, L"1e999", L"Please enter a number."},   // overflows double
        {kDoubleField, L"inf", L"Please enter a number."},
        {kDoubleField, L"0.2", L"Please enter a number between 0.25 and 12.5."},
        {kFloatField, L"1e39", L"Please enter a number."},   // overflows float
        {kFloatField, L"1.6", L"Please enter a number between -1.5 and 1.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_wstring(c.field) + L" " + c.text);
        // Makes every other field valid again, so the field of this case is the only one that can
        // stop the exchange.
        FillValid();
        SetField(c.field, c.text);
        dialog.count = 99;
        dialog.frames = 99;
        dialog.offset = 99;
        dialog.spacing = 99.0;
        dialog.gain = 99.0f;
        // A marker unlike the "read" that FillValid puts in the last edit; it survives only if the
        // exchange stops before that edit.
        dialog.note = L"before";
        // SetUp runs once for the whole loop, so each case has to empty the record itself for the
        // count of one to hold.
        platform::ClearRecordedMessageBoxCalls();
        // No case fails on the last field, so finding the focus on the failing one proves that it
        // was moved.
        SetFocus(::GetDlgItem(dialog.m_hWnd, kLastField));

        EXPECT_FALSE(dialog.UpdateData(TRUE));

        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.told);
        EXPECT_EQ(calls[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
        const HWND field = ::GetDlgItem(dialog.m_hWnd, c.field);
        EXPECT_EQ(GetFocus(), field);
        // Both start at values that a full selection does not give for a non-empty text, so a
        // message that wrote nothing would be noticed. For the empty text, start and end are both
        // 0.
        DWORD start = 1, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, std::wstring(c.text).size());
        // Nothing after the failing field was read, and the text stays as the user typed it.
        EXPECT_EQ(dialog.note, L"before");
        EXPECT_EQ(FieldText(c.field), c.text);
    }
}

TEST_F(DataExchangeTest, RangeChecksOfTheSmallAndWideTypesFailOnTheFieldReadBeforeThem)
{
    // The range checks without a number exchange of their own type, each after a text field.
    struct Case {
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*check)(CDataExchange*);
        const wchar_t* told;   // null: in range
    };
    // The value checked is a constant in each lambda and has nothing to do with the field's text.
    // The pairs around a limit show where it lies: 199 passes a maximum of 199 and 200 does not.
    // The 64-bit cases use limits beyond 32 bits, which must appear uncut in the message.
    const Case cases[] = {
        {[](CDataExchange* e) { DDV_MinMaxByte(e, 200, 0, 199); }, L"Please enter an integer between 0 and 199."},
        {[](CDataExchange* e) { DDV_MinMaxByte(e, 199, 0, 199); }, nullptr},
        {[](CDataExchange* e) { DDV_MinMaxShort(e, -300, -200, 200); },
         L"Please enter an integer between -200 and 200."},
        {[](CDataExchange* e) { DDV_MinMaxDWord(e, 70000, 0, 65535); }, L"Please enter an integer between 0 and 65535."},
        {[](CDataExchange* e) { DDV_MinMaxLongLong(e, -5000000000LL, -4000000000LL, 0); },
         L"Please enter an integer between -4000000000 and 0."},
        {[](CDataExchange* e) { DDV_MinMaxULongLong(e, 18446744073709551615ULL, 0, 10000000000ULL); },
         L"Please enter an integer between 0 and 10000000000."},
        {[](CDataExchange* e) { DDV_MinMaxULongLong(e, 10000000000ULL, 0, 10000000000ULL); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told != nullptr ? c.told : L"in range");
        platform::ClearRecordedMessageBoxCalls();
        // Takes the focus away from the edit where the previous failing case left it.
        SetFocus(dialog.m_hWnd);
        CDataExchange reading(&dialog, TRUE);
        std::wstring note;
        bool failed = false;
        try {
            // This exchange makes kLastField the field that a failing check reports on; without it
            // the check would have no field to return the focus to.
            DDX_Text(&reading, kLastField, note);
            c.check(&reading);
        } catch (const CUserException&) {
            // Called directly, a failing check leaves by CUserException. Through UpdateData, as in
            // the test above, the caller sees FALSE instead.
            failed = true;
        }
        EXPECT_EQ(failed, c.told != nullptr);
        if (c.told == nullptr)
            continue;
        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.told);
        EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog.m_hWnd, kLastField));

        // Filling checks no range.
        CDataExchange filling(&dialog, FALSE);
        // Reached only with values that have just failed while reading. Nothing catches an
        // exception here, so returning normally is the whole check.
        c.check(&filling);
    }
}
