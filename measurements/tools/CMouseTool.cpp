#include "measurements/tools/CMouseTool.h"

void CMouseTool::OnActionChanged(int, int) {}

void CMouseTool::OnMouseMove(POINT) {}

void CMouseTool::OnButtonDown(POINT) {}

void CMouseTool::OnButtonUp(POINT) {}

void CMouseTool::Draw(CDC&) {}

bool CMouseTool::Activate()
{
    // Stub: the tools helper writes the body.
    return false;
}
