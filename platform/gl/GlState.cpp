/*
 * Holds the state behind the GL module: the one EGL connection with its pixel formats, the tables
 * of contexts, pbuffers and windows, and each thread's current context. The connection starts on
 * first use without any window system, so windows are given pbuffer surfaces to draw into. Callers
 * turn a DC into a window or pbuffer with TargetOfDcUnlocked while holding the tables' lock. When
 * a window is destroyed, ForgetWindow takes that lock itself, detaches the contexts drawing there
 * and frees the surface.
 */
#include "platform/gl/GlState.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowDestroyListeners.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::gl::EglConnection;
using platform::gl::PixelFormatEntry;

// The sizes are matched exactly against the EGL configs. `window` and `doubleBuffer` are not
// matched; they are copied into the resulting format entry.
struct FormatWish {
    bool window;
    int red, green, blue, alpha, depth, stencil;
    bool doubleBuffer;
};

// The formats offered, in their numbering. Windows draw into pbuffer surfaces as well, so every
// config must offer pbuffers.
constexpr FormatWish kWishes[] = {
    {true, 8, 8, 8, 8, 24, 8, true},
    {true, 5, 6, 5, 0, 16, 0, true},
    {false, 8, 8, 8, 8, 0, 0, false},
};

// Yields 0 when EGL rejects the query, so a config that cannot report its surface types counts as
// offering none.
EGLint Attribute(EGLDisplay display, EGLConfig config, EGLint name)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

// Takes the first config, in the order EGL listed them, whose sizes all equal the wish. More is
// not accepted: a wish for depth 16 passes over a config with depth 24. `entry` is left alone when
// nothing fits.
bool FindConfig(EGLDisplay display, const std::vector<EGLConfig>& configs, const FormatWish& wish,
                PixelFormatEntry& entry)
{
    for (EGLConfig config : configs) {
        // Only configs that can back a pbuffer and run desktop GL are considered, which is why the
        // entry below sets its pbuffer flag to true outright.
        if ((Attribute(display, config, EGL_SURFACE_TYPE) & EGL_PBUFFER_BIT) == 0
            || (Attribute(display, config, EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) == 0)
            continue;
        const int red = Attribute(display, config, EGL_RED_SIZE);
        const int green = Attribute(display, config, EGL_GREEN_SIZE);
        const int blue = Attribute(display, config, EGL_BLUE_SIZE);
        const int alpha = Attribute(display, config, EGL_ALPHA_SIZE);
        const int depth = Attribute(display, config, EGL_DEPTH_SIZE);
        const int stencil = Attribute(display, config, EGL_STENCIL_SIZE);
        if (red != wish.red || green != wish.green || blue != wish.blue || alpha != wish.alpha || depth != wish.depth
            || stencil != wish.stencil)
            continue;
        entry = PixelFormatEntry{wish.window, true, wish.doubleBuffer, red, green, blue, alpha, depth, stencil,
                                 config, Attribute(display, config, EGL_MAX_PBUFFER_WIDTH),
                                 Attribute(display, config, EGL_MAX_PBUFFER_HEIGHT)};
        return true;
    }
    return false;
}

// Keeps a failure that repeats with every frame from flooding stderr. The same call failing with a
// different error still gets its own line.
void LogOnce(const char* call, EGLint error)
{
    static std::mutex lock;   // Guards logged.
    // Allocated and never freed, so calls made late in process exit still find it.
    static std::set<std::pair<std::string, EGLint>>& logged = *new std::set<std::pair<std::string, EGLint>>;
    {
        std::lock_guard guard(lock);
        if (!logged.emplace(call, error).second)
            return;
    }
    std::fprintf(stderr, "OpenGL: %s failed with EGL error 0x%04X\n", call, static_cast<unsigned>(error));
}

// Null when the display cannot start; a display that started stays for the process.
EglConnection* Start()
{
    // An extension function, so it has to be looked up at run time and may be missing.
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        std::fprintf(stderr, "OpenGL: EGL has no eglGetPlatformDisplayEXT\n");
        return nullptr;
    }
    // The surfaceless platform needs no display server; it offers no window surfaces, hence the
    // pbuffers.
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        LogOnce("eglGetPlatformDisplayEXT", eglGetError());
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
        LogOnce("eglInitialize", eglGetError());
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        LogOnce("eglBindAPI", eglGetError());
        return nullptr;
    }
    EGLint count = 0;
    // Asks for the number first, then fetches that many. The second call writes back how many it
    // really delivered, and the list is cut to that.
    eglGetConfigs(display, nullptr, 0, &count);
    std::vector<EGLConfig> configs(static_cast<std::size_t>(std::max(count, 0)));
    eglGetConfigs(display, configs.data(), count, &count);
    configs.resize(static_cast<std::size_t>(std::max(count, 0)));
    auto connection = std::make_unique<EglConnection>();
    connection->display = display;
    for (const FormatWish& wish : kWishes) {
        PixelFormatEntry entry{};
        // One missing format gives up the whole connection. Skipping it would shift the numbers of
        // the formats after it, since format n is found at n - 1.
        if (!FindConfig(display, configs, wish, entry)) {
            std::fprintf(stderr, "OpenGL: no EGL config of %d%d%d%d depth %d stencil %d\n", wish.red, wish.green,
                         wish.blue, wish.alpha, wish.depth, wish.stencil);
            return nullptr;
        }
        connection->formats.push_back(entry);
    }
    // The first context of the share group, so it has none to share with. wglCreateContext passes
    // it as the share context for every later one.
    connection->root = eglCreateContext(display, connection->formats.front().config, EGL_NO_CONTEXT, nullptr);
    if (connection->root == EGL_NO_CONTEXT) {
        LogOnce("eglCreateContext", eglGetError());
        return nullptr;
    }
    // Lives for the rest of the process, like the layer's other tables.
    return connection.release();
}

