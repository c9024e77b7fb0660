// The study loading dialog against the real queue manager opening copies of pydicom's CT sample
// from a test store, each study carrying a retrieval job the test completes: the study numbers
// and the megabytes received as the reports come, the bar, Shift queueing without a dialog,
// Cancel handled once and ended after the queue stopped, and the view-while-loading button.
// The dialog's modal loop runs the test's script from a message posted before it starts.
#include "tests/registration/LoadStudyTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include "app/tables/RegisteredMessageNames.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ProgressMessages.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/CWorkerThread.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/dialogs/CLoadStudyDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace loadstudydialogtest {

namespace {

using JobPtr = CLoadStudyDlg::JobPtr;

// The main frame as the dialog sees it: it records what it is asked, in order.
class RecordingMainFrame final : public IMainFrame {
public:
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return nullptr; }
    void RememberOpenSeries() override { Record("remember"); }
    void RememberOpenSeriesInBackground() override {}
    void SetBackgroundLoading(bool loading) override { Record(loading ? "background on" : "background off"); }
    void PrepareToCloseStudy(const std::string&) override {}
    CQueueManager& GetQueueManager() override { return *manager; }
    void RefreshStudyPanels(bool reload) override { Record(reload ? "refresh reload" : "refresh"); }
    void FinishStudyOpening(IFrameWindow*) override { Record("finish"); }

    // What the dialog's thread asked: the loader's own remembering, from its thread, is left out.
    std::vector<std::string> Calls()
    {
        std::lock_guard guard(lock);
        return calls;
    }

    CQueueManager* manager = nullptr;
    std::thread::id interfaceThread = std::this_thread::get_id();

private:
    void Record(std::string call)
    {
        if (std::this_thread::get_id() != interfaceThread)
            return;
        std::lock_guard guard(lock);
        calls.push_back(std::move(call));
    }
    std::mutex lock;
    std::vector<std::string> calls;
};

class Frames final : public ApplicationFrames {
public:
    IFrameWindow* GetThreadFrameWnd() override { return nullptr; }
    IMainFrame* GetMainFrame() override { return &main; }
    void ShowStudiesExplorer(IFrameWindow*, std::int32_t, std::int32_t) override {}
    RecordingMainFrame main;
};

// The reports of the queue with their job, which a script waits for.
class JobReports {
public:
    JobReports() { Subscribe(); }
    ~JobReports() { StudyLoadProgress::Unsubscribe(m_number); }
    // Subscribers hear a report in the order they subscribed: subscribing again after a dialog
    // was made lets a script that waited for a report find the dialog's copy of it taken.
    void SubscribeAfterTheDialog()
    {
        StudyLoadProgress::Unsubscribe(m_number);
        Subscribe();
    }
    JobReports(const JobReports&) = delete;
    JobReports& operator=(const JobReports&) = delete;

    struct Entry {
        std::int32_t state;
        const CJob* job;
    };

    std::size_t Count(std::int32_t state, const CJob* job = nullptr)
    {
        std::lock_guard guard(m_lock);
        return CountLocked(state, job);
    }
    // Waits until more than `seen` reports of the state (and job, when given) came.
    bool WaitBeyond(std::int32_t state, std::size_t seen, const CJob* job = nullptr)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(60), [&] { return CountLocked(state, job) > seen; });
    }
    // The job of the first report that the loader waits for one; null when none came in time.
    const CJob* FirstWaitedJob()
    {
        std::unique_lock guard(m_lock);
        const CJob* found = nullptr;
        m_changed.wait_for(guard, std::chrono::seconds(60), [&] {
            for (const Entry& entry : m_reports)
                if (entry.state == StudyLoadProgress::kWaitingForJob && entry.job != nullptr) {
                    found = entry.job;
                    return true;
                }
            return false;
        });
        return found;
    }

private:
    void Subscribe()
    {
        m_number = StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) {
            {
                std::lock_guard guard(m_lock);
                m_reports.push_back({progress.state, progress.job.get()});
            }
            m_changed.notify_all();
        });
    }

    std::size_t CountLocked(std::int32_t state, const CJob* job)
    {
        std::size_t count = 0;
        for (const Entry& entry : m_reports)
            if (entry.state == state && (job == nullptr || entry.job == job))
                ++count;
        return count;
    }
    std::uint64_t m_number = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Entry> m_reports;
};

