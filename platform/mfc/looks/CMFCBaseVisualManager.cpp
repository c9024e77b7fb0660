#include "platform/mfc/looks/CMFCBaseVisualManager.h"

const CRuntimeClass CMFCBaseVisualManager::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCBaseVisualManager, CObject>("CMFCBaseVisualManager");

BOOL CMFCBaseVisualManager::IsWindowActive(HWND window) const
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() || found->second.active ? TRUE : FALSE;
}

void CMFCBaseVisualManager::SetWindowActive(HWND window, BOOL active)
{
    if (window != nullptr)
        m_windows[window].active = active != FALSE;
}

void CMFCBaseVisualManager::ForgetWindow(HWND window)
{
    m_windows.erase(window);
}

BOOL CMFCBaseVisualManager::IsStayActive(HWND window) const
{
    const auto found = m_windows.find(window);
    return found != m_windows.end() && found->second.stayActive ? TRUE : FALSE;
}

void CMFCBaseVisualManager::SetStayActive(HWND window, BOOL stayActive)
{
    if (window != nullptr)
        m_windows[window].stayActive = stayActive != FALSE;
}
