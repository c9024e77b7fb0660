// The application's undo list: the state's member once the measurements registered its maker,
// the list an object without an explicit one records into, and nothing recorded without it.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/undo/IntegerUndoer.h"

#include <gtest/gtest.h>

#include <memory>

namespace undotest {
namespace {

// These tests run undo through the application's global state: a registered maker supplies the
// list, and an IntegerUndoer built with a null manager attaches to whatever list that state holds.
// State and maker are process-wide, so each test sets up its own combination and TearDown clears
// both for the next.
class UndoApplication : public ::testing::Test {
protected:
    void TearDown() override
    {
        Global_C::Destroy();
        state::MemberMaker<state::UndoManager>::Register(nullptr);
    }
    // Recorded states keep a reference to this counter, so it has to outlive the object and the
    // list.
    StateCount count;
};

TEST_F(UndoApplication, TheStatesUndoListIsTheOneObjectsRecordIntoAndItsEndDetachesThem)
{
    managertest::RegisteredMeasurements registered;
    Global_C* global = Global_C::Existing();
    ASSERT_NE(global, nullptr);
    auto* list = dynamic_cast<CUndoManager*>(global->GetUndoManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CUndoManager::FromState(), list);

    IntegerUndoer object(nullptr, count);
    EXPECT_EQ(object.GetManager(), list);
    // Pushes the old value 0, then takes 1, so the undo below brings back 0.
    ASSERT_TRUE(object.Change(1));
    EXPECT_EQ(list->GetUndoUndoer(), &object);
    EXPECT_TRUE(list->Undo());
    EXPECT_EQ(object.value, 0);

    // The object outlives its list here; the recorded 0 and the 1 captured by the undo are both
    // deleted, leaving 2 - 2 = 0 live.
    Global_C::Destroy();
    EXPECT_EQ(object.GetManager(), nullptr);
    EXPECT_EQ(count.Live(), 0);
}

TEST_F(UndoApplication, AnObjectMadeBeforeTheStateMakesItAndRegistersWithItsList)
{
    Global_C::Destroy();
    state::MemberMaker<state::UndoManager>::Register(
        []() -> std::unique_ptr<state::UndoManager> { return std::make_unique<CUndoManager>(); });
    IntegerUndoer object(nullptr, count);
    ASSERT_NE(Global_C::Existing(), nullptr);
    EXPECT_EQ(object.GetManager(), CUndoManager::FromState());
    EXPECT_NE(object.GetManager(), nullptr);
    EXPECT_TRUE(object.Change(1));
}

TEST_F(UndoApplication, WithoutAListTheObjectStaysUnregisteredAndRecordsNothing)
{
    Global_C::Destroy();
    state::MemberMaker<state::UndoManager>::Register(nullptr);
    IntegerUndoer object(nullptr, count);
    EXPECT_EQ(CUndoManager::FromState(), nullptr);
    EXPECT_EQ(object.GetManager(), nullptr);
    // The new value is taken even though nothing is recorded; the state built for the push dies
    // inside Change.
    EXPECT_FALSE(object.Change(1));
    EXPECT_EQ(object.value, 1);
    EXPECT_EQ(count.Live(), 0);
    object.Detach();
}

}
}
