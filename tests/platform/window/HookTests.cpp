#include "InputTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"

#include <algorithm>

using inputtest::InputTest;

namespace {

// State the hook procedures share with the test that set them.
struct HookLog {
    int calls = 0;
    std::vector<WPARAM> removeFlags;
    std::vector<UINT> order;   // messages as hooks and procedures saw them
    HWND owner = nullptr;
    LRESULT keyboardAnswer = 0;
};
HookLog g_log;
HHOOK g_hook = nullptr;

// Like the viewer's move coalescing: a move that another move follows is dropped, unless a
// fresh key press comes between them (an auto-repeated one does not count).
LRESULT CoalescingHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++g_log.calls;
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_MOUSEMOVE) {
        MSG next;
        if (PeekMessageW(&next, message->hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) {
            MSG key;
            const bool freshKey = PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)
                                  && (key.lParam & KF_REPEAT_BIT) == 0 && key.time <= next.time;
            if (!freshKey)
                message->message = WM_NULL;
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT PeekingHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++g_log.calls;
    g_log.removeFlags.push_back(wParam);
    MSG inner;
    PeekMessageW(&inner, nullptr, 0, 0, PM_NOREMOVE);
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT OwnerSettingHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == WM_CREATE) {
        g_log.order.push_back(0xFFFF);   // the hook's mark
        if ((GetWindowLongPtrW(sent->hwnd, GWL_STYLE) & WS_CHILD) == 0)
            SetWindowLongPtrW(sent->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(g_log.owner));
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT ActivationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        g_log.order.push_back(0xFFFF);
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

LRESULT KeyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    ++g_log.calls;
    if (g_log.keyboardAnswer != 0)
        return g_log.keyboardAnswer;
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

class Hooks : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        g_log = HookLog{};
    }
    void TearDown() override
    {
        if (g_hook != nullptr)
            UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        InputTest::TearDown();
    }
    void Hook(int type, HOOKPROC procedure)
    {
        g_hook = SetWindowsHookExW(type, procedure, nullptr, GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
    }
    std::size_t Count(HWND window, UINT message)
    {
        const auto messages = MessagesOf(window);
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }
};

}

TEST_F(Hooks, AMessageHookCoalescesMovesUnlessAFreshKeyComesBetween)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Hook(WH_GETMESSAGE, CoalescingHook);
    const struct {
        const char* name;
        int keyBetween;   // 0: none, 1: fresh, 2: auto-repeated
        std::size_t moves;
    } cases[] = {
        {"two moves", 0, 1},
        {"a fresh key between", 1, 2},
        {"a repeated key between", 2, 1},
    };
    DWORD time = 1000;
    for (const auto& c : cases) {
        Key('K', true, time);   // held, so that the repeated press below is one
        Pump();
        Forget();
        Move({150, 150}, time += 10);
        if (c.keyBetween == 1) {
            Key('K', false, time += 10);
            Key('K', true, time += 10);
        } else if (c.keyBetween == 2) {
            Key('K', true, time += 10, L"", true);
        }
        Move({160, 160}, time += 10);
        Pump();
        EXPECT_EQ(Count(window, WM_MOUSEMOVE), c.moves) << c.name;
        Key('K', false, time += 10);
        Pump();
        time += 1000;
    }
}

TEST_F(Hooks, TheMessageHookSeesPeeksWithTheirFlagAndItsOwnPeekCallsNoHook)
{
    const HWND window = Popup({100, 100, 300, 300});
    Hook(WH_GETMESSAGE, PeekingHook);
    PostMessageW(window, WM_USER, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(g_log.calls, 1);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(g_log.calls, 2);
    EXPECT_EQ(g_log.removeFlags, (std::vector<WPARAM>{PM_NOREMOVE, PM_REMOVE}));
}

TEST_F(Hooks, ASentMessageHookSeesCreationFirstAndTheOwnerItSetsHolds)
{
    const HWND owner = Popup({500, 500, 600, 600});
    g_log.owner = owner;
    Hook(WH_CALLWNDPROC, OwnerSettingHook);
    SetAnswer([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            g_log.order.push_back(WM_CREATE);
        return std::nullopt;
    });
    const HWND window = Popup({100, 100, 300, 300});
    EXPECT_EQ(g_log.order, (std::vector<UINT>{0xFFFF, WM_CREATE}));
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(window, GWLP_HWNDPARENT)), owner);
}

TEST_F(Hooks, ActivationIsAnnouncedBeforeTheWindowHearsOfIt)
{
    const HWND window = Popup({100, 100, 300, 300});
    Hook(WH_CBT, ActivationHook);
    SetAnswer([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ACTIVATE)
            g_log.order.push_back(WM_ACTIVATE);
        return std::nullopt;
    });
    SetActiveWindow(window);
    EXPECT_EQ(g_log.order, (std::vector<UINT>{0xFFFF, WM_ACTIVATE}));
}

TEST_F(Hooks, AKeyboardHookAnsweringNonzeroDiscardsTheKey)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Hook(WH_KEYBOARD, KeyboardHook);
    Key('A', true, 100);
    Pump();
    EXPECT_EQ(Count(window, WM_KEYDOWN), 1u);
    g_log.keyboardAnswer = 1;
    Key('B', true, 200);
    Pump();
    EXPECT_EQ(Count(window, WM_KEYDOWN), 1u);
    EXPECT_EQ(g_log.calls, 2);
}

TEST_F(Hooks, HooksServeTheCallingThreadOnlyAndGoOnce)
{
    SetLastError(0);
    EXPECT_EQ(SetWindowsHookExW(WH_GETMESSAGE, PeekingHook, nullptr, GetCurrentThreadId() + 1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetWindowsHookExW(WH_GETMESSAGE, PeekingHook, nullptr, 0), nullptr);
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, PeekingHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(0x1234)));
}
