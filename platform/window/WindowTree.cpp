/*
 * Keeps the stacking and parentage of windows: top-level windows stand in TopLevelOrder() and
 * children in their parent's list, both from the top down, so raising or re-parenting takes a
 * handle out and puts it in elsewhere. Functions that walk or change the tree hold WindowLock(),
 * shared to read and exclusive to change; PlaceTopLevelUnlocked and its helpers count on the
 * caller for that. Deferred positions wait in a separate table under its own mutex until
 * EndDeferWindowPos hands them to SetWindowPos.
 */
#include "platform/window/WindowTree.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

bool IsTopmost(HWND window)
{
    const auto record = platform::LookUpWindowUnlocked(window);
    return record && (record->exStyle & WS_EX_TOPMOST) != 0;
}

// Whether `window` is owned, directly or through other owned windows, by `owner`.
bool IsOwnedBy(HWND window, HWND owner)
{
    // Climbs the owner chain from the window itself: with C owned by B and B by A, IsOwnedBy(C, A)
    // compares B, then A, and answers true. A window does not count as owned by itself.
    for (auto record = platform::LookUpWindowUnlocked(window); record;
         record = platform::LookUpWindowUnlocked(record->owner)) {
        if (record->owner == owner)
            return true;
        // The top of the chain: stops here rather than look up a null handle.
        if (record->owner == nullptr)
            break;
    }
    return false;
}

struct Deferred {
    HWND window;
    HWND insertAfter;
    int x;
    int y;
    int width;
    int height;
    UINT flags;
};

struct DeferTable {
    std::mutex lock;   // Guards collections and next.
    std::unordered_map<std::uintptr_t, std::vector<Deferred>> collections;
    // Handle values count up in fours (0x3000, 0x3004, ...) and are keys, not addresses, so a
    // handle whose collection was applied or dropped is simply not found.
    std::uintptr_t next = 0x3000;
};

DeferTable& Deferrals()
{
    // Allocated once and not destroyed, so the table outlives other static objects at exit.
    static DeferTable& table = *new DeferTable;
    return table;
}

}

// Updates the topmost bit, takes the group out of the order, then inserts it at an index held
// between first and last. Those indexes count the order without the group. A window not yet in the
// order is just inserted.
void platform::PlaceTopLevelUnlocked(WindowRecord& window, HWND insertAfter, bool alone)
{
    auto& order = TopLevelOrder();
    if (insertAfter == HWND_TOPMOST)
        window.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)
        window.exStyle &= ~WS_EX_TOPMOST;
    const bool topmost = (window.exStyle & WS_EX_TOPMOST) != 0;

    // The window moves with the windows it owns, which keep their order above it.
    std::vector<HWND> group;
    for (HWND other : order) {
        if (!alone && IsOwnedBy(other, window.handle)) {
            group.push_back(other);
            // The owned window enters the topmost band with its owner; without the bit it would
            // end the band early in later searches for bandEnd.
            if (auto owned = LookUpWindowUnlocked(other); owned && topmost)
                owned->exStyle |= WS_EX_TOPMOST;
        }
    }
    // Last in the group, hence lowest: the windows it owns come before it.
    group.push_back(window.handle);
    std::erase_if(order, [&](HWND other) { return std::find(group.begin(), group.end(), other) != group.end(); });

    // The band: topmost windows come first.
    const auto bandEnd = std::find_if(order.begin(), order.end(), [](HWND other) { return !IsTopmost(other); });
    // With [T1, T2, A, B] left and only T1 and T2 topmost, bandEnd is at 2: a topmost window may
    // go in at 0 to 2, another at 2 to 4.
    std::size_t first = topmost ? 0 : static_cast<std::size_t>(bandEnd - order.begin());
    std::size_t last = topmost ? static_cast<std::size_t>(bandEnd - order.begin()) : order.size();
    // An owned window stays above its owner.
    if (window.owner != nullptr) {
        const auto owner = std::find(order.begin(), order.end(), window.owner);
        if (owner != order.end())
            last = std::min(last, static_cast<std::size_t>(owner - order.begin()));
    }
    // Raised alone, it still stays below the windows it owns.
    if (alone) {
        // Searched from the bottom for the lowest owned window: with [P, Q, X] and Q owned by this
        // window, first becomes 2, so it goes in below Q.
        for (std::size_t i = order.size(); i-- > 0;) {
            if (IsOwnedBy(order[i], window.handle)) {
                first = std::max(first, i + 1);
                break;
            }
        }
    }
    std::size_t place = first;
    if (insertAfter == HWND_BOTTOM) {
        place = last;
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        // The group goes directly below the sibling. One that is not in the order, such as a
        // window moving with the group, leaves place at first.
        const auto sibling = std::find(order.begin(), order.end(), insertAfter);
        if (sibling != order.end())
            place = static_cast<std::size_t>(sibling - order.begin()) + 1;
    }
    // The limits win over the request: a non-topmost window sent after T1 in [T1, T2, A, B] gets
    // place 1, raised to 2. The owner can pull last below first, and std::clamp needs an upper
    // bound no lower than its lower one.
    place = std::clamp(place, first, std::max(first, last));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(place), group.begin(), group.end());
}

