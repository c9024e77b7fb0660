#pragma once
// The panes of the calling thread's frame, which the sections and their lines walk to reach the
// views that show them.
#include <vector>

class CBaseView;
class IFramePane;
class IFrameView;

namespace mpr {

// The frame's panes in its own order; none when the thread has no frame of the generic kind.
std::vector<IFramePane*> GetThreadFramePanes();

// The selected view of the active pane of the thread's frame; none without a frame of the generic
// kind or an active view.
CBaseView* GetThreadFrameActiveView();

// Redraws the view now; while the frame gathers the repaints of a drag step of the section lines,
// marks it instead, so that the step's end paints every view it touched once.
void RedrawViewNowOrBatched(IFrameView& view);
}
