#include "measurements/tools/CUndoManager.h"

#include "app/state/Global_C.h"
#include "measurements/tools/CUndoable.h"
#include "measurements/tools/CUndoer.h"

#include <algorithm>
#include <cstddef>

CUndoManager::~CUndoManager()
{
    // A copy: each detach unregisters, which changes the map.
    const std::map<int, CUndoer*> undoers = m_undoers;
    for (const auto& [id, undoer] : undoers) {
        if (undoer != nullptr)
            undoer->Detach();
    }
}

CUndoManager* CUndoManager::FromState()
{
    return dynamic_cast<CUndoManager*>(Global_C::Instance().GetUndoManager());
}

int CUndoManager::NewActionId()
{
    return m_nextId++;
}

int CUndoManager::Register(CUndoer& undoer)
{
    const int id = NewActionId();
    m_undoers.try_emplace(id, &undoer);
    return id;
}

bool CUndoManager::Unregister(int undoerId)
{
    const auto found = m_undoers.find(undoerId);
    if (found == m_undoers.end())
        return false;
    found->second = nullptr;

    // Every step removed at or before the position moves the position back by one, so that it
    // stays on the last remaining step at or before it.
    int removedUpToPosition = 0;
    for (int index = 0; index <= m_position; ++index) {
        if (m_steps[static_cast<std::size_t>(index)].undoerId == undoerId)
            ++removedUpToPosition;
    }
    std::erase_if(m_steps, [undoerId](const Step& step) { return step.undoerId == undoerId; });
    m_position -= removedUpToPosition;
    m_position = std::clamp(m_position, -1, static_cast<int>(m_steps.size()) - 1);

    std::erase_if(m_undoers, [](const auto& entry) { return entry.second == nullptr; });
    return true;
}

bool CUndoManager::Push(int undoerId, std::unique_ptr<CUndoable> state)
{
    if (state == nullptr)
        return false;
    const auto undoer = m_undoers.find(undoerId);
    if (undoer == m_undoers.end() || undoer->second == nullptr)
        return false;
    m_steps.erase(m_steps.begin() + (m_position + 1), m_steps.end());
    m_steps.push_back(Step{undoerId, std::move(state), nullptr});
    m_position = static_cast<int>(m_steps.size()) - 1;
    return true;
}

bool CUndoManager::CanUndo() const
{
    return !m_steps.empty() && m_position >= 0 && UndoerOf(m_steps[static_cast<std::size_t>(m_position)]) != nullptr;
}

bool CUndoManager::CanRedo() const
{
    return !m_steps.empty() && m_position >= -1 && m_position + 1 < static_cast<int>(m_steps.size()) &&
           UndoerOf(m_steps[static_cast<std::size_t>(m_position + 1)]) != nullptr;
}

CUndoer* CUndoManager::GetUndoUndoer() const
{
    return CanUndo() ? UndoerOf(m_steps[static_cast<std::size_t>(m_position)]) : nullptr;
}

CUndoer* CUndoManager::GetRedoUndoer() const
{
    return CanRedo() ? UndoerOf(m_steps[static_cast<std::size_t>(m_position + 1)]) : nullptr;
}

bool CUndoManager::Undo()
{
    if (!CanUndo())
        return false;
    Step* step = &m_steps[static_cast<std::size_t>(m_position)];
    const int actionId = step->undoState->GetActionId();
    CUndoer* undoer = UndoerOf(*step);
    if (step->redoState == nullptr)
        step->redoState = undoer->CaptureCurrentState(*step->undoState);

    while (step->undoState->GetActionId() == actionId && undoer->Undo(*step->undoState)) {
        --m_position;
        // A step of its own is undone alone; a group goes back as far as its id reaches.
        if (m_position < 0 || actionId == 0)
            break;
        step = &m_steps[static_cast<std::size_t>(m_position)];
        undoer = UndoerOf(*step);
        if (undoer == nullptr)
            break;
        if (step->redoState == nullptr)
            step->redoState = undoer->CaptureCurrentState(*step->undoState);
    }
    // The steps undone before one that refused stay undone: the command has done something.
    return true;
}

bool CUndoManager::Redo()
{
    if (!CanRedo())
        return false;
    Step* step = &m_steps[static_cast<std::size_t>(m_position + 1)];
    const int actionId = step->undoState->GetActionId();
    CUndoer* undoer = UndoerOf(*step);
    if (undoer == nullptr)
        return false;

    // A step without a captured state (its undoer captured none) cannot be redone: it ends the
    // group as a refusal does.
    while (step->undoState->GetActionId() == actionId && step->redoState != nullptr && undoer->Redo(*step->redoState)) {
        ++m_position;
        if (m_position + 1 >= static_cast<int>(m_steps.size()) || actionId == 0)
            break;
        step = &m_steps[static_cast<std::size_t>(m_position + 1)];
        undoer = UndoerOf(*step);
        if (undoer == nullptr)
            break;
    }
    return true;
}

CUndoer* CUndoManager::UndoerOf(const Step& step) const
{
    const auto found = m_undoers.find(step.undoerId);
    return found != m_undoers.end() ? found->second : nullptr;
}
