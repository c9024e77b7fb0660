// Indicators in OpenGL views: the frame's pixels and the percentage's glyphs drawn at raster
// positions, so that the view's own projection and state do not matter.
#include "ui/dialogs/animate/Bitmap.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/gl/GlContext.h"
#include "ui/dialogs/animate/BitmapsCache.h"
#include "ui/dialogs/animate/PercentLabel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Animate {

namespace {

constexpr GLuint kGlyphListBase = 1000;
constexpr GLsizei kGlyphCount = 256;

// The view's transformation, read once: window coordinates go back through it to the object
// coordinates that glRasterPos takes.
struct ViewTransform {
    GLint viewport[4] = {};
    GLdouble model[16] = {};
    GLdouble projection[16] = {};

    ViewTransform()
    {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
    }

    // Sets the raster position to (x, y) of the viewport's client pixels, y counted from the
    // top as GDI counts it; false when that position lies outside the view.
    bool SetRasterPosition(double x, double yFromTop) const
    {
        const double windowX = viewport[0] + x;
        const double windowY = viewport[1] + viewport[3] - yFromTop;
        GLdouble objectX = 0;
        GLdouble objectY = 0;
        GLdouble objectZ = 0;
        if (gluUnProject(windowX, windowY, 0.5, model, projection, viewport, &objectX, &objectY, &objectZ) != GL_TRUE)
            return false;
        glRasterPos3d(objectX, objectY, objectZ);
        GLboolean valid = GL_FALSE;
        glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
        return valid == GL_TRUE;
    }
};

// The frame's rows of the strip, bottom row first as glDrawPixels takes them, with the alpha
// taken back out of the colours: GL blends by source alpha, the strip holds premultiplied
// pixels for AlphaBlend.
bool FramePixels(HBITMAP strip, int width, int height, int index, std::vector<std::uint32_t>& pixels)
{
    BITMAP description{};
    if (GetObjectW(strip, sizeof description, &description) != sizeof description || description.bmBits == nullptr ||
        description.bmBitsPixel != 32 || description.bmWidth != width || description.bmHeight < (index + 1) * height)
        return false;
    const auto* bits = static_cast<const std::uint8_t*>(description.bmBits);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = bits + static_cast<std::size_t>(index * height + height - 1 - y) *
                                     static_cast<std::size_t>(description.bmWidthBytes);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + 4 * x;
            const unsigned alpha = pixel[3];
            if (alpha == 0) {
                out[x] = 0;
                continue;
            }
            const auto straight = [alpha](unsigned channel) {
                return std::min(255u, (channel * 255u + alpha / 2) / alpha);
            };
            out[x] = alpha << 24 | straight(pixel[2]) << 16 | straight(pixel[1]) << 8 | straight(pixel[0]);
        }
    }
    return true;
}

// The font the glyph lists were last made from on this thread, and the context they were made
// in. The lists sit at a fixed base in the context, shared by every indicator drawn there: an
// indicator of another size, or another context, needs them made again.
struct GlyphLists {
    HGLRC context = nullptr;
    LONG height = 0;
};
thread_local GlyphLists t_glyphLists;

// Makes the glyph lists from the font selected into `memory` unless the current context holds
// them already; false when they could not be made.
bool UseGlyphLists(HDC memory, LONG height)
{
    const HGLRC context = wglGetCurrentContext();
    // A deleted context's handle may come back for a new one without the lists.
    if (t_glyphLists.context == context && t_glyphLists.height == height && glIsList(kGlyphListBase + '0'))
        return true;
    glDeleteLists(kGlyphListBase, kGlyphCount);
    const bool made = wglUseFontBitmapsW(memory, 0, kGlyphCount, kGlyphListBase) != FALSE;
    t_glyphLists = made ? GlyphLists{context, height} : GlyphLists{};
    return made;
}

}

void Bitmap::DrawGL(CDC* /*dc*/, const CRect& rect, const Progress* progress) const
{
    if (rect.Width() <= 0 || rect.Height() <= 0 || wglGetCurrentContext() == nullptr)
        return;
    const BitmapsCache::Handle strip = BitmapsCache::ForThisThread().Lookup(m_kind, rect, m_frameCount);
    const bool percent = ShowsPercent(rect, progress);
    if (!strip && !percent)
        return;
    const ViewTransform view;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelZoom(1.0f, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);

    std::vector<std::uint32_t> pixels;
    // A position exactly on the view's left edge may be clipped away by rounding.
    const double left = rect.left == 0 ? 0.1 : rect.left;
    if (strip && FramePixels(strip.get(), rect.Width(), rect.Height(), GetFrameIndex(), pixels) &&
        view.SetRasterPosition(left, rect.bottom))
        glDrawPixels(rect.Width(), rect.Height(), GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());

    if (percent) {
        const HFONT font = CreatePercentFont(rect);
        const HDC memory = font != nullptr ? CreateCompatibleDC(nullptr) : nullptr;
        if (memory != nullptr) {
            const HGDIOBJ previous = SelectObject(memory, font);
            const std::wstring text = PercentText(*progress);
            SIZE extent{};
            TEXTMETRICW metrics{};
            if (UseGlyphLists(memory, PercentFontHeight(rect)) &&
                GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &extent) != FALSE &&
                GetTextMetricsW(memory, &metrics) != FALSE) {
                const double x = rect.left + (rect.Width() - extent.cx) / 2;
                const double baseline = rect.top + (rect.Height() - extent.cy) / 2 + metrics.tmAscent;
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                if (view.SetRasterPosition(x, baseline)) {
                    const std::string characters(text.begin(), text.end());
                    glListBase(kGlyphListBase);
                    glCallLists(static_cast<GLsizei>(characters.size()), GL_UNSIGNED_BYTE, characters.data());
                }
            }
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
        if (font != nullptr)
            DeleteObject(font);
    }

    glPopClientAttrib();
    glPopAttrib();
}

}
