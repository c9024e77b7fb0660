#pragma once
// The process-wide registry of subclassed windows: each window with its newest subclass. Every
// window that has one has SubclassWndProc as its procedure.
#include "platform/window/Messages.h"

#include <mutex>
#include <unordered_map>

class CSubclassWnd;

class CSubclassWndMap {
public:
    CSubclassWndMap() = default;
    CSubclassWndMap(const CSubclassWndMap&) = delete;
    CSubclassWndMap& operator=(const CSubclassWndMap&) = delete;

    // The newest subclass of `window`, or null.
    CSubclassWnd* Lookup(HWND window);
    // Pushes the detached `subclass` on top of the chain of `window`; the first subclass of a
    // window installs SubclassWndProc and keeps the procedure it replaces. A handle that is no
    // window is refused and `subclass` stays detached.
    void Add(HWND window, CSubclassWnd* subclass);
    // Takes `subclass` out of its window's chain; the last one puts the window's own procedure
    // back. Nothing for a detached object.
    void Remove(CSubclassWnd* subclass);
    // Takes every subclass off `window`, newest first, deleting the auto-delete ones. Their
    // destructors run outside the lock, still attached, so they may use their window and send
    // messages without holding up other threads' lookups.
    void RemoveAll(HWND window);

private:
    // Guards m_newest and the chain links and procedures of every attached object. Held only for
    // one registry operation, never while a message is handled or a subclass is deleted.
    // Re-entrant because RemoveAll takes the objects it does not delete off through Remove while
    // it holds the lock.
    std::recursive_mutex m_lock;
    std::unordered_map<HWND, CSubclassWnd*> m_newest;
};

// The registry, made on first use (from any thread) and destroyed at process exit.
CSubclassWndMap& GetSubclassWndMap();
// The newest subclass of `window`, or null.
CSubclassWnd* FindSubclassWnd(HWND window);

// The window procedure of every subclassed window: routes each message to the window's newest
// subclass, with the message as the thread's current one while it is handled, and takes the
// chain down at WM_NCDESTROY before the window's own procedure sees it.
LRESULT SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
