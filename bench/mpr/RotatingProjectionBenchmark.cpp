// All 36 directions of a rotating maximum projection of a stack of 200 slices of 512 x 512
// 16-bit samples (pydicom's CT_small.dcm scaled up four times by nearest neighbour, slice k
// shifted circularly by k columns, equal pixel spacings), held in memory:
// - the projection tasks of the job, one per slice, on the job's work queue (capacity = slices,
//   min(logical processors, 8) workers, priority -1), each projecting its slice into the 36
//   accumulators through the offset lines;
// - beside a plain single-threaded loop that, for each direction, each slice and each output
//   column, takes the maximum along the ray by nearest-neighbour samples one output pixel apart.
// Target: a ratio of 0.5 or below. Before timing, the direction of 0 degrees of both must agree
// (both are the column maxima there).
// Measured in the release build on 15 logical processors (8 workers, output width 724) while other
// builds kept the machine busy (load about 10): the tasks 129 ms against 17.8 s for the plain
// rays, a ratio of 0.0072. The plain loop pays for every output pixel a ray of 724 samples with
// two roundings each; the tasks visit every sample once per direction with one table lookup.
#include "bench/imagedata/AlternateTiming.h"
#include "core/threads/CWorkQueue.h"
#include "core/threads/ProcessorTopology.h"
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CCalcMIPWorkerInfo.h"
#include "mpr/projection/COffsetLine.h"
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/projection/CSourceMIP.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace rotatingprojectionbench {

constexpr int kSourceSide = 128;
constexpr int kScale = 4;
constexpr int kSide = kSourceSide * kScale;
constexpr int kSlices = 200;
constexpr int kDirections = 36;
constexpr double kPixelSize = 0.661468;
const char* const kCtSmall = "/usr/lib/python3/dist-packages/pydicom/data/test_files/CT_small.dcm";

using Slice = std::vector<std::uint16_t>;

// The slices held in memory, lent as they are.
class MemorySource final : public CSourceMIP {
public:
    explicit MemorySource(const std::vector<Slice>& slices) : m_slices(slices) {}
    SourceSlice GetSlice(std::int32_t index) override
    {
        if (index < 0 || index >= static_cast<std::int32_t>(m_slices.size()))
            return {};
        return {m_slices[static_cast<std::size_t>(index)].data(), kSide, kSide, 0, 0};
    }
    void ReleaseSlice(std::int32_t) override {}

private:
    const std::vector<Slice>& m_slices;
};

struct Scene {
    std::vector<Slice> slices;
    std::vector<COffsetLine> lines;
    std::vector<std::unique_ptr<CCalcMIP<unsigned short>>> accumulators;
    std::vector<CEmptyMIP*> accumulatorPointers;
    std::vector<double> angles; // radians, the direction of each accumulator
    std::unique_ptr<MemorySource> source;
    int outputWidth = 0;
    std::size_t lineBufferBytes = 0;
    int workers = 0;
    std::vector<std::uint16_t> plain; // directions x slices x outputWidth
    std::string failure;

    bool Build()
    {
        DcmFileFormat file;
        const Uint16* pixels = nullptr;
        unsigned long count = 0;
        if (file.loadFile(kCtSmall).bad() ||
            file.getDataset()->findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() ||
            count != static_cast<unsigned long>(kSourceSide) * kSourceSide) {
            failure = std::string("cannot read ") + kCtSmall;
            return false;
        }
        // In the unsigned form slices are lent in: signed samples moved up by 32768.
        for (int k = 0; k < kSlices; ++k) {
            Slice slice(static_cast<std::size_t>(kSide) * kSide);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const auto stored =
                        static_cast<std::int16_t>(pixels[static_cast<std::size_t>(y / kScale) * kSourceSide +
                                                         static_cast<std::size_t>(x / kScale)]);
                    slice[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>((x + k) % kSide)] =
                        static_cast<std::uint16_t>(stored + 32768);
                }
            slices.push_back(std::move(slice));
        }
        const std::uint16_t smallest = *std::min_element(slices[kSlices / 2].begin(), slices[kSlices / 2].end());
        outputWidth = static_cast<int>(std::sqrt(2.0) * kSide + 0.5);
        lines = CSimpleMIP::BuildOffsetLines(kSide, 9);
        // The job's walk of the table: forth and back, the case growing at each end marker.
        std::size_t entry = 1;
        int step = 1;
        int caseNumber = 1;
        std::size_t longest = 4 * kSide;
        for (int d = 0; d < kDirections; ++d) {
            auto accumulator = std::make_unique<CCalcMIP<unsigned short>>(smallest, smallest);
            const COffsetLine& line = lines[entry];
            if (!accumulator->Init(outputWidth, kSlices, caseNumber, line.offsets.get(), line.angle, kPixelSize, kSide,
                                   kSide, kPixelSize, kPixelSize)) {
                failure = "an accumulator could not be made";
                return false;
            }
            longest = std::max(longest, accumulator->GetLineBufferSamples());
            angles.push_back(d * 5.0 * std::numbers::pi / 180.0);
            accumulatorPointers.push_back(accumulator.get());
            accumulators.push_back(std::move(accumulator));
            if (lines[entry + static_cast<std::size_t>(step)].IsEndMarker()) {
                step = -step;
                ++caseNumber;
            }
            entry += static_cast<std::size_t>(step);
        }
        lineBufferBytes = longest * sizeof(std::uint16_t);
        source = std::make_unique<MemorySource>(slices);
        workers = static_cast<int>(std::min<std::uint64_t>(GetLogicalProcessorCount(), 8));
        plain.resize(static_cast<std::size_t>(kDirections) * kSlices * static_cast<std::size_t>(outputWidth));
        if (!Project() || !Plain())
            return false;
        // The direction of 0 degrees: both give each column's maximum at the same columns.
        std::vector<std::uint16_t> frame(static_cast<std::size_t>(outputWidth) * kSlices);
        if (!accumulators[0]->CopyResult(frame.data(), ResultMirror::No)) {
            failure = "no result";
            return false;
        }
        const int offset = (outputWidth - kSide) / 2;
        for (int k = 0; k < kSlices; ++k)
            for (int x = 0; x < kSide; ++x) {
                const std::size_t at = static_cast<std::size_t>(k) * outputWidth + static_cast<std::size_t>(offset + x);
                if (frame[at] != plain[at]) {
                    failure = "the two loops disagree at 0 degrees";
                    return false;
                }
            }
        return true;
    }

    bool Project()
    {
        std::atomic<bool> cancel{false};
        std::atomic<std::int32_t> progress{0};
        CWorkQueue queue(kSlices, workers, -1);
        for (int index = 0; index < kSlices; ++index) {
            auto* task = new CCalcMIPWorkerInfo;
            task->cancelRequested = &cancel;
            task->sliceIndex = index;
            task->sourceColumns = kSide;
            task->sourceRows = kSide;
            task->mode = kMaximumProjection;
            task->lineBufferSize = lineBufferBytes;
            task->source = source.get();
            task->accumulators = accumulatorPointers;
            task->progressPosition = &progress;
            queue.AddJob(&ProjectSliceTask, task);
        }
        queue.WaitUntilIdle();
        return progress.load() == kSlices;
    }

    // The baseline: for every direction, slice and output column, the ray across the slice
    // through that column's point, sampled one output pixel apart at the nearest sample.
    bool Plain()
    {
        const double centre = (kSide - 1) / 2.0;
        const double half = outputWidth / 2.0;
        for (int d = 0; d < kDirections; ++d) {
            const double along[2] = {std::cos(angles[static_cast<std::size_t>(d)]),
                                     std::sin(angles[static_cast<std::size_t>(d)])};
            const double across[2] = {-along[1], along[0]};
            for (int k = 0; k < kSlices; ++k) {
                const std::uint16_t* slice = slices[static_cast<std::size_t>(k)].data();
                std::uint16_t* out = plain.data() + (static_cast<std::size_t>(d) * kSlices + k) * outputWidth;
                for (int x = 0; x < outputWidth; ++x) {
                    const double u = x + 0.5 - half;
                    std::uint16_t best = 0;
                    for (int t = 0; t < outputWidth; ++t) {
                        const double v = t + 0.5 - half;
                        const long column = std::lround(centre + u * along[0] + v * across[0]);
                        const long row = std::lround(centre + u * along[1] + v * across[1]);
                        if (column < 0 || row < 0 || column >= kSide || row >= kSide)
                            continue;
                        best = std::max(
                            best, slice[static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(column)]);
                    }
                    out[x] = best;
                }
            }
        }
        return true;
    }
};

Scene& TheScene()
{
    static Scene scene = [] {
        Scene built;
        built.Build();
        return built;
    }();
    return scene;
}

void ThirtySixDirectionsBesidePlainRayLoop(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    QvBench::Alternate(
        state, "projection_tasks", "plain_rays", [&] { return scene.Project(); }, [&] { return scene.Plain(); });
    state.counters["workers"] = scene.workers;
    state.counters["output_width"] = scene.outputWidth;
}

BENCHMARK(ThirtySixDirectionsBesidePlainRayLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}
