/*
 * Checks the request, finds the top-level window under the shared window lock, and hands the
 * presenter a copy of the request once the lock is released.
 */
#include "platform/window/WindowFlash.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"

#include <mutex>

BOOL FlashWindowEx(PFLASHWINFO info)
{
    if (info == nullptr || info->cbSize != sizeof(FLASHWINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HWND root = nullptr;
    bool active = false;
    {
        std::shared_lock guard(platform::WindowLock());
        const auto record = platform::LookUpWindowUnlocked(info->hwnd);
        if (!record || record->destroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        const auto top = platform::RootOfUnlocked(record);
        root = top->handle;
        active = top->frameActive;
    }
    // The copy names the top-level window, so a request for a button in a dialog flashes the
    // dialog, while the caller's structure stays as it was.
    FLASHWINFO request = *info;
    request.hwnd = root;
    if (const auto presenter = platform::GetWindowPresenter(); presenter && platform::IsPresentedWindow(root))
        presenter->FlashRequested(request);
    return active ? TRUE : FALSE;
}
