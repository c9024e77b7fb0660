/*
 * Places, sizes, orders, shows, hides, minimises and maximises windows, and answers questions
 * about where they are. SetWindowPos and ChangeState follow the same path: the window is asked
 * through Ask, the record is altered under the exclusive lock, and Compare notes the differences.
 * The client area is then measured again, Tell informs the window, and Repaint informs the
 * presenter and requests drawing. Messages go out with the lock released, so handlers may call
 * back in, and what they may have changed is read again. The default handler at the end turns
 * WM_WINDOWPOSCHANGED into WM_SIZE and WM_MOVE.
 */
#include "platform/window/WindowGeometry.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The state is not stored on its own: it is read from the WS_MINIMIZE and WS_MAXIMIZE bits by
// StateOf and written back by WithState.
enum class State { Normal, Minimized, Maximized };

// Where minimised top-level windows go when no position was chosen for them: off every
// monitor, so that nothing finds them on screen.
constexpr LONG kOffScreen = -32000;
// A minimised window's rectangle has this fixed size, whatever its normal size is.
constexpr LONG kMinimizedWidth = 160;
constexpr LONG kMinimizedHeight = 28;

State StateOf(DWORD style)
{
    // Minimised wins if both bits are set.
    if ((style & WS_MINIMIZE) != 0)
        return State::Minimized;
    return (style & WS_MAXIMIZE) != 0 ? State::Maximized : State::Normal;
}

DWORD WithState(DWORD style, State state)
{
    // Both bits are cleared first, so that at most one is set afterwards and going back to normal
    // needs no case of its own.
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

// Each value keeps only its low 16 bits, so -32000 travels as 0x8300 and the receiver has to
// sign-extend it.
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
    // Also set when only the state changed, even if the rectangle kept its size.
    bool sized = false;
    bool moved = false;
    // Set by SetWindowPos alone; a change of state does not touch the order.
    bool reordered = false;
    // Together with visible this tells Repaint what showed on screen before and what shows after.
    bool wasVisible = false;
    RECT rectBefore{};
    RECT rect{};
    State state = State::Normal;
};

