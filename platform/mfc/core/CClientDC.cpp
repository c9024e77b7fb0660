#include "platform/mfc/core/CClientDC.h"

#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"

CClientDC::CClientDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr)
{
    Attach(GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC != nullptr)
        ReleaseDC(m_hWnd, Detach());
}
