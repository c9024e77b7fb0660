#include "views/drawers/CRulerDrawer.h"

#include "views/base/CBaseView.h"
#include "views/drawers/CCutLinesDrawer.h"

namespace views {

CRulerDrawer::CRulerDrawer() = default;

bool CRulerDrawer::Attach(CBaseView* view)
{
    if (view == nullptr || ::IsWindow(view->m_hWnd) == FALSE ||
        !CCutLinesDrawer::TakesCrossReferenceLines(view->GetViewType()))
        return false;
    return CDrawer::Attach(view);
}

void CRulerDrawer::Draw(CDC*) {}

std::vector<POINT> CRulerDrawer::ComputeTicks(CBaseView*, POINT, POINT)
{
    return {};
}

void CRulerDrawer::DrawTicks(CDC&, const std::vector<POINT>&, POINT, POINT, int, POINT) {}

bool DrawMillimetreScale(CDC&, const RECT&, CBitmapView*, ImageData::Graph*)
{
    return false;
}

void DrawMillimetreTicks(CDC&, const std::vector<POINT>&, POINT, POINT) {}

}
