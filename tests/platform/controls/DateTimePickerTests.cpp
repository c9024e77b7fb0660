// The date-time picker in its up-down form: its up-down child, stepping and typing the fields,
// the check box of "no date", setting and reading the date, and what the parent is told.
#include "ControlTestSupport.h"

#include "platform/controls/CommonNotifications.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/DateTimePickerMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr WORD kPickerId = 31;

struct PickerLog {
    std::vector<NMDATETIMECHANGE> changes;
    std::vector<UINT> focus;   // NM_SETFOCUS, NM_KILLFOCUS
};

PickerLog g_picker;

LRESULT PickerParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == kPickerId && header->code == DTN_DATETIMECHANGE)
            g_picker.changes.push_back(*reinterpret_cast<const NMDATETIMECHANGE*>(lParam));
        else if (header->idFrom == kPickerId && (header->code == NM_SETFOCUS || header->code == NM_KILLFOCUS))
            g_picker.focus.push_back(header->code);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

SYSTEMTIME Date(int year, int month, int day)
{
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    return date;
}

class DateTimePickerTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        g_picker = PickerLog{};
        m_parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvPickerParent", PickerParentProcedure), L"",
                                   WS_POPUP | WS_VISIBLE, 60, 60, 300, 120, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_windows.push_back(m_parent);
        SetActiveWindow(m_parent);
        m_picker = CreateWindowExW(0, L"SysDateTimePick32", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | DTS_UPDOWN | DTS_SHOWNONE,
                                   10, 10, 200, 24, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPickerId)),
                                   nullptr, nullptr);
        ASSERT_NE(m_picker, nullptr);
        const SYSTEMTIME start = Date(2024, 1, 31);
        ASSERT_TRUE(SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start)));
        SetFocus(m_picker);
        UpdateWindow(m_parent);
        Pump(nullptr);
        g_picker = PickerLog{};
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        g_picker = PickerLog{};
    }
    SYSTEMTIME Read(LRESULT expected = GDT_VALID) const
    {
        SYSTEMTIME date{};
        EXPECT_EQ(SendMessageW(m_picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date)), expected);
        return date;
    }

    HWND m_parent = nullptr;
    HWND m_picker = nullptr;
};

TEST_F(DateTimePickerTest, ItsFirstChildIsTheUpDownControl)
{
    const HWND child = GetWindow(m_picker, GW_CHILD);
    ASSERT_NE(child, nullptr);
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    EXPECT_EQ(std::wstring(name), L"msctls_updown32");
    RECT picker{};
    RECT upDown{};
    GetClientRect(m_picker, &picker);
    GetWindowRect(child, &upDown);
    MapWindowPoints(nullptr, m_picker, reinterpret_cast<POINT*>(&upDown), 2);
    EXPECT_EQ(upDown.right, picker.right);
}

TEST_F(DateTimePickerTest, UpOnTheLastDayWrapsToTheFirstAndTellsTheParentOnce)
{
    Key(VK_RIGHT);   // month, then day
    Key(VK_UP);
    ASSERT_EQ(g_picker.changes.size(), 1u);
    EXPECT_EQ(g_picker.changes[0].dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(g_picker.changes[0].st.wDay, 1);
    EXPECT_EQ(g_picker.changes[0].st.wMonth, 1);
    const SYSTEMTIME date = Read();
    EXPECT_EQ(date.wDay, 1);
    EXPECT_EQ(date.wMonth, 1);
    EXPECT_EQ(date.wYear, 2024);
    EXPECT_EQ(date.wDayOfWeek, 1);   // a Monday

    // The up-down child steps the selected field as well.
    const HWND upDown = GetWindow(m_picker, GW_CHILD);
    RECT halves{};
    GetClientRect(upDown, &halves);
    Click(upDown, POINT{halves.right / 2, halves.bottom - 2});
    EXPECT_EQ(Read().wDay, 31);
}

TEST_F(DateTimePickerTest, FieldsStepAndTakeDigitsWithinTheirRanges)
{
    struct Case {
        const wchar_t* name;
        std::vector<std::pair<UINT, const wchar_t*>> keys;
        SYSTEMTIME expected;
    };
    const Case cases[] = {
        {L"month down wraps", {{VK_DOWN, L""}}, Date(2024, 12, 31)},
        {L"month up keeps the day in February", {{VK_UP, L""}}, Date(2024, 2, 29)},
        {L"typed day beyond the month is its last", {{VK_RIGHT, L""}, {'3', L"3"}, {'9', L"9"}}, Date(2024, 1, 31)},
        {L"typed month", {{'1', L"1"}, {'1', L"1"}}, Date(2024, 11, 30)},
        {L"separator moves on, typed year", {{VK_OEM_2, L"/"}, {VK_OEM_2, L"/"}, {'1', L"1"}, {'9', L"9"}, {'9', L"9"}, {'9', L"9"}},
         Date(1999, 1, 31)},
        {L"year up", {{VK_RIGHT, L""}, {VK_RIGHT, L""}, {VK_UP, L""}}, Date(2025, 1, 31)},
    };
    for (const Case& c : cases) {
        const SYSTEMTIME start = Date(2024, 1, 31);
        SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
        SetFocus(m_parent);
        SetFocus(m_picker);
        // Focus comes back on the field selected before: go back to the first.
        Key(VK_LEFT);
        Key(VK_LEFT);
        for (const auto& [key, characters] : c.keys)
            Key(key, characters);
        const SYSTEMTIME date = Read();
        EXPECT_EQ(date.wYear, c.expected.wYear) << c.name;
        EXPECT_EQ(date.wMonth, c.expected.wMonth) << c.name;
        EXPECT_EQ(date.wDay, c.expected.wDay) << c.name;
    }
}

TEST_F(DateTimePickerTest, SpaceClearsTheDateAndBringsItBack)
{
    Key(VK_SPACE, L" ");
    ASSERT_EQ(g_picker.changes.size(), 1u);
    EXPECT_EQ(g_picker.changes[0].dwFlags, static_cast<DWORD>(GDT_NONE));
    Read(GDT_NONE);
    UpdateWindow(m_parent);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram("picker-none.png"), error)) << error;
    Key(VK_SPACE, L" ");
    EXPECT_EQ(g_picker.changes.back().dwFlags, static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(Read().wDay, 31);
}

TEST_F(DateTimePickerTest, SettingRefusesImpossibleDatesAndKeepsTheOld)
{
    const SYSTEMTIME refused[] = {Date(2023, 2, 29), Date(2024, 4, 31), Date(2024, 13, 1), Date(2024, 1, 0)};
    for (const SYSTEMTIME& date : refused) {
        EXPECT_FALSE(SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date)));
        EXPECT_EQ(Read().wDay, 31);
    }
    EXPECT_FALSE(SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_VALID, 0));
    EXPECT_EQ(SendMessageW(m_picker, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
    const SYSTEMTIME leap = Date(2024, 2, 29);
    EXPECT_TRUE(SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&leap)));
    EXPECT_TRUE(SendMessageW(m_picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    Read(GDT_NONE);
    // The program's changes are not the user's: nothing told.
    EXPECT_TRUE(g_picker.changes.empty());
}

TEST_F(DateTimePickerTest, FocusIsTold)
{
    SetFocus(m_parent);
    SetFocus(m_picker);
    EXPECT_EQ(g_picker.focus, (std::vector<UINT>{NM_KILLFOCUS, NM_SETFOCUS}));
    UpdateWindow(m_parent);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_parent, qvtest::BesideThisProgram("picker-focused.png"), error)) << error;
}

}
