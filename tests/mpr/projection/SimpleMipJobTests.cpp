// The rotating projection's job on its worker thread, made through the section views' services
// as the main frame asks for it, on series filed through the import: what it hands over, when it
// shows an earlier projection instead, its default window, its waits and its cancelling.
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CCalcMIPWorkerInfo.h"
#include "mpr/projection/CMem4B.h"
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/projection/CSourceMIP.h"
#include "core/threads/CWorkQueue.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/Study_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/mpr/projection/ProjectionJobScene.h"
#include "tests/mpr/projection/ProjectionOracle.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mprtest {
namespace {

constexpr int kFramesOfResult = 72;
// A region the request names; the structures' stand-in gives it no field.
class TestRegion final : public IStructure {
public:
    std::wstring GetName() override { return L"region"; }
};

class SimpleMipJob : public ProjectionJobScene {};

TEST_F(SimpleMipJob, TheDirectionsOf0And90DegreesHoldTheColumnAndRowMaximaOfEverySlice)
{
    const importtest::SeriesPtr series = ImportCtVolume();
    ASSERT_TRUE(series);
    const std::unique_ptr<CWorkerThread> job = RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    ASSERT_EQ(frame.record.frames.size(), static_cast<std::size_t>(kFramesOfResult));
    const CMIPInfo& info = frame.record.info;
    ASSERT_EQ(info.sliceCount, kCtSlices);
    // The slice diagonal in pixels, the spacings being equal.
    EXPECT_EQ(info.outputWidth, static_cast<int>(std::sqrt(2.0) * kCtSize + 0.5));

    const CtProjectionOracle oracle = MakeCtProjectionOracle(ctPaths, info.outputWidth);
    ASSERT_EQ(oracle.slices.size(), static_cast<std::size_t>(kCtSlices));
    EXPECT_EQ(info.smallestStoredValue, oracle.smallest);
    EXPECT_EQ(info.largestStoredValue, oracle.largest);
    for (int k = 0; k < kCtSlices; ++k) {
        SCOPED_TRACE("slice " + std::to_string(k));
        EXPECT_EQ(RowOf(frame.record.frames[kDirection0], info.outputWidth, k),
                  oracle.rowsAt0[static_cast<std::size_t>(k)]);
        EXPECT_EQ(RowOf(frame.record.frames[kDirection90], info.outputWidth, k),
                  oracle.rowsAt90[static_cast<std::size_t>(k)]);
    }
    // The progress counted every step; the range ends a few above it.
    const int reserve = job->progressMaximum.load() - job->progressPosition.load();
    EXPECT_GT(reserve, 0);
    EXPECT_LE(reserve, 5);
}

TEST_F(SimpleMipJob, AnEnhancedCtOfTwentyFramesIsProjectedFrameByFrame)
{
    constexpr int kFrames = 20;
    const importtest::SeriesPtr series = ImportEnhancedCt(kFrames);
    ASSERT_TRUE(series);
    // The import files each frame as an image of its own: a stack of 20 frames of one object.
    ASSERT_EQ(series->GetImageList()->size(), static_cast<std::size_t>(kFrames));
    const std::unique_ptr<CWorkerThread> job = RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    ASSERT_EQ(frame.record.frames.size(), static_cast<std::size_t>(kFramesOfResult));
    const CMIPInfo& info = frame.record.info;
    ASSERT_EQ(info.sliceCount, kFrames);
    EXPECT_EQ(info.outputWidth, static_cast<int>(std::sqrt(2.0) * kCtSize + 0.5));
    // Every frame holds CT_small's samples shifted: its smallest sample is the background.
    std::uint16_t smallest = EnhancedSample(0, 0, 0);
    for (int row = 0; row < kCtSize; ++row)
        for (int column = 0; column < kCtSize; ++column)
            smallest = std::min(smallest, EnhancedSample(0, column, row));
    EXPECT_EQ(info.smallestStoredValue, smallest);
    // The slices by ascending constant term of their plane: the last frame first.
    for (int slice = 0; slice < kFrames; ++slice) {
        SCOPED_TRACE("slice " + std::to_string(slice));
        const int k = kFrames - 1 - slice;
        std::vector<std::uint16_t> columnMaxima(kCtSize, 0);
        std::vector<std::uint16_t> rowMaxima(kCtSize, 0);
        for (int row = 0; row < kCtSize; ++row)
            for (int column = 0; column < kCtSize; ++column) {
                const std::uint16_t sample = EnhancedSample(k, column, row);
                columnMaxima[static_cast<std::size_t>(column)] =
                    std::max(columnMaxima[static_cast<std::size_t>(column)], sample);
                rowMaxima[static_cast<std::size_t>(row)] = std::max(rowMaxima[static_cast<std::size_t>(row)], sample);
            }
        EXPECT_EQ(RowOf(frame.record.frames[kDirection0], info.outputWidth, slice),
                  PlacedRow(columnMaxima, info.outputWidth, smallest));
        EXPECT_EQ(RowOf(frame.record.frames[kDirection90], info.outputWidth, slice),
                  PlacedRow(rowMaxima, info.outputWidth, smallest));
    }
}

TEST_F(SimpleMipJob, TheDefaultWindowOfTheResultFollowsTheModality)
{
    struct Case {
        const char* modality;
        double centre;
        double width;
    };
    // Samples 10 with one of 1000 in every slice; slope 1, intercept 0. The range 990 halves to
    // 495 and quarters to 247 in whole stored values; the middle is 505.
    const Case cases[] = {
        {"CT", 1024.0, 4096.0},
        {"PT", 10.0 + 247.0, 495.0},
        {"NM", 10.0 + 247.0, 495.0},
        {"MR", 505.0, 990.0},
    };
    // All filed before the first job: the import's news reach the frame once it exists.
    std::vector<importtest::SeriesPtr> series;
    for (const Case& c : cases) {
        PhantomSpec spec;
        spec.modality = c.modality;
        series.push_back(ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.52." + std::to_string(series.size() + 1)));
        ASSERT_TRUE(series.back());
    }
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.modality);
        frame.record = {};
        RunJob(RequestFor(series[i]));
        ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
        EXPECT_DOUBLE_EQ(frame.record.info.windowCentre, c.centre);
        EXPECT_DOUBLE_EQ(frame.record.info.windowWidth, c.width);
    }
}

