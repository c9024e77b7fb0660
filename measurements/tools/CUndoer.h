#pragma once
// The base of an object whose edits are recorded: it is registered with an undo list from its
// construction until it detaches (at the latest when it is destroyed, or when the list goes).
#include <memory>

class CUndoable;
class CUndoManager;

class CUndoer {
public:
    // Null: the application's undo list (the application state is made on first use).
    explicit CUndoer(CUndoManager* manager = nullptr);
    CUndoer(const CUndoer&) = delete;
    CUndoer& operator=(const CUndoer&) = delete;

    // --- In slot order.
    // Detaches.
    virtual ~CUndoer();
    // Puts the part of the object that the state covers back into that state.
    virtual bool Undo(const CUndoable& state) = 0;
    // Applies a state captured before an undo; the base undoes to it.
    virtual bool Redo(const CUndoable& state);
    // What the object has now in the part the state covers, as a new state.
    virtual std::unique_ptr<CUndoable> CaptureCurrentState(const CUndoable& state) = 0;

    // Unregisters from the list, whose steps of this object go; nothing when detached already.
    void Detach();

    int GetUndoerId() const { return m_undoerId; }
    CUndoManager* GetManager() const { return m_manager; }

private:
    int m_undoerId = 0;
    CUndoManager* m_manager = nullptr;
};
