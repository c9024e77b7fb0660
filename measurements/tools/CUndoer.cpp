#include "measurements/tools/CUndoer.h"

#include "measurements/tools/CUndoManager.h"
#include "measurements/tools/CUndoable.h"

CUndoer::CUndoer(CUndoManager* manager) : m_manager(manager != nullptr ? manager : CUndoManager::FromState())
{
    // Without an application list (no maker registered) the object simply records nothing.
    if (m_manager != nullptr)
        m_undoerId = m_manager->Register(*this);
}

CUndoer::~CUndoer()
{
    Detach();
}

bool CUndoer::Redo(const CUndoable& state)
{
    return Undo(state);
}

void CUndoer::Detach()
{
    if (m_manager == nullptr)
        return;
    // Cleared after the call: the list's destruction detaches its undoers through here too.
    m_manager->Unregister(m_undoerId);
    m_manager = nullptr;
}
