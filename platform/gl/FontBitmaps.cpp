// Display lists of characters as GL bitmaps, drawn with the drawing module's text functions.
#include "platform/gl/GlContext.h"

#include "platform/base/BitmapInfo.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "platform/gl/GlState.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A glyph's pixels, one bit a pixel, most significant bit first, bottom row first, rows padded
// to whole bytes (GL_UNPACK_ALIGNMENT 1).
std::vector<GLubyte> Threshold(const std::uint32_t* pixels, int width, int height)
{
    const int rowBytes = (width + 7) / 8;
    std::vector<GLubyte> bits(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // The DIB is top-down; GL's bitmap rows go up.
        const std::uint32_t* row = pixels + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        GLubyte* out = bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes);
        for (int x = 0; x < width; ++x) {
            // White text on black: green carries the ink, whatever the smoothing.
            if (((row[x] >> 8) & 0xFF) >= 0x80)
                out[x / 8] = static_cast<GLubyte>(out[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return bits;
}

}

BOOL wglUseFontBitmapsW(HDC dc, DWORD first, DWORD count, DWORD listBase)
{
    if (platform::gl::CurrentContextOfThread() == 0 || count == 0 || static_cast<LONG>(count) < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    if (memory == nullptr)
        return FALSE;
    // The DC's font when it has one (a pbuffer DC has none: the memory DC's own font then).
    if (const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT); font != nullptr)
        SelectObject(memory, font);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(memory, &metrics) == FALSE) {
        DeleteDC(memory);
        return FALSE;
    }
    const int height = std::max<int>(metrics.tmHeight, 1);
    SetTextColor(memory, RGB(255, 255, 255));
    SetBkMode(memory, TRANSPARENT);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    BOOL result = TRUE;
    for (DWORD i = 0; i < count && result; ++i) {
        const auto character = static_cast<WCHAR>(first + i);
        SIZE extent{};
        GetTextExtentPoint32W(memory, &character, 1, &extent);
        const int width = std::max<int>(extent.cx, 1);
        const BITMAPINFO info = platform::DibInfo(width, -height, 32);
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr) {
            result = FALSE;
            break;
        }
        std::memset(bits, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        TextOutW(memory, 0, 0, &character, 1);
        const std::vector<GLubyte> glyph = Threshold(static_cast<const std::uint32_t*>(bits), width, height);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        glNewList(listBase + i, GL_COMPILE);
        // The raster position sits on the baseline: the glyph's bottom row lies the descent below it.
        glBitmap(width, height, 0.0F, static_cast<GLfloat>(metrics.tmDescent), static_cast<GLfloat>(extent.cx), 0.0F,
                 glyph.data());
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    DeleteDC(memory);
    return result;
}
