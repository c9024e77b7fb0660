#pragma once
// GLEW's entry-point table for the current context. GLEW keeps one table for the whole process,
// so its start is serialised; under EGL its own probe for an X display fails after every entry
// point was loaded, which counts as success here.

namespace platform {

// With a context current on the calling thread: 0 (GLEW_OK) once GLEW's entry points and
// extension flags are valid, else GLEW's error code.
unsigned InitGlewForCurrentContext();
// Whether the current context has the GL extension of that name ("GL_EXT_framebuffer_object"),
// as GLEW's table says: false before InitGlewForCurrentContext succeeded.
bool IsGlExtensionSupported(const char* name);
}
