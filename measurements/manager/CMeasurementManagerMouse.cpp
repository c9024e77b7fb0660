// Creating and editing measurements with the mouse: the press, the step after it, picking and
// dragging, the hit tests and the hover step of the cursor update.
//
// Every step reads the edit record for the asking view only, keeps the counted references it read
// and runs the measurement operations after the manager's lock is let go; a stored measurement is
// cloned under the mutex of its store.
#include "measurements/manager/CMeasurementManager.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "core/geometry/FreemanCode.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementReleaseCodes.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/ViewKindSettings.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Sections.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Snapshot = CMeasurementManager::EditState::Snapshot;
using MeasurementPtr = CMeasurementManager::MeasurementPtr;

// Set only while a measurement is drawn (as the selected one, as its working copy): never part of
// the hit state a pick stores.
constexpr std::int32_t kNotStoredOnPick =
    measurements::kHitCreating | CMeasurementManager::kDrawSelected | CMeasurementManager::kDrawWorkingCopy;

// The action codes of the views on which a mouse move picks measurements instead of dragging one:
// no tool, and the shutter tools, whose own handles lie elsewhere.
bool IsPickingAction(int code, std::int32_t toolType)
{
    // Not their drag codes (one above): a move there without a working copy ends the edit just as well.
    switch (code) {
    case 0:
    case frames::VM_SHUTTER_RECTANGLE:
    case frames::VM_SHUTTER_ELLIPSE:
    case frames::VM_SHUTTER_HI:
        return true;
    case frames::VM_MEASURE:
        return toolType == frames::VALUE_RATIO;
    default:
        return false;
    }
}

bool IsSingleShot()
{
    return Settings::GetSingleShotMeasurements();
}

// What a press answers when the new measurement asks for its label text next.
std::uint32_t LabelWanted()
{
    return CMeasurementManager::kButtonWantsLabel + (IsSingleShot() ? CMeasurementManager::kButtonFinished : 0);
}

// The study that owns what the view's context shows now: its shown series, or, for a context
// that names none, the series of its current image. Null without a context or a study of either.
utility::intrusive_ptr<Study_C> OwnerShownIn(CBaseView* view)
{
    CViewContext* context = view != nullptr ? view->GetViewContext() : nullptr;
    if (context == nullptr)
        return nullptr;
    utility::intrusive_ptr<odm::Series> shown = context->GetShownObject(true);
    if (!shown) {
        if (const utility::intrusive_ptr<odm::Image> image = context->GetCurrentImage())
            shown = image->GetSeries();
    }
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(shown);
    return series ? utility::dynamic_pointer_cast<Study_C>(series->GetStudy()) : nullptr;
}

// The outline of an area as its points stand.
std::vector<zolib::Point2> OutlineOf(const CMeasurement& area)
{
    std::vector<zolib::Point2> points;
    points.reserve(static_cast<std::size_t>(std::max(area.GetPointCount(), 0)));
    for (std::int32_t index = 0; index < area.GetPointCount(); ++index)
        points.push_back(area.GetPointAt(index));
    return points;
}

// A box made by pressing at one corner and releasing at the other; the box kind answers whether
// it is one.
bool IsDraggedBox(const CMeasurement& measurement)
{
    const auto* box = dynamic_cast<const CMeasurement2DRectangle*>(&measurement);
    return box != nullptr && box->TakesCornerOnRelease();
}

bool IsToolOfTable(std::int32_t type)
{
    switch (type) {
    case frames::ANGLE:
    case frames::DISTANCE:
    case frames::MARKER:
    case frames::ELLIPSE_MARKER:
    case frames::TEXT:
    case frames::RECTANGLE:
    case frames::ELLIPSE:
    case frames::PROFILE:
    case frames::PROBE:
    case frames::COBB:
    case frames::RATIO:
    case frames::ELLIPSE_RATIO:
    case frames::RECTANGLE_RATIO:
        return true;
    default:
        return false;
    }
}

} // namespace

