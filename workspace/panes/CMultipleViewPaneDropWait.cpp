#include "workspace/panes/CMultipleViewPaneDropWait.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Synchronization.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"
#include "ui/dialogs/CWaitDlg.h"

#include <utility>

namespace {

constexpr DWORD kSeriesWaitPause = 100; // ms
constexpr std::int32_t kSeriesWaitRequestPriority = 0;
constexpr UINT kSeriesDownloadingText = 19198; // IDS_VIRTUAL_IMAGE_DOWNLOADING

}

SeriesWaitSteps ProcessSeriesWaitSteps()
{
    SeriesWaitSteps steps;
    steps.request = [](const utility::intrusive_ptr<odm::VirtualImage_C>& owner) {
        return OnDemandLoad::LoadImageOfOwner(owner, {}, kSeriesWaitRequestPriority);
    };
    steps.wait = [](SeriesWaitSteps::Task& handle) { OnDemandLoad::WaitForImage(handle); };
    steps.pause = [] { Sleep(kSeriesWaitPause); };
    steps.isComplete = [](odm::SeriesBase_C& series) { return !series.HasVirtualImages(); };
    return steps;
}

std::intptr_t WaitForSeriesCompletion(utility::intrusive_ptr<odm::SeriesBase_C> series, CWorkerThread& worker,
                                      const SeriesWaitSteps& steps)
{
    if (!series)
        return 1;
    // The first image still to come stands for the series: asking for it starts the download.
    utility::intrusive_ptr<odm::VirtualImage_C> first = series->GetFirstVirtualImage();
    SeriesWaitSteps::Task handle = first ? steps.request(first) : SeriesWaitSteps::Task{};
    std::intptr_t result = 0;
    for (;;) {
        if (steps.isComplete(*series)) {
            result = 1;
            break;
        }
        if (worker.cancelRequested.load()) {
            steps.wait(handle);
            break;
        }
        steps.pause();
    }
    handle = {};
    first.reset();
    series.reset();
    return result;
}

INT_PTR WaitForSeriesInDialog(const utility::intrusive_ptr<odm::SeriesBase_C>& series, CWnd* parent,
                              const SeriesWaitSteps& steps)
{
    CWorkerThread worker(GetThreadNotificationContext(), parent != nullptr ? parent->GetSafeHwnd() : nullptr);
    worker.deleteAfterWait = false;
    CWaitDlg dialog(false, true, LoadStringText(kSeriesDownloadingText), worker, parent);
    if (!worker.Start([series, &worker, &steps] { return WaitForSeriesCompletion(series, worker, steps); }, nullptr,
                      true))
        return -1;
    const INT_PTR answer = dialog.DoModal();
    if (!worker.done.load()) {
        // The dialog ended without its worker (it could not be shown, or something else ended
        // it): the task is told to stop and, should it still be suspended, let run to its end,
        // so that the wait below ends.
        worker.Cancel();
        worker.ResumeThread();
    }
    worker.WaitForEnd();
    return answer;
}
