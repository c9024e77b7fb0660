/*
 * Holds the process-wide tables of window classes, windows and top-level z-order, all guarded by
 * one shared mutex. A class is registered, windows are inserted under fresh handles and found by
 * them, and removal unlinks a window before freeing what it owned. Lookups hand out shared_ptr
 * copies, so a record can outlive its table entry, but its guarded fields still need the lock. The
 * functions ending in Unlocked, and TopLevelOrder, rely on the caller holding WindowLock();
 * LookUpWindow, LookUpWindowClass, InsertWindow, RemoveWindow and WindowsOfThread take it
 * themselves and must not be called with it held, because the mutex is not recursive.
 */
#include "platform/window/WindowRecord.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/PaintSet.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Tables {
    // Under WindowLock().
    std::vector<std::shared_ptr<WindowClassRecord>> classes;
    // Goes up by one per registered class: 0xC000, then 0xC001. Unregistering a class does not
    // give its number back.
    ATOM nextAtom = 0xC000;
    std::unordered_map<std::uintptr_t, std::shared_ptr<WindowRecord>> windows;
    // Handles fit 32 bits, as stored and exchanged handles must, and are never reused.
    std::uintptr_t nextWindow = 0x10010;
    std::vector<HWND> topLevel;   // top first
};

Tables& TheTables()
{
    // Allocated on first use and never destroyed, so code that still runs during static
    // destruction finds the tables intact. The lock below is kept the same way for the same
    // reason.
    static Tables& tables = *new Tables;
    return tables;
}
}

std::shared_mutex& WindowLock()
{
    static std::shared_mutex& lock = *new std::shared_mutex;
    return lock;
}

// Compares one wchar_t at a time through towlower, so the outcome follows the C locale, and names
// of different length never match.
bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    return true;
}

std::wstring WideFromUtf8(const char* text)
{
    return text == nullptr ? std::wstring() : Utf8ToWide(text);
}

// The atom test must come before the name comparison, which would read a small atom value as a
// string pointer. Null counts as atom 0, while class numbering starts at 0xC000.
std::shared_ptr<WindowClassRecord> LookUpWindowClass(LPCWSTR nameOrAtom)
{
    std::shared_lock guard(WindowLock());
    for (const auto& record : TheTables().classes) {
        if (IsAtom(nameOrAtom)) {
            if (record->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom)))
                return record;
        } else if (SameNameIgnoringCase(record->name, nameOrAtom)) {
            return record;
        }
    }
    return nullptr;
}

// Assigns the handle and, for a top-level window, the place in the z-order. The parent's
// `children` and the class's `windowCount`, both of which RemoveWindow adjusts, are not touched
// here.
HWND InsertWindow(std::shared_ptr<WindowRecord> window)
{
    std::unique_lock guard(WindowLock());
    Tables& tables = TheTables();
    const std::uintptr_t value = tables.nextWindow;
    tables.nextWindow += 2;
    const HWND handle = reinterpret_cast<HWND>(value);
    window->handle = handle;
    if (window->parent == nullptr && !window->messageOnly) {
        auto& order = tables.topLevel;
        auto place = order.begin();
        // A topmost window goes to the very front; any other goes before the first window that is
        // not topmost. With T1, T2, A, B in the list, a new plain window lands between T2 and A, a
        // new topmost one before T1.
        if ((window->exStyle & WS_EX_TOPMOST) == 0) {
            place = std::find_if(order.begin(), order.end(), [&](HWND other) {
                const auto found = tables.windows.find(reinterpret_cast<std::uintptr_t>(other));
                return found == tables.windows.end() || (found->second->exStyle & WS_EX_TOPMOST) == 0;
            });
        }
        order.insert(place, handle);
    }
    // Done last because the move empties `window`, whose parent and styles the placement above
    // still reads. The exclusive lock hides the moment when the handle is in the z-order but not
    // yet in the map.
    tables.windows.emplace(value, std::move(window));
    return handle;
}

