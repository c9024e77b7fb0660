#include "ui/dialogs/animate/Timer.h"

#include "core/events/ThreadLocal.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "ui/dialogs/animate/Animation.h"

#include <memory>
#include <utility>
#include <vector>

namespace Animate {

namespace {

// On the heap, so that the thread's storage block keeps only a pointer.
threadlocal::ThreadLocal<std::unique_ptr<Timer>> t_timer;

constexpr int kWindowSide = 20;

}

bool Timer::CTimerWnd::Make()
{
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread != nullptr ? thread->m_pMainWnd : nullptr;
    if (main != nullptr && IsWindow(main->GetSafeHwnd()))
        return CreateEx(0, L"STATIC", L"", WS_CHILD, 0, 0, kWindowSide, kWindowSide, main->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kWindowId))) != FALSE;
    return CreateEx(0, L"STATIC", L"", 0, 0, 0, kWindowSide, kWindowSide, HWND_MESSAGE, nullptr) != FALSE;
}

LRESULT Timer::CTimerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerId) {
        m_timer.Tick();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

Timer::Timer() = default;

Timer::~Timer() = default;

Timer& Timer::ForThisThread()
{
    std::unique_ptr<Timer>& timer = t_timer.Get();
    if (!timer)
        timer = std::make_unique<Timer>();
    return *timer;
}

void Timer::Register(utility::intrusive_ptr<Animation> animation)
{
    if (!animation)
        return;
    const Animation* key = animation.get();
    Registration& registration = m_animations[key];
    registration.animation = std::move(animation);
    registration.removed = false;
    Start();
}

void Timer::Unregister(const Animation& animation)
{
    if (const auto found = m_animations.find(&animation); found != m_animations.end())
        found->second.removed = true;
}

void Timer::Start()
{
    // The window goes with the main window it is a child of; the next registration makes it
    // anew, under the main window the thread has then.
    if (m_window.GetSafeHwnd() == nullptr) {
        m_running = false;
        // The indicators then stand still on their first frame; the next registration tries
        // again.
        if (!m_window.Make())
            return;
    }
    if (!m_running)
        m_running = m_window.SetTimer(kTimerId, kPeriodMilliseconds, nullptr) != 0;
}

void Timer::Tick()
{
    ++m_count;
    // An animation unregistered when its last client went still holds that client: it is let
    // go with the animation, not kept until the animation is used again.
    std::vector<utility::intrusive_ptr<Animation>> dropped;
    std::erase_if(m_animations, [&dropped](auto& entry) {
        if (entry.second.removed)
            dropped.push_back(std::move(entry.second.animation));
        return entry.second.removed;
    });
    for (const utility::intrusive_ptr<Animation>& animation : dropped)
        animation->DropRemovedClients();
    dropped.clear();
    if (m_animations.empty()) {
        m_window.KillTimer(kTimerId);
        m_running = false;
        m_count = 0;
        return;
    }
    // Redraw callbacks may add and remove clients and animations: step a copy, so that the map
    // may change meanwhile.
    std::vector<utility::intrusive_ptr<Animation>> stepped;
    stepped.reserve(m_animations.size());
    for (const auto& [key, registration] : m_animations)
        stepped.push_back(registration.animation);
    for (const utility::intrusive_ptr<Animation>& animation : stepped) {
        const auto found = m_animations.find(animation.get());
        if (found == m_animations.end() || found->second.removed)
            continue;
        if (!animation->Step(m_count))
            Unregister(*animation);
    }
}

}
