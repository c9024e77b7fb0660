#include "platform/gl/GlewLoader.h"

#include "platform/gl/GlState.h"

#include <GL/glew.h>

#include <mutex>

unsigned platform::InitGlewForCurrentContext()
{
    if (gl::CurrentContextOfThread() == 0)
        return GLEW_ERROR_NO_GL_VERSION;
    static std::mutex lock;   // Serialises GLEW's writes to its one table of entry points.
    std::lock_guard guard(lock);
    // Without it GLEW loads only what the extension string names, and the core profile's entry
    // points stay null.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW built for GLX loads every GL entry point first and then fails to find an X display.
    if (status == GLEW_OK || status == GLEW_ERROR_NO_GLX_DISPLAY)
        return GLEW_OK;
    return status;
}

bool platform::IsGlExtensionSupported(const char* name)
{
    return name != nullptr && gl::CurrentContextOfThread() != 0 && glewIsSupported(name) == GL_TRUE;
}