TEST_F(SimpleMipJob, AnEarlierProjectionOfTheSameImagesAndModeWithoutRegionIsShownInstead)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.53";
    PhantomSpec spec;
    const importtest::SeriesPtr series = ImportPhantom(spec, study);
    ASSERT_TRUE(series);
    RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    const std::set<odm::SourceReference> keys = frame.record.info.sourceImageKeys;
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(spec.slices));
    ASSERT_TRUE(ImportStoredProjection(series, study, keys, 0, false));
    auto* studyObject = dynamic_cast<Study_C*>(series->GetStudy().get());
    ASSERT_NE(studyObject, nullptr);
    // The mark of a finished projection, which the study gives once all its sources are open.
    studyObject->UpdateDerivedImageStates();
    const auto stored = studyObject->GetDerivedImages(series);
    ASSERT_EQ(stored.size(), 1u) << "the stored projection is one of the series' projections";
    EXPECT_EQ(stored.front()->GetSourceReferences(), keys);
    EXPECT_EQ(stored.front()->GetMipDescription().version, 3);

    struct Case {
        const char* name;
        std::int32_t mode;
        bool region;
        LPARAM message;
    };
    const Case cases[] = {
        {"same images and mode: the earlier one is shown", 0, false, 1},
        {"another mode: computed", 1, false, 0},
        {"a region: computed", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.record = {};
        CMIPCreateInfo request = RequestFor(series, c.mode);
        if (c.region) {
            request.region = utility::intrusive_ptr<IStructure>(new TestRegion);
            request.hasRegion = 1;
        }
        RunJob(request);
        ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{c.message});
        EXPECT_EQ(frame.record.frames.empty(), c.message == 1) << "computed only when nothing is shown instead";
        if (c.message == 1) {
            ASSERT_TRUE(frame.record.shownSeries);
            EXPECT_EQ(frame.record.shownSeries.get(), stored.front()->GetSeries().get())
                << "the series of the stored projection is the one shown";
        }
    }
}

