// Keeping the selected measurement's display settings: for the other measurements of its type,
// or of every type, and as the defaults of the next ones.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "settings/ViewKindSettings.h"

#include <optional>

namespace {

void StoreTypeDefaults(std::int32_t type, const CMeasurementSettings& settings, const Settings::IFrameWindow* frame)
{
    static_cast<void>(Settings::SetMeasurementColor(type, settings.GetColorForView(nullptr), frame));
    static_cast<void>(Settings::SetMeasurementFont(type, settings.GetFont(), frame));
    static_cast<void>(Settings::SetMeasurementStatisticsVisibility(type, settings.GetSwitches(), frame));
}

}

void CMeasurementManager::ApplySettingsToOthers(CBaseView* view, bool allTypes)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (!edit.selected)
        return;
    std::optional<CMeasurementSettings> kept;
    Measurement::WithMeasurementLocked(*edit.selected,
                                       [&kept](CMeasurement& selected) { kept.emplace(selected.GetSettings()); });
    const CMeasurementSettings& settings = *kept;

    m_container.ReplaceEach([&](const CMeasurement& measurement) -> MeasurementPtr {
        if (!allTypes && measurement.GetType() != settings.GetType())
            return nullptr;
        MeasurementPtr copy;
        measurement.Clone(copy);
        if (!copy)
            return nullptr;
        copy->SetColor(settings.GetColorForView(nullptr));
        copy->SetLabelFont(settings.GetFont());
        copy->SetValueSwitches(settings.GetSwitches());
        // A clone the view does not show is left to the next view that draws it: the switches
        // marked its label outdated, and its values need that view.
        if (copy->GetVisiblePoints(view, 0) > 0) {
            copy->RecomputeValues(view, 0);
            copy->UpdateValueLabel(view, 0);
        }
        measurements::GetValueRatioServices().ReplaceRegionMeasurement(measurement, *copy);
        return copy;
    });

    const Settings::IFrameWindow* frame = MeasurementSettingsFrameOf(view);
    if (allTypes) {
        // The kinds a user draws and the unknown kind; not the ratio kinds, which keep their own.
        for (std::int32_t type = frames::ANGLE; type <= frames::UNKNOWN; ++type)
            StoreTypeDefaults(type, settings, frame);
    } else {
        StoreTypeDefaults(settings.GetType(), settings, frame);
    }

    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    EndCurrentMeasurement(nullptr, false);
}
