// The measurement the frames take as the active one of a view, through the manager's frame rows
// as the application registers them: the stored measurement while one is selected or changed
// through its copy, the new one while one is being made. The frame's delete, which ends the edit
// first, so deletes what the store holds.
#include "frames/neighbours/MeasurementManager.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/manager/draw/DrawScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace editstest {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

class FrameActiveMeasurement : public drawmeasurementstest::DrawScene {
protected:
    std::vector<MeasurementPtr> Stored() const
    {
        std::vector<MeasurementPtr> stored;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
        return stored;
    }
    // The frame's delete of the active measurement, step by step as the main frame takes it.
    void DeleteActive()
    {
        MeasurementManagerServices& frames = GetMeasurementManagerServices();
        const std::shared_ptr<CMeasurement> active = frames.GetActiveMeasurementOf(*manager, *view);
        ASSERT_NE(active, nullptr);
        frames.EndCurrentMeasurement(*manager, nullptr);
        frames.DeleteMeasurement(*manager, *active);
    }
};

TEST_F(FrameActiveMeasurement, TheActiveMeasurementIsTheStoredOneWhileAnyIsSelected)
{
    const auto stored = MakeDistance({150, 256}, {350, 256});
    manager->AddMeasurement(stored);
    MeasurementPtr copy;
    stored->Clone(copy);
    const auto made = MakeDistance({150, 150}, {350, 150});
    enum class Edit { Creating, Selected, Changing };
    struct Case {
        const char* name;
        Edit edit;
        CMeasurement* active;
    };
    const Case cases[] = {
        {"being made", Edit::Creating, made.get()},
        {"selected", Edit::Selected, stored.get()},
        {"changed through its copy", Edit::Changing, stored.get()},
    };
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    CMeasurementManager::EditState& edit = manager->GetEditState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit.Clear();
        if (c.edit == Edit::Creating)
            edit.SetWorkingCopy(Key(), made, measurements::kHitCreating);
        if (c.edit != Edit::Creating)
            edit.SetSelected(Key(), stored, 0);
        if (c.edit == Edit::Changing)
            edit.SetWorkingCopy(Key(), copy, 0);
        EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, *view).get(), c.active);
    }
    edit.Clear();
}

TEST_F(FrameActiveMeasurement, TheFramesDeleteRemovesTheStoredMeasurementWhoseChangeLeftACopy)
{
    const auto beside = MakeDistance({150, 150}, {350, 150});
    const auto selected = MakeDistance({150, 256}, {350, 256});
    manager->AddMeasurement(beside);
    manager->AddMeasurement(selected);
    manager->GetEditState().SetSelected(Key(), selected, 0);
    // A change that answers no change leaves its working copy in the edit.
    EXPECT_FALSE(manager->ModifySelectedMeasurement(view, [](CMeasurement&) { return false; }));
    ASSERT_TRUE(manager->GetEditState().ReadFor(Key()).workingCopy);

    DeleteActive();
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{beside});
    EXPECT_FALSE(manager->FindMeasurementByUID(selected->GetUID()));
}

}
