#pragma once
// Makes a message the calling thread's current one (CWnd::GetCurrentMessage, CWnd::Default)
// for the scope's life and puts the enclosing one back after it. The class library's window
// procedure keeps the record so; a subclassing layer of its own that calls window objects
// from its handlers keeps it the same way.
#include "platform/window/Messages.h"

namespace platform {

struct CWndMaps;

class CurrentMessageScope {
public:
    CurrentMessageScope(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    ~CurrentMessageScope();
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    CWndMaps& m_maps;
    MSG m_message;
    const MSG* m_enclosing;
};

}
