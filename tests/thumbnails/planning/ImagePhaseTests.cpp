// The image phase of the planned loading: the placeholders of one series are requested together
// from the process loader, whose worker threads (std::thread) serve them; another series' waits
// until every task of the first has completed; the workers' completions post the next dispatch,
// so that only this thread reads the grids' items. Placeholders of series without a study are
// retired as unavailable, which marks their objects failed: the objects hold the worker there. A
// requester of the test's own stands for a loader that completes inside the call, or keeps the
// completions for the test to run on a thread of its own.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/LoaderTestSetup.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace planningtest {
namespace {

using itemstest::SeriesPtr;

// Holds the worker that marks it until the test lets it go, and tells the test it arrived.
class HeldObject final : public loadertest::StatusObject {
public:
    HeldObject(std::string uid, loadertest::Gate& gate, HANDLE arrived)
        : StatusObject(std::move(uid), OnDemandLoadStatus::Waiting), m_gate(gate), m_arrived(arrived)
    {
    }
    void SetOnDemandLoadStatus(OnDemandLoadStatus status) override
    {
        SetEvent(m_arrived);
        m_gate.Pass();
        StatusObject::SetOnDemandLoadStatus(status);
    }

private:
    loadertest::Gate& m_gate;
    HANDLE m_arrived;
};

class ImagePhase : public PlanningScene {
protected:
    ImagePhase() : m_arrived(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~ImagePhase() override
    {
        palette->m_imageRequester = nullptr;
        gate.Open();
        laterGate.Open();
        palette->CancelAllPlannedLoading();
        for (const SeriesPtr& each : m_series)
            each->Clear();
        CloseHandle(m_arrived);
    }

    SeriesPtr NewSeries()
    {
        m_series.push_back(odm::SeriesBase_C::Create(nullptr));
        return m_series.back();
    }
    CThumbItemInfo PlaceholderItem(const SeriesPtr& of, const std::string& uid)
    {
        return PlaceholderItem(of, uid, gate);
    }
    // A placeholder whose load is held at `held`.
    CThumbItemInfo PlaceholderItem(const SeriesPtr& of, const std::string& uid, loadertest::Gate& held)
    {
        const ObjectPtr object(new HeldObject(uid, held, m_arrived));
        const itemstest::VirtualImagePtr placeholder(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, 1, of, nullptr, object));
        of->AddVirtualImage(placeholder);
        placeholders.push_back(placeholder);
        return CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, placeholder));
    }
    // False when fewer workers arrived within 20 seconds; messages are handled meanwhile.
    [[nodiscard]] bool WaitForArrivals(int count) { return WaitForArrivals(gate, count); }
    [[nodiscard]] bool WaitForArrivals(loadertest::Gate& at, int count)
    {
        return PumpUntil(m_arrived, [&] { return at.Arrived() >= count; });
    }
    // Plans the keys while thumbnails are off, so that the next dispatch sees them all.
    void PlanTogether(std::initializer_list<std::pair<blocklayouttest::GridPtr, int>> keys)
    {
        ThumbnailsOff off;
        for (const auto& [grid, index] : keys)
            Plan(grid, index);
    }
    std::vector<std::pair<CThumbGrid*, int>> RunningImageTasks()
    {
        std::lock_guard guard(palette->m_planLock);
        std::vector<std::pair<CThumbGrid*, int>> keys;
        for (const auto& [key, task] : palette->m_imageTasks)
            keys.emplace_back(key.m_grid.get(), key.m_index);
        return keys;
    }

    // From now on the palette's image requests are recorded in `imageRequests` with their
    // completions, which nothing runs but the test; each gives an empty task.
    struct ImageRequest {
        itemstest::VirtualImagePtr placeholder;
        OnDemandLoad::CompletionCallback completion;
    };
    void RecordImageRequests()
    {
        palette->m_imageRequester = [this](const itemstest::VirtualImagePtr& placeholder,
                                           OnDemandLoad::CompletionCallback completion, std::int32_t) {
            imageRequests.push_back({placeholder, std::move(completion)});
            return OnDemandLoad::Image::detail::Task{};
        };
    }

    loadertest::Gate gate;
    loadertest::Gate laterGate; // For the loads a test lets go after those at `gate`.
    std::vector<ImageRequest> imageRequests;
    std::vector<itemstest::VirtualImagePtr> placeholders;

