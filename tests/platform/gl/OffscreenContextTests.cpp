// The renderer's off-screen context: a hidden window's context and a pbuffer carrying a second
// one, made through the WGL extensions, GLEW on it, and sharing with other threads' contexts.
#include <GL/glew.h>

#include "platform/gl/GlContext.h"
#include "platform/gl/GlState.h"
#include "platform/gl/GlewLoader.h"
#include "platform/gl/Pbuffer.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/gl/GlTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace {

// Upper limit for waits between threads, so a stuck partner ends in a failure or a release instead
// of a hang.
constexpr auto kPatience = std::chrono::seconds(20);

// Entry points looked up in Create while the window's context is current, then kept for Destroy.
struct Extensions {
    PFNWGLCHOOSEPIXELFORMATARBPROC choose = nullptr;
    PFNWGLCREATEPBUFFERARBPROC create = nullptr;
    PFNWGLGETPBUFFERDCARBPROC getDc = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC releaseDc = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC destroy = nullptr;
};

// The hidden "Pixel buffer" window with its context, and the 16 x 16 pbuffer with its own.
class OffscreenContext : public gltest::GlTest {
protected:
    // Builds the chain in order: window, DC, format, context, extension functions, pbuffer, its DC
    // and its context. Each step needs the one before. A failed ASSERT returns only from this
    // method, so tests wrap the call in ASSERT_NO_FATAL_FAILURE. On success no context is current.
    // These handles are not in the fixture's vectors, so a test ends with Destroy.
    void Create()
    {
        const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvGlPixelBufferHost", DefWindowProcW);
        m_window = CreateWindowExW(WS_EX_OVERLAPPEDWINDOW, windowClass, L"Pixel buffer", 0, 0, 0, 100, 100,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        m_windowDc = GetDC(m_window);
        const PIXELFORMATDESCRIPTOR request = gltest::ViewRequest(32);
        const int format = ChoosePixelFormat(m_windowDc, &request);
        ASSERT_EQ(format, 1);
        ASSERT_TRUE(SetPixelFormat(m_windowDc, format, &request));
        m_windowContext = wglCreateContext(m_windowDc);
        ASSERT_NE(m_windowContext, nullptr);
        // The extension lookups below need a current context.
        ASSERT_TRUE(wglMakeCurrent(m_windowDc, m_windowContext));

        m_extensions.choose = reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
        m_extensions.create = reinterpret_cast<PFNWGLCREATEPBUFFERARBPROC>(wglGetProcAddress("wglCreatePbufferARB"));
        m_extensions.getDc = reinterpret_cast<PFNWGLGETPBUFFERDCARBPROC>(wglGetProcAddress("wglGetPbufferDCARB"));
        m_extensions.releaseDc =
            reinterpret_cast<PFNWGLRELEASEPBUFFERDCARBPROC>(wglGetProcAddress("wglReleasePbufferDCARB"));
        m_extensions.destroy = reinterpret_cast<PFNWGLDESTROYPBUFFERARBPROC>(wglGetProcAddress("wglDestroyPbufferARB"));
        ASSERT_NE(m_extensions.choose, nullptr);
        ASSERT_NE(m_extensions.create, nullptr);
        ASSERT_NE(m_extensions.getDc, nullptr);
        ASSERT_NE(m_extensions.releaseDc, nullptr);
        ASSERT_NE(m_extensions.destroy, nullptr);

        // Name and value pairs closed by a single 0. Asking for no depth and no double buffering
        // leads to format 3 here, unlike the double-buffered view request above, which gives
        // format 1.
        const int attributes[] = {WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB, WGL_SUPPORT_OPENGL_ARB, 1,
                                  WGL_DRAW_TO_PBUFFER_ARB, 1, WGL_DRAW_TO_BITMAP_ARB, 0, WGL_RED_BITS_ARB, 8,
                                  WGL_GREEN_BITS_ARB, 8, WGL_BLUE_BITS_ARB, 8, WGL_ALPHA_BITS_ARB, 8,
                                  WGL_DEPTH_BITS_ARB, 0, WGL_DOUBLE_BUFFER_ARB, 0, 0};
        const FLOAT noFloats[] = {0.0F, 0.0F};
        int chosen = 0;
        UINT count = 0;
        // Room for one result is offered, so count can be at most 1.
        ASSERT_TRUE(m_extensions.choose(m_windowDc, attributes, noFloats, 1, &chosen, &count));
        ASSERT_EQ(count, 1u);
        ASSERT_EQ(chosen, 3);
        const int none[] = {0};
        m_pbuffer = m_extensions.create(m_windowDc, chosen, 16, 16, none);
        ASSERT_NE(m_pbuffer, nullptr);
        m_pbufferDc = m_extensions.getDc(m_pbuffer);
        ASSERT_NE(m_pbufferDc, nullptr);
        // The pbuffer was created with a format, so its DC needs no SetPixelFormat first.
        m_pbufferContext = wglCreateContext(m_pbufferDc);
        ASSERT_NE(m_pbufferContext, nullptr);
        ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    }

    // In the order the renderer tears it down.
    void Destroy()
    {
        // Makes the window's context current so that the pbuffer's context is not current here
        // when it is deleted. The pbuffer's DC is then released before the pbuffer itself.
        ASSERT_TRUE(wglMakeCurrent(m_windowDc, m_windowContext));
        EXPECT_TRUE(wglDeleteContext(m_pbufferContext));
        EXPECT_EQ(m_extensions.releaseDc(m_pbuffer, m_pbufferDc), 1);
        EXPECT_TRUE(m_extensions.destroy(m_pbuffer));
        EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
        EXPECT_TRUE(wglDeleteContext(m_windowContext));
        ReleaseDC(m_window, m_windowDc);
        // The window's drawable goes with the window.
        const std::size_t drawables = platform::gl::CountWindowDrawables();
        // The count is compared with its earlier value, not with zero, because a test may hold
        // another GL window: with a view still open it goes from 2 to 1.
        EXPECT_TRUE(DestroyWindow(m_window));
        EXPECT_EQ(platform::gl::CountWindowDrawables(), drawables - 1);
    }

    HWND m_window = nullptr;
    HDC m_windowDc = nullptr;
    HGLRC m_windowContext = nullptr;
    Extensions m_extensions;
    HPBUFFERARB m_pbuffer = nullptr;
    HDC m_pbufferDc = nullptr;
    HGLRC m_pbufferContext = nullptr;
};

}

