#include "measurements/tools/CUndoManager.h"

#include "app/state/Global_C.h"
#include "measurements/tools/CUndoable.h"
#include "measurements/tools/CUndoer.h"

// Stubs: the undo helper writes the bodies.
CUndoManager::~CUndoManager() = default;

CUndoManager* CUndoManager::FromState()
{
    return nullptr;
}

int CUndoManager::NewActionId()
{
    return m_nextId++;
}

int CUndoManager::Register(CUndoer&)
{
    return 0;
}

bool CUndoManager::Unregister(int)
{
    return false;
}

bool CUndoManager::Push(int, std::unique_ptr<CUndoable>)
{
    return false;
}

bool CUndoManager::CanUndo() const
{
    return false;
}

bool CUndoManager::CanRedo() const
{
    return false;
}

CUndoer* CUndoManager::GetUndoUndoer() const
{
    return nullptr;
}

CUndoer* CUndoManager::GetRedoUndoer() const
{
    return nullptr;
}

bool CUndoManager::Undo()
{
    return false;
}

bool CUndoManager::Redo()
{
    return false;
}

CUndoer* CUndoManager::UndoerOf(const Step&) const
{
    return nullptr;
}
