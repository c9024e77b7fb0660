#include "views/drawers/CCutLinesDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"

namespace views {

CCutLinesDrawer::CCutLinesDrawer() = default;

CCutLinesDrawer::~CCutLinesDrawer() = default;

bool CCutLinesDrawer::TakesCrossReferenceLines(std::uint32_t viewType)
{
    return frames::HasViewTypeBits(viewType, frames::ViewType::Image) ||
           frames::HasViewTypeBits(viewType, frames::ViewType::Section);
}

bool CCutLinesDrawer::Attach(CBaseView* view)
{
    if (view == nullptr || ::IsWindow(view->m_hWnd) == FALSE || !TakesCrossReferenceLines(view->GetViewType()))
        return false;
    return CDrawer::Attach(view);
}

void CCutLinesDrawer::Draw(CDC* /*dc*/) {}

void CCutLinesDrawer::DrawSeriesCutLines(CDC&, odm::SeriesBase_C*, const zolib::Plane&, CBaseView*,
                                         const odm::CorrelationBase_C*)
{
}

bool CCutLinesDrawer::DrawCutLine(CDC&, const CutLine&, int)
{
    return false;
}

void CCutLinesDrawer::DrawLabelAtA(CDC&, const CutLine&, int) {}

void CCutLinesDrawer::DrawLabelAtB(CDC&, const CutLine&, int) {}

CCutLinesDrawer::LineStyle CCutLinesDrawer::GetLineStyle(int)
{
    return {};
}

}
