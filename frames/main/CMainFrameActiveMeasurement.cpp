// The active measurement as the measurement commands see it.
#include "frames/main/CMainFrame.h"

std::shared_ptr<CMeasurement> CMainFrame::GetActiveMeasurement()
{
    return nullptr;
}

bool CMainFrame::IsActiveMeasurementLocked()
{
    return false;
}
