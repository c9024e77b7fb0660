/*
 * Drives a date picker inside a parent window and checks both the date it stores and who hears
 * about a change. A change notification goes first to the picker's own reflected handler, whose
 * FALSE result lets it continue to the parent's handler. Both handlers append to one shared list,
 * so the order of its entries shows the route taken. The list must be cleared just before the
 * keystroke being measured.
 */
#include "platform/mfc/controls/CDateTimeCtrl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPickerId = 0x623;

std::vector<std::string> g_pickerCalls;

// A picker that sees its own changes first and leaves them to its parent too.
class CWatchedPicker : public CDateTimeCtrl {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnChange(NMHDR* header, LRESULT*)
    {
        const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(header);
        g_pickerCalls.push_back("picker:" + std::to_string(change->dwFlags));
        return FALSE;
    }
};

class CPickerParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnChange(NMHDR*, LRESULT*) { g_pickerCalls.push_back("parent"); }
};

}

const MessageMap* CWatchedPicker::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectExEntry<static_cast<int>(DTN_DATETIMECHANGE), &CWatchedPicker::OnChange>(),
    };
    // Naming the base map keeps CDateTimeCtrl's own handlers reachable for messages not listed
    // here.
    static constexpr MessageMap map{&CDateTimeCtrl::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CPickerParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(DTN_DATETIMECHANGE), kPickerId, &CPickerParent::OnChange>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(CDateTimeCtrlObject, SetsAndGetsTheDateAndSeesItsOwnChangesReflected)
{
    CPickerParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CWatchedPicker picker;
    ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | DTS_UPDOWN | DTS_SHOWNONE, RECT{10, 10, 200, 34}, &parent, kPickerId));

    SYSTEMTIME date{};
    date.wYear = 2023;
    date.wMonth = 2;
    date.wDay = 29;
    // 2023 is not a leap year, so 29 February is refused, while the 28th is accepted below.
    EXPECT_FALSE(picker.SetTime(&date));
    date.wDay = 28;
    EXPECT_TRUE(picker.SetTime(&date));
    SYSTEMTIME read{};
    EXPECT_EQ(picker.GetTime(read), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(read.wDay, 28);
    EXPECT_EQ(read.wMonth, 2);

    // Drops whatever the SetTime calls recorded, leaving just the key's notifications to compare.
    g_pickerCalls.clear();
    // DTS_SHOWNONE permits an empty picker: the space takes it from GDT_VALID to GDT_NONE.
    SendMessageW(picker.GetSafeHwnd(), WM_CHAR, L' ', 1);
    EXPECT_EQ(g_pickerCalls, (std::vector<std::string>{"picker:" + std::to_string(GDT_NONE), "parent"}));
    EXPECT_EQ(picker.GetTime(read), static_cast<DWORD>(GDT_NONE));
    // A date goes in again first, so that the null that follows has something to clear.
    EXPECT_TRUE(picker.SetTime(&date));
    EXPECT_TRUE(picker.SetTime(nullptr));
    EXPECT_EQ(picker.GetTime(read), static_cast<DWORD>(GDT_NONE));
}

}
