/*
 * Checks the life of windows and window classes: message order on creation and destruction, stale
 * handles, class registration and subclassing. Most window tests clear the shared journal, perform
 * one operation and compare the recorded messages with an exact list. The class tests mostly
 * register their own names and remove their windows before unregistering.
 */
#include "WindowTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"

#include <gtest/gtest.h>

using windowtest::TheJournal;

TEST(Windows, CreationSendsItsMessagesInOrder)
{
    TheJournal().Clear();
    HWND top = CreateWindowExW(0, windowtest::RecordingClass(), L"Top", WS_OVERLAPPED, 10, 20, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(TheJournal().MessagesOf(top),
              (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
    wchar_t text[16] = {};
    // The count leaves out the terminating null.
    EXPECT_EQ(GetWindowTextW(top, text, 16), 3);
    EXPECT_STREQ(text, L"Top");

    HWND message = windowtest::CreateMessageWindow();
    EXPECT_EQ(TheJournal().MessagesOf(message), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}))
        << "a message-only window has no size or position";
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(message, &process), GetCurrentThreadId());
    EXPECT_EQ(process, GetCurrentProcessId());
    DestroyWindow(message);
    DestroyWindow(top);
}

TEST(Windows, ACreateAnswerOfMinusOneDestroysTheWindow)
{
    windowtest::SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != WM_CREATE)
            return false;
        // Returning true makes the recording procedure answer with this result instead of calling
        // the default one, so creation sees -1.
        result = -1;
        return true;
    });
    TheJournal().Clear();
    EXPECT_EQ(windowtest::CreateMessageWindow(), nullptr);
    windowtest::SetHandler(nullptr);
    std::vector<UINT> seen;
    // The failed creation gives back no handle to filter by, so the entries of all windows are
    // collected. That works because the journal was cleared just before.
    for (const auto& entry : TheJournal().All())
        seen.push_back(entry.message);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST(Windows, DestructionReachesChildrenBetweenTheParentsTwoMessages)
{
    HWND parent = CreateWindowExW(0, windowtest::RecordingClass(), L"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    // For a child window the menu argument carries its identifier, which is read back below
    // through GWLP_ID.
    HWND child = CreateWindowExW(0, windowtest::RecordingClass(), L"", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<LONG_PTR>(1234)), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsChild(parent, child));
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 1234);
    TheJournal().Clear();
    ASSERT_TRUE(DestroyWindow(parent));
    std::vector<std::pair<HWND, UINT>> seen;
    // Keeps the window beside each message, since the point is how the parent's and the child's
    // messages interleave: the child goes completely between the parent's WM_DESTROY and
    // WM_NCDESTROY.
    for (const auto& entry : TheJournal().All())
        seen.emplace_back(entry.window, entry.message);
    const std::vector<std::pair<HWND, UINT>> expected{
        {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(parent));
}

TEST(Windows, HandlesOfDestroyedWindowsAreNeverHandedOutAgain)
{
    HWND first = windowtest::CreateMessageWindow();
    // The first window is gone before the second is created, so a reused handle value would show
    // up in the comparison.
    DestroyWindow(first);
    HWND second = windowtest::CreateMessageWindow();
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    DestroyWindow(second);
}

TEST(WindowClasses, NamesAreCaseInsensitiveAndUnique)
{
    WNDCLASSA narrow{};
    narrow.lpfnWndProc = DefWindowProcW;
    narrow.lpszClassName = "Qv::Case[1]";
    const ATOM atom = RegisterClassA(&narrow);
    ASSERT_NE(atom, 0);
    WNDCLASSW wide{};
    wide.lpfnWndProc = DefWindowProcW;
    // The same name in other letter case, and registered through the wide call, so it must collide
    // with the narrow registration.
    wide.lpszClassName = L"qv::CASE[1]";
    EXPECT_EQ(RegisterClassW(&wide), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // The atom stands in for the class name. The name read back is nevertheless the text, in the
    // spelling it was registered with.
    HWND window = CreateWindowExW(0, MAKEINTATOM(atom), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    EXPECT_STREQ(name, L"Qv::Case[1]");
    // Refused while a window of the class exists; the same call succeeds once that window is
    // destroyed.
    EXPECT_FALSE(UnregisterClassW(L"QV::case[1]", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassW(L"QV::case[1]", nullptr));
    EXPECT_EQ(CreateWindowExW(0, L"Qv::Case[1]", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(WindowClasses, ClassLongsGiveTheRegisteredIcons)
{
    // The class keeps the handles as given, so any distinct values show which one comes back.
    const auto big = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0x5101));
    const auto small = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0x5102));
    WNDCLASSEXW both{};
    both.cbSize = sizeof both;
    both.lpfnWndProc = DefWindowProcW;
    both.lpszClassName = L"Qv::Icons[both]";
    both.hIcon = big;
    both.hIconSm = small;
    ASSERT_NE(RegisterClassExW(&both), 0);
    // Copies the first class and clears only the name and icons, so the icons are the one
    // difference that matters between the two.
    WNDCLASSEXW none = both;
    none.lpszClassName = L"Qv::Icons[none]";
    none.hIcon = nullptr;
    none.hIconSm = nullptr;
    ASSERT_NE(RegisterClassExW(&none), 0);

    HWND withIcons =
        CreateWindowExW(0, both.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    HWND withoutIcons =
        CreateWindowExW(0, none.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(withIcons, nullptr);
    ASSERT_NE(withoutIcons, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(withIcons, GCLP_HICON)), big);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(withIcons, GCLP_HICONSM)), small);
    EXPECT_EQ(GetClassLongPtrW(withoutIcons, GCLP_HICON), 0U);
    EXPECT_EQ(GetClassLongPtrW(withoutIcons, GCLP_HICONSM), 0U);

    // Zero is also the valid answer for a class without icons, so the last error is cleared first
    // and then tells the unknown index apart.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetClassLongPtrW(withIcons, 12345), 0U);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(withIcons);
    DestroyWindow(withoutIcons);
    // The class is still registered here; the lookup fails because the window handle is no longer
    // valid.
    EXPECT_EQ(GetClassLongPtrW(withIcons, GCLP_HICON), 0U);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_TRUE(UnregisterClassW(both.lpszClassName, nullptr));
    EXPECT_TRUE(UnregisterClassW(none.lpszClassName, nullptr));
}

TEST(Windows, SubclassingReplacesTheProcedure)
{
    // Both are static because the replacement procedure has to convert to a plain function pointer
    // and so cannot capture locals. The counter is reset on the next line since its value would
    // outlast one run of the test.
    static WNDPROC original = nullptr;
    static int seen;
    seen = 0;
    HWND window = windowtest::CreateMessageWindow();
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER + 77)
                ++seen;
            // Passes each message on to the recording procedure, which is why the journal still
            // receives it.
            return CallWindowProcW(original, w, m, wp, lp);
        })));
    ASSERT_NE(original, nullptr);
    // Drops the creation messages, so the journal must hold exactly the one message sent next.
    TheJournal().Clear();
    SendMessageW(window, WM_USER + 77, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(TheJournal().MessagesOf(window), std::vector<UINT>{WM_USER + 77}) << "the old procedure still ran";
    DestroyWindow(window);
}
