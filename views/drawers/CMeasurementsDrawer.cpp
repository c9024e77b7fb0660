#include "views/drawers/CMeasurementsDrawer.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ViewTypes.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "workspace/neighbours/Measurements.h"

#include <array>

namespace views {

bool CMeasurementsDrawer::ShowsMeasurements(std::uint32_t viewType)
{
    static constexpr std::array kTypes{frames::ViewType::Image, frames::ViewType::Section,
                                       frames::ViewType::CurvedReformation, frames::ViewType::CprTransversal};
    for (const frames::ViewType type : kTypes)
        if (frames::HasViewTypeBits(viewType, type))
            return true;
    return false;
}

bool CMeasurementsDrawer::Attach(CBaseView* view)
{
    if (view == nullptr || ::IsWindow(view->m_hWnd) == FALSE || !ShowsMeasurements(view->GetViewType()))
        return false;
    // Stored directly: starting hidden lets go of nothing.
    m_visible = Settings::GetMeasurementsVisibile(view->GetFrame(), Settings::TouchMode::OwnKeys) ? TRUE : FALSE;
    return CDrawer::Attach(view);
}

void CMeasurementsDrawer::Draw(CDC* dc)
{
    if (m_view == nullptr || dc == nullptr || !IsVisible() || !ShowsMeasurements(m_view->GetViewType()))
        return;
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = services.GetMeasurementManager())
        services.DrawForView(*manager, *m_view, *dc);
}

void CMeasurementsDrawer::SetVisible(bool visible)
{
    if (!visible && m_view != nullptr) {
        if (const Global_C* global = Global_C::Existing())
            if (state::Measurements* measurements = global->GetMeasurements())
                measurements->ForEachLinkedMeasurement(m_view);
        workspace::GetMeasurementServices().ShowValueRatioOnView(*m_view);
    }
    CDrawer::SetVisible(visible);
}

}
