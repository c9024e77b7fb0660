// The measurement manager's store: the removals by each criterion with their notifications and
// value-ratio steps, the lookup by UID during an edit, what unlinked measurements take part in,
// the hit state the queries pass, the end of an edit when a study closes, and the destruction.
#include "measurements/manager/CMeasurementManager.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/manager/StoreScene.h"
#include "tests/workspace/ApplicationStateScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace storetest {
namespace {

using Measurement::Matches;

// Both values are compared in the order in which the queue gives them back, so a removal has to
// send 69 before 112. The two also appear singly below: adding a measurement sends 112 alone, and
// ending an edit for a closing study sends 69 alone.
const std::vector<std::uint32_t> kRemovalNotifications = {69, 112};

using MeasurementStore = StoreScene;

// The expected lists rest on the scene's four measurements. Numbers 0 and 2 lie on image 1, on
// frames 0 and 1; 0 and 1 belong to study 1, 2 and 3 to study 2; only 3 is shown on section 1. A
// change to that layout changes the expectations here and in the tests below.
TEST_F(MeasurementStore, EachRemovalTakesWhatItsCriterionMatchesAndAnnouncesOnlyARemoval)
{
    struct Case {
        const char* name;
        // Answers what the manager's removal answered, which is then checked against whether
        // anything is gone.
        std::function<bool(CMeasurementManager&, StoreScene&)> remove;
        // Indexes into the scene's `stored`, in the order the store holds them after the removal.
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {"on image 1, any frame",
         [](CMeasurementManager& m, StoreScene& s) {
             // Frame -1 stands for any frame, so both 0 and 2 go. With frame 1 in the next case
             // only 2 goes, because 0 lies on frame 0 of the same image.
             return m.RemoveMeasurementsOnImage(s.images[0].get(), -1, Matches::All);
         },
         {1, 3}},
        {"on image 1, frame 1",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOnImage(s.images[0].get(), 1, Matches::All);
         },
         {0, 1, 3}},
        {"on image 1, the first only",
         [](CMeasurementManager& m, StoreScene& s) {
             // Numbers 0 and 2 both match, but the walk ends with the first one in store order, so
             // 2 stays.
             return m.RemoveMeasurementsOnImage(s.images[0].get(), -1, Matches::FirstOnly);
         },
         {1, 2, 3}},
        {"on an image none is shown on",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOnImage(s.images[2].get(), -1, Matches::All);
         },
         {0, 1, 2, 3}},
        {"of study 2",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOfStudy(s.studies[1].get(), Matches::All);
         },
         {0, 1}},
        {"of study 2, the first only",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOfStudy(s.studies[1].get(), Matches::FirstOnly);
         },
         {0, 1, 3}},
        {"of a study that owns none",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOfStudy(s.studies[2].get(), Matches::All);
         },
         {0, 1, 2, 3}},
        {"of context 0 (all made on plain views), the first only",
         [](CMeasurementManager& m, StoreScene&) { return m.RemoveMeasurementsOfContext(0, Matches::FirstOnly); },
         {1, 2, 3}},
        {"of a context none was made in",
         [](CMeasurementManager& m, StoreScene&) { return m.RemoveMeasurementsOfContext(7, Matches::All); },
         {0, 1, 2, 3}},
        {"one measurement",
         [](CMeasurementManager& m, StoreScene& s) { return m.RemoveMeasurement(s.stored[1].get(), Matches::All); },
         {0, 2, 3}},
        {"a measurement the store does not hold",
         [](CMeasurementManager& m, StoreScene& s) {
             // This measurement lies on image 1 like two of the stored ones but is never added.
             // The removal goes by identity, not by equal content, so nothing may be taken.
             const MeasurementPtr other = s.Make(0, s.images[0].get(), 0, nullptr, 0);
             return m.RemoveMeasurement(other.get(), Matches::All);
         },
         {0, 1, 2, 3}},
        {"all", [](CMeasurementManager& m, StoreScene&) { return m.RemoveAllMeasurements(Matches::All); }, {}},
        {"all, the first only",
         [](CMeasurementManager& m, StoreScene&) { return m.RemoveAllMeasurements(Matches::FirstOnly); },
         {1, 2, 3}},
        {"on section 1",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOnSection(s.sections[0].get(), Matches::All);
         },
         {0, 1, 2}},
        {"on a section none is shown on",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsOnSection(s.sections[1].get(), Matches::All);
         },
         {0, 1, 2, 3}},
        {"referencing series 2",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsReferencing(s.series[1].get(), Matches::All);
         },
         {0, 1}},
        {"referencing a series none refers to",
         [](CMeasurementManager& m, StoreScene& s) {
             return m.RemoveMeasurementsReferencing(s.series[2].get(), Matches::All);
         },
         {0, 1, 2, 3}},
        {"of study 1 by its UID, as a closing study",
         [](CMeasurementManager& m, StoreScene& s) {
             // ClearStudy's outcome is not asked here. The lambda answers true itself because
             // measurements 0 and 1 do go, which keeps the common check of the answer valid.
             m.ClearStudy(s.studies[0]->GetStudyInstanceUID(), true);
             return true;
         },
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store of its own, so one case's removals cannot shorten the next one's
        // list. The manager is destroyed at the end of each round and announces the removal of
        // what it still holds; the check further down counts on those notifications being gone by
        // the time the next case removes.
        const std::unique_ptr<CMeasurementManager> manager = MakeStore();
        const bool removed = c.remove(*manager, *this);
        EXPECT_EQ(Remaining(*manager), c.remaining);
        // Comparing sizes is enough, since a removal can only shorten the list: {0, 1, 3} has
        // three of four, so something went, and {0, 1, 2, 3} means nothing did.
        const bool anyGone = c.remaining.size() != stored.size();
        EXPECT_EQ(removed, anyGone);
        // A removal that matched nothing must send nothing at all, and one that took several
        // measurements still sends the pair just once.
        EXPECT_EQ(notifications.Take(), anyGone ? kRemovalNotifications : std::vector<std::uint32_t>{});
    }
}

