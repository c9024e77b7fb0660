#pragma once
// The error boxes of a rotating projection. The job and its sources run on worker threads, while
// boxes belong to the main frame's thread: the box is shown there and the caller waits for it.
#include "platform/base/Types.h"

// Shows the string `textId` as an error box on the main frame's thread (on the calling thread
// when there is no main frame) and returns once it was answered.
void ShowProjectionError(UINT textId);
