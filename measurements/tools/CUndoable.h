#pragma once
// One recorded state of a part of an object whose edits can be undone. The steps of one user
// operation carry the operation's action id and are undone and redone together; 0 is a step of
// its own.
#include <string>

class CUndoable {
public:
    CUndoable() = default;
    virtual ~CUndoable() = default;
    // The kind of state, as its class names it ("Contour").
    virtual std::string GetTypeName() const = 0;

    int GetActionId() const { return m_actionId; }
    void SetActionId(int id) { m_actionId = id; }

private:
    int m_actionId = 0;
};
