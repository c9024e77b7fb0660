// All 36 directions of a rotating maximum projection of a stack of 200 slices of 512 x 512
// 16-bit samples (pydicom's CT_small.dcm scaled up four times by nearest neighbour, slice k
// shifted circularly by k columns, equal pixel spacings), held in memory:
// - the projection tasks of the job, one per slice, on a work queue of capacity = slices and
//   priority -1, each projecting its slice into the 36 accumulators through the offset lines; run
//   with the job's min(logical processors, 8) workers and with one worker;
// - beside a plain single-threaded loop that, for each direction, each slice and each output
//   column, takes the maximum along the ray by nearest-neighbour samples one output pixel apart,
//   the ray clipped to the slice square first and stepped in float.
// Target: a ratio of 0.5 or below. Before timing, both loops must agree: exactly at 0 and 90
// degrees (the column and the row maxima), and at 45 degrees within two columns in all but 5 % of
// the samples (the offset lines and the ray walk pass the diagonal by different pixels; about
// 2.6 % differ).
// Measured in the release build on 15 logical processors, output width 724, load average about
// 2 to 6 from other builds: 8 workers 0.031 (118 ms against 3.7 s for the plain rays), one worker
// 0.24 (0.90 s). The plain loop pays a clipped ray of up to 724 samples per output pixel; the
// tasks visit every sample once per direction with one table lookup.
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
// The share of the 45 degree image allowed off the plain rays within two columns.
constexpr double kDiagonalShare = 0.05;
#ifndef QV_PYDICOM_TEST_FILES
#define QV_PYDICOM_TEST_FILES "/usr/lib/python3/dist-packages/pydicom/data/test_files"
#endif
const std::string kCtSmall = std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm";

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
    double diagonalDiffering = 0.0; // the share of the 45 degree image off the plain rays

    bool Build()
    {
        DcmFileFormat file;
        const Uint16* pixels = nullptr;
        unsigned long count = 0;
        if (file.loadFile(kCtSmall.c_str()).bad() ||
            file.getDataset()->findAndGetUint16Array(DCM_PixelData, pixels, &count).bad() ||
            count != static_cast<unsigned long>(kSourceSide) * kSourceSide) {
            failure = "cannot read " + kCtSmall;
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
        if (!SameAsPlain(0, 0, 0.0) || !SameAsPlain(kDirections / 2, 0, 0.0) ||
            !SameAsPlain(kDirections / 4, 2, kDiagonalShare))
            return false;
        return true;
    }

    // Whether the samples of the job's image of direction `d` within the slice's extent equal a
    // plain ray of their row at most `slack` columns away, all but the share `allowed` of them
    // (the rays along the diagonal cross the pixels the table's lines pass by at the corners of
    // the square's blocks). A mirrored or shifted image disagrees in most samples.
    bool SameAsPlain(int d, int slack, double allowed)
    {
        std::vector<std::uint16_t> frame(static_cast<std::size_t>(outputWidth) * kSlices);
        if (!accumulators[static_cast<std::size_t>(d)]->CopyResult(frame.data(), ResultMirror::No)) {
            failure = "no result";
            return false;
        }
        // Beyond the slice's extent the job has background, the plain rays nothing.
        const double extent = kSide * (std::abs(std::cos(angles[static_cast<std::size_t>(d)])) +
                                       std::abs(std::sin(angles[static_cast<std::size_t>(d)])));
        const int first = std::max(0, static_cast<int>((outputWidth - extent) / 2.0) + slack + 1);
        const int last = std::min(outputWidth, outputWidth - first);
        std::size_t differing = 0;
        for (int k = 0; k < kSlices; ++k) {
            const std::size_t row = static_cast<std::size_t>(k) * outputWidth;
            const std::uint16_t* rays =
                plain.data() + (static_cast<std::size_t>(d) * kSlices + static_cast<std::size_t>(k)) * outputWidth;
            for (int x = first; x < last; ++x) {
                bool found = false;
                for (int near = std::max(0, x - slack); near <= std::min(outputWidth - 1, x + slack); ++near)
                    found = found || rays[near] == frame[row + static_cast<std::size_t>(x)];
                differing += found ? 0 : 1;
            }
        }
        const std::size_t compared = static_cast<std::size_t>(kSlices) * static_cast<std::size_t>(last - first);
        if (d == kDirections / 4)
            diagonalDiffering = static_cast<double>(differing) / static_cast<double>(compared);
        if (static_cast<double>(differing) > allowed * static_cast<double>(compared)) {
            failure = "the two loops disagree at " + std::to_string(d * 5) + " degrees in " +
                      std::to_string(differing) + " samples";
            return false;
        }
        return true;
    }

    bool Project() { return Project(workers); }

    bool Project(int workerCount)
    {
        std::atomic<bool> cancel{false};
        std::atomic<std::int32_t> progress{0};
        CWorkQueue queue(kSlices, workerCount, -1);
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
    // through that column's point, clipped to the slice square and sampled one output pixel apart
    // at the nearest sample.
    bool Plain()
    {
        const float centre = (kSide - 1) / 2.0F;
        const float half = outputWidth / 2.0F;
        const float low = -0.5F;
        const float high = kSide - 0.5F;
        for (int d = 0; d < kDirections; ++d) {
            const float along[2] = {static_cast<float>(std::cos(angles[static_cast<std::size_t>(d)])),
                                    static_cast<float>(std::sin(angles[static_cast<std::size_t>(d)]))};
            const float across[2] = {-along[1], along[0]};
            for (int k = 0; k < kSlices; ++k) {
                const std::uint16_t* slice = slices[static_cast<std::size_t>(k)].data();
                std::uint16_t* out = plain.data() + (static_cast<std::size_t>(d) * kSlices + k) * outputWidth;
                for (int x = 0; x < outputWidth; ++x) {
                    const float u = x + 0.5F - half;
                    const float start[2] = {centre + u * along[0], centre + u * along[1]};
                    // The steps t whose point v = t + 0.5 - half lies inside the square.
                    float vFirst = -half;
                    float vLast = half;
                    bool outside = false;
                    for (int axis = 0; axis < 2; ++axis) {
                        if (std::abs(across[axis]) < 1e-6F) {
                            outside = outside || start[axis] < low || start[axis] >= high;
                            continue;
                        }
                        float a = (low - start[axis]) / across[axis];
                        float b = (high - start[axis]) / across[axis];
                        if (a > b)
                            std::swap(a, b);
                        vFirst = std::max(vFirst, a);
                        vLast = std::min(vLast, b);
                    }
                    std::uint16_t best = 0;
                    const int tFirst = std::max(0, static_cast<int>(std::ceil(vFirst + half - 0.5F)));
                    const int tLast = std::min(outputWidth - 1, static_cast<int>(std::floor(vLast + half - 0.5F)));
                    if (!outside && tFirst <= tLast) {
                        const float v = tFirst + 0.5F - half;
                        float column = start[0] + v * across[0] + 0.5F;
                        float row = start[1] + v * across[1] + 0.5F;
                        for (int t = tFirst; t <= tLast; ++t) {
                            // Non-negative inside the square: truncation rounds; the clamp holds
                            // the float error at the edges.
                            const int c = std::clamp(static_cast<int>(column), 0, kSide - 1);
                            const int r = std::clamp(static_cast<int>(row), 0, kSide - 1);
                            best = std::max(best,
                                            slice[static_cast<std::size_t>(r) * kSide + static_cast<std::size_t>(c)]);
                            column += across[0];
                            row += across[1];
                        }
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

// Argument 0: the job's worker count; 1: one worker.
void ThirtySixDirectionsBesidePlainRayLoop(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.failure.empty()) {
        state.SkipWithError(scene.failure.c_str());
        return;
    }
    const int workers = state.range(0) == 0 ? scene.workers : 1;
    QvBench::Alternate(
        state, "projection_tasks", "plain_rays", [&] { return scene.Project(workers); }, [&] { return scene.Plain(); });
    state.counters["workers"] = workers;
    state.counters["output_width"] = scene.outputWidth;
    state.counters["differing_45"] = scene.diagonalDiffering;
}

BENCHMARK(ThirtySixDirectionsBesidePlainRayLoop)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
}