TEST_F(SimpleMipJob, AnEarlierProjectionLimitedToARegionIsNotShownInstead)
{
    const std::string study = "1.2.826.0.1.3680043.9.7433.54";
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, study);
    ASSERT_TRUE(series);
    RunJob(RequestFor(series, 1));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    ASSERT_TRUE(ImportStoredProjection(series, study, frame.record.info.sourceImageKeys, 1, true));
    auto* studyObject = dynamic_cast<Study_C*>(series->GetStudy().get());
    ASSERT_NE(studyObject, nullptr);
    studyObject->UpdateDerivedImageStates();
    ASSERT_EQ(studyObject->GetDerivedImages(series).size(), 1u);
    frame.record = {};
    RunJob(RequestFor(series, 1));
    EXPECT_EQ(frame.record.messages, std::vector<LPARAM>{0});
}

TEST_F(SimpleMipJob, TheLineBufferHoldsTheLongestLineOfSlicesWithUnequalSpacings)
{
    // 0.25 mm across the columns and 1 mm across the rows: a slice seen across its diagonal gives
    // a line longer than four times its larger dimension.
    PhantomSpec spec;
    spec.columns = 64;
    spec.rows = 64;
    spec.columnSpacing = 0.25;
    spec.rowSpacing = 1.0;
    const importtest::SeriesPtr series = ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.55");
    ASSERT_TRUE(series);
    RunJob(RequestFor(series));
    ASSERT_EQ(frame.record.messages, std::vector<LPARAM>{0});
    EXPECT_GT(frame.record.longestLineBytes, static_cast<std::size_t>(8 * spec.columns));
    EXPECT_GE(frame.record.lineBufferBytes, static_cast<std::int64_t>(frame.record.longestLineBytes));
    // Every slice holds the bright voxel, and a line seen across the diagonal that did not fit
    // would lose it: the 45 degree frame shows it in every row.
    constexpr int kDirection45 = 9;
    const int width = frame.record.info.outputWidth;
    const std::vector<std::uint16_t>& diagonal = frame.record.frames[kDirection45];
    for (int row = 0; row < spec.slices; ++row) {
        const std::vector<std::uint16_t> samples = RowOf(diagonal, width, row);
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), spec.background) << "row " << row;
    }
}

TEST_F(SimpleMipJob, AMultiFrameStackItCannotProjectIsToldOfAfterThePauseOnlyWhenDegenerate)
{
    // One object of 4 frames: recording no room between its frames, it is a degenerate stack; a
    // region gives no plane per frame for its mask.
    struct Case {
        const char* name;
        double frameSpacing;
        bool region;
        bool quiet;
        std::vector<DWORD> pauses;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"degenerate, shown: the message after 666 ms", 0.0, false, false, {666}, 1},
        {"degenerate, quiet: neither pause nor message", 0.0, false, true, {}, 0},
        {"a region on a multi-frame stack: the message at once", 2.0, true, false, {}, 1},
    };
    // All filed before the frame window is made, which the import's news would wait for.
    std::vector<importtest::SeriesPtr> stacks;
    for (const Case& c : cases) {
        PhantomSpec spec;
        spec.multiFrame = true;
        spec.frameSpacing = c.frameSpacing;
        stacks.push_back(ImportPhantom(spec, "1.2.826.0.1.3680043.9.7433.58." + std::to_string(stacks.size() + 1)));
        ASSERT_TRUE(stacks.back());
    }
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        const importtest::SeriesPtr& series = stacks[index];
        SCOPED_TRACE(c.name);
        frame.record = {};
        CMIPCreateInfo request = RequestFor(series);
        if (c.region) {
            request.region = utility::intrusive_ptr<IStructure>(new TestRegion);
            request.hasRegion = 1;
        }
        qvtest::MessageBoxRecorder boxes;
        std::vector<DWORD> pauses;
        ProjectionWaitSteps steps = ProcessProjectionWaitSteps();
        steps.pause = [&pauses](DWORD milliseconds) { pauses.push_back(milliseconds); };
        const std::unique_ptr<CWorkerThread> job = RunJob(request, c.quiet, steps);
        EXPECT_TRUE(frame.record.messages.empty());
        EXPECT_EQ(pauses, c.pauses);
        ASSERT_EQ(boxes.boxes.size(), c.boxes);
        if (c.boxes != 0) {
            EXPECT_EQ(boxes.boxes.front().text, LoadStringText(IDS_MIP_IMPROPERSLICES));
            EXPECT_NE(boxes.boxes.front().style & MB_ICONERROR, 0u);
        }
    }
}

