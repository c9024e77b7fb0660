#include "platform/window/WindowGeometry.h"

#include "platform/base/LastError.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowRecord.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

enum class State { Normal, Minimized, Maximized };

// Where minimised top-level windows go when no position was chosen for them: off every
// monitor, so that nothing finds them on screen.
constexpr LONG kOffScreen = -32000;
constexpr LONG kMinimizedWidth = 160;
constexpr LONG kMinimizedHeight = 28;

std::atomic<platform::WorkAreaLookup> g_workAreaLookup{nullptr};

State StateOf(DWORD style)
{
    if ((style & WS_MINIMIZE) != 0)
        return State::Minimized;
    return (style & WS_MAXIMIZE) != 0 ? State::Maximized : State::Normal;
}

DWORD WithState(DWORD style, State state)
{
    style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (state == State::Minimized)
        style |= WS_MINIMIZE;
    else if (state == State::Maximized)
        style |= WS_MAXIMIZE;
    return style;
}

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

LPARAM MakeLParam(LONG low, LONG high)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}

UINT SizeKind(State state)
{
    switch (state) {
    case State::Minimized: return SIZE_MINIMIZED;
    case State::Maximized: return SIZE_MAXIMIZED;
    case State::Normal: break;
    }
    return SIZE_RESTORED;
}

// What a change did, told to the window once the lock is released.
struct Change {
    bool visibilityChanged = false;
    bool visible = false;
    bool sized = false;
    bool moved = false;
    RECT rect{};
    State state = State::Normal;
};

void Tell(HWND window, const Change& change)
{
    if (change.visibilityChanged)
        SendMessageW(window, WM_SHOWWINDOW, change.visible ? TRUE : FALSE, 0);
    if (change.sized)
        SendMessageW(window, WM_SIZE, SizeKind(change.state), MakeLParam(Width(change.rect), Height(change.rect)));
    if (change.moved)
        SendMessageW(window, WM_MOVE, 0, MakeLParam(change.rect.left, change.rect.top));
}

Change Compare(const RECT& before, const RECT& after, DWORD styleBefore, DWORD styleAfter)
{
    Change change;
    change.visible = (styleAfter & WS_VISIBLE) != 0;
    change.visibilityChanged = ((styleBefore ^ styleAfter) & WS_VISIBLE) != 0;
    change.state = StateOf(styleAfter);
    change.sized = Width(before) != Width(after) || Height(before) != Height(after)
                   || StateOf(styleBefore) != change.state;
    change.moved = before.left != after.left || before.top != after.top;
    change.rect = after;
    return change;
}

std::shared_ptr<platform::WindowRecord> GeometryRecordOf(HWND window)
{
    auto record = platform::LookUpWindow(window);
    if (!record || record->messageOnly) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return record;
}

// The rectangle a window takes in `state`. Reads the parent's record: WindowLock() held.
RECT RectangleFor(const platform::WindowRecord& record, State state)
{
    switch (state) {
    case State::Normal:
        return record.normalRect;
    case State::Minimized: {
        const bool chosen = record.minimizedPosition.x != -1 || record.minimizedPosition.y != -1;
        POINT corner = chosen ? record.minimizedPosition : POINT{kOffScreen, kOffScreen};
        if (!chosen && record.parent != nullptr)
            corner = POINT{0, 0};
        return RECT{corner.x, corner.y, corner.x + kMinimizedWidth, corner.y + kMinimizedHeight};
    }
    case State::Maximized:
        break;
    }
    if (record.parent != nullptr) {
        if (const auto parent = platform::LookUpWindowUnlocked(record.parent))
            return RECT{0, 0, Width(parent->rect), Height(parent->rect)};
        return record.rect;
    }
    // A minimised window's rectangle lies off screen; its monitor is that of its normal place.
    const RECT basis = StateOf(record.style) == State::Minimized ? record.normalRect : record.rect;
    RECT workArea{};
    const platform::WorkAreaLookup lookup = g_workAreaLookup.load();
    if (lookup != nullptr && lookup(basis, workArea))
        return workArea;
    return record.rect;
}

// Brings a window into `state` (none: keeps it, and keeps the rectangle) and visibility (none:
// keeps it). Returns the visibility before.
bool ChangeState(HWND window, platform::WindowRecord& record, std::optional<State> state,
                 std::optional<bool> visible, std::optional<bool> restoreToMaximized)
{
    Change change;
    bool wasVisible = false;
    {
        std::unique_lock guard(platform::WindowLock());
        const DWORD styleBefore = record.style;
        const RECT rectBefore = record.rect;
        wasVisible = (styleBefore & WS_VISIBLE) != 0;
        if (state) {
            const State before = StateOf(styleBefore);
            if (*state == State::Minimized && before != State::Minimized)
                record.restoreToMaximized = before == State::Maximized;
            if (restoreToMaximized)
                record.restoreToMaximized = *restoreToMaximized;
            if (*state != State::Minimized)
                record.restoreToMaximized = false;
            record.style = WithState(record.style, *state);
            record.rect = RectangleFor(record, *state);
        }
        if (visible)
            record.style = *visible ? (record.style | WS_VISIBLE) : (record.style & ~WS_VISIBLE);
        change = Compare(rectBefore, record.rect, styleBefore, record.style);
    }
    Tell(window, change);
    return wasVisible;
}

