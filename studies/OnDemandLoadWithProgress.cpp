/*
 * Follows grouped load requests from a worker thread and, for images, puts a modal progress window
 * in front of that worker. LoadImagesWithProgress picks the waiting images, starts the worker and
 * runs the window; the worker sends one grouped request, and Track polls its handle until the
 * request is done or the worker is cancelled. The calling thread then waits for the worker, reads
 * its result and checks the images' own statuses before answering. The loader is reached through
 * the functions in GroupedTracking, so one loop serves both images and stored objects.
 */
#include "studies/OnDemandLoadWithProgress.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Synchronization.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <ranges>

namespace OnDemandLoad {
namespace {

constexpr std::int32_t kWaitingImage = 1;
constexpr std::int32_t kFailedImage = 3;
constexpr DWORD kTrackingPause = 100; // ms

bool IsWaiting(const utility::intrusive_ptr<odm::Image>& image)
{
    return image != nullptr && image->GetOnDemandLoadStatus() == kWaitingImage;
}

// Follows the grouped request until it is done or the worker is cancelled.
bool Track(const Grouped::detail::Handle& handle, CWorkerThread& worker, const detail::GroupedTracking& tracking)
{
    std::uint64_t last = 0;
    // The worker's position is a running sum, so only the growth since the last look is added: a
    // handle reporting 3, 7 and 7 adds 3, 4 and 0. A lower reading adds nothing.
    const auto addProgress = [&](std::uint64_t progress) {
        if (progress > last) {
            worker.progressPosition.fetch_add(static_cast<std::int32_t>(progress - last));
            last = progress;
        }
    };
    for (;;) {
        // Done is looked at before the worker's cancel flag, so a request that finished during the
        // pause is answered by its own outcome. Its progress is read once more because it may have
        // grown since the last look.
        if (handle != nullptr && handle->done.load()) {
            addProgress(handle->progress.load());
            return !handle->cancelled.load();
        }
        if (worker.cancelRequested.load()) {
            if (handle != nullptr && tracking.wait)
                tracking.wait(handle);
            return false;
        }
        if (handle != nullptr)
            addProgress(handle->progress.load());
        tracking.pause();
    }
}

}

namespace detail {

GroupedTracking ProcessGroupedTracking()
{
    GroupedTracking tracking;
    // No completion callback is given, as Track polls the handle's done flag instead.
    tracking.loadImages = [](Grouped::detail::Content::Images images) {
        return Loader::Instance().LoadGrouped(std::move(images), {}, PriorityTop);
    };
    tracking.loadObjects = [](Grouped::detail::Content::Objects objects) {
        return Loader::Instance().LoadGroupedObjects(std::move(objects), {}, PriorityTop);
    };
    tracking.wait = [](const Grouped::detail::Handle& handle) { Loader::Instance().WaitForGrouped(handle); };
    tracking.pause = [] { Sleep(kTrackingPause); };
    return tracking;
}

bool LoadGroupedAndTrack(Grouped::detail::Content::Images images, CWorkerThread& worker,
                         const GroupedTracking& tracking)
{
    if (images.empty())
        return true;
    const Grouped::detail::Handle handle = tracking.loadImages(std::move(images));
    return Track(handle, worker, tracking);
}

bool LoadGroupedObjectsAndTrack(Grouped::detail::Content::Objects objects, CWorkerThread& worker,
                                const GroupedTracking& tracking)
{
    if (objects.empty())
        return true;
    const Grouped::detail::Handle handle = tracking.loadObjects(std::move(objects));
    return Track(handle, worker, tracking);
}

bool LoadImagesWithProgress(ImageRange images, UINT messageId, const GroupedTracking& tracking)
{
    if (images.empty())
        return true;
    // A view, not a copy: each walk sees the statuses of that moment.
    auto waiting = images | std::views::filter(IsWaiting);
    const auto count = std::ranges::distance(waiting);
    if (count != 0) {
        // Declared before the worker, whose work writes it until the worker is gone.
        std::atomic<bool> failed{false};
        CWorkerThread worker(GetThreadNotificationContext(), nullptr);
        std::unique_ptr<CProgressDlg> dialog =
            CProgressDlg::Make(LoadStringText(IDS_ONDEMAND_PROGRESS_DLG), worker, true, nullptr);
        worker.progressWindow = dialog.get();
        worker.progressPosition.exchange(0);
        worker.indeterminate.exchange(false);
        // The worker walks the view again for its members. If 40 images wait now and 5 of them
        // load before the worker gets there, 35 are requested while the maximum stays 40.
        worker.progressMaximum.exchange(static_cast<std::int32_t>(count));
        // A worker that cannot start is done at once, so the window closes; the images still
        // waiting then bring up the message below.
        worker.Start(
            [&] {
                Grouped::detail::Content::Images members(waiting.begin(), waiting.end());
                failed.exchange(!LoadGroupedAndTrack(std::move(members), worker, tracking));
                return std::intptr_t{0};
            },
            {}, false);
        dialog->DoModal();
        // Normally the window closed because the work returned; a window that could not open
        // leaves the work running, and its answer is needed.
        worker.deleteAfterWait = false;
        // `worker` and `failed` are locals that the running work uses, so this scope may not be
        // left, nor the result read, until the work has ended.
        worker.WaitForEnd();
        if (CWinThread* thread = AfxGetThread()) {
            if (CWnd* frame = thread->GetMainWnd(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
                SetFocus(frame->GetSafeHwnd());
        }
        const bool cancelled = worker.cancelRequested.load();
        const bool loadFailed = failed.load();
        // The window goes only after the worker that points to it has ended, and before the
        // message box below can open.
        dialog.reset();
        if (cancelled || loadFailed)
            return false;
    }
    // The whole range is checked, not just the requested part: an image that had failed before the
    // call is not waiting, so it is not requested, yet it still brings up the message and gives
    // false. Null entries are passed over.
    const bool missing = std::ranges::any_of(images, [](const utility::intrusive_ptr<odm::Image>& image) {
        if (image == nullptr)
            return false;
        const std::int32_t status = image->GetOnDemandLoadStatus();
        return status == kWaitingImage || status == kFailedImage;
    });
    if (missing) {
        AfxMessageBox(messageId, MB_ICONERROR, 0);
        return false;
    }
    return true;
}

}

bool LoadImagesWithProgress(ImageRange images, UINT messageId)
{
    return detail::LoadImagesWithProgress(images, messageId, detail::ProcessGroupedTracking());
}

bool LoadGroupedAndTrack(ImageRange images, CWorkerThread& worker)
{
    // The span only borrows the caller's images, so they are copied into a list that the request
    // can own.
    return detail::LoadGroupedAndTrack(Grouped::detail::Content::Images(images.begin(), images.end()), worker,
                                       detail::ProcessGroupedTracking());
}

bool LoadGroupedObjectsAndTrack(ObjectRange objects, CWorkerThread& worker)
{
    return detail::LoadGroupedObjectsAndTrack(Grouped::detail::Content::Objects(objects.begin(), objects.end()),
                                              worker, detail::ProcessGroupedTracking());
}

}
