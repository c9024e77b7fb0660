/*
 * Polls a list of series until their placeholders are gone. The loader calls and the pause come in
 * as functions, so the loop itself depends on neither the loader nor the clock.
 */
#include "frames/main/VirtualImageWaitSteps.h"

#include "platform/threads/Synchronization.h"
#include "studies/CWorkerThread.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"

#include <algorithm>

namespace frames {
namespace {

constexpr DWORD kVirtualImagePollPause = 100; // ms
constexpr std::int32_t kVirtualImageRequestPriority = 0;

}

VirtualImageWaitSteps ProcessVirtualImageWaitSteps()
{
    VirtualImageWaitSteps steps;
    steps.request = [](const utility::intrusive_ptr<odm::SeriesBase_C>& series) {
        return OnDemandLoad::LoadImagesOfSeries(series, {}, kVirtualImageRequestPriority);
    };
    steps.wait = [](OnDemandLoad::Image::detail::Task& handle) { OnDemandLoad::WaitForImage(handle); };
    steps.pause = [] { Sleep(kVirtualImagePollPause); };
    return steps;
}

bool AnyHasVirtualImages(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& series)
{
    return std::any_of(series.begin(), series.end(), [](const utility::intrusive_ptr<odm::SeriesBase_C>& one) {
        return one && one->HasVirtualImages();
    });
}

bool WaitForVirtualImages(const std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>& series, CWorkerThread& worker,
                          const VirtualImageWaitSteps& steps)
{
    for (const utility::intrusive_ptr<odm::SeriesBase_C>& one : series) {
        // A null series or one without placeholders makes no request and only moves the progress
        // on.
        if (one && one->HasVirtualImages()) {
            OnDemandLoad::Image::detail::Task handle = steps.request(one);
            while (one->HasVirtualImages()) {
                // Checked once per round, so a cancel can wait out one pause; a list without
                // placeholders returns true even when cancelled.
                if (worker.cancelRequested.load()) {
                    // The request is already queued, so it is waited for before leaving. Cancelled
                    // at the third of five series, the position has advanced by 2.
                    steps.wait(handle);
                    return false;
                }
                steps.pause();
            }
        }
        worker.progressPosition.fetch_add(1);
    }
    return true;
}

}
