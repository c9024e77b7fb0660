// A working area's redraw: every linked measurement shown on a view of the area's panes is asked
// once to redraw itself on each view that shows it, the edited one with the edit's hit state; a
// selected view in one of the panes ends the edit first.
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/manager/StoreTestMeasurement.h"
#include "tests/views/bridge/BridgeScene.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace hookstest {
namespace working_area_redraw_tests {

// A test kind with the visible-point mask the test sets, on every view or on one view only,
// recording the views it was told to redraw itself on, with their flags.
class RedrawKind final : public measurementtest::TestMeasurementKind {
public:
    RedrawKind(std::int32_t linkState, std::int32_t mask, const CBaseView* onlyOn = nullptr) : m_onlyOn(onlyOn)
    {
        SetLinkState(linkState);
        SetVisibleMask(mask);
    }
    std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t flags) override
    {
        return m_onlyOn == nullptr || m_onlyOn == view ? TestMeasurementKind::GetVisiblePoints(view, flags) : 0;
    }
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override { updates.emplace_back(view, flags); }
    std::vector<std::pair<CBaseView*, std::int32_t>> updates;

private:
    const CBaseView* m_onlyOn;
};

// A working area of one pane with two cells side by side, each holding an image view.
class WorkingAreaRedraw : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        area = std::make_unique<CWorkingAreaWnd>(0, 0);
        area->SetScrollBarsVisible(false);
        ASSERT_TRUE(area->Create(nullptr, L"WorkingArea", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                 &host->window, 1));
        std::vector<CMultipleViewPane*> panes;
        area->GetPanes(panes);
        ASSERT_EQ(panes.size(), 1u);
        pane = panes[0];
        ASSERT_TRUE(pane->SetGrid(2, 1));
        left = ImageViewOfCell(*pane, 0);
        right = ImageViewOfCell(*pane, 1);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        ASSERT_NE(left, right);
    }
    void TearDown() override
    {
        if (area && area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        area.reset();
    }

    std::unique_ptr<CWorkingAreaWnd> area;
    CMultipleViewPane* pane = nullptr;
    CImageView* left = nullptr;
    CImageView* right = nullptr;
};

TEST_F(WorkingAreaRedraw, ShownLinkedMeasurementsRedrawOnTheAreasViewsAndASelectedViewEndsTheEditFirst)
{
    struct Row {
        const char* name;
        bool viewSelected;
        std::int32_t selectedFlags; // what the edited measurement is redrawn with
        bool editStays;
    };
    const Row rows[] = {
        {"no view selected: the edit goes on", false, measurements::kHitLabel, true},
        {"a selected view: the edit ends", true, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(pane->SelectView(row.viewSelected ? 0 : -1));
        ASSERT_EQ(area->FindPaneWithSelection() == pane, row.viewSelected);
        storetest::MeasurementNotifications notifications;
        CMeasurementManager manager;
        const utility::intrusive_ptr<RedrawKind> shown(new RedrawKind(kMeasurementLinked, 3));
        const utility::intrusive_ptr<RedrawKind> edited(new RedrawKind(kMeasurementLinked, 1));
        const utility::intrusive_ptr<RedrawKind> onRight(new RedrawKind(kMeasurementLinked, 1, right));
        const utility::intrusive_ptr<RedrawKind> hidden(new RedrawKind(kMeasurementLinked, 0));
        const utility::intrusive_ptr<RedrawKind> unlinked(new RedrawKind(kMeasurementNotLinked, 3));
        for (const auto& measurement : {shown, edited, onRight, hidden, unlinked})
            manager.GetContainer().Add(measurement);
        // The edit belongs to the left view; its hit state goes with the measurement to every
        // view that shows it.
        const std::int32_t key = CMeasurementManager::ViewKeyOf(left);
        manager.GetEditState().SetSelected(key, edited, measurements::kHitLabel);

        manager.RedrawOnWorkingArea(*area);

        using Updates = std::vector<std::pair<CBaseView*, std::int32_t>>;
        EXPECT_EQ(shown->updates, (Updates{{left, 0}, {right, 0}}));
        EXPECT_EQ(edited->updates, (Updates{{left, row.selectedFlags}, {right, row.selectedFlags}}));
        EXPECT_EQ(onRight->updates, (Updates{{right, 0}}));
        EXPECT_TRUE(hidden->updates.empty());
        EXPECT_TRUE(unlinked->updates.empty());
        EXPECT_EQ(manager.GetEditState().ReadFor(key).selected == edited, row.editStays);
        EXPECT_EQ(notifications.Take(), row.editStays ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{69});
    }
}

}
}
