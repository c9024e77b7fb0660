/*
 * Builds and clears away the windows, DCs and GL contexts that the GL tests use on a headless
 * display. The creating methods record what they make in the fixture's vectors, and TearDown walks
 * those vectors to release everything in dependency order. ContextOn leaves its context current,
 * so GL calls and ReadBgra act on the window made current last, while Screen reads the display
 * host instead.
 */
#include "tests/platform/gl/GlTestSupport.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"

#include <GL/glew.h>

namespace {

LPCWSTR PlainClass()
{
    return qvtest::WindowClassOnce(L"QvGlTestWindow", DefWindowProcW);
}

LPCWSTR WhiteClass()
{
    return qvtest::WindowClassOnce(L"QvGlTestWhite", DefWindowProcW, 0,
                                   static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

LPCWSTR GreenClass()
{
    // Static, so repeated calls share one brush rather than creating another each time.
    static const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    return qvtest::WindowClassOnce(L"QvGlTestGreen", DefWindowProcW, 0, green);
}

}

PIXELFORMATDESCRIPTOR gltest::ViewRequest(int desktopBits)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    request.iPixelType = PFD_TYPE_RGBA;
    if (desktopBits == 32) {
        request.cColorBits = 24;
        request.cAlphaBits = 8;
        request.cDepthBits = 24;
        request.cStencilBits = 8;
    } else {
        // Alpha and stencil stay at the zero set by the initialiser.
        request.cColorBits = 16;
        request.cDepthBits = 16;
    }
    request.iLayerType = PFD_MAIN_PLANE;
    return request;
}

void gltest::GlTest::SetUp()
{
    m_host = platform::UseHeadlessDisplay({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
    ASSERT_TRUE(m_host);
}

// The order matters: no context is current when the contexts are deleted, and the DCs are released
// while their windows can still exist.
void gltest::GlTest::TearDown()
{
    wglMakeCurrent(nullptr, nullptr);
    for (HGLRC context : m_contexts)
        wglDeleteContext(context);
    for (std::size_t i = 0; i < m_dcs.size(); ++i)
        ReleaseDC(m_dcWindows[i], m_dcs[i]);
    // Newest first, so children go before the parents they were created in. IsWindow skips those a
    // test has already destroyed.
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window) {
        if (IsWindow(*window))
            DestroyWindow(*window);
    }
    Pump();
    // Replaces the 400 x 300 test display with a default one, so that later tests don't inherit
    // it.
    const auto standard = std::make_shared<platform::DisplayHeadless>();
    platform::InstallDisplayHost(standard);
    standard->ApplyScreenFormat();
}

HWND gltest::GlTest::TopLevel(int width, int height)
{
    const HWND window = CreateWindowExW(0, WhiteClass(), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                                        height, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    // Sends the paint message directly, so the window is painted before this returns and without a
    // Pump.
    UpdateWindow(window);
    return window;
}

HWND gltest::GlTest::Child(HWND parent, int x, int y, int width, int height, DWORD extraStyle)
{
    const HWND window = CreateWindowExW(0, PlainClass(), L"", WS_CHILD | WS_CLIPSIBLINGS | extraStyle, x, y, width,
                                        height, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    return window;
}

HWND gltest::GlTest::GreenChild(HWND parent, int x, int y, int width, int height)
{
    const HWND window = CreateWindowExW(0, GreenClass(), L"", WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                                        nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    UpdateWindow(window);
    return window;
}

HWND gltest::GlTest::Hidden(int width, int height, LPCWSTR title)
{
    const HWND window =
        CreateWindowExW(0, PlainClass(), title, WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    m_windows.push_back(window);
    return window;
}

// The DC is recorded before anything can fail, so TearDown releases it in any case. Checks are
// EXPECT because gtest's ASSERT needs a function returning void. Tests fetch the DC with
// m_dcs.back() straight after the call.
HGLRC gltest::GlTest::ContextOn(HWND window, int format)
{
    const HDC dc = GetDC(window);
    m_dcs.push_back(dc);
    m_dcWindows.push_back(window);
    EXPECT_TRUE(SetPixelFormat(dc, format, nullptr));
    const HGLRC context = wglCreateContext(dc);
    EXPECT_NE(context, nullptr);
    m_contexts.push_back(context);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    return context;
}

COLORREF gltest::GlTest::Screen(int x, int y) const
{
    // A failed read returns CLR_INVALID, which equals no RGB colour.
    COLORREF color = CLR_INVALID;
    EXPECT_TRUE(m_host->ReadScreenPixel(POINT{x, y}, color));
    return color;
}

std::array<int, 4> gltest::ReadBgra(int x, int y)
{
    // Row 0 is the bottom one, as glReadPixels counts. Opaque red comes back as {0, 0, 255, 255}.
    GLubyte pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void gltest::Pump()
{
    MSG message;
    // Takes what is queued for this thread and returns when the queue is empty; it doesn't wait
    // for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}