CMeasurementManager::MeasurementPtr CMeasurementManager::CloneUnlessLocked(CMeasurement& stored, CBaseView* view,
                                                                           bool withGraphWindow)
{
    MeasurementPtr copy;
    Measurement::WithMeasurementLocked(stored, [&](CMeasurement& held) {
        if (held.IsLocked())
            return;
        held.Clone(copy);
        auto* profile = dynamic_cast<CMeasurementDensityProfile*>(&held);
        auto* copiedProfile = dynamic_cast<CMeasurementDensityProfile*>(copy.get());
        if (withGraphWindow && profile != nullptr && copiedProfile != nullptr)
            profile->MoveGraphWindowsOfView(*copiedProfile, view);
    });
    return copy;
}

void CMeasurementManager::OnButtonDown(std::uint32_t& result, POINT point, CBaseView* view, bool labelEditorOpen)
{
    const std::int32_t key = ViewKeyOf(view);
    const LabelView::PressPointScope press(view, point);
    result = [&]() -> std::uint32_t {
        const Snapshot before = m_editState.ReadFor(key);
        // A selected measurement gets its working copy at the press; a locked one gets none, and
        // the press does nothing else.
        if (before.selected && !before.workingCopy) {
            MeasurementPtr copy = CloneUnlessLocked(*before.selected, view, true);
            if (!copy)
                return kButtonDone;
            m_editState.SetWorkingCopy(key, std::move(copy), before.hitState);
        }

        const Snapshot edit = m_editState.ReadFor(key);
        if (edit.selected && edit.workingCopy) {
            if (!edit.workingCopy->IsLocked() && !labelEditorOpen)
                edit.workingCopy->HitTestChanged(point, view, edit.hitState);
            return kButtonDone;
        }

        if (GetMeasurementType() == frames::AREA) {
            BeginDensityArea(point, view);
            return kButtonDone;
        }

        // What is left of an edit with a working copy is a creation.
        if (edit.workingCopy) {
            if (const std::optional<std::uint32_t> taken = PressWhileCreating(point, view, edit))
                return *taken;
        }
        return StartMeasurement(view);
    }();
    if (result != kButtonDone)
        Notify(static_cast<std::uint32_t>(NotificationCode::MeasuredValuesChanged));
}

std::optional<std::uint32_t> CMeasurementManager::PressWhileCreating(POINT point, CBaseView* view,
                                                                     const EditState::Snapshot& edit)
{
    std::int32_t hit = edit.hitState;
    const bool asksLabel = (hit & measurements::kHitCreatingLabel) == measurements::kHitCreatingLabel;
    // The label text comes next: the click is not the measurement's.
    if (asksLabel)
        return kButtonNothingDone;
    // A click the measurement refuses starts a new one where it was made.
    if (edit.workingCopy->AddPointOnClick(point, view, hit) < 1)
        return std::nullopt;
    m_editState.UpdateHitState(ViewKeyOf(view), hit, EditState::kCopyChanged);
    if ((hit & measurements::kHitCreating) == 0) {
        CommitWorkingCopy(view, false, true, false);
        return kButtonFinished;
    }
    // A point taken while more are wanted leaves the view nothing to do.
    return (hit & measurements::kHitLabel) != 0 ? LabelWanted() : kButtonNothingDone;
}

