#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/BaseViewCast.h"

namespace {

// A counted measurement as the frames hold it: the handle keeps one reference, which its deleter
// releases, so the measurement outlives its removal from the store while the handle lives.
std::shared_ptr<CMeasurement> ToHandle(utility::intrusive_ptr<CMeasurement> measurement)
{
    if (!measurement)
        return nullptr;
    CMeasurement* held = measurement.detach();
    return std::shared_ptr<CMeasurement>(held, [](CMeasurement* released) { intrusive_ptr_release(released); });
}

// A nested view takes part in an edit under its host's key.
std::int32_t KeyOf(IFrameView& view)
{
    IFrameView* host = view.GetFrameHostView();
    return CMeasurementManager::ViewKeyOf(views::BaseViewOf(host != nullptr ? host : &view));
}

bool AnyMeasurement(CMeasurement&)
{
    return true;
}

}

CMeasurementManager* MeasurementManagerFrameServices::GetMeasurementManager()
{
    return CMeasurementManager::FromState();
}

bool MeasurementManagerFrameServices::IsCreatingInView(CMeasurementManager& manager, IFrameView& view)
{
    const CMeasurementManager::EditState::Snapshot edit = manager.GetEditState().ReadFor(KeyOf(view));
    return edit.workingCopy && !edit.selected;
}

int MeasurementManagerFrameServices::GetCurrentTool(CMeasurementManager& manager)
{
    return manager.GetMeasurementType();
}

bool MeasurementManagerFrameServices::AnyOf(MeasurementContainer& container, const MeasurementPredicate& predicate)
{
    return container.AnyOf(predicate, AnyMeasurement);
}

bool MeasurementManagerFrameServices::AnyOf(MeasurementContainer& container, const MeasurementPredicate& filter,
                                            const MeasurementPredicate& predicate)
{
    if (!filter)
        return container.AnyOf(predicate, AnyMeasurement);
    return container.AnyOf(predicate, filter);
}

std::shared_ptr<CMeasurement> MeasurementManagerFrameServices::GetSelectedMeasurementOf(int imageNumber)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return nullptr;
    return ToHandle(manager->GetEditState().ReadFor(imageNumber).selected);
}

bool MeasurementManagerFrameServices::IsLocked(CMeasurement& measurement)
{
    return Measurement::WithMeasurementLocked(measurement, [](CMeasurement& held) { return held.IsLocked(); });
}

void MeasurementManagerFrameServices::ReleaseLinkedMeasurementViews(CMeasurementManager& manager)
{
    manager.ForEachLinkedMeasurement(nullptr);
}

std::shared_ptr<CMeasurement> MeasurementManagerFrameServices::GetActiveMeasurementOf(CMeasurementManager& manager,
                                                                                      IFrameView& view)
{
    return ToHandle(manager.GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(views::BaseViewOf(&view))).selected);
}

bool MeasurementManagerFrameServices::HasViewMeasurements(CMeasurementManager& manager, IFrameView& view)
{
    return manager.HasMeasurementsOnView(views::BaseViewOf(view));
}

bool MeasurementManagerFrameServices::HasSeriesMeasurements(CMeasurementManager& manager,
                                                            const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    return series && manager.HasMeasurementsReferencing(series.get());
}

bool MeasurementManagerFrameServices::HasStudyMeasurements(CMeasurementManager& manager,
                                                           const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series)
        return false;
    const utility::intrusive_ptr<odm::IStudy> study = series->GetStudy();
    const auto* owner = dynamic_cast<const Study_C*>(study.get());
    return owner != nullptr && manager.HasMeasurementsOfStudy(owner);
}

std::size_t MeasurementManagerFrameServices::GetMeasurementCount(CMeasurementManager& manager)
{
    return manager.GetContainer().Size();
}

MeasurementContainer* MeasurementManagerFrameServices::GetMeasurementContainer(CMeasurementManager& manager)
{
    return &manager.GetContainer();
}

void MeasurementManagerFrameServices::DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc)
{
    manager.DrawMeasurements(dc, views::BaseViewOf(&view));
}