// The answer and the notifications depend on something having been taken, not on the call having
// been made.
TEST_F(MeasurementStore, RemovingFromAnEmptyStoreAnswersFalseAndSendsNothing)
{
    CMeasurementManager manager;
    EXPECT_FALSE(manager.RemoveAllMeasurements(Matches::All));
    EXPECT_TRUE(notifications.Take().empty());
    // Adding announces the new list alone.
    manager.AddMeasurement(Make(0, images[0].get(), 0, nullptr, 0));
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{112});
}

// The value ratio of the calling thread, recording what the store tells it.
class RecordingValueRatio final : public measurements::ValueRatioStandIn {
public:
    // Only a reference is kept, so the scene has to outlive the recorder.
    explicit RecordingValueRatio(StoreScene& scene) : m_scene(scene) {}
    void Restart() override { calls.emplace_back("restart"); }
    void ResetIncomplete() override { calls.emplace_back("reset incomplete"); }
    // Finds the removed measurement by its address in the scene's list and records its index. This
    // works because the scene still holds a reference after the store has dropped its own; a
    // measurement that is not in `stored` leaves no record.
    void OnRegionRemoved(CMeasurement& measurement) override
    {
        for (std::size_t index = 0; index < m_scene.stored.size(); ++index) {
            if (m_scene.stored[index].get() == &measurement)
                calls.push_back("removed " + std::to_string(index));
        }
    }
    // The question is recorded like the other calls, so that its place before the restart or reset
    // is checked too.
    bool HasValueRatioCandidates(CMeasurementManager&) override
    {
        calls.emplace_back("candidates?");
        return candidates;
    }

    // The answer to give the store; it is set before the removal under test.
    bool candidates = false;
    std::vector<std::string> calls;

private:
    StoreScene& m_scene;
};