// Counts the cancel workers the dialog makes and keeps the last one in view.
class CountingLoadStudyDlg final : public CLoadStudyDlg {
public:
    std::unique_ptr<CWorkerThread> MakeCancelWorker() override
    {
        ++cancelWorkers;
        std::unique_ptr<CWorkerThread> worker = CLoadStudyDlg::MakeCancelWorker();
        lastWorker = worker.get();
        return worker;
    }
    int cancelWorkers = 0;
    CWorkerThread* lastWorker = nullptr;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

class LoadStudyDialog : public loadtest::LoadFixture {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        if (AfxGetApp() == nullptr)
            m_application = std::make_unique<CWinApp>(L"Load Test");
        m_pack = LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr);
        m_previousModule = AfxGetResourceHandle();
        AfxSetResourceHandle(m_pack);
        m_frames->main.manager = &manager;
        ApplicationFrames::Register(m_frames);
        m_script = std::make_unique<qvtest::ModalLoopScript>();
        ASSERT_TRUE(m_script->IsReady());
    }
    void TearDown() override
    {
        manager.StopLoader();
        EXPECT_TRUE(m_script == nullptr || m_script->AllRan()) << "the dialog that was to run the script never ran";
        qvtest::DrainQueue();
        m_script.reset();
        ApplicationFrames::Register(nullptr);
        AfxSetResourceHandle(m_previousModule);
        FreeLibrary(m_pack);
        m_application.reset();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A study of the store, two copies of the CT sample, with a running retrieval job.
    STUDY StoredStudy(const std::string& name, JobPtr& job)
    {
        const std::string uid = loadtest::kRoot + "41110." + name;
        for (const char* instance : {"1", "2"}) {
            loadtest::StoredCopy copy;
            copy.studyUid = uid;
            copy.seriesUid = uid + ".1";
            copy.sopUid = uid + ".1." + instance;
            EXPECT_TRUE(Store(copy));
        }
        job = JobPtr(new CJob(1));
        job->study.studyInstanceUID = uid;
        EXPECT_TRUE(job->SetState(CJob::kRunning));
        return RecordOf(uid);
    }

    // Ends the job and wakes the loader that waits for it.
    void Complete(const JobPtr& job)
    {
        job->SetState(CJob::kCompleted);
        manager.SetLoaderWakeEvent();
    }

    // `action` runs inside the dialog's modal loop and must end the dialog.
    void WhileShown(CLoadStudyDlg& dialog, std::function<void()> action)
    {
        reports.SubscribeAfterTheDialog();
        m_script->Queue([&dialog, action = std::move(action)] {
            action();
            // A failed assertion stopped the action before it ended the dialog.
            if (::testing::Test::HasFatalFailure() && dialog.GetSafeHwnd() != nullptr)
                dialog.EndDialog(kEndedByFailure);
        });
    }

    // A tick of the dialog, as its timer gives it.
    static void Tick(CLoadStudyDlg& dialog)
    {
        ::SendMessageW(dialog.GetSafeHwnd(), WM_TIMER, CLoadStudyDlg::kTimerId, 0);
    }
    static std::wstring Message(CLoadStudyDlg& dialog)
    {
        return TextOf(::GetDlgItem(dialog.GetSafeHwnd(), CLoadStudyDlg::kMessageId));
    }
    static HWND Bar(CLoadStudyDlg& dialog) { return ::GetDlgItem(dialog.GetSafeHwnd(), CLoadStudyDlg::kProgressId); }

    platform::DisplayHeadless& Host() { return *m_host; }

    CQueueManager manager;
    JobReports reports;
    std::shared_ptr<Frames> m_frames = std::make_shared<Frames>();
    // What a dialog ended after a failed assertion answers.
    static constexpr int kEndedByFailure = IDCLOSE;

private:
    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::unique_ptr<CWinApp> m_application;
    HMODULE m_pack = nullptr;
    HINSTANCE m_previousModule = nullptr;
    std::unique_ptr<qvtest::ModalLoopScript> m_script;
};

TEST_F(LoadStudyDialog, CountsTheStudiesAsTheyFinishAndEndsWhenTheQueueIsIdle)
{
    JobPtr firstJob;
    JobPtr secondJob;
    const std::vector<STUDY> records{StoredStudy("1", firstJob), StoredStudy("2", secondJob)};
    CLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        const CJob* first = reports.FirstWaitedJob();
        ASSERT_NE(first, nullptr);
        const JobPtr& waited = first == firstJob.get() ? firstJob : secondJob;
        const JobPtr& other = first == firstJob.get() ? secondJob : firstJob;
        Tick(dialog);
        EXPECT_EQ(Message(dialog), L"Retrieving study 1 of 2");

        Complete(waited);
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kLoaded, 0));
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kWaitingForJob, 0, other.get()));
        Tick(dialog);
        EXPECT_EQ(Message(dialog), L"Retrieving study 2 of 2");

        Complete(other);
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kLoaded, 1));
        ASSERT_TRUE(loadingtest::Eventually([&] { return !manager.IsLoading(); }));
        // A box open over the dialog (which disables it) holds the end back until it closes.
        const UINT endModalLoop = ::RegisterWindowMessageW(kEndModalLoopMessageName);
        MSG ending{};
        ::EnableWindow(dialog.GetSafeHwnd(), FALSE);
        Tick(dialog);
        EXPECT_FALSE(::PeekMessageW(&ending, dialog.GetSafeHwnd(), endModalLoop, endModalLoop, PM_NOREMOVE));
        ::EnableWindow(dialog.GetSafeHwnd(), TRUE);
        Tick(dialog);
        EXPECT_TRUE(::PeekMessageW(&ending, dialog.GetSafeHwnd(), endModalLoop, endModalLoop, PM_NOREMOVE));
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {firstJob, secondJob}));
    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(m_frames->main.Calls(),
              (std::vector<std::string>{"refresh reload", "remember", "background off", "finish"}));
}

