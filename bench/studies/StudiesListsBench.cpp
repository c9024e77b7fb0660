// The joined series list and the sorted studies snapshot over 500 open studies of 20 series
// each: from the caches, and after one change, against a baseline that copies every study's
// series into one vector under the dictionaries' locks.
#include <benchmark/benchmark.h>

#include "dicom/STUDY.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <string>
#include <vector>

namespace {

constexpr int kStudies = 500;
constexpr int kSeriesPerStudy = 20;

struct OpenStudies {
    StudiesContainer_C container;

    OpenStudies()
    {
        for (int s = 0; s < kStudies; ++s) {
            STUDY record;
            record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.99." + std::to_string(s);
            record.patientName = "Patient^" + std::to_string(s % 37);
            record.patientID = std::to_string(s % 53);
            record.studyDate = 2451545 + s % 61;
            record.studyTime = (s % 24) * 36000000;
            const auto study = container.OpenStudy(record, false);
            for (int n = 0; n < kSeriesPerStudy; ++n) {
                const auto series = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
                series->SetSeriesUID(record.studyInstanceUID + "." + std::to_string(n));
                series->SetSeriesNumber(n);
                series->SetModality(n % 2 == 0 ? "CT" : "MR");
                study->GetSeriesDict().Insert(series);
            }
        }
    }
    ~OpenStudies() { container.RemoveAllStudies(); }
};

OpenStudies& Studies()
{
    static OpenStudies studies;
    return studies;
}

void GetAllSeriesCached(benchmark::State& state)
{
    auto& studies = Studies();
    studies.container.GetAllSeries(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(studies.container.GetAllSeries(false).size());
    state.SetItemsProcessed(state.iterations() * kStudies * kSeriesPerStudy);
}
BENCHMARK(GetAllSeriesCached)->Unit(benchmark::kMicrosecond);

void GetAllSeriesAfterOneChange(benchmark::State& state)
{
    auto& studies = Studies();
    const auto snapshot = studies.container.GetStudies();
    const auto& changed = snapshot->GetStudies()[kStudies / 2];
    for (auto _ : state) {
        changed->GetSeriesDict().InvalidateLists();
        benchmark::DoNotOptimize(studies.container.GetAllSeries(false).size());
    }
    state.SetItemsProcessed(state.iterations() * kStudies * kSeriesPerStudy);
}
BENCHMARK(GetAllSeriesAfterOneChange)->Unit(benchmark::kMicrosecond);

// The baseline: every study's series copied into one vector, each dictionary asked under its
// lock, as a container without cached lists would do on every call.
void CopyAllSeriesBaseline(benchmark::State& state)
{
    auto& studies = Studies();
    const auto snapshot = studies.container.GetStudies();
    for (auto _ : state) {
        std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> all;
        all.reserve(kStudies * kSeriesPerStudy);
        for (const auto& study : *snapshot) {
            const auto series = study->GetSeriesList(false);
            all.insert(all.end(), series.begin(), series.end());
        }
        benchmark::DoNotOptimize(all.size());
    }
    state.SetItemsProcessed(state.iterations() * kStudies * kSeriesPerStudy);
}
BENCHMARK(CopyAllSeriesBaseline)->Unit(benchmark::kMicrosecond);

void GetSortedStudiesCached(benchmark::State& state)
{
    auto& studies = Studies();
    studies.container.GetSortedStudies();
    for (auto _ : state)
        benchmark::DoNotOptimize(studies.container.GetSortedStudies()->size());
}
BENCHMARK(GetSortedStudiesCached)->Unit(benchmark::kMicrosecond);

void GetSortedStudiesAfterOneChange(benchmark::State& state)
{
    auto& studies = Studies();
    const auto snapshot = studies.container.GetStudies();
    const auto changed = snapshot->GetStudies()[kStudies / 2];
    for (auto _ : state) {
        state.PauseTiming();
        // Out and back in: the set is the same, the snapshots are dropped.
        studies.container.RemoveStudy(changed);
        studies.container.InsertStudy(changed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(studies.container.GetSortedStudies()->size());
    }
}
BENCHMARK(GetSortedStudiesAfterOneChange)->Unit(benchmark::kMicrosecond);

}
