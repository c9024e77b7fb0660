#pragma once
// The calling thread's window objects: permanent ones by handle, the temporary ones FromHandle
// made, and the object whose window is being created.
#include "platform/window/HookFunctions.h"
#include "platform/window/Messages.h"

#include <memory>
#include <unordered_map>

class CWnd;

namespace platform {

struct CWndMaps {
    CWndMaps() = default;
    CWndMaps(const CWndMaps&) = delete;
    CWndMaps& operator=(const CWndMaps&) = delete;
    // Frees the temporary objects left when the thread ends.
    ~CWndMaps();

    std::unordered_map<HWND, CWnd*> permanent;   // Objects attached by their owners, not owned here.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
    CWnd* creating = nullptr;   // Attached at the window's first message, then cleared.
    HHOOK creationHook = nullptr;   // Set while the outermost CreateEx of the thread runs.
    const MSG* currentMessage = nullptr;

    void DeleteTemporary();
};

// The calling thread's maps.
CWndMaps& ThreadWndMaps();
// True once the calling thread's maps died with the thread: windows the window manager destroys
// after that get no object.
bool ThreadWndMapsGone();

}