// With the value ratio tool chosen, the store first asks whether candidates are left, then
// restarts or resets, and only then reports the removed regions. With another tool it reports just
// the regions, and when nothing is removed it makes no call, not even the question.
TEST_F(MeasurementStore, ARemovalTellsTheValueRatioOfTheToolAndOfEveryRemovedRegion)
{
    struct Case {
        const char* name;
        std::int32_t tool;
        bool candidates;
        // The image whose measurements are removed: images[0] carries measurements 0 and 2, while
        // images[2] carries none.
        const odm::Image* image;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"value ratio with two regions left",
         frames::VALUE_RATIO,
         true,
         images[0].get(),
         {"candidates?", "restart", "removed 0", "removed 2"}},
        {"value ratio without",
         frames::VALUE_RATIO,
         false,
         images[0].get(),
         {"candidates?", "reset incomplete", "removed 0", "removed 2"}},
        {"another tool", frames::DISTANCE, true, images[0].get(), {"removed 0", "removed 2"}},
        {"nothing removed", frames::VALUE_RATIO, true, images[2].get(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the override and the manager, and so destroyed after both. The manager's
        // own destruction removes its measurements and may still call the recorder.
        RecordingValueRatio valueRatio(*this);
        valueRatio.candidates = c.candidates;
        const auto installed = measurements::OverrideValueRatioServices(valueRatio);
        const std::unique_ptr<CMeasurementManager> manager = MakeStore();
        manager->SetMeasurementType(c.tool);
        // Choosing the tool has its own value-ratio steps; only the removal's are asked here.
        valueRatio.calls.clear();
        manager->RemoveMeasurementsOnImage(c.image, -1, Matches::All);
        // The whole list is compared, so an extra call, a missing one or a changed order fails.
        // The removed regions come in store order, 0 before 2.
        EXPECT_EQ(valueRatio.calls, c.calls);
    }
}

// An edit works on a clone that carries the same UID as the stored measurement, so a lookup by UID
// has two possible answers. The clone wins only while the edit record also names the stored
// measurement as selected.
TEST_F(MeasurementStore, TheUidOfAMeasurementUnderEditFindsItsWorkingCopy)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    const std::wstring uid = stored[1]->GetUID();
    utility::intrusive_ptr<CMeasurement> copy;
    stored[1]->Clone(copy);
    // Without equal UIDs the lookups below would prove nothing, so the test stops here if the
    // clone has another one.
    ASSERT_EQ(copy->GetUID(), uid);

    EXPECT_EQ(manager->FindMeasurementByUID(uid), stored[1]);
    CMeasurementManager::EditState& edit = manager->GetEditState();
    // The 5 is the key of the view that owns the edit; the working copy has to be set under the
    // same key to belong to it.
    edit.SetSelected(5, stored[1], 0);
    edit.SetWorkingCopy(5, copy, 0);
    EXPECT_EQ(manager->FindMeasurementByUID(uid), copy);
    // Another measurement's UID still finds the stored one; an unknown UID finds none.
    EXPECT_EQ(manager->FindMeasurementByUID(stored[2]->GetUID()), stored[2]);
    // The UID is well formed but belongs to neither the store nor the edit, and the answer is
    // null.
    EXPECT_EQ(manager->FindMeasurementByUID(L"1.2.3"), nullptr);

    // A new measurement being made (no selection) is not in the store: the stored one answers.
    edit.Clear();
    // Clear has dropped the selection, so the record now holds a working copy with no stored
    // counterpart. Its UID equals that of stored[1], which shows that the missing selection
    // decides here and not the UID.
    edit.SetWorkingCopy(5, copy, 0);
    EXPECT_EQ(manager->FindMeasurementByUID(uid), stored[1]);
    edit.Clear();
}