private:
    HANDLE m_arrived;
    std::vector<SeriesPtr> m_series;
};

TEST_F(ImagePhase, TwoGridsOfOneSeriesStartTogetherAndAnotherSeriesWaitsForBoth)
{
    const SeriesPtr first = NewSeries();
    const SeriesPtr second = NewSeries();
    const blocklayouttest::GridPtr grids[] = {SeriesGrid(0), SeriesGrid(1), SeriesGrid(2)};
    SetItems(grids[0], {PlaceholderItem(first, "1.2.9.1")});
    SetItems(grids[1], {PlaceholderItem(second, "1.2.9.2")});
    SetItems(grids[2], {PlaceholderItem(first, "1.2.9.3")});

    // Planned while thumbnails are off, so that one dispatch sees all three keys.
    ThumbnailsOff off;
    for (const blocklayouttest::GridPtr& grid : grids)
        Plan(grid, 0);
    EXPECT_TRUE(RunningImageTasks().empty());
    off.End();

    palette->DispatchPlannedTasks();
    const std::vector<std::pair<CThumbGrid*, int>> firstSeries{{grids[0].get(), 0}, {grids[2].get(), 0}};
    EXPECT_EQ(RunningImageTasks(), firstSeries) << "the other series' placeholder is passed over";
    ASSERT_TRUE(WaitForArrivals(1));
    palette->DispatchPlannedTasks();
    EXPECT_EQ(RunningImageTasks(), firstSeries) << "no new series while the first one's tasks run";
    EXPECT_TRUE(placeholders[1]->IsPending());

    gate.Open();
    ASSERT_TRUE(WaitForArrivals(3)) << "the second series once the first one's tasks completed";
    EXPECT_FALSE(placeholders[0]->IsPending());
    EXPECT_FALSE(placeholders[2]->IsPending());
}

// The first series' tasks complete one after the other: the second series is not started on the
// first completion, only on the last.
TEST_F(ImagePhase, AnotherSeriesWaitsUntilTheLastTaskOfTheFirstHasCompleted)
{
    const SeriesPtr first = NewSeries();
    const SeriesPtr second = NewSeries();
    const blocklayouttest::GridPtr grids[] = {SeriesGrid(0), SeriesGrid(1)};
    SetItems(grids[0], {PlaceholderItem(first, "1.2.9.41"), PlaceholderItem(first, "1.2.9.42", laterGate)});
    SetItems(grids[1], {PlaceholderItem(second, "1.2.9.43", laterGate)});
    PlanTogether({{grids[0], 0}, {grids[0], 1}, {grids[1], 0}});
    palette->DispatchPlannedTasks();
    ASSERT_EQ(RunningImageTasks().size(), 2u);
    ASSERT_TRUE(WaitForArrivals(gate, 1));

    gate.Open();
    ASSERT_TRUE(PumpUntil(nullptr, [&] {
        const std::vector<std::pair<CThumbGrid*, int>> running = RunningImageTasks();
        std::lock_guard guard(palette->m_planLock);
        return !palette->m_dispatchPosted && std::find(running.begin(), running.end(),
                                                       std::pair<CThumbGrid*, int>(grids[0].get(), 0)) == running.end();
    })) << "the first completion and its dispatch";
    EXPECT_EQ(RunningImageTasks(), (std::vector<std::pair<CThumbGrid*, int>>{{grids[0].get(), 1}}))
        << "the second series waits for the first one's last task";
    EXPECT_TRUE(placeholders[2]->IsPending());

    laterGate.Open();
    ASSERT_TRUE(WaitForArrivals(laterGate, 2)) << "the second series once the last task of the first completed";
}

