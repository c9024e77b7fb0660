// The cursor the manager gives a view and the label a view edits in place.
#include "measurements/manager/CMeasurementManager.h"

#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCursors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputFunctions.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"

namespace {

// The cursors of the interface-language module the manager shows itself.
constexpr UINT kActionInProgressCursor = 976;
constexpr UINT kAreaAddCursor = 481;
constexpr UINT kAreaCutCursor = 482;
constexpr UINT kAreaCursor = 1260;
constexpr UINT kLockedMeasurementCursor = 10346;

HCURSOR LanguageCursor(UINT id)
{
    return measurements::LoadMeasurementCursor(AfxGetResourceHandle(), id);
}

HCURSOR Arrow()
{
    return ::LoadCursorW(nullptr, IDC_ARROW);
}

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the value
// negative; the low toggle bit does not count here.
bool IsKeyDown(int key)
{
    return ::GetKeyState(key) < 0;
}

// The cursor of the tool when no measurement is selected on the view.
HCURSOR ToolCursor(std::int32_t toolType)
{
    switch (toolType) {
    case frames::AREA:
        // Control is asked before Shift, so with both held the add cursor shows.
        if (IsKeyDown(VK_CONTROL))
            return LanguageCursor(kAreaAddCursor);
        return LanguageCursor(IsKeyDown(VK_SHIFT) ? kAreaCutCursor : kAreaCursor);
    case frames::CTR:
    case frames::UNKNOWN:
    case frames::NONE:
    case frames::INTERVAL:
        return nullptr;
    case frames::VALUE_RATIO:
        return Arrow();
    default:
        return toolType >= 0 && toolType <= frames::RECTANGLE_RATIO ? LanguageCursor(measurements::kPointHoverCursor)
                                                                    : nullptr;
    }
}

} // namespace

// The checks run from the strongest to the weakest: hidden measurements, an open label entry, a
// selected measurement, then the tool. Null means the manager has no cursor to give for this view.
HCURSOR CMeasurementManager::GetCursor(CBaseView* view)
{
    if (view == nullptr || !Settings::GetMeasurementsVisibile(nullptr, Settings::TouchMode::AsMainFrame))
        return nullptr;
    if (LabelView::IsLabelEntryOpen(view))
        return Arrow();

    POINT cursor{0, 0};
    (void)LabelView::GetCursorInClient(view, cursor);
    const int code = view->GetActionCode(0, cursor);
    const std::int32_t toolType = GetMeasurementType();
    // The snapshot's counted reference keeps the selected measurement alive through the locked
    // call below, even if the edit ends meanwhile.
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (edit.selected) {
        if (toolType == frames::VALUE_RATIO)
            return Arrow();
        const HINSTANCE module = AfxGetResourceHandle();
        // Lock state and cursor are read under one hold of the store's lock. A locked measurement
        // shows its own cursor during a drag and the arrow otherwise; an unlocked one chooses for
        // itself.
        return Measurement::WithMeasurementLocked(*edit.selected, [&](CMeasurement& selected) -> HCURSOR {
            if (code == frames::VM_ACTIVE_MEASURE)
                return selected.IsLocked() ? LanguageCursor(kLockedMeasurementCursor)
                                           : selected.GetHoverCursor(view, module, edit.hitState);
            return selected.IsLocked() ? Arrow() : selected.GetMoveCursor(view, module, edit.hitState);
        });
    }
    if (code == frames::VM_MEASURE && view->IsActionInProgress())
        return LanguageCursor(kActionInProgressCursor);
    // The tool cursor appears only under the two measuring actions; with another action, a chosen
    // tool still gives null.
    if (code != frames::VM_MEASURE && code != frames::VM_ACTIVE_MEASURE)
        return nullptr;
    return ToolCursor(toolType);
}

// Not a plain query: a selected measurement without a working copy gets one here, and it stays in
// the edit even when the label has no anchor and the answer is false. The three outputs are
// written only on success.
bool CMeasurementManager::GetEditableLabel(CBaseView* view, zolib::Point2& origin, std::wstring& text,
                                           std::int32_t& type)
{
    const std::int32_t key = ViewKeyOf(view);
    EditState::Snapshot edit = m_editState.ReadFor(key);
    if (edit.selected && !edit.workingCopy) {
        // A locked measurement keeps its label: it gets no copy to edit.
        MeasurementPtr copy = CloneUnlessLocked(*edit.selected, view, false);
        if (copy) {
            // This resets the change bits, so a commit before OnLabelEdited marks the copy changed
            // stores nothing. The snapshot was read before the copy existed and is brought up to
            // date by hand.
            m_editState.SetWorkingCopy(key, copy, edit.hitState);
            edit.workingCopy = std::move(copy);
        }
    }
    if (!edit.workingCopy)
        return false;
    zolib::Point3 anchor;
    if (!edit.workingCopy->GetLabelAnchor(view, anchor, edit.hitState))
        return false;
    origin = zolib::Point2{anchor.x, anchor.y};
    text = edit.workingCopy->GetLabelText();
    type = edit.workingCopy->GetType();
    return true;
}
