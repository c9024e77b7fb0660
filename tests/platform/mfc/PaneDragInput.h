#pragma once
// Driving pane drags in tests: input injected as a user makes it, a look at the drag's state as
// the thread takes the release (or a chosen move) from its queue, and the windows on screen.
#include "platform/base/SystemInfo.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DockingTestSupport.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// A rectangle as "left,top,right,bottom", for messages that show which one differed.
inline std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// Injects input as a user makes it: each record later than the last, so two presses never make
// a double click unless asked for.
class UserInput {
public:
    void Mouse(platform::InputKind kind, POINT point, platform::MouseButton button = platform::MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = point;
        record.button = button;
        record.time = m_time += 1000;
        m_pointer = point;
        platform::DeliverInput(record);
    }
    void Press(POINT point) { Mouse(platform::InputKind::ButtonDown, point, platform::MouseButton::Left); }
    void Release(POINT point) { Mouse(platform::InputKind::ButtonUp, point, platform::MouseButton::Left); }
    void Move(POINT point) { Mouse(platform::InputKind::MouseMove, point); }
    void Key(UINT key, bool down)
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = key;
        record.time = m_time += 10;
        // A key press happens where the pointer is, as the display host reports it.
        record.point = m_pointer;
        platform::DeliverInput(record);
    }
    // A press, moves through `path` and a release at its end.
    void Drag(POINT from, const std::vector<POINT>& path)
    {
        Move(from);
        Press(from);
        for (const POINT& point : path)
            Move(point);
        Release(path.empty() ? from : path.back());
    }
    void DoubleClick(POINT point)
    {
        Move(point);
        platform::InputRecord record;
        record.point = point;
        record.button = platform::MouseButton::Left;
        m_time += 1000;
        for (int i = 0; i < 2; ++i) {
            record.kind = platform::InputKind::ButtonDown;
            record.time = m_time += 10;
            platform::DeliverInput(record);
            record.kind = platform::InputKind::ButtonUp;
            record.time = m_time += 10;
            platform::DeliverInput(record);
        }
    }

private:
    DWORD m_time = 10000;
    POINT m_pointer{0, 0};
};

// Runs a step as the thread takes a message from its queue: the first left release (before the
// drag sees it), or the `nth` move.
class DragObserver {
public:
    DragObserver()
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_GETMESSAGE, &DragObserver::Hook, nullptr, GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~DragObserver()
    {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    DragObserver(const DragObserver&) = delete;
    DragObserver& operator=(const DragObserver&) = delete;

    std::function<void()> beforeRelease;
    std::function<void()> atMove;
    int moveNumber = 0;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        DragObserver* self = s_current;
        if (self != nullptr && code >= 0 && wParam == PM_REMOVE && message != nullptr) {
            if ((message->message == WM_LBUTTONUP || message->message == WM_NCLBUTTONUP) && self->beforeRelease) {
                auto step = std::move(self->beforeRelease);
                self->beforeRelease = nullptr;
                step();
            } else if ((message->message == WM_MOUSEMOVE || message->message == WM_NCMOUSEMOVE) && self->atMove &&
                       --self->moveNumber == 0) {
                auto step = std::move(self->atMove);
                self->atMove = nullptr;
                step();
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook = nullptr;
    inline static DragObserver* s_current = nullptr;
};

// A drag whose moves go in one at a time, so that none is folded into the next: each move is
// injected once the thread takes the one before, and a step's check runs once its move has been
// handled (as the thread takes the next move, or the release at the last step's point).
class SteppedDrag {
public:
    struct Step {
        POINT point;
        std::function<void()> check;
    };

    SteppedDrag(UserInput& input, std::vector<Step> steps) : m_input(input), m_steps(std::move(steps)) {}
    SteppedDrag(const SteppedDrag&) = delete;
    SteppedDrag& operator=(const SteppedDrag&) = delete;

    // Presses at `from`, goes through the steps and serves the queue until it is empty.
    void Run(POINT from)
    {
        ASSERT_FALSE(m_steps.empty());
        s_current = this;
        const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &SteppedDrag::Hook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        m_input.Move(from);
        m_input.Press(from);
        m_input.Move(m_steps.front().point);
        DrainQueue();
        UnhookWindowsHookEx(hook);
        s_current = nullptr;
    }
    // How many of the steps had their check run.
    std::size_t Checked() const { return m_checked; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        SteppedDrag* self = s_current;
        if (self != nullptr && code >= 0 && wParam == PM_REMOVE && message != nullptr)
            self->Taken(*message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    void Taken(const MSG& message)
    {
        const bool move = message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE;
        const bool release = message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP;
        const std::size_t count = m_steps.size();
        if (move && m_next < count && SamePoint(message.pt, m_steps[m_next].point)) {
            if (m_next > 0)
                RunCheck(m_next - 1);
            if (m_next + 1 < count)
                m_input.Move(m_steps[m_next + 1].point);
            else
                m_input.Release(m_steps[m_next].point);
            ++m_next;
        } else if (release && m_next == count && SamePoint(message.pt, m_steps.back().point)) {
            RunCheck(count - 1);
            ++m_next;
        }
    }
    static bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }
    void RunCheck(std::size_t index)
    {
        ++m_checked;
        if (m_steps[index].check)
            m_steps[index].check();
    }

    UserInput& m_input;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::size_t m_checked = 0;
    inline static SteppedDrag* s_current = nullptr;
};

// The visible top-level window of a class, topmost first; null for none.
inline HWND VisibleWindowOfClass(HWND anyTopLevel, const wchar_t* className)
{
    for (HWND window = GetWindow(anyTopLevel, GW_HWNDFIRST); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) == className && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

}
