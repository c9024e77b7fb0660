#pragma once
// An object that takes over an existing window by replacing its window procedure. Several may
// stack on one window: the newest sees every message first and passes what it does not handle
// to the older ones and finally to the window's own procedure (the base WindowProc).
#include "platform/mfc/core/CObject.h"
#include "platform/window/Messages.h"

class CSubclassWndMap;

class CSubclassWnd : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;

    CSubclassWnd() = default;
    // Detaches the object when it is still attached.
    ~CSubclassWnd() override;

    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A window attaches the object on top of that window's chain; null detaches it. An object
    // attached elsewhere is detached first, so it never sits in two chains. A handle that is no
    // window leaves the object detached. Always true, for the callers that test it.
    virtual bool Attach(HWND window);
    // The object's message handler, on the window's thread. The base is the default processing:
    // the next older subclass, or the window's own procedure under the oldest.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called on the newest subclass when its window gets WM_NCDESTROY, before the chain is taken
    // down and while the window still exists.
    virtual void OnFinalMessage();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The next older subclass of the same window; null for the oldest and while detached.
    CSubclassWnd* GetNextSubclass() const { return m_next; }
    bool IsAutoDelete() const { return m_autoDelete; }
    // An auto-delete object deletes itself when its window is destroyed, so it must have been
    // made with new; the Subclass factories set it.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

protected:
    HWND m_hWnd = nullptr; // null while detached

private:
    friend class CSubclassWndMap;
    friend LRESULT SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_autoDelete = false;
    // The procedure the window had before its first subclass; every object of one chain holds
    // the same value. Null while detached.
    WNDPROC m_ownWindowProc = nullptr;
    // Older subclass of the same window. Set under the registry's lock, read on the window's
    // thread, which is the only one sending the window messages.
    CSubclassWnd* m_next = nullptr;
};
