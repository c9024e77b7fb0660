#include "views/drawers/CReferenceLineDrawer.h"

#include "views/base/CBaseView.h"
#include "views/drawers/CCutLinesDrawer.h"

namespace views {

bool CReferenceLineDrawer::Attach(CBaseView* view)
{
    if (view == nullptr || ::IsWindow(view->m_hWnd) == FALSE ||
        !CCutLinesDrawer::TakesCrossReferenceLines(view->GetViewType()))
        return false;
    return CDrawer::Attach(view);
}

void CReferenceLineDrawer::Draw(CDC* /*dc*/) {}

bool CReferenceLineDrawer::ClipLineToBox(const zolib::Line3&, const std::vector<zolib::Point3>&, zolib::Point3&,
                                         zolib::Point3&)
{
    return false;
}

bool CReferenceLineDrawer::FindSource(Source&)
{
    return false;
}

void CReferenceLineDrawer::DrawImageItems(CDC&, std::vector<ReferenceItem>&, CBitmapView&,
                                          const odm::CorrelationBase_C*)
{
}

void CReferenceLineDrawer::DrawSectionItems(CDC&, std::vector<ReferenceItem>&, CBitmapView&,
                                            const std::vector<zolib::Point3>&)
{
}

bool CReferenceLineDrawer::DrawReferenceLine(CDC&, const ReferenceItem&)
{
    return false;
}

}