std::uint32_t CMeasurementManager::StartMeasurement(CBaseView* view)
{
    EndCurrentMeasurement(nullptr, false);
    const utility::intrusive_ptr<Study_C> owner = OwnerShownIn(view);
    if (!owner)
        return kButtonNothingDone;
    MeasurementPtr made = CreateMeasurementOfType(GetMeasurementType(), owner);
    if (!made)
        return kButtonNothingDone;
    const std::int32_t flags = made->BeginCreation(view);
    // What the record held goes after the lock: its destruction is a measurement operation.
    MeasurementPtr released;
    {
        std::lock_guard guard(m_editState.GetLock());
        m_editState.viewKey = ViewKeyOf(view);
        released = std::exchange(m_editState.workingCopy, made);
        m_editState.hitState = flags;
        m_editState.modified = EditState::kCopyChanged;
    }
    if ((flags & measurements::kHitCreating) == 0) {
        CommitWorkingCopy(view, false, true, false);
        return kButtonFinished;
    }
    return (flags & measurements::kHitLabel) != 0 ? LabelWanted() : kButtonDone;
}

void CMeasurementManager::BeginDensityArea(POINT, CBaseView* view)
{
    const utility::intrusive_ptr<Study_C> owner = OwnerShownIn(view);
    if (!owner)
        return;
    const std::int32_t key = ViewKeyOf(view);
    // A press while the view still holds a working copy only ends that edit.
    if (m_editState.ReadFor(key).workingCopy) {
        EndCurrentMeasurement(view, false);
        return;
    }
    EndCurrentMeasurement(view, false);
    MeasurementPtr area(new CMeasurementDensityArea(owner));
    const std::int32_t flags = area->BeginCreation(view);
    m_editState.SetWorkingCopy(key, std::move(area), flags);
}

void CMeasurementManager::OnMouseMove(POINT point, CBaseView* view)
{
    const std::int32_t key = ViewKeyOf(view);
    const Snapshot edit = m_editState.ReadFor(key);
    std::int32_t bits = 0;
    if (edit.workingCopy && !edit.selected) {
        CMeasurement& creating = *edit.workingCopy;
        // A box is made by pressing at one corner and releasing at the other: the release puts
        // the second corner down, which ends the creation. No click adds a corner to a box.
        if (std::int32_t hit = edit.hitState;
            (hit & measurements::kHitCreating) != 0 && IsDraggedBox(creating) && creating.GetPointCount() == 1) {
            // A corner the box refuses (the view no longer shows its image) leaves a box of one
            // corner, which could be neither drawn nor picked: it is dropped.
            if (creating.AddPointAtScreen(point, view, hit) < 0 || creating.GetPointCount() != 2) {
                EndCurrentMeasurement(view, false);
                return;
            }
            m_editState.UpdateHitState(key, hit, EditState::kCopyChanged);
            // Painted while it is still the working copy, the box would be drawn as one being
            // made, which empties its value label; the store's notification paints it stored.
            if ((hit & measurements::kHitCreating) == 0)
                CommitWorkingCopy(view, false, true, true);
            // Otherwise it waits for its text (a marker), with the hit state it answered.
            return;
        }
        creating.GetHitFlags(bits, view, edit.hitState);
        m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);
        auto* area = dynamic_cast<CMeasurementDensityArea*>(&creating);
        if (area != nullptr && (bits & measurements::kReleaseUnite) != 0)
            MergeDrawnArea(*area, view, true);
        else if (area != nullptr && (bits & measurements::kReleaseSubtract) != 0)
            MergeDrawnArea(*area, view, false);
        else if ((bits & measurements::kReleaseStore) != 0)
            CommitWorkingCopy(view, false, true, false);
    } else {
        if (edit.workingCopy && edit.selected) {
            edit.workingCopy->GetHitFlags(bits, view, edit.hitState);
            m_editState.UpdateHitState(key, edit.hitState, 0);
            if ((bits & measurements::kReleaseStore) != 0)
                CommitWorkingCopy(view, true, true, false);
            bits |= measurements::kReleaseNotify;
        }
        measurements::ValueRatioServices& valueRatio = measurements::GetValueRatioServices();
        const MeasurementPtr selected = m_editState.ReadFor(key).selected;
        if (selected && valueRatio.IsCollecting()) {
            valueRatio.AddRegion(*selected, view);
            if (!valueRatio.IsCollecting())
                bits |= measurements::kReleaseResetTool;
        }
        valueRatio.UpdateValueRatioTip(view, selected.get());
    }
    ApplyMouseResult(bits, view);
    if (bits != 0 && edit.hitState != 0 && (edit.hitState & measurements::kHitLabel) == 0)
        Notify(static_cast<std::uint32_t>(NotificationCode::MeasuredValuesChanged));
}

