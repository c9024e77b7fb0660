#include "InputTestSupport.h"

#include <mutex>

namespace inputtest {
namespace {

std::mutex g_lock;   // Guards g_seen: windows of a second thread record too.
std::vector<Seen> g_seen;
Answer g_answer;

LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard guard(g_lock);
        g_seen.push_back({window, message, wParam, lParam});
    }
    if (g_answer) {
        if (const std::optional<LRESULT> answer = g_answer(window, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR ClassOf(bool doubleClicks)
{
    static const bool registered = [] {
        WNDCLASSW plain{};
        plain.lpfnWndProc = Recording;
        plain.lpszClassName = L"QvInputPlain";
        WNDCLASSW clicks = plain;
        clicks.style = CS_DBLCLKS;
        clicks.lpszClassName = L"QvInputDoubleClicks";
        return RegisterClassW(&plain) != 0 && RegisterClassW(&clicks) != 0;
    }();
    EXPECT_TRUE(registered);
    return doubleClicks ? L"QvInputDoubleClicks" : L"QvInputPlain";
}

platform::InputRecord Mouse(platform::InputKind kind, POINT point, DWORD time, platform::MouseButton button)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = point;
    record.time = time;
    record.button = button;
    return record;
}

}

void InputTest::SetUp()
{
    ClassOf(false);   // windows of other threads are made by name
    platform::ResetInputState();
    Forget();
    g_answer = nullptr;
}

void InputTest::TearDown()
{
    g_answer = nullptr;
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        DestroyWindow(*it);
    Pump();
    platform::ResetInputState();
    Forget();
}

HWND InputTest::Popup(RECT rect, DWORD exStyle, HWND owner, bool doubleClicks)
{
    const HWND window = CreateWindowExW(exStyle, ClassOf(doubleClicks), L"", WS_POPUP | WS_VISIBLE, rect.left,
                                        rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                        nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    // Painted at once, so that only what the input causes is left in the queue.
    UpdateWindow(window);
    return window;
}

HWND InputTest::Child(HWND parent, RECT rect, DWORD style)
{
    const HWND window = CreateWindowExW(0, ClassOf(false), L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr,
                                        nullptr);
    EXPECT_NE(window, nullptr);
    UpdateWindow(window);
    return window;
}

bool InputTest::Move(POINT point, DWORD time)
{
    return platform::DeliverInput(Mouse(platform::InputKind::MouseMove, point, time, platform::MouseButton::None));
}

bool InputTest::Press(POINT point, DWORD time, platform::MouseButton button)
{
    return platform::DeliverInput(Mouse(platform::InputKind::ButtonDown, point, time, button));
}

bool InputTest::Release(POINT point, DWORD time, platform::MouseButton button)
{
    return platform::DeliverInput(Mouse(platform::InputKind::ButtonUp, point, time, button));
}

bool InputTest::Key(UINT key, bool down, DWORD time, const wchar_t* characters, bool repeat)
{
    platform::InputRecord record;
    record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
    record.virtualKey = key;
    record.scanCode = 0x21;
    record.time = time;
    record.repeat = repeat;
    record.characters = characters;
    return platform::DeliverInput(record);
}

void InputTest::Pump(bool translate)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (translate)
            TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::vector<Seen> InputTest::Of(HWND window)
{
    std::vector<Seen> result;
    std::lock_guard guard(g_lock);
    for (const Seen& seen : g_seen) {
        if (seen.window == window && seen.message != WM_NCHITTEST)
            result.push_back(seen);
    }
    return result;
}

std::vector<UINT> InputTest::MessagesOf(HWND window)
{
    std::vector<UINT> result;
    for (const Seen& seen : Of(window))
        result.push_back(seen.message);
    return result;
}

std::vector<Seen> InputTest::All()
{
    std::lock_guard guard(g_lock);
    return g_seen;
}

void InputTest::Forget()
{
    std::lock_guard guard(g_lock);
    g_seen.clear();
}

void InputTest::SetAnswer(Answer answer)
{
    g_answer = std::move(answer);
}

}
