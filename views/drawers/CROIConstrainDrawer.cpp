/*
 * Paints the segmentation tool's constraint by delegation: the drawer holds no geometry of its
 * own, and at each paint asks the measurement services whether the view's tool is ready there
 * before it lets them draw.
 */
#include "views/drawers/CROIConstrainDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/neighbours/Measurements.h"

namespace views {

namespace {

constexpr std::initializer_list<frames::ViewType> kConstraintViewTypes{
    frames::ViewType::Image, frames::ViewType::Section, frames::ViewType::CprTransversal};

}

bool CROIConstrainDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kConstraintViewTypes))
        return false;
    return CDrawer::Attach(view);
}

void CROIConstrainDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr)
        return;
    // A view without the tool paints nothing; the null test comes first because the services take
    // the tool itself.
    CMouseTool* tool = m_view->GetRoiSegmentationTool();
    MeasurementServices& services = GetMeasurementServices();
    if (tool != nullptr && services.IsRoiSegmentationToolReadyOn(tool, *m_view))
        services.DrawRoiSegmentationConstraint(tool, *dc);
}
}
