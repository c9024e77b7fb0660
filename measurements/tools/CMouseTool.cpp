#include "measurements/tools/CMouseTool.h"

void CMouseTool::OnActionChanged(int, int) {}

void CMouseTool::OnMouseMove(POINT) {}

void CMouseTool::OnButtonDown(POINT) {}

void CMouseTool::OnButtonUp(POINT) {}

void CMouseTool::Draw(CDC&) {}

bool CMouseTool::Activate()
{
    if (m_view == nullptr)
        return false;
    m_active = true;
    return true;
}
