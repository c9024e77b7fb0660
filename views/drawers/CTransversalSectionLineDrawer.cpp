#include "views/drawers/CTransversalSectionLineDrawer.h"

namespace views {

CTransversalSectionLineDrawer::~CTransversalSectionLineDrawer() = default;

bool CTransversalSectionLineDrawer::Attach(CBaseView*)
{
    return false;
}

void CTransversalSectionLineDrawer::Draw(CDC*) {}

HFONT CTransversalSectionLineDrawer::GetLabelFont(bool)
{
    return nullptr;
}

void CTransversalSectionLineDrawer::DrawLabel(CDC&, POINT, const std::wstring&, COLORREF, bool) {}

}
