/*
 * Stores a control's shared state in its window's record under the window lock; each getter call
 * hands out a further reference.
 */
#include "platform/window/ControlState.h"

#include "platform/window/WindowRecord.h"

#include <mutex>
#include <shared_mutex>

namespace platform {

bool SetControlState(HWND window, std::shared_ptr<ControlState> state)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return false;
    std::unique_lock guard(WindowLock());
    // The swap leaves the previous state in the parameter, so its destructor runs without
    // WindowLock and may take it.
    record->control.swap(state);
    guard.unlock();
    // The previous state, if any, is released here, outside the lock.
    return true;
}

std::shared_ptr<ControlState> GetControlState(HWND window)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return nullptr;
    std::shared_lock guard(WindowLock());
    return record->control;
}

void ReleaseControlState(HWND window)
{
    SetControlState(window, nullptr);
}

}
