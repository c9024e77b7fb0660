/*
 * Holds the one slot through which callers reach the measurement services: Set fills it, Get reads
 * it, and Override puts borrowed answers in front for a while.
 */
#include "frames/neighbours/MeasurementObjects.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

// Defined here because the header only forward-declares the series class, which the returned
// pointer may need complete.
utility::intrusive_ptr<odm::SeriesBase_C> MeasurementObjectStandIn::GetGroupSeries(CMeasurement&, int)
{
    return nullptr;
}

utility::intrusive_ptr<Study_C> MeasurementObjectStandIn::GetStudy(CMeasurement&)
{
    return nullptr;
}

namespace {

constinit app::ServiceSlot<MeasurementObjectServices, MeasurementObjectStandIn> g_measurementObjectSlot;

}

void SetMeasurementObjectServices(std::unique_ptr<MeasurementObjectServices> services)
{
    g_measurementObjectSlot.Set(std::move(services));
}

MeasurementObjectServices& GetMeasurementObjectServices()
{
    return g_measurementObjectSlot.Get();
}

app::ServiceOverride<MeasurementObjectServices> OverrideMeasurementObjectServices(MeasurementObjectServices& services)
{
    return g_measurementObjectSlot.Override(services);
}
