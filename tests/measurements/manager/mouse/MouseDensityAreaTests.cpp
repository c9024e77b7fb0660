// A density area drawn with the manager's density area tool on the 32 x 32 phantom: let go
// without a key it is stored; with Ctrl over a shown area it is added to that area, with Shift cut
// out of it, and no new measurement is left. The area it met is replaced by its changed copy; one
// that takes nothing from the drawn area stays as it was, and the views repaint without the outline.
#include "tests/measurements/densityarea/DensityAreaScene.h"
#include "tests/measurements/manager/mouse/MouseScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace mouse_density_area_tests {

using namespace densityareatest;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;

std::vector<zolib::Point2> RectanglePath(int left, int top, int right, int bottom)
{
    return {{left + 0.3, top + 0.3}, {right + 0.7, top + 0.3}, {right + 0.7, bottom + 0.7}, {left + 0.3, bottom + 0.7}};
}

PixelSet Plus(PixelSet pixels, const PixelSet& more)
{
    pixels.insert(more.begin(), more.end());
    return pixels;
}

PixelSet Minus(PixelSet pixels, const PixelSet& cut)
{
    for (const Pixel& pixel : cut)
        pixels.erase(pixel);
    return pixels;
}

class MouseDensityArea : public DensityAreaScene {
protected:
    void SetUp() override
    {
        DensityAreaScene::SetUp();
        if (HasFatalFailure())
            return;
        manager = std::make_unique<CMeasurementManager>();
        manager->SetMeasurementType(frames::AREA);
        notifications.Take();
    }
    void TearDown() override
    {
        manager.reset();
        DensityAreaScene::TearDown();
    }

    // An area drawn with the density area tool along a path of pixel positions, let go with the
    // key held.
    void DrawWithTool(const std::vector<zolib::Point2>& path, UINT key)
    {
        mousetest::MouseDriver mouse(*manager, view);
        lineView->actionCode = frames::VM_ACTIVE_MEASURE;
        EXPECT_EQ(mouse.Press(ClientOfPixel(path.front().x, path.front().y)), CMeasurementManager::kButtonDone);
        for (std::size_t k = 1; k < path.size(); ++k)
            mouse.Move(ClientOfPixel(path[k].x, path[k].y));
        mouse.Move(ClientOfPixel(path.front().x, path.front().y));
        std::optional<HeldKey> held;
        if (key != 0)
            held.emplace(view->GetSafeHwnd(), key);
        mouse.Release(ClientOfPixel(path.front().x, path.front().y));
    }

    std::vector<MeasurementPtr> Stored()
    {
        std::vector<MeasurementPtr> stored;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
        return stored;
    }

    managertest::ManagerNotifications notifications;
    std::unique_ptr<CMeasurementManager> manager;
};

TEST_F(MouseDensityArea, AnAreaLetGoWithoutAKeyIsStored)
{
    DrawWithTool(RectanglePath(8, 8, 16, 16), 0);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    auto* area = dynamic_cast<CMeasurementDensityArea*>(stored.front().get());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(RegionPixels(*area), Square(8, 8, 16, 16));
    EXPECT_FALSE(manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(view)).workingCopy);
}

TEST_F(MouseDensityArea, AnAreaDrawnOverAShownAreaChangesThatAreaAndLeavesNoNewOne)
{
    const PixelSet inSquare = Square(8, 8, 16, 16);
    struct Case {
        const char* name;
        UINT key;
        PixelSet region;
    };
    const Case cases[] = {
        {"Ctrl adds it", VK_CONTROL, Plus(inSquare, Square(14, 12, 22, 20))},
        {"Shift cuts it out", VK_SHIFT, Minus(inSquare, Square(14, 12, 16, 16))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearAllMeasurements();
        const AreaPtr existing = DrawAreaAtPixels(RectanglePath(8, 8, 16, 16));
        manager->AddMeasurement(existing);
        ASSERT_EQ(RegionPixels(*existing), inSquare);
        notifications.Take();

        DrawWithTool(RectanglePath(14, 12, 22, 20), c.key);
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), 1u);
        auto* changed = dynamic_cast<CMeasurementDensityArea*>(stored.front().get());
        ASSERT_NE(changed, nullptr);
        // A changed copy of the area took its place; the area itself was not touched.
        EXPECT_NE(changed, existing.get());
        EXPECT_EQ(changed->GetUID(), existing->GetUID());
        EXPECT_EQ(RegionPixels(*changed), c.region);
        EXPECT_EQ(RegionPixels(*existing), inSquare);
        const auto edit = manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(view));
        EXPECT_FALSE(edit.workingCopy);
        // The changed copy added to the list in the area's place (112), the commit (69) and the
        // values of the release (120).
        EXPECT_EQ(notifications.Take(), (managertest::Codes{112, 69, 120}));
    }
}

TEST_F(MouseDensityArea, AnAreaAddedWhollyInsideAShownAreaLeavesItAndTellsTheViewsToRepaint)
{
    const AreaPtr existing = DrawAreaAtPixels(RectanglePath(8, 8, 16, 16));
    manager->AddMeasurement(existing);
    notifications.Take();

    DrawWithTool(RectanglePath(10, 10, 14, 14), VK_CONTROL);
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{MeasurementPtr(existing)});
    EXPECT_EQ(RegionPixels(*existing), Square(8, 8, 16, 16));
    EXPECT_FALSE(manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(view)).workingCopy);
    // The dropped outline (69) and the values of the release (120); nothing joined the list.
    EXPECT_EQ(notifications.Take(), (managertest::Codes{69, 120}));
}

}
