#include "measurements/tools/CToolsHandler.h"

#include "measurements/tools/CMouseTool.h"

// Stubs: the tools helper writes the bodies.
CToolsHandler::~CToolsHandler() = default;

bool CToolsHandler::AddTool(ClassKey, CMouseTool*)
{
    return false;
}

CMouseTool* CToolsHandler::FindTool(ClassKey) const
{
    return nullptr;
}

bool CToolsHandler::ActivateTool(CMouseTool&)
{
    return false;
}

void CToolsHandler::DeactivateTool(CMouseTool&) {}

void CToolsHandler::CancelActiveDrags() {}

void CToolsHandler::NotifyActionChanged(int, int) {}

void CToolsHandler::SetViewForAllTools(CBaseView*) {}

void CToolsHandler::ReleaseView(CBaseView&) {}

void CToolsHandler::DeactivateAll() {}