BOOL BringWindowToTop(HWND window)
{
    std::unique_lock guard(platform::WindowLock());
    const auto record = platform::LookUpWindowUnlocked(window);
    if (!record || record->messageOnly) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool topLevel = record->parent == nullptr;
    if (topLevel) {
        platform::PlaceTopLevelUnlocked(*record, HWND_TOP);
    } else if (const auto parent = platform::LookUpWindowUnlocked(record->parent)) {
        std::erase(parent->children, window);
        parent->children.insert(parent->children.begin(), window);
    }
    // Released before the presenter is called, which could otherwise block if it takes
    // WindowLock() to read the windows.
    guard.unlock();
    // A host that shows the windows restacks its own.
    if (topLevel) {
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->WindowsRestacked();
    }
    return TRUE;
}

HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    std::shared_lock guard(platform::WindowLock());
    const auto record = platform::LookUpWindowUnlocked(parent);
    if (!record || record->messageOnly) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The point is relative to the parent, so only the size of the rectangle counts. Right and
    // bottom edges lie outside: at a width of 100, x may be 0 to 99.
    const LONG width = record->rect.right - record->rect.left;
    const LONG height = record->rect.bottom - record->rect.top;
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height)
        return nullptr;
    for (HWND handle : record->children) {
        const auto child = platform::LookUpWindowUnlocked(handle);
        if (!child || point.x < child->rect.left || point.y < child->rect.top || point.x >= child->rect.right
            || point.y >= child->rect.bottom)
            continue;
        // A skipped child does not hide what lies beneath it: the search goes on to the next
        // sibling down.
        if (((flags & CWP_SKIPINVISIBLE) != 0 && (child->style & WS_VISIBLE) == 0)
            || ((flags & CWP_SKIPDISABLED) != 0 && (child->style & WS_DISABLED) != 0)
            || ((flags & CWP_SKIPTRANSPARENT) != 0 && (child->exStyle & WS_EX_TRANSPARENT) != 0))
            continue;
        return handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}

