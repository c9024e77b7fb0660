// Indicators drawn into an OpenGL view: a pbuffer of the headless host, whose pixels must match
// what the same indicator gives on a memory DC, and whose GL state must read back as it was.
#include "platform/display/DisplayHeadless.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/Pbuffer.h"
#include "platform/gl/PixelFormat.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/dialogs/animate/IndicatorTestSupport.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace indicatortest {

namespace {

// Checks indicator drawing in a real GL context by comparing pixels and state, with no stored
// reference pictures. The fixture builds a chain of window, window context, pbuffer and pbuffer
// context, and takes it down in reverse. A test calls PrepareView for a known background and
// state, takes a GlStateRecord where state matters, lets the indicator draw through DrawGL, and
// then reads the result with ViewPixels. That result is held against a memory DC, against the same
// wheel without a percentage, or against an earlier drawing by the same indicator. PrepareView
// must come before each drawing to be compared, because it also clears what the previous one left.
constexpr int kView = 160;
// The view's background: (0.2, 0.4, 0.6) as bytes.
constexpr COLORREF kViewColour = RGB(51, 102, 153);

// A hidden window's context gives the pbuffer extensions; the 160 x 160 pbuffer's own context
// is current during the test.
class IndicatorsInGL : public Indicators {
protected:
    // Each step needs the handle made by the one before, so a failed ASSERT leaves the rest of the
    // members null. GoogleTest still runs TearDown after such a failure, which is why TearDown
    // tests each handle before releasing it.
    void SetUp() override
    {
        Indicators::SetUp();
        m_host = platform::UseHeadlessDisplay({{{0, 0, 400, 300}, {0, 0, 400, 300}, true}});
        ASSERT_TRUE(m_host);
        const LPCWSTR windowClass = qvtest::WindowClassOnce(L"QvIndicatorGlHost", DefWindowProcW);
        m_window = CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
        m_windowDc = GetDC(m_window);
        // This format serves only the hidden window. A window DC must have a pixel format before
        // wglCreateContext accepts it, and the pbuffer's format is chosen separately further down.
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
        ASSERT_TRUE(SetPixelFormat(m_windowDc, format, &request));
        m_windowContext = wglCreateContext(m_windowDc);
        ASSERT_NE(m_windowContext, nullptr);
        ASSERT_TRUE(wglMakeCurrent(m_windowDc, m_windowContext));

        // wglGetProcAddress finds extension functions only while a context is current, so these
        // lookups must follow the wglMakeCurrent on the window's context.
        const auto choose =
            reinterpret_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(wglGetProcAddress("wglChoosePixelFormatARB"));
        const auto create = reinterpret_cast<PFNWGLCREATEPBUFFERARBPROC>(wglGetProcAddress("wglCreatePbufferARB"));
        const auto getDc = reinterpret_cast<PFNWGLGETPBUFFERDCARBPROC>(wglGetProcAddress("wglGetPbufferDCARB"));
        m_releaseDc = reinterpret_cast<PFNWGLRELEASEPBUFFERDCARBPROC>(wglGetProcAddress("wglReleasePbufferDCARB"));
        m_destroy = reinterpret_cast<PFNWGLDESTROYPBUFFERARBPROC>(wglGetProcAddress("wglDestroyPbufferARB"));
        ASSERT_TRUE(choose && create && getDc && m_releaseDc && m_destroy);
        // Name and value pairs, closed by a single 0. The pbuffer is single-buffered, so drawing
        // lands in the buffer that glReadPixels reads by default and no swap is needed before
        // ViewPixels.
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
        // The call can succeed and still match nothing, so `chosen` means something only once
        // `count` is known to be 1.
        int chosen = 0;
        UINT count = 0;
        ASSERT_TRUE(choose(m_windowDc, attributes, nullptr, 1, &chosen, &count));
        ASSERT_EQ(count, 1u);
        // Just the terminator: the pbuffer is created with no optional attributes.
        const int none[] = {0};
        m_pbuffer = create(m_windowDc, chosen, kView, kView, none);
        ASSERT_NE(m_pbuffer, nullptr);
        m_pbufferDc = getDc(m_pbuffer);
        ASSERT_NE(m_pbufferDc, nullptr);
        // The pbuffer's DC already carries the format the pbuffer was created with, so there is no
        // SetPixelFormat here as there was for the window.
        m_pbufferContext = wglCreateContext(m_pbufferDc);
        ASSERT_NE(m_pbufferContext, nullptr);
        // From here on GL calls go to the pbuffer. The window's context stays alive but is no
        // longer current.
        ASSERT_TRUE(wglMakeCurrent(m_pbufferDc, m_pbufferContext));
    }

