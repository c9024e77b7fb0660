#pragma once
// The application's one list of undoable steps, oldest first, with the position of the last
// applied step. Adjacent steps with one non-zero action id are undone and redone together. The
// list owns the states of its steps; it has no lock: one thread at a time uses it (the interface
// thread runs the undo and redo commands). An undoer's Undo, Redo and CaptureCurrentState run
// inside the walk over the steps: they must neither push nor unregister.
#include "app/state/StateMembers.h"
#include "measurements/tools/CUndoable.h"

#include <map>
#include <memory>
#include <vector>

class CUndoer;

class CUndoManager : public state::UndoManager {
public:
    struct Step {
        int undoerId = 0;
        std::unique_ptr<CUndoable> undoState;
        std::unique_ptr<CUndoable> redoState; // captured on the step's first undo
    };

    CUndoManager() = default;
    // Detaches every undoer still registered.
    ~CUndoManager() override;

    // The application state's list, the state made on first use (an undoer registers with it from
    // its constructor); null when the state has none or another kind.
    static CUndoManager* FromState();

    // 1, 2, 3, ...: undoer ids and action ids share the count.
    int NewActionId();
    // The undoer's new id.
    int Register(CUndoer& undoer);
    // The undoer's steps go and the position stays on the last remaining step at or before it;
    // false for an id not registered.
    bool Unregister(int undoerId);
    // Takes the state; drops the redo part first. False (the state deleted) for a null state or
    // an undoer id not registered: a step nobody can undo would stop the walk over its group.
    bool Push(int undoerId, std::unique_ptr<CUndoable> state);

    bool CanUndo() const;
    bool CanRedo() const;
    // The undoer of the step the next undo (redo) applies; null when there is none.
    CUndoer* GetUndoUndoer() const;
    CUndoer* GetRedoUndoer() const;
    // True also when a step of the group refused: the steps done so far stay done.
    bool Undo();
    bool Redo();

    const std::vector<Step>& GetSteps() const { return m_steps; }
    int GetPosition() const { return m_position; }

private:
    CUndoer* UndoerOf(const Step& step) const;

    int m_nextId = 1;
    std::map<int, CUndoer*> m_undoers;
    std::vector<Step> m_steps;
    int m_position = -1;
};