TEST_F(LoadStudyDialog, AFinishedStudyTicksTheDialogSoThatItEndsWithTheLoading)
{
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("9", job)};
    CLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        ASSERT_NE(reports.FirstWaitedJob(), nullptr);
        // Without its timer the dialog hears of the end only from the report of the study.
        ASSERT_TRUE(::KillTimer(dialog.GetSafeHwnd(), CLoadStudyDlg::kTimerId));
        Complete(job);
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kLoaded, 0));
        ASSERT_TRUE(loadingtest::Eventually([&] { return !manager.IsLoading(); }));
        MSG tick{};
        ASSERT_TRUE(::PeekMessageW(&tick, dialog.GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
        EXPECT_EQ(tick.wParam, CLoadStudyDlg::kTimerId);
        // The modal loop takes the tick, which ends the dialog.
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), IDOK);
    EXPECT_EQ(m_frames->main.Calls(),
              (std::vector<std::string>{"refresh reload", "remember", "background off", "finish"}));
}

TEST_F(LoadStudyDialog, CountsAStudyAskedForAgainWhileItLoadsOnce)
{
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("8", job)};
    // The study is the loader's current one, waiting for its job, when it is asked for again.
    ASSERT_TRUE(manager.LoadStudies(nullptr, records, {job}, true));
    ASSERT_NE(reports.FirstWaitedJob(), nullptr);
    const std::size_t waitsBefore = reports.Count(StudyLoadProgress::kWaitingForJob);
    CLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        // The dialog knows the study only from a report it heard: the request made through it
        // wakes the loader, which reports its wait again, to the dialog before the script.
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kWaitingForJob, waitsBefore));
        Tick(dialog);
        EXPECT_EQ(Message(dialog), L"Retrieving study 1 of 1");
        // Ended here: the second round of the same study is the loader's business.
        dialog.EndDialog(IDABORT);
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), IDABORT);
}

TEST_F(LoadStudyDialog, ShowsTheMegabytesReceivedRoundedAndTheObjectsOnTheBar)
{
    struct Row {
        std::uint64_t bytes;
        const wchar_t* text;
        int position; // of the job's three objects, one received
    };
    const Row rows[] = {
        {0, L"Retrieving study 1 of 1", 1},
        {500000, L"Retrieving study 1 of 1", 1},
        // Past the threshold the object under way counts as well.
        {500001, L"Retrieving study 1 of 1 (1 MB received)", 2},
        {1499999, L"Retrieving study 1 of 1 (1 MB received)", 2},
        {1500000, L"Retrieving study 1 of 1 (2 MB received)", 2},
        {5000000000ULL, L"Retrieving study 1 of 1 (5000 MB received)", 2},
    };
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("3", job)};
    job->SetResult("object.1", 1);
    job->SetResult("object.2", CJob::kOutstanding);
    job->SetResult("object.3", CJob::kOutstanding);
    CLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.bytes);
            {
                std::lock_guard guard(job->lock);
                job->receivedBytes = row.bytes;
            }
            // The next report of the waiting loader carries the new count.
            const std::size_t seen = reports.Count(StudyLoadProgress::kWaitingForJob);
            ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kWaitingForJob, seen));
            Tick(dialog);
            EXPECT_EQ(Message(dialog), row.text);
            PBRANGE range{};
            ::SendMessageW(Bar(dialog), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
            EXPECT_EQ(range.iLow, 0);
            EXPECT_EQ(range.iHigh, 3);
            EXPECT_EQ(::SendMessageW(Bar(dialog), PBM_GETPOS, 0, 0), row.position);
        }
        const HWND top = dialog.GetSafeHwnd();
        uitest::PaintWhole(top);
        std::string error;
        EXPECT_TRUE(Host().SaveWindowScreenshot(top, qvtest::BesideThisProgram("load-study-dialog.png"), error))
            << error;
        // Two of the three objects: the bar is filled at a third of its width, empty at nine tenths.
        RECT bar{};
        ::GetClientRect(Bar(dialog), &bar);
        const int middle = bar.bottom / 2;
        EXPECT_NE(uitest::ClientPixel(top, Bar(dialog), POINT{bar.right / 3, middle}),
                  uitest::ClientPixel(top, Bar(dialog), POINT{bar.right * 9 / 10, middle}));
        Complete(job);
        ASSERT_TRUE(reports.WaitBeyond(StudyLoadProgress::kLoaded, 0));
        ASSERT_TRUE(loadingtest::Eventually([&] { return !manager.IsLoading(); }));
        Tick(dialog);
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), IDOK);
}