// With only measurement 0 linked, a query answers true just where 0 itself matches. Image 1 shows
// this: frame 0 has measurement 0 and answers true, while frame 1 has only the unlinked 2 and
// answers false.
TEST_F(MeasurementStore, AnUnlinkedMeasurementIsLeftOutOfTheQueriesButRedrawnOnItsView)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    for (const MeasurementPtr& measurement : stored)
        measurement->SetLinkState(kMeasurementNotLinked);
    stored[0]->SetLinkState(kMeasurementLinked);

    struct Query {
        const char* name;
        std::function<bool()> ask;
        bool linkedAnswer; // with only measurement 0 linked
    };
    const Query queries[] = {
        {"on image 1, frame 0", [&] { return manager->HasMeasurementsOnImage(images[0].get(), 0); }, true},
        {"on image 1, frame 1", [&] { return manager->HasMeasurementsOnImage(images[0].get(), 1); }, false},
        {"on image 2", [&] { return manager->HasMeasurementsOnImage(images[1].get(), -1); }, false},
        {"on section 1", [&] { return manager->HasMeasurementsOnSection(sections[0].get(), 0.0); }, false},
        {"referencing series 1", [&] { return manager->HasMeasurementsReferencing(series[0].get()); }, true},
        {"referencing series 2", [&] { return manager->HasMeasurementsReferencing(series[1].get()); }, false},
        {"of study 1", [&] { return manager->HasMeasurementsOfStudy(studies[0].get()); }, true},
        {"of study 2", [&] { return manager->HasMeasurementsOfStudy(studies[1].get()); }, false},
        {"image measurements of study 1", [&] { return manager->HasImageMeasurementsOfStudy(studies[0].get(), false); },
         true},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.name);
        EXPECT_EQ(query.ask(), query.linkedAnswer);
    }

    manager->ForEachLinkedMeasurement(nullptr);
    // The walk visits the linked measurement once and the other three not at all; their counters
    // are added up, so a visit to any of them shows.
    EXPECT_EQ(stored[0]->linkedUpdates, 1);
    EXPECT_EQ(stored[1]->linkedUpdates + stored[2]->linkedUpdates + stored[3]->linkedUpdates, 0);

    // Every measurement shown on the view computes its values again, linked or not.
    manager->RedrawOnView(nullptr);
    for (const MeasurementPtr& measurement : stored)
        EXPECT_EQ(measurement->recomputes, 1);
    // One shown on no view is left alone.
    const MeasurementPtr nowhere = Make(0, nullptr, 0, nullptr, 0);
    manager->AddMeasurement(nowhere);
    manager->RedrawOnView(nullptr);
    EXPECT_EQ(nowhere->recomputes, 0);
    // The second redraw reached the stored measurements again, so the 0 of the other one is not
    // due to a redraw that did nothing.
    EXPECT_EQ(stored[0]->recomputes, 2);
}

TEST_F(MeasurementStore, ImageMeasurementsOfAStudyLeaveOutSectionBoundOnesUnlessAsked)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    // Number 2 is study 2's measurement on an image. Once it is gone only 3 is left, and the
    // answer depends on the flag alone.
    manager->RemoveMeasurement(stored[2].get(), Matches::All);
    // Study 2 keeps only its measurement on section 1.
    EXPECT_FALSE(manager->HasImageMeasurementsOfStudy(studies[1].get(), false));
    EXPECT_TRUE(manager->HasImageMeasurementsOfStudy(studies[1].get(), true));
    // Study 3 owns no measurement, so even with section-bound ones included the answer stays
    // false.
    EXPECT_FALSE(manager->HasImageMeasurementsOfStudy(studies[2].get(), true));
}

// The hit state of the edit belongs to one measurement. The queries must hand it to the selected
// one and give 0 to the others, or an unselected measurement would be judged by the state of
// another.
TEST_F(MeasurementStore, TheQueriesPassTheHitStateOfTheMeasurementUnderEditOnly)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    // It only has to differ from the 0 that measurements outside the edit receive.
    constexpr std::int32_t kHit = 0x44;
    manager->GetEditState().SetSelected(9, stored[3], kHit);

    // No measurement lies on this image, so no match ends the walk early and both the first and
    // the last measurement are asked. That is why the flags of 0 and 3 can be read afterwards.
    EXPECT_FALSE(manager->HasMeasurementsOnImage(images[2].get(), -1));
    EXPECT_EQ(stored[0]->lastImageFlags, 0);
    EXPECT_EQ(stored[3]->lastImageFlags, kHit);
    // Measurement 3, the one on this section, is the last in the store, so 0 has been asked before
    // the match is found.
    EXPECT_TRUE(manager->HasMeasurementsOnSection(sections[0].get(), 0.0));
    EXPECT_EQ(stored[3]->lastSectionFlags, kHit);
    EXPECT_EQ(stored[0]->lastSectionFlags, 0);
    manager->GetEditState().Clear();
}

