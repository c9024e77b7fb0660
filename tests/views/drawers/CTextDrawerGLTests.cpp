// A text drawer in a 3D view: its shared bitmap drawn into the view's OpenGL context (a pbuffer
// of the headless host) at the bottom left of its rectangle, read back with glReadPixels.
#include "platform/display/DisplayHeadless.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/Pbuffer.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/views/base/BaseViewStandIn.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CViewStatusDrawer.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace drawertest {
namespace {

// Draws text and status drawers through DrawAtGL into an off-screen 160 by 160 OpenGL buffer and
// compares the result, pixel by pixel, with the same drawer painted by GDI's DrawAt. The fixture
// makes a window context first, because the pixel buffer functions can be fetched only while a
// context is current, and then switches to the buffer's own context for the test body. Each test
// clears under a skewed projection, measures, draws, checks the GL state and reads the pixels back
// in GDI's row order. Both end with a view that is not 3D, which must leave the buffer black.
constexpr int kView = 160;

// A view of the 3D views' type code and nothing else.
class StandIn3DView : public viewstest::BaseViewStandIn {
public:
    std::uint32_t GetViewType() override { return 0x5; }
};

// A view the user pinned, 3D or flat.
template <class View>
class Pinned final : public View {
public:
    // The status test pins its flat view as well, so that view stays empty because of its type and
    // not for want of a pin.
    PinState GetPinState() const override { return PinState::ByUser; }
};

class TextDrawerInGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = platform::UseHeadlessDisplay({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
        ASSERT_TRUE(m_host);
        const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvTextDrawerGlHost", DefWindowProcW);
        // The window is never shown. It only supplies the device context for the first OpenGL
        // context, so its 50 by 50 size has no bearing on the buffer.
        m_window = CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        m_windowDc = GetDC(m_window);
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof request;
        request.nVersion = 1;
        request.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 24;
        request.cAlphaBits = 8;
        request.cDepthBits = 24;
        request.iLayerType = PFD_MAIN_PLANE;
        const int format = ChoosePixelFormat(m_windowDc, &request);
        ASSERT_GT(format, 0);
        // wglCreateContext needs a device context that already has a pixel format, and a window's
        // format can be set only once.
        ASSERT_TRUE(SetPixelFormat(m_windowDc, format, &request));
        m_windowContext = wglCreateContext(m_windowDc);
        ASSERT_NE(m_windowContext, nullptr);
        ASSERT_TRUE(wglMakeCurrent(m_windowDc, m_windowContext));

        // wglGetProcAddress returns null unless a context is current, hence the window context
        // above.
        const auto choose =
            reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
        const auto create = reinterpret_cast<PFNWGLCREATEPBUFFERARBPROC>(wglGetProcAddress("wglCreatePbufferARB"));
        const auto getDc = reinterpret_cast<PFNWGLGETPBUFFERDCARBPROC>(wglGetProcAddress("wglGetPbufferDCARB"));
        m_releaseDc = reinterpret_cast<PFNWGLRELEASEPBUFFERDCARBPROC>(wglGetProcAddress("wglReleasePbufferDCARB"));
        m_destroy = reinterpret_cast<PFNWGLDESTROYPBUFFERARBPROC>(wglGetProcAddress("wglDestroyPbufferARB"));
        // All five are checked before a buffer exists, so TearDown may call the release and
        // destroy functions whenever m_pbuffer is set.
        ASSERT_TRUE(choose && create && getDc && m_releaseDc && m_destroy);
        // Pairs of name and value, closed by a single 0. Eight bits a channel let the colours read
        // back equal GDI's exactly, and a single buffer means glReadPixels sees the drawing
        // without a swap.
        const int attributes[] = {WGL_ACCELERATION_ARB,
                                  WGL_FULL_ACCELERATION_ARB,
                                  WGL_SUPPORT_OPENGL_ARB,
                                  1,
                                  WGL_DRAW_TO_PBUFFER_ARB,
                                  1,
                                  WGL_DRAW_TO_BITMAP_ARB,
                                  0,
                                  WGL_RED_BITS_ARB,
                                  8,
                                  WGL_GREEN_BITS_ARB,
                                  8,
                                  WGL_BLUE_BITS_ARB,
                                  8,
                                  WGL_ALPHA_BITS_ARB,
                                  8,
                                  WGL_DEPTH_BITS_ARB,
                                  0,
                                  WGL_DOUBLE_BUFFER_ARB,
                                  0,
                                  0};
        int chosen = 0;
        UINT count = 0;
        ASSERT_TRUE(choose(m_windowDc, attributes, nullptr, 1, &chosen, &count));
        // The call can succeed with no match, so the count is checked before the chosen format is
        // used.
        ASSERT_EQ(count, 1u);
        const int none[] = {0};
        m_pbuffer = create(m_windowDc, chosen, kView, kView, none);
        ASSERT_NE(m_pbuffer, nullptr);
        m_pbufferDc = getDc(m_pbuffer);
        ASSERT_NE(m_pbufferDc, nullptr);
        m_pbufferContext = wglCreateContext(m_pbufferDc);
        ASSERT_NE(m_pbufferContext, nullptr);
        // From here on the GL calls of the test body go to the pixel buffer and no longer to the
        // window.
        ASSERT_TRUE(wglMakeCurrent(m_pbufferDc, m_pbufferContext));
    }

    // Also runs after a SetUp that stopped at a failed assertion, so handles are checked for null
    // first. The order is the reverse of creation: no current context, then the buffer's context,
    // its device context and the buffer, and the window's objects last.
    void TearDown() override
    {
        wglMakeCurrent(nullptr, nullptr);
        if (m_pbufferContext != nullptr)
            wglDeleteContext(m_pbufferContext);
        if (m_pbuffer != nullptr) {
            m_releaseDc(m_pbuffer, m_pbufferDc);
            m_destroy(m_pbuffer);
        }
        if (m_windowContext != nullptr)
            wglDeleteContext(m_windowContext);
        if (m_window != nullptr) {
            ReleaseDC(m_window, m_windowDc);
            DestroyWindow(m_window);
        }
        // A newly made host takes the place of the one this test installed, so the test's screen
        // does not stay behind.
        const auto standard = std::make_shared<platform::DisplayHeadless>();
        platform::InstallDisplayHost(standard);
        standard->ApplyScreenFormat();
    }

    // A black viewport of the pixel buffer under a projection that is not the window's pixels:
    // a drawer unprojects its point itself. Blending off, as a 3D view leaves it.
    static void ClearUnderOffCentreProjection()
    {
        glViewport(0, 0, kView, kView);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Eight units across and four up over 160 pixels: a unit is 20 pixels wide and 40 high,
        // and the origin lies at pixel (60, 80) from the bottom left. Pixel x = 20 is therefore -2
        // here, and a drawer that passed pixels as coordinates would miss its place.
        glOrtho(-3.0, 5.0, -2.0, 2.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_BLEND);
    }

    // The pixels top row first, as GDI counts rows, as 0x00RRGGBB.
    static std::vector<std::uint32_t> ViewPixels()
    {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(kView * kView * 4));
        // A row is 160 * 4 = 640 bytes, a multiple of 4, so no padding comes between rows and the
        // index below holds.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kView, kView, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kView * kView));
        for (int y = 0; y < kView; ++y)
            for (int x = 0; x < kView; ++x) {
                // OpenGL's first row is the bottom one. Screen row 0 is read from row 159, which
                // starts at byte 159 * 160 * 4 = 101760.
                const unsigned char* pixel = &bytes[static_cast<std::size_t>(((kView - 1 - y) * kView + x) * 4)];
                pixels[static_cast<std::size_t>(y * kView + x)] =
                    (static_cast<std::uint32_t>(pixel[0]) << 16) | (pixel[1] << 8) | pixel[2];
            }
        return pixels;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_window = nullptr;
    HDC m_windowDc = nullptr;
    HGLRC m_windowContext = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC m_releaseDc = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC m_destroy = nullptr;
    HPBUFFERARB m_pbuffer = nullptr;
    HDC m_pbufferDc = nullptr;
    HGLRC m_pbufferContext = nullptr;
};

TEST_F(TextDrawerInGL, TheBitmapLandsAtTheRectanglesBottomLeftAndTheStateIsKept)
{
    TextSettingsScope settings;
    StandIn3DView view;
    TestTextDrawer drawer(L"3D: VR");
    ASSERT_TRUE(drawer.Attach(&view));
    drawer.SetTextColor(RGB(0, 255, 0));
    drawer.SetShadowColor(RGB(255, 0, 0));

    ClearUnderOffCentreProjection();
    // Switched on so that the check after drawing can notice a drawer that leaves it off;
    // blending, off beforehand, covers the opposite case.
    glEnable(GL_DEPTH_TEST);

    PixelTarget measure(kView, kView);
    RECT size{};
    drawer.GetSize(size, &measure.dc);
    ASSERT_GT(size.right, 0);
    // Exactly the measured size, so the bitmap is neither cut nor given spare room.
    const RECT at{20, 30, 20 + size.right, 30 + size.bottom};
    drawer.DrawAtGL(&measure.dc, at);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // The same drawer blended by GDI at the same rectangle is the reference.
    PixelTarget reference(kView, kView);
    drawer.DrawAt(&reference.dc, at);
    const std::vector<std::uint32_t> pixels = ViewPixels();
    int text = 0;
    for (int y = 0; y < kView; ++y)
        for (int x = 0; x < kView; ++x) {
            // Pixels outside the rectangle are compared too, so a stray one fails the test.
            ASSERT_EQ(pixels[static_cast<std::size_t>(y * kView + x)], reference.At(x, y)) << x << ", " << y;
            text += reference.At(x, y) == 0x00FF00 ? 1 : 0;
        }
    // Two black images would also be equal; this demands some pure text colour in the reference
    // and so, by the equality above, in the view.
    EXPECT_GT(text, 0);

    // Another view than a 3D one draws nothing into the context.
    viewstest::BaseViewStandIn flat;
    TestTextDrawer other(L"3D: VR");
    ASSERT_TRUE(other.Attach(&flat));
    // Wipes the first drawer's text with the black clear colour still in force, so a pixel that is
    // not black could come only from the second drawer.
    glClear(GL_COLOR_BUFFER_BIT);
    other.DrawAtGL(&measure.dc, at);
    for (const std::uint32_t pixel : ViewPixels())
        ASSERT_EQ(pixel, 0u);
}

TEST_F(TextDrawerInGL, TheViewStatusIconIsBlittedOverItsRectangleAsGdiPaintsIt)
{
    Pinned<StandIn3DView> view;
    views::CViewStatusDrawer drawer;
    ASSERT_TRUE(drawer.Attach(&view));
    ClearUnderOffCentreProjection();

    PixelTarget measure(kView, kView);
    RECT size{};
    drawer.GetSize(size, &measure.dc);
    // The rectangle below is built from this fixed size: 20 + 20 = 40 and 30 + 21 = 51.
    ASSERT_EQ(size.right, 20);
    ASSERT_EQ(size.bottom, 21);
    const RECT at{20, 30, 40, 51};
    drawer.DrawAtGL(&measure.dc, at);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // GDI's icon over black is the reference inside the rectangle, which clips the icon.
    PixelTarget reference(kView, kView);
    drawer.DrawAt(&reference.dc, at);
    const std::vector<std::uint32_t> pixels = ViewPixels();
    int ink = 0;
    for (int y = 0; y < kView; ++y)
        for (int x = 0; x < kView; ++x) {
            // Right and bottom are exclusive: rows 30 to 50 count as inside, which are OpenGL's
            // rows 129 down to 109.
            const bool inside = x >= at.left && x < at.right && y >= at.top && y < at.bottom;
            const std::uint32_t want = inside ? reference.At(x, y) : 0;
            ASSERT_EQ(pixels[static_cast<std::size_t>(y * kView + x)], want) << x << ", " << y;
            ink += want != 0 ? 1 : 0;
        }
    // Of the rectangle's 420 pixels more than 40 must be painted, so an almost empty icon does not
    // pass.
    EXPECT_GT(ink, 40);

    // A pinned view that is not 3D has no context to blit into.
    Pinned<viewstest::BaseViewStandIn> flat;
    views::CViewStatusDrawer other;
    ASSERT_TRUE(other.Attach(&flat));
    glClear(GL_COLOR_BUFFER_BIT);
    other.DrawAtGL(&measure.dc, at);
    for (const std::uint32_t pixel : ViewPixels())
        ASSERT_EQ(pixel, 0u);
}

}
}
