// The active measurement as the measurement commands see it.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/roles/IFrameView.h"

std::shared_ptr<CMeasurement> CMainFrame::GetActiveMeasurement()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return nullptr;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager == nullptr)
        return nullptr;
    // The magnifier draws the measurements of its host, whose number the manager stores.
    IFrameView* host = view->GetFrameHostView();
    return tools.GetActiveMeasurementOf(*manager, host != nullptr ? *host : *view);
}

bool CMainFrame::IsActiveMeasurementLocked()
{
    const std::shared_ptr<CMeasurement> measurement = GetActiveMeasurement();
    return measurement != nullptr && GetMeasurementManagerServices().IsLocked(*measurement);
}
