/*
 * Holds a frame's mouse tools in a map keyed by class and sends the frame's requests through it.
 * Activation first clears the other active tools, so the handler keeps no record of the current
 * one and asks each tool's own IsActive instead. Dragging and deactivation reach active tools
 * only, while view and action-code changes reach all of them.
 */
#include "measurements/tools/CToolsHandler.h"

#include "measurements/tools/CMouseTool.h"

#include <utility>

CToolsHandler::~CToolsHandler()
{
    // Has to come before the exchange below, since it walks m_tools and would find nothing in an
    // emptied map.
    DeactivateAll();
    // The map is emptied before the first tool goes: a tool whose destructor asks its owner for
    // the tools finds none rather than one already deleted.
    const std::map<ClassKey, CMouseTool*> tools = std::exchange(m_tools, {});
    for (const auto& [key, tool] : tools)
        delete tool;
}

// The pointer is stored unchecked and the loops below call through it, so it must not be null.
bool CToolsHandler::AddTool(ClassKey key, CMouseTool* tool)
{
    return m_tools.emplace(key, tool).second;
}

CMouseTool* CToolsHandler::FindTool(ClassKey key) const
{
    const auto found = m_tools.find(key);
    return found != m_tools.end() ? found->second : nullptr;
}

// The tool itself is skipped, so one already active gets Activate again without a Deactivate. If
// its activation fails, the others stay deactivated.
bool CToolsHandler::ActivateTool(CMouseTool& tool)
{
    for (const auto& [key, other] : m_tools)
        if (other != &tool && other->IsActive())
            other->Deactivate();
    return tool.Activate();
}

void CToolsHandler::DeactivateTool(CMouseTool& tool)
{
    tool.Deactivate();
}

void CToolsHandler::CancelActiveDrags()
{
    for (const auto& [key, tool] : m_tools)
        if (tool->IsActive())
            tool->CancelDrag();
}

void CToolsHandler::NotifyActionChanged(int oldCode, int newCode)
{
    for (const auto& [key, tool] : m_tools)
        tool->OnActionChanged(oldCode, newCode);
}

void CToolsHandler::SetViewForAllTools(CBaseView* view)
{
    for (const auto& [key, tool] : m_tools)
        tool->SetView(view);
}

// Tools already moved to another view keep it, since only an equal address is cleared.
void CToolsHandler::ReleaseView(CBaseView& view)
{
    for (const auto& [key, tool] : m_tools)
        if (tool->GetView() == &view)
            tool->SetView(nullptr);
}

void CToolsHandler::DeactivateAll()
{
    for (const auto& [key, tool] : m_tools)
        if (tool->IsActive())
            tool->Deactivate();
}
