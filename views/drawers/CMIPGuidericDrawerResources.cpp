// The guide's hidden window, its OpenGL context and its frame buffer object: made at the first
// paint, made again when the primary monitor changes, and let go with the drawer.
#include "views/drawers/CMIPGuidericDrawer.h"

#include "platform/gdi/ScreenFormat.h"
#include "platform/gl/GlewLoader.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "views/neighbours/ThreeDViews.h"

#include <GL/gl.h>

namespace views {

namespace {

constexpr int kBufferSide = 256;
constexpr int kColourTextures = 4;
constexpr int kTrialWidth = 10;
constexpr int kTrialHeight = 11;

HMONITOR PrimaryMonitor()
{
    return ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

// A double-buffered RGBA window format: with alpha and stencil on a desktop of 32 bits a pixel,
// of 16 colour and depth bits on any other.
PIXELFORMATDESCRIPTOR FormatRequestFor(int desktopBits)
{
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    const bool fullColour = desktopBits == 32;
    request.cColorBits = fullColour ? 24 : 16;
    request.cAlphaBits = fullColour ? 8 : 0;
    request.cDepthBits = fullColour ? 24 : 16;
    request.cStencilBits = fullColour ? 8 : 0;
    request.iLayerType = PFD_MAIN_PLANE;
    return request;
}

}

bool CMIPGuidericDrawer::MakeResource(ResourceStep step)
{
    switch (step) {
    case ResourceStep::Window:
        m_hiddenWindow.Reset(::CreateWindowExW(WS_EX_OVERLAPPEDWINDOW, L"STATIC", L"Pixel buffer", 0, 0, 0, kBufferSide,
                                               kBufferSide, nullptr, nullptr, nullptr, nullptr));
        m_monitor = PrimaryMonitor();
        return static_cast<bool>(m_hiddenWindow);
    case ResourceStep::DeviceContext:
        m_hiddenDc = ::GetDC(m_hiddenWindow.Get());
        return m_hiddenDc != nullptr;
    case ResourceStep::PixelFormat: {
        const PIXELFORMATDESCRIPTOR request = FormatRequestFor(::GetDeviceCaps(m_hiddenDc, BITSPIXEL));
        int format = ::ChoosePixelFormat(m_hiddenDc, &request);
        PIXELFORMATDESCRIPTOR first{};
        // Nothing near the request: the first format, when the driver has one.
        if (format == 0 && ::DescribePixelFormat(m_hiddenDc, 1, sizeof first, &first) != 0)
            format = 1;
        return format != 0 && ::SetPixelFormat(m_hiddenDc, format, &request) != FALSE;
    }
    case ResourceStep::Context:
        m_context.Reset(::wglCreateContext(m_hiddenDc));
        return m_context && ::wglMakeCurrent(m_hiddenDc, m_context.Get()) != FALSE;
    case ResourceStep::ExtensionLoader:
        return platform::InitGlewForCurrentContext() == 0;
    }
    return false;
}

bool CMIPGuidericDrawer::CreateResources()
{
    const CallersContext callers;
    constexpr ResourceStep kSteps[] = {ResourceStep::Window, ResourceStep::DeviceContext, ResourceStep::PixelFormat,
                                       ResourceStep::Context, ResourceStep::ExtensionLoader};
    for (const ResourceStep step : kSteps) {
        if (!MakeResource(step)) {
            // What the steps made so far goes now: the next paint starts again from nothing, where
            // keeping it would leave one more hidden window, DC and context at every paint.
            ReleaseResources();
            callers.GiveBack();
            return false;
        }
    }
    MakeFbo();
    callers.GiveBack();
    return true;
}

void CMIPGuidericDrawer::MakeFbo()
{
    if (!platform::IsGlExtensionSupported("GL_EXT_framebuffer_object"))
        return;
    ThreeDViewServices& services = GetThreeDViewServices();
    // Some drivers offer the extension but cannot complete this attachment set: a small one is
    // tried and dropped first.
    {
        const std::unique_ptr<IFbo> trial = services.MakeFbo();
        if (!trial || !trial->SetSize(kTrialWidth, kTrialHeight, kColourTextures, GL_RGBA) || !trial->IsComplete())
            return;
    }
    m_fbo = services.MakeFbo();
    if (m_fbo && !ResizeFbo(kBufferSide, kBufferSide))
        m_fbo.reset();
}

bool CMIPGuidericDrawer::ResizeFbo(int width, int height)
{
    return m_fbo && m_fbo->SetSize(width, height, kColourTextures, GL_RGBA) && m_fbo->IsComplete();
}

void CMIPGuidericDrawer::ReleaseResources()
{
    if (m_context) {
        const CallersContext callers;
        // The frame buffer's names belong to the context and go with it. When it cannot be made
        // current, the frame buffer object is dropped without a word to GL, which would take the
        // names from whatever context is current.
        if ((m_hiddenDc == nullptr || ::wglMakeCurrent(m_hiddenDc, m_context.Get()) == FALSE) && m_fbo)
            m_fbo->Abandon();
        m_fbo.reset();
        // Deleting the context while it is current leaves none current; the caller's comes back,
        // unless the guide's own was current (a making that failed half-way).
        const bool callersOwn = callers.context != m_context.Get();
        m_context.Reset();
        if (callersOwn)
            callers.GiveBack();
    }
    m_fbo.reset();
    if (m_hiddenDc != nullptr)
        ::ReleaseDC(m_hiddenWindow.Get(), m_hiddenDc);
    m_hiddenDc = nullptr;
    m_hiddenWindow.Reset();
    m_monitor = nullptr;
}

void CMIPGuidericDrawer::CheckMonitor()
{
    if (PrimaryMonitor() == m_monitor)
        return;
    // The display configuration changed. Failing, the making leaves nothing behind: this paint
    // shows no figure and the next one tries again.
    ReleaseResources();
    static_cast<void>(CreateResources());
}

}
