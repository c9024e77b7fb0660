#pragma once
// The clock of the indicators of one thread: a hidden window whose timer steps every animation
// registered with it, ten times a second while there is one.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "platform/mfc/core/CWnd.h"

#include <map>

namespace Animate {

class Animation;

class Timer {
public:
    static constexpr UINT kWindowId = 1234;
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kPeriodMilliseconds = 100;

    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // The calling thread's timer, made on first use and destroyed when the thread ends.
    static Timer& ForThisThread();

    // Keeps `animation` (again, when it was unregistered) and steps it from the next tick on;
    // makes the window and starts the timer when they are not there yet.
    void Register(utility::intrusive_ptr<Animation> animation);
    // The animation is let go at the next tick; nothing for one that is not registered.
    void Unregister(const Animation& animation);

    // Ticks since the clock last started.
    unsigned GetCount() const { return m_count; }
    bool IsRunning() const { return m_running; }
    // Null before the first registration and once the window went (with its parent).
    HWND GetWindowHandle() const { return m_window.GetSafeHwnd(); }

    // The hidden window: a child of the thread's main window, or a message-only window on a
    // thread that has none, where a child could not be made and the indicators would never
    // turn.
    class CTimerWnd : public CWnd {
    public:
        explicit CTimerWnd(Timer& timer) : m_timer(timer) {}
        [[nodiscard]] bool Make();

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        Timer& m_timer; // owns this window
    };

private:
    void Tick();
    void Start();

    struct Registration {
        utility::intrusive_ptr<Animation> animation;
        bool removed = false;
    };

    CTimerWnd m_window{*this};
    unsigned m_count = 0;
    bool m_running = false;
    std::map<const Animation*, Registration> m_animations;
};

}
