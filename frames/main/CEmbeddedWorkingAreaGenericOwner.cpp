// Keeping the embedded working area over the window it covers.
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowFunctions.h"

CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaGenericOwner::GetShownEmbeddedWorkingArea() const
{
    if (m_embeddedWorkingArea == nullptr)
        return nullptr;
    CWnd* window = GetWorkingAreaServices().GetEmbeddedAreaWindow(*m_embeddedWorkingArea);
    return window != nullptr && window->GetSafeHwnd() != nullptr && ::IsWindowVisible(window->GetSafeHwnd()) != FALSE
               ? m_embeddedWorkingArea
               : nullptr;
}

void CEmbeddedWorkingAreaGenericOwner::FitEmbeddedWorkingArea()
{
    CWnd* host = GetHostWindow();
    CWnd* area = m_embeddedWorkingArea != nullptr
                     ? GetWorkingAreaServices().GetEmbeddedAreaWindow(*m_embeddedWorkingArea)
                     : nullptr;
    if (host == nullptr || area == nullptr || host->GetSafeHwnd() == nullptr || area->GetSafeHwnd() == nullptr)
        return;
    CRect hostRect;
    CRect areaRect;
    ::GetWindowRect(host->GetSafeHwnd(), &hostRect);
    ::GetWindowRect(area->GetSafeHwnd(), &areaRect);
    if (hostRect == areaRect)
        return;
    // The area is a child window: its position is given in its parent's client coordinates.
    if (HWND parent = ::GetParent(area->GetSafeHwnd()); parent != nullptr)
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&hostRect), 2);
    ::SetWindowPos(area->GetSafeHwnd(), nullptr, hostRect.left, hostRect.top, hostRect.Width(), hostRect.Height(),
                   SWP_NOACTIVATE | SWP_NOZORDER);
}