// The last image task of a series completes on another thread: the completion only records its
// end and posts; the next series is asked for by the posted dispatch, on this thread.
TEST_F(ImagePhase, ACompletionOnAnotherThreadLeavesTheNextSeriesToThePostedDispatch)
{
    const SeriesPtr first = NewSeries();
    const SeriesPtr second = NewSeries();
    const blocklayouttest::GridPtr grids[] = {SeriesGrid(0), SeriesGrid(1)};
    SetItems(grids[0], {PlaceholderItem(first, "1.2.9.51")});
    SetItems(grids[1], {PlaceholderItem(second, "1.2.9.52")});
    RecordImageRequests();
    PlanTogether({{grids[0], 0}, {grids[1], 0}});
    palette->DispatchPlannedTasks();
    ASSERT_EQ(imageRequests.size(), 1u);
    ASSERT_EQ(imageRequests[0].placeholder, placeholders[0]);

    placeholders[0]->SetReplacementObject(placeholders[0]->GetObject());
    std::thread(imageRequests[0].completion).join();
    EXPECT_EQ(imageRequests.size(), 1u) << "nothing asked for on the completion's thread";
    {
        std::lock_guard guard(palette->m_planLock);
        EXPECT_TRUE(palette->m_imageTasks.empty()) << "the end of the task is recorded";
        EXPECT_TRUE(palette->m_dispatchPosted);
    }

    qvtest::DrainQueue();
    ASSERT_EQ(imageRequests.size(), 2u) << "the posted dispatch asks for the second series";
    EXPECT_EQ(imageRequests[1].placeholder, placeholders[1]);
    std::lock_guard guard(palette->m_planLock);
    EXPECT_FALSE(palette->m_dispatchPosted);
}

// A grid item whose placeholder is still being fetched shows the image by the time its key is
// looked at again, and the object phase finishes the key while the image task runs; the grid is
// planned again, under another rank since a grid after it is planned. Unplanning the grid still
// withdraws that task, and the image phase is free for the next series.
TEST_F(ImagePhase, UnplanningAGridWithdrawsTheImageTaskOfAKeyTheObjectPhaseFinished)
{
    const SeriesPtr of = NewSeries();
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    const blocklayouttest::GridPtr after = SeriesGrid(1);
    const auto loadedWaveform = [this] {
        return WaveformItem(ObjectPtr(new itemstest::StandInObject(OnDemandLoadStatus::Loaded)));
    };
    SetItems(grid, {PlaceholderItem(of, "1.2.9.61"), loadedWaveform()});
    SetItems(after, {loadedWaveform()});
    RecordImageRequests();
    Plan(grid, 0);
    ASSERT_EQ(RunningImageTasks(), (std::vector<std::pair<CThumbGrid*, int>>{{grid.get(), 0}}));
    Plan(after, 0);

    // The image has a presentation state still to load, which the loader loads inside its call.
    presentationStates = {Waiting()};
    loader->completeAtOnce = true;
    SetItems(grid, {CThumbItemInfo(images.front()), loadedWaveform()});
    palette->DispatchPlannedTasks();
    ASSERT_EQ(loader->Loads().size(), 1u);
    ASSERT_EQ(PlannedKeys(), (std::vector<Key>{{after.get(), 0, true}})) << "the key went with its objects";
    ASSERT_EQ(RunningImageTasks().size(), 1u) << "its image task still runs";

    Plan(grid, 0);
    Plan(grid, 1);
    palette->UnplanGrid(grid);
    EXPECT_TRUE(RunningImageTasks().empty()) << "the grid's running image task is withdrawn";
    EXPECT_EQ(PlannedKeys(), (std::vector<Key>{{after.get(), 0, true}}));
}

// The grids are ranked afresh while an image task runs, when many grids after its grid are planned
// in display order: its completion, which names the key's old place, still ends the task.
TEST_F(ImagePhase, AnImageTaskEndsThoughItsGridWasRankedAfreshMeanwhile)
{
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    SetItems(grid, {PlaceholderItem(NewSeries(), "1.2.9.71")});
    RecordImageRequests();
    Plan(grid, 0);
    ASSERT_EQ(imageRequests.size(), 1u);
    const auto rankOfTheTask = [this] {
        std::lock_guard guard(palette->m_planLock);
        return palette->m_imageTasks.empty() ? 0 : palette->m_imageTasks.begin()->first.m_rank;
    };
    const std::uint64_t rank = rankOfTheTask();

    for (const blocklayouttest::GridPtr& later : GridsInDisplayOrder(70, 100, [this] {
             return WaveformItem(ObjectPtr(new itemstest::StandInObject(OnDemandLoadStatus::Loaded)));
         }))
        Plan(later, 0);
    ASSERT_NE(rankOfTheTask(), rank) << "the grids were ranked afresh";
    ASSERT_EQ(RunningImageTasks().size(), 1u);

    placeholders[0]->SetReplacementObject(placeholders[0]->GetObject());
    imageRequests[0].completion();
    EXPECT_TRUE(RunningImageTasks().empty());
    EXPECT_EQ(imageRequests.size(), 1u) << "the fetched placeholder is not asked for again";
}

