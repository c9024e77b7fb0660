#include "frames/neighbours/MeasurementObjects.h"

#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

namespace {

class MeasurementObjectStandIn final : public MeasurementObjectServices {
public:
    int GetKind(CMeasurement&) override { return 0; }
    void RunUnderContainerLock(CMeasurement&, const std::function<void()>& work) override { work(); }
    bool HasAllGroupImageLists(CMeasurement&) override { return false; }
    std::vector<std::string> GetReferencedUIDs(CMeasurement&) override { return {}; }
    int GetGroupCount(CMeasurement&) override { return 0; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetGroupSeries(CMeasurement&, int) override { return nullptr; }
    utility::intrusive_ptr<Study_C> GetStudy(CMeasurement&) override { return nullptr; }
    bool IsVisibleInView(CMeasurement&, CBaseView&) override { return false; }
    bool ShowInView(CMeasurement&, CMultipleViewPane&, CBaseView&) override { return false; }
};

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
