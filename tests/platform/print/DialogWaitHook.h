#pragma once
// Acting on a modal dialog that the code under test opens by itself, with no answerer: the first
// time the calling thread's dialog loop waits for input (its first WM_KICKIDLE), the step runs
// with the dialog's window. A dialog still open when its loop waits again after the step is
// cancelled, and the hook says so, so that a test whose step failed cannot hang.
#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace printtest {

class DialogWaitHook {
public:
    explicit DialogWaitHook(std::function<void(HWND dialog)> step) : m_step(std::move(step))
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &DialogWaitHook::Hook, nullptr, GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~DialogWaitHook()
    {
        UnhookWindowsHookEx(m_hook);
        if (s_current == this)
            s_current = nullptr;
    }
    DialogWaitHook(const DialogWaitHook&) = delete;
    DialogWaitHook& operator=(const DialogWaitHook&) = delete;

    // The step ran.
    bool Ran() const { return m_dialog != nullptr; }
    // The dialog outlived its step and was cancelled by the hook.
    bool LeftOpen() const { return m_leftOpen; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        DialogWaitHook* self = s_current;
        if (self != nullptr && code >= 0 && sent != nullptr && sent->message == WM_KICKIDLE) {
            if (self->m_dialog == nullptr) {
                self->m_dialog = sent->hwnd;
                self->m_step(sent->hwnd);
            } else if (sent->hwnd == self->m_dialog && sent->lParam == 0 && !self->m_leftOpen) {
                self->m_leftOpen = true;
                PostMessageW(sent->hwnd, WM_COMMAND, IDCANCEL, 0);
            }
        }
        return CallNextHookEx(self != nullptr ? self->m_hook : nullptr, code, wParam, lParam);
    }

    inline static DialogWaitHook* s_current = nullptr;
    std::function<void(HWND)> m_step;
    HWND m_dialog = nullptr;
    bool m_leftOpen = false;
    HHOOK m_hook = nullptr;
};

}