bool CMeasurementManager::MergeDrawnArea(CMeasurement& area, CBaseView* view, bool add)
{
    auto* drawn = dynamic_cast<CMeasurementDensityArea*>(&area);
    if (drawn == nullptr)
        return false;
    zolib::FreemanCode outline;
    if (!drawn->GetRegionChainCode(view, outline, m_editState.HitStateOf(area)))
        return false;
    const MeasurementPtr target = m_container.FindFirst(
        [&](CMeasurement& stored) {
            auto* other = dynamic_cast<CMeasurementDensityArea*>(&stored);
            return other != nullptr && other != drawn && stored.GetVisiblePoints(view, 0) > 0 &&
                   other->CanCombineWith(view, outline, 0);
        },
        Measurement::Linked());
    if (!target)
        return false;
    // The drawn area is dropped; the area it meets is edited through a copy.
    m_editState.Clear();
    m_editState.SetSelected(ViewKeyOf(view), target, 0);
    const bool changed = ModifySelectedMeasurement(view, [&](CMeasurement& copy) {
        auto* edited = dynamic_cast<CMeasurementDensityArea*>(&copy);
        if (edited == nullptr)
            return false;
        // The area's own answer is false also after a change, so the change is read from its
        // outline: a copy that changed is the one stored in place of the area.
        const std::vector<zolib::Point2> before = OutlineOf(*edited);
        if (add)
            (void)edited->UniteWith(outline, view, 0);
        else
            (void)edited->SubtractRegion(outline, view, 0);
        return OutlineOf(*edited) != before;
    });
    // Nothing was stored, so nothing else repaints the views the dropped outline was drawn on.
    if (!changed)
        Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    return true;
}

bool CMeasurementManager::PickOrDrag(POINT point, CBaseView* view, bool& changed)
{
    changed = false;
    if (view == nullptr || LabelView::IsPrintCell(view) ||
        !Settings::GetMeasurementsVisibile(nullptr, Settings::TouchMode::AsMainFrame))
        return false;
    if (view->GetHostView() != nullptr && !Settings::GetMammoShowMeasurementsInMagnifier())
        return false;

    const std::int32_t key = ViewKeyOf(view);
    // A section line taken by the mouse wins over the measurement selected under it.
    if (views::GetSectionServices().IsSectionLineHighlighted() && m_editState.ReadFor(key).selected) {
        EndCurrentMeasurement(nullptr, false);
        changed = true;
        return false;
    }
    auto* imageView = dynamic_cast<CImageView*>(view);
    if ((imageView != nullptr && imageView->IsBusy()) || LabelView::IsLabelEntryOpen(view))
        return false;

    const std::int32_t toolType = GetMeasurementType();
    measurements::ValueRatioServices& valueRatio = measurements::GetValueRatioServices();
    if (IsPickingAction(view->GetActionCode(0, point), toolType)) {
        const Snapshot before = m_editState.ReadFor(key);
        // The walk starts from no edit: neither a working copy to skip nor a hit state to show.
        EndCurrentMeasurement(nullptr, false);
        bool result = false;
        m_container.AnyOf(
            [&](CMeasurement& measurement) {
                if (valueRatio.IsCollecting() && !valueRatio.AcceptsMeasurement(measurement))
                    return result = false;
                if (measurement.GetVisiblePoints(view, 0) <= 0)
                    return false;
                std::int32_t hit = 0;
                bool hoverChanged = false;
                result = measurement.HitTest(point, view, hoverChanged, hit);
                if (hit != 0)
                    m_editState.SetSelected(key, MeasurementPtr(&measurement), hit & ~kNotStoredOnPick);
                changed = changed || hoverChanged;
                return result;
            },
            Measurement::Linked());
        const Snapshot after = m_editState.ReadFor(key);
        if (after.selected != before.selected || after.hitState != before.hitState)
            changed = true;
        valueRatio.UpdateValueRatioTip(view, after.selected.get());
        return result;
    }

    const Snapshot edit = m_editState.ReadFor(key);
    if (!edit.workingCopy) {
        EndCurrentMeasurement(nullptr, false);
        return false;
    }
    if (toolType == frames::VALUE_RATIO || edit.workingCopy->IsLocked())
        return false;
    std::int32_t hit = edit.hitState;
    const bool dragged = edit.workingCopy->Drag(point, view, hit);
    m_editState.UpdateHitState(key, hit, EditState::kCopyChanged);
    return dragged;
}