// The first series' workers finish while this thread swaps the items of the grids whose keys
// they served: the completions leave the grids to this thread, which dispatches the second
// series once their posted dispatch arrives. The end states are the same whichever thread reads
// the items: the test is for the sanitizers, the thread sanitizer above all, to catch a worker
// that reads them.
TEST_F(ImagePhase, ItemsSwappedWhileAWorkerCompletesAreReadOnlyByTheInterfaceThread)
{
    const SeriesPtr first = NewSeries();
    const SeriesPtr second = NewSeries();
    const blocklayouttest::GridPtr grids[] = {SeriesGrid(0), SeriesGrid(1)};
    const CThumbItemInfo firstItems[] = {PlaceholderItem(first, "1.2.9.11"), PlaceholderItem(first, "1.2.9.12")};
    SetItems(grids[0], {firstItems[0], firstItems[1]});
    SetItems(grids[1], {PlaceholderItem(second, "1.2.9.13")});
    PlanTogether({{grids[0], 0}, {grids[0], 1}, {grids[1], 0}});
    palette->DispatchPlannedTasks();
    ASSERT_EQ(RunningImageTasks().size(), 2u);
    ASSERT_TRUE(WaitForArrivals(1));

    gate.Open();
    // Many swaps while the workers finish, with nothing between them that a worker also takes.
    const auto swapItems = [&] {
        for (int swap = 0; swap < 200; ++swap)
            SetItems(grids[0], {firstItems[0], firstItems[1]});
    };
    swapItems();
    ASSERT_TRUE(PumpUntil(nullptr, [&] {
        swapItems();
        return gate.Arrived() >= 3;
    })) << "the second series once the first one's tasks completed";
    EXPECT_FALSE(placeholders[0]->IsPending());
    EXPECT_FALSE(placeholders[1]->IsPending());
    EXPECT_TRUE(PumpUntil(nullptr, [&] {
        std::lock_guard guard(palette->m_planLock);
        return !palette->m_dispatchPosted && palette->m_imageTasks.empty();
    })) << "the second series' completion is handled as well";
}

// A loader that completes some image requests inside the call that made them: a placeholder that
// two grids show is asked for again only while it is still pending, no key is asked for twice,
// and only the requests still running are kept as tasks.
TEST_F(ImagePhase, ALoaderCompletingImageRequestsInsideTheCallIsAskedOncePerPlaceholder)
{
    struct Case {
        const char* name;
        bool sharedAtOnce; // The placeholder both grids show.
        bool otherAtOnce;
        std::size_t asked;
        std::size_t running;
    };
    const Case cases[] = {
        {"both at once", true, true, 2, 0},
        {"the shared one at once", true, false, 2, 1},
        {"the other one at once", false, true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesPtr of = NewSeries();
        const blocklayouttest::GridPtr grid = SeriesGrid(0);
        const utility::intrusive_ptr<CThumbGridInfo> record(
            new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(grid->GetGridInfo()->GetSeries());
        const blocklayouttest::GridPtr twin =
            CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
        ASSERT_NE(twin, nullptr);
        const std::string uid = "1.2.9." + std::to_string(placeholders.size() + 20);
        const CThumbItemInfo shared = PlaceholderItem(of, uid + ".1");
        SetItems(grid, {shared, PlaceholderItem(of, uid + ".2")});
        SetItems(twin, {shared});

        std::vector<itemstest::VirtualImagePtr> asked;
        palette->m_imageRequester = [&](const itemstest::VirtualImagePtr& placeholder,
                                        OnDemandLoad::CompletionCallback callback, std::int32_t) {
            asked.push_back(placeholder);
            if (placeholder == shared.GetVirtualImage() ? c.sharedAtOnce : c.otherAtOnce) {
                placeholder->SetReplacementObject(placeholder->GetObject());
                callback();
            }
            return OnDemandLoad::Image::detail::Task{};
        };
        PlanTogether({{grid, 0}, {grid, 1}, {twin, 0}});
        palette->DispatchPlannedTasks();
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(RunningImageTasks().size(), c.running);

        palette->m_imageRequester = nullptr;
        palette->CancelAllPlannedLoading();
        twin->Close();
    }
}
}
}
