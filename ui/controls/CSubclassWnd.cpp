#include "ui/controls/CSubclassWnd.h"

#include "platform/window/MessageFunctions.h"
#include "ui/controls/CSubclassWndMap.h"

const CRuntimeClass CSubclassWnd::kRuntimeClass = RuntimeClassFor<CSubclassWnd, CObject>("CSubclassWnd");

CSubclassWnd::~CSubclassWnd()
{
    if (m_hWnd != nullptr)
        GetSubclassWndMap().Remove(this);
}

bool CSubclassWnd::Attach(HWND window)
{
    CSubclassWndMap& map = GetSubclassWndMap();
    // Leaving the old chain first keeps both windows' chains whole when an attached object is
    // offered to another window (or to its own again, which moves it to the top).
    if (m_hWnd != nullptr)
        map.Remove(this);
    if (window != nullptr)
        map.Add(window, this);
    return true;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_next != nullptr)
        return m_next->WindowProc(message, wParam, lParam);
    return CallWindowProcW(m_ownWindowProc, m_hWnd, message, wParam, lParam);
}

void CSubclassWnd::OnFinalMessage() {}
