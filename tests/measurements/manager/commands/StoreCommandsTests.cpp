// The manager's commands over the store: choosing the tool, clearing by context, series, study,
// image and section with the notifications of each pass, deleting the measurement being edited,
// ending the edit when its series or study is cleared, unlocking every measurement and marking
// the linked ones for new values.
#include "measurements/manager/CMeasurementManager.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LineMeasurementTypes.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "tests/measurements/manager/ManagerNotifications.h"
#include "tests/measurements/manager/StoreScene.h"
#include "tests/measurements/manager/commands/ContextKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace commandstest {
namespace {

using managertest::Codes;
using storetest::StoreScene;

// The key of the view the edits of these tests belong to.
constexpr std::int32_t kViewKey = 7;

// The value ratio's steps that the tool choice and the removals take, in order, with the edit
// the manager still held when the store dropped a region.
class ValueRatioSteps final : public measurements::ValueRatioStandIn {
public:
    explicit ValueRatioSteps(CMeasurementManager*& manager) : m_manager(manager) {}
    bool AreBothRegionsComplete() override
    {
        steps.emplace_back("complete?");
        return complete;
    }
    void Restart() override { steps.emplace_back("restart"); }
    void ResetIncomplete() override { steps.emplace_back("reset incomplete"); }
    void OnRegionRemoved(CMeasurement& measurement) override
    {
        // The pointer is used without a null test, so a test has to set `current` before it has a
        // store drop a measurement.
        const CMeasurementManager::EditState& edit = m_manager->GetEditState();
        // The two pointers below are read straight from the edit state, so its lock is held for
        // both; HasEdit reads a snapshot instead.
        std::lock_guard guard(edit.GetLock());
        // Compares by identity and against both holders, as the working copy is an object of its
        // own beside the stored one. The flag only ever goes from false to true, so a later
        // removal can't hide an earlier bad one.
        editHeldRemoved =
            editHeldRemoved || edit.selected.get() == &measurement || edit.workingCopy.get() == &measurement;
    }

    // The answer AreBothRegionsComplete gives; the tool test sets it for each case.
    bool complete = false;
    std::vector<std::string> steps;
    bool editHeldRemoved = false;

private:
    CMeasurementManager*& m_manager;
};

class StoreCommands : public StoreScene {
protected:
    // A working copy of the stored measurement, selected and under edit on the view.
    void Edit(CMeasurementManager& manager, const utility::intrusive_ptr<CMeasurement>& selected)
    {
        // The clone is made first and becomes the working copy, while the stored object itself is
        // the selected one. Both go under kViewKey, the key HasEdit reads.
        utility::intrusive_ptr<CMeasurement> copy;
        selected->Clone(copy);
        manager.GetEditState().SetSelected(kViewKey, selected, 4);
        manager.GetEditState().SetWorkingCopy(kViewKey, copy, 4);
    }
    // Either part counts as an edit, so a false result means that the selection and the working
    // copy are both gone.
    static bool HasEdit(CMeasurementManager& manager)
    {
        const CMeasurementManager::EditState::Snapshot edit = manager.GetEditState().ReadFor(kViewKey);
        return edit.selected || edit.workingCopy;
    }

