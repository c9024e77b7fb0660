#pragma once
// What the tests of the study loader share: frames that record what the loader asks of them, a
// recorder of the load progress reports that a test can wait on, and records of stored studies.
#include "dicom/STUDY.h"
#include "platform/window/MessageBox.h"
#include "studies/ApplicationFrames.h"
#include "studies/CJob.h"
#include "studies/CQueueManager.h"
#include "studies/StudyLoadProgress.h"
#include "studies/Study_C.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loadingtest {

// A frame whose interface work runs on the calling thread; it counts the work it ran.
class RecordingFrame : public IFrameWindow {
public:
    void RunInFrameThread(const std::function<void()>& work) override
    {
        {
            std::lock_guard guard(lock);
            ++workRun;
        }
        work();
    }
    HWND GetSafeHwnd() override { return nullptr; }
    int WorkRun()
    {
        std::lock_guard guard(lock);
        return workRun;
    }

private:
    std::mutex lock;
    int workRun = 0;
};

class RecordingMainFrame final : public IMainFrame {
public:
    void RunInFrameThread(const std::function<void()>& work) override { work(); }
    HWND GetSafeHwnd() override { return nullptr; }
    void RememberOpenSeries() override { Record("remember"); }
    void RememberOpenSeriesInBackground() override { Record("remember in background"); }
    void SetBackgroundLoading(bool loading) override { Record(loading ? "background on" : "background off"); }
    void PrepareToCloseStudy(const std::string& uid) override { Record("prepare " + uid); }
    CQueueManager& GetQueueManager() override { return *manager; }

    std::vector<std::string> Calls()
    {
        std::lock_guard guard(lock);
        return calls;
    }

    CQueueManager* manager = nullptr;

private:
    void Record(std::string call)
    {
        std::lock_guard guard(lock);
        calls.push_back(std::move(call));
    }
    std::mutex lock;
    std::vector<std::string> calls;
};

// The frames of the application for one test: a main frame and the frame of every thread.
class RecordingFrames final : public ApplicationFrames {
public:
    IFrameWindow* GetThreadFrameWnd() override { return &threadFrame; }
    IMainFrame* GetMainFrame() override { return &mainFrame; }
    void ShowStudiesExplorer(IFrameWindow* frame, std::int32_t page, std::int32_t flag) override
    {
        std::lock_guard guard(lock);
        explorerShown.push_back({frame, page, flag});
    }

    struct ExplorerCall {
        IFrameWindow* frame;
        std::int32_t page;
        std::int32_t flag;
    };
    RecordingFrame threadFrame;
    RecordingMainFrame mainFrame;
    std::mutex lock;
    std::vector<ExplorerCall> explorerShown;
};

class FramesGuard {
public:
    FramesGuard() { ApplicationFrames::Register(frames); }
    ~FramesGuard() { ApplicationFrames::Register(nullptr); }
    FramesGuard(const FramesGuard&) = delete;
    FramesGuard& operator=(const FramesGuard&) = delete;

    std::shared_ptr<RecordingFrames> frames = std::make_shared<RecordingFrames>();
};

// One report of the loader: its state with the study's UID (empty for a job report), the
// objects a reported job had received, and the range, position and text at that moment.
struct Report {
    std::int32_t state = -1;
    std::string study;
    std::uint64_t receivedObjects = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t position = 0;
    std::wstring text;
};

// Records the load progress reports of every thread; a test waits for the ones it expects.
class ReportRecorder {
public:
    ReportRecorder()
    {
        m_number = StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) {
            Report report;
            report.state = progress.state;
            if (progress.study)
                report.study = progress.study->GetStudyInstanceUID();
            if (progress.job) {
                std::lock_guard jobGuard(progress.job->lock);
                report.receivedObjects = progress.job->receivedObjects;
            }
            progress.GetRange(report.start, report.end, report.position, report.text);
            {
                std::lock_guard guard(m_lock);
                m_reports.push_back(std::move(report));
            }
            m_changed.notify_all();
        });
    }
    ~ReportRecorder() { StudyLoadProgress::Unsubscribe(m_number); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    std::vector<Report> Reports()
    {
        std::lock_guard guard(m_lock);
        return m_reports;
    }
    // The states reported for the study, in order, repeats of 6 kept once.
    std::vector<std::int32_t> StatesOf(const std::string& uid)
    {
        std::vector<std::int32_t> states;
        for (const Report& report : Reports())
            if (report.study == uid && (states.empty() || states.back() != report.state ||
                                        report.state != StudyLoadProgress::kLoading))
                states.push_back(report.state);
        return states;
    }
    // The reports of the state, in order.
    std::vector<Report> ReportsWith(std::int32_t state)
    {
        std::vector<Report> found;
        for (const Report& report : Reports())
            if (report.state == state)
                found.push_back(report);
        return found;
    }
    // The studies reported with the state, in order.
    std::vector<std::string> StudiesWith(std::int32_t state)
    {
        std::vector<std::string> studies;
        for (const Report& report : Reports())
            if (report.state == state)
                studies.push_back(report.study);
        return studies;
    }
    // Waits until `count` reports of the state arrived; false when they did not come within a
    // generous time (the loader is then stuck).
    bool WaitFor(std::int32_t state, std::size_t count)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(60), [&] {
            std::size_t seen = 0;
            for (const Report& report : m_reports)
                if (report.state == state)
                    ++seen;
            return seen >= count;
        });
    }

private:
    std::uint64_t m_number = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Report> m_reports;
};

// Waits (yielding) until the condition holds; false after a generous time.
inline bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Answers every message box with what the test chose, and counts the boxes shown.
class AnsweringMessageBox {
public:
    explicit AnsweringMessageBox(int answer)
    {
        Answer() = answer;
        Boxes() = 0;
        platform::RegisterMessageBoxReplacement(&Box);
    }
    ~AnsweringMessageBox() { platform::RemoveMessageBoxReplacement(); }
    AnsweringMessageBox(const AnsweringMessageBox&) = delete;
    AnsweringMessageBox& operator=(const AnsweringMessageBox&) = delete;

    static int Shown() { return Boxes().load(); }

private:
    static std::atomic<int>& Answer()
    {
        static std::atomic<int> answer{IDYES};
        return answer;
    }
    static std::atomic<int>& Boxes()
    {
        static std::atomic<int> boxes{0};
        return boxes;
    }
    static int Box(HWND, LPCWSTR, LPCWSTR, UINT, WORD)
    {
        ++Boxes();
        return Answer().load();
    }
};

// A record of the local store's listing of a study.
inline STUDY StoredRecord(const std::string& uid)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.sourceKey.kind = 1;
    record.sourceKey.index = -1;
    return record;
}

}
