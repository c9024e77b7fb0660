/*
 * Keeps the current presenter under one mutex and reads window records under the separate window
 * lock. The snapshot gathers its views into a vector, so the caller walks them with no lock held.
 */
#include "platform/window/WindowPresenter.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowRecord.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex& PresenterLock()
{
    // Never deleted, so calls made during static destruction still find a live mutex.
    static std::mutex& lock = *new std::mutex;
    return lock;
}

std::shared_ptr<WindowPresenter>& ThePresenter()
{
    static std::shared_ptr<WindowPresenter>& presenter = *new std::shared_ptr<WindowPresenter>;
    return presenter;
}

}

void SetWindowPresenter(std::shared_ptr<WindowPresenter> presenter)
{
    // Declared before the guard, so it is destroyed after the unlock; a presenter's destructor can
    // then call GetWindowPresenter without deadlock.
    std::shared_ptr<WindowPresenter> previous;   // released outside the lock
    std::lock_guard guard(PresenterLock());
    previous = std::exchange(ThePresenter(), std::move(presenter));
}

std::shared_ptr<WindowPresenter> GetWindowPresenter()
{
    std::lock_guard guard(PresenterLock());
    return ThePresenter();
}

bool IsPresentedWindow(HWND window)
{
    std::shared_lock guard(WindowLock());
    const auto record = LookUpWindowUnlocked(window);
    return record && record->parent == nullptr && !record->messageOnly;
}

std::vector<TopLevelView> SnapshotTopLevelWindows()
{
    std::vector<TopLevelView> views;
    std::shared_lock guard(WindowLock());
    const auto& order = TopLevelOrder();
    // The order is kept top first, so walking it backwards yields the bottom window first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const auto record = LookUpWindowUnlocked(*it);
        if (!record || (record->style & WS_VISIBLE) == 0 || record->destroying)
            continue;
        HRGN shape = nullptr;
        if (record->windowRegion != nullptr) {
            // CombineRgn needs an existing destination region, hence the empty one.
            shape = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(shape, record->windowRegion, nullptr, RGN_COPY);
        }
        views.push_back(TopLevelView{record->handle, record->rect, record->backBuffer, shape});
    }
    return views;
}

}