    managertest::ManagerNotifications codes;
    // Has to be set again whenever a test makes a new manager, since valueRatio reads the edit
    // state through it.
    CMeasurementManager* current = nullptr;
    ValueRatioSteps valueRatio{current};
    // Declared after valueRatio, and so destroyed before it: the override never outlives the
    // object it was made with.
    app::ServiceOverride<measurements::ValueRatioServices> valueRatioOverride =
        measurements::OverrideValueRatioServices(valueRatio);
};

// The codes are compared in order. With an edit open, a measuring tool gives 69 and then 40, while
// no tool gives 40 alone. The value ratio asks for completeness before it restarts in both of its
// cases, and a finished ratio adds a second 69 ahead of the 40.
TEST_F(StoreCommands, ChoosingAToolEndsTheEditUnlessItIsNoneAndAlwaysAnnouncesTheTool)
{
    struct Case {
        const char* name;
        std::int32_t type;
        bool regionsComplete;
        bool editKept;
        std::vector<std::string> steps;
        Codes codes;
    };
    const Case cases[] = {
        {"no tool keeps the edit", frames::NONE, false, true, {"reset incomplete"}, {40}},
        {"a measuring tool ends it", frames::DISTANCE, false, false, {"reset incomplete"}, {69, 40}},
        {"the value ratio over a finished ratio",
         frames::VALUE_RATIO,
         true,
         false,
         {"complete?", "restart"},
         {69, 69, 40}},
        {"the value ratio still collecting", frames::VALUE_RATIO, false, false, {"complete?", "restart"}, {69, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CMeasurementManager> manager = MakeStore();
        current = manager.get();
        Edit(*manager, stored[0]);
        // Drops whatever the set-up announced, so that the codes taken at the end belong to
        // SetMeasurementType alone. The steps are cleared for the same reason, since valueRatio is
        // shared by all the cases.
        codes.Take();
        valueRatio.steps.clear();
        valueRatio.complete = c.regionsComplete;

        manager->SetMeasurementType(c.type);
        EXPECT_EQ(manager->GetMeasurementType(), c.type);
        EXPECT_EQ(HasEdit(*manager), c.editKept);
        EXPECT_EQ(valueRatio.steps, c.steps);
        EXPECT_EQ(codes.Take(), c.codes);
    }
}

// Ids 0 and -1 change nothing and announce nothing. Id 5 removes both of its measurements in one
// pass, hence one 69, 112 pair and not two. Id 9 matches nothing and stays silent, yet the edit
// ends all the same: an id above zero is enough for that.
TEST_F(StoreCommands, AContextIsClearedOnlyForAnIdAboveZero)
{
    struct Case {
        std::int32_t contextId;
        bool editKept;
        std::size_t inContextLeft;
        Codes codes;
    };
    // Two measurements made in context 5 beside the scene's four, made in none.
    const Case cases[] = {
        {0, true, 2, {}},
        {-1, true, 2, {}},
        {5, false, 0, {69, 112}},
        {9, false, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contextId);
        const std::unique_ptr<CMeasurementManager> manager = MakeStore();
        current = manager.get();
        // The test keeps no handle on these two, so they are checked only through the container's
        // size: for id 5 it has to be 4 + 0, for the other ids 4 + 2.
        for (int index = 0; index < 2; ++index)
            manager->AddMeasurement(utility::intrusive_ptr<CMeasurement>(new ContextKind(5, studies[0])));
        // The edited measurement is one of the scene's four, made in no context, so the edit's end
        // in the cases 5 and 9 doesn't come from its own removal.
        Edit(*manager, stored[1]);
        codes.Take();

        manager->ClearContextMeasurements(c.contextId);
        EXPECT_EQ(Remaining(*manager), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(manager->GetContainer().Size(), 4 + c.inContextLeft);
        EXPECT_EQ(HasEdit(*manager), c.editKept);
        EXPECT_EQ(codes.Take(), c.codes);
    }
}

// Series, image and section clearing announce a 69, 112 pair for each measurement removed; study
// clearing announces one pair for the whole pass. Series 1 and study 1 both lose the measurements
// 0, 1 and 4 here, yet the first expects three pairs and the second one.
TEST_F(StoreCommands, ClearingOneAtATimeAnnouncesEachRemovedMeasurement)
{
    struct Case {
        const char* name;
        std::function<void(CMeasurementManager&, StoreScene&)> clear;
        std::vector<int> remaining;
        // How many times the pair 69, 112 is expected, which is the number of removals except for
        // the study, where three removals make one pair.
        int pairs;
    };
    // A fifth measurement joins the scene's four: study 1, image 2 frame 0, series 1.
    const Case cases[] = {
        {"the three of series 1",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearSeriesMeasurements(s.series[0].get()); },
         {2, 3},
         3},
        {"the two on image 1, any frame",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearImageMeasurements(s.images[0].get(), -1); },
         {1, 3, 4},
         2},
        {"the one on image 1, frame 1",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearImageMeasurements(s.images[0].get(), 1); },
         {0, 1, 3, 4},
         1},
        {"the one on section 1",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearSectionMeasurements(s.sections[0].get()); },
         {0, 1, 2, 4},
         1},
        {"a series none refers to",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearSeriesMeasurements(s.series[2].get()); },
         {0, 1, 2, 3, 4},
         0},
        {"the three of study 1 in one pass",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearStudyMeasurements(s.studies[0].get()); },
         {2, 3},
         1},
        {"no study",
         [](CMeasurementManager& m, StoreScene&) { m.ClearStudyMeasurements(nullptr); },
         {0, 1, 2, 3, 4},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CMeasurementManager> manager = MakeStore();
        current = manager.get();
        // The cases name this measurement by index 4, so `stored` has to hold just the scene's
        // four when it is pushed.
        stored.push_back(Make(0, images[1].get(), 0, nullptr, 0));
        manager->AddMeasurement(stored.back());
        codes.Take();

        c.clear(*manager, *this);
        EXPECT_EQ(Remaining(*manager), c.remaining);
        // The pairs are interleaved: three removals expect 69, 112, 69, 112, 69, 112, so a manager
        // that sent all the 69s first would fail.
        Codes expected;
        for (int pair = 0; pair < c.pairs; ++pair)
            expected.insert(expected.end(), {69, 112});
        EXPECT_EQ(codes.Take(), expected);
    }
}

