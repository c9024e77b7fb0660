// A series dragged onto the print composer's films gets its virtual images fetched first, on a
// worker behind a progress dialog.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/core/LanguagePacks.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"
#include "thumbnails/windows/FetchSeriesWithProgress.h"

#include <memory>

void CThumbnailPaletteWnd::FetchSeriesForPrint(const SeriesPtr& series)
{
    if (series == nullptr)
        return;
    const auto wake = std::make_shared<thumbnails::FetchCancelWake>();
    bool cancelled = false;
    CWorkerThread worker(GetThreadNotificationContext(), m_hWnd);
    CWorkerThread* const running = &worker;
    std::unique_ptr<CProgressDlg> dialog =
        CProgressDlg::Make(LoadResourceStringPart(IDS_LOADING_IMAGES_, -1), worker, true, m_hWnd);
    worker.progressWindow = dialog.get();
    const thumbnails::FetchSeriesWithProgress fetch{series, &running, &cancelled,
                                                    thumbnails::ProcessSeriesFetchLoader(wake)};
    // A worker that cannot start is done at once, so the dialog closes and the drop goes on
    // with the images there are.
    (void)worker.Start(
        [&fetch] {
            fetch();
            return std::intptr_t{0};
        },
        [wake] { wake->Wake(); }, false);
    // No window that watched the worker to its end: stop it rather than wait for every image.
    if (dialog == nullptr || dialog->DoModal() != IDOK)
        worker.Cancel();
    worker.deleteAfterWait = false;
    worker.WaitForEnd();
    worker.progressWindow = nullptr;
}
