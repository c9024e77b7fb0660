/*
 * Checks the named values that can be attached to a window: how keys are matched, that windows do
 * not share entries, and how long entries last. Values are set, read and removed through the
 * property calls, and the lifetime test uses the recording class's handler to read one during
 * destruction.
 */
#include "WindowTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowProperties.h"

#include <gtest/gtest.h>

namespace {

// Wraps a plain number as a handle. The tests only compare these values, so nothing has to exist
// behind them.
HANDLE Value(LONG_PTR number)
{
    return reinterpret_cast<HANDLE>(number);
}

HWND CreateChild(HWND parent)
{
    return CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr,
                           nullptr);
}

}

TEST(WindowProperties, NamesAreCaseInsensitiveAndEachWindowKeepsItsOwn)
{
    HWND first = windowtest::CreateMessageWindow();
    HWND second = windowtest::CreateMessageWindow();
    ASSERT_TRUE(SetPropW(first, L"BUDDY_UPDOWN_HWND", Value(11)));
    ASSERT_TRUE(SetPropW(second, L"BUDDY_UPDOWN_HWND", Value(22)));
    EXPECT_EQ(GetPropW(first, L"buddy_updown_hwnd"), Value(11));
    EXPECT_EQ(GetPropW(second, L"BUDDY_UPDOWN_HWND"), Value(22));
    EXPECT_EQ(GetPropW(first, L"OTHER"), nullptr);

    ASSERT_TRUE(SetPropW(first, L"Buddy_UpDown_Hwnd", Value(33))) << "the same name replaces the value";
    EXPECT_EQ(RemovePropW(first, L"BUDDY_UPDOWN_HWND"), Value(33));
    EXPECT_EQ(GetPropW(first, L"BUDDY_UPDOWN_HWND"), nullptr) << "only one entry was kept";
    // A second removal finds nothing, so the replacement above did not leave an older entry
    // behind.
    EXPECT_EQ(RemovePropW(first, L"BUDDY_UPDOWN_HWND"), nullptr);
    EXPECT_EQ(GetPropW(second, L"BUDDY_UPDOWN_HWND"), Value(22));
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(WindowProperties, AnAtomIsAKeyOfItsOwn)
{
    HWND window = windowtest::CreateMessageWindow();
    ASSERT_TRUE(SetPropW(window, MAKEINTATOM(0xC123), Value(5)));
    // 0xC123 is 49443 in decimal, so this string spells the same number as the atom. The two must
    // still be separate entries, and removing the atom's leaves the string's in place.
    ASSERT_TRUE(SetPropW(window, L"#49443", Value(6)));
    EXPECT_EQ(GetPropW(window, MAKEINTATOM(0xC123)), Value(5));
    EXPECT_EQ(GetPropW(window, MAKEINTATOM(0xC124)), nullptr);
    EXPECT_EQ(RemovePropW(window, MAKEINTATOM(0xC123)), Value(5));
    EXPECT_EQ(GetPropW(window, L"#49443"), Value(6));
    DestroyWindow(window);
}

TEST(WindowProperties, GoWithTheWindowAndAreReadableUntilItsLastMessage)
{
    HWND parent =
        CreateWindowExW(0, windowtest::RecordingClass(), L"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateChild(parent);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(SetPropW(child, L"BUDDY_UPDOWN_HWND", Value(7)));
    HANDLE seenInNcDestroy = nullptr;
    windowtest::SetHandler([&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (window == child && message == WM_NCDESTROY)
            seenInNcDestroy = GetPropW(window, L"BUDDY_UPDOWN_HWND");
        return false;
    });
    // Destroying the parent destroys the child too; the handler sees the child's WM_NCDESTROY
    // while the property is still readable.
    ASSERT_TRUE(DestroyWindow(parent));
    windowtest::SetHandler(nullptr);
    EXPECT_EQ(seenInNcDestroy, Value(7));
    EXPECT_EQ(GetPropW(child, L"BUDDY_UPDOWN_HWND"), nullptr);

    // Clears the last error so that the code checked below can only come from the failing
    // SetPropW.
    SetLastError(0);
    EXPECT_FALSE(SetPropW(child, L"BUDDY_UPDOWN_HWND", Value(8)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(RemovePropW(child, L"BUDDY_UPDOWN_HWND"), nullptr);
}
