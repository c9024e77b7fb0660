#include "ui/controls/CSubclassWndMap.h"

#include "platform/mfc/core/CurrentMessageScope.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSubclassWnd.h"

CSubclassWnd* CSubclassWndMap::Lookup(HWND window)
{
    std::lock_guard guard(m_lock);
    const auto found = m_newest.find(window);
    return found != m_newest.end() ? found->second : nullptr;
}

void CSubclassWndMap::Add(HWND window, CSubclassWnd* subclass)
{
    if (subclass == nullptr || subclass->m_hWnd != nullptr || !IsWindow(window))
        return;
    std::lock_guard guard(m_lock);
    CSubclassWnd*& newest = m_newest[window];
    CSubclassWnd* next = newest;
    newest = subclass;
    subclass->m_next = next;
    if (next != nullptr) {
        subclass->m_ownWindowProc = next->m_ownWindowProc;
    } else {
        subclass->m_ownWindowProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassWndProc)));
    }
    subclass->m_hWnd = window;
}

void CSubclassWndMap::Remove(CSubclassWnd* subclass)
{
    if (subclass == nullptr)
        return;
    std::lock_guard guard(m_lock);
    const HWND window = subclass->m_hWnd;
    if (window == nullptr)
        return;
    const auto found = m_newest.find(window);
    if (found != m_newest.end()) {
        CSubclassWnd* head = found->second;
        if (head != subclass) {
            CSubclassWnd* before = head;
            while (before != nullptr && before->m_next != subclass)
                before = before->m_next;
            if (before != nullptr)
                before->m_next = subclass->m_next;
        } else if (subclass->m_next != nullptr) {
            found->second = subclass->m_next;
        } else {
            m_newest.erase(found);
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass->m_ownWindowProc));
        }
    }
    subclass->m_next = nullptr;
    subclass->m_ownWindowProc = nullptr;
    subclass->m_hWnd = nullptr;
}

void CSubclassWndMap::RemoveAll(HWND window)
{
    for (;;) {
        CSubclassWnd* newest = nullptr;
        {
            std::lock_guard guard(m_lock);
            const auto found = m_newest.find(window);
            if (found == m_newest.end())
                return;
            newest = found->second;
            if (!newest->m_autoDelete) {
                Remove(newest);
                continue;
            }
        }
        // Its destructor detaches it.
        delete newest;
    }
}

CSubclassWndMap& GetSubclassWndMap()
{
    static CSubclassWndMap map;
    return map;
}

CSubclassWnd* FindSubclassWnd(HWND window)
{
    return GetSubclassWndMap().Lookup(window);
}

LRESULT SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const platform::CurrentMessageScope current(window, message, wParam, lParam);
    CSubclassWndMap& map = GetSubclassWndMap();
    CSubclassWnd* newest = map.Lookup(window);
    if (newest == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        const WNDPROC own = newest->m_ownWindowProc;
        newest->OnFinalMessage();
        map.RemoveAll(window);
        return CallWindowProcW(own, window, message, wParam, lParam);
    }
    return newest->WindowProc(message, wParam, lParam);
}