// Each edit is filed under the key of the view that began it. Reads and changes under another key
// neither see nor touch it.
TEST_F(MeasurementStore, TheEditRecordAnswersOnlyTheViewThatOwnsIt)
{
    CMeasurementManager manager;
    CMeasurementManager::EditState& edit = manager.GetEditState();
    // Clear answers whether there was an edit to end: false on a new manager, true further down
    // once a selection has been set.
    EXPECT_FALSE(edit.Clear());
    edit.SetSelected(3, Make(0, nullptr, 0, nullptr, 0), 0x10);
    edit.UpdateHitState(4, 0x20, 1);
    EXPECT_EQ(edit.ReadFor(3).hitState, 0x10) << "another view's change is ignored";
    EXPECT_EQ(edit.ReadFor(3).modified, 0);
    edit.UpdateHitState(3, 0x20, 1);
    // A copy of the record at this moment; later changes to the edit do not have to show in it.
    const CMeasurementManager::EditState::Snapshot seen = edit.ReadFor(3);
    EXPECT_EQ(seen.hitState, 0x20);
    EXPECT_EQ(seen.modified, 1);
    EXPECT_NE(seen.selected, nullptr);
    EXPECT_EQ(edit.ReadFor(4).selected, nullptr);
    EXPECT_EQ(edit.ReadFor(0).selected, nullptr);
    // A new working copy starts unmodified.
    edit.SetWorkingCopy(3, Make(0, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(edit.ReadFor(3).modified, 0);
    EXPECT_TRUE(edit.Clear());
    EXPECT_EQ(edit.ReadFor(3).selected, nullptr);
    // No view owns an edit of key 0 once cleared.
    edit.UpdateHitState(0, 0x20, 1);
    EXPECT_EQ(edit.ReadFor(0).hitState, 0);
}

// The study closes on one thread while the edit belongs to another. The edit must be ended, and
// its working copy destroyed, on the thread that made the manager.
TEST_F(MeasurementStore, AStudyClosingOnAnotherThreadEndsTheEditOnTheManagersThread)
{
    const workspacetest::ApplicationStateScope state;
    Global_C& global = Global_C::Instance();
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    manager->StartHandlers();
    manager->GetEditState().SetSelected(6, stored[0], 0x40);
    // The edit holds the only reference to its working copy: the thread that ends the edit
    // destroys it.
    utility::intrusive_ptr<CMeasurement> copy;
    stored[0]->Clone(copy);
    // Moved, not copied: a reference left in the test would keep the copy alive past the end of
    // the edit, and its destruction would not be recorded.
    manager->GetEditState().SetWorkingCopy(6, std::move(copy), 0x40);
    // Reset just before the closing, so that a destruction recorded earlier cannot satisfy the
    // check below.
    StoreTestMeasurement::destroyedOnThread = 0;

    const DWORD managerThread = GetCurrentThreadId();
    std::atomic<bool> done = false;
    std::thread closing([&] {
        global.BeforeCloseStudy.Emit("1.2.826.0.1.3680043.10.543.33.999");
        done = true;
    });
    // This thread pumps its messages while the other one emits, because the work that ends the
    // edit is done here. Joining first would stop the pump with that work still waiting.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return done.load(); }));
    closing.join();
    EXPECT_EQ(manager->GetEditState().ReadFor(6).workingCopy, nullptr);
    EXPECT_EQ(manager->GetEditState().ReadFor(6).selected, nullptr);
    // Only 69 is sent. The 112 that goes with a change of the list is absent, because the store
    // keeps its four measurements.
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{69});
    EXPECT_EQ(StoreTestMeasurement::destroyedOnThread.load(), managerThread);
    // The stored measurements stay: only the edit ended.
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{0, 1, 2, 3}));

    // With no edit there is nothing to announce.
    global.BeforeCloseStudy.Emit("");
    EXPECT_TRUE(notifications.Take().empty());
}

TEST_F(MeasurementStore, DestroyingTheManagerRemovesEveryMeasurementWithItsNotifications)
{
    std::unique_ptr<CMeasurementManager> manager = MakeStore();
    const MeasurementPtr kept = stored[1];
    // Drops the scene's references, which leaves the store as sole owner of three measurements and
    // as joint owner of the one in `kept`.
    stored.clear();
    StoreTestMeasurement::destroyed = 0;
    manager.reset();
    EXPECT_EQ(notifications.Take(), kRemovalNotifications);
    // Three went with the store; the one the test holds is no longer stored.
    EXPECT_EQ(StoreTestMeasurement::destroyed.load(), 3);
    // The store has given up its reference too, so only the test's own is left.
    EXPECT_EQ(kept->use_count(), 1);
}

