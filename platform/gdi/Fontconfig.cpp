#include "platform/gdi/Fontconfig.h"

#include <fontconfig/fontconfig.h>

namespace platform {

void EnsureFontconfig()
{
    // The library guards its own start; later calls only check that it has happened.
    static const bool loaded = FcInit() == FcTrue;
    static_cast<void>(loaded);
}

}

#if defined(__SANITIZE_ADDRESS__)
// fontconfig 2.14 loses a few hundred bytes while it parses its configuration files at start,
// once per process, and the leak checker would fail every program that draws text. Its frames
// carry no names and stop the fast unwinder, so only the library as a whole can be named:
// blocks that fontconfig itself allocates are not reported. The fonts and layouts that this
// module holds are released by it and stay checked. Weak, so that a program with suppressions
// of its own names them all in one definition (it repeats this one).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
