/*
 * Computes flat frame sizes from the interface scale and the border setting.
 */
#include "ui/dialogs/FlatFrameMetrics.h"

#include "platform/mfc/core/CGlobalData.h"
#include "settings/GeneralSwitchSettings.h"

double GetFlatInterfaceScale()
{
    return GetGlobalData().GetInterfaceScale();
}

int GetFlatBorderSize()
{
    // The cast truncates before multiplying: scale 1.5 and border 2 give 2, not 3.
    return static_cast<int>(GetFlatInterfaceScale()) * Settings::GetFlatWindowBorderSize();
}