    // Must cope with a SetUp that stopped at any step. The lists are deleted first, as that needs
    // a current context; then no context is current, and each context goes before the DC it was
    // made for.
    void TearDown() override
    {
        // The percentage's glyph lists live at a fixed base in the lists every context shares,
        // remade in place by whichever indicator draws next; the test gives them back itself.
        if (wglGetCurrentContext() != nullptr)
            glDeleteLists(1000, 256);
        wglMakeCurrent(nullptr, nullptr);
        if (m_pbufferContext != nullptr)
            wglDeleteContext(m_pbufferContext);
        // A non-null pbuffer implies that both function pointers were found, since SetUp asserts
        // them before it creates the pbuffer.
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
        // The headless host of this fixture is replaced only after its window is destroyed, and
        // the base class is torn down last, the reverse of SetUp.
        const auto standard = std::make_shared<platform::DisplayHeadless>();
        platform::InstallDisplayHost(standard);
        standard->ApplyScreenFormat();
        Indicators::TearDown();
    }

    // A view whose projection is not the identity, with state the indicator must leave alone.
    static void PrepareView()
    {
        glViewport(0, 0, kView, kView);
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Eight units across and four up the 160 pixels give 20 pixels per unit in x and 40 in y.
        // An indicator that placed itself with the view's own matrices instead of pixel
        // coordinates would come out shifted and stretched.
        glOrtho(-3.0, 5.0, -2.0, 2.0, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0.5, 0.25, 1.0);
        // Depth test, colour, list base and unpack alignment all get values other than GL's
        // defaults, so code that resets them to the defaults instead of restoring them is noticed.
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        glListBase(7);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        // Has to come after the matrices, which transform it: the origin moves to (0.5, 0.25) and
        // lands at window position x = 3.5 / 8 * 160 = 70, y = 2.25 / 4 * 160 = 90 from the
        // bottom.
        glRasterPos2d(0.0, 0.0);
    }

