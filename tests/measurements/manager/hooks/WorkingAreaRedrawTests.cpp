// A working area's redraw: every linked measurement shown on a view of the area's panes is asked
// to redraw itself there, the edited one with the edit's hit state; a selected view in one of the
// panes ends the edit first.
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

// A test kind with the visible-point mask the test sets, recording the views it was told to
// redraw itself on, with their flags.
class RedrawKind final : public measurementtest::TestMeasurementKind {
public:
    RedrawKind(std::int32_t linkState, std::int32_t mask)
    {
        SetLinkState(linkState);
        SetVisibleMask(mask);
    }
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override { updates.emplace_back(view, flags); }
    std::vector<std::pair<CBaseView*, std::int32_t>> updates;
};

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
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        if (area && area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        area.reset();
    }

    std::unique_ptr<CWorkingAreaWnd> area;
    CMultipleViewPane* pane = nullptr;
    CImageView* view = nullptr;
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
        const utility::intrusive_ptr<RedrawKind> hidden(new RedrawKind(kMeasurementLinked, 0));
        const utility::intrusive_ptr<RedrawKind> unlinked(new RedrawKind(kMeasurementNotLinked, 3));
        for (const auto& measurement : {shown, edited, hidden, unlinked})
            manager.GetContainer().Add(measurement);
        const std::int32_t key = CMeasurementManager::ViewKeyOf(view);
        manager.GetEditState().SetSelected(key, edited, measurements::kHitLabel);

        manager.RedrawOnWorkingArea(*area);

        using Updates = std::vector<std::pair<CBaseView*, std::int32_t>>;
        EXPECT_EQ(shown->updates, (Updates{{view, 0}}));
        EXPECT_EQ(edited->updates, (Updates{{view, row.selectedFlags}}));
        EXPECT_TRUE(hidden->updates.empty());
        EXPECT_TRUE(unlinked->updates.empty());
        EXPECT_EQ(manager.GetEditState().ReadFor(key).selected == edited, row.editStays);
        EXPECT_EQ(notifications.Take(), row.editStays ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{69});
    }
}

}
}
