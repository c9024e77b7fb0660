#pragma once
// What the 3D views would give the MIP guide, as the guide's tests and benchmark register it: a
// figure of a few triangles (a box whose faces turn counter-clockwise seen from outside) and
// frame buffer objects made with GL's own frame buffer calls. The GL entry points come from the
// platform's wglGetProcAddress: the test programs are built in unity batches, where GLEW's header
// cannot follow GL's.
#include "platform/gl/GlContext.h"
#include "views/neighbours/ThreeDViews.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace guiderictest {

// The box, in model units: x from -60.5 to 30.5, y (feet to head) from -100.5 to 100.5, z from
// -20.5 to 40.5. Its sides are uneven, so that a picture turned or mirrored shows it elsewhere,
// and at half units, so that in a 300-pixel cell (one pixel a unit) its edges run along pixel
// centres.
struct Box {
    static constexpr double x0 = -60.5, x1 = 30.5;
    static constexpr double y0 = -100.5, y1 = 100.5;
    static constexpr double z0 = -20.5, z1 = 40.5;
};

// Each face as a quad a, b, c, d counter-clockwise seen from outside, drawn as the triangles
// (a, b, c) and (a, c, d): its diagonal runs from a to c.
inline void DrawBox()
{
    using B = Box;
    const double faces[6][4][3] = {
        {{B::x0, B::y0, B::z0}, {B::x1, B::y0, B::z0}, {B::x1, B::y0, B::z1}, {B::x0, B::y0, B::z1}}, // -y (feet)
        {{B::x0, B::y1, B::z0}, {B::x0, B::y1, B::z1}, {B::x1, B::y1, B::z1}, {B::x1, B::y1, B::z0}}, // +y (head)
        {{B::x0, B::y0, B::z0}, {B::x0, B::y0, B::z1}, {B::x0, B::y1, B::z1}, {B::x0, B::y1, B::z0}}, // -x
        {{B::x1, B::y0, B::z0}, {B::x1, B::y1, B::z0}, {B::x1, B::y1, B::z1}, {B::x1, B::y0, B::z1}}, // +x
        {{B::x0, B::y0, B::z0}, {B::x0, B::y1, B::z0}, {B::x1, B::y1, B::z0}, {B::x1, B::y0, B::z0}}, // -z
        {{B::x0, B::y0, B::z1}, {B::x1, B::y0, B::z1}, {B::x1, B::y1, B::z1}, {B::x0, B::y1, B::z1}}, // +z
    };
    glBegin(GL_TRIANGLES);
    for (const auto& face : faces) {
        for (const int corner : {0, 1, 2, 0, 2, 3})
            glVertex3dv(face[corner]);
    }
    glEnd();
}

// GL's frame buffer calls of the current context.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // Null entries when there is no current context.
    static FramebufferCalls OfCurrentContext()
    {
        const auto get = [](auto& entry, const char* name) {
            entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(::wglGetProcAddress(name));
            return entry != nullptr;
        };
        FramebufferCalls calls;
        const bool all = get(calls.genFramebuffers, "glGenFramebuffers") &&
                         get(calls.deleteFramebuffers, "glDeleteFramebuffers") &&
                         get(calls.bindFramebuffer, "glBindFramebuffer") &&
                         get(calls.framebufferTexture2D, "glFramebufferTexture2D") &&
                         get(calls.genRenderbuffers, "glGenRenderbuffers") &&
                         get(calls.deleteRenderbuffers, "glDeleteRenderbuffers") &&
                         get(calls.bindRenderbuffer, "glBindRenderbuffer") &&
                         get(calls.renderbufferStorage, "glRenderbufferStorage") &&
                         get(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
                         get(calls.checkFramebufferStatus, "glCheckFramebufferStatus");
        return all ? calls : FramebufferCalls{};
    }
    bool IsComplete() const { return checkFramebufferStatus != nullptr; }
};

// What the frame buffer objects made so far did: how many live, how many were destroyed while
// another context (or none) was current, and the sizes they were given.
struct FboRecord {
    int live = 0;
    int made = 0;
    int destroyedOutsideTheirContext = 0;
    std::vector<std::pair<int, int>> sizes;
};

// Which of the frame buffer objects fail: none, the first one made (the guide's trial), or every
// one but the first when it is sized (the one the guide keeps).
enum class FboFailure { None, Trial, Kept };

