#include "platform/mfc/core/CPaintDC.h"

#include "platform/mfc/core/CWnd.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window != nullptr ? window->m_hWnd : nullptr)
{
    Attach(BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Ends the paint even when it gave no DC: EndPaint is harmless without one.
    EndPaint(m_hWnd, &m_ps);
    Detach();
}
