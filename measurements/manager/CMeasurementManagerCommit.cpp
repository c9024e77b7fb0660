// The end of a change made with the mouse: the working copy stored or dropped, the edit ended,
// the answers of a measurement's step applied, the tool reset and the hit state let go.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementReleaseCodes.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/base/CBaseView.h"

#include <mutex>

namespace {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

// Bits of the hit state the reset of a view keeps: the measurement is still being made, or is
// still the working copy of the selection.
constexpr std::int32_t kHitStateKeptOnReset = measurements::kHitCreating | CMeasurementManager::kDrawWorkingCopy;

// The graph windows of a density profile go from one object of a profile to the other (the
// stored profile and its working copy), under the stored one's store mutex; other kinds have
// none.
void MoveGraphWindows(CMeasurement& from, CMeasurement& to, CMeasurement& stored)
{
    auto* source = dynamic_cast<CMeasurementDensityProfile*>(&from);
    auto* target = dynamic_cast<CMeasurementDensityProfile*>(&to);
    if (source == nullptr || target == nullptr)
        return;
    Measurement::WithMeasurementLocked(stored, [&](CMeasurement&) {
        source->MoveAllGraphWindows(*target);
        return true;
    });
}

} // namespace

void CMeasurementManager::CommitWorkingCopy(CBaseView* view, bool keepSelected, bool replaceInList, bool noRedraw)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    const MeasurementPtr& stored = edit.selected;
    const MeasurementPtr& copy = edit.workingCopy;

    if (!copy || (stored && (edit.modified & EditState::kCopyChanged) == 0)) {
        // Nothing changed: the stored measurement stays as it is. Without keepSelected the end of
        // the edit hands the graph windows back.
        if (keepSelected) {
            if (copy && stored) {
                MoveGraphWindows(*copy, *stored, *stored);
                m_editState.SetWorkingCopy(key, nullptr, edit.hitState);
            }
            return;
        }
        EndCurrentMeasurement(view, false);
        return;
    }

    // The view shows the stored measurement at once, before the store's notifications make the
    // other views paint.
    if (!noRedraw && view != nullptr && ::IsWindow(view->GetSafeHwnd()) != FALSE)
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

    if (!stored) {
        AddMeasurement(copy);
    } else {
        MoveGraphWindows(*stored, *copy, *stored);
        bool replaced = false;
        if (replaceInList) {
            // The edited measurement goes to the end of the list: drawn last, it lies on top. The
            // removal and the addition lock the store one after the other; a walk in between
            // misses the measurement for that moment only.
            replaced = m_container.Remove(stored.get(), Measurement::Matches::FirstOnly);
            if (replaced) {
                AddMeasurement(copy);
                measurements::GetValueRatioServices().ReplaceRegionMeasurement(*stored, *copy);
            }
        } else {
            m_container.ReplaceEach([&](CMeasurement& measurement) -> MeasurementPtr {
                if (&measurement != stored.get())
                    return nullptr;
                replaced = true;
                return copy;
            });
        }
        if (!replaced) {
            // The measurement left the store while its copy was changed: storing the copy would
            // bring back what was deleted, or store it twice. The copy is dropped with the edit,
            // and the views repaint without it.
            EndCurrentMeasurement(view, false);
            Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
            return;
        }
    }

    if (!keepSelected) {
        EndCurrentMeasurement(view, true);
    } else {
        // Declared before the guard: the old selection is released after the lock is let go.
        MeasurementPtr replacedSelection;
        std::lock_guard guard(m_editState.GetLock());
        if (m_editState.viewKey != 0 && m_editState.viewKey == key) {
            replacedSelection = std::move(m_editState.selected);
            m_editState.selected = std::move(m_editState.workingCopy);
        }
    }
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
}

bool CMeasurementManager::EndCurrentMeasurement(CBaseView* view, bool committed)
{
    const std::int32_t key = ViewKeyOf(view);
    MeasurementPtr stored;
    MeasurementPtr copy;
    {
        std::lock_guard guard(m_editState.GetLock());
        // An edit of another view goes on: its working copy keeps what it holds.
        if (view != nullptr && (m_editState.viewKey == 0 || m_editState.viewKey != key))
            return false;
        stored = m_editState.selected;
        if (stored)
            copy = m_editState.workingCopy;
    }
    // A copy dropped unstored gives the graph windows it took back to the stored profile.
    if (stored && copy && !committed)
        MoveGraphWindows(*copy, *stored, *stored);

    if (view != nullptr)
        return m_editState.ClearFor(key);
    if (!m_editState.Clear())
        return false;
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    return true;
}

void CMeasurementManager::EndCurrentUnlessHit(POINT point, CBaseView* view)
{
    if (!IsWorkingCopyHit(point, view))
        EndCurrentMeasurement(nullptr, false);
}

bool CMeasurementManager::IsWorkingCopyHit(POINT point, CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (!edit.selected || !edit.workingCopy)
        return false;
    if (edit.workingCopy->HitTestPoint(point, view, edit.hitState) != -1)
        return true;
    return edit.workingCopy->HitTestLabel(point, view, edit.hitState).first != nullptr;
}

void CMeasurementManager::ApplyMouseResult(std::int32_t bits, CBaseView* view)
{
    if ((bits & measurements::kReleaseEndEditing) != 0)
        EndCurrentMeasurement(view, false);
    if ((bits & measurements::kReleaseResetTool) != 0)
        ResetToolForView(view);
    if ((bits & measurements::kReleaseNotify) != 0)
        Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
}

void CMeasurementManager::ResetToolForView(CBaseView* view)
{
    if (view == nullptr)
        return;
    // Without single-shot measuring the tool stays for the next measurement.
    if (!view->ResetMeasurementAction())
        return;
    SetMeasurementType(frames::NONE);

    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (!edit.selected || !edit.workingCopy || !edit.workingCopy->IsLocked())
        return;
    POINT cursor{0, 0};
    if (::GetCursorPos(&cursor) == FALSE || ::IsWindow(view->GetSafeHwnd()) == FALSE)
        return;
    view->ScreenToClient(&cursor);
    if (!IsWorkingCopyHit(cursor, view))
        EndCurrentMeasurement(view, false);
}

void CMeasurementManager::ResetHitState(CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (edit.selected) {
        Measurement::WithMeasurementLocked(*edit.selected, [&](CMeasurement& selected) {
            std::lock_guard guard(m_editState.GetLock());
            if (m_editState.selected.get() == &selected || m_editState.workingCopy.get() == &selected)
                m_editState.hitState &= kHitStateKeptOnReset;
            return true;
        });
        if (view != nullptr && ::IsWindow(view->GetSafeHwnd()) != FALSE)
            view->Invalidate(FALSE);
    }
    measurements::GetValueRatioServices().HideValueRatioTip(view);
}
