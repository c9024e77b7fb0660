#include "platform/mfc/core/CWndMaps.h"

#include "platform/mfc/core/CWnd.h"

namespace {

thread_local bool t_mapsGone = false;   // Trivially destructible: readable to the thread's very end.

}

platform::CWndMaps::~CWndMaps()
{
    DeleteTemporary();
    // Objects still attached outlive the maps; they must not reach them any more.
    for (auto& [window, object] : permanent)
        object->m_hWnd = nullptr;
    permanent.clear();
    t_mapsGone = true;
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

bool platform::ThreadWndMapsGone()
{
    return t_mapsGone;
}
