// The undo list over a stand-in object whose states are integers: which steps an undo and a
// redo apply, how the groups of one operation end, what a push and an unregistering drop, and
// that every dropped state is deleted.
#include "tests/measurements/undo/IntegerUndoer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace undotest {
namespace {

class UndoList : public ::testing::Test {
protected:
    StateCount count; // outlives the list, which deletes states when it goes
    CUndoManager manager;
};

TEST_F(UndoList, APushAfterTwoUndosDropsTheUndoneStepsWithBothTheirStates)
{
    IntegerUndoer object(&manager, count);
    ASSERT_TRUE(object.Change(1));
    ASSERT_TRUE(object.Change(2));
    ASSERT_TRUE(object.Change(3));
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.Undo());
    ASSERT_EQ(object.value, 1);
    // Three recorded states and the two captured by the undos.
    ASSERT_EQ(count.made, 5);
    ASSERT_EQ(count.deleted, 0);

    ASSERT_TRUE(object.Change(10));
    EXPECT_EQ(count.deleted, 4);
    EXPECT_EQ(count.Live(), StatesHeld(manager));
    EXPECT_EQ(manager.GetSteps().size(), 2U);
    EXPECT_EQ(manager.GetPosition(), 1);
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(manager.GetRedoUndoer(), nullptr);
    EXPECT_FALSE(manager.Redo());
    EXPECT_EQ(object.value, 10);

    // What stays undoes as recorded: to before the new step, then to the start.
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(object.value, 1);
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(object.value, 0);
    EXPECT_FALSE(manager.Undo());
}

