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
