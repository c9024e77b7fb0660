/*
 * Pairs the program's measurements with a view's frame side; the program state is only looked up,
 * and the view is not converted when there are no measurements.
 */
#include "workspace/segments/ViewMeasurements.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "workspace/neighbours/Views.h"

#include <memory>

ViewMeasurements ViewMeasurements::Of(ISegmentView& view)
{
    const Global_C* global = Global_C::Existing();
    state::Measurements* measurements = global ? global->GetMeasurements() : nullptr;
    if (!measurements)
        return {};
    CBaseView* baseView = workspace::GetViewServices().AsBaseView(view);
    return baseView ? ViewMeasurements{measurements, baseView} : ViewMeasurements{};
}
