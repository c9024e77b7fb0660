#include "measurements/manager/MeasurementManagerFrameServices.h"

void MeasurementManagerFrameServices::RunCalibrationDialog() {}
