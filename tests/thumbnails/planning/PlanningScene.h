#pragma once
// What the planned-loading tests share: the block layout scene's palette and block of three
// series grids, more grids of new series made in display order, an animation driver for the
// palette's waiting animation, and an object loader of the test's own that records each load,
// keeps its completion for the test to run, and looks at the palette's planning lock from
// another thread when a load is withdrawn.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/layout/BlockLayoutScene.h"

#include "objectmodel/OnDemandLoader.h"
#include "studies/LoaderTestSetup.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace planningtest {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using itemstest::ImagePtr;
using LocalStudies::OnDemandLoadStatus;

// Until `done` holds, at most 20 seconds: waits for the event (null: none) or for a message and
// handles every message queued meanwhile. A completion on a loader thread posts the palette's
// next dispatch, and the loader's threads send this thread messages, as they do to the
// interface thread.
[[nodiscard]] inline bool PumpUntil(HANDLE event, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return done();
        (void)MsgWaitForMultipleObjectsEx(event != nullptr ? 1 : 0, &event, static_cast<DWORD>(left.count()),
                                          QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        qvtest::DrainQueue();
    }
    return true;
}

class RecordingLoader final : public OnDemandLoad::Loader {
public:
    struct Load {
        ObjectPtr object;
        OnDemandLoad::CompletionCallback callback;
        std::int32_t priority = -1;
    };
    struct Withdrawal {
        ObjectPtr target;
        bool planLockFree = false;
    };

    explicit RecordingLoader(std::recursive_mutex& planLock)
        : m_planLock(planLock), m_loaded(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
    }
    ~RecordingLoader() override { CloseHandle(m_loaded); }
    RecordingLoader(const RecordingLoader&) = delete;
    RecordingLoader& operator=(const RecordingLoader&) = delete;

    // With it, a load marks its object loaded and completes inside the call that started it.
    bool completeAtOnce = false;

    OnDemandLoad::RequestHandle LoadObject(const ObjectPtr& object, OnDemandLoad::CompletionCallback callback,
                                           std::int32_t priority) override
    {
        {
            std::lock_guard guard(m_lock);
            m_loads.push_back({object, completeAtOnce ? nullptr : callback, priority});
        }
        SetEvent(m_loaded);
        if (completeAtOnce) {
            object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
            callback();
        }
        return {std::make_shared<int>(0), object};
    }
    ObjectPtr MakeObjectAvailable(const ObjectPtr& object, std::int32_t) override { return object; }
    void CancelObjectRequest(OnDemandLoad::RequestHandle handle) override
    {
        // The lock is recursive: only another thread can tell whether it is held.
        const bool free = std::async(std::launch::async, [this] {
                              if (!m_planLock.try_lock())
                                  return false;
                              m_planLock.unlock();
                              return true;
                          }).get();
        std::lock_guard guard(m_lock);
        m_withdrawals.push_back({handle.target, free});
    }

    std::vector<Load> Loads()
    {
        std::lock_guard guard(m_lock);
        return m_loads;
    }
    std::vector<Withdrawal> Withdrawals()
    {
        std::lock_guard guard(m_lock);
        return m_withdrawals;
    }
    // Marks the object of load `index` loaded and runs its completion on this thread.
    void Complete(std::size_t index)
    {
        const Load load = Loads().at(index);
        load.object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        load.callback();
    }
    // False when fewer loads were asked for within 20 seconds; messages are handled meanwhile.
    [[nodiscard]] bool WaitForLoads(std::size_t count)
    {
        return PumpUntil(m_loaded, [&] { return Loads().size() >= count; });
    }

private:
    std::recursive_mutex& m_planLock;
    std::mutex m_lock; // Guards m_loads and m_withdrawals.
    HANDLE m_loaded;   // Set at every load.
    std::vector<Load> m_loads;
    std::vector<Withdrawal> m_withdrawals;
};