// The two halves of a show command: the state it asks for (none: keep the state) and the
// visibility. False for an unknown command.
bool Interpret(int command, State current, bool restoreToMaximized, std::optional<State>& state, bool& visible)
{
    visible = true;
    state.reset();
    switch (command) {
    case SW_HIDE:
        visible = false;
        return true;
    case SW_SHOW:
    case SW_SHOWNA:
        return true;
    case SW_SHOWMAXIMIZED:
        state = State::Maximized;
        return true;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        state = State::Minimized;
        return true;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        if (current == State::Minimized && restoreToMaximized)
            state = State::Maximized;
        else
            state = State::Normal;
        return true;
    default:
        return false;
    }
}

}

void platform::SetWorkAreaLookup(WorkAreaLookup lookup)
{
    g_workAreaLookup.store(lookup);
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    const auto record = GeometryRecordOf(window);
    if (!record || rect == nullptr) {
        if (record)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    RECT result = record->rect;
    // Client areas start at their window's corner, so a child moves by each parent's origin.
    for (auto up = platform::LookUpWindowUnlocked(record->parent); up;
         up = platform::LookUpWindowUnlocked(up->parent)) {
        result.left += up->rect.left;
        result.right += up->rect.left;
        result.top += up->rect.top;
        result.bottom += up->rect.top;
    }
    *rect = result;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    const auto record = GeometryRecordOf(window);
    if (!record || rect == nullptr) {
        if (record)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    *rect = RECT{0, 0, Width(record->rect), Height(record->rect)};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    const auto record = GeometryRecordOf(window);
    if (!record)
        return FALSE;
    Change change;
    {
        std::unique_lock guard(platform::WindowLock());
        const DWORD styleBefore = record->style;
        const RECT rectBefore = record->rect;
        RECT rect = record->rect;
        if ((flags & SWP_NOMOVE) == 0) {
            rect = RECT{x, y, x + Width(rect), y + Height(rect)};
        }
        if ((flags & SWP_NOSIZE) == 0) {
            rect.right = rect.left + std::max(width, 0);
            rect.bottom = rect.top + std::max(height, 0);
        }
        record->rect = rect;
        if (StateOf(record->style) == State::Normal)
            record->normalRect = rect;
        if ((flags & SWP_SHOWWINDOW) != 0)
            record->style |= WS_VISIBLE;
        else if ((flags & SWP_HIDEWINDOW) != 0)
            record->style &= ~WS_VISIBLE;
        if ((flags & SWP_NOZORDER) == 0 && record->parent != nullptr && insertAfter != window) {
            if (const auto parent = platform::LookUpWindowUnlocked(record->parent)) {
                auto& siblings = parent->children;
                std::erase(siblings, window);
                auto place = siblings.begin();
                if (insertAfter == HWND_BOTTOM) {
                    place = siblings.end();
                } else if (insertAfter != HWND_TOP) {
                    const auto sibling = std::find(siblings.begin(), siblings.end(), insertAfter);
                    place = sibling == siblings.end() ? siblings.begin() : sibling + 1;
                }
                siblings.insert(place, window);
            }
        }
        change = Compare(rectBefore, rect, styleBefore, record->style);
        // Only ShowWindow tells a window that its visibility changed.
        change.visibilityChanged = false;
    }
    Tell(window, change);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND window, int command)
{
    const auto record = GeometryRecordOf(window);
    if (!record)
        return FALSE;
    State current;
    bool restoreToMaximized;
    {
        std::shared_lock guard(platform::WindowLock());
        current = StateOf(record->style);
        restoreToMaximized = record->restoreToMaximized;
    }
    std::optional<State> state;
    bool visible = true;
    if (!Interpret(command, current, restoreToMaximized, state, visible)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ChangeState(window, *record, state, visible, std::nullopt) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    std::shared_lock guard(platform::WindowLock());
    auto record = platform::LookUpWindowUnlocked(window);
    if (!record)
        return FALSE;
    for (; record; record = platform::LookUpWindowUnlocked(record->parent)) {
        if ((record->style & WS_VISIBLE) == 0)
            return FALSE;
    }
    return TRUE;
}

BOOL IsZoomed(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsIconic(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement)
{
    const auto record = GeometryRecordOf(window);
    if (!record || placement == nullptr) {
        if (record)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    const State state = StateOf(record->style);
    WINDOWPLACEMENT result{};
    result.length = sizeof(WINDOWPLACEMENT);
    result.flags = state == State::Minimized && record->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    result.showCmd = state == State::Minimized   ? SW_SHOWMINIMIZED
                     : state == State::Maximized ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    result.ptMinPosition = record->minimizedPosition;
    result.ptMaxPosition = record->maximizedPosition;
    result.rcNormalPosition = record->normalRect;
    *placement = result;
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    const auto record = GeometryRecordOf(window);
    if (!record)
        return FALSE;
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    State current;
    {
        std::shared_lock guard(platform::WindowLock());
        current = StateOf(record->style);
    }
    std::optional<State> state;
    bool visible = true;
    // A restore from the record goes to the normal rectangle: the record's flag says only where
    // a minimised window returns later.
    if (!Interpret(static_cast<int>(placement->showCmd), current, false, state, visible)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        std::unique_lock guard(platform::WindowLock());
        record->normalRect = placement->rcNormalPosition;
        if ((placement->flags & WPF_SETMINPOSITION) != 0)
            record->minimizedPosition = placement->ptMinPosition;
        record->maximizedPosition = placement->ptMaxPosition;
    }
    // A window in the normal state moves to the new normal rectangle whatever the command.
    if (!state)
        state = current;
    std::optional<bool> restoreToMaximized;
    if (*state == State::Minimized)
        restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    ChangeState(window, *record, state, visible, restoreToMaximized);
    return TRUE;
}
