// A bitmap view's reactions to a key held alone, which the keyboard hook of the view's thread
// announces: Ctrl and Shift change how some tools act, so their cursors are asked again; Escape
// ends the measurement being drawn.
#include "views/bitmap/CBitmapView.h"

#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "views/neighbours/Measurements.h"

void CBitmapView::OnCtrlAlone(UINT_PTR, UINT_PTR)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    const bool selected = IsSelectedInPane();
    const bool changesWithCtrl = (selected && ((code >= frames::VM_MEASURE && code <= frames::VM_ACTIVE_ROI_SNAKE) ||
                                               code == frames::VM_ROI_BRUSH || code == frames::VM_ACTIVE_ROI_BRUSH)) ||
                                 code == frames::VM_QUANTITATIV_FREEHAND ||
                                 code == frames::VM_ACTIVE_QUANTITATIV_FREEHAND || code == frames::VM_CPR_ADD_POINT ||
                                 code == frames::VM_ACTIVE_CPR_ADD_POINT;
    if (changesWithCtrl)
        RefreshCursorWhenUnderMouse();
    if (selected && code == frames::VM_ACTIVE_PROBE && views::GetMeasurementServices().IsProbeToolActive(*this))
        views::GetMeasurementServices().RetrackProbeTooltip(*this);
}

void CBitmapView::OnShiftAlone(UINT_PTR, UINT_PTR)
{
    RefreshToolCursor(0, m_lastMousePoint);
}

void CBitmapView::OnEscapeAlone(UINT_PTR, UINT_PTR)
{
    // The keyboard repeats a held key: only the first Escape acts until it is released.
    if (m_escapeAloneHeld)
        return;
    m_escapeAloneHeld = true;

    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = measurements.GetMeasurementManager()) {
        // The manager knows the measurement's view by the view's serial number.
        const std::shared_ptr<CMeasurement> active = measurements.GetActiveMeasurementOf(*manager, *this);
        if (active != nullptr && !measurements.IsLocked(*active)) {
            if (EndMeasurementInView()) {
                ResetMeasurementAction();
                Invalidate();
            }
        } else if (active != nullptr) {
            ResetMeasurementAction();
            measurements.EndCurrentMeasurement(*manager, nullptr);
        } else if (views::GetMeasurementServices().IsValueRatioActive()) {
            measurements.ResetToolForView(*manager, *this);
        }
    }
    CancelPolygonEdit();
}

void CBitmapView::OnEscapeAloneEnded(UINT_PTR, UINT_PTR)
{
    m_escapeAloneHeld = false;
}
