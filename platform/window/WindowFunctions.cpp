/*
 * Creates and destroys windows, reads and sets their attributes and text, and gives the default
 * answer to messages. Each window's state lives in a shared WindowRecord found by its handle;
 * changes to a record in the window table are made under WindowLock(), which is released before a
 * message is sent, because window procedures call back into these functions. Creation inserts the
 * record first and then asks the hook and the window procedure, and a refusal takes it out again
 * through Forget. Destruction ends in Forget too, after the messages and the listeners.
 * DefWindowProcW answers text messages itself and passes what it does not know down a chain of
 * handlers.
 */
#include "platform/window/WindowFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/CaretFunctions.h"
#include "platform/window/ControlDefaults.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowDestroyListeners.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowGone.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowScrollBars.h"

#include <algorithm>
#include <cstring>

namespace {

// CW_USEDEFAULT is the most negative int, so it must become 0 before it is used in a sum: a
// default x with width 300 gives a rectangle from 0 to 300.
int OrZero(int value)
{
    return value == CW_USEDEFAULT ? 0 : value;
}

// The last step of each path that ends a window: a creation refused by the hook or by WM_NCCREATE,
// and DestroyWindow. It must run on the window's own thread, because the timers it kills are those
// in the calling thread's queue.
void Forget(HWND window)
{
    if (const auto presenter = platform::GetWindowPresenter(); presenter && platform::IsPresentedWindow(window))
        presenter->WindowDestroyed(window);
    if (platform::MessageQueue* queue = platform::CurrentQueueIfAny())
        queue->KillTimersOf(window);
    platform::ForgetInputWindow(window);
    platform::ForgetLayeredWindow(window);
    platform::RemoveWindow(window);
    platform::TellWindowGone(window);
}

// Packs two signed numbers into 16 bits each: low -5 and high 10 give 0x000AFFFB. The receiver
// must sign-extend each half to get negative coordinates back.
LPARAM MakeLParam(int low, int high)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}

}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    const auto windowClass = platform::LookUpWindowClass(className);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool messageOnly = parent == HWND_MESSAGE;
    if (!messageOnly && parent != nullptr && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto record = std::make_shared<platform::WindowRecord>();
    record->windowClass = windowClass;
    // The creating thread owns the window from here on; DestroyWindow refuses any other thread.
    record->threadId = GetCurrentThreadId();
    record->queue = platform::CurrentQueueShared();
    record->messageOnly = messageOnly;
    record->procedure = windowClass->procedure;
    const bool child = (style & WS_CHILD) != 0 && !messageOnly;
    // The one parent argument ends up in one of two fields: as the parent of a WS_CHILD window, or
    // as the owner of a top-level one. A message-only window gets neither.
    record->parent = messageOnly ? nullptr : (child ? parent : nullptr);
    record->owner = (!messageOnly && !child) ? parent : nullptr;
    record->style = style;
    record->exStyle = exStyle;
    // Only a child takes the menu argument as its identifier. Other windows get 0 here, though the
    // CREATESTRUCTW below still carries the argument.
    record->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    record->instance = instance;
    // The class's extra bytes start as zeros, and a negative count gives none. GetWindowLongPtrW
    // and SetWindowLongPtrW reach them with indexes from 0 up.
    record->extraBytes.assign(static_cast<std::size_t>(std::max(windowClass->windowExtraBytes, 0)), 0);
    if (!messageOnly)
        record->rect = RECT{OrZero(x), OrZero(y), OrZero(x) + OrZero(width), OrZero(y) + OrZero(height)};
    record->normalRect = record->rect;
    // From here on the handle can be looked up, which the hook and the messages below depend on;
    // each failure from now on has to take the record out again.
    const HWND window = platform::InsertWindow(record);
    {
        std::unique_lock guard(platform::WindowLock());
        ++windowClass->windowCount;
        if (record->parent != nullptr) {
            if (auto parentRecord = platform::LookUpWindowUnlocked(record->parent)) {
                // The front of the list is the top of the sibling order, so a new child starts
                // above its siblings. SetWindowPos keeps the same order.
                parentRecord->children.insert(parentRecord->children.begin(), window);
                record->uiState = parentRecord->uiState;
            }
        }
    }

    // Members go in declaration order, which puts height before width and y before x. The values
    // come from the record, so the window procedure sees 0 where the caller passed CW_USEDEFAULT.
    CREATESTRUCTW create{parameter, instance, menu, parent, static_cast<int>(record->rect.bottom - record->rect.top),
                         static_cast<int>(record->rect.right - record->rect.left), static_cast<int>(record->rect.top),
                         static_cast<int>(record->rect.left), static_cast<LONG>(style), windowName, className, exStyle};
    CBT_CREATEWNDW announce{&create, nullptr};
    // A nonzero answer from the hook refuses the window. It has received no message yet, so it
    // gets no WM_NCDESTROY and the destroy listeners are not called.
    if (platform::CallHookChain(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(window),
                                reinterpret_cast<LPARAM>(&announce)) != 0) {
        Forget(window);
        return nullptr;
    }
    // A refusal here is followed by WM_NCDESTROY without WM_DESTROY, so a procedure can free what
    // it set up in WM_NCCREATE.
    if (SendMessageW(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE) {
        SendMessageW(window, WM_NCDESTROY, 0, 0);
        platform::NotifyWindowDestroyListeners(window);
        Forget(window);
        return nullptr;
    }
    // Measured before WM_CREATE, so that a handler laying out children can already ask for the
    // client rectangle.
    platform::RecalculateClientArea(window, false);
    // The window is complete by now, so a refusal goes through the whole of DestroyWindow,
    // including WM_DESTROY and any children the handler made.
    if (SendMessageW(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed its own window. The shared pointer keeps the record
    // readable, but a window that is gone gets no further messages.
    if (!messageOnly && IsWindow(window)) {
        RECT client{};
        GetClientRect(window, &client);
        SendMessageW(window, WM_SIZE, SIZE_RESTORED, MakeLParam(client.right, client.bottom));
        SendMessageW(window, WM_MOVE, 0, MakeLParam(record->rect.left, record->rect.top));
        if (const auto presenter = platform::GetWindowPresenter(); presenter && record->parent == nullptr)
            presenter->WindowCreated(window);
        // Checked again because the WM_SIZE and WM_MOVE handlers can destroy the window as well.
        // Equal rectangles with hidden before and visible after ask for the first painting.
        if ((style & WS_VISIBLE) != 0 && IsWindow(window))
            platform::InvalidateForChange(window, record->rect, record->rect, false, true, true);
    }
    return IsWindow(window) ? window : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
    // A class name pointer below 0x10000 is an atom, not a text. It must not be read as a string
    // and is passed on unchanged.
    const bool atom = reinterpret_cast<std::uintptr_t>(className) < 0x10000;
    const std::wstring wideClass = atom ? std::wstring() : platform::WideFromUtf8(className);
    const std::wstring wideName = platform::WideFromUtf8(windowName);
    // The null test keeps a missing name apart from an empty one, since the conversion leaves a
    // string object in both cases.
    return CreateWindowExW(exStyle, atom ? reinterpret_cast<LPCWSTR>(className) : wideClass.c_str(),
                           windowName != nullptr ? wideName.c_str() : nullptr, style, x, y, width, height, parent,
                           menu, instance, parameter);
}

// Tears a window down from the outside in: owned windows, activation, capture, WM_DESTROY,
// children, WM_NCDESTROY, listeners, and last the record. The handle stays valid through all the
// messages, because only Forget removes it.
BOOL DestroyWindow(HWND window)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (record->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::vector<HWND> children;
    {
        // The test and the set of the flag share one exclusive lock, so a nested call sees the
        // flag and returns before it can repeat any step.
        std::unique_lock guard(platform::WindowLock());
        if (record->destroying)
            return TRUE;   // a procedure destroying its own window from WM_DESTROY
        record->destroying = true;
    }
    // Owned pop-ups (tooltips, tool windows, dialogs) go before their owner.
    std::vector<HWND> owned;
    {
        // Handles are only collected under the lock and destroyed after it, because destroying
        // sends messages whose handlers take the same lock. Owned windows of other threads are
        // left out, since this thread may not destroy them.
        std::shared_lock guard(platform::WindowLock());
        for (HWND handle : platform::TopLevelOrder()) {
            const auto other = platform::LookUpWindowUnlocked(handle);
            if (other && other->owner == window && other->threadId == record->threadId)
                owned.push_back(handle);
        }
    }
    // If one of these windows destroyed another on its way out, the later call finds no record and
    // just returns FALSE.
    for (HWND handle : owned)
        DestroyWindow(handle);
    platform::PassActivationFrom(window);
    {
        RECT place;
        bool visible;
        {
            // Copied out under the lock, since the repaint request below is made without it.
            std::shared_lock guard(platform::WindowLock());
            place = record->rect;
            visible = (record->style & WS_VISIBLE) != 0 && !record->messageOnly;
        }
        // What the window covered of its parent shows again.
        if (visible)
            platform::InvalidateForChange(window, place, place, true, false, true);
    }
    // A window tracking a press hears that it is over while it can still act on it, and the
    // display host lets the pointer go.
    if (GetCapture() == window)
        ReleaseCapture();
    SendMessageW(window, WM_DESTROY, 0, 0);
    {
        // Read after WM_DESTROY, so that children the handler added or destroyed are accounted
        // for. The loop walks a copy, which later changes to the record's list cannot disturb.
        std::shared_lock guard(platform::WindowLock());
        children = record->children;
    }
    for (HWND child : children)
        DestroyWindow(child);
    SendMessageW(window, WM_NCDESTROY, 0, 0);
    // Listeners run before Forget, while the handle still leads to the record.
    platform::NotifyWindowDestroyListeners(window);
    platform::ForgetCaretOf(window);
    Forget(window);
    return TRUE;
}

// A window in the middle of DestroyWindow still counts as one, until Forget removes its record.
BOOL IsWindow(HWND window)
{
    return platform::LookUpWindow(window) ? TRUE : FALSE;
}

// Returns 0 for an unknown window and then leaves processId untouched. The process reported is the
// calling one, so a window in the table is taken to belong to this process.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId != nullptr)
        *processId = GetCurrentProcessId();
    return record->threadId;
}

// Falls back to the owner when there is no parent, so a dialog answers with the window that owns
// it. A null result can mean neither exists or the window is unknown; no error is set here.
HWND GetParent(HWND window)
{
    const auto record = platform::LookUpWindow(window);
    if (!record)
        return nullptr;
    std::shared_lock guard(platform::WindowLock());
    return record->parent != nullptr ? record->parent : record->owner;
}

// Climbs parent by parent, so a button inside a group box is a child of the dialog too. Owners are
// not followed, and a window is not its own child. The lock is taken anew for each step, so the
// climb is not one snapshot of the tree.
BOOL IsChild(HWND parent, HWND window)
{
    auto record = platform::LookUpWindow(window);
    while (record) {
        HWND up;
        {
            std::shared_lock guard(platform::WindowLock());
            up = record->parent;
        }
        if (up == nullptr)
            return FALSE;
        if (up == parent)
            return TRUE;
        record = platform::LookUpWindow(up);
    }
    return FALSE;
}

// Negative indexes name fields of the record, and indexes from 0 up are byte offsets into the
// extra bytes. A result of 0 can be a stored value as well as a failure.
LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::shared_lock guard(platform::WindowLock());
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(record->parent != nullptr ? record->parent : record->owner);
    case GWLP_ID: return record->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA: return record->userData;
    default: break;
    }
    // The whole value must fit: with 16 extra bytes and an 8-byte LONG_PTR, index 8 is the last
    // one accepted and 9 is refused.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > record->extraBytes.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR value = 0;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, record->extraBytes.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        // The window hears of a style change before (and may alter it) and after.
        DWORD old;
        {
            std::shared_lock guard(platform::WindowLock());
            old = index == GWL_STYLE ? record->style : record->exStyle;
        }
        STYLESTRUCT change{old, static_cast<DWORD>(value)};
        // Sent without the lock; the handler may rewrite change.styleNew, which is what gets
        // stored below.
        SendMessageW(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        {
            std::unique_lock guard(platform::WindowLock());
            DWORD& field = index == GWL_STYLE ? record->style : record->exStyle;
            // Read again under the exclusive lock, because the handler may itself have changed the
            // style. WM_STYLECHANGED and the return value then name the value really replaced.
            change.styleOld = field;
            field = change.styleNew;
        }
        SendMessageW(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
        return static_cast<LONG_PTR>(change.styleOld);
    }
    // The remaining indexes send no message, so one exclusive lock can cover both the read of the
    // old value and the write.
    std::unique_lock guard(platform::WindowLock());
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(record->procedure);
        record->procedure = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(record->instance);
        record->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_ID:
        previous = record->id;
        record->id = value;
        return previous;
    case GWLP_HWNDPARENT: {
        // A top-level window changes its owner, which is always a top-level window; a child
        // keeps its parent. An owner that is gone or owned by the window itself is refused.
        previous = reinterpret_cast<LONG_PTR>(record->parent != nullptr ? record->parent : record->owner);
        if (record->parent != nullptr || record->messageOnly)
            return previous;
        HWND owner = reinterpret_cast<HWND>(value);
        if (owner != nullptr) {
            // Given a child as owner, this takes its top-level window instead.
            const auto ownerRecord = platform::RootOfUnlocked(platform::LookUpWindowUnlocked(owner));
            if (!ownerRecord) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return 0;
            }
            // Follows the chain of owners to keep it free of loops. If A owns B, making B the
            // owner of A is refused: the walk starts at B, goes on to its owner A and meets the
            // window itself.
            for (auto up = ownerRecord; up; up = platform::LookUpWindowUnlocked(up->owner)) {
                if (up->handle == window) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return 0;
                }
            }
            owner = ownerRecord->handle;
        }
        record->owner = owner;
        return previous;
    }
    case GWLP_USERDATA:
        previous = record->userData;
        record->userData = value;
        return previous;
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > record->extraBytes.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::memcpy(&previous, record->extraBytes.data() + index, sizeof previous);
    std::memcpy(record->extraBytes.data() + index, &value, sizeof value);
    return previous;
}