// The order is seen through OnRegionRemoved, which looks at the edit state at the moment the store
// drops the measurement. The edit's end adds no code of its own: deleting the edited measurement
// gives the same 69, 112 as deleting another.
TEST_F(StoreCommands, DeletingTheEditedMeasurementEndsTheEditBeforeTheStoreDropsIt)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    current = manager.get();
    // Copied up front, so that the lookup after the deletion doesn't depend on the deleted object.
    const std::wstring uid = stored[1]->GetUID();
    codes.Take();

    // Another measurement goes without touching the edit.
    Edit(*manager, stored[1]);
    manager->DeleteMeasurement(stored[2].get());
    EXPECT_TRUE(HasEdit(*manager));
    // Edit ran after the last Take, so this also requires that setting the selection and the
    // working copy announces nothing.
    EXPECT_EQ(codes.Take(), (Codes{69, 112}));

    manager->DeleteMeasurement(stored[1].get());
    EXPECT_FALSE(valueRatio.editHeldRemoved) << "the store dropped a measurement the edit still held";
    EXPECT_FALSE(HasEdit(*manager));
    EXPECT_EQ(manager->FindMeasurementByUID(uid), nullptr);
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{0, 3}));
    EXPECT_EQ(codes.Take(), (Codes{69, 112}));

    // A null measurement is accepted: nothing is removed and no code is sent.
    manager->DeleteMeasurement(nullptr);
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{0, 3}));
    EXPECT_TRUE(codes.Take().empty());
}

// Each of the seven ways of clearing runs twice, once with a selection only and once with a
// working copy as well. The edit has to end in both when its own series or study goes, and to
// survive when another one does.
TEST_F(StoreCommands, ClearingTheSeriesOrStudyOfTheEditedMeasurementEndsTheEdit)
{
    struct Case {
        const char* name;
        std::function<void(CMeasurementManager&, StoreScene&)> clear;
        bool editKept;
    };
    const Case cases[] = {
        {"its series", [](CMeasurementManager& m, StoreScene& s) { m.ClearSeriesMeasurements(s.series[0].get()); },
         false},
        {"another series", [](CMeasurementManager& m, StoreScene& s) { m.ClearSeriesMeasurements(s.series[1].get()); },
         true},
        {"its series as it is destroyed",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearSeries(s.series[0].get()); }, false},
        {"its study", [](CMeasurementManager& m, StoreScene& s) { m.ClearStudyMeasurements(s.studies[0].get()); },
         false},
        {"another study", [](CMeasurementManager& m, StoreScene& s) { m.ClearStudyMeasurements(s.studies[1].get()); },
         true},
        {"its study as it closes",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearStudy(s.studies[0]->GetStudyInstanceUID(), true); }, false},
        {"another study as it closes",
         [](CMeasurementManager& m, StoreScene& s) { m.ClearStudy(s.studies[1]->GetStudyInstanceUID(), true); }, true},
    };
    for (const bool withCopy : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withCopy ? ", changed" : ", selected"));
            CMeasurementManager manager;
            current = &manager;
            // Its first point group lies on series 1 of study 1.
            const storetest::MeasurementPtr edited = Make(0, nullptr, 0, nullptr, 0);
            edited->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
            // An assertion that stops the test, because without the attachment the cases for "its
            // series" and "another series" would no longer differ in the way the table expects.
            ASSERT_EQ(edited->GetGroup(0)->AttachToSeries(zolib::Point3(1.0, 2.0, 3.0), series[0], *edited), 1);
            manager.AddMeasurement(edited);
            if (withCopy)
                Edit(manager, edited);
            else
                manager.GetEditState().SetSelected(kViewKey, edited, 4);

            c.clear(manager, *this);
            EXPECT_EQ(HasEdit(manager), c.editKept);
            // The flag isn't reset between the runs, so once one run sets it, the later ones fail
            // here too; look at the first failing trace.
            EXPECT_FALSE(valueRatio.editHeldRemoved);
        }
    }
}

