#pragma once
// Attaches a window object to the window the calling thread creates next, at that window's first
// message, whatever function creates it (CreateWindowExW, the dialog manager).
class CWnd;

namespace platform {

struct CWndMaps;

class WindowCreationScope {
public:
    // The outermost scope of the thread installs the creation hook and the last removes it.
    explicit WindowCreationScope(CWnd* object);
    ~WindowCreationScope();
    WindowCreationScope(const WindowCreationScope&) = delete;
    WindowCreationScope& operator=(const WindowCreationScope&) = delete;

private:
    CWndMaps& m_maps;
    CWnd* m_enclosing;   // the object an enclosing creation still waits to attach
    bool m_outermost;
};

}
