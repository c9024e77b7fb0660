// Unlocking every measurement while a locked distance is selected on CT_small's view: the edit
// goes on with the unlocked clone that took the distance's place in the store, so the view draws
// the distance once, a press gives it a working copy, and a change to that copy replaces it
// without leaving two measurements of one UID.
#include "frames/generic/DrawContextSwitch.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/manager/draw/DrawScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace editstest {

using drawmeasurementstest::Drawn;
using drawmeasurementstest::kHighlighted;
using drawmeasurementstest::kPaths;
using drawmeasurementstest::kStored;
using drawmeasurementstest::UidOf;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;

class UnlockedSelection : public drawmeasurementstest::DrawScene {
protected:
    void SetUp() override
    {
        DrawScene::SetUp();
        frames::EnableDrawContext();
    }

    std::vector<MeasurementPtr> Stored() const
    {
        std::vector<MeasurementPtr> stored;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { stored.emplace_back(&measurement); });
        return stored;
    }
    CMeasurementManager::EditState::Snapshot Edit() const { return manager->GetEditState().ReadFor(Key()); }
};

TEST_F(UnlockedSelection, TheEditGoesOnWithTheUnlockedCloneOfItsSelectedMeasurement)
{
    const auto beside = MakeDistance({150, 150}, {350, 150});
    const auto selected = MakeDistance({150, 256}, {350, 256});
    beside->Lock();
    selected->Lock();
    manager->AddMeasurement(beside);
    manager->AddMeasurement(selected);
    manager->GetEditState().SetSelected(Key(), selected, 0);

    manager->UnlockAll();
    const std::vector<MeasurementPtr> unlocked = Stored();
    ASSERT_EQ(unlocked.size(), 2u);
    const MeasurementPtr& clone = unlocked[1];
    EXPECT_NE(clone, selected);
    EXPECT_EQ(clone->GetUID(), selected->GetUID());
    EXPECT_FALSE(clone->IsLocked());
    EXPECT_EQ(Edit().selected, clone);

    // Drawn once, as the selected measurement on top; the stored records hold only the other.
    const Drawn drawn = Draw();
    drawn.Save("manager-unlocked-selection.png");
    std::vector<std::string> uids;
    for (const char* path : kPaths)
        for (const std::string& uid : drawn.Uids(path))
            uids.push_back(uid);
    EXPECT_EQ(std::count(uids.begin(), uids.end(), UidOf(*selected)), 1);
    EXPECT_EQ(drawn.Uids(kHighlighted), std::vector<std::string>{UidOf(*selected)});
    EXPECT_EQ(drawn.Uids(kStored), std::vector<std::string>{UidOf(*beside)});
    // The selected line is painted where it lies.
    EXPECT_EQ(drawn.surface->At(250, 256), drawmeasurementstest::kLineColour);

    // A press on its end makes the working copy a locked measurement would not get.
    std::uint32_t result = 0xDEAD;
    manager->OnButtonDown(result, POINT{350, 256}, view, false);
    EXPECT_EQ(result, CMeasurementManager::kButtonDone);
    const CMeasurementManager::EditState::Snapshot pressed = Edit();
    ASSERT_TRUE(pressed.workingCopy);
    EXPECT_NE(pressed.workingCopy, clone);
    EXPECT_EQ(pressed.selected, clone);

    // Locking the copy replaces the clone: still two measurements, one per UID, the locked copy
    // stored and selected.
    ASSERT_TRUE(manager->ToggleSelectedLock(view));
    const std::vector<MeasurementPtr> relocked = Stored();
    ASSERT_EQ(relocked.size(), 2u);
    const std::set<std::wstring> distinct{relocked[0]->GetUID(), relocked[1]->GetUID()};
    EXPECT_EQ(distinct.size(), 2u);
    EXPECT_EQ(relocked[1], pressed.workingCopy);
    EXPECT_TRUE(relocked[1]->IsLocked());
    EXPECT_EQ(Edit().selected, pressed.workingCopy);
}

TEST_F(UnlockedSelection, AnUnlockedSelectionStaysTheVeryObjectTheEditHolds)
{
    const auto locked = MakeDistance({150, 150}, {350, 150});
    const auto selected = MakeDistance({150, 256}, {350, 256});
    locked->Lock();
    manager->AddMeasurement(locked);
    manager->AddMeasurement(selected);
    manager->GetEditState().SetSelected(Key(), selected, measurements::kHitSegment);

    manager->UnlockAll();
    const std::vector<MeasurementPtr> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NE(stored[0], locked);
    EXPECT_EQ(stored[1], selected);
    EXPECT_EQ(Edit().selected, selected);
    EXPECT_EQ(Edit().hitState, measurements::kHitSegment);
}

}
