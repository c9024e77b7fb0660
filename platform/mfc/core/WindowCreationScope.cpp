#include "platform/mfc/core/WindowCreationScope.h"

#include "platform/base/SystemInfo.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/CWndMaps.h"

#include <utility>

platform::WindowCreationScope::WindowCreationScope(CWnd* object)
    : m_maps(ThreadWndMaps()), m_enclosing(nullptr), m_outermost(m_maps.creationHook == nullptr)
{
    if (m_outermost)
        m_maps.creationHook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
    m_enclosing = std::exchange(m_maps.creating, object);
}

platform::WindowCreationScope::~WindowCreationScope()
{
    // A creation that failed before any window was made leaves its object unattached.
    m_maps.creating = m_enclosing;
    if (m_outermost) {
        UnhookWindowsHookEx(m_maps.creationHook);
        m_maps.creationHook = nullptr;
    }
}
