// The palette's planned loading: the planned keys and their order, kept when a setting changes
// the live order, the object phase one object at a time with the loader's low priority, the
// unplanning of keys with the withdrawal of their loads outside the planning lock, the test
// setup's thumbnail switch, and a loader that completes inside the call that started the load.
// Completions also come from the process loader's worker threads (std::thread), which post the
// palette's next dispatch and send this thread messages while the tests wait.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandPriority.h"
#include "studies/ThumbnailStudyOrder.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace planningtest {
namespace {

using Planning = PlanningScene;

// "ThumbnailsStudiesReverseSorting" as the object says while it lives.
class StudiesReversed {
public:
    explicit StudiesReversed(bool on) { Set(on); }
    ~StudiesReversed()
    {
        Profile::DeleteValue(L"Settings", L"ThumbnailsStudiesReverseSorting");
        Settings::ResetCache();
    }
    StudiesReversed(const StudiesReversed&) = delete;
    StudiesReversed& operator=(const StudiesReversed&) = delete;

    void Set(bool on)
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", L"ThumbnailsStudiesReverseSorting", on ? 1 : 0));
        Settings::ResetCache();
    }
};

// A second study's block and grid come first once the study order is reversed, but the planned
// keys keep the order they were planned in: planning them again adds none, and unplanning a grid
// takes every key of it and nothing else.
TEST_F(Planning, KeysPlannedBeforeTheStudyOrderChangesAreStillFound)
{
    StudiesReversed reversed(false);
    const utility::intrusive_ptr<Study_C> later =
        closer.Keep(Study_C::Create(studytest::MakeRecord(itemstest::kRoot + "9"), false));
    thumbnailstest::BlockPtr laterBlock(CThmbStudyInfo::CreateBlock(later, palette.get(), palette->m_tooltipCtrl));
    const utility::intrusive_ptr<CThumbGridInfo> record(
        new CThumbGridInfo(later, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    const blocklayouttest::GridPtr laterGrid =
        CThumbGrid::CreateThumbGrid(laterBlock.get(), record, CThumbGrid::kImageModeAll);
    ASSERT_NE(laterGrid, nullptr);
    const std::vector<std::pair<CThmbStudyInfo*, blocklayouttest::GridPtr>> grids{{laterBlock.get(), laterGrid},
                                                                                  {block.get(), SeriesGrid(0)},
                                                                                  {block.get(), SeriesGrid(1)},
                                                                                  {block.get(), SeriesGrid(2)}};
    const auto planAll = [&] {
        for (const auto& [owner, grid] : grids)
            for (int index = 0; index < 4; ++index)
                palette->PlanTask(owner, grid, index);
    };
    planAll();
    const std::vector<Key> planned = PlannedKeys();
    ASSERT_EQ(planned.size(), 16u);
    EXPECT_EQ(planned.back().grid, laterGrid.get()) << "the study opened later goes last";

    reversed.Set(true);
    ASSERT_TRUE(ThumbnailStudyOrder::Less(later, study)) << "the live order changed";
    planAll();
    EXPECT_EQ(PlannedKeys(), planned);
    for (const auto& [owner, grid] : grids) {
        palette->UnplanGrid(grid);
        for (const Key& key : PlannedKeys())
            EXPECT_NE(key.grid, grid.get()) << "a key of an unplanned grid stayed";
    }
    EXPECT_TRUE(PlannedKeys().empty());
    EXPECT_TRUE(palette->m_gridPlaces.empty()) << "the grids' places went with their keys";
    laterGrid->Close();
}

// Grids planned one after the other in display order, as painting and scrolling down plan them,
// each after all planned before it: far more of them than halving the room after the last one
// can rank apart. The keys and the object loads still follow the display order.
TEST_F(Planning, SeventyGridsPlannedInDisplayOrderAreLoadedInDisplayOrder)
{
    std::vector<ObjectPtr> objects;
    const std::vector<blocklayouttest::GridPtr> grids = GridsInDisplayOrder(70, 100, [&] {
        objects.push_back(Waiting());
        return WaveformItem(objects.back());
    });
    ASSERT_EQ(grids.size(), 70u);
    for (const blocklayouttest::GridPtr& grid : grids)
        Plan(grid, 0);
    std::vector<Key> inDisplayOrder;
    for (const blocklayouttest::GridPtr& grid : grids)
        inDisplayOrder.push_back({grid.get(), 0, false});
    EXPECT_EQ(PlannedKeys(), inDisplayOrder);
    {
        std::lock_guard guard(palette->m_planLock);
        std::uint64_t previous = 0;
        for (const CThumbnailPaletteWnd::PlannedTask& key : palette->m_plannedTasks) {
            EXPECT_GT(key.m_rank, previous) << "the order rests on the ranks alone, not on addresses";
            previous = key.m_rank;
        }
    }
    // The first grid's load started when it was planned; each completion starts the next one.
    for (std::size_t load = 0; load < grids.size(); ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(loader->Loads().size(), load + 1);
        EXPECT_EQ(loader->Loads()[load].object, objects[load]);
        loader->Complete(load);
    }
    EXPECT_TRUE(PlannedKeys().empty());
}

TEST_F(Planning, TheSameKeyTwiceStaysOneKeyWithItsFlagAndRestartsTheWaitingAnimation)
{
    const blocklayouttest::GridPtr first = SeriesGrid(0);
    const blocklayouttest::GridPtr second = SeriesGrid(1);
    // Loaded images: the object phase marks each key examined.
    Plan(second, 0);
    Plan(first, 1);
    Plan(first, 0);
    EXPECT_EQ(PlannedKeys(),
              (std::vector<Key>{{first.get(), 0, true}, {first.get(), 1, true}, {second.get(), 0, true}}))
        << "grid order, then index";
    palette->m_frameAnimation->RemoveClient(*palette->m_waiting);
    Plan(first, 1);
    EXPECT_EQ(PlannedKeys().size(), 3u);
    EXPECT_TRUE(PlannedKeys()[1].examined) << "an existing key keeps its flag";
    EXPECT_TRUE(palette->m_waiting->IsAnimated());
    EXPECT_TRUE(loader->Loads().empty());
}

// Two grids whose records sort alike (two windows of one series) keep a key each.
TEST_F(Planning, TwoGridsOfRecordsThatSortAlikeKeepTheirOwnKeys)
{
    const blocklayouttest::GridPtr first = SeriesGrid(0);
    const utility::intrusive_ptr<CThumbGridInfo> record(
        new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    record->SetSeries(first->GetGridInfo()->GetSeries());
    const blocklayouttest::GridPtr twin = CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
    ASSERT_NE(twin, nullptr);
    Plan(first, 0);
    Plan(twin, 0);
    EXPECT_EQ(PlannedKeys().size(), 2u);
    twin->Close();
}

TEST_F(Planning, ADispatchWithNothingPlannedOnlyLetsTheWaitingAnimationGo)
{
    palette->m_frameAnimation->AddClient(palette->m_waiting);
    palette->DispatchPlannedTasks();
    EXPECT_FALSE(palette->m_waiting->IsAnimated());
    EXPECT_TRUE(loader->Loads().empty());
    EXPECT_TRUE(palette->m_imageTasks.empty());
}

// Three presentation states and the image's own object: the states from the last to the first,
// each at low priority, then the image's object through the process loader; the next item (a
// waveform) is looked at only once that has completed.
TEST_F(Planning, AnImageLoadsItsStatesLastFirstThenItsObjectBeforeTheNextItem)
{
    const ImagePtr image = images.front();
    StoredOf(image).SetOnDemandLoadStatus(OnDemandLoadStatus::Waiting);
    ASSERT_EQ(image->GetOnDemandLoadStatus(), 1) << "the image still needs bytes of its object";
    presentationStates = {Waiting(), Waiting(), Waiting()};
    const ObjectPtr waveform = Waiting();
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    SetItems(grid, {CThumbItemInfo(image), WaveformItem(waveform)});
    Plan(grid, 0);
    Plan(grid, 1);

    for (std::size_t load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(loader->Loads().size(), load + 1) << "one object load at a time";
        EXPECT_EQ(loader->Loads()[load].object, presentationStates[2 - load]);
        EXPECT_EQ(loader->Loads()[load].priority, OnDemandLoad::PriorityLow);
        loader->Complete(load);
    }
    ASSERT_TRUE(loader->WaitForLoads(4)) << "the waveform's object after the image's";
    EXPECT_NE(StoredOf(image).GetOnDemandLoadStatus(), OnDemandLoadStatus::Waiting)
        << "the image's own object was loaded before the next item";
    EXPECT_EQ(loader->Loads()[3].object, waveform);
    std::lock_guard guard(palette->m_planLock);
    EXPECT_EQ(palette->m_currentObjectTask.m_index, 1);
    EXPECT_EQ(palette->m_plannedTasks.size(), 1u) << "the image's key went with its objects";
}

TEST_F(Planning, ALoadedWaveformIsMarkedExaminedWithoutALoad)
{
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    SetItems(grid, {WaveformItem(ObjectPtr(new itemstest::StandInObject(OnDemandLoadStatus::Loaded)))});
    Plan(grid, 0);
    EXPECT_TRUE(loader->Loads().empty());
    EXPECT_EQ(PlannedKeys(), (std::vector<Key>{{grid.get(), 0, true}}));
}

TEST_F(Planning, UnplanningOutsideARangeComparesTheIndicesUnsigned)
{
    struct Case {
        int low;
        int high;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {4, 10, {5, 6, 7, 8, 9}},
        {-1, 7, {}},
        {-1, -1, {}},
        {3, -1, {4, 5, 6, 7, 8, 9, 10, 11}},
    };
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    const blocklayouttest::GridPtr other = SeriesGrid(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ", " << c.high);
        for (int index = 0; index < 12; ++index)
            Plan(grid, index);
        Plan(other, 0);
        palette->UnplanGridOutside(grid, c.low, c.high);
        std::vector<int> kept;
        bool otherKept = false;
        for (const Key& key : PlannedKeys()) {
            if (key.grid == grid.get())
                kept.push_back(key.index);
            else
                otherKept = true;
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(otherKept) << "another grid's task stays";
        palette->UnplanGrid(grid);
    }
}

TEST_F(Planning, UnplanningTheCurrentKeyWithdrawsItsLoadOutsideTheLockAndOtherKeysLeaveItRunning)
{
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    const blocklayouttest::GridPtr other = SeriesGrid(1);
    const ObjectPtr object = Waiting();
    SetItems(grid, {WaveformItem(object), WaveformItem(Waiting())});
    Plan(grid, 0);
    Plan(other, 0);
    ASSERT_EQ(loader->Loads().size(), 1u);

    palette->UnplanGrid(other);
    palette->UnplanGridExcept(grid, {0});
    EXPECT_TRUE(loader->Withdrawals().empty());
    EXPECT_FALSE(palette->m_currentObjectTask.m_request.IsEmpty());

    palette->UnplanGridExcept(grid, {1});
    ASSERT_EQ(loader->Withdrawals().size(), 1u);
    EXPECT_EQ(loader->Withdrawals()[0].target, object);
    EXPECT_TRUE(loader->Withdrawals()[0].planLockFree);
    EXPECT_TRUE(palette->m_currentObjectTask.m_request.IsEmpty());
    EXPECT_EQ(palette->m_currentObjectTask.m_grid, nullptr);
}

TEST_F(Planning, AStoppedBlockLosesItsTasksAndTheCancelAllDropsTheRunningLoad)
{
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    const ObjectPtr object = Waiting();
    SetItems(grid, {WaveformItem(object)});
    Plan(grid, 0);
    palette->UnplanBlock(nullptr);
    EXPECT_EQ(PlannedKeys().size(), 1u) << "another block's tasks stay";
    palette->UnplanBlock(block.get());
    EXPECT_TRUE(PlannedKeys().empty());
    ASSERT_EQ(loader->Withdrawals().size(), 1u);

    SetItems(grid, {WaveformItem(Waiting())});
    Plan(grid, 0);
    palette->CancelAllPlannedLoading();
    EXPECT_TRUE(PlannedKeys().empty());
    ASSERT_EQ(loader->Withdrawals().size(), 2u);
    EXPECT_TRUE(loader->Withdrawals()[1].planLockFree);
}

// Thumbnails switched off by the loader's test setup start no image task; object loads go on.
TEST_F(Planning, ThumbnailsDisabledByTheTestSetupStartNoImageTask)
{
    ThumbnailsOff off;
    ASSERT_TRUE(OnDemandLoad::TestSetupActive() && OnDemandLoad::AreThumbsDisabled());

    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    const ObjectPtr object = Waiting();
    SetItems(grid, {CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, MakeVirtualImage(1))),
                    WaveformItem(object)});
    Plan(grid, 0);
    Plan(grid, 1);
    EXPECT_TRUE(palette->m_imageTasks.empty());
    ASSERT_EQ(loader->Loads().size(), 1u);
    EXPECT_EQ(loader->Loads()[0].object, object);

    off.End();
    EXPECT_FALSE(OnDemandLoad::TestSetupActive());
}

// A loader that completes inside LoadObject re-enters the dispatch on the same thread: every
// state is loaded, and no handle of a finished load is kept as the one still running.
TEST_F(Planning, ALoaderCompletingInsideItsCallLoadsEveryObjectAndKeepsNoFinishedHandle)
{
    loader->completeAtOnce = true;
    presentationStates = {Waiting(), Waiting(), Waiting()};
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    SetItems(grid, {CThumbItemInfo(images.front()), WaveformItem(Waiting())});
    Plan(grid, 0);
    Plan(grid, 1);
    ASSERT_EQ(loader->Loads().size(), 4u);
    EXPECT_EQ(loader->Loads()[0].object, presentationStates[2]);
    EXPECT_EQ(loader->Loads()[2].object, presentationStates[0]);
    EXPECT_TRUE(palette->m_currentObjectTask.m_request.IsEmpty());
    palette->DispatchPlannedTasks();
    EXPECT_TRUE(PlannedKeys().empty()) << "both keys went with their objects";
}

// A completion on another thread only records its result: the next load starts on this thread,
// from the posted dispatch of a palette with a window, or from the next dispatch of one without.
TEST_F(Planning, ACompletionOnAnotherThreadLeavesTheNextLoadToTheInterfaceThread)
{
    CThumbnailPaletteWnd windowless;
    struct Case {
        const char* name;
        CThumbnailPaletteWnd& palette;
        bool posted;
    };
    const Case cases[] = {{"with a window", *palette, true}, {"without a window", windowless, false}};
    const blocklayouttest::GridPtr grid = SeriesGrid(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetItems(grid, {WaveformItem(Waiting()), WaveformItem(Waiting())});
        const std::size_t before = loader->Loads().size();
        c.palette.PlanTask(block.get(), grid, 0);
        c.palette.PlanTask(block.get(), grid, 1);
        ASSERT_EQ(loader->Loads().size(), before + 1);
        std::thread([&] { loader->Complete(before); }).join();
        EXPECT_EQ(loader->Loads().size(), before + 1) << "nothing dispatched on the loader's thread";
        {
            std::lock_guard guard(c.palette.m_planLock);
            EXPECT_EQ(c.palette.m_dispatchPosted, c.posted);
            EXPECT_TRUE(c.palette.m_currentObjectTask.m_request.IsEmpty()) << "the result is recorded";
        }
        qvtest::DrainQueue();
        if (!c.posted) {
            EXPECT_EQ(loader->Loads().size(), before + 1) << "nothing was posted";
            c.palette.DispatchPlannedTasks();
        }
        ASSERT_EQ(loader->Loads().size(), before + 2);
        EXPECT_EQ(c.palette.m_currentObjectTask.m_index, 1);
        c.palette.CancelAllPlannedLoading();
    }
}
}
}
