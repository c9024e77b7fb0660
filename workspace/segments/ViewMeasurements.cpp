#include "workspace/segments/ViewMeasurements.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "workspace/services/WorkspaceServices.h"

#include <memory>

ViewMeasurements ViewMeasurements::Of(ISegmentView& view)
{
    const Global_C* global = Global_C::Existing();
    state::Measurements* measurements = global ? global->GetMeasurements() : nullptr;
    if (!measurements)
        return {};
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    CBaseView* baseView = services ? services->AsBaseView(view) : nullptr;
    return baseView ? ViewMeasurements{measurements, baseView} : ViewMeasurements{};
}
