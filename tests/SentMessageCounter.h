#pragma once
// Counts one message sent to one window of the test's thread while the counter lives, keeping
// each one's first word (a WM_COMMAND's identifier). One counter at a time: the hook has no room
// for an object of its own.
#include "platform/base/SystemInfo.h"
#include "platform/window/HookFunctions.h"

#include <utility>
#include <vector>

namespace qvtest {

class SentMessageCounter {
public:
    SentMessageCounter(HWND window, UINT message)
    {
        s_window = window;
        s_message = message;
        s_count = 0;
        s_wParams.clear();
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &SentMessageCounter::Hook, nullptr, GetCurrentThreadId());
    }
    ~SentMessageCounter()
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_window = nullptr;
    }
    SentMessageCounter(const SentMessageCounter&) = delete;
    SentMessageCounter& operator=(const SentMessageCounter&) = delete;

    bool IsSet() const { return m_hook != nullptr; }
    // Since the counter was made, or since the last Take.
    int Count() const { return s_count; }
    int Take()
    {
        s_wParams.clear();
        return std::exchange(s_count, 0);
    }
    // The first word of each message counted, in the order sent.
    const std::vector<WPARAM>& WParams() const { return s_wParams; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->hwnd == s_window && call->message == s_message) {
            ++s_count;
            s_wParams.push_back(call->wParam);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_window = nullptr;
    static inline UINT s_message = 0;
    static inline int s_count = 0;
    static inline std::vector<WPARAM> s_wParams;
    HHOOK m_hook = nullptr;
};

}
