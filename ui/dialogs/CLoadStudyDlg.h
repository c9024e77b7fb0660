#pragma once
// The window that shows studies opening in the foreground: which study of how many is being
// retrieved or loaded, the megabytes received, a bar, Cancel and a button that lets the user
// work with the images while the rest arrives. It loads nothing itself: it hands the request to
// the main frame's study loading queue and mirrors the queue's progress reports, which arrive on
// the loader's thread and only touch the copy under the lock; everything else runs on the
// dialog's interface thread. Cancelling runs on a worker of its own, so the dialog keeps
// ticking while the queue stops.
#include "dicom/STUDY.h"
#include "platform/mfc/controls/CStatic.h"
#include "studies/CJob.h"
#include "studies/StudyLoadProgress.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CProgressCtrlEx.h"
#include "ui/dialogs/CFlatDialog.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CDataExchange;
class CQueueManager;
class CWorkerThread;
class IFrameWindow;

class CLoadStudyDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using JobPtr = utility::intrusive_ptr<CJob>;

    static constexpr UINT kTemplateId = 551;
    static constexpr int kMessageId = 1004;
    static constexpr int kProgressId = 1025;
    // The view-while-loading button; also the dialog's result when it ends the dialog.
    static constexpr int kViewWhileLoadingId = 18478;
    static constexpr UINT_PTR kTimerId = 1;
    // The first tick comes soon so that the dialog shows the request at once.
    static constexpr UINT kFirstTickPeriod = 10;
    static constexpr UINT kTickPeriod = 100;
    // Bytes of a retrieval beyond which the megabytes received are shown.
    static constexpr std::uint64_t kMegabyteThreshold = 500000;

    // Takes the thread's frame and the main frame's queue, and subscribes to the load progress.
    explicit CLoadStudyDlg(CWnd* parent = nullptr);
    // Unsubscribes.
    ~CLoadStudyDlg() override;
    CLoadStudyDlg(const CLoadStudyDlg&) = delete;
    CLoadStudyDlg& operator=(const CLoadStudyDlg&) = delete;

    // Hands the records (and their retrieval jobs) to the main frame's queue; in the
    // foreground, with Shift up and background opening off, runs the dialog until the studies
    // are loaded, cancelled or left to load in the background. False when there is no main
    // frame to load into.
    virtual bool LoadStudies(const std::vector<STUDY>& studies, const std::vector<JobPtr>& jobs);

    // A progress report of the queue, on the reporting thread: copied under the lock.
    void OnLoadProgress(const StudyLoadProgress& progress);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}

    // The result of the last modal run (0 before one).
    INT_PTR GetModalResult() const { return m_modalResult; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // The worker that stops the queue; started by OnCancel.
    virtual std::unique_ptr<CWorkerThread> MakeCancelWorker();

private:
    // What the tick shows, taken from the copy under the lock.
    struct Display {
        bool show = false;
        std::uint32_t lower = 0;
        std::uint32_t upper = 0;
        std::uint32_t position = 0;
        std::wstring text;
    };

    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnViewWhileLoading();
    void Tick();
    Display BuildDisplay();
    void Apply(const Display& display);
    void WaitForCancelWorker();

    // Guards the copy of the last report, the change flag and the study counters.
    std::mutex m_lock;
    bool m_changed = false;
    std::int32_t m_state = StudyLoadProgress::kQueued;
    JobPtr m_job;
    std::uint32_t m_rangeStart = 0;
    std::uint32_t m_rangeEnd = 0;
    std::uint32_t m_position = 0;
    std::wstring m_text;
    std::int32_t m_studyCount = 0;
    std::int32_t m_currentStudy = 1;
    // The dialog's window while it ticks, for the reports to post a tick to.
    std::atomic<HWND> m_tickWindow{nullptr};

    IFrameWindow* m_frame = nullptr;
    CQueueManager* m_queue = nullptr;
    bool m_cancelling = false;
    std::uint64_t m_registration = 0;
    std::unique_ptr<CWorkerThread> m_cancelWorker;
    INT_PTR m_modalResult = 0;

    CButtonEx m_viewButton;
    CButtonEx m_cancelButton;
    CStatic m_message;
    CProgressCtrlEx m_progress;
    std::wstring m_retrievingText;
    std::wstring m_loadingText;
    std::wstring m_megabytesText;
    std::wstring m_cancellingText;
};