    // The view's pixels top row first, as GDI counts rows.
    static std::vector<std::array<int, 3>> ViewPixels()
    {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(kView * kView * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kView, kView, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<std::array<int, 3>> pixels(static_cast<std::size_t>(kView * kView));
        for (int y = 0; y < kView; ++y)
            for (int x = 0; x < kView; ++x) {
                // glReadPixels delivers the bottom row first, so y = 0 takes row 159, at byte 159
                // * 160 * 4 = 101760. Alpha is dropped, as a COLORREF has none to compare with.
                const unsigned char* pixel = &bytes[static_cast<std::size_t>(((kView - 1 - y) * kView + x) * 4)];
                pixels[static_cast<std::size_t>(y * kView + x)] = {pixel[0], pixel[1], pixel[2]};
            }
        return pixels;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_window = nullptr;
    HDC m_windowDc = nullptr;
    HGLRC m_windowContext = nullptr;
    // Kept from SetUp because TearDown calls them when no context is current any more, too late to
    // look them up.
    PFNWGLRELEASEPBUFFERDCARBPROC m_releaseDc = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC m_destroy = nullptr;
    HPBUFFERARB m_pbuffer = nullptr;
    HDC m_pbufferDc = nullptr;
    HGLRC m_pbufferContext = nullptr;
};

// What DrawGL may touch, read back before and after.
struct GlStateRecord {
    GLboolean depthTest = GL_FALSE;
    GLboolean blend = GL_FALSE;
    GLboolean texture = GL_FALSE;
    GLint blendSource = 0;
    GLint blendDestination = 0;
    GLint listBase = 0;
    GLint unpackAlignment = 0;
    std::array<GLfloat, 4> colour{};
    std::array<GLfloat, 4> rasterPosition{};
    std::array<GLdouble, 16> model{};
    std::array<GLdouble, 16> projection{};
    std::array<GLint, 4> viewport{};

    // Only queries the current context, so it can be called between drawing steps without
    // disturbing them. State that is not listed here is not checked by the tests.
    static GlStateRecord Read()
    {
        GlStateRecord state;
        state.depthTest = glIsEnabled(GL_DEPTH_TEST);
        state.blend = glIsEnabled(GL_BLEND);
        state.texture = glIsEnabled(GL_TEXTURE_2D);
        glGetIntegerv(GL_BLEND_SRC, &state.blendSource);
        glGetIntegerv(GL_BLEND_DST, &state.blendDestination);
        glGetIntegerv(GL_LIST_BASE, &state.listBase);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &state.unpackAlignment);
        glGetFloatv(GL_CURRENT_COLOR, state.colour.data());
        glGetFloatv(GL_CURRENT_RASTER_POSITION, state.rasterPosition.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, state.model.data());
        glGetDoublev(GL_PROJECTION_MATRIX, state.projection.data());
        glGetIntegerv(GL_VIEWPORT, state.viewport.data());
        return state;
    }
    // Compares every member exactly, floating-point values included: a matrix or raster position
    // that returns only approximately counts as changed.
    bool operator==(const GlStateRecord&) const = default;
};

}

// Draws the same indicator object at the same frame by both routes, so a difference can come only
// from the route and not from the indicator's state.
TEST_F(IndicatorsInGL, FrameMatchesTheMemoryDcAndTheStateIsKept)
{
    const struct {
        const char* name;
        CRect rect;
        int frame;
        Animate::Kind kind;
    } cases[] = {
        {"wheel inside the view", CRect(10, 20, 74, 84), 3, Animate::Kind::Waiting},
        {"wheel on the left edge", CRect(0, 5, 64, 69), 7, Animate::Kind::Waiting},
        {"failed sign", CRect(30, 30, 94, 94), 0, Animate::Kind::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareView();
        const GlStateRecord before = GlStateRecord::Read();
        Animate::Bitmap indicator(c.kind, c.kind == Animate::Kind::Waiting ? Animate::CWaiting::kFrames : 1);
        indicator.SetFrame(c.frame);
        indicator.DrawGL(nullptr, c.rect);
        // The error flag lasts until it is read, so this also catches an error raised by
        // PrepareView or by reading the state.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(GlStateRecord::Read() == before);

        // A new surface for each case, in the view's background colour, because translucent parts
        // of the indicator mix with what lies beneath them.
        mfctest::SurfaceDC expected(kView, kView, kViewColour);
        indicator.Draw(&expected.dc, c.rect);
        const std::vector<std::array<int, 3>> drawn = ViewPixels();
        int worst = 0;
        int changed = 0;
        for (int y = 0; y < kView; ++y)
            for (int x = 0; x < kView; ++x) {
                const COLORREF want = expected.surface.At(x, y);
                const std::array<int, 3>& got = drawn[static_cast<std::size_t>(y * kView + x)];
                // Keeps the largest difference of any channel at any pixel; a limit of 1 leaves
                // room for rounding in the blending but not for a shift by a pixel.
                worst = std::max({worst, std::abs(got[0] - GetRValue(want)), std::abs(got[1] - GetGValue(want)),
                                  std::abs(got[2] - GetBValue(want))});
                // Counts on the memory DC's picture only. Together with the limit on `worst` this
                // covers the view too: without it, two empty pictures would agree and pass. Each
                // rectangle is 64 x 64, 4096 pixels, of which more than 1000 must change.
                changed += want != kViewColour ? 1 : 0;
            }
        EXPECT_LE(worst, 1);
        // Something was drawn at all.
        EXPECT_GT(changed, 1000);
    }
}

// The text is isolated by drawing the wheel twice at the same frame, without and with progress,
// and looking at the pixels that differ. The rectangles sit on either side of the limit: 119 x 150
// must show no text, while 140 x 120, with a smaller side of exactly 120, must.
TEST_F(IndicatorsInGL, PercentageIsDrawnWithGlyphListsOnLargeIndicators)
{
    const Animate::Progress progress{1, 2};
    const struct {
        const char* name;
        CRect rect;
        bool drawn;
    } cases[] = {
        {"smaller side 119", CRect(0, 0, 119, 150), false},
        {"smaller side 120", CRect(10, 10, 150, 130), true},
        {"another size: the glyphs made again", CRect(0, 0, 160, 160), true},
    };
    Animate::CWaiting wheel({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrepareView();
        wheel.DrawGL(nullptr, c.rect);
        const std::vector<std::array<int, 3>> plain = ViewPixels();
        PrepareView();
        const GlStateRecord before = GlStateRecord::Read();
        wheel.DrawGL(nullptr, c.rect, &progress);
        EXPECT_TRUE(GlStateRecord::Read() == before);
        const std::vector<std::array<int, 3>> labelled = ViewPixels();
        int white = 0;
        // A pixel counts only if it is pure white now and was something else before, so white that
        // belongs to the wheel itself is left out.
        for (std::size_t i = 0; i < plain.size(); ++i)
            white += labelled[i] != plain[i] && labelled[i] == std::array<int, 3>{255, 255, 255} ? 1 : 0;
        EXPECT_EQ(white > 0, c.drawn) << white << " pixels turned white";
    }
    // Lists are numbered from 1000 by character code, so the '5' of 50 percent is list 1000 + 53 =
    // 1053, within the 256 that TearDown deletes.
    EXPECT_EQ(glIsList(1000 + '5'), static_cast<GLboolean>(GL_TRUE));
}

// The glyph lists are the context's, not an indicator's: another indicator's size, or a context
// without the lists, must not change the text an indicator draws.
TEST_F(IndicatorsInGL, PercentageKeepsItsFontAcrossIndicatorsAndContexts)
{
    const Animate::Progress progress{1, 2};
    const CRect small(20, 20, 140, 140);
    const CRect large(0, 0, 160, 160);
    Animate::CWaiting first({});
    Animate::CWaiting second({});
    // Clears the view first, so whatever a `between` step painted is gone and only its effect on
    // the glyph lists can show.
    const auto drawFirst = [&] {
        PrepareView();
        first.DrawGL(nullptr, small, &progress);
        return ViewPixels();
    };
    const std::vector<std::array<int, 3>> alone = drawFirst();

    const struct {
        const char* name;
        std::function<void()> between;
    } cases[] = {
        {"a larger indicator drew its text", [&] { second.DrawGL(nullptr, large, &progress); }},
        {"the context lost its lists", [] { glDeleteLists(1000, 256); }},
    };
    // Each round ends with `first` drawing again, so the second case starts with that indicator's
    // own glyphs in place and then takes them away. Equality is exact because both pictures come
    // from the same GL route.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.between();
        EXPECT_TRUE(drawFirst() == alone);
    }

    // Both sizes side by side, as the view shows them.
    PrepareView();
    second.DrawGL(nullptr, large, &progress);
    const std::vector<std::array<int, 3>> larger = ViewPixels();
    // Twice the view's width: the 120-pixel indicator fills the left half from x = 0, the
    // 160-pixel one the right half from x = 160. This picture is for looking at; nothing is
    // asserted on it.
    mfctest::SurfaceDC shot(2 * kView, kView);
    for (int y = 0; y < kView; ++y)
        for (int x = 0; x < kView; ++x)
            for (const auto& [offset, pixels] : {std::pair{0, &alone}, std::pair{kView, &larger}}) {
                const std::array<int, 3>& pixel = (*pixels)[static_cast<std::size_t>(y * kView + x)];
                SetPixel(shot.surface.Dc(), offset + x, y, RGB(pixel[0], pixel[1], pixel[2]));
            }
    mfctest::SaveWhenAsked(shot, "indicator-gl-percent.png");
}
}
