#pragma once
// The error boxes of a rotating projection. The job and its sources run on worker threads, while
// boxes belong to the main frame's thread: the box is shown there and the caller waits for it.
#include "platform/base/Types.h"

class IFrameWindow;

// Shows the string `textId` as an error box on the thread of `frame`, the frame that asked for
// the projection, or of the main frame when none is given (on the calling thread when there is
// no frame), and returns once it was answered.
void ShowProjectionError(UINT textId, IFrameWindow* frame = nullptr);
