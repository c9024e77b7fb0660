/*
 * Implements the WGL context calls and SwapBuffers on top of EGL. wglCreateContext makes an EGL
 * context for the DC's pixel format and files it in the shared tables under a numeric handle;
 * wglMakeCurrent binds it to the DC's pbuffer or to an offscreen surface kept for the DC's window.
 * What is drawn for a window stays offscreen until SwapBuffers reads it back and copies it to the
 * DC. The tables are used under their lock, and two records have to agree: the thread-local
 * current context and the thread noted in the context's own record.
 */
#include "platform/gl/GlContext.h"

#include "platform/base/BitmapInfo.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gl/GlState.h"
#include "platform/window/WindowGeometry.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

using platform::gl::ContextRecord;
using platform::gl::EglConnection;
using platform::gl::GlTables;
using platform::gl::HandleValue;

// The handle is a table key carried in a pointer type; it points at nothing and must not be
// dereferenced.
HandleValue ValueOf(HGLRC context)
{
    return reinterpret_cast<HandleValue>(context);
}

// Lets the calling thread's current context go in the table (EGL's binding is the caller's).
void ForgetCurrentUnlocked(GlTables& tables)
{
    const HandleValue current = platform::gl::CurrentContextOfThread();
    if (current == 0)
        return;
    // The lookup may find nothing, in which case only the thread-local value is left to clear.
    if (const auto record = tables.contexts.find(current); record != tables.contexts.end())
        record->second.LetGo();
    platform::gl::SetCurrentOfThread(0, nullptr);
}

// The GL state the read-back of a drawable changes, put back afterwards.
struct ReadState {
    GLint framebuffer = 0;
    GLint readBuffer = GL_BACK;
    GLint packBuffer = 0;
    GLint alignment = 4, rowLength = 0, skipRows = 0, skipPixels = 0, invert = 0;
};

// Fetched through EGL and cached on first use; the static initialiser runs once even when several
// threads arrive together.
PFNGLBINDFRAMEBUFFERPROC BindFramebuffer()
{
    static const auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
    return bind;
}

PFNGLBINDBUFFERPROC BindBuffer()
{
    static const auto bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(eglGetProcAddress("glBindBuffer"));
    return bind;
}

// Whether the driver can hand out rows top row first, so that a read lands in a top-down
// surface as it is. Every context of the process runs on the one driver, so the answer of the
// first context that asks holds for all.
bool CanReadTopRowFirst()
{
    static const bool supported = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // A driver may answer null here, as core profiles do for this query; the slower bottom-up
        // read then serves instead.
        if (extensions == nullptr)
            return false;
        const std::string_view list(extensions);
        constexpr std::string_view name = "GL_MESA_pack_invert";
        // Accepts the name only as a whole word of the space-separated list. A longer name that
        // merely begins with it fails the test on the character after it, and the search resumes
        // one character further on.
        for (std::size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
            const std::size_t end = at + name.size();
            if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' '))
                return true;
        }
        return false;
    }();
    return supported;
}

