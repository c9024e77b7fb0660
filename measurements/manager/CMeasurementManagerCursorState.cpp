// The cursor update of a view: the edit's measurement at the cursor and the measurement under it.
#include "measurements/manager/CMeasurementManager.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace {

// The probe's drag keeps the cursor it has.
constexpr int kProbeDragActionCode = 31;

int ActionCodeOf(CBaseView& view)
{
    return view.GetActionCode(0, POINT{0, 0});
}

}

// Setting force lifts only the need for the view to be selected in its pane; a probe drag or
// hidden measurements still stop the update.
void CMeasurementManager::UpdateCursorState(CBaseView* view, bool force)
{
    if (view == nullptr || ActionCodeOf(*view) == kProbeDragActionCode || (!force && !view->IsSelectedInPane()) ||
        !Settings::GetMeasurementsVisibile(view->GetFrame(), Settings::TouchMode::OwnKeys))
        return;

    const std::int32_t key = ViewKeyOf(view);
    EditState::Snapshot edit = m_editState.ReadFor(key);
    // Ending is the default answer: without a working copy, or on a view that runs no step below,
    // the mask keeps this bit.
    std::int32_t mask = measurements::kStepEditEnds;
    if (edit.workingCopy && view->GetTransversalId() <= 0) {
        if (dynamic_cast<CImageView*>(view) != nullptr) {
            mask = UpdateCursorOnImageView(view);
        } else if (frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section)) {
            std::int32_t code = 0;
            edit.workingCopy->OnSectionStep(view, edit.hitState, code);
            mask = code;
        }
        // The step can commit or end the edit through ApplyMouseResult, so the earlier snapshot
        // may name a working copy the record has let go.
        edit = m_editState.ReadFor(key);
    }

    MeasurementPtr hovered;
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor))
        hovered = HoverAll(cursor, view);

    // Both a selection and a copy are needed, so a measurement still being created is not ended
    // here, and one found under the cursor keeps the edit open.
    if ((mask & measurements::kStepEditEnds) != 0 && edit.workingCopy && edit.selected && !hovered) {
        view->ResetMeasurementAction();
        // With no view given, EndCurrentMeasurement clears the edit and sends MeasurementsChanged;
        // with a view it would clear without notifying.
        EndCurrentMeasurement(nullptr, false);
        CBaseView::RefreshCursorOfViewUnderMouse();
    }
}

std::int32_t CMeasurementManager::UpdateCursorOnImageView(CBaseView* view)
{
    if (view == nullptr)
        return measurements::kStepEditEnds;
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    if (!edit.workingCopy)
        return measurements::kStepEditEnds;

    // While the user scrolls onto an image still loading, the view paints now, so that the
    // measurement is asked about what the view shows.
    if (ActionCodeOf(*view) == measurements::kScrollActionCode && view->GetDrawState() == views::kDrawStateLoading)
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    std::int32_t code = 0;
    edit.workingCopy->OnCreationStep(view, edit.hitState, code);
    // Marks the copy as changed, since CommitWorkingCopy stores nothing for a selected measurement
    // without that bit. Once ApplyMouseResult has ended the edit, this write would find no
    // matching key and do nothing.
    m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);
    ApplyMouseResult(code, view);
    return code;
}