TEST_F(LoadStudyDialog, ShiftQueuesTheStudiesWithoutDialog)
{
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("4", job)};
    // Keys go to the focused window of the thread.
    const HWND focus =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(focus, nullptr);
    ::SetFocus(focus);
    qvtest::DeliverKey(platform::InputKind::KeyDown, VK_LSHIFT);
    ASSERT_NE(::GetKeyState(VK_SHIFT) & 0x8000, 0);

    CLoadStudyDlg dialog;
    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), 0) << "no modal run";
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(reports.Count(StudyLoadProgress::kQueued), 1u);
    EXPECT_TRUE(manager.IsLoading());
    EXPECT_EQ(m_frames->main.Calls(), (std::vector<std::string>{"refresh reload", "remember", "finish"}));
    qvtest::DeliverKey(platform::InputKind::KeyUp, VK_LSHIFT);
    ::DestroyWindow(focus);
}

TEST_F(LoadStudyDialog, ShowsNothingForARequestWithoutStudiesOrWithoutMainFrame)
{
    {
        CLoadStudyDlg dialog;
        EXPECT_TRUE(dialog.LoadStudies({}, {}));
        EXPECT_EQ(dialog.GetModalResult(), 0) << "no modal run";
        EXPECT_EQ(m_frames->main.Calls(), (std::vector<std::string>{"refresh reload", "remember", "finish"}));
    }
    ApplicationFrames::Register(nullptr);
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("7", job)};
    CLoadStudyDlg dialog;
    EXPECT_FALSE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(reports.Count(StudyLoadProgress::kQueued), 0u);
}

TEST_F(LoadStudyDialog, CancelPressedTwiceStopsTheQueueOnceAndEndsAfterIt)
{
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("5", job)};
    CountingLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        ASSERT_NE(reports.FirstWaitedJob(), nullptr);
        const HWND cancel = ::GetDlgItem(dialog.GetSafeHwnd(), IDCANCEL);
        EXPECT_TRUE(::IsWindowEnabled(cancel));
        ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(cancel));
        ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(cancel));
        EXPECT_EQ(dialog.cancelWorkers, 1);
        EXPECT_FALSE(::IsWindowEnabled(cancel));
        ASSERT_NE(dialog.lastWorker, nullptr);
        CWorkerThread* worker = dialog.lastWorker;
        ASSERT_TRUE(loadingtest::Eventually([&] { return worker->done.load(); }));
        EXPECT_FALSE(manager.IsLoading());
        Tick(dialog);
        EXPECT_EQ(Message(dialog), L"Cancelling, please wait...");
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), IDCANCEL);
    EXPECT_EQ(reports.Count(StudyLoadProgress::kCancelled), 1u);
    EXPECT_EQ(m_frames->main.Calls(), (std::vector<std::string>{"refresh reload", "remember", "finish"}));
}

TEST_F(LoadStudyDialog, ViewWhileLoadingLeavesTheRestToTheBackground)
{
    JobPtr job;
    const std::vector<STUDY> records{StoredStudy("6", job)};
    CLoadStudyDlg dialog;
    WhileShown(dialog, [&] {
        ASSERT_NE(reports.FirstWaitedJob(), nullptr);
        const HWND view = ::GetDlgItem(dialog.GetSafeHwnd(), CLoadStudyDlg::kViewWhileLoadingId);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND,
                       static_cast<WPARAM>(MAKELONG(CLoadStudyDlg::kViewWhileLoadingId, BN_CLICKED)),
                       reinterpret_cast<LPARAM>(view));
    });

    EXPECT_TRUE(dialog.LoadStudies(records, {job}));
    EXPECT_EQ(dialog.GetModalResult(), CLoadStudyDlg::kViewWhileLoadingId);
    EXPECT_TRUE(manager.IsBackgroundMode());
    EXPECT_TRUE(manager.IsLoading()) << "the study goes on loading";
    EXPECT_EQ(m_frames->main.Calls(), (std::vector<std::string>{"refresh reload", "remember", "finish"}));
}

}

}
