// Changes to the measurement selected on a view, each made on a working copy that replaces it.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementText.h"

bool CMeasurementManager::ModifySelectedMeasurement(CBaseView* view, const MeasurementChange& change)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    if (!edit.selected)
        return false;

    MeasurementPtr copy = edit.workingCopy;
    if (!copy) {
        // The stored measurement is only ever copied: the change goes to the copy, which takes its
        // place at the commit.
        Measurement::WithMeasurementLocked(*edit.selected, [&copy](CMeasurement& selected) {
            if (CMeasurementText* label = selected.GetHotLabel())
                label->ClearEditStatus();
            selected.Clone(copy);
        });
        if (!copy)
            return false;
        m_editState.SetWorkingCopy(key, copy, edit.hitState);
        // A region of the value ratio follows its copy, so the ratio reads the changed values.
        measurements::GetValueRatioServices().ReplaceRegionMeasurement(*edit.selected, *copy);
    }

    if (!change(*copy))
        return false;
    m_editState.UpdateHitState(key, 0, EditState::kCopyChanged);
    CommitWorkingCopy(view, true, true, false);
    UpdateCursorState(view, false);
    return true;
}

bool CMeasurementManager::ToggleSelectedLock(CBaseView* view)
{
    return ModifySelectedMeasurement(view, ToggleLock);
}

bool CMeasurementManager::ToggleSelectedValueShown(CBaseView* view, std::int32_t index)
{
    return ModifySelectedMeasurement(view, [view, index](CMeasurement& measurement) {
        measurement.SetValueShown(index, !measurement.IsValueShown(index));
        measurement.RecomputeValues(view, 0);
        measurement.UpdateValueLabel(view, 0);
        return true;
    });
}

bool CMeasurementManager::SetSelectedColour(CBaseView* view, COLORREF colour)
{
    return ModifySelectedMeasurement(view, [colour](CMeasurement& measurement) {
        measurement.SetColor(colour);
        return true;
    });
}

bool CMeasurementManager::SetSelectedFont(CBaseView* view, const LOGFONTW& font)
{
    return ModifySelectedMeasurement(view, [&font](CMeasurement& measurement) {
        measurement.SetLabelFont(font);
        return true;
    });
}

bool CMeasurementManager::SetSelectedLength(double length, CBaseView* view)
{
    return ModifySelectedMeasurement(view, [length, view](CMeasurement& measurement) {
        measurement.OnCalibrationChanged(length, view, 0);
        return true;
    });
}
