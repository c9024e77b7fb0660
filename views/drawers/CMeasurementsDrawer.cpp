/*
 * Links a view's overlay switch to the measurement manager, which does the actual painting. Attach
 * takes the starting visibility from the frame's setting, Draw forwards the view and DC while the
 * drawer is visible, and SetVisible releases what is tied to the view before it hides.
 */
#include "views/drawers/CMeasurementsDrawer.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ViewTypes.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerViewTypes.h"
#include "workspace/neighbours/Measurements.h"

namespace views {

namespace {

// Measurements lie on image, section, curved-reformation and CPR transversal views.
constexpr std::initializer_list<frames::ViewType> kMeasurementViewTypes{
    frames::ViewType::Image, frames::ViewType::Section, frames::ViewType::CurvedReformation,
    frames::ViewType::CprTransversal};

}

bool CMeasurementsDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kMeasurementViewTypes))
        return false;
    // Stored directly: starting hidden lets go of nothing.
    m_visible = Settings::GetMeasurementsVisibile(view->GetFrame(), Settings::TouchMode::OwnKeys) ? TRUE : FALSE;
    return CDrawer::Attach(view);
}

void CMeasurementsDrawer::Draw(CDC* dc)
{
    // The view type is tested again at each paint, not only when attaching.
    if (m_view == nullptr || dc == nullptr || !IsVisible() ||
        !IsOfViewTypes(m_view->GetViewType(), kMeasurementViewTypes))
        return;
    MeasurementManagerServices& services = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = services.GetMeasurementManager())
        services.DrawForView(*manager, *m_view, *dc);
}

void CMeasurementsDrawer::SetVisible(bool visible)
{
    // This runs only when hiding, and before the base class changes the flag.
    if (!visible && m_view != nullptr) {
        // Existing state is looked up, and without it the linked measurements are skipped, but the
        // value ratio is still updated.
        if (const Global_C* global = Global_C::Existing())
            if (state::Measurements* measurements = global->GetMeasurements())
                measurements->ForEachLinkedMeasurement(m_view);
        workspace::GetMeasurementServices().ShowValueRatioOnView(*m_view);
    }
    CDrawer::SetVisible(visible);
}

}