// Reads rows [firstRow, firstRow + rows) (counted from the bottom, as GL counts them) of the
// default framebuffer's back buffer as BGRA into `pixels`, whose rows lie `rowLength` pixels
// apart: bottom row first, or top row first when `topRowFirst` (which needs CanReadTopRowFirst).
void ReadDrawable(int width, int firstRow, int rows, std::uint32_t* pixels, int rowLength, bool topRowFirst)
{
    ReadState saved;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_READ_BUFFER, &saved.readBuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &saved.packBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &saved.alignment);
    glGetIntegerv(GL_PACK_ROW_LENGTH, &saved.rowLength);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &saved.skipRows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &saved.skipPixels);
    if (topRowFirst)
        glGetIntegerv(GL_PACK_INVERT_MESA, &saved.invert);
    // Framebuffer 0 is the surface made current by wglMakeCurrent. It has to be bound before
    // glReadBuffer, which acts on whichever read framebuffer is bound at the time.
    BindFramebuffer()(GL_READ_FRAMEBUFFER, 0);
    // With a pack buffer bound, glReadPixels would take `pixels` as an offset into that buffer
    // instead of a memory address.
    BindBuffer()(GL_PIXEL_PACK_BUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts the row length in pixels and takes 0 as "the width read". Reading 100 pixels into
    // a surface 120 pixels wide sets 120, so GL skips 20 pixels after each row; a tightly packed
    // buffer sets 0.
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength == width ? 0 : rowLength);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    if (topRowFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, firstRow, width, rows, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    if (topRowFirst)
        glPixelStorei(GL_PACK_INVERT_MESA, saved.invert);
    glPixelStorei(GL_PACK_ALIGNMENT, saved.alignment);
    glPixelStorei(GL_PACK_ROW_LENGTH, saved.rowLength);
    glPixelStorei(GL_PACK_SKIP_ROWS, saved.skipRows);
    glPixelStorei(GL_PACK_SKIP_PIXELS, saved.skipPixels);
    glReadBuffer(static_cast<GLenum>(saved.readBuffer));
    BindBuffer()(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(saved.packBuffer));
    BindFramebuffer()(GL_READ_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
}

// Copies the drawable straight into the DC's surface when the DC may write all of the
// drawable's rectangle there: the read lands top row first in the surface rows, in bands small
// enough to be still in cache when their top bytes are cleared (surface pixels keep 0 there, as
// every other copy into a surface leaves them). Answers false, having read nothing, when the
// clip cuts the rectangle or the driver cannot read top row first.
bool ReadDrawableIntoDc(HDC dc, int width, int height)
{
    if (!CanReadTopRowFirst())
        return false;
    const auto object = platform::LookUpDeviceContext(dc);
    if (!object)
        return false;
    const RECT logical{0, 0, width, height};
    platform::DeviceDrawing drawing(*object, &logical);
    if (!drawing.IsVisible()) {
        glFinish();   // nothing of the window can be written: the work is finished, nothing copied
        return true;
    }
    const RECT area = drawing.ToSurface(logical);
    // The rectangle in surface coordinates, which is what the clip region is compared in; the
    // logical origin of the DC may lie anywhere on the surface.
    const cairo_rectangle_int_t wanted{area.left, area.top, width, height};
    // GL needs the distance between rows in whole pixels of 4 bytes, and glReadPixels knows
    // nothing of the clip. So only a rectangle lying wholly inside the clip qualifies; a partial
    // overlap is refused like none at all.
    if (drawing.Stride() % 4 != 0 ||
        cairo_region_contains_rectangle(drawing.SurfaceClip(), &wanted) != CAIRO_REGION_OVERLAP_IN)
        return false;
    const int rowLength = drawing.Stride() / 4;
    constexpr int kBandRows = 64;
    for (int top = 0; top < height; top += kBandRows) {
        // The last band may be shorter. A height of 100 gives bands of 64 and 36 rows.
        const int rows = std::min(kBandRows, height - top);
        std::uint32_t* out = platform::SurfaceRow(drawing.Pixels(), drawing.Stride(), area.top + top) + area.left;
        // Bands go down the surface while GL counts rows from the bottom, so the first row is
        // mirrored. With a height of 100, the band at top 0 reads GL rows 36 to 99 and the band at
        // top 64 reads rows 0 to 35.
        ReadDrawable(width, height - top - rows, rows, out, rowLength, true);
        for (int y = 0; y < rows; ++y) {
            std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * rowLength;
            for (int x = 0; x < width; ++x)
                row[x] &= 0x00FFFFFFu;
        }
    }
    return true;
}

}

// Needs a DC whose window or pbuffer already has a pixel format. The new context is current
// nowhere; wglMakeCurrent does that separately.
HGLRC wglCreateContext(HDC dc)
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
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Format 0 marks a window for which no pixel format has been recorded.
    if (target.format == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    // Passing the root as share context puts every context made here into one share group, which
    // is why wglShareLists has nothing left to do.
    EGLContext context = eglCreateContext(connection->display, platform::gl::FormatAt(target.format)->config,
                                          connection->root, nullptr);
    if (context == EGL_NO_CONTEXT) {
        platform::gl::SetLastErrorFromEgl("eglCreateContext");
        return nullptr;
    }
    // The counter starts at 1, so a handle is never 0, the value that stands for "no context".
    const HandleValue handle = tables.nextHandle++;
    tables.contexts.emplace(handle, ContextRecord{context, target.format});
    return reinterpret_cast<HGLRC>(handle);
}