class TestFbo final : public views::IFbo {
public:
    TestFbo(const FramebufferCalls& gl, FboRecord& record, bool fails)
        : m_gl(gl), m_record(record), m_fails(fails), m_context(::wglGetCurrentContext())
    {
        m_gl.genFramebuffers(1, &m_framebuffer);
        ++m_record.live;
        ++m_record.made;
    }
    ~TestFbo() override
    {
        --m_record.live;
        if (m_abandoned)
            return;
        if (::wglGetCurrentContext() != m_context)
            ++m_record.destroyedOutsideTheirContext;
        Free();
        m_gl.deleteFramebuffers(1, &m_framebuffer);
    }
    TestFbo(const TestFbo&) = delete;
    TestFbo& operator=(const TestFbo&) = delete;

    bool SetSize(int width, int height, int colourTextures, unsigned internalFormat) override
    {
        m_record.sizes.emplace_back(width, height);
        Free();
        if (m_fails || width <= 0 || height <= 0 || colourTextures <= 0)
            return false;
        GLint maximum = 0;
        glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &maximum);
        m_textures.resize(static_cast<std::size_t>(std::min(colourTextures, static_cast<int>(maximum))));
        glGenTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        for (std::size_t i = 0; i < m_textures.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, m_textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            m_gl.framebufferTexture2D(GL_FRAMEBUFFER, static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i), GL_TEXTURE_2D,
                                      m_textures[i], 0);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        m_gl.genRenderbuffers(1, &m_depthStencil);
        m_gl.bindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
        m_gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        m_gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        m_gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        m_gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        m_width = width;
        m_height = height;
        return true;
    }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    bool IsComplete() override
    {
        if (m_textures.empty())
            return false;
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        const GLenum status = m_gl.checkFramebufferStatus(GL_FRAMEBUFFER);
        m_gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        return status == GL_FRAMEBUFFER_COMPLETE;
    }
    void Bind() override { m_gl.bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer); }
    void Unbind() override { m_gl.bindFramebuffer(GL_FRAMEBUFFER, 0); }
    unsigned GetColourTexture(int index) const override
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_textures.size() ? m_textures[index] : 0;
    }
    void Abandon() override
    {
        m_abandoned = true;
    }

private:
    void Free()
    {
        if (!m_textures.empty())
            glDeleteTextures(static_cast<GLsizei>(m_textures.size()), m_textures.data());
        m_textures.clear();
        if (m_depthStencil != 0)
            m_gl.deleteRenderbuffers(1, &m_depthStencil);
        m_depthStencil = 0;
        m_width = 0;
        m_height = 0;
    }

    FramebufferCalls m_gl;
    FboRecord& m_record;
    bool m_fails;
    HGLRC m_context;
    bool m_abandoned = false;
    GLuint m_framebuffer = 0;
    GLuint m_depthStencil = 0;
    std::vector<GLuint> m_textures;
    int m_width = 0;
    int m_height = 0;
};

// The 3D views' answers for the guide: the box as the figure (unless `figure` is false) and the
// frame buffer objects (unless `fbos` is false), failing as `fboFailure` says. Registered while
// it lives.
class GuidericFigure final : public views::ThreeDViewStandIn {
public:
    GuidericFigure() : m_override(views::OverrideThreeDViewServices(*this)) {}

    bool HasGuidericFigure() override { return figure; }
    void DrawGuidericFigure(bool lit) override
    {
        ++figureDraws;
        litDraws += lit ? 1 : 0;
        DrawBox();
    }
    std::unique_ptr<views::IFbo> MakeFbo() override
    {
        // The default frame buffer of the context the guide made, as it was made.
        glGetIntegerv(GL_ALPHA_BITS, &contextAlphaBits);
        glGetIntegerv(GL_DEPTH_BITS, &contextDepthBits);
        const FramebufferCalls gl = FramebufferCalls::OfCurrentContext();
        if (!fbos || !gl.IsComplete())
            return nullptr;
        const bool fails = (fboFailure == FboFailure::Trial && fboRecord.made == 0) ||
                           (fboFailure == FboFailure::Kept && fboRecord.made > 0);
        auto fbo = std::make_unique<TestFbo>(gl, fboRecord, fails);
        last = {fbo.get(), ::wglGetCurrentContext(), ::wglGetCurrentDC()};
        return fbo;
    }

    bool figure = true;
    bool fbos = true;
    FboFailure fboFailure = FboFailure::None;
    FboRecord fboRecord;
    int figureDraws = 0;
    int litDraws = 0;
    GLint contextAlphaBits = -1;
    GLint contextDepthBits = -1;
    // The frame buffer object made last, with the context and DC current then; it lives as long as
    // the guide keeps it.
    struct Made {
        TestFbo* fbo = nullptr;
        HGLRC context = nullptr;
        HDC dc = nullptr;
    };
    Made last;

private:
    app::ServiceOverride<views::ThreeDViewServices> m_override;
};

}
