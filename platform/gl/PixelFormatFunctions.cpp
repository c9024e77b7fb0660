#include "platform/gl/PixelFormat.h"

#include "platform/base/LastError.h"
#include "platform/gl/GlState.h"
#include "platform/window/PaintFunctions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using platform::gl::PixelFormatEntry;

DWORD FlagsOf(const PixelFormatEntry& format)
{
    DWORD flags = PFD_SUPPORT_OPENGL;
    if (format.window)
        flags |= PFD_DRAW_TO_WINDOW | PFD_SUPPORT_COMPOSITION;
    if (format.doubleBuffer)
        flags |= PFD_DOUBLEBUFFER | PFD_SWAP_COPY;
    return flags;
}

// A window DC or a pbuffer DC; ERROR_INVALID_PARAMETER for any other.
bool IsGlDc(HDC dc)
{
    platform::gl::GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    platform::gl::DcTarget target;
    if (platform::gl::TargetOfDcUnlocked(tables, dc, target))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// How far a size is from the one asked for: fewer bits cost more than as many bits more.
long Distance(int have, int want)
{
    return have >= want ? have - want : 3L * (want - have);
}

}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request)
{
    if (request == nullptr || request->nSize != sizeof(PIXELFORMATDESCRIPTOR) || request->nVersion != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!IsGlDc(dc))
        return 0;
    const platform::gl::EglConnection* connection = platform::gl::Connection();
    if (connection == nullptr || request->iPixelType != PFD_TYPE_RGBA) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    DWORD required = request->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI
                                         | PFD_SUPPORT_OPENGL | PFD_STEREO | PFD_DOUBLEBUFFER);
    if ((request->dwFlags & PFD_DOUBLEBUFFER_DONTCARE) != 0)
        required &= ~PFD_DOUBLEBUFFER;
    if ((request->dwFlags & PFD_STEREO_DONTCARE) != 0)
        required &= ~PFD_STEREO;
    const bool anyDepth = (request->dwFlags & PFD_DEPTH_DONTCARE) != 0;
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < connection->formats.size(); ++i) {
        const PixelFormatEntry& format = connection->formats[i];
        if ((FlagsOf(format) & required) != required)
            continue;
        long distance = Distance(format.red + format.green + format.blue, request->cColorBits)
                        + Distance(format.alpha, request->cAlphaBits) + Distance(format.stencil, request->cStencilBits);
        if (!anyDepth)
            distance += Distance(format.depth, request->cDepthBits);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i) + 1;
        }
    }
    if (best == 0)
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return best;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor)
{
    if (!IsGlDc(dc))
        return 0;
    const platform::gl::EglConnection* connection = platform::gl::Connection();
    if (connection == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    const int count = static_cast<int>(connection->formats.size());
    if (descriptor == nullptr)
        return count;
    const PixelFormatEntry* entry = platform::gl::FormatAt(format);
    if (entry == nullptr) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    PIXELFORMATDESCRIPTOR filled{};
    filled.nSize = sizeof filled;
    filled.nVersion = 1;
    filled.dwFlags = FlagsOf(*entry);
    filled.iPixelType = PFD_TYPE_RGBA;
    filled.cColorBits = static_cast<BYTE>(entry->red + entry->green + entry->blue);
    filled.cRedBits = static_cast<BYTE>(entry->red);
    filled.cGreenBits = static_cast<BYTE>(entry->green);
    filled.cBlueBits = static_cast<BYTE>(entry->blue);
    filled.cAlphaBits = static_cast<BYTE>(entry->alpha);
    // Blue in the lowest bits, as the pixels read back into device-independent bitmaps lie.
    filled.cBlueShift = 0;
    filled.cGreenShift = static_cast<BYTE>(entry->blue);
    filled.cRedShift = static_cast<BYTE>(entry->blue + entry->green);
    filled.cAlphaShift = static_cast<BYTE>(entry->alpha != 0 ? entry->blue + entry->green + entry->red : 0);
    filled.cDepthBits = static_cast<BYTE>(entry->depth);
    filled.cStencilBits = static_cast<BYTE>(entry->stencil);
    filled.iLayerType = PFD_MAIN_PLANE;
    std::memcpy(descriptor, &filled, std::min<std::size_t>(size, sizeof filled));
    return count;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    const HWND window = WindowFromDC(dc);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PixelFormatEntry* entry = platform::gl::FormatAt(format);
    if (entry == nullptr || !entry->window) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    platform::gl::ListenForWindowDestruction();
    platform::gl::GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    const auto [existing, added] = tables.windowFormats.emplace(window, format);
    if (!added && existing->second != format) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    return TRUE;
}
