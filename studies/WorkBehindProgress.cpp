#include "studies/WorkBehindProgress.h"

#include "studies/CProgressDlg.h"

#include <memory>
#include <utility>

bool RunWorkBehindProgress(CWorkerThread& worker, const std::wstring& caption, HWND owner,
                           CWorkerThread::WorkFunction work)
{
    worker.deleteAfterWait = false;
    // Suspended until the window is there to watch it.
    if (!worker.Start(std::move(work), nullptr, true))
        return false;
    std::unique_ptr<CProgressDlg> progress = CProgressDlg::Make(caption, worker, true, owner);
    worker.progressWindow = progress.get();
    if (progress)
        progress->DoModal();
    // No window watched the worker to its end: it is cancelled and let go, so that it ends.
    if (!worker.done.load()) {
        worker.Cancel();
        worker.ResumeThread();
    }
    worker.WaitForEnd();
    worker.progressWindow = nullptr;
    return true;
}
