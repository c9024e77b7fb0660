#pragma once
// The clock the frames' idle work reads, in 100-nanosecond ticks. The program reads the steady
// clock; a test installs a source it drives itself, so that "a second later" needs no waiting.
#include <cstdint>

namespace frames {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

using TickSource = std::int64_t (*)();

// The current tick count of the installed source (the steady clock without one).
std::int64_t FrameTicks();
// Installs the source every frame reads from now on; null goes back to the steady clock.
void SetFrameTickSource(TickSource source);

}
