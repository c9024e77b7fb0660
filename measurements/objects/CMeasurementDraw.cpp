// How a measurement draws itself with its value label.
#include "measurements/objects/CMeasurement.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "views/base/CBaseView.h"

HRESULT CMeasurement::Draw(CDC&, CBaseView*, std::int32_t)
{
    return 0;
}

void CMeasurement::DrawExtra(CDC&, CBaseView*, std::int32_t) {}

void CMeasurement::DrawEditMarks(CDC&, CBaseView*, std::int32_t) {}
