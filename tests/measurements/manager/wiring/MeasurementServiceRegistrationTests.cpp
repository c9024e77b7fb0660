// What the folders below the measurements get once the measurements registered their services:
// the views learn from the state's manager whether they own the edit, the frames get the working
// copy as a view's active measurement and select through the manager, the segments end the
// edit of a view, and the rows the manager does not answer keep their answers. Without a manager
// every row answers as though nothing were measured.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/MeasurementViewServices.h"
#include "measurements/manager/MeasurementWorkspaceServices.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wiringtest {
namespace {

using WiringRegistration = ManagerWiringScene;

// The rows cross the two halves of an edit, a working copy and a selection. Having either makes
// the view active, the working copy alone decides whether it is editing, and the selection alone
// decides whether something is pending.
TEST_F(WiringRegistration, TheViewsLearnFromTheManagerWhichViewOwnsTheEditAndTheOtherRowsKeepTheirAnswers)
{
    AddFour(*manager);
    PlainView owner;
    PlainView other;
    views::MeasurementServices& services = views::GetMeasurementServices();
    // Proves that the registered class is the one answering. Without this the rows could be
    // testing some other implementation of the services.
    ASSERT_NE(dynamic_cast<measurements::MeasurementViewServices*>(&services), nullptr);
    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    // Two distinct objects, because the active measurement is compared by pointer below: made
    // stands for a creation, copy for the altered double of a stored measurement.
    const storetest::MeasurementPtr made = Make(0, nullptr, 0, nullptr, 0);
    const storetest::MeasurementPtr copy = Make(0, nullptr, 0, nullptr, 0);

    struct Case {
        const char* name;
        bool withCopy;
        bool withSelected;
        bool active;  // HasActiveMeasurementIn
        bool editing; // IsEditingMeasurementIn
        bool pending; // HasPendingMeasurementFor
    };
    const Case cases[] = {
        {"no edit", false, false, false, false, false},
        {"creating", true, false, true, true, false},
        {"selected", false, true, true, false, true},
        {"changing a copy", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit lives in the manager and outlasts a row, so each row has to start from an empty
        // one.
        Edit().Clear();
        if (c.withSelected)
            Edit().SetSelected(KeyOf(owner), stored[1], 0);
        // In the last row copy goes in while stored[1] is selected, and stored[1] is still the
        // pointer expected from the frames. Handing out the copy instead would fail there.
        if (c.withCopy)
            Edit().SetWorkingCopy(KeyOf(owner), c.withSelected ? copy : made, 0);
        EXPECT_EQ(services.HasActiveMeasurementIn(owner), c.active);
        EXPECT_EQ(services.IsEditingMeasurementIn(owner), c.editing);
        // This row is asked by the view's serial number, not by the view itself.
        EXPECT_EQ(services.HasPendingMeasurementFor(owner.GetSerialNumber()), c.pending);
        // The frames' active measurement of the view: the stored one being changed, else the one
        // being made.
        const CMeasurement* expected = c.withSelected ? stored[1].get() : (c.withCopy ? made.get() : nullptr);
        EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, owner).get(), expected);
        // The other view owns nothing of it.
        EXPECT_FALSE(services.HasActiveMeasurementIn(other));
        EXPECT_FALSE(services.IsEditingMeasurementIn(other));
        EXPECT_FALSE(services.HasPendingMeasurementFor(other.GetSerialNumber()));
        EXPECT_EQ(frames.GetActiveMeasurementOf(*manager, other), nullptr);
    }
    // Leaves no edit under the key of owner, a local view that ends with the test.
    Edit().Clear();

    // A row of the views' own class, which the manager does not answer, keeps its answer.
    int type = -1;
    // Starting from -1 shows that the expected count of 0 was written by the call and not left
    // over from the initial value.
    int count = -1;
    ASSERT_TRUE(services.GetMeasurementTypeAndCount(*stored[2], type, count));
    EXPECT_EQ(type, frames::DISTANCE);
    EXPECT_EQ(count, 0);
}

