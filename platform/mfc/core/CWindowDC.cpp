#include "platform/mfc/core/CWindowDC.h"

#include "platform/mfc/core/CWnd.h"
#include "platform/window/PaintFunctions.h"

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr)
{
    Attach(GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC != nullptr)
        ReleaseDC(m_hWnd, Detach());
}
