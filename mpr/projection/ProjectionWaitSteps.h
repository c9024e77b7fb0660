#pragma once
// What the projection job takes of the clock: the pause before it tells of a degenerate stack,
// and its looks at the hand-over event while it waits for the frame's thread.
#include "platform/base/Types.h"

#include <functional>

struct ProjectionWaitSteps {
    // Waits `milliseconds` on the job's thread.
    std::function<void(DWORD milliseconds)> pause;
    // Waits at most `milliseconds` for `event`; true when it was set.
    std::function<bool(HANDLE event, DWORD milliseconds)> waitForEvent;
};

// The real clock: Sleep and WaitForSingleObject.
ProjectionWaitSteps ProcessProjectionWaitSteps();
