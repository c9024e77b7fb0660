/*
 * Builds the hook table from the process's own waits; loading images and pausing happen only when
 * a hook is called.
 */
#include "toolspanel/drr/DrrLoading.h"

#include "platform/threads/Synchronization.h"
#include "studies/CWorkerThread.h"

namespace toolspanel {
namespace {

constexpr DWORD kProgressWindowPollPause = 100; // ms

}

DrrLoading ProcessDrrLoading()
{
    DrrLoading loading;
    loading.virtualImages = frames::ProcessVirtualImageWaitSteps();
    // Neither lambda captures anything, so both outlive this call.
    loading.loadImages = [](OnDemandLoad::ImageRange images, CWorkerThread& worker) {
        return OnDemandLoad::LoadGroupedAndTrack(images, worker);
    };
    loading.pause = [] { Sleep(kProgressWindowPollPause); };
    return loading;
}

}
