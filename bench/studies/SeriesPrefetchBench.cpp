// A series of 200 CT images (pydicom's CT_small, each copy with its own instance UID and
// position) in the local store, loaded two ways in the same run: by the series prefetch of a
// view, one whole-object request after the other, each made when the last completes, at idle
// priority; and by the image queue, the series' placeholders loaded with one whole-series
// request, as the background feeder asks. The prefetch is to stay within 1.2 times the image
// queue's time.
#include "bench/studies/BenchStoredStudy.h"
#include "localstudies/Study.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CDICOMServices.h"
#include "studies/MessageDispatchWait.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/OnDemandPriority.h"
#include "studies/Study_C.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using benchstudy::StoredStudy;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

constexpr int kImages = 200;

// The 200-image study, filed in the benchmarks' shared store beside its 2,000-object study.
struct PrefetchStudy {
    std::string studyUid = "1.2.826.0.1.3680043.9.7.35.200";
    std::vector<std::string> uids;

    explicit PrefetchStudy(StoredStudy& shared)
    {
        const fs::path inputs = shared.folder / "prefetch-inputs";
        fs::create_directories(inputs);
        for (int i = 1; i <= kImages; ++i) {
            DcmFileFormat file;
            if (file.loadFile((benchstudy::kSamples / "CT_small.dcm").c_str()).bad())
                std::abort();
            const std::string sopUid = studyUid + ".3." + std::to_string(i);
            std::ostringstream position;
            position << "-158.1\\-179.0\\" << -25.0 + 1.25 * i;
            DcmDataset& data = *file.getDataset();
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".2.1").c_str());
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(i).c_str());
            data.putAndInsertString(DCM_ImagePositionPatient, position.str().c_str());
            file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
            const fs::path path = inputs / (std::to_string(i) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
                std::abort();
            utility::intrusive_ptr<LocalStudies::DicomObject> object(new LocalStudies::DicomObject(shared.store));
            if (!object->CreateFromFile(path, false) || !shared.store->AddObject(object, 1, 0))
                std::abort();
            uids.push_back(sopUid);
        }
    }
};

PrefetchStudy& SharedPrefetchStudy()
{
    static PrefetchStudy study(benchstudy::SharedStudy());
    return study;
}

// The study's objects as a fresh listing of the store gives them, each still to be read.
std::vector<ObjectPtr> ListWaitingObjects(StoredStudy& shared, const PrefetchStudy& study)
{
    utility::intrusive_ptr<LocalStudies::Study> listed;
    if (!shared.store->FindStudy(study.studyUid, listed) || !listed)
        return {};
    std::vector<ObjectPtr> objects;
    for (const std::string& uid : study.uids) {
        const utility::intrusive_ptr<LocalStudies::DicomObject> object = listed->GetObject(uid);
        if (!object)
            return {};
        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
        objects.push_back(object);
    }
    return objects;
}

void SeriesPrefetch(benchmark::State& state)
{
    StoredStudy& shared = benchstudy::SharedStudy();
    const PrefetchStudy& study = SharedPrefetchStudy();
    OnDemandLoad::detail::Loader loader(OnDemandLoad::detail::Loader::Options{});
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Kept across iterations, so that freeing the last iteration's data sets happens while the
    // clock is paused, as the other way's placeholders go.
    std::vector<ObjectPtr> objects;
    for (auto _ : state) {
        state.PauseTiming();
        objects = ListWaitingObjects(shared, study);
        if (objects.size() != static_cast<std::size_t>(kImages)) {
            state.SkipWithError("the series was not listed");
            break;
        }
        ResetEvent(done);
        std::mutex lock;  // guards handle
        OnDemandLoad::RequestHandle handle;
        std::size_t next = 0;  // the worker's alone once the chain runs
        std::function<void()> prefetch = [&] {
            while (next < objects.size() &&
                   objects[next]->GetOnDemandLoadStatus() != LocalStudies::OnDemandLoadStatus::Waiting)
                ++next;
            std::lock_guard guard(lock);
            if (next == objects.size()) {
                handle = {};
                SetEvent(done);
                return;
            }
            handle = loader.LoadObject(objects[next], [&] { prefetch(); }, OnDemandLoad::PriorityCurrentIdle);
        };
        state.ResumeTiming();

        prefetch();
        OnDemandLoad::detail::WaitWithMessageDispatch({done});

        state.PauseTiming();
        loader.WaitForRunningTasks();
        for (const ObjectPtr& object : objects) {
            if (object->GetOnDemandLoadStatus() != LocalStudies::OnDemandLoadStatus::Loaded || !object->GetDataset(false)) {
                state.SkipWithError("an object of the series was not read");
                break;
            }
        }
        state.ResumeTiming();
    }
    loader.Stop();
    CloseHandle(done);
    state.counters["images/s"] = benchmark::Counter(kImages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SeriesPrefetch)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void ImageQueueWholeSeries(benchmark::State& state)
{
    StoredStudy& shared = benchstudy::SharedStudy();
    const PrefetchStudy& study = SharedPrefetchStudy();
    OnDemandLoad::detail::Loader loader(
        OnDemandLoad::detail::Loader::Options{.loadPlaceholder = OnDemandLoad::detail::LoadPlaceholderOfStudy});
    const HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<SeriesPtr> series;
    for (auto _ : state) {
        state.PauseTiming();
        series = benchstudy::OpenWithPlaceholders(*shared.store, study.studyUid, study.uids);
        if (series.size() != 1) {
            state.SkipWithError("the placeholders were not made");
            break;
        }
        ResetEvent(done);
        state.ResumeTiming();

        OnDemandLoad::Image::detail::Task handle =
            loader.LoadImage(series.front(), nullptr, [done] { SetEvent(done); }, OnDemandLoad::PriorityMiddle);
        OnDemandLoad::detail::WaitWithMessageDispatch({done});

        state.PauseTiming();
        loader.WaitForImage(handle);
        if (series.front()->GetImageCount() != kImages) {
            state.SkipWithError("not every placeholder was replaced by its image");
            break;
        }
        state.ResumeTiming();
    }
    loader.Stop();
    CloseHandle(done);
    OpenStudies().RemoveAllStudies();
    state.counters["images/s"] = benchmark::Counter(kImages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ImageQueueWholeSeries)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