// A measurement carries one container mutex at a time, that of the store it was added to last.
// Locking the measurement takes that mutex, even while the first store still lists it.
TEST_F(MeasurementStore, AddingBindsAMeasurementToTheStoresMutexInPlaceOfAnyItHeld)
{
    const std::unique_ptr<CMeasurementManager> first = MakeStore();
    for (const MeasurementPtr& measurement : stored)
        EXPECT_EQ(measurement->GetContainerMutex(), first->GetContainer().GetMutex());

    // Stored in a second store as well, it is locked through the second store's mutex.
    CMeasurementManager second;
    second.AddMeasurement(stored[1]);
    EXPECT_EQ(stored[1]->GetContainerMutex(), second.GetContainer().GetMutex());
    EXPECT_NE(second.GetContainer().GetMutex(), first->GetContainer().GetMutex());
    const bool lockedBySecond = Measurement::WithMeasurementLocked(*stored[1], [&](CMeasurement&) {
        bool taken = true;
        // The attempt has to come from a second thread. On the thread that already holds the
        // mutex, try_lock would succeed if the mutex is recursive and be undefined if it is not.
        std::thread other([&] {
            taken = second.GetContainer().GetMutex()->try_lock();
            if (taken)
                second.GetContainer().GetMutex()->unlock();
        });
        // The join comes before `taken` is read, so the other thread's result is complete and the
        // lock is still held by the action while it tries.
        other.join();
        return !taken;
    });
    EXPECT_TRUE(lockedBySecond);
}

TEST_F(MeasurementStore, AReplacementSharesTheStoresMutexAndIsLockedThroughIt)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    MeasurementContainer& container = manager->GetContainer();
    std::vector<utility::intrusive_ptr<CMeasurement>> copies;
    // The callback is asked about each stored measurement: null leaves it in place, and a returned
    // measurement takes its node. Only stored[2] is exchanged here.
    container.ReplaceEach([&](CMeasurement& measurement) -> utility::intrusive_ptr<CMeasurement> {
        if (&measurement != stored[2].get())
            return nullptr;
        utility::intrusive_ptr<CMeasurement> copy;
        measurement.Clone(copy);
        // Keeps a reference for the checks after the walk, and its count shows that the callback
        // replaced exactly one measurement.
        copies.push_back(copy);
        return copy;
    });
    ASSERT_EQ(copies.size(), 1u);
    const utility::intrusive_ptr<CMeasurement> replacement = copies[0];
    EXPECT_EQ(replacement->GetContainerMutex(), container.GetMutex());
    // In the old one's place, which the store no longer holds.
    std::vector<CMeasurement*> order;
    container.ForEachAll([&](CMeasurement& measurement) { order.push_back(&measurement); });
    EXPECT_EQ(order,
              (std::vector<CMeasurement*>{stored[0].get(), stored[1].get(), replacement.get(), stored[3].get()}));
    // Only the scene still refers to the old measurement, so the exchange released the store's
    // reference.
    EXPECT_EQ(stored[2]->use_count(), 1);

    // While the action runs, no other thread can take the store's mutex.
    const bool heldElsewhere = Measurement::WithMeasurementLocked(*replacement, [&](CMeasurement&) {
        bool taken = true;
        std::thread other([&] {
            taken = container.GetMutex()->try_lock();
            if (taken)
                container.GetMutex()->unlock();
        });
        other.join();
        return !taken;
    });
    EXPECT_TRUE(heldElsewhere);
    // A measurement in no store runs its action under no lock.
    const MeasurementPtr loose = Make(0, nullptr, 0, nullptr, 0);
    EXPECT_EQ(loose->GetContainerMutex(), nullptr);
    // The action still runs without a container mutex, and its return value is passed through to
    // the caller.
    EXPECT_EQ(Measurement::WithMeasurementLocked(*loose, [](CMeasurement&) { return 7; }), 7);
}