// Runs the whole life of the off-screen pair on one thread: GLEW on the pbuffer's context, a
// framebuffer probe, sharing, then teardown down to no window drawables.
TEST_F(OffscreenContext, TheRendererSequenceRunsEndToEnd)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_TRUE(wglMakeCurrent(m_pbufferDc, m_pbufferContext));
    // GLEW loads its function pointers through the current context, so this has to follow
    // make-current and precede the framebuffer calls.
    ASSERT_EQ(platform::InitGlewForCurrentContext(), static_cast<unsigned>(GLEW_OK));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // atof stops at the first character that is not part of a number, so a string such as "4.5
    // name" gives 4.5.
    EXPECT_GE(std::atof(version), 2.0) << version;
    EXPECT_TRUE(GLEW_EXT_framebuffer_object);
    EXPECT_FALSE(GLEW_NV_fragment_program2);

    // The 3D view's probe: 10 x 11, eight half-float colour textures, packed depth and stencil.
    GLuint framebuffer = 0;
    GLuint textures[8] = {};
    GLuint depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(8, textures);
    for (int i = 0; i < 8; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        // The default minifying filter expects mipmaps, and only level 0 is created here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // With a null pointer the call only allocates storage, so no texels are read. The
        // attachment constants are consecutive, which lets the loop add i to the first.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 10, 11, 0, GL_RGBA, GL_UNSIGNED_INT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, textures[i], 0);
    }
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_STENCIL, 10, 11);
    // One renderbuffer serves both attachment points, since its packed format holds depth and
    // stencil together.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(8, textures);
    // GL keeps an error until it is read, so this one check covers the calls since GLEW was set
    // up.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    ASSERT_TRUE(wglMakeCurrent(m_windowDc, m_windowContext));
    EXPECT_TRUE(wglShareLists(m_pbufferContext, m_windowContext));
    // Sharing the same pair a second time must succeed too.
    EXPECT_TRUE(wglShareLists(m_pbufferContext, m_windowContext));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    Destroy();
    EXPECT_EQ(platform::gl::CountWindowDrawables(), 0u);
}