TEST_F(SimpleMipJob, AStackWhosePixelDataCannotAllBeHadIsRefusedWithTheLoadMessage)
{
    // Images still being added to the series (its late images), or an image whose load failed
    // and that the loader is not asked for again: the stack is refused on the frame's thread with
    // the load message, quiet or not, and nothing is projected.
    struct Case {
        const char* name;
        bool lateImages;
        bool failedImage;
        bool quiet;
    };
    const Case cases[] = {
        {"images still being added, shown", true, false, false},
        {"images still being added, quiet", true, false, true},
        {"an image whose load failed", false, true, true},
    };
    std::vector<importtest::SeriesPtr> stacks;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        stacks.push_back(ImportPhantom(PhantomSpec{}, "1.2.826.0.1.3680043.9.7433.59." + std::to_string(index + 1)));
        ASSERT_TRUE(stacks.back());
    }
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        const importtest::SeriesPtr& series = stacks[index];
        SCOPED_TRACE(c.name);
        frame.record = {};
        if (c.lateImages)
            series->ChangePendingImageCount(1);
        if (c.failedImage) {
            const auto object = series->GetFirstImage()->GetDicomObject();
            ASSERT_TRUE(object);
            object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
        }
        qvtest::MessageBoxRecorder boxes;
        const std::unique_ptr<CWorkerThread> job = RunJob(RequestFor(series), c.quiet);
        if (c.lateImages)
            series->ChangePendingImageCount(-1);
        EXPECT_TRUE(frame.record.messages.empty());
        EXPECT_TRUE(job->cancelRequested.load());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes.front().text, LoadStringText(IDS_STDLD_NO_LOAD_IMAGES));
        EXPECT_NE(boxes.boxes.front().style & MB_ICONERROR, 0u);
    }
}

