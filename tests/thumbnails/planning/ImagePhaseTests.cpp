// The image phase of the planned loading: the placeholders of one series are requested together
// from the process loader, whose worker threads (std::thread) serve them; another series' waits
// until every task of the first has completed; the workers' completions post the next dispatch,
// so that only this thread reads the grids' items. Placeholders of series without a study are
// retired as unavailable, which marks their objects failed: the objects hold the worker there. A
// requester of the test's own stands for a loader that completes inside the call.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/LoaderTestSetup.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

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

    loadertest::Gate gate;
    loadertest::Gate laterGate; // For the loads a test lets go after those at `gate`.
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

// The first series' workers finish while this thread swaps the items of the grids whose keys
// they served: the completions leave the grids to this thread, which dispatches the second
// series once their posted dispatch arrives.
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