// The worker uploads on the pbuffer's context and keeps it current while this thread tests for the
// busy error, shares and draws. Two promises set the order: uploaded hands over the texture name,
// and checked lets the worker release its context.
TEST_F(OffscreenContext, ATextureMadeOnAWorkerIsDrawnOnTheGuiThread)
{
    ASSERT_NO_FATAL_FAILURE(Create());
    const HWND view = Hidden(4, 4);
    const HGLRC viewContext = ContextOn(view);
    ASSERT_EQ(platform::InitGlewForCurrentContext(), static_cast<unsigned>(GLEW_OK));
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));

    std::promise<GLuint> uploaded;
    std::promise<void> checked;
    // Declared after the promises, so if an ASSERT leaves the test early the thread is joined
    // before they are destroyed. Its bounded wait lets that join finish.
    std::jthread worker([&] {
        GLuint texture = 0;
        if (wglMakeCurrent(m_pbufferDc, m_pbufferContext)) {
            // Bottom row red, green; top row blue, white.
            const GLubyte texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
            // Completes the upload before another thread is told the texture's name.
            glFinish();
        }
        // Set even when make-current failed. The name is then 0, and the test fails at once
        // instead of waiting out the limit.
        uploaded.set_value(texture);
        checked.get_future().wait_for(kPatience);
        wglMakeCurrent(nullptr, nullptr);
    });
    auto texture = uploaded.get_future();
    ASSERT_EQ(texture.wait_for(kPatience), std::future_status::ready);
    const GLuint name = texture.get();
    ASSERT_NE(name, 0u);

    SetLastError(0);
    // The worker still has this context current, so taking it here must fail with ERROR_BUSY.
    EXPECT_FALSE(wglMakeCurrent(m_pbufferDc, m_pbufferContext));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);

    ASSERT_TRUE(wglMakeCurrent(m_dcs.back(), viewContext));
    // Sharing comes after the texture was made and while the other context is current on the
    // worker; the existing name must still be usable here.
    EXPECT_TRUE(wglShareLists(m_pbufferContext, viewContext));
    EXPECT_TRUE(wglShareLists(m_pbufferContext, viewContext));
    glViewport(0, 0, 4, 4);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, name);
    glColor3f(1.0F, 1.0F, 1.0F);
    // No matrix has been set, so the quad from -1 to 1 fills the 4 x 4 viewport and each texel
    // covers 2 x 2 pixels. With nearest filtering and a white colour the corners show the texels
    // unchanged: (0, 0) is red, which is {0, 0, 255, 255} in BGRA.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(gltest::ReadBgra(0, 0), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(gltest::ReadBgra(3, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(gltest::ReadBgra(0, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(gltest::ReadBgra(3, 3), (std::array<int, 4>{255, 255, 255, 255}));
    glDeleteTextures(1, &name);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    // Lets the worker release the pbuffer's context. Destroy must wait for the join, because it
    // deletes that context, which may not be current on another thread.
    checked.set_value();
    worker.join();
    Destroy();
}

namespace {

struct DebugMessage {
    GLuint id = 0;
    std::string text;
};

// The callback's user pointer is const, but the test passes a DebugMessage that is not, so casting
// the const away is valid. A negative length means the text ends with a null character.
void GLAPIENTRY RecordDebugMessage(GLenum, GLenum, GLuint id, GLenum, GLsizei length, const GLchar* text,
                                   const void* received)
{
    auto* message = static_cast<DebugMessage*>(const_cast<void*>(received));
    message->id = id;
    message->text.assign(text, length >= 0 ? static_cast<std::size_t>(length) : std::char_traits<char>::length(text));
}

}

TEST_F(OffscreenContext, DebugOutputReachesTheCallback)
{
    const HWND view = Hidden(8, 8);
    ContextOn(view);
    ASSERT_EQ(platform::InitGlewForCurrentContext(), static_cast<unsigned>(GLEW_OK));
    DebugMessage received;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback before the inserting call returns, so received can be
    // checked on the next line without waiting.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(&RecordDebugMessage, &received);
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 4711, GL_DEBUG_SEVERITY_NOTIFICATION, -1,
                         "view resized");
    EXPECT_EQ(received.id, 4711u);
    EXPECT_EQ(received.text, "view resized");
    // The context lives until TearDown, but received is local, so the callback is removed before
    // the test returns.
    glDebugMessageCallback(nullptr, nullptr);
    glDisable(GL_DEBUG_OUTPUT);
}