TEST_F(SimpleMipJob, ASeriesWithVirtualImagesKeepsTheJobInMarqueeUntilCancelledWithoutMessage)
{
    const importtest::SeriesPtr series = ImportPhantom(PhantomSpec{}, "1.2.826.0.1.3680043.9.7433.56");
    ASSERT_TRUE(series);
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
        UID_MRImageStorage, "1.2.826.0.1.3680043.9.7433.56.3.99", 99, series, nullptr, nullptr)));
    qvtest::MessageBoxRecorder boxes;
    std::unique_ptr<CWorkerThread> job =
        GetSectionViewServices().CreateProjectionJob(Frame(), RequestFor(series), false);
    ASSERT_TRUE(job);
    job->deleteAfterWait = false;
    ASSERT_TRUE(job->StartWork());
    ASSERT_TRUE(qvtest::PumpUntil([&job] { return job->indeterminate.load(); }));
    EXPECT_EQ(job->progressMaximum.load(), 0);
    job->Cancel();
    ASSERT_TRUE(qvtest::PumpUntil([&job] { return job->done.load(); }));
    job->WaitForEnd();
    qvtest::DrainQueue();
    EXPECT_TRUE(frame.record.messages.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SimpleMipJob, ACancelledJobWhoseMessageIsNeverServedEndsAndItsLateMessageDoesNothing)
{
    // The late message is served while the ended job still exists (abandoned), or after it went.
    struct Case {
        const char* name;
        bool servedWhileAlive;
    };
    const Case cases[] = {
        {"served while the ended job still exists", true},
        {"served after the job went", false},
    };
    std::vector<importtest::SeriesPtr> stacks;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        stacks.push_back(ImportPhantom(PhantomSpec{}, "1.2.826.0.1.3680043.9.7433.57." + std::to_string(index + 1)));
        ASSERT_TRUE(stacks.back());
    }
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        frame.record = {};
        std::unique_ptr<CWorkerThread> job =
            GetSectionViewServices().CreateProjectionJob(Frame(), RequestFor(stacks[index]), true);
        ASSERT_TRUE(job);
        job->deleteAfterWait = false;
        ASSERT_TRUE(job->StartWork());
        // The frame's thread dispatches nothing, as while its owner waits for the job without a
        // progress window: the hand-over message stays in the queue. The wait wakes when a
        // message is posted.
        const auto posted = [] {
            MSG message;
            return PeekMessageW(&message, nullptr, frames::WM_ROTATING_PROJECTION, frames::WM_ROTATING_PROJECTION,
                                PM_NOREMOVE) != FALSE;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!posted() && !job->done.load()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_POSTMESSAGE, 0);
        }
        ASSERT_TRUE(posted());
        job->Cancel();
        job->WaitForEnd();
        EXPECT_TRUE(job->done.load());
        if (c.servedWhileAlive)
            qvtest::DrainQueue();
        job.reset();
        qvtest::DrainQueue();
        EXPECT_EQ(frame.record.messages, std::vector<LPARAM>{0});
        EXPECT_EQ(frame.record.liveAtMessage, std::vector<bool>{c.servedWhileAlive});
        EXPECT_EQ(frame.record.handOversTaken, 0);
        EXPECT_TRUE(frame.record.frames.empty());
    }
}

// A source of blank slices that counts what the tasks fetch and release.
class CountingSource final : public CSourceMIP {
public:
    SourceSlice GetSlice(std::int32_t) override
    {
        ++fetched;
        return {samples.data(), 4, 4, 0, 0};
    }
    void ReleaseSlice(std::int32_t) override { ++released; }

    std::vector<std::uint16_t> samples = std::vector<std::uint16_t>(16, 3);
    std::atomic<int> fetched{0};
    std::atomic<int> released{0};
};

// An accumulator that counts the slices added to it; when told, it asks the job to stop at the
// first one, or refuses every slice as an accumulator refuses a line buffer too small.
class CountingMIP final : public CEmptyMIP {
public:
    CountingMIP(std::atomic<bool>& cancel, bool cancelAtFirst, bool refuse)
        : m_cancel(cancel), m_cancelAtFirst(cancelAtFirst), m_refuse(refuse)
    {
    }
    bool AddSlice(std::int32_t, std::int32_t, const void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t, void* lineBuffer, std::size_t, std::int32_t) override
    {
        ++added;
        if (lineBuffer == nullptr)
            ++withoutBuffer;
        // Tasks add their slices on several workers at once: the first one to come asks the stop.
        if (m_cancelAtFirst.load() && !m_cancel.exchange(true))
            m_cancelAtFirst.store(false);
        return !m_refuse;
    }

    std::atomic<int> added{0};
    std::atomic<int> withoutBuffer{0};

private:
    std::atomic<bool>& m_cancel;
    std::atomic<bool> m_cancelAtFirst;
    bool m_refuse;
};