bool CMeasurementManager::HitTestAll(POINT point, CBaseView* view, bool& changed)
{
    changed = false;
    // The store holds no working copy: of the edit, only the selected measurement is met, with the
    // edit's hit state.
    const Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    measurements::ValueRatioServices& valueRatio = measurements::GetValueRatioServices();
    return m_container.AnyOf(
        [&](CMeasurement& measurement) {
            if (valueRatio.IsCollecting() && !valueRatio.AcceptsMeasurement(measurement))
                return false;
            std::int32_t hit = &measurement == edit.selected.get() ? edit.hitState : 0;
            if (measurement.GetVisiblePoints(view, hit) <= 0)
                return false;
            bool hoverChanged = false;
            const bool result = measurement.HitTest(point, view, hoverChanged, hit);
            changed = changed || hoverChanged;
            return result;
        },
        Measurement::Linked());
}

CMeasurementManager::MeasurementPtr CMeasurementManager::HoverAll(POINT point, CBaseView* view)
{
    if (view == nullptr)
        return nullptr;
    const std::int32_t key = ViewKeyOf(view);
    const Snapshot edit = m_editState.ReadFor(key);
    const bool creating = edit.workingCopy && !edit.selected;
    const bool hovering = !creating && view->GetActionCode(0, point) == 0;
    std::int32_t editHit = edit.hitState;
    MeasurementPtr hovered;
    // The store holds no working copy: of the edit, only the selected measurement is met.
    m_container.ForEach(
        [&](CMeasurement& measurement) {
            const bool own = &measurement == edit.selected.get();
            if (hovering && !hovered) {
                std::int32_t hit = own ? editHit : 0;
                bool hoverChanged = false;
                if (measurement.GetVisiblePoints(view, hit) != -1 &&
                    measurement.HitTest(point, view, hoverChanged, hit))
                    hovered = MeasurementPtr(&measurement);
                if (own) {
                    editHit = hit;
                    m_editState.UpdateHitState(key, hit, 0);
                }
            }
            measurement.OnViewUpdated(view, own ? editHit : 0);
        },
        Measurement::Linked());
    // The window calls wait until the store's mutex is let go: the cursor they ask for reads the
    // store again.
    if (hovered) {
        view->Invalidate();
        CBaseView::RefreshCursorOfViewUnderMouse();
    }
    return hovered;
}

CMeasurementManager::MeasurementPtr CMeasurementManager::CreateMeasurementOfType(std::int32_t type,
                                                                                 utility::intrusive_ptr<Study_C> owner)
{
    if (!IsToolOfTable(type))
        return nullptr;
    MeasurementPtr made =
        measurements::CreateStoredMeasurement(CMeasurement::GetStoredTypeName(type), std::move(owner));
    // A type whose kind registered no class is answered with a placeholder, or with another kind.
    if (!made || dynamic_cast<CMeasurementUnknown*>(made.get()) != nullptr || made->GetType() != type)
        return nullptr;
    return made;
}
