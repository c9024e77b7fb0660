#include "frames/neighbours/MeasurementObjects.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> MeasurementObjectStandIn::GetGroupSeries(CMeasurement&, int)
{
    return nullptr;
}

utility::intrusive_ptr<Study_C> MeasurementObjectStandIn::GetStudy(CMeasurement&)
{
    return nullptr;
}

namespace {

frames::ServiceSlot<MeasurementObjectServices, MeasurementObjectStandIn>& MeasurementObjectSlot()
{
    static frames::ServiceSlot<MeasurementObjectServices, MeasurementObjectStandIn> slot;
    return slot;
}

}

void SetMeasurementObjectServices(std::unique_ptr<MeasurementObjectServices> services)
{
    MeasurementObjectSlot().Set(std::move(services));
}

MeasurementObjectServices& GetMeasurementObjectServices()
{
    return MeasurementObjectSlot().Get();
}
