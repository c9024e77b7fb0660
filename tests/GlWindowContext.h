#pragma once
// An OpenGL context of a test's own on a hidden window of its own, made current when made: the
// scene a drawer paints into, or the caller's context a drawer must give back.
#include "platform/base/Types.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

namespace qvtest {

class GlWindowContext {
public:
    // A double-buffered RGBA window drawable of 24 colour and 24 depth bits, with `alphaBits`.
    GlWindowContext(int width, int height, BYTE alphaBits)
    {
        const LPCWSTR windowClass = WindowClassOnce(L"QvGlWindowContext", DefWindowProcW);
        m_window =
            ::CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
        m_dc = m_window != nullptr ? ::GetDC(m_window) : nullptr;
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof request;
        request.nVersion = 1;
        request.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 24;
        request.cAlphaBits = alphaBits;
        request.cDepthBits = 24;
        request.iLayerType = PFD_MAIN_PLANE;
        const int format = m_dc != nullptr ? ::ChoosePixelFormat(m_dc, &request) : 0;
        if (format > 0 && ::SetPixelFormat(m_dc, format, &request) != FALSE)
            m_context = ::wglCreateContext(m_dc);
        m_made = m_context != nullptr && ::wglMakeCurrent(m_dc, m_context) != FALSE;
    }
    ~GlWindowContext()
    {
        if (::wglGetCurrentContext() == m_context)
            ::wglMakeCurrent(nullptr, nullptr);
        if (m_context != nullptr)
            ::wglDeleteContext(m_context);
        if (m_dc != nullptr)
            ::ReleaseDC(m_window, m_dc);
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    GlWindowContext(const GlWindowContext&) = delete;
    GlWindowContext& operator=(const GlWindowContext&) = delete;

    // Every step succeeded and the context was made current.
    bool IsMade() const { return m_made; }
    // It is the one current, with its own DC.
    bool IsCurrent() const { return ::wglGetCurrentContext() == m_context && ::wglGetCurrentDC() == m_dc; }
    HGLRC GetContext() const { return m_context; }
    HDC GetDc() const { return m_dc; }

private:
    HWND m_window = nullptr;
    HDC m_dc = nullptr;
    HGLRC m_context = nullptr;
    bool m_made = false;
};

}
