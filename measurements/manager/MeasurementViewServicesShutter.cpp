// The bitmap views' manual-shutter tracker: made over the view's shutter, run on the view's
// mouse and drawn with the view.
#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/objects/CShutterRectTracker.h"
#include "platform/mfc/core/CDC.h"
#include "platform/window/InputFunctions.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <vector>

namespace measurements {

namespace {

// The view's tracker shows the shutter's outline only; its handles are hit, not drawn.
constexpr UINT kShutterTrackerStyle = CShutterRectTracker::solidLine;
constexpr int kShutterHandleSize = 10;
constexpr LONG kShutterMinimumSize = 5;

// The view hands over its shutter and takes back what lies inside the tracker's line, so the
// tracker's rectangle is the shutter grown by that line; edits then leave the edges they do not
// move where they were.
CRect AroundShutter(const RECT& shutter)
{
    CRect rect(shutter);
    rect.NormalizeRect();
    rect.InflateRect(1, 1);
    return rect;
}

// A tracker whose tracking call runs, and whether its view let it go meanwhile. What the loop
// dispatches can make the view release its tracker (another image shown, a zoom, the view
// closed); the tracker then outlives the release until its call returns.
struct RunningTracker {
    CShutterRectTracker* tracker = nullptr;
    bool released = false;
};
thread_local std::vector<RunningTracker> t_runningTrackers;

RunningTracker* FindRunning(const CShutterRectTracker* tracker)
{
    const auto found = std::find_if(t_runningTrackers.rbegin(), t_runningTrackers.rend(),
                                    [tracker](const RunningTracker& running) { return running.tracker == tracker; });
    return found != t_runningTrackers.rend() ? &*found : nullptr;
}
}

CShutterRectTracker* MeasurementViewServices::CreateShutterTracker(CBaseView& view, const RECT& rect)
{
    auto* bitmapView = dynamic_cast<CBitmapView*>(&view);
    if (bitmapView == nullptr)
        return nullptr;
    auto* tracker = new CShutterRectTracker(AroundShutter(rect), kShutterTrackerStyle, bitmapView);
    tracker->m_nHandleSize = kShutterHandleSize;
    tracker->m_sizeMin = CSize(kShutterMinimumSize, kShutterMinimumSize);
    return tracker;
}

void MeasurementViewServices::DestroyShutterTracker(CShutterRectTracker* tracker)
{
    if (RunningTracker* running = FindRunning(tracker); running != nullptr) {
        // Clearing the view ends the loop without cancelling; TrackShutter deletes the tracker.
        running->released = true;
        tracker->m_view = nullptr;
        return;
    }
    delete tracker;
}

bool MeasurementViewServices::TrackShutter(CShutterRectTracker* tracker, CBaseView& view, POINT point, UINT flags,
                                           bool newRectangle)
{
    if (tracker == nullptr)
        return false;
    // The view passes its mouse flags (or the new rectangle's mode): any of them lets the
    // rectangle be dragged inside out.
    const bool allowInvert = flags != 0;
    t_runningTrackers.push_back(RunningTracker{tracker});
    const bool changed = newRectangle ? tracker->TrackRubberBand(&view, point, allowInvert)
                                      : tracker->Track(&view, point, allowInvert, nullptr);
    // Tracking calls nest, so the last entry is this call's.
    const bool released = t_runningTrackers.back().released;
    t_runningTrackers.pop_back();
    if (released) {
        // The view holds no tracker any more and may be gone: nothing of it is read.
        delete tracker;
        return false;
    }
    return changed;
}

RECT MeasurementViewServices::GetShutterTrackerRect(CShutterRectTracker* tracker)
{
    if (tracker == nullptr)
        return RECT{0, 0, 0, 0};
    // A rectangle dragged up or to the left is the same shutter; the view takes an inverted one
    // for none.
    CRect rect = tracker->m_rect;
    rect.NormalizeRect();
    return rect;
}

void MeasurementViewServices::SetShutterTrackerRect(CShutterRectTracker* tracker, const RECT& rect)
{
    if (tracker == nullptr)
        return;
    // The view keeps both copies equal.
    tracker->m_rect = AroundShutter(rect);
    tracker->m_rectInitial = tracker->m_rect;
}

void MeasurementViewServices::DrawShutterTracker(CShutterRectTracker* tracker, CDC& dc)
{
    if (tracker != nullptr)
        tracker->Draw(&dc);
}

bool MeasurementViewServices::SetShutterHandleCursor(CShutterRectTracker* tracker, CBaseView& view, POINT)
{
    // The tracker hit-tests the cursor position itself.
    return tracker != nullptr && tracker->SetHandleCursor(&view, HTCLIENT);
}

}
