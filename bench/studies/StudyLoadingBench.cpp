// Opening a stored study of 2,000 objects (the pydicom CT and MR samples, each copy with its own
// instance UID) the way the user opens it: the queue manager's loader runs the program's load job
// until the study is reported loaded. Beside it, the toolkit reading the same 2,000 files, in the
// same run.
#include "bench/studies/BenchStoredStudy.h"
#include "dicom/STUDY.h"
#include "registration/CLoadStudy.h"
#include "studies/CQueueManager.h"
#include "studies/StudyLoadJob.h"
#include "studies/StudyLoadProgress.h"
#include "studies/Study_C.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

using benchstudy::kObjects;
using benchstudy::StoredStudy;

// Counts the studies reported loaded.
class LoadedCounter {
public:
    LoadedCounter()
    {
        m_number = StudyLoadProgress::Subscribe([this](const StudyLoadProgress& progress) {
            if (progress.state != StudyLoadProgress::kLoaded)
                return;
            {
                std::lock_guard guard(m_lock);
                ++m_loaded;
            }
            m_changed.notify_all();
        });
    }
    ~LoadedCounter() { StudyLoadProgress::Unsubscribe(m_number); }
    LoadedCounter(const LoadedCounter&) = delete;
    LoadedCounter& operator=(const LoadedCounter&) = delete;

    bool WaitFor(int count)
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::minutes(10), [&] { return m_loaded >= count; });
    }

private:
    std::uint64_t m_number = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_loaded = 0;
};

void OpenThroughTheQueueManager(benchmark::State& state)
{
    StoredStudy& study = benchstudy::SharedStudy();
    RegisterLoadStudy();
    STUDY record;
    if (!study.store->FindStudyRecord(study.studyUid, record)) {
        state.SkipWithError("the study is not stored");
        return;
    }
    int loaded = 0;
    LoadedCounter counter;
    CQueueManager manager;
    for (auto _ : state) {
        manager.LoadStudies(nullptr, {record}, {}, false);
        if (!counter.WaitFor(++loaded)) {
            state.SkipWithError("the study was not loaded");
            break;
        }
        state.PauseTiming();
        const auto open = OpenStudies().FindStudy(study.studyUid);
        if (!open || open->GetObjectList().size() != static_cast<std::size_t>(kObjects)) {
            state.SkipWithError("the objects were not filed");
            break;
        }
        manager.StopLoader();
        OpenStudies().RemoveAllStudies();
        OpenStudies().ClearLoadedStudies();
        state.ResumeTiming();
    }
    manager.StopLoader();
    IStudyLoadJob::RegisterMaker(nullptr);
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(OpenThroughTheQueueManager)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The toolkit alone: each file read whole.
void ToolkitLoadFile(benchmark::State& state)
{
    StoredStudy& study = benchstudy::SharedStudy();
    for (auto _ : state) {
        for (const std::filesystem::path& path : study.paths) {
            DcmFileFormat file;
            if (file.loadFile(path.c_str()).bad()) {
                state.SkipWithError("cannot read");
                return;
            }
        }
    }
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ToolkitLoadFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}
