#pragma once
// The record that comes with the notification that a frame opened one of the tool windows that
// only one frame shows at a time (the measurements list, a report edit pane): the other frames
// close theirs. It is sent synchronously, so the sender reads the counter after every frame has
// handled it.
#include <atomic>

class CGenericFrameWnd;
class Report_C;

namespace frames {

struct ToolWindowOpened {
    CGenericFrameWnd* sender = nullptr; // first, as every receiver reads it
    // Raised by each frame that could not close its window.
    std::atomic<int> notClosed{0};
    // The report of a report edit pane; null for the measurements list.
    Report_C* report = nullptr;
};

}
