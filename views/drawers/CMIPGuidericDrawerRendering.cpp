// The guide's picture: the figure's visible edges rendered white on transparent black, read back,
// recoloured with their outline and blended over the view.
#include "views/drawers/CMIPGuidericDrawer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GeneralColourSettings.h"
#include "views/drawers/TextShadowPass.h"
#include "views/neighbours/ThreeDViews.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace views {

namespace {

// The figure's model units the picture spans, about the centre, and the depth range it is cut to.
constexpr double kHalfSpan = 150.0;
constexpr double kNear = -1000.0;
constexpr double kFar = 10000.0;
// Any style but the drop shadow's: the edges are outlined on every side.
constexpr int kOutlineStyle = 1;

// The part of a picture of `width` x `height` pixels (bottom-up rows) that holds any pixel but
// transparent black, in top-down coordinates; empty when there is none. Only that part changes
// what the picture is blended over, and the figure seldom fills the cell.
RECT ShownPart(int width, int height, const std::uint32_t* __restrict pixels)
{
    RECT part{width, height, 0, 0};
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* line = pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        int first = 0;
        while (first < width && line[first] == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (line[last] == 0)
            --last;
        const int top = height - 1 - row;
        part.left = std::min<LONG>(part.left, first);
        part.right = std::max<LONG>(part.right, last + 1);
        part.top = std::min<LONG>(part.top, top);
        part.bottom = std::max<LONG>(part.bottom, top + 1);
    }
    return part;
}
}

void CMIPGuidericDrawer::RenderScene()
{
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfSpan, kHalfSpan, -kHalfSpan, kHalfSpan, kNear, kFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(m_cameraEye.x, m_cameraEye.y, m_cameraEye.z, m_cameraCentre.x, m_cameraCentre.y, m_cameraCentre.z,
              m_cameraUp.x, m_cameraUp.y, m_cameraUp.z);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);

    // The faces in the clear colour, pushed back a little: they hide the edges behind them but
    // not their own.
    ThreeDViewServices& services = GetThreeDViewServices();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0.9F, 1.0F);
    glPolygonMode(GL_FRONT, GL_FILL);
    glColor4f(0.0F, 0.0F, 0.0F, 0.0F);
    services.DrawGuidericFigure(false);

    // The edges in white with zero alpha, the one colour the recolouring looks for.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glPolygonMode(GL_FRONT, GL_LINE);
    glColor4f(1.0F, 1.0F, 1.0F, 0.0F);
    services.DrawGuidericFigure(false);
}

bool CMIPGuidericDrawer::FitWindowTo(int width, int height)
{
    RECT client{0, 0, 0, 0};
    RECT frame{0, 0, 0, 0};
    if (::GetClientRect(m_hiddenWindow.Get(), &client) == FALSE ||
        ::GetWindowRect(m_hiddenWindow.Get(), &frame) == FALSE)
        return false;
    const int missingWidth = std::max<int>(width - client.right, 0);
    const int missingHeight = std::max<int>(height - client.bottom, 0);
    if (missingWidth == 0 && missingHeight == 0)
        return true;
    // The back buffer is the window's client area, and a cell larger than it would be read from
    // outside it: the window grows, still hidden, and its drawable with it at the next make-current.
    return ::SetWindowPos(m_hiddenWindow.Get(), nullptr, 0, 0, frame.right - frame.left + missingWidth,
                          frame.bottom - frame.top + missingHeight,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE &&
           ::wglMakeCurrent(m_hiddenDc, m_context.Get()) != FALSE;
}

void CMIPGuidericDrawer::RenderToDC(CDC* dc, const RECT& rect)
{
    if (m_hiddenDc == nullptr || !m_context || dc == nullptr)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as GL reads its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const platform::GdiHandle<HBITMAP> picture(
        ::CreateDIBSection(m_hiddenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const platform::GdiHandle<HDC, &::DeleteDC> memory(::CreateCompatibleDC(m_hiddenDc));
    if (!picture || bits == nullptr || !memory)
        return;
    const CallersContext callers;
    // A make-current that fails may leave no context current.
    if (::wglMakeCurrent(m_hiddenDc, m_context.Get()) == FALSE) {
        callers.GiveBack();
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const bool sized =
        m_fbo && ((m_fbo->GetWidth() == width && m_fbo->GetHeight() == height) || ResizeFbo(width, height));
    if (sized && m_fbo->IsComplete()) {
        glViewport(0, 0, width, height);
        m_fbo->Bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
        RenderScene();
        m_fbo->Unbind();
        glBindTexture(GL_TEXTURE_2D, m_fbo->GetColourTexture(0));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, bits);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else if (FitWindowTo(width, height)) {
        glViewport(0, 0, width, height);
        RenderScene();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bits);
        // A back buffer without alpha reads back as opaque: the scene's zero alpha, which the
        // recolouring looks for, is put back.
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        if (alphaBits == 0)
            std::for_each(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          [](std::uint32_t& pixel) { pixel &= 0x00FFFFFF; });
    }
    glFinish();
    callers.GiveBack();

    ApplyTextShadow(width, height, pixels, Settings::GetUlmaroColor(), RGB(0, 0, 0), kOutlineStyle);
    const RECT part = ShownPart(width, height, pixels);
    if (part.left >= part.right)
        return;
    const HGDIOBJ previous = ::SelectObject(memory.Get(), picture.Get());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    ::AlphaBlend(dc->GetSafeHdc(), rect.left + part.left, rect.top + part.top, partWidth, partHeight, memory.Get(),
                 part.left, part.top, partWidth, partHeight, blend);
    ::SelectObject(memory.Get(), previous);
}

}