TEST_F(MeasurementStore, TheStoreWalksInOrderOfAdditionAndBackwardsOverTheLinkedOnes)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    MeasurementContainer& container = manager->GetContainer();
    stored[1]->SetLinkState(kMeasurementNotLinked);
    // Marks one measurement for the Locked filter below; it stays linked, so the backward walk
    // still includes it.
    stored[2]->Lock();

    std::vector<CMeasurement*> backwards;
    container.ForEachLinkedReverse([&](CMeasurement& measurement) { backwards.push_back(&measurement); });
    EXPECT_EQ(backwards, (std::vector<CMeasurement*>{stored[3].get(), stored[2].get(), stored[0].get()}));

    std::vector<CMeasurement*> unlinked;
    container.ForEach([&](CMeasurement& measurement) { unlinked.push_back(&measurement); }, Measurement::NotLinked());
    EXPECT_EQ(unlinked, (std::vector<CMeasurement*>{stored[1].get()}));

    // The predicate accepts everything, so the filter alone picks stored[2].
    EXPECT_EQ(container.FindFirst([](CMeasurement&) { return true; }, Measurement::Locked()), stored[2]);
    // The predicate names stored[1], but that one is unlinked. Filter and predicate must both
    // hold, so the search finds nothing.
    EXPECT_EQ(container.FindFirst([&](CMeasurement& m) { return &m == stored[1].get(); }, Measurement::Linked()),
              nullptr);
    EXPECT_TRUE(container.AnyOf([&](CMeasurement& m) { return &m == stored[1].get(); }, Measurement::NotLinked()));
    EXPECT_FALSE(container.AnyLinked([&](CMeasurement& m) { return &m == stored[1].get(); }));
    EXPECT_EQ(container.Size(), 4u);

    // The list's walk: without an active view of this thread no view owns the edit, so the
    // stored measurement is listed, not its copy.
    utility::intrusive_ptr<CMeasurement> copy;
    stored[2]->Clone(copy);
    manager->GetEditState().SetSelected(8, stored[2], 0);
    manager->GetEditState().SetWorkingCopy(8, copy, 0);
    std::vector<CMeasurement*> listed;
    manager->ForEachListed([&](CMeasurement& measurement) { listed.push_back(&measurement); });
    EXPECT_EQ(listed, (std::vector<CMeasurement*>{stored[0].get(), stored[1].get(), stored[2].get(), stored[3].get()}));
    manager->GetEditState().Clear();

    // Removing by identity erases every node holding the measurement, or only the first.
    container.Add(stored[0]);
    EXPECT_TRUE(container.Remove(stored[0].get(), Matches::FirstOnly));
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{1, 2, 3, 0}));
    // The list is now 1, 2, 3, 0, 0. Removing all matches takes both trailing nodes, and a further
    // removal finds nothing and answers false.
    container.Add(stored[0]);
    EXPECT_TRUE(container.Remove(stored[0].get(), Matches::All));
    EXPECT_EQ(Remaining(*manager), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(container.Remove(stored[0].get(), Matches::All));
}

// A measurement with one group of one point on the series, on a plane.
MeasurementPtr OnSeriesPlane(StoreScene& scene, int seriesIndex, const zolib::Plane& plane, std::int32_t storage)
{
    // No image and no section are given, so the measurement is tied to the series only through the
    // group added next.
    MeasurementPtr measurement = scene.Make(0, nullptr, 0, nullptr, seriesIndex);
    measurement->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
    CMeasurementPointGroup& group = *measurement->GetGroup(0);
    EXPECT_EQ(group.AttachToSeries(zolib::Point3(1.0, 2.0, 3.0), scene.series[seriesIndex], *measurement), 1);
    // Appends the group's point on the plane; the tests tell measurements apart by this plane.
    group.AppendPointOnPlane(zolib::Point3(4.0, 5.0, 6.0), plane);
    measurement->SetStorageMode(storage);
    return measurement;
}

