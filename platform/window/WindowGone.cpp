/*
 * Keeps one handler in an atomic, loaded once per call so the null test and call agree.
 */
#include "platform/window/WindowGone.h"

#include <atomic>

namespace {

std::atomic<platform::WindowGoneHandler> g_handler{nullptr};

}

void platform::SetWindowGoneHandler(WindowGoneHandler handler)
{
    g_handler = handler;
}

void platform::TellWindowGone(HWND window)
{
    if (const WindowGoneHandler handler = g_handler.load())
        handler(window);
}
