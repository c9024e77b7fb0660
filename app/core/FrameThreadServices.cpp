/*
 * Keeps three function pointers through which interface threads reach the frame windows'
 * operations. They are stored and loaded atomically, so registering and calling may happen on
 * different threads, and a pointer that is still null makes its call do nothing.
 */
#include "app/core/FrameThreadServices.h"

#include "app/core/CQuenryApp.h"
#include "platform/window/WindowGeometry.h"
#include "studies/ApplicationFrames.h"

#include <atomic>

namespace {

std::atomic<FrameThreadHookOperation> g_installFrameHooks{nullptr};
std::atomic<FrameThreadHookOperation> g_removeFrameHooks{nullptr};
std::atomic<FrameIdleHandler> g_frameIdleHandler{nullptr};

}

void RegisterFrameThreadHooks(FrameThreadHookOperation install, FrameThreadHookOperation remove)
{
    g_installFrameHooks.store(install);
    g_removeFrameHooks.store(remove);
}

void InstallFrameThreadHooks()
{
    if (FrameThreadHookOperation install = g_installFrameHooks.load())
        install();
}

void RemoveFrameThreadHooks()
{
    if (FrameThreadHookOperation remove = g_removeFrameHooks.load())
        remove();
}

void RegisterFrameIdleHandler(FrameIdleHandler handler)
{
    g_frameIdleHandler.store(handler);
}

void RunFrameIdle(LONG count)
{
    // Loaded once into a local, so the pointer tested is the one called even if another is
    // registered meanwhile.
    FrameIdleHandler handler = g_frameIdleHandler.load();
    if (handler == nullptr)
        return;
    IFrameWindow* frame = GetThreadFrameWnd();
    if (frame == nullptr)
        return;
    HWND window = frame->GetSafeHwnd();
    if (window != nullptr && IsWindowVisible(window))
        handler(*frame, count);
}