std::vector<HWND>& TopLevelOrder()
{
    return TheTables().topLevel;
}

// Climbs by parent handle. If a parent is no longer in the table, the climb stops and the last
// window reached is the answer; null in gives null out.
std::shared_ptr<WindowRecord> RootOfUnlocked(std::shared_ptr<WindowRecord> window)
{
    while (window && window->parent != nullptr) {
        auto parent = LookUpWindowUnlocked(window->parent);
        if (!parent)
            break;
        window = std::move(parent);
    }
    return window;
}

std::shared_ptr<WindowRecord> LookUpWindow(HWND handle)
{
    std::shared_lock guard(WindowLock());
    return LookUpWindowUnlocked(handle);
}

std::shared_ptr<WindowRecord> LookUpWindowUnlocked(HWND handle)
{
    const auto& windows = TheTables().windows;
    const auto found = windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == windows.end() ? nullptr : found->second;
}

// Unlinks everything under the exclusive lock and frees afterwards. Since the entry leaves the map
// first, a second call for the same handle returns early without effect.
void RemoveWindow(HWND handle)
{
    std::shared_ptr<WindowRecord> doomed;   // released outside the lock
    std::unique_lock guard(WindowLock());
    auto& windows = TheTables().windows;
    const auto found = windows.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == windows.end())
        return;
    doomed = std::move(found->second);
    windows.erase(found);
    // UnregisterClassW refuses a class while this count is above zero.
    if (doomed->windowClass)
        --doomed->windowClass->windowCount;
    // A window without a parent looks up key 0 here, which is never issued as a handle, so nothing
    // is found.
    if (const auto parent = windows.find(reinterpret_cast<std::uintptr_t>(doomed->parent)); parent != windows.end())
        std::erase(parent->second->children, handle);
    std::erase(TheTables().topLevel, handle);
    ForgetPaintStateUnlocked(*doomed);
    // A control's state may still be held by a procedure running on the window; otherwise it is
    // freed here, outside the lock, and never by whoever drops the record's last reference.
    const std::shared_ptr<ControlState> control = std::move(doomed->control);
    // Must be explicit: `control` is declared after the guard and so is destroyed before it, which
    // would free the control's state with the lock still held. `doomed` is declared before the
    // guard and goes last.
    guard.unlock();
    // DCs still given out on it keep the bitmap itself alive.
    if (doomed->backBuffer != nullptr)
        DeleteObject(doomed->backBuffer);
    if (doomed->update != nullptr)
        DeleteObject(doomed->update);
    if (doomed->windowRegion != nullptr)
        DeleteObject(doomed->windowRegion);
}

// Answers a snapshot in no particular order. The references keep the records alive after the lock
// is released, but a window in the list may have been removed by the time the caller gets to it.
std::vector<std::shared_ptr<WindowRecord>> WindowsOfThread(DWORD threadId)
{
    std::vector<std::shared_ptr<WindowRecord>> result;
    std::shared_lock guard(WindowLock());
    for (const auto& [value, window] : TheTables().windows) {
        if (window->threadId == threadId)
            result.push_back(window);
    }
    return result;
}

}

