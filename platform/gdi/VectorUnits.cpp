/*
 * Caches the processor's AVX2 answer in a function-local static on first call.
 */
#include "platform/gdi/VectorUnits.h"

namespace platform {

bool DrawingHasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

}