// Step i takes the value from i to i + 1, so the value after every command is position + 1.
TEST(UndoGroups, AdjacentStepsOfOneNonZeroIdAreUndoneAndRedoneTogether)
{
    struct Case {
        const char* name;
        std::vector<int> actionIds;     // of the steps, oldest first
        std::vector<int> undoPositions; // after each undo until none is left
        std::vector<int> redoPositions; // after each redo from there
    };
    const Case cases[] = {
        {"three of one operation, then a step of its own", {7, 7, 7, 0}, {2, -1}, {2, 3}},
        {"two adjacent operations", {7, 7, 8, 8}, {1, -1}, {1, 3}},
        {"steps of their own", {0, 0, 0}, {1, 0, -1}, {0, 1, 2}},
        {"one id on steps that are not adjacent", {7, 0, 7}, {1, 0, -1}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateCount count;
        CUndoManager manager;
        IntegerUndoer object(&manager, count);
        for (std::size_t i = 0; i < c.actionIds.size(); ++i)
            ASSERT_TRUE(object.Change(static_cast<int>(i) + 1, c.actionIds[i]));

        for (const int position : c.undoPositions) {
            ASSERT_TRUE(manager.CanUndo());
            EXPECT_EQ(manager.GetUndoUndoer(), &object);
            EXPECT_TRUE(manager.Undo());
            EXPECT_EQ(manager.GetPosition(), position);
            EXPECT_EQ(object.value, position + 1);
        }
        EXPECT_FALSE(manager.CanUndo());
        EXPECT_EQ(manager.GetUndoUndoer(), nullptr);
        EXPECT_FALSE(manager.Undo());

        for (const int position : c.redoPositions) {
            ASSERT_TRUE(manager.CanRedo());
            EXPECT_EQ(manager.GetRedoUndoer(), &object);
            EXPECT_TRUE(manager.Redo());
            EXPECT_EQ(manager.GetPosition(), position);
            EXPECT_EQ(object.value, position + 1);
        }
        EXPECT_FALSE(manager.CanRedo());
        EXPECT_FALSE(manager.Redo());
        // Each step captured its redo state once, on its first undo.
        EXPECT_EQ(count.made, 2 * static_cast<int>(c.actionIds.size()));
    }
}

TEST_F(UndoList, AStepThatRefusesEndsItsGroupAndTheCommandStillCountsAsDone)
{
    IntegerUndoer object(&manager, count);
    for (int value = 1; value <= 4; ++value)
        ASSERT_TRUE(object.Change(value, 7));

    object.refused = {1};
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(manager.GetPosition(), 1);
    EXPECT_EQ(object.value, 2);
    // The refusing step is at the position: the next undo tries it again, and still answers true.
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(manager.GetPosition(), 1);
    EXPECT_EQ(object.value, 2);

    object.refused.clear();
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(manager.GetPosition(), -1);
    EXPECT_EQ(object.value, 0);

    // Redo stops likewise at the step whose captured state is refused.
    object.refused = {3};
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(manager.GetPosition(), 1);
    EXPECT_EQ(object.value, 2);
    object.refused.clear();
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(manager.GetPosition(), 3);
    EXPECT_EQ(object.value, 4);
}

TEST(UndoUnregister, TheUndoersStepsGoAndThePositionStaysOnTheLastRemainingStepAtOrBeforeIt)
{
    struct Case {
        const char* name;
        std::string owners; // 'A' or 'B' per step, oldest first
        int undos;          // single steps undone before A goes
        std::string remaining;
        int position;
    };
    const Case cases[] = {
        {"steps on both sides, the position on one of A", "ABABA", 2, "BB", 0},
        {"steps on both sides, the position on one of B", "ABABA", 1, "BB", 1},
        {"no step of B at or before the position", "AAB", 1, "B", -1},
        {"everything undone", "ABA", 3, "B", -1},
        {"only steps of A", "AA", 0, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateCount count;
        CUndoManager manager;
        IntegerUndoer a(&manager, count);
        IntegerUndoer b(&manager, count);
        for (const char owner : c.owners) {
            IntegerUndoer& object = owner == 'A' ? a : b;
            ASSERT_TRUE(object.Change(object.value + 1));
        }
        for (int i = 0; i < c.undos; ++i)
            ASSERT_TRUE(manager.Undo());

        const int aId = a.GetUndoerId();
        a.Detach();
        EXPECT_EQ(a.GetManager(), nullptr);
        EXPECT_FALSE(manager.Unregister(aId));

        std::string remaining;
        for (const CUndoManager::Step& step : manager.GetSteps())
            remaining += step.undoerId == b.GetUndoerId() ? 'B' : '?';
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_EQ(manager.GetPosition(), c.position);
        EXPECT_EQ(count.Live(), StatesHeld(manager));
        EXPECT_EQ(manager.GetUndoUndoer(), c.position >= 0 ? &b : nullptr);
        const bool redoable = c.position + 1 < static_cast<int>(c.remaining.size());
        EXPECT_EQ(manager.GetRedoUndoer(), redoable ? &b : nullptr);

        // B's steps still undo and redo as recorded.
        while (manager.CanUndo())
            ASSERT_TRUE(manager.Undo());
        EXPECT_EQ(b.value, 0);
        while (manager.CanRedo())
            ASSERT_TRUE(manager.Redo());
        EXPECT_EQ(b.value, static_cast<int>(c.remaining.size()));
    }
}

TEST_F(UndoList, UndoAndRedoAreOffOnceTheUndoerOfTheirStepsIsGone)
{
    auto object = std::make_unique<IntegerUndoer>(&manager, count);
    ASSERT_TRUE(object->Change(1));
    ASSERT_TRUE(object->Change(2));
    ASSERT_TRUE(object->Change(3));
    ASSERT_TRUE(manager.Undo());
    ASSERT_TRUE(manager.CanUndo());
    ASSERT_TRUE(manager.CanRedo());

    object.reset();
    EXPECT_FALSE(manager.CanUndo());
    EXPECT_FALSE(manager.CanRedo());
    EXPECT_EQ(manager.GetUndoUndoer(), nullptr);
    EXPECT_EQ(manager.GetRedoUndoer(), nullptr);
    EXPECT_FALSE(manager.Undo());
    EXPECT_FALSE(manager.Redo());
    EXPECT_EQ(manager.GetPosition(), -1);
    EXPECT_EQ(count.Live(), 0);
}

TEST_F(UndoList, APushThatNobodyCouldUndoIsRefusedAndItsStateDeleted)
{
    IntegerUndoer object(&manager, count);
    ASSERT_TRUE(object.Change(1));
    IntegerUndoer gone(&manager, count);
    const int goneId = gone.GetUndoerId();
    gone.Detach();

    struct Case {
        const char* name;
        int undoerId;
    };
    const Case cases[] = {
        {"never registered", goneId + 100},
        {"detached", goneId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int deleted = count.deleted;
        EXPECT_FALSE(manager.Push(c.undoerId, std::make_unique<IntegerState>(5, count)));
        EXPECT_EQ(count.deleted, deleted + 1);
    }
    EXPECT_FALSE(manager.Push(object.GetUndoerId(), nullptr));
    // The list is as it was: one step of the object, to undo.
    EXPECT_EQ(manager.GetSteps().size(), 1U);
    EXPECT_EQ(manager.GetPosition(), 0);
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(object.value, 0);
}

TEST(UndoListEnd, TheListsEndDetachesItsUndoersAndDeletesEveryState)
{
    StateCount count;
    auto manager = std::make_unique<CUndoManager>();
    IntegerUndoer a(manager.get(), count);
    IntegerUndoer b(manager.get(), count);
    // Undoer ids and action ids come from one count.
    EXPECT_EQ(a.GetUndoerId(), 1);
    EXPECT_EQ(b.GetUndoerId(), 2);
    EXPECT_EQ(manager->NewActionId(), 3);
    ASSERT_TRUE(a.Change(1));
    ASSERT_TRUE(b.Change(1));
    ASSERT_TRUE(manager->Undo());

    manager.reset();
    EXPECT_EQ(a.GetManager(), nullptr);
    EXPECT_EQ(b.GetManager(), nullptr);
    EXPECT_EQ(count.Live(), 0);
    // Detached objects record nothing more, and their own end touches no list.
    EXPECT_FALSE(a.Change(2));
    EXPECT_EQ(count.Live(), 0);
}

}
}
