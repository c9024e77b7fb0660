#pragma once
// The panes of the calling thread's frame, which the sections and their lines walk to reach the
// views that show them.
#include <vector>

class IFramePane;

namespace mpr {

// The frame's panes in its own order; none when the thread has no frame of the generic kind.
std::vector<IFramePane*> GetThreadFramePanes();

}