// Identity shows what was replaced: an unlocked measurement has to remain the same object, while a
// locked one gives way to an unlocked copy with the same UID at the same place in the container's
// order.
TEST_F(StoreCommands, UnlockingAllReplacesOnlyLockedMeasurementsByUnlockedCopies)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    current = manager.get();
    // Lists the addresses of the stored objects in the container's order. `stored` still holds the
    // originals after they are replaced, so a copy can't turn up at an original's address and pass
    // for it.
    const auto held = [&] {
        std::vector<CMeasurement*> objects;
        manager->GetContainer().ForEachAll([&](CMeasurement& measurement) { objects.push_back(&measurement); });
        return objects;
    };
    const std::vector<CMeasurement*> before = held();

    manager->UnlockAll();
    EXPECT_EQ(held(), before) << "nothing locked: every stored measurement stays the very object";

    stored[1]->Lock();
    stored[3]->Lock();
    manager->UnlockAll();
    const std::vector<CMeasurement*> after = held();
    // Stops the test on a different count, since the loop indexes `before` and `stored` by the
    // positions of `after`.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t index = 0; index < after.size(); ++index) {
        SCOPED_TRACE(index);
        const bool wasLocked = index == 1 || index == 3;
        // For index 1, which was locked, the addresses have to differ; for index 0 they have to be
        // equal.
        EXPECT_EQ(after[index] == before[index], !wasLocked);
        EXPECT_FALSE(after[index]->IsLocked());
        EXPECT_EQ(after[index]->GetUID(), stored[index]->GetUID());
        // The copy takes the store's lock as an added measurement does.
        EXPECT_EQ(after[index]->GetContainerMutex(), manager->GetContainer().GetMutex());
    }
    // The replaced objects are left as they were, for whoever still holds them.
    EXPECT_TRUE(stored[1]->IsLocked());
    EXPECT_TRUE(stored[3]->IsLocked());
}

// Measurement 2 is unlinked and has to keep its label and its count of 0. The other three are left
// as the scene made them and have to be marked and recomputed exactly once.
TEST_F(StoreCommands, NewValueUnitsMarkOnlyLinkedMeasurementsForNewValues)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    current = manager.get();
    stored[2]->SetLinkState(kMeasurementNotLinked);

    manager->InvalidateLinkedValues();
    for (std::size_t index = 0; index < stored.size(); ++index) {
        SCOPED_TRACE(index);
        const bool linked = index != 2;
        EXPECT_EQ(stored[index]->IsLabelOutdated(), linked);
        EXPECT_EQ(stored[index]->recomputes, linked ? 1 : 0);
    }
}

// The frame marks the measurements after the value units changed, with no view at hand: every
// kind the program registers at start-up takes the mark without one.
TEST_F(StoreCommands, EveryRegisteredKindTakesTheMarkForNewValuesWithoutAView)
{
    // The registration comes before any creation: the loop looks up a factory for each type and
    // creates the measurement from its stored name.
    measurements::RegisterLineMeasurementTypes();
    measurements::RegisterBoxMeasurementTypes();
    const std::int32_t kinds[] = {frames::TEXT,           frames::DISTANCE, frames::ANGLE,   frames::COBB,
                                  frames::RATIO,          frames::CTR,      frames::PROFILE, frames::ELLIPSE,
                                  frames::ELLIPSE_MARKER, frames::AREA};
    CMeasurementManager manager;
    current = &manager;
    std::vector<utility::intrusive_ptr<CMeasurement>> made;
    for (const std::int32_t type : kinds) {
        SCOPED_TRACE(CMeasurement::GetStoredTypeName(type));
        ASSERT_NE(measurements::FindStoredMeasurementFactory(type), nullptr);
        const utility::intrusive_ptr<CMeasurement> measurement =
            measurements::CreateStoredMeasurement(CMeasurement::GetStoredTypeName(type), studies[0]);
        ASSERT_TRUE(measurement);
        // Creation can succeed for a name without a kind of its own, so a non-null result isn't
        // enough and the type is compared as well.
        ASSERT_EQ(measurement->GetType(), type) << "an unknown measurement stands in for the kind";
        // Set explicitly, because InvalidateLinkedValues passes over measurements that aren't
        // linked, and the check below would then fail for a reason unrelated to the kind.
        measurement->SetLinkState(kMeasurementLinked);
        manager.AddMeasurement(measurement);
        made.push_back(measurement);
    }

    // One call marks all ten kinds together, which is why `made` keeps them for a loop of their
    // own afterwards.
    manager.InvalidateLinkedValues();
    for (const utility::intrusive_ptr<CMeasurement>& measurement : made) {
        SCOPED_TRACE(measurement->GetStoredTypeName());
        EXPECT_TRUE(measurement->IsLabelOutdated());
    }
}
}
}
