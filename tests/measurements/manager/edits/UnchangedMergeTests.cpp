// A density area drawn with Ctrl wholly inside a shown area on the 32 x 32 phantom: the shown
// area takes nothing from it and stays as it is, the drawn outline is dropped, and the views are
// told to repaint so that the outline leaves the screen.
#include "tests/measurements/densityarea/DensityAreaScene.h"
#include "tests/measurements/manager/ManagerNotifications.h"
#include "tests/measurements/manager/mouse/MouseScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace editstest {

using densityareatest::AreaPtr;
using densityareatest::ClientOfPixel;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;

std::vector<zolib::Point2> SquarePath(int left, int top, int right, int bottom)
{
    return {{left + 0.3, top + 0.3}, {right + 0.7, top + 0.3}, {right + 0.7, bottom + 0.7}, {left + 0.3, bottom + 0.7}};
}

class UnchangedMerge : public densityareatest::DensityAreaScene {
protected:
    void SetUp() override
    {
        DensityAreaScene::SetUp();
        if (HasFatalFailure())
            return;
        manager = std::make_unique<CMeasurementManager>();
    }
    void TearDown() override
    {
        manager.reset();
        DensityAreaScene::TearDown();
    }

    // The area tool drawn along the path with Ctrl held at the release.
    void DrawAddingArea(const std::vector<zolib::Point2>& path)
    {
        manager->SetMeasurementType(frames::AREA);
        mousetest::MouseDriver mouse(*manager, view);
        lineView->actionCode = frames::VM_ACTIVE_MEASURE;
        EXPECT_EQ(mouse.Press(ClientOfPixel(path.front().x, path.front().y)), CMeasurementManager::kButtonDone);
        for (std::size_t k = 1; k < path.size(); ++k)
            mouse.Move(ClientOfPixel(path[k].x, path[k].y));
        mouse.Move(ClientOfPixel(path.front().x, path.front().y));
        const densityareatest::HeldKey ctrl(view->GetSafeHwnd(), VK_CONTROL);
        mouse.Release(ClientOfPixel(path.front().x, path.front().y));
    }

    std::unique_ptr<CMeasurementManager> manager;
};

TEST_F(UnchangedMerge, AnAreaAddedInsideAShownAreaLeavesItAndTellsTheViewsToRepaint)
{
    const AreaPtr existing = DrawAreaAtPixels(SquarePath(8, 8, 16, 16));
    manager->AddMeasurement(existing);
    managertest::ManagerNotifications notifications;

    DrawAddingArea(SquarePath(10, 10, 14, 14));
    std::vector<MeasurementPtr> stored;
    manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
    EXPECT_EQ(stored, std::vector<MeasurementPtr>{MeasurementPtr(existing)});
    EXPECT_EQ(RegionPixels(*existing), densityareatest::Square(8, 8, 16, 16));
    const std::vector<std::uint32_t> notified = notifications.Take();
    EXPECT_NE(std::find(notified.begin(), notified.end(), 69u), notified.end());
}

}
