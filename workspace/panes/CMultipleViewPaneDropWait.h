#pragma once
// Waiting for a dropped series whose images are still being downloaded: a modal wait dialog
// with a clock, the downloading text and Cancel runs a worker thread that asks for the series'
// first waiting image and then looks at the series every 100 ms until it is complete or the
// dialog is cancelled. The dialog learns the end through the worker's done flag, which its poll
// timer reads: completion ends it with IDOK (the task's result 1), a cancel with IDCANCEL once
// the task has seen the stop flag and let its request go. The dialog never returns before the
// worker has ended.
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "studies/ImageRequestQueue.h"

#include <functional>

class CWnd;
class CWorkerThread;

namespace odm {
class SeriesBase_C;
class VirtualImage_C;
}

// What the wait takes of the loader, the clock and the series.
struct SeriesWaitSteps {
    using Task = OnDemandLoad::Image::detail::Task;
    // Queues the load of the image the placeholder stands for; the request's handle.
    std::function<Task(const utility::intrusive_ptr<odm::VirtualImage_C>&)> request;
    // Waits for a queued request (sent messages are answered meanwhile).
    std::function<void(Task&)> wait;
    // The pause between two looks at the series.
    std::function<void()> pause;
    // Whether the series is complete (all its images present).
    std::function<bool(odm::SeriesBase_C&)> isComplete;
};

// The process loader's requests at priority 0 without completion callback, a pause of 100 ms,
// and a series that holds no placeholders counted complete.
SeriesWaitSteps ProcessSeriesWaitSteps();

// The worker's task: 1 once the series is complete, 0 when the worker was told to stop (its
// request then waited for). The request, the placeholder and the series are let go before it
// returns.
std::intptr_t WaitForSeriesCompletion(utility::intrusive_ptr<odm::SeriesBase_C> series, CWorkerThread& worker,
                                      const SeriesWaitSteps& steps);

// Runs the wait dialog (text 19198, owned by `parent`, which may be null) over a worker that
// runs WaitForSeriesCompletion, and waits for the worker. IDOK when the series became complete,
// IDCANCEL when the dialog was cancelled, -1 when the dialog or the worker could not be made.
INT_PTR WaitForSeriesInDialog(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWnd* parent,
                              const SeriesWaitSteps& steps);
