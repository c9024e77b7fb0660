#include "platform/mfc/CWndMaps.h"

#include "platform/mfc/CWnd.h"

platform::CWndMaps::~CWndMaps()
{
    DeleteTemporary();
}

void platform::CWndMaps::DeleteTemporary()
{
    // A temporary object never owns its window: it lets go of the handle before it dies, so its
    // destructor leaves the window alone.
    auto temporaryObjects = std::move(temporary);
    temporary.clear();
    for (auto& [window, object] : temporaryObjects)
        object->m_hWnd = nullptr;
}

platform::CWndMaps& platform::ThreadWndMaps()
{
    thread_local CWndMaps maps;
    return maps;
}
