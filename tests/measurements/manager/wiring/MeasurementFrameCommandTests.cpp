// The frames' measurement commands reach the state's manager: the clears by series and by the
// study of a series, the whole-store clear, deleting one, the selected measurement's lock, the
// unlocking of every measurement and the tool type. A series that belongs to no study of the
// studies model clears nothing.
#include "frames/neighbours/MeasurementTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wiringtest {
namespace {

using WiringFrameCommands = ManagerWiringScene;

TEST_F(WiringFrameCommands, TheClearsAndTheDeleteRemoveWhatTheirScopeHolds)
{
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    const utility::intrusive_ptr<odm::SeriesBase_C> studyless = odm::SeriesBase_C::Create(nullptr);
    struct Case {
        const char* name;
        std::function<void()> command;
        std::vector<int> remaining; // of the scene's four
    };
    const Case cases[] = {
        {"the series of study 1", [&] { frames.ClearSeriesMeasurements(*manager, series[0]); }, {2, 3}},
        {"the study of series 2", [&] { frames.ClearStudyMeasurements(*manager, series[1]); }, {0, 1}},
        {"the study of a series of no study",
         [&] { frames.ClearStudyMeasurements(*manager, studyless); },
         {0, 1, 2, 3}},
        {"no series", [&] { frames.ClearStudyMeasurements(*manager, nullptr); }, {0, 1, 2, 3}},
        {"no series to clear", [&] { frames.ClearSeriesMeasurements(*manager, nullptr); }, {0, 1, 2, 3}},
        {"everything", [&] { frames.ClearAllMeasurements(*manager); }, {}},
        {"measurement 2", [&] { frames.DeleteMeasurement(*manager, *stored[2]); }, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames.ClearAllMeasurements(*manager);
        AddFour(*manager);
        c.command();
        EXPECT_EQ(Remaining(*manager), c.remaining);
    }
}

TEST_F(WiringFrameCommands, TheLockTheUnlockingAndTheToolReachTheManager)
{
    AddFour(*manager);
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    PlainView view;
    PlainView other;

    // Nothing selected on the view: nothing to lock.
    EXPECT_FALSE(frames.ToggleActiveLock(*manager, view));
    Edit().SetSelected(KeyOf(view), stored[1], 0);
    EXPECT_FALSE(frames.ToggleActiveLock(*manager, other));
    ASSERT_TRUE(frames.ToggleActiveLock(*manager, view));
    // A locked clone took the selected measurement's place and stays selected.
    const std::shared_ptr<CMeasurement> locked = frames.GetActiveMeasurementOf(*manager, view);
    ASSERT_NE(locked, nullptr);
    EXPECT_NE(locked.get(), stored[1].get());
    EXPECT_TRUE(frames.IsLocked(*locked));
    EXPECT_EQ(frames.GetMeasurementCount(*manager), 4u);

    frames.UnlockAll(*manager);
    const MeasurementPredicate isLocked = [&](CMeasurement& measurement) { return frames.IsLocked(measurement); };
    EXPECT_FALSE(frames.AnyOf(*frames.GetMeasurementContainer(*manager), isLocked));

    frames.SetMeasurementType(*manager, frames::DISTANCE);
    EXPECT_EQ(frames.GetCurrentTool(*manager), frames::DISTANCE);
    // Another tool ends the edit.
    EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, view), nullptr);
    frames.SetMeasurementType(*manager, frames::NONE);
    EXPECT_EQ(frames.GetCurrentTool(*manager), frames::NONE);
}

}
}
