// The commit of a changed working copy whose stored measurement was removed from the store while
// the copy was being changed: the copy is dropped with the edit instead of bringing the removed
// measurement back, whichever way the commit would have put it in its place.
#include "tests/measurements/manager/commands/CommandViewScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace editstest {

class DroppedCopy : public commandstest::CommandViewScene {};

TEST_F(DroppedCopy, ACopyWhoseMeasurementLeftTheStoreIsDroppedAndNotStored)
{
    struct Case {
        const char* name;
        bool keepSelected;
        bool replaceInList;
    };
    const Case cases[] = {
        {"moved to the end of the list, the edit ended", false, true},
        {"moved to the end of the list, kept selected", true, true},
        {"put in its place, the edit ended", false, false},
        {"put in its place, kept selected", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearAllMeasurements();
        const commandstest::Line removed = MakeLine();
        const commandstest::Line other = MakeLine();
        manager->AddMeasurement(removed);
        manager->AddMeasurement(other);
        Select(removed);
        const utility::intrusive_ptr<CMeasurement> copy = CopySelection();
        ASSERT_TRUE(copy);
        manager->GetEditState().UpdateHitState(key, 4, CMeasurementManager::EditState::kCopyChanged);
        // Removed by a path that leaves the edit alone, as the store's removals do.
        ASSERT_TRUE(manager->RemoveMeasurement(removed.get(), Measurement::Matches::All));
        codes.Take();

        manager->CommitWorkingCopy(view, c.keepSelected, c.replaceInList, true);
        EXPECT_EQ(Stored(), std::vector<CMeasurement*>{other.get()});
        EXPECT_FALSE(manager->FindMeasurementByUID(removed->GetUID()));
        const CMeasurementManager::EditState::Snapshot edit = manager->GetEditState().ReadFor(key);
        EXPECT_FALSE(edit.workingCopy);
        EXPECT_FALSE(edit.selected);
        // The views repaint without the copy; the list did not change.
        EXPECT_EQ(codes.Take(), commandstest::Codes{69});
    }
}

}