// WM_WINDOWPOSCHANGED with what changed; its default sends WM_SIZE and WM_MOVE. Nothing when
// nothing changed.
void Tell(HWND window, const Change& change, UINT flags)
{
    if (!change.visibilityChanged && !change.sized && !change.moved && !change.reordered)
        return;
    // The size, move and visibility flags are rebuilt from what really happened; the others pass
    // through. A SetWindowPos to the same size without SWP_NOSIZE gets that flag here, so the
    // default handler sends no WM_SIZE.
    flags &= ~(SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    if (!change.sized)
        flags |= SWP_NOSIZE;
    if (!change.moved)
        flags |= SWP_NOMOVE;
    if (change.visibilityChanged)
        flags |= change.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    WINDOWPOS position{window, nullptr, change.rect.left, change.rect.top, Width(change.rect), Height(change.rect),
                       flags};
    SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

// What the change leaves to repaint, unless SWP_NOREDRAW, and what the host is told of a
// top-level window.
void Repaint(HWND window, const Change& change, UINT flags)
{
    // The presenter is told before SWP_NOREDRAW is looked at, because that flag only holds back
    // the drawing.
    if (const auto presenter = platform::GetWindowPresenter(); presenter && platform::IsPresentedWindow(window)) {
        if (change.visibilityChanged && change.visible)
            presenter->WindowShown(window);
        else if (change.visibilityChanged)
            presenter->WindowHidden(window);
        if (change.moved || change.sized)
            presenter->WindowPlaced(window);
        // This call names no window, as a new place in the order can affect several of them.
        if (change.reordered)
            presenter->WindowsRestacked();
    }
    if ((flags & SWP_NOREDRAW) != 0)
        return;
    platform::InvalidateForChange(window, change.rectBefore, change.rect, change.wasVisible, change.visible,
                                  change.sized || change.moved || change.reordered);
}

// WM_WINDOWPOSCHANGING: the window may change where it goes. The flags keep what the window
// may not undo.
void Ask(WINDOWPOS& position)
{
    // The handler writes its changes straight into position, so callers must go on with that
    // structure and not with their own arguments.
    SendMessageW(position.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
}

// The rectangle a positioning asked for, from `current` and what the flags leave alone.
RECT Applied(const RECT& current, const WINDOWPOS& position)
{
    // Starting at {10, 20, 110, 70}, a move to 30, 40 with SWP_NOSIZE gives {30, 40, 130, 90}. A
    // negative width or height counts as 0, so the right edge never lies left of the left one.
    RECT rect = current;
    if ((position.flags & SWP_NOMOVE) == 0)
        rect = RECT{position.x, position.y, position.x + Width(current), position.y + Height(current)};
    if ((position.flags & SWP_NOSIZE) == 0) {
        rect.right = rect.left + std::max(position.cx, 0);
        rect.bottom = rect.top + std::max(position.cy, 0);
    }
    return rect;
}

// An owner being minimised hides its visible owned pop-ups and restoring it shows them again,
// each told with WM_SHOWWINDOW and the reason.
void TellOwnedWindows(HWND owner, bool opening)
{
    // Holding the records, not just the handles, keeps them alive if a handler below destroys one
    // of the windows.
    std::vector<std::shared_ptr<platform::WindowRecord>> owned;
    {
        std::shared_lock guard(platform::WindowLock());
        for (HWND handle : platform::TopLevelOrder()) {
            auto record = platform::LookUpWindowUnlocked(handle);
            // Showing picks only the windows marked as hidden along with their owner, so a pop-up
            // the program had hidden itself stays hidden when the owner returns.
            if (record && record->owner == owner
                && (opening ? record->hiddenWithOwner : (record->style & WS_VISIBLE) != 0))
                owned.push_back(std::move(record));
        }
    }
    for (const auto& record : owned) {
        // The message goes out before the style bit changes and without the lock; the lock is then
        // taken for each window separately.
        SendMessageW(record->handle, WM_SHOWWINDOW, opening ? TRUE : FALSE,
                     opening ? SW_PARENTOPENING : SW_PARENTCLOSING);
        std::unique_lock guard(platform::WindowLock());
        record->style = opening ? (record->style | WS_VISIBLE) : (record->style & ~WS_VISIBLE);
        record->hiddenWithOwner = !opening;
    }
}

// Works out what differs between two rectangles and two styles. It reads no record, so callers
// pass values they took under the lock.
Change Compare(const RECT& before, const RECT& after, DWORD styleBefore, DWORD styleAfter)
{
    Change change;
    change.visible = (styleAfter & WS_VISIBLE) != 0;
    change.visibilityChanged = ((styleBefore ^ styleAfter) & WS_VISIBLE) != 0;
    change.state = StateOf(styleAfter);
    // A change of state counts as a change of size: a window maximised from a normal rectangle
    // that already filled the same area still gets its WM_SIZE with SIZE_MAXIMIZED.
    change.sized = Width(before) != Width(after) || Height(before) != Height(after)
                   || StateOf(styleBefore) != change.state;
    // Only the top left corner counts; dragging the right edge resizes the window but does not
    // move it.
    change.moved = before.left != after.left || before.top != after.top;
    change.wasVisible = (styleBefore & WS_VISIBLE) != 0;
    change.rectBefore = before;
    change.rect = after;
    return change;
}

// Message-only windows have no rectangle, so for the functions here they count as invalid. The
// last error is set, and a caller that gets null must not overwrite it.
std::shared_ptr<platform::WindowRecord> GeometryRecordOf(HWND window)
{
    auto record = platform::LookUpWindow(window);
    if (!record || record->messageOnly) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return record;
}

// The rectangle a window takes in `state`; `maximized` is a top-level window's maximised
// rectangle as WM_GETMINMAXINFO answered. Reads the parent's record: WindowLock() held.
RECT RectangleFor(const platform::WindowRecord& record, State state, const RECT& maximized)
{
    switch (state) {
    case State::Normal:
        return record.normalRect;
    case State::Minimized: {
        // A position of -1, -1 means none was chosen; one coordinate that differs is enough to
        // make it a choice.
        const bool chosen = record.minimizedPosition.x != -1 || record.minimizedPosition.y != -1;
        // Without a choice a top-level window gets {-32000, -32000, -31840, -31972}, while a child
        // goes to the top left corner of its parent.
        POINT corner = chosen ? record.minimizedPosition : POINT{kOffScreen, kOffScreen};
        if (!chosen && record.parent != nullptr)
            corner = POINT{0, 0};
        return RECT{corner.x, corner.y, corner.x + kMinimizedWidth, corner.y + kMinimizedHeight};
    }
    case State::Maximized:
        break;
    }
    if (record.parent != nullptr) {
        // A maximised child fills its parent's client area and is not asked through
        // WM_GETMINMAXINFO. If the parent cannot be found, it keeps its rectangle.
        if (const auto parent = platform::LookUpWindowUnlocked(record.parent))
            return RECT{0, 0, Width(parent->client), Height(parent->client)};
        return record.rect;
    }
    return maximized;
}

// Brings a window into `state` (none: keeps it, and keeps the rectangle) and visibility (none:
// keeps it). Returns the visibility before.
bool ChangeState(HWND window, platform::WindowRecord& record, std::optional<State> state,
                 std::optional<bool> visible, std::optional<bool> restoreToMaximized)
{
    bool wasVisible;
    State stateBefore;
    {
        std::shared_lock guard(platform::WindowLock());
        wasVisible = (record.style & WS_VISIBLE) != 0;
        stateBefore = StateOf(record.style);
    }
    // WM_SHOWWINDOW is sent for a real change only, and before the style bit changes, so the
    // handler still finds the old visibility.
    const bool visibilityChanges = visible && *visible != wasVisible;
    if (visibilityChanges)
        SendMessageW(window, WM_SHOWWINDOW, *visible ? TRUE : FALSE, 0);
    // A top-level window about to be maximised is asked where it goes, outside the lock; it
    // takes exactly the answer.
    RECT maximized{};
    bool topLevel;
    {
        std::shared_lock guard(platform::WindowLock());
        topLevel = record.parent == nullptr;
        // Only a starting value: a top-level window about to be maximised replaces it below, and
        // in the other cases RectangleFor makes no use of it.
        maximized = record.rect;
    }
    if (state && *state == State::Maximized && topLevel) {
        RECT monitor{};
        const MINMAXINFO info = platform::AskMinMaxInfo(window, record, monitor);
        // The answer is relative to the monitor. On one that starts at x 1920, position 0, 0 with
        // size 1920 by 1040 gives {1920, 0, 3840, 1040}.
        maximized = RECT{monitor.left + info.ptMaxPosition.x, monitor.top + info.ptMaxPosition.y,
                         monitor.left + info.ptMaxPosition.x + info.ptMaxSize.x,
                         monitor.top + info.ptMaxPosition.y + info.ptMaxSize.y};
    }
    DWORD styleBefore;
    RECT rectBefore;
    RECT target;
    bool styleChanged;
    {
        std::unique_lock guard(platform::WindowLock());
        // Read anew, since the handlers of the messages above may have moved the window or changed
        // its style.
        styleBefore = record.style;
        rectBefore = record.rect;
        target = record.rect;
        if (state) {
            const State before = StateOf(styleBefore);
            // Remembers where a window came from at the moment it is minimised. Minimising it a
            // second time must not overwrite this, because the state before is then Minimized.
            if (*state == State::Minimized && before != State::Minimized)
                record.restoreToMaximized = before == State::Maximized;
            // Only SetWindowPlacement passes a value, which overrides what was just remembered.
            if (restoreToMaximized)
                record.restoreToMaximized = *restoreToMaximized;
            // The memory is of use only while the window is minimised, so leaving that state drops
            // it.
            if (*state != State::Minimized)
                record.restoreToMaximized = false;
            record.style = WithState(record.style, *state);
            // Without a requested state this is skipped and the target stays the present
            // rectangle, as for SW_SHOW and SW_HIDE.
            target = RectangleFor(record, *state, maximized);
        }
        if (visible)
            record.style = *visible ? (record.style | WS_VISIBLE) : (record.style & ~WS_VISIBLE);
        styleChanged = record.style != styleBefore;
    }
    const bool sameSize = Width(target) == Width(rectBefore) && Height(target) == Height(rectBefore);
    const bool samePlace = target.left == rectBefore.left && target.top == rectBefore.top;
    // Describes the change for WM_WINDOWPOSCHANGING. SWP_NOMOVE and SWP_NOSIZE tell the handler
    // what stays the same, and x, y, cx and cy hold the full target either way.
    WINDOWPOS position{window,
                       nullptr,
                       target.left,
                       target.top,
                       Width(target),
                       Height(target),
                       SWP_NOZORDER | SWP_NOACTIVATE | (samePlace ? SWP_NOMOVE : 0u) | (sameSize ? SWP_NOSIZE : 0u)
                           | (visibilityChanges ? (*visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) : 0u)};
    // Nothing is asked when nothing would change, such as on a second SW_SHOW.
    if (styleChanged || !sameSize || !samePlace)
        Ask(position);
    Change change;
    {
        std::unique_lock guard(platform::WindowLock());
        // What the window left of the positioning, from where it was asked to go.
        position.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
        // With both flags just cleared, Applied takes all four numbers from position. These hold
        // the target unless the handler rewrote them, so its changes to the numbers count and its
        // setting of the two flags does not.
        record.rect = Applied(target, position);
        // A minimised or maximised rectangle must not land in normalRect, or a later restore would
        // have no normal place to return to.
        if (StateOf(record.style) == State::Normal)
            record.normalRect = record.rect;
        change = Compare(rectBefore, record.rect, styleBefore, record.style);
    }
    // Comes before Tell, because the WM_SIZE sent from there carries the new client size.
    if (change.sized)
        platform::RecalculateClientArea(window, true);
    Tell(window, change, position.flags);
    Repaint(window, change, 0);
    const State stateAfter = state ? *state : stateBefore;
    // Owned windows follow only when the minimised state is entered or left. Going from normal to
    // maximised leaves them alone.
    if (stateAfter == State::Minimized && stateBefore != State::Minimized)
        TellOwnedWindows(window, false);
    else if (stateBefore == State::Minimized && stateAfter != State::Minimized)
        TellOwnedWindows(window, true);
    return wasVisible;
}

// The two halves of a show command: the state it asks for (none: keep the state) and the
// visibility. False for an unknown command.
bool Interpret(int command, State current, bool restoreToMaximized, std::optional<State>& state, bool& visible)
{
    // Visible is the default, and SW_HIDE is the only command that changes it.
    visible = true;
    state.reset();
    switch (command) {
    case SW_HIDE:
        visible = false;
        return true;
    // The state stays empty, so a minimised window that is shown this way remains minimised.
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
        // A window that was maximised, then minimised, returns to maximised on SW_RESTORE, and a
        // second SW_RESTORE makes it normal, because ChangeState dropped the memory on the first.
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

HWND GetDesktopWindow()
{
    // Window handles are even and start above it, so no window ever gets it.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10001));
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    // The desktop has no record, so it is answered before the lookup would reject it. Without a
    // presenter, or when that cannot tell, the rectangle is empty and the call still succeeds.
    if (window == GetDesktopWindow() && rect != nullptr) {
        const auto presenter = platform::GetWindowPresenter();
        if (!presenter || !presenter->ScreenBounds(*rect))
            *rect = RECT{};
        return TRUE;
    }
    const auto record = GeometryRecordOf(window);
    if (!record || rect == nullptr) {
        // With no record, GeometryRecordOf has already set the error for the bad handle; only the
        // null rectangle is reported here.
        if (record)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    POINT origin{};
    // The record holds a child's rectangle relative to its parent, so the corner comes from here
    // and the record supplies only the width and height.
    platform::WindowOriginUnlocked(*record, origin);
    *rect = RECT{origin.x, origin.y, origin.x + Width(record->rect), origin.y + Height(record->rect)};
    return TRUE;
}

// The result starts at 0, 0, so right and bottom are the client width and height.
BOOL GetClientRect(HWND window, RECT* rect)
{
    const auto record = GeometryRecordOf(window);
    if (!record || rect == nullptr) {
        if (record)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    *rect = RECT{0, 0, Width(record->client), Height(record->client)};
    return TRUE;
}

// The general way to move, size, reorder, show or hide a window, and the one MoveWindow is built
// on. Once the window has been asked, each decision uses position and not the arguments, since the
// handler may have changed both numbers and flags.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    const auto record = GeometryRecordOf(window);
    if (!record)
        return FALSE;
    WINDOWPOS position{window, insertAfter, x, y, width, height, flags};
    {
        std::shared_lock guard(platform::WindowLock());
        // Arguments the flags tell to ignore are replaced by the present values, so that the
        // handler never sees meaningless numbers.
        if ((flags & SWP_NOMOVE) != 0) {
            position.x = record->rect.left;
            position.y = record->rect.top;
        }
        if ((flags & SWP_NOSIZE) != 0) {
            position.cx = Width(record->rect);
            position.cy = Height(record->rect);
        }
    }
    Ask(position);
    Change change;
    bool topLevel;
    {
        std::unique_lock guard(platform::WindowLock());
        const DWORD styleBefore = record->style;
        const RECT rectBefore = record->rect;
        // Worked out from the rectangle as it is now, because the handler may have moved the
        // window with a nested call.
        const RECT rect = Applied(record->rect, position);
        record->rect = rect;
        if (StateOf(record->style) == State::Normal)
            record->normalRect = rect;
        // Showing wins if both flags are set. No WM_SHOWWINDOW is sent on this path.
        if ((position.flags & SWP_SHOWWINDOW) != 0)
            record->style |= WS_VISIBLE;
        else if ((position.flags & SWP_HIDEWINDOW) != 0)
            record->style &= ~WS_VISIBLE;
        topLevel = record->parent == nullptr;
        const HWND after = position.hwndInsertAfter;
        // Asking to go behind itself is no reordering, and the list search below would not find
        // the window after taking it out.
        const bool reorder = (position.flags & SWP_NOZORDER) == 0 && after != window;
        if (reorder && topLevel) {
            platform::PlaceTopLevelUnlocked(*record, after, (position.flags & SWP_NOOWNERZORDER) != 0);
        } else if (reorder) {
            if (const auto parent = platform::LookUpWindowUnlocked(record->parent)) {
                auto& siblings = parent->children;
                // Taken out first, so the place is looked up in the list without it. With A, B, C,
                // putting A after B leaves B, C, finds B and gives B, A, C.
                std::erase(siblings, window);
                auto place = siblings.begin();
                if (after == HWND_BOTTOM) {
                    place = siblings.end();
                } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
                    const auto sibling = std::find(siblings.begin(), siblings.end(), after);
                    // A handle that is not a sibling puts the window on top, the same as HWND_TOP.
                    place = sibling == siblings.end() ? siblings.begin() : sibling + 1;
                }
                siblings.insert(place, window);
            }
        }
        change = Compare(rectBefore, rect, styleBefore, record->style);
        // True whenever a place was asked for, even if the order comes out the same.
        change.reordered = reorder;
    }
    // SWP_FRAMECHANGED forces a new measurement without a change of size, which is how a new frame
    // style takes effect.
    if (change.sized || (position.flags & SWP_FRAMECHANGED) != 0)
        platform::RecalculateClientArea(window, true);
    Tell(window, change, position.flags);
    Repaint(window, change, position.flags);
    // The activation is passed on only after the window is marked hidden and has been told.
    if (topLevel && (position.flags & SWP_HIDEWINDOW) != 0)
        platform::PassActivationFrom(window);
    // Showing or raising a top-level window activates it unless told not to.
    if (topLevel && (position.flags & SWP_NOACTIVATE) == 0 && IsWindowVisible(window)
        && ((position.flags & SWP_NOZORDER) == 0 || (position.flags & SWP_SHOWWINDOW) != 0)
        && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        SetActiveWindow(window);
    return TRUE;
}

// Moves and sizes in one step, without touching the order or the activation.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// The answer is whether the window was visible before, not whether the call worked, so FALSE is
// also the normal result of showing a hidden window.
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
    // No override is passed, so ChangeState settles by itself whether the window returns to
    // maximised later.
    const bool wasVisible = ChangeState(window, *record, state, visible, std::nullopt);
    // The commands that show a top-level window in its place activate it.
    const bool activates = command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_SHOWMAXIMIZED
                           || command == SW_RESTORE || command == SW_SHOWDEFAULT;
    bool topLevel;
    {
        std::shared_lock guard(platform::WindowLock());
        topLevel = record->parent == nullptr;
    }
    // Activation is left out when another thread owns the window, though the show command itself
    // has been carried out.
    if (activates && topLevel && record->threadId == GetCurrentThreadId())
        SetActiveWindow(window);
    else if (command == SW_HIDE && topLevel)
        platform::PassActivationFrom(window);
    return wasVisible ? TRUE : FALSE;
}

// Uses the same marking as minimising does, so TRUE brings back only the pop-ups that were hidden
// along with this owner.
BOOL ShowOwnedPopups(HWND owner, BOOL show)
{
    if (!GeometryRecordOf(owner))
        return FALSE;
    TellOwnedWindows(owner, show != FALSE);
    return TRUE;
}

BOOL IsWindowVisible(HWND window)
{
    std::shared_lock guard(platform::WindowLock());
    auto record = platform::LookUpWindowUnlocked(window);
    if (!record)
        return FALSE;
    // Each parent must be visible too: a visible button in a hidden dialog answers FALSE. Owners
    // are not looked at, and the loop ends when a window has no parent to find.
    for (; record; record = platform::LookUpWindowUnlocked(record->parent)) {
        if ((record->style & WS_VISIBLE) == 0)
            return FALSE;
    }
    return TRUE;
}

// For an unknown window the style reads as 0, which gives FALSE with the last error set by
// GetWindowLongPtrW; IsIconic works the same way.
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
    // Reported for a minimised window only, as the memory has no meaning in another state.
    result.flags = state == State::Minimized && record->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    // Tells the state and not the visibility, so a hidden normal window also reports
    // SW_SHOWNORMAL.
    result.showCmd = state == State::Minimized   ? SW_SHOWMINIMIZED
                     : state == State::Maximized ? SW_SHOWMAXIMIZED
                                                 : SW_SHOWNORMAL;
    result.ptMinPosition = record->minimizedPosition;
    result.ptMaxPosition = record->maximizedPosition;
    // The rectangle a restore would use, not the present one, if the window is minimised or
    // maximised.
    result.rcNormalPosition = record->normalRect;
    *placement = result;
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement)
{
    const auto record = GeometryRecordOf(window);
    if (!record)
        return FALSE;
    // The length must match exactly, so callers have to fill it in first.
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
        // Stored before ChangeState runs, because RectangleFor reads the normal rectangle and the
        // minimised position from the record.
        record->normalRect = placement->rcNormalPosition;
        // The minimised position is taken only with its flag; the maximised one is stored in any
        // case.
        if ((placement->flags & WPF_SETMINPOSITION) != 0)
            record->minimizedPosition = placement->ptMinPosition;
        record->maximizedPosition = placement->ptMaxPosition;
    }
    // A window in the normal state moves to the new normal rectangle whatever the command.
    if (!state)
        state = current;
    std::optional<bool> restoreToMaximized;
    // Set for a minimised result only. An empty value makes ChangeState keep its own rule.
    if (*state == State::Minimized)
        restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    ChangeState(window, *record, state, visible, restoreToMaximized);
    return TRUE;
}

// What WM_GETMINMAXINFO answers for a top-level window: by default the work area of its monitor
// (without a presenter, its own rectangle) and the tracking sizes of the metrics table.
MINMAXINFO platform::AskMinMaxInfo(HWND window, const WindowRecord& record, RECT& monitor)
{
    RECT basis;
    {
        std::shared_lock guard(WindowLock());
        // A minimised window's rectangle lies off screen; its monitor is that of its normal place.
        basis = StateOf(record.style) == State::Minimized ? record.normalRect : record.rect;
    }
    RECT workArea = basis;
    monitor = RECT{0, 0, 0, 0};
    // If the presenter cannot answer, both rectangles are reset, in case it had already written to
    // one of them.
    if (const auto presenter = GetWindowPresenter(); !presenter || !presenter->WorkArea(basis, monitor, workArea)) {
        workArea = basis;
        monitor = RECT{0, 0, 0, 0};
    }
    int value = 0;
    MINMAXINFO info{};
    // For a monitor {1920, 0, 3840, 1080} with work area {1920, 30, 3840, 1080}, the size is 1920
    // by 1050 and the position 0, 30, counted from the monitor's corner.
    info.ptMaxSize = POINT{Width(workArea), Height(workArea)};
    info.ptMaxPosition = POINT{workArea.left - monitor.left, workArea.top - monitor.top};
    // A metric the table does not have counts as 0. The same variable serves each lookup, so its
    // value is used before the next one.
    info.ptMinTrackSize = POINT{FixedSystemMetric(SM_CXMINTRACK, value) ? value : 0, 0};
    info.ptMinTrackSize.y = FixedSystemMetric(SM_CYMINTRACK, value) ? value : 0;
    info.ptMaxTrackSize = POINT{FixedSystemMetric(SM_CXMAXTRACK, value) ? value : 0, 0};
    info.ptMaxTrackSize.y = FixedSystemMetric(SM_CYMAXTRACK, value) ? value : 0;
    // Sent without the lock. The handler edits info in place, and whatever it leaves there is
    // returned.
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

bool platform::DefaultGeometryProcedure(HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    // This handler is the last in the chain of DefWindowProcW, so the 0 is also the answer to
    // messages nobody took.
    result = 0;
    if (message != WM_WINDOWPOSCHANGED)
        return false;
    const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (position == nullptr)
        return true;
    const auto record = platform::LookUpWindow(window);
    if (!record)
        return true;
    RECT rect;
    RECT client;
    DWORD style;
    {
        // WM_SIZE carries the client size, which position does not hold, so the values come from
        // the record. They are copied because both messages go out without the lock.
        std::shared_lock guard(platform::WindowLock());
        rect = record->rect;
        client = record->client;
        style = record->style;
    }
    // Size goes before position, the same order CreateWindowExW uses. Tell has set the two flags
    // so that each message goes out only for a real change.
    if ((position->flags & SWP_NOSIZE) == 0)
        SendMessageW(window, WM_SIZE, SizeKind(StateOf(style)), MakeLParam(Width(client), Height(client)));
    if ((position->flags & SWP_NOMOVE) == 0)
        SendMessageW(window, WM_MOVE, 0, MakeLParam(rect.left, rect.top));
    return true;
}
