#include "measurements/tools/CUndoer.h"

#include "measurements/tools/CUndoManager.h"
#include "measurements/tools/CUndoable.h"

// Stubs: the undo helper writes the bodies.
CUndoer::CUndoer(CUndoManager* manager) : m_manager(manager) {}

CUndoer::~CUndoer() = default;

bool CUndoer::Redo(const CUndoable&)
{
    return false;
}

void CUndoer::Detach() {}
