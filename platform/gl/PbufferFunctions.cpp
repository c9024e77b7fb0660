// The WGL extensions: formats chosen by attribute, pbuffers and their DCs, the swap interval and
// the extension string.
#include "platform/gl/Pbuffer.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gl/GlState.h"

#include <EGL/egl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using platform::gl::EglConnection;
using platform::gl::GlTables;
using platform::gl::HandleValue;
using platform::gl::PixelFormatEntry;

// Longer attribute lists are taken as lists that lost their end.
constexpr int kMaxAttributePairs = 64;

// The DC of a pbuffer. It sits in the drawing module's table so that its handle is a DC's, but
// is no drawing surface: GDI calls on it fail as on any handle that names no surface.
class PbufferDc final : public platform::GdiObject {
public:
    DWORD GetType() const override { return OBJ_DC; }
    const void* GetDescription() const override { return &m_nothing; }
    int GetDescriptionSize() const override { return 0; }
    bool IsDeletedByDeleteObject() const override { return false; }

private:
    char m_nothing = 0;
};

struct Requirements {
    std::optional<bool> window, pbuffer, bitmap, openGl, doubleBuffer;
    std::optional<int> acceleration, pixelType;
    int color = 0, red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
};

// False, with the error set, for an unknown attribute or a list without its end.
bool ReadRequirements(const int* attributes, Requirements& out)
{
    if (attributes == nullptr)
        return true;
    for (int pair = 0; pair < kMaxAttributePairs; ++pair) {
        const int name = attributes[2 * pair];
        if (name == 0)
            return true;
        const int value = attributes[2 * pair + 1];
        switch (name) {
        case WGL_DRAW_TO_WINDOW_ARB: out.window = value != 0; break;
        case WGL_DRAW_TO_PBUFFER_ARB: out.pbuffer = value != 0; break;
        case WGL_DRAW_TO_BITMAP_ARB: out.bitmap = value != 0; break;
        case WGL_SUPPORT_OPENGL_ARB: out.openGl = value != 0; break;
        case WGL_DOUBLE_BUFFER_ARB: out.doubleBuffer = value != 0; break;
        case WGL_ACCELERATION_ARB: out.acceleration = value; break;
        case WGL_PIXEL_TYPE_ARB: out.pixelType = value; break;
        case WGL_COLOR_BITS_ARB: out.color = value; break;
        case WGL_RED_BITS_ARB: out.red = value; break;
        case WGL_GREEN_BITS_ARB: out.green = value; break;
        case WGL_BLUE_BITS_ARB: out.blue = value; break;
        case WGL_ALPHA_BITS_ARB: out.alpha = value; break;
        case WGL_DEPTH_BITS_ARB: out.depth = value; break;
        case WGL_STENCIL_BITS_ARB: out.stencil = value; break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
    }
    SetLastError(ERROR_INVALID_DATA);
    return false;
}

// How many bits the format has beyond the minimums; nothing when it does not match.
std::optional<int> Excess(const PixelFormatEntry& format, const Requirements& wanted)
{
    const auto differs = [](const std::optional<bool>& wish, bool have) { return wish && *wish != have; };
    if (differs(wanted.window, format.window) || differs(wanted.pbuffer, format.pbuffer)
        || differs(wanted.bitmap, false) || differs(wanted.openGl, true)
        || differs(wanted.doubleBuffer, format.doubleBuffer))
        return std::nullopt;
    if ((wanted.acceleration && *wanted.acceleration != WGL_FULL_ACCELERATION_ARB)
        || (wanted.pixelType && *wanted.pixelType != WGL_TYPE_RGBA_ARB))
        return std::nullopt;
    const int color = format.red + format.green + format.blue;
    const int have[] = {color, format.red, format.green, format.blue, format.alpha, format.depth, format.stencil};
    const int want[] = {wanted.color, wanted.red, wanted.green, wanted.blue, wanted.alpha, wanted.depth, wanted.stencil};
    int excess = 0;
    for (std::size_t i = 0; i < std::size(have); ++i) {
        if (have[i] < want[i])
            return std::nullopt;
        excess += have[i] - want[i];
    }
    return excess;
}

BOOL ChoosePixelFormatArb(HDC, const int* integers, const FLOAT* floats, UINT most, int* formats, UINT* count)
{
    if (count == nullptr || (formats == nullptr && most > 0) || (floats != nullptr && floats[0] != 0.0F)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Requirements wanted;
    if (!ReadRequirements(integers, wanted))
        return FALSE;
    const EglConnection* connection = platform::gl::Connection();
    std::vector<std::pair<int, int>> matches;   // excess, format
    if (connection != nullptr) {
        for (std::size_t i = 0; i < connection->formats.size(); ++i) {
            if (const auto excess = Excess(connection->formats[i], wanted))
                matches.emplace_back(*excess, static_cast<int>(i) + 1);
        }
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t given = std::min<std::size_t>(most, matches.size());
    for (std::size_t i = 0; i < given; ++i)
        formats[i] = matches[i].second;
    *count = static_cast<UINT>(given);
    return TRUE;
}

HPBUFFERARB CreatePbufferArb(HDC dc, int format, int width, int height, const int* attributes)
{
    const EglConnection* connection = platform::gl::Connection();
    if (connection == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    platform::gl::DcTarget target;
    if (!platform::gl::TargetOfDcUnlocked(tables, dc, target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const PixelFormatEntry* entry = platform::gl::FormatAt(format);
    if (entry == nullptr || !entry->pbuffer) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    bool largest = false;
    if (attributes != nullptr) {
        int pair = 0;
        for (; pair < kMaxAttributePairs && attributes[2 * pair] != 0; ++pair) {
            if (attributes[2 * pair] != WGL_PBUFFER_LARGEST_ARB) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            largest = attributes[2 * pair + 1] != 0;
        }
        if (pair == kMaxAttributePairs) {
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
    }
    if (largest) {
        width = std::min(width, entry->maxPbufferWidth);
        height = std::min(height, entry->maxPbufferHeight);
    }
    if (width <= 0 || height <= 0 || width > entry->maxPbufferWidth || height > entry->maxPbufferHeight) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    EGLSurface surface = platform::gl::MakePbufferSurface(*entry, width, height);
    if (surface == EGL_NO_SURFACE)
        return nullptr;
    const HandleValue handle = tables.nextHandle++;
    tables.pbuffers.emplace(handle, platform::gl::PbufferRecord{surface, format, width, height});
    return reinterpret_cast<HPBUFFERARB>(handle);
}

HDC GetPbufferDcArb(HPBUFFERARB pbuffer)
{
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    const auto record = tables.pbuffers.find(reinterpret_cast<HandleValue>(pbuffer));
    if (record == tables.pbuffers.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (record->second.dc == nullptr) {
        record->second.dc = static_cast<HDC>(platform::InsertGdiObject(std::make_unique<PbufferDc>()));
        tables.pbufferDcs.emplace(record->second.dc, record->first);
    }
    return record->second.dc;
}

void ReleaseDcUnlocked(GlTables& tables, platform::gl::PbufferRecord& pbuffer)
{
    tables.pbufferDcs.erase(pbuffer.dc);
    platform::RemoveGdiObject(pbuffer.dc);
    pbuffer.dc = nullptr;
}

int ReleasePbufferDcArb(HPBUFFERARB pbuffer, HDC dc)
{
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    const auto record = tables.pbuffers.find(reinterpret_cast<HandleValue>(pbuffer));
    if (record == tables.pbuffers.end() || dc == nullptr || record->second.dc != dc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    ReleaseDcUnlocked(tables, record->second);
    return 1;
}

BOOL DestroyPbufferArb(HPBUFFERARB pbuffer)
{
    const EglConnection* connection = platform::gl::Connection();
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    const auto record = tables.pbuffers.find(reinterpret_cast<HandleValue>(pbuffer));
    if (connection == nullptr || record == tables.pbuffers.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (record->second.dc != nullptr)
        ReleaseDcUnlocked(tables, record->second);
    const EGLSurface surface = record->second.surface;
    tables.pbuffers.erase(record);
    for (auto& [handle, context] : tables.contexts) {
        if (context.surface != surface)
            continue;
        // The context stays current, drawing nowhere, until its next make-current.
        if (context.thread == GetCurrentThreadId())
            eglMakeCurrent(connection->display, EGL_NO_SURFACE, EGL_NO_SURFACE, context.context);
        context.surface = nullptr;
    }
    if (eglDestroySurface(connection->display, surface) != EGL_TRUE) {
        platform::gl::SetLastErrorFromEgl("eglDestroySurface");
        return FALSE;
    }
    return TRUE;
}

std::atomic<int> g_swapInterval{1};

BOOL SwapIntervalExt(int interval)
{
    if (interval < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    g_swapInterval = interval;
    return TRUE;
}

const char* GetExtensionsStringArb(HDC)
{
    return "WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_pixel_format WGL_EXT_swap_control";
}

template <class Function>
platform::gl::EntryPoint Entry(Function function)
{
    return reinterpret_cast<platform::gl::EntryPoint>(function);
}

}

platform::gl::EntryPoint platform::gl::ExtensionEntryPoint(const char* name)
{
    struct Named {
        const char* name;
        EntryPoint entry;
    };
    static const Named kExtensions[] = {
        {"wglChoosePixelFormatARB", Entry(static_cast<PFNWGLCHOOSEPIXELFORMATARBPROC>(&ChoosePixelFormatArb))},
        {"wglCreatePbufferARB", Entry(static_cast<PFNWGLCREATEPBUFFERARBPROC>(&CreatePbufferArb))},
        {"wglGetPbufferDCARB", Entry(static_cast<PFNWGLGETPBUFFERDCARBPROC>(&GetPbufferDcArb))},
        {"wglReleasePbufferDCARB", Entry(static_cast<PFNWGLRELEASEPBUFFERDCARBPROC>(&ReleasePbufferDcArb))},
        {"wglDestroyPbufferARB", Entry(static_cast<PFNWGLDESTROYPBUFFERARBPROC>(&DestroyPbufferArb))},
        {"wglSwapIntervalEXT", Entry(static_cast<PFNWGLSWAPINTERVALEXTPROC>(&SwapIntervalExt))},
        {"wglGetExtensionsStringARB", Entry(static_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(&GetExtensionsStringArb))},
    };
    for (const Named& extension : kExtensions) {
        if (std::strcmp(extension.name, name) == 0)
            return extension.entry;
    }
    return nullptr;
}
