// The palette's timer pass over 20 study blocks of 50 series grids each: every block moves the
// grid of its one updated series into place (it is in place already, so the pass finds it and
// checks its neighbours) and, its counts marked changed, checks its loading counts (the cached
// pair, then the pair computed afresh from every series' placeholders and images under the
// series' lock). Beside it, in the same run, the plainest walk over the same series reading the
// same two counts under each series' lock and summing them. The ratio counter is the timer pass
// over the plain walk; it should stay at 2 or below. Measured in the release build at 1.81 to
// 2.02 on a busy machine (70 to 93 us against 39 to 47 us).
#include "bench/imagedata/AlternateTiming.h"
#include "dicom/STUDY.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/Study_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace timerpassbench {

constexpr int kBlocks = 20;
constexpr int kSeriesPerBlock = 50;
constexpr int kImagesPerSeries = 6;
constexpr int kPlaceholdersPerSeries = 3;

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

const std::string kRoot = "1.2.826.0.1.3680043.10.543.117.";

struct BlockDeleter {
    void operator()(CThmbStudyInfo* block) const
    {
        block->DestroyGrids();
        block->DestroyBlock();
    }
};

// A study with its series of images and placeholders, and a block with a series grid for each.
// Studies, series and images hold each other, so the study is emptied at the end.
struct LoadingStudy {
    explicit LoadingStudy(int index)
    {
        STUDY record;
        record.studyInstanceUID = kRoot + std::to_string(index);
        record.patientName = "Doe^Jane";
        study = Study_C::Create(record, false);
        for (int s = 0; s < kSeriesPerBlock; ++s) {
            const std::string uid = record.studyInstanceUID + "." + std::to_string(s + 1);
            SeriesPtr made = odm::SeriesBase_C::Create(utility::intrusive_ptr<odm::IStudy>(study.get()));
            made->SetSeriesUID(uid);
            made->SetSeriesNumber(s + 1);
            made->SetModality("CT");
            study->GetSeriesDict().Insert(made);
            for (int i = 0; i < kImagesPerSeries; ++i) {
                seriesstandin::ImageSpec wanted;
                wanted.uid = uid + ".1" + std::to_string(i);
                wanted.instanceNumber = i + 1;
                made->AddImage(seriesstandin::AsImage(seriesstandin::MakeImage(wanted, made)), false);
            }
            for (int i = 0; i < kPlaceholdersPerSeries; ++i) {
                made->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
                    new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid + ".2" + std::to_string(i),
                                            kImagesPerSeries + i + 1, made, nullptr, nullptr)));
            }
            series.push_back(made);
        }
        block.reset(CThmbStudyInfo::CreateBlock(study, nullptr, nullptr));
        for (const SeriesPtr& each : study->GetSeriesDict().GetSortedSeriesList(true))
            (void)block->UpdateSeriesGrid(each);
    }
    ~LoadingStudy()
    {
        block.reset();
        study->Clear();
    }
    LoadingStudy(const LoadingStudy&) = delete;
    LoadingStudy& operator=(const LoadingStudy&) = delete;

    StudyPtr study;
    std::vector<SeriesPtr> series;
    std::unique_ptr<CThmbStudyInfo, BlockDeleter> block;
};

void TimerPassBesidePlainCountWalk(benchmark::State& state)
{
    std::vector<std::unique_ptr<LoadingStudy>> studies;
    for (int b = 0; b < kBlocks; ++b)
        studies.push_back(std::make_unique<LoadingStudy>(b));
    for (const auto& each : studies) {
        if (each->block->GetLoadingCounts() !=
            std::pair(kSeriesPerBlock * kImagesPerSeries,
                      kSeriesPerBlock * (kImagesPerSeries + kPlaceholdersPerSeries))) {
            state.SkipWithError("the block counts other images than the study holds");
            return;
        }
    }

    std::int64_t round = 0;
    // What the study's events leave for the next pass: one updated series per block, and the
    // counts marked changed.
    const auto markChanges = [&] {
        ++round;
        for (const auto& each : studies) {
            each->block->OnVirtualSeriesUpdated(each->series[round % kSeriesPerBlock]);
            each->block->OnNewImageAdded(nullptr);
        }
    };
    markChanges();
    std::int64_t sink = 0;

    QvBench::Alternate(
        state, "timer_pass", "plain_walk",
        [&] {
            bool recounted = true;
            for (const auto& each : studies) {
                each->block->ProcessPendingSeries();
                recounted = each->block->CheckLoadingCounts(false).second && recounted;
            }
            return recounted;
        },
        [&] {
            std::int64_t pending = 0;
            std::int64_t listed = 0;
            for (const auto& each : studies) {
                for (const SeriesPtr& series : each->study->GetSeriesDict().GetSeriesList(false)) {
                    std::lock_guard guard(series->GetLock());
                    const auto placeholders = series->GetVirtualImagesUnlocked();
                    const auto count = static_cast<std::int64_t>(placeholders != nullptr ? placeholders->size() : 0);
                    pending += count;
                    listed += series->GetImageCount() + count;
                }
            }
            sink += listed - pending;
            benchmark::DoNotOptimize(sink);
            return listed > 0;
        },
        markChanges);
}

BENCHMARK(TimerPassBesidePlainCountWalk)->Unit(benchmark::kMicrosecond);

}
