// The image phase of the planned loading: the placeholders of one series are requested together
// from the process loader, whose worker threads (std::thread) serve them; another series' waits
// until every task of the first has completed. Placeholders of series without a study are
// retired as unavailable, which marks their objects failed: the objects hold the worker there.
#include "tests/thumbnails/planning/PlanningScene.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/LoaderTestSetup.h"

#include <json/json.h>

#include <gtest/gtest.h>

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
        const ObjectPtr object(new HeldObject(uid, gate, m_arrived));
        const itemstest::VirtualImagePtr placeholder(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, 1, of, nullptr, object));
        of->AddVirtualImage(placeholder);
        placeholders.push_back(placeholder);
        return CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, placeholder));
    }
    // False when fewer workers arrived within 20 seconds; messages are handled meanwhile.
    [[nodiscard]] bool WaitForArrivals(int count)
    {
        return PumpUntil(m_arrived, [&] { return gate.Arrived() >= count; });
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

}
}
