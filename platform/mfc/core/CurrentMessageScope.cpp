#include "platform/mfc/core/CurrentMessageScope.h"

#include "platform/mfc/core/CWndMaps.h"

#include <utility>

platform::CurrentMessageScope::CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    : m_maps(ThreadWndMaps()), m_message{window, message, wParam, lParam, 0, POINT{}},
      m_enclosing(std::exchange(m_maps.currentMessage, &m_message))
{
}

platform::CurrentMessageScope::~CurrentMessageScope()
{
    m_maps.currentMessage = m_enclosing;
}
