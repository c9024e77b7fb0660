/*
 * Reads the time through a replaceable function pointer, with the steady clock as fallback.
 */
#include "frames/generic/FrameClock.h"

#include <atomic>
#include <chrono>

namespace frames {

namespace {

std::atomic<TickSource> g_tickSource{nullptr};

std::int64_t SteadyTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // The cast drops fractions of a tick: 1,250 ns become 12 ticks.
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}

std::int64_t FrameTicks()
{
    // Loaded once, so a reset to null between the test and the call does no harm.
    const TickSource source = g_tickSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : SteadyTicks();
}

void SetFrameTickSource(TickSource source)
{
    g_tickSource.store(source, std::memory_order_release);
}

}
