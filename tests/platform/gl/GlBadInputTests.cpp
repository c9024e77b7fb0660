// Bad handles, sizes and attribute lists, and windows that go while their context is current.
#include "platform/gl/GlContext.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gl/GlState.h"
#include "platform/gl/Pbuffer.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/platform/gl/GlTestSupport.h"

#include <GL/glew.h>

#include <functional>
#include <string>
#include <thread>

namespace {

using GlBadInput = gltest::GlTest;

// Call it only with a context current: the lookup of a WGL extension yields null without one, as
// the end of the next test shows. A pointer already fetched can still be called after the context
// is released.
template <class Function>
Function Fetch(const char* name)
{
    return reinterpret_cast<Function>(wglGetProcAddress(name));
}

}

// Each refusal is a table row: a lambda that returns true when the call fails, and the error it
// must leave. The handles the rows use are made first, some of them deleted again so that they are
// stale.
TEST_F(GlBadInput, RefusedCallsNameTheirError)
{
    const HWND window = Hidden(16, 16);
    const HGLRC context = ContextOn(window);
    const HDC dc = m_dcs.back();
    const auto choose = Fetch<PFNWGLCHOOSEPIXELFORMATARBPROC>("wglChoosePixelFormatARB");
    const auto create = Fetch<PFNWGLCREATEPBUFFERARBPROC>("wglCreatePbufferARB");
    const auto getDc = Fetch<PFNWGLGETPBUFFERDCARBPROC>("wglGetPbufferDCARB");
    const auto destroy = Fetch<PFNWGLDESTROYPBUFFERARBPROC>("wglDestroyPbufferARB");
    ASSERT_TRUE(choose && create && getDc && destroy);

    const HWND other = Hidden(16, 16);
    const HDC otherDc = GetDC(other);
    m_dcs.push_back(otherDc);
    m_dcWindows.push_back(other);
    // Format 2 differs from the format 1 that ContextOn sets by default, so otherDc also serves
    // the row that pairs a context with a DC of another format.
    ASSERT_TRUE(SetPixelFormat(otherDc, 2, nullptr));
    const HGLRC deleted = wglCreateContext(otherDc);
    ASSERT_TRUE(wglDeleteContext(deleted));
    const HPBUFFERARB destroyed = create(dc, 3, 4, 4, nullptr);
    ASSERT_NE(destroyed, nullptr);
    ASSERT_TRUE(destroy(destroyed));
    const HPBUFFERARB pbuffer = create(dc, 3, 4, 4, nullptr);
    ASSERT_NE(pbuffer, nullptr);
    const HDC pbufferDc = getDc(pbuffer);

    const int unknownAttribute[] = {0x7777, 1, 0};
    // All 130 entries are filled with 65 name and value pairs. The zeros stand only in value
    // places, so no name place holds the terminating zero.
    int unended[2 * 65];
    for (int i = 0; i < 65; ++i) {
        unended[2 * i] = WGL_PBUFFER_LARGEST_ARB;
        unended[2 * i + 1] = 0;
    }
    int format = 0;
    UINT count = 0;
    struct Case {
        const char* what;
        std::function<bool()> call;   // true when the call failed
        DWORD error;
    };
    const Case cases[] = {
        {"make-current of a deleted context", [&] { return !wglMakeCurrent(dc, deleted); }, ERROR_INVALID_HANDLE},
        {"delete of a deleted context", [&] { return !wglDeleteContext(deleted); }, ERROR_INVALID_HANDLE},
        {"a foreign context handle", [&] { return !wglMakeCurrent(dc, reinterpret_cast<HGLRC>(&format)); },
         ERROR_INVALID_HANDLE},
        {"sharing with a deleted context", [&] { return !wglShareLists(context, deleted); }, ERROR_INVALID_HANDLE},
        {"a DC of another format", [&] { return !wglMakeCurrent(otherDc, context); }, ERROR_INVALID_PIXEL_FORMAT},
        {"a context for a window without a format",
         [&] {
             // Hidden appends the new window to m_windows, so back() is the window this DC came
             // from.
             const HDC plain = GetDC(Hidden(4, 4));
             const bool failed = wglCreateContext(plain) == nullptr;
             ReleaseDC(m_windows.back(), plain);
             return failed;
         },
         ERROR_INVALID_PIXEL_FORMAT},
        {"a pbuffer of width 0", [&] { return create(dc, 3, 0, 16, nullptr) == nullptr; }, ERROR_INVALID_DATA},
        {"a pbuffer beyond the largest", [&] { return create(dc, 3, 1 << 20, 16, nullptr) == nullptr; },
         ERROR_INVALID_DATA},
        {"a pbuffer attribute unknown", [&] { return create(dc, 3, 16, 16, unknownAttribute) == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a pbuffer attribute list without its end", [&] { return create(dc, 3, 16, 16, unended) == nullptr; },
         ERROR_INVALID_DATA},
        {"a pbuffer of a format out of range", [&] { return create(dc, 9, 16, 16, nullptr) == nullptr; },
         ERROR_INVALID_PIXEL_FORMAT},
        {"a format attribute unknown", [&] { return !choose(dc, unknownAttribute, nullptr, 1, &format, &count); },
         ERROR_INVALID_PARAMETER},
        {"a destroyed pbuffer", [&] { return getDc(destroyed) == nullptr; }, ERROR_INVALID_HANDLE},
        {"GDI drawing on a pbuffer DC", [&] { return !PatBlt(pbufferDc, 0, 0, 4, 4, BLACKNESS); },
         ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the error left by the row before, so a call that fails without setting one is
        // noticed.
        SetLastError(0);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(GetLastError(), c.error);
    }
    // The refused make-current calls above must leave the earlier context current.
    EXPECT_EQ(wglGetCurrentContext(), context);
    EXPECT_EQ(wglGetProcAddress("wglNoSuchExtensionARB"), nullptr);
    EXPECT_NE(wglGetProcAddress("glGenFramebuffers"), nullptr);
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetProcAddress("wglCreatePbufferARB"), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(destroy(pbuffer));
}

// The context outlives the window it was current on: it stays current with no drawable, accepts GL
// calls, and can then be bound to another window of the same format.
TEST_F(GlBadInput, AWindowDestroyedWhileItsContextIsCurrentLeavesTheContextUsable)
{
    const HWND doomed = Child(TopLevel(64, 64), 0, 0, 32, 32);
    const HGLRC context = ContextOn(doomed);
    // Both vectors are popped together because TearDown pairs them by index; otherwise it would
    // release a DC of a window that is gone.
    m_dcs.pop_back();   // its DC goes with it
    m_dcWindows.pop_back();
    EXPECT_EQ(platform::gl::CountWindowDrawables(), 1u);
    ASSERT_TRUE(DestroyWindow(doomed));
    EXPECT_EQ(platform::gl::CountWindowDrawables(), 0u);
    EXPECT_EQ(wglGetCurrentContext(), context);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);   // draws nowhere

    const HWND next = Hidden(8, 8);
    const HDC dc = GetDC(next);
    m_dcs.push_back(dc);
    m_dcWindows.push_back(next);
    ASSERT_TRUE(SetPixelFormat(dc, 1, nullptr));
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Pixel (7, 7) is the far corner of the 8 x 8 window, so the clear must have reached the new
    // window's full size. Green reads the same in BGRA order.
    EXPECT_EQ(gltest::ReadBgra(7, 7), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST_F(GlBadInput, AThreadThatEndsWithAContextCurrentLetsItGo)
{
    const HWND view = Hidden(8, 8);
    const HGLRC context = ContextOn(view);
    const HDC dc = m_dcs.back();
    // A context can be current on one thread at a time, so this thread has to let go before the
    // other can take it.
    ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
    bool madeCurrent = false;
    // The thread ends without releasing the context. After the join, the make-current below
    // succeeds only if the thread's end released it.
    std::thread([&] { madeCurrent = wglMakeCurrent(dc, context) != FALSE; }).join();
    ASSERT_TRUE(madeCurrent);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gltest::ReadBgra(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
}