HWND GetWindow(HWND window, UINT command)
{
    std::shared_lock guard(platform::WindowLock());
    const auto record = platform::LookUpWindowUnlocked(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Owner and top child need no sibling list, so message-only windows get an answer too.
    if (command == GW_OWNER)
        return record->owner;
    if (command == GW_CHILD)
        return record->children.empty() ? nullptr : record->children.front();
    const std::vector<HWND>* siblings = &platform::TopLevelOrder();
    if (record->parent != nullptr) {
        const auto parent = platform::LookUpWindowUnlocked(record->parent);
        if (!parent)
            return nullptr;
        siblings = &parent->children;
    } else if (record->messageOnly) {
        return nullptr;
    }
    if (siblings->empty())
        return nullptr;
    const auto self = std::find(siblings->begin(), siblings->end(), window);
    switch (command) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    // The list runs from the top down, so next is the window below and previous the one above;
    // past either end the answer is null with no error set.
    case GW_HWNDNEXT: return self == siblings->end() || self + 1 == siblings->end() ? nullptr : *(self + 1);
    case GW_HWNDPREV: return self == siblings->end() || self == siblings->begin() ? nullptr : *(self - 1);
    default: break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

HWND GetLastActivePopup(HWND window)
{
    std::shared_lock guard(platform::WindowLock());
    const auto record = platform::LookUpWindowUnlocked(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const auto popup = platform::LookUpWindowUnlocked(record->lastActivePopup);
    if (!popup || popup->destroying || (popup->style & WS_VISIBLE) == 0)
        return window;
    // The pop-up may have been given another owner since it was active.
    return IsOwnedBy(popup->handle, window) ? popup->handle : window;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM data)
{
    if (callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A copy, so that callbacks run without WindowLock() and may create, destroy or restack
    // windows. Windows made meanwhile are not visited, and IsWindow skips those that have gone.
    std::vector<HWND> order;
    {
        std::shared_lock guard(platform::WindowLock());
        order = platform::TopLevelOrder();
    }
    for (HWND window : order) {
        if (IsWindow(window) && callback(window, data) == FALSE)
            break;
    }
    return TRUE;
}

HWND SetParent(HWND window, HWND parent)
{
    std::unique_lock guard(platform::WindowLock());
    const auto record = platform::LookUpWindowUnlocked(window);
    const auto parentRecord = parent != nullptr ? platform::LookUpWindowUnlocked(parent) : nullptr;
    if (!record || record->messageOnly || (parent != nullptr && (!parentRecord || parentRecord->messageOnly))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Starts at the new parent itself, so a window named as its own parent is refused too. This
    // runs before the lists change, so a refusal leaves the tree as it was.
    for (auto up = parentRecord; up; up = platform::LookUpWindowUnlocked(up->parent)) {
        if (up->handle == window) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    // A window that was top-level gives null here, so a null answer alone does not mean failure.
    const HWND previous = record->parent;
    if (previous != nullptr) {
        if (const auto old = platform::LookUpWindowUnlocked(previous))
            std::erase(old->children, window);
    } else {
        std::erase(platform::TopLevelOrder(), window);
    }
    record->parent = parent;
    if (parent != nullptr) {
        record->owner = nullptr;
        parentRecord->children.insert(parentRecord->children.begin(), window);
    } else {
        // A provisional place: PlaceTopLevelUnlocked takes the handle out again and inserts it at
        // the top of its band.
        platform::TopLevelOrder().insert(platform::TopLevelOrder().begin(), window);
        platform::PlaceTopLevelUnlocked(*record, HWND_TOP);
    }
    return previous;
}

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& table = Deferrals();
    std::lock_guard guard(table.lock);
    const std::uintptr_t value = table.next;
    table.next += 4;
    // The count only reserves room; a collection may grow past it.
    table.collections[value].reserve(static_cast<std::size_t>(count));
    return reinterpret_cast<HDWP>(value);
}

HDWP DeferWindowPos(HDWP positions, HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    auto& table = Deferrals();
    std::lock_guard guard(table.lock);
    const auto found = table.collections.find(reinterpret_cast<std::uintptr_t>(positions));
    if (found == table.collections.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!IsWindow(window)) {
        table.collections.erase(found);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    found->second.push_back(Deferred{window, insertAfter, x, y, width, height, flags});
    return positions;
}

BOOL EndDeferWindowPos(HDWP positions)
{
    // Moved out under the mutex and applied after its release: SetWindowPos can send messages, and
    // a handler that defers positions of its own would block on a held mutex. The handle is used
    // up even when a window has gone.
    std::vector<Deferred> collected;
    {
        auto& table = Deferrals();
        std::lock_guard guard(table.lock);
        const auto found = table.collections.find(reinterpret_cast<std::uintptr_t>(positions));
        if (found == table.collections.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        collected = std::move(found->second);
        table.collections.erase(found);
    }
    for (const Deferred& position : collected) {
        if (!IsWindow(position.window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
    }
    for (const Deferred& position : collected) {
        SetWindowPos(position.window, position.insertAfter, position.x, position.y, position.width, position.height,
                     position.flags);
    }
    return TRUE;
}
