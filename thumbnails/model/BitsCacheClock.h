#pragma once
// Where the process-wide caption cache reads "now" from. Tests that age entries install a clock
// of their own here rather than wait; outside the cache's own source only tests include this.
#include <chrono>

namespace Thumbs::detail {

using BitsCacheClock = std::chrono::steady_clock::time_point (*)() noexcept;

// Null gives the steady clock back.
void SetBitsCacheClock(BitsCacheClock clock);

}