// Refuses a context that is current on another thread, but releases one that is current on the
// calling thread before destroying it.
BOOL wglDeleteContext(HGLRC handle)
{
    const EglConnection* connection = platform::gl::Connection();
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    const auto record = tables.contexts.find(ValueOf(handle));
    if (connection == nullptr || record == tables.contexts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (record->second.thread != 0 && record->second.thread != GetCurrentThreadId()) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    if (record->second.thread != 0) {
        // EGL only marks a context for later destruction while it is current, so it is unbound
        // first. The table follows, while the record still exists.
        eglMakeCurrent(connection->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        ForgetCurrentUnlocked(tables);
    }
    // Copied out because erasing the record invalidates the iterator. The handle is gone from here
    // on, even if EGL then reports a failure.
    const EGLContext context = record->second.context;
    tables.contexts.erase(record);
    if (eglDestroyContext(connection->display, context) != EGL_TRUE) {
        platform::gl::SetLastErrorFromEgl("eglDestroyContext");
        return FALSE;
    }
    return TRUE;
}

// Runs all its checks before it changes anything, so a refused call leaves the thread's previous
// context recorded as current. The window's surface is also created and resized here, and nowhere
// else in this module's swap path.
BOOL wglMakeCurrent(HDC dc, HGLRC handle)
{
    const EglConnection* connection = platform::gl::Connection();
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    // A null handle releases whatever is current, whatever `dc` is, and succeeds even when nothing
    // was current.
    if (handle == nullptr) {
        if (platform::gl::CurrentContextOfThread() != 0 && connection != nullptr)
            eglMakeCurrent(connection->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        ForgetCurrentUnlocked(tables);
        return TRUE;
    }
    const auto record = tables.contexts.find(ValueOf(handle));
    if (connection == nullptr || record == tables.contexts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ContextRecord& context = record->second;
    const DWORD thread = GetCurrentThreadId();
    // A context may be current on one thread at a time. Making it current again on its own thread
    // is allowed, and is how a resized window gets a new surface.
    if (context.thread != 0 && context.thread != thread) {
        SetLastError(ERROR_BUSY);
        return FALSE;
    }
    platform::gl::DcTarget target;
    if (!platform::gl::TargetOfDcUnlocked(tables, dc, target)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (target.format != context.format) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    EGLSurface replaced = EGL_NO_SURFACE;
    platform::gl::Drawable* drawable = nullptr;
    int width = 0;
    int height = 0;
    if (target.window == nullptr) {
        // at() cannot throw here: TargetOfDcUnlocked has just found this pbuffer under the same
        // lock.
        surface = tables.pbuffers.at(target.pbuffer).surface;
    } else {
        RECT client{};
        GetClientRect(target.window, &client);
        // An empty client area, such as 0 by 0, becomes a surface of 1 by 1.
        width = std::max<int>(client.right - client.left, 1);
        height = std::max<int>(client.bottom - client.top, 1);
        // Creates an empty entry on a window's first use. The failure paths below erase it again,
        // so that no drawable without a surface stays in the table.
        drawable = &tables.drawables[target.window];
        surface = drawable->surface;
        // A window that went from 640x480 to 800x600 gets a new surface. The old one is only
        // remembered in `replaced` and stays in the drawable until the new one is current, so a
        // failure loses nothing.
        if (surface != EGL_NO_SURFACE && (drawable->width != width || drawable->height != height)) {
            replaced = surface;
            surface = EGL_NO_SURFACE;
        }
        if (surface == EGL_NO_SURFACE) {
            surface = platform::gl::MakePbufferSurface(*platform::gl::FormatAt(target.format), width, height);
            if (surface == EGL_NO_SURFACE) {
                if (drawable->surface == EGL_NO_SURFACE)
                    tables.drawables.erase(target.window);
                return FALSE;
            }
        }
    }
    if (eglMakeCurrent(connection->display, surface, surface, context.context) != EGL_TRUE) {
        platform::gl::SetLastErrorFromEgl("eglMakeCurrent");
        // A surface that differs from the drawable's was made during this call and belongs to
        // nobody else yet, so it is destroyed here.
        if (drawable != nullptr && surface != drawable->surface) {
            eglDestroySurface(connection->display, surface);
            if (drawable->surface == EGL_NO_SURFACE)
                tables.drawables.erase(target.window);
        }
        return FALSE;
    }
    // Only now does the drawable take over the new surface and size; SwapBuffers reads back
    // exactly this size, not the window's present one.
    if (drawable != nullptr) {
        drawable->surface = surface;
        drawable->width = width;
        drawable->height = height;
    }
    // A surface still current on another thread goes when that thread lets it go.
    if (replaced != EGL_NO_SURFACE)
        eglDestroySurface(connection->display, replaced);
    // EGL has already unbound the previous context by binding the new one; this frees its record
    // for other threads.
    if (platform::gl::CurrentContextOfThread() != ValueOf(handle))
        ForgetCurrentUnlocked(tables);
    // The thread feeds the busy checks, the surface is compared by SwapBuffers, and the window
    // lets ForgetWindow find the contexts that draw to it.
    context.thread = thread;
    context.dc = dc;
    context.surface = surface;
    context.window = target.window;
    platform::gl::SetCurrentOfThread(ValueOf(handle), dc);
    return TRUE;
}

// Needs no lock, since the value belongs to the calling thread; 0 turns into a null handle.
HGLRC wglGetCurrentContext()
{
    return reinterpret_cast<HGLRC>(platform::gl::CurrentContextOfThread());
}

HDC wglGetCurrentDC()
{
    return platform::gl::CurrentDcOfThread();
}

// Only checks that both handles are known. The contexts already share their objects through the
// root context they were created with.
BOOL wglShareLists(HGLRC first, HGLRC second)
{
    GlTables& tables = platform::gl::Tables();
    std::lock_guard guard(tables.lock);
    if (tables.contexts.count(ValueOf(first)) == 0 || tables.contexts.count(ValueOf(second)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Without a current context every name yields null. The module's own WGL extensions are looked up
// first, then GL functions through EGL.
PROC wglGetProcAddress(LPCSTR name)
{
    if (name == nullptr || platform::gl::CurrentContextOfThread() == 0)
        return nullptr;
    if (const platform::gl::EntryPoint extension = platform::gl::ExtensionEntryPoint(name))
        return extension;
    // Keeps other names from reaching EGL, which may return a non-null pointer even for functions
    // it does not know. An unknown "wgl" name therefore yields null.
    if (std::string_view(name).substr(0, 2) != "gl")
        return nullptr;
    return eglGetProcAddress(name);
}

// Works in three steps: take what is needed from the tables under the lock, read and copy without
// it so that other threads' GL calls are not held up, then lock again to hand the buffer back.
BOOL SwapBuffers(HDC dc)
{
    GlTables& tables = platform::gl::Tables();
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    EGLSurface surface = EGL_NO_SURFACE;
    std::vector<std::uint32_t> pixels;
    {
        std::lock_guard guard(tables.lock);
        platform::gl::DcTarget target;
        if (!platform::gl::TargetOfDcUnlocked(tables, dc, target)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (target.window == nullptr)
            return TRUE;   // pbuffers are single-buffered
        const auto drawable = tables.drawables.find(target.window);
        // With nothing current the key is 0, which no handle has, so the search fails and the call
        // is refused.
        const auto current = tables.contexts.find(platform::gl::CurrentContextOfThread());
        if (drawable == tables.drawables.end() || current == tables.contexts.end()
            || current->second.surface != drawable->second.surface) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        window = target.window;
        width = drawable->second.width;
        height = drawable->second.height;
        surface = drawable->second.surface;
        // Moved out so the buffer can be filled without the lock. It keeps its memory from swap to
        // swap, which spares an allocation per frame.
        pixels = std::move(drawable->second.pixels);
    }
    if (!IsWindowVisible(window)) {
        glFinish();
    } else if (!ReadDrawableIntoDc(dc, width, height)) {
        // One 32-bit value per pixel: 800x600 takes 480000 of them. Resizing to an unchanged size
        // costs nothing.
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        ReadDrawable(width, 0, height, pixels.data(), width, false);
        // GL's rows run bottom-up, as a device-independent bitmap of positive height has them.
        const BITMAPINFO info = platform::DibInfo(width, height, 32);
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    }
    std::lock_guard guard(tables.lock);
    // The window may have been destroyed or given a new surface while the lock was free. The
    // buffer goes back only to the same drawable and is otherwise freed.
    if (const auto drawable = tables.drawables.find(window);
        drawable != tables.drawables.end() && drawable->second.surface == surface)
        drawable->second.pixels = std::move(pixels);
    return TRUE;
}
