/*
 * Keeps one process-wide list of listeners, filled by AddWindowDestroyListener and read by
 * NotifyWindowDestroyListeners, both under the mutex stored beside it.
 */
#include "platform/window/WindowDestroyListeners.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Listeners {
    std::mutex lock;   // Guards list.
    std::vector<platform::WindowDestroyListener> list;
};

Listeners& TheListeners()
{
    // Never deleted, so the list stays usable while static objects are destroyed at exit.
    static Listeners& listeners = *new Listeners;
    return listeners;
}

}

void platform::AddWindowDestroyListener(WindowDestroyListener listener)
{
    Listeners& listeners = TheListeners();
    std::lock_guard guard(listeners.lock);
    if (listener != nullptr && std::find(listeners.list.begin(), listeners.list.end(), listener) == listeners.list.end())
        listeners.list.push_back(listener);
}

void platform::NotifyWindowDestroyListeners(HWND window)
{
    // The calls run on a copy after the mutex is released, so a listener may itself add a
    // listener; the newcomer is first called for the next window.
    std::vector<WindowDestroyListener> copy;
    {
        Listeners& listeners = TheListeners();
        std::lock_guard guard(listeners.lock);
        copy = listeners.list;
    }
    for (WindowDestroyListener listener : copy)
        listener(window);
}