TEST(ProjectSliceTask, EveryTaskStopsAfterTheAccumulatorDuringWhichTheJobWasCancelled)
{
    constexpr int kTasks = 6;
    struct Case {
        const char* name;
        int workers;
        int cancelAt; // the accumulator whose first slice cancels; -1 for none
        int refuseAt; // the accumulator that refuses its slices; -1 for none
        int adds;     // over all accumulators
        int addsOfFirst;
        int progress;
        bool failed;
    };
    const Case cases[] = {
        {"not cancelled: all 36 directions, one step each", 3, -1, -1, 36 * kTasks, kTasks, kTasks, false},
        {"cancelled in the first direction: nothing more, no step", 3, 0, -1, kTasks, kTasks, 0, false},
        // One worker: the first task gets as far as the cancelling direction, each later one
        // projects into the first direction only before it sees the request.
        {"cancelled at direction 17 of slice 0", 1, 17, -1, 18 + (kTasks - 1), kTasks, 0, false},
        {"a direction refuses its slices: the job learns of it", 3, -1, 5, 36 * kTasks, kTasks, kTasks, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> cancel{false};
        std::atomic<bool> failed{false};
        std::atomic<std::int32_t> progress{0};
        CountingSource source;
        std::vector<std::unique_ptr<CountingMIP>> owned;
        std::vector<CEmptyMIP*> accumulators;
        for (int i = 0; i < 36; ++i) {
            owned.push_back(std::make_unique<CountingMIP>(cancel, i == c.cancelAt, i == c.refuseAt));
            accumulators.push_back(owned.back().get());
        }
        {
            CWorkQueue queue(kTasks, c.workers, -1);
            for (int index = 0; index < kTasks; ++index) {
                auto* task = new CCalcMIPWorkerInfo;
                task->cancelRequested = &cancel;
                task->sliceIndex = index;
                task->sourceColumns = 4;
                task->sourceRows = 4;
                task->lineBufferSize = 30;
                task->source = &source;
                task->accumulators = accumulators;
                task->progressPosition = &progress;
                task->failed = &failed;
                queue.AddJob(&ProjectSliceTask, task);
            }
            queue.WaitUntilIdle();
        }
        int added = 0;
        for (const auto& accumulator : owned) {
            added += accumulator->added.load();
            EXPECT_EQ(accumulator->withoutBuffer.load(), 0);
        }
        EXPECT_EQ(added, c.adds);
        EXPECT_EQ(owned.front()->added.load(), c.addsOfFirst);
        EXPECT_EQ(progress.load(), c.progress);
        EXPECT_EQ(failed.load(), c.failed);
        EXPECT_EQ(source.fetched.load(), kTasks);
        EXPECT_EQ(source.released.load(), kTasks) << "every fetched slice is released";
    }
}

TEST(CMem4B, BlocksOfOddSizesAreDistinctWholeAndAlignedWhenAsked)
{
    struct Request {
        std::size_t size;
        bool aligned;
    };
    const Request requests[] = {{1, true}, {3, false}, {5, true}, {0, true}, {7, false}, {13, true}, {4097, true}};
    CMem4B pool;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        for (const Request& request : requests) {
            auto* block = static_cast<unsigned char*>(pool.Allocate(request.size, request.aligned));
            ASSERT_NE(block, nullptr);
            if (request.aligned) {
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 4, 0u) << request.size;
            }
            // Every byte asked for is the block's (the address sanitizer watches).
            std::fill_n(block, request.size, static_cast<unsigned char>(request.size));
            blocks.emplace_back(block, request.size);
        }
        // No block lies inside another: each still holds its own bytes.
        for (const auto& [block, size] : blocks)
            EXPECT_TRUE(std::all_of(block, block + size, [size](unsigned char value) {
                return value == static_cast<unsigned char>(size);
            })) << size;
        // Freed together; the pool serves again after.
        pool.FreeAll();
    }
}

TEST(CCalcMIPWorkerInfo, TheLineBufferIsMadeOnceAlignedAndRoundedUpToFourBytes)
{
    CCalcMIPWorkerInfo task;
    task.lineBufferSize = 13;
    void* first = task.GetLineBuffer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 4, 0u);
    // All 16 bytes of the rounded size are the task's (the address sanitizer watches).
    std::fill_n(static_cast<unsigned char*>(first), 16, 0xAB);
    EXPECT_EQ(task.GetLineBuffer(), first);
}

}
}