// The loader's test setup with thumbnails switched off while the object lives (the switch counts
// only while another option makes the setup active); gone with the object, also when a check ends
// the test early.
class ThumbnailsOff {
public:
    ThumbnailsOff()
    {
        Json::Value setup;
        setup["imageOptions"]["disableBatch"] = true;
        setup["imageOptions"]["disableThumbs"] = true;
        OnDemandLoad::ApplyTestSetup(setup);
    }
    ~ThumbnailsOff() { End(); }
    ThumbnailsOff(const ThumbnailsOff&) = delete;
    ThumbnailsOff& operator=(const ThumbnailsOff&) = delete;

    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        Json::Value setup;
        setup["imageOptions"]["disableBatch"] = true;
        setup["imageOptions"]["disableThumbs"] = false;
        OnDemandLoad::ApplyTestSetup(setup);
        OnDemandLoad::ApplyTestSetup(Json::Value());
    }

private:
    bool m_ended = false;
};

class PlanningScene : public blocklayouttest::BlockLayoutScene {
protected:
    PlanningScene()
    {
        OnDemandLoad::RegisterLoader(loader);
        palette->m_frameAnimation = new Animate::Animation();
    }
    ~PlanningScene() override
    {
        palette->CancelAllPlannedLoading();
        for (const blocklayouttest::GridPtr& grid : m_madeGrids)
            grid->Close();
        OnDemandLoad::RegisterLoader(nullptr);
    }

    // The planned keys as (grid, index, examined), in the set's order.
    struct Key {
        CThumbGrid* grid;
        int index;
        bool examined;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::vector<Key> PlannedKeys()
    {
        std::lock_guard guard(palette->m_planLock);
        std::vector<Key> keys;
        for (const CThumbnailPaletteWnd::PlannedTask& task : palette->m_plannedTasks)
            keys.push_back({task.m_grid.get(), task.m_index, task.m_objectsExamined});
        return keys;
    }
    void Plan(const blocklayouttest::GridPtr& grid, int index) { palette->PlanTask(block.get(), grid, index); }
    static void SetItems(const blocklayouttest::GridPtr& grid, std::vector<CThumbItemInfo> items)
    {
        CThumbGrid::GroupEnds ends{static_cast<int>(items.size()) - 1};
        grid->SetItems(items, ends);
    }
    // `count` series grids of the block, of new series of the study numbered from `firstNumber`,
    // in display order; each shows the item `item` makes. The last is made first, so that where
    // grids tie their addresses are unlikely to give the display order. The scene closes them.
    std::vector<blocklayouttest::GridPtr> GridsInDisplayOrder(int count, int firstNumber,
                                                              const std::function<CThumbItemInfo()>& item)
    {
        std::vector<blocklayouttest::GridPtr> grids;
        for (int number = firstNumber + count - 1; number >= firstNumber; --number) {
            const utility::intrusive_ptr<CThumbGridInfo> record(
                new CThumbGridInfo(study, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
            record->SetSeries(AddSeries(number, 0, "CT_small.dcm"));
            blocklayouttest::GridPtr grid = CThumbGrid::CreateThumbGrid(block.get(), record, CThumbGrid::kImageModeAll);
            if (grid == nullptr) {
                ADD_FAILURE() << "no grid for series " << number;
                break;
            }
            m_madeGrids.push_back(grid);
            grids.insert(grids.begin(), std::move(grid));
        }
        for (std::size_t at = 0; at < grids.size(); ++at) {
            SetItems(grids[at], {item()});
            if (at > 0) {
                EXPECT_TRUE(CThumbGridInfo::Less(*grids[at - 1]->GetGridInfo(), *grids[at]->GetGridInfo()))
                    << "grid " << at;
            }
        }
        return grids;
    }
    static ObjectPtr Waiting() { return ObjectPtr(new itemstest::StandInObject(OnDemandLoadStatus::Waiting)); }
    CThumbItemInfo WaveformItem(const ObjectPtr& object)
    {
        return CThumbItemInfo(utility::intrusive_ptr<IWaveform>(new itemstest::StandInWaveform(object, L"ECG")));
    }

    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>(palette->m_planLock);

private:
    std::vector<blocklayouttest::GridPtr> m_madeGrids;
};

}
