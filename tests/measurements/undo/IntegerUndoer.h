#pragma once
// A stand-in object whose one part is an integer: its recorded states are integers, and every
// state counts its making and its deletion so that a test sees which states the list dropped.
#include "measurements/tools/CUndoManager.h"
#include "measurements/tools/CUndoable.h"
#include "measurements/tools/CUndoer.h"

#include <memory>
#include <set>
#include <string>

namespace undotest {

struct StateCount {
    int made = 0;
    int deleted = 0;
    int Live() const { return made - deleted; }
};

class IntegerState : public CUndoable {
public:
    IntegerState(int value, StateCount& count) : value(value), m_count(count) { ++m_count.made; }
    ~IntegerState() override { ++m_count.deleted; }
    IntegerState(const IntegerState&) = delete;
    IntegerState& operator=(const IntegerState&) = delete;

    std::string GetTypeName() const override { return "Integer"; }

    const int value;

private:
    StateCount& m_count;
};

// Redo is the base's: it undoes to the captured state.
class IntegerUndoer : public CUndoer {
public:
    IntegerUndoer(CUndoManager* manager, StateCount& count) : CUndoer(manager), m_count(count) {}

    // Records the present value under the action id, then takes the new one; the push's answer.
    bool Change(int newValue, int actionId = 0)
    {
        auto state = std::make_unique<IntegerState>(value, m_count);
        state->SetActionId(actionId);
        const bool pushed = GetManager() != nullptr && GetManager()->Push(GetUndoerId(), std::move(state));
        value = newValue;
        return pushed;
    }

    bool Undo(const CUndoable& state) override
    {
        const int target = dynamic_cast<const IntegerState&>(state).value;
        if (refused.count(target) != 0)
            return false;
        value = target;
        return true;
    }
    std::unique_ptr<CUndoable> CaptureCurrentState(const CUndoable&) override
    {
        return std::make_unique<IntegerState>(value, m_count);
    }

    int value = 0;
    std::set<int> refused; // states the object will not go back (or forth) to

private:
    StateCount& m_count;
};

// The states the list holds now: every step's undo state and captured redo state.
inline int StatesHeld(const CUndoManager& manager)
{
    int held = 0;
    for (const CUndoManager::Step& step : manager.GetSteps())
        held += (step.undoState != nullptr ? 1 : 0) + (step.redoState != nullptr ? 1 : 0);
    return held;
}

}
