#pragma once
// What a test does while a modal loop runs: actions queued before the loop starts, each run from
// a message posted to a helper window, which the loop dispatches as it dispatches its own. The
// actions run in the order they were queued, one per modal loop entered (an action may queue the
// next one).
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <deque>
#include <functional>
#include <utility>

namespace qvtest {

class ModalLoopScript {
public:
    ModalLoopScript()
    {
        m_window = ::CreateWindowExW(0, WindowClassOnce(L"ModalLoopScript", &Procedure), L"", WS_POPUP, 0, 0, 1, 1,
                                     nullptr, nullptr, nullptr, nullptr);
        if (m_window != nullptr)
            ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ModalLoopScript()
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    ModalLoopScript(const ModalLoopScript&) = delete;
    ModalLoopScript& operator=(const ModalLoopScript&) = delete;

    bool IsReady() const { return m_window != nullptr; }

    // `action` runs from inside the next modal loop of the thread.
    void Queue(std::function<void()> action)
    {
        m_actions.push_back(std::move(action));
        ::PostMessageW(m_window, WM_APP, 0, 0);
    }

    // Whether every queued action ran. The ones left go: they hold references into a test that
    // has returned, so a later drain of the queue must not run them.
    bool AllRan()
    {
        const bool ran = m_actions.empty();
        m_actions.clear();
        return ran;
    }

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ModalLoopScript*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_APP && self != nullptr && !self->m_actions.empty()) {
            std::function<void()> action = std::move(self->m_actions.front());
            self->m_actions.pop_front();
            action();
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    std::deque<std::function<void()>> m_actions;
};

}
