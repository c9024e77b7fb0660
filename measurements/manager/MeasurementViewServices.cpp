/*
 * Answers a view's mouse, cursor and label calls by passing them to the manager of the application
 * state, which is looked up anew in each call and may be null. The class keeps no state here: what
 * a view is editing is read from the manager's edit state as a snapshot under the view's key. A
 * press goes through StartMeasurementAt, hovering and dragging through HoverMeasurements, and the
 * release through MoveActiveMeasurement, whose result can ask the view to open its label entry.
 */
#include "measurements/manager/MeasurementViewServices.h"

#include "core/geometry/Point2.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <cstdint>
#include <string>
#include <utility>

namespace measurements {

namespace {

// Returns the edit state by value, so the fields a caller tests together come from one read.
CMeasurementManager::EditState::Snapshot EditOf(CMeasurementManager& manager, const CBaseView& view)
{
    return manager.GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&view));
}

}

void MeasurementViewServices::OnMouseLeftView(CBaseView& view)
{
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->ResetHitState(&view);
}

void MeasurementViewServices::RedrawMeasurementsOnView(CBaseView& view)
{
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->RedrawOnView(&view);
}

bool MeasurementViewServices::HasActiveMeasurementIn(CBaseView& view)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    // Either one is enough: a working copy being made or changed, or a stored measurement that is
    // merely selected. IsEditingMeasurementIn accepts the working copy alone.
    const CMeasurementManager::EditState::Snapshot edit = EditOf(*manager, view);
    return edit.workingCopy || edit.selected;
}

bool MeasurementViewServices::IsEditingMeasurementIn(CBaseView& view)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    return manager != nullptr && EditOf(*manager, view).workingCopy;
}

bool MeasurementViewServices::HandleMeasurementDoubleClick(CBaseView& view, UINT /*flags*/, POINT /*point*/)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    // Copied out of the temporary snapshot, which is gone after this statement, so the pointer can
    // still be used for the call below.
    const CMeasurementManager::MeasurementPtr selected = EditOf(*manager, view).selected;
    if (!selected || dynamic_cast<CMeasurementDensityProfile*>(selected.get()) == nullptr)
        return false;
    manager->OnViewDoubleClick(*selected, &view);
    return true;
}

HCURSOR MeasurementViewServices::GetMeasurementCursor(CBaseView& view)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    return manager != nullptr ? manager->GetCursor(&view) : nullptr;
}

bool MeasurementViewServices::HitsMeasurement(CBaseView& view, POINT point)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    // HitTestAll needs somewhere to report a hover change; a plain hit query has no use for it and
    // drops it.
    bool changed = false;
    return manager->HitTestAll(point, &view, changed);
}

bool MeasurementViewServices::HoverMeasurements(CBaseView& view, POINT point)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    // The pick step is the hover that selects. The cursor update is not run here: the mask it
    // applies ends the edit, which would end a drag in the middle of it.
    bool changed = false;
    const bool result = manager->PickOrDrag(point, &view, changed);
    // A move that hits nothing can still need a repaint: leaving a highlighted measurement may
    // give result false and changed true, and the answer is true.
    return changed || result;
}

bool MeasurementViewServices::QueryMeasurementLabel(CBaseView& view, double& x, double& y, std::wstring& text,
                                                    int& kind)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return false;
    // The manager fills locals, and the caller's four outputs are written after it succeeds, so on
    // false they keep their former values.
    zolib::Point2 origin{0, 0};
    std::wstring label;
    std::int32_t type = 0;
    if (!manager->GetEditableLabel(&view, origin, label, type))
        return false;
    x = origin.x;
    y = origin.y;
    text = std::move(label);
    kind = type;
    return true;
}

int MeasurementViewServices::SetMeasurementLabel(CBaseView& view, const std::wstring& text)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    return manager != nullptr ? manager->OnLabelEdited(&view, text) : 0;
}

UINT MeasurementViewServices::StartMeasurementAt(CBaseView& view, POINT point, bool labelBoxOpen)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return 0;
    // Preset so that a press the manager leaves unanswered reports that nothing was done.
    std::uint32_t result = CMeasurementManager::kButtonNothingDone;
    manager->OnButtonDown(result, point, &view, labelBoxOpen);
    return result;
}

UINT MeasurementViewServices::MoveActiveMeasurement(CBaseView& view, POINT point)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return 0;
    // Must run before the edit state is read, since this step can change the hit state tested
    // below.
    manager->OnMouseMove(point, &view);
    // A measurement still being made that now waits for its text (a marker whose second corner
    // the release put down) has the view open its label entry.
    const CMeasurementManager::EditState::Snapshot edit =
        manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&view));
    // A working copy without a selected measurement is one still being made. The comparison with
    // the whole mask requires every bit of kHitCreatingLabel; a plain non-zero test would accept a
    // partial match.
    const bool wantsLabel = edit.workingCopy && !edit.selected &&
                            (edit.hitState & measurements::kHitCreatingLabel) == measurements::kHitCreatingLabel;
    return wantsLabel ? kMeasurementWantsLabel : 0;
}

bool MeasurementViewServices::HasPendingMeasurementFor(int viewNumber)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    // The view number serves directly as the edit key, so no view object is needed.
    return manager != nullptr && manager->GetEditState().ReadFor(viewNumber).selected;
}

bool MeasurementViewServices::GetMeasurementTypeAndCount(CMeasurement& measurement, int& type, int& count)
{
    if (CMeasurementManager::FromState() == nullptr)
        return false;
    // The type is read with the measurement locked. The manager is checked just for its presence,
    // and without one both outputs stay untouched.
    type = Measurement::WithMeasurementLocked(measurement, [](CMeasurement& held) { return held.GetType(); });
    count = 0;
    return true;
}

}