TEST_F(MeasurementStore, ASectionListTakesOneLinkedSectionMeasurementOfTheSeriesPerPlane)
{
    CMeasurementManager manager;
    const zolib::Plane first(0.0, 0.0, 1.0, -10.0);
    const zolib::Plane second(0.0, 0.0, 1.0, -12.5);
    const MeasurementPtr a = OnSeriesPlane(*this, 0, first, kStoredOnPlanes);
    const MeasurementPtr sameKey = OnSeriesPlane(*this, 0, first, kStoredOnPlanes);
    const MeasurementPtr b = OnSeriesPlane(*this, 0, second, kStoredOnPlanes);
    const MeasurementPtr onImages = OnSeriesPlane(*this, 0, second, kStoredOnImages);
    // This one and the one on the other series have planes of their own. They are therefore left
    // out for their link state and their series, not as second measurements of a plane already
    // taken.
    const MeasurementPtr unlinked = OnSeriesPlane(*this, 0, zolib::Plane(1.0, 0.0, 0.0, 0.0), kStoredOnPlanes);
    unlinked->SetLinkState(kMeasurementNotLinked);
    const MeasurementPtr otherSeries = OnSeriesPlane(*this, 1, zolib::Plane(0.0, 1.0, 0.0, 0.0), kStoredOnPlanes);
    for (const MeasurementPtr& measurement : {a, sameKey, b, onImages, unlinked, otherSeries})
        manager.AddMeasurement(measurement);

    // The list starts with a measurement that does not belong in the result, which shows that the
    // call replaces the contents and does not append.
    CMeasurementManager::MeasurementList out = {otherSeries};
    manager.CollectMeasurementsReferencing(series[0].get(), out);
    EXPECT_EQ(out, (CMeasurementManager::MeasurementList{a, b}));
    manager.CollectMeasurementsReferencing(nullptr, out);
    EXPECT_EQ(out.size(), 2u) << "no series leaves the list as it was";
}

TEST_F(MeasurementStore, ASeriesBeingDestroyedTakesTheMeasurementsOfItsGroups)
{
    CMeasurementManager manager;
    const MeasurementPtr onFirst = OnSeriesPlane(*this, 0, zolib::Plane(), kStoredOnSeries);
    const MeasurementPtr onSecond = OnSeriesPlane(*this, 1, zolib::Plane(), kStoredOnSeries);
    manager.AddMeasurement(onFirst);
    manager.AddMeasurement(onSecond);
    // Discards the notifications of the two additions, so that the next check sees only what
    // ClearSeries sends.
    notifications.Take();

    // No group refers to this series, so nothing is removed and nothing is announced.
    manager.ClearSeries(series[2].get());
    EXPECT_TRUE(notifications.Take().empty());
    manager.ClearSeries(series[0].get());
    EXPECT_EQ(notifications.Take(), kRemovalNotifications);
    std::vector<CMeasurement*> left;
    manager.GetContainer().ForEachAll([&](CMeasurement& measurement) { left.push_back(&measurement); });
    EXPECT_EQ(left, std::vector<CMeasurement*>{onSecond.get()});
    // A measurement whose first group has no image lies on no image.
    EXPECT_FALSE(manager.HasMeasurementsOfImage(nullptr));
}

// The lock order: a walk whose action reads the hit state takes the store's mutex, then the
// manager's lock, while another thread changes the edit record under the manager's lock alone.
// The other order anywhere would deadlock within these rounds.
TEST_F(MeasurementStore, AWalkReadingTheHitStateAndEditsOnAnotherThreadNeverDeadlock)
{
    const std::unique_ptr<CMeasurementManager> manager = MakeStore();
    constexpr int kRounds = 10000;
    // Working copies are made before the threads start: a copy reads the stored measurement,
    // which only the store's mutex guards.
    std::vector<utility::intrusive_ptr<CMeasurement>> copies(stored.size());
    for (std::size_t index = 0; index < stored.size(); ++index)
        stored[index]->Clone(copies[index]);
    // Both threads wait here for each other, so that their rounds overlap and one does not finish
    // before the other has begun.
    std::latch start(2);
    std::thread editor([&] {
        start.arrive_and_wait();
        CMeasurementManager::EditState& edit = manager->GetEditState();
        for (int round = 0; round < kRounds; ++round) {
            // The edit goes round the four measurements, so every fourth round selects the one on
            // section 1 that the other thread is looking for. Each round ends with a cleared
            // record.
            edit.SetSelected(2, stored[round % 4], 0x40);
            edit.UpdateHitState(2, 0x41, 1);
            edit.SetWorkingCopy(2, copies[round % 4], 0x42);
            edit.Clear();
        }
    });
    start.arrive_and_wait();
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The query passes the hit state to the measurements it asks, so each round takes both
        // locks.
        if (manager->HasMeasurementsOnSection(sections[0].get(), 0.0))
            ++found;
    }
    editor.join();
    // The editor changes only the edit record and never the store, so measurement 3 is found in
    // every round whatever the edit is doing.
    EXPECT_EQ(found, kRounds);
    EXPECT_EQ(manager->GetEditState().ReadFor(2).selected, nullptr);
}

}
}