namespace {

// The duplicate check, the numbering and the insertion share one exclusive lock, so two threads
// registering the same name cannot both succeed. Names differing only in case count as duplicates.
ATOM Register(std::shared_ptr<platform::WindowClassRecord> record)
{
    if (record->procedure == nullptr || record->name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::unique_lock guard(platform::WindowLock());
    auto& tables = platform::TheTables();
    for (const auto& existing : tables.classes) {
        if (platform::SameNameIgnoringCase(existing->name, record->name)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    record->atom = tables.nextAtom++;
    // Read out now because the next statement moves `record` away.
    const ATOM atom = record->atom;
    tables.classes.push_back(std::move(record));
    return atom;
}

}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    // A new class needs a real string: values below 0x10000 are atoms, and copying the name would
    // read them as pointers.
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr
        || reinterpret_cast<std::uintptr_t>(windowClass->lpszClassName) < 0x10000) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto record = std::make_shared<platform::WindowClassRecord>();
    record->name = windowClass->lpszClassName;
    record->style = windowClass->style;
    record->procedure = windowClass->lpfnWndProc;
    record->classExtraBytes = windowClass->cbClsExtra;
    record->windowExtraBytes = windowClass->cbWndExtra;
    record->instance = windowClass->hInstance;
    record->icon = windowClass->hIcon;
    record->cursor = windowClass->hCursor;
    record->background = windowClass->hbrBackground;
    record->smallIcon = windowClass->hIconSm;
    return Register(std::move(record));
}

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The fields are filled by position. The two nulls are the menu name, which the class record
    // does not keep, and the small icon, which WNDCLASSW lacks.
    const WNDCLASSEXW extended{sizeof(WNDCLASSEXW), windowClass->style, windowClass->lpfnWndProc,
                               windowClass->cbClsExtra, windowClass->cbWndExtra, windowClass->hInstance,
                               windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                               nullptr, windowClass->lpszClassName, nullptr};
    return RegisterClassExW(&extended);
}

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Has to live until RegisterClassExW returns; the record makes its own copy of the text.
    const std::wstring name = platform::WideFromUtf8(windowClass->lpszClassName);
    const WNDCLASSEXW extended{sizeof(WNDCLASSEXW), windowClass->style, windowClass->lpfnWndProc,
                               windowClass->cbClsExtra, windowClass->cbWndExtra, windowClass->hInstance,
                               windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground,
                               nullptr, name.c_str(), nullptr};
    return RegisterClassExW(&extended);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    // Looked up before the lock is taken, because LookUpWindowClass locks for itself and would
    // block against a lock already held by this thread.
    const auto record = platform::LookUpWindowClass(className);
    std::unique_lock guard(platform::WindowLock());
    if (!record) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (record->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    // Removes by pointer identity, not by name. The record itself lasts until its last reference
    // is dropped.
    std::erase(platform::TheTables().classes, record);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* windowClass)
{
    const auto record = platform::LookUpWindowClass(className);
    if (!record || windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The name pointer is the caller's own; the class keeps its copy.
    *windowClass = WNDCLASSEXW{sizeof(WNDCLASSEXW), record->style, record->procedure, record->classExtraBytes,
                               record->windowExtraBytes, record->instance, record->icon, record->cursor,
                               record->background, nullptr, className, record->smallIcon};
    // The atom serves as the nonzero success value.
    return record->atom;
}

BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* windowClass)
{
    WNDCLASSEXW extended{};
    if (windowClass == nullptr || !GetClassInfoExW(instance, className, &extended)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *windowClass = WNDCLASSW{extended.style, extended.lpfnWndProc, extended.cbClsExtra, extended.cbWndExtra,
                             extended.hInstance, extended.hIcon, extended.hCursor, extended.hbrBackground,
                             extended.lpszMenuName, extended.lpszClassName};
    return TRUE;
}

int GetClassNameW(HWND window, LPWSTR name, int maxCount)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (name == nullptr || maxCount <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // `windowClass` is fixed at creation, so this reads it without the lock.
    const std::wstring& full = record->windowClass->name;
    // Leaves room for the terminator: with maxCount 5, "Button" becomes "Butt" and the answer is
    // 4. With maxCount 1 the result is an empty string and 0.
    const int count = std::min(static_cast<int>(full.size()), maxCount - 1);
    std::copy_n(full.data(), count, name);
    name[count] = L'\0';
    return count;
}

ULONG_PTR GetClassLongPtrW(HWND window, int index)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A class without the icon asked for also answers 0, but leaves the last error alone.
    switch (index) {
    case GCLP_HICON:
        return reinterpret_cast<ULONG_PTR>(record->windowClass->icon);
    case GCLP_HICONSM:
        return reinterpret_cast<ULONG_PTR>(record->windowClass->smallIcon);
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}
