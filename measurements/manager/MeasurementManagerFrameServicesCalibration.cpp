/*
 * Runs the calibration dialog modally on the application state's manager; without a manager it
 * returns before any dialog is built.
 */
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/manager/CMeasurementCalibrationDlg.h"
#include "measurements/manager/CMeasurementManager.h"

void MeasurementManagerFrameServices::RunCalibrationDialog()
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return;
    CMeasurementCalibrationDlg dialog(*manager);
    dialog.DoModal();
}