// The calling thread's current context. A thread that ends with one current lets it go, so
// that another thread can make it current or delete it.
struct CurrentOfThread {
    platform::gl::HandleValue context = 0;
    HDC dc = nullptr;

    // Runs when the thread ends. A thread that has no context current leaves at once, without
    // touching the tables or starting EGL.
    ~CurrentOfThread()
    {
        if (context == 0)
            return;
        platform::gl::GlTables& tables = platform::gl::Tables();
        std::lock_guard guard(tables.lock);
        if (const auto record = tables.contexts.find(context); record != tables.contexts.end())
            record->second.LetGo();
        // Still under the lock: the record already reads as free, but no other thread can claim
        // the context through wglMakeCurrent until EGL has let it go too.
        if (const EglConnection* connection = platform::gl::Connection())
            eglMakeCurrent(connection->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
};

// One instance per thread, so reading it takes no lock.
thread_local CurrentOfThread t_current;

}

// Threads that call at the same time wait for a single start. A failed start is kept as well: null
// is returned from then on, with no second try.
const EglConnection* platform::gl::Connection()
{
    static const EglConnection* const connection = Start();
    return connection;
}

// With three formats, 1 to 3 are valid and 3 reads element 2; 0 and 4 yield null. The pointer
// stays good because the list does not change after the start.
const PixelFormatEntry* platform::gl::FormatAt(int index)
{
    const EglConnection* connection = Connection();
    if (connection == nullptr || index < 1 || index > static_cast<int>(connection->formats.size()))
        return nullptr;
    return &connection->formats[static_cast<std::size_t>(index - 1)];
}

// Call it directly after the EGL call that failed and on the same thread: eglGetError reports on
// the thread's latest EGL call and clears the error as it is read.
void platform::gl::SetLastErrorFromEgl(const char* call)
{
    const EGLint error = eglGetError();
    LogOnce(call, error);
    switch (error) {
    case EGL_BAD_ALLOC:
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        break;
    // EGL reports this when, for example, a context is current on another thread, the case the WGL
    // calls answer with the same code.
    case EGL_BAD_ACCESS:
        SetLastError(ERROR_BUSY);
        break;
    case EGL_BAD_CONFIG:
    case EGL_BAD_MATCH:
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        break;
    case EGL_BAD_CONTEXT:
    case EGL_BAD_SURFACE:
    case EGL_BAD_DISPLAY:
    case EGL_BAD_NATIVE_WINDOW:
    case EGL_BAD_NATIVE_PIXMAP:
    case EGL_BAD_CURRENT_SURFACE:
        SetLastError(ERROR_INVALID_HANDLE);
        break;
    case EGL_BAD_PARAMETER:
    case EGL_BAD_ATTRIBUTE:
        SetLastError(ERROR_INVALID_PARAMETER);
        break;
    case EGL_NOT_INITIALIZED:
        SetLastError(ERROR_NOT_SUPPORTED);
        break;
    // Also reached when EGL has no error pending, so a failed call still leaves a last error
    // behind.
    default:
        SetLastError(ERROR_GEN_FAILURE);
        break;
    }
}

// Needs a working connection, which anyone holding an entry from FormatAt has. The caller owns the
// surface and must destroy it.
platform::gl::EglHandle platform::gl::MakePbufferSurface(const PixelFormatEntry& format, int width, int height)
{
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(Connection()->display, format.config, attributes);
    if (surface == EGL_NO_SURFACE)
        SetLastErrorFromEgl("eglCreatePbufferSurface");
    return surface;
}

// Never destroyed, because the clean-up of an ending thread and the window listener may still use
// it late in the process.
platform::gl::GlTables& platform::gl::Tables()
{
    static GlTables& tables = *new GlTables;
    return tables;
}

platform::gl::HandleValue platform::gl::CurrentContextOfThread()
{
    return t_current.context;
}

HDC platform::gl::CurrentDcOfThread()
{
    return t_current.dc;
}

// Changes only the thread's side. The caller must bring the context's record in line, as
// wglMakeCurrent does under the tables' lock.
void platform::gl::SetCurrentOfThread(HandleValue context, HDC dc)
{
    t_current.context = context;
    t_current.dc = dc;
}

// The caller must hold tables.lock, which is not recursive, so it cannot be taken again here.
// `target` is written only on success.
bool platform::gl::TargetOfDcUnlocked(GlTables& tables, HDC dc, DcTarget& target)
{
    if (dc == nullptr)
        return false;
    // Pbuffer DCs are tried first. One whose pbuffer is no longer in the table is refused and not
    // looked up as a window DC.
    if (const auto pbufferDc = tables.pbufferDcs.find(dc); pbufferDc != tables.pbufferDcs.end()) {
        const auto pbuffer = tables.pbuffers.find(pbufferDc->second);
        if (pbuffer == tables.pbuffers.end())
            return false;
        target = DcTarget{nullptr, pbuffer->first, pbuffer->second.format};
        return true;
    }
    // The window manager's table of DCs has its own lock, taken inside ours; it never calls
    // back into this module.
    const HWND window = WindowFromDC(dc);
    if (window == nullptr)
        return false;
    const auto format = tables.windowFormats.find(window);
    // A window without a format still succeeds, with format 0. The callers decide:
    // wglCreateContext refuses 0, and wglMakeCurrent refuses any format that differs from the
    // context's.
    target = DcTarget{window, 0, format != tables.windowFormats.end() ? format->second : 0};
    return true;
}

void platform::gl::ForgetWindow(HWND window)
{
    const EglConnection* connection = Connection();
    if (connection == nullptr)
        return;
    EGLSurface surface = EGL_NO_SURFACE;
    GlTables& tables = Tables();
    {
        std::lock_guard guard(tables.lock);
        // Comes before the drawable lookup because a window can have a format without ever having
        // been drawn to.
        tables.windowFormats.erase(window);
        const auto drawable = tables.drawables.find(window);
        if (drawable == tables.drawables.end())
            return;
        surface = drawable->second.surface;
        tables.drawables.erase(drawable);
        // Several contexts, on different threads, may be drawing to the one window, so all of them
        // are checked.
        for (auto& [handle, context] : tables.contexts) {
            if (context.window != window)
                continue;
            // The context stays current, drawing nowhere, until its next make-current.
            if (context.thread == GetCurrentThreadId())
                eglMakeCurrent(connection->display, EGL_NO_SURFACE, EGL_NO_SURFACE, context.context);
            context.window = nullptr;
            context.surface = nullptr;
        }
    }
    // A surface still current on another thread goes when that thread lets it go.
    if (eglDestroySurface(connection->display, surface) != EGL_TRUE)
        SetLastErrorFromEgl("eglDestroySurface");
}

void platform::gl::ListenForWindowDestruction()
{
    // Registers the listener once however often this is called, so a destroyed window is not
    // handled twice.
    static std::once_flag once;
    std::call_once(once, [] { AddWindowDestroyListener(&ForgetWindow); });
}

std::size_t platform::gl::CountWindowDrawables()
{
    GlTables& tables = Tables();
    std::lock_guard guard(tables.lock);
    return tables.drawables.size();
}
