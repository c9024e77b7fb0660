// The plot and text areas of the graph window, fixed when it is made: the window is never
// resized.
#include "measurements/objects/CMeasurementDensityProfileWnd.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/window/NonClientArea.h"

void CMeasurementDensityProfileWnd::LayOut()
{
    GetClientRect(&m_clientRect);
    const double width = m_clientRect.right - m_clientRect.left;
    const double height = m_clientRect.bottom - m_clientRect.top;
    // The axis numbers take the left quarter; the statistics the lower part.
    m_plotRect.left = static_cast<LONG>(m_clientRect.left + 0.25 * width);
    m_plotRect.top = static_cast<LONG>(m_clientRect.top + 0.07 * height);
    m_plotRect.right = static_cast<LONG>(m_clientRect.right - 0.02 * width);
    m_plotRect.bottom = static_cast<LONG>(m_clientRect.top + 0.6 * height);
    m_textRect.left = static_cast<LONG>(m_clientRect.left + 0.02 * width);
    m_textRect.top = static_cast<LONG>(m_plotRect.bottom + 0.02 * height);
    m_textRect.right = static_cast<LONG>(m_clientRect.right - 0.02 * width);
    m_textRect.bottom = static_cast<LONG>(m_clientRect.bottom - 0.02 * height);

    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE)) {
        ::DeleteMenu(menu, static_cast<UINT>(SC_RESTORE), MF_BYCOMMAND);
        ::DeleteMenu(menu, static_cast<UINT>(SC_MINIMIZE), MF_BYCOMMAND);
        ::DeleteMenu(menu, static_cast<UINT>(SC_MAXIMIZE), MF_BYCOMMAND);
    }
}