// The text travels as WM_SETTEXT, so a window procedure can handle it in its own way. The early
// check exists to set the last error for a bad handle.
BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR text, int maxCount)
{
    if (text == nullptr || maxCount <= 0)
        return 0;
    // Leaves a valid empty string in the buffer even if the window never fills it.
    text[0] = L'\0';
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND window)
{
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSTIMER:
        platform::BlinkCaret(window, wParam);
        platform::HoverTimeElapsed(window, wParam);
        return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        return -1;   // the list box handles the key itself
    // Stores the name directly and sends no WM_SETTEXT, so the presenter hears of no title change
    // for a window it has not been told about yet. TRUE lets the creation go on.
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (create != nullptr && create->lpszName != nullptr) {
            if (const auto record = platform::LookUpWindow(window)) {
                std::unique_lock guard(platform::WindowLock());
                record->text = create->lpszName;
            }
        }
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SETTEXT: {
        const auto record = platform::LookUpWindow(window);
        if (!record)
            return FALSE;
        std::unique_lock guard(platform::WindowLock());
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        // A null text clears the title, since a string cannot be assigned from a null pointer.
        record->text = text != nullptr ? text : L"";
        const bool topLevel = record->parent == nullptr && !record->messageOnly;
        // Released by hand, so that the presenter is called without the lock and can read the new
        // title.
        guard.unlock();
        if (const auto presenter = platform::GetWindowPresenter(); presenter && topLevel)
            presenter->WindowTitleChanged(window);
        return TRUE;
    }
    case WM_GETTEXT: {
        const auto record = platform::LookUpWindow(window);
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!record || buffer == nullptr || wParam == 0)
            return 0;
        std::shared_lock guard(platform::WindowLock());
        // One place is kept for the NUL: for the text Hello and a buffer of 4, three characters
        // are copied and 3 is returned. The wParam of 0 turned away above would wrap around in
        // this subtraction.
        const std::size_t count = std::min<std::size_t>(record->text.size(), wParam - 1);
        std::copy_n(record->text.data(), count, buffer);
        buffer[count] = L'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH: {
        const auto record = platform::LookUpWindow(window);
        if (!record)
            return 0;
        std::shared_lock guard(platform::WindowLock());
        return static_cast<LRESULT>(record->text.size());
    }
    default: {
        // Each handler returns true when it has taken the message, which ends the chain. The
        // geometry handler comes last and its return value is not needed: it sets the result to 0
        // for a message it does not know, so that is the answer to an unhandled message.
        LRESULT result = 0;
        if (!platform::DefaultInputProcedure(window, message, wParam, lParam, result)
            && !platform::DefaultControlProcedure(window, message, wParam, lParam, result)
            && !platform::DefaultPaintProcedure(window, message, wParam, lParam, result)
            && !platform::DefaultScrollBarProcedure(window, message, wParam, lParam, result)
            && !platform::DefaultNonClientProcedure(window, message, wParam, lParam, result))
            platform::DefaultGeometryProcedure(window, message, wParam, lParam, result);
        return result;
    }
    }
}