// The end of a measurement drag has the view open its label entry only while the measurement it
// made waits for its text.
TEST_F(WiringRegistration, TheEndOfADragAsksForTheLabelOnlyOfAMeasurementWaitingForItsText)
{
    PlainView owner;
    views::MeasurementServices& services = views::GetMeasurementServices();
    struct Case {
        const char* name;
        bool withSelected;
        std::int32_t hit;
        UINT answer;
    };
    // The first and third rows share the same hit state and differ only in the selection, so it is
    // the selected measurement that turns the answer to 0. The first and second differ only in the
    // hit state.
    const Case cases[] = {
        {"made, waiting for its text", false, measurements::kHitCreatingLabel,
         views::MeasurementServices::kMeasurementWantsLabel},
        {"made, waiting for a point", false, measurements::kHitCreating, 0},
        {"a copy being changed", true, measurements::kHitCreatingLabel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit().Clear();
        if (c.withSelected)
            Edit().SetSelected(KeyOf(owner), Make(0, nullptr, 0, nullptr, 0), 0);
        Edit().SetWorkingCopy(KeyOf(owner), Make(0, nullptr, 0, nullptr, 0), c.hit);
        // The point is the same in every row, which leaves the edit set up above as the only thing
        // that can change the answer.
        EXPECT_EQ(services.MoveActiveMeasurement(owner, POINT{10, 10}), c.answer);
    }
    Edit().Clear();
}

TEST_F(WiringRegistration, ADoubleClickIsTakenOnlyByADensityProfileSelectedOnTheView)
{
    PlainView owner;
    PlainView other;
    const utility::intrusive_ptr<CMeasurement> profile(new CMeasurementDensityProfile(nullptr));
    const storetest::MeasurementPtr distance = Make(0, nullptr, 0, nullptr, 0);
    views::MeasurementServices& services = views::GetMeasurementServices();

    struct Case {
        const char* name;
        utility::intrusive_ptr<CMeasurement> selected;
        bool takes;
    };
    // The distance row shows that a selection alone is not enough: the kind of the selected
    // measurement counts too.
    const Case cases[] = {
        {"nothing selected", nullptr, false},
        {"a distance selected", distance, false},
        {"a profile selected", profile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit().Clear();
        // The row with a null pointer skips this and is asked with the edit just cleared.
        if (c.selected)
            Edit().SetSelected(KeyOf(owner), c.selected, 0);
        EXPECT_EQ(services.HandleMeasurementDoubleClick(owner, MK_LBUTTON, POINT{10, 10}), c.takes);
        // Nothing is ever selected on this view, so it refuses even in the row where owner
        // accepts.
        EXPECT_FALSE(services.HandleMeasurementDoubleClick(other, MK_LBUTTON, POINT{10, 10}));
    }
    Edit().Clear();
}

TEST_F(WiringRegistration, SelectingFromTheFramesEndsTheCreationAndSelectsOnTheActiveView)
{
    AddFour(*manager);
    PlainView creating;
    PlainView active;
    // SelectMeasurement is given no view, so the one to select on has to come from the frame's
    // active view.
    frame.active = &active;
    // The creation belongs to a different view from the active one, so the test sees both its end
    // and the selection appearing elsewhere.
    Edit().SetWorkingCopy(KeyOf(creating), Make(0, nullptr, 0, nullptr, 0), 0x1000);
    // Discards what the set-up announced, so that the two codes expected below come from
    // SelectMeasurement alone.
    notifications.Take();

    MeasurementManagerServices& frames = GetMeasurementManagerServices();
    frames.SelectMeasurement(*manager, *stored[3]);

    EXPECT_FALSE(views::GetMeasurementServices().HasActiveMeasurementIn(creating));
    const CMeasurementManager::EditState::Snapshot edit = Edit().ReadFor(KeyOf(active));
    // The stored object itself is selected, not a clone of it, and selecting starts no working
    // copy.
    EXPECT_EQ(edit.selected.get(), stored[3].get());
    EXPECT_EQ(edit.workingCopy, nullptr);
    EXPECT_EQ(edit.hitState, 0);
    EXPECT_EQ(frames.GetSelectedMeasurementOf(active.GetImageNumber()).get(), stored[3].get());
    // The dropped creation, then the selection.
    EXPECT_EQ(notifications.Take(), (managertest::Codes{69, 69}));
    // The store is unchanged.
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{0, 1, 2, 3}));
    Edit().Clear();
}

TEST_F(WiringRegistration, WithoutAManagerEveryMeasurementRowAnswersNothing)
{
    PlainView view;
    // From here on the test uses neither manager nor Edit(), which belong to the state just
    // destroyed. That is why it does not end with the clearing the other tests do.
    Global_C::Destroy();
    ASSERT_EQ(CMeasurementManager::FromState(), nullptr);
    views::MeasurementServices& services = views::GetMeasurementServices();
    const storetest::MeasurementPtr measurement = Make(0, nullptr, 0, nullptr, 0);

    // Each row boils its answer down to a bool: a cursor counts when it is not null, a numeric
    // result when it is not 0.
    struct Row {
        const char* name;
        std::function<bool()> answers; // true: the row answered something
    };
    const POINT point{20, 20};
    const Row rows[] = {
        {"HasActiveMeasurementIn", [&] { return services.HasActiveMeasurementIn(view); }},
        {"IsEditingMeasurementIn", [&] { return services.IsEditingMeasurementIn(view); }},
        {"HasPendingMeasurementFor", [&] { return services.HasPendingMeasurementFor(view.GetSerialNumber()); }},
        {"HandleMeasurementDoubleClick", [&] { return services.HandleMeasurementDoubleClick(view, 0, point); }},
        {"GetMeasurementCursor", [&] { return services.GetMeasurementCursor(view) != nullptr; }},
        {"HitsMeasurement", [&] { return services.HitsMeasurement(view, point); }},
        {"HoverMeasurements", [&] { return services.HoverMeasurements(view, point); }},
        {"QueryMeasurementLabel",
         [&] {
             // These only satisfy the signature; the returned bool is what the row reports.
             double x = 0;
             double y = 0;
             std::wstring text;
             int kind = 0;
             return services.QueryMeasurementLabel(view, x, y, text, kind);
         }},
        {"SetMeasurementLabel", [&] { return services.SetMeasurementLabel(view, L"label") != 0; }},
        {"StartMeasurementAt", [&] { return services.StartMeasurementAt(view, point, false) != 0; }},
        {"GetMeasurementTypeAndCount",
         [&] {
             // The same call succeeds for a stored distance in the first test of this group, where
             // a manager exists.
             int type = -1;
             int count = -1;
             return services.GetMeasurementTypeAndCount(*measurement, type, count);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.answers());
    }
    // The steps that answer nothing do nothing either.
    services.MoveActiveMeasurement(view, point);
    services.OnMouseLeftView(view);
    services.RedrawMeasurementsOnView(view);
    workspace::GetMeasurementServices().EndCurrentMeasurement(&view);
    // A null view is passed as well as a real one, and both must go through without a manager.
    workspace::GetMeasurementServices().EndCurrentMeasurement(nullptr);
    // Nothing was taken from the notifications earlier in this test, so the check also spans the
    // destruction of the state, not just the calls above.
    EXPECT_TRUE(notifications.Take().empty());
    // Brings the state back before the fixture's TearDown runs, since this test took it away.
    Global_C::Instance();
}

}
}
