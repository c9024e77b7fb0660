/*
 * One atomic flag backs both functions, so neither needs a lock.
 */
#include "frames/generic/DrawContextSwitch.h"

#include <atomic>

namespace {

constinit std::atomic<bool> g_drawContextEnabled{false};

}

namespace frames {

bool IsDrawContextEnabled()
{
    return g_drawContextEnabled.load(std::memory_order_acquire);
}

bool EnableDrawContext()
{
    // The exchange returns the old value, so among racing callers exactly one gets true.
    return !g_drawContextEnabled.exchange(true, std::memory_order_acq_rel);
}

}
