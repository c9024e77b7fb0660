/*
 * Answers the frames' requests by passing them to the measurement manager, turning frame views
 * into base views or view keys on the way. Questions about the current edit are answered from a
 * snapshot of the manager's edit state, in which a selected measurement and a working copy
 * together tell what is going on. Measurements handed out from there become shared handles that
 * hold a counted reference of their own. Requests about a study start from a series and do
 * nothing, or answer false, when no study is found for it.
 */
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/BaseViewCast.h"

#include <cstdint>
#include <utility>

namespace {

// A counted measurement as the frames hold it: the handle keeps one reference, which its deleter
// releases, so the measurement outlives its removal from the store while the handle lives.
std::shared_ptr<CMeasurement> ToHandle(utility::intrusive_ptr<CMeasurement> measurement)
{
    if (!measurement)
        return nullptr;
    // The reference moves from the intrusive pointer to the handle without a change of the count,
    // so the deleter's single release balances it. If shared_ptr cannot allocate its control block
    // it runs the deleter itself, and the reference is not lost.
    CMeasurement* held = measurement.detach();
    return std::shared_ptr<CMeasurement>(held, [](CMeasurement* released) { intrusive_ptr_release(released); });
}

// A nested view takes part in an edit under its host's key.
std::int32_t KeyOf(IFrameView& view)
{
    // A view without a host is its own host, so a nested view and the view around it yield the
    // same key and see the same edit.
    IFrameView* host = view.GetFrameHostView();
    return CMeasurementManager::ViewKeyOf(views::BaseViewOf(host != nullptr ? host : &view));
}

// The filter for callers that have none, since the store's AnyOf asks for a filter as well as a
// test.
bool AnyMeasurement(CMeasurement&)
{
    return true;
}

// The study of the studies model that holds the series; null for none.
const Study_C* StudyOf(const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                       utility::intrusive_ptr<odm::IStudy>& held)
{
    if (!series)
        return nullptr;
    // The raw pointer returned below is kept alive by `held` alone, so the caller must keep `held`
    // for as long as it uses the study. The cast gives null both for a series without a study and
    // for a study of another class.
    held = series->GetStudy();
    return dynamic_cast<const Study_C*>(held.get());
}

// The view the calling thread's frame shows as active; null without a frame or an active view.
CBaseView* ActiveViewOfThread()
{
    // The cast passes a null frame through as null, so one check covers a thread without a frame
    // and a frame of another class.
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? views::BaseViewOf(frame->GetActiveView()) : nullptr;
}
}

CMeasurementManager* MeasurementManagerFrameServices::GetMeasurementManager()
{
    return CMeasurementManager::FromState();
}

bool MeasurementManagerFrameServices::IsCreatingInView(CMeasurementManager& manager, IFrameView& view)
{
    const CMeasurementManager::EditState::Snapshot edit = manager.GetEditState().ReadFor(KeyOf(view));
    // A working copy alone means a new measurement is being made. With a selected measurement
    // beside it, a stored one is being changed, which does not count as creating; without a
    // working copy nothing is being made.
    return edit.workingCopy && !edit.selected;
}

int MeasurementManagerFrameServices::GetCurrentTool(CMeasurementManager& manager)
{
    return manager.GetMeasurementType();
}

bool MeasurementManagerFrameServices::AnyOf(MeasurementContainer& container, const MeasurementPredicate& predicate)
{
    // The store takes the test first and the filter second, the reverse of the order in the
    // overload below.
    return container.AnyOf(predicate, AnyMeasurement);
}

bool MeasurementManagerFrameServices::AnyOf(MeasurementContainer& container, const MeasurementPredicate& filter,
                                            const MeasurementPredicate& predicate)
{
    // An empty filter lets every measurement through and is never called. A given one is asked
    // first, so the predicate sees only measurements that passed it.
    if (!filter)
        return container.AnyOf(predicate, AnyMeasurement);
    return container.AnyOf(predicate, filter);
}

std::shared_ptr<CMeasurement> MeasurementManagerFrameServices::GetSelectedMeasurementOf(int imageNumber)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return nullptr;
    // With nothing selected under this key the handle is null, the same answer as without a
    // manager.
    return ToHandle(manager->GetEditState().ReadFor(imageNumber).selected);
}

bool MeasurementManagerFrameServices::IsLocked(CMeasurement& measurement)
{
    // The lock flag is read under the mutex of the store that holds the measurement, so it cannot
    // be read in the middle of a change made under that mutex.
    return Measurement::WithMeasurementLocked(measurement, [](CMeasurement& held) { return held.IsLocked(); });
}

void MeasurementManagerFrameServices::ReleaseLinkedMeasurementViews(CMeasurementManager& manager)
{
    manager.ForEachLinkedMeasurement(nullptr);
}

std::shared_ptr<CMeasurement> MeasurementManagerFrameServices::GetActiveMeasurementOf(CMeasurementManager& manager,
                                                                                      IFrameView& view)
{
    // Not const, so that the chosen reference can be moved out of the snapshot into the handle.
    CMeasurementManager::EditState::Snapshot edit =
        manager.GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(views::BaseViewOf(&view)));
    // The stored measurement while one is edited, so that what the frame deletes or locks is the
    // one the store holds; the new measurement while one is being made.
    return ToHandle(edit.selected ? std::move(edit.selected) : std::move(edit.workingCopy));
}

bool MeasurementManagerFrameServices::HasViewMeasurements(CMeasurementManager& manager, IFrameView& view)
{
    return manager.HasMeasurementsOnView(views::BaseViewOf(view));
}

bool MeasurementManagerFrameServices::HasSeriesMeasurements(CMeasurementManager& manager,
                                                            const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // The series is tested first, so a null one answers false and the manager is not asked.
    return series && manager.HasMeasurementsReferencing(series.get());
}

bool MeasurementManagerFrameServices::HasStudyMeasurements(CMeasurementManager& manager,
                                                           const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // Declared outside the call so that the study behind `owner` lives until the manager has
    // answered.
    utility::intrusive_ptr<odm::IStudy> held;
    const Study_C* owner = StudyOf(series, held);
    return owner != nullptr && manager.HasMeasurementsOfStudy(owner);
}

std::size_t MeasurementManagerFrameServices::GetMeasurementCount(CMeasurementManager& manager)
{
    return manager.GetContainer().Size();
}

MeasurementContainer* MeasurementManagerFrameServices::GetMeasurementContainer(CMeasurementManager& manager)
{
    // The manager keeps ownership; the pointer refers to its own store, not to a copy, and is good
    // only as long as the manager is.
    return &manager.GetContainer();
}

void MeasurementManagerFrameServices::DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc)
{
    manager.DrawMeasurements(dc, views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::SelectMeasurement(CMeasurementManager& manager, CMeasurement& measurement)
{
    // The current measurement is ended before the new selection is set, so that the ending applies
    // to the old edit and not to the measurement selected below.
    manager.EndCurrentMeasurement(nullptr, false);
    // The edit state gets a counted pointer made from the reference, so the selection holds the
    // measurement by itself. The key comes from the active view of the calling thread's frame, so
    // the same call made on another thread can select on another view.
    manager.GetEditState().SetSelected(CMeasurementManager::ViewKeyOf(ActiveViewOfThread()),
                                       CMeasurementManager::MeasurementPtr(&measurement), 0);
    // Sent last, so that a receiver that reads the edit state finds the new selection.
    NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
}

void MeasurementManagerFrameServices::EndCurrentMeasurement(CMeasurementManager& manager, IFrameView* view)
{
    manager.EndCurrentMeasurement(views::BaseViewOf(view), false);
}

void MeasurementManagerFrameServices::DeleteMeasurement(CMeasurementManager& manager, CMeasurement& measurement)
{
    manager.DeleteMeasurement(&measurement);
}

void MeasurementManagerFrameServices::ToggleValueSwitch(CMeasurementManager& manager, IFrameView& view, int index)
{
    manager.ToggleSelectedValueShown(views::BaseViewOf(&view), index);
}

void MeasurementManagerFrameServices::ToggleProfileWindow(CMeasurementManager& manager, IFrameView& view)
{
    manager.ToggleProfileWindow(views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::SetActiveColor(CMeasurementManager& manager, IFrameView& view, COLORREF colour)
{
    manager.SetSelectedColour(views::BaseViewOf(&view), colour);
}

void MeasurementManagerFrameServices::SetActiveFont(CMeasurementManager& manager, IFrameView& view,
                                                    const LOGFONTW& font)
{
    manager.SetSelectedFont(views::BaseViewOf(&view), font);
}

void MeasurementManagerFrameServices::EndCurrentUnlessHit(CMeasurementManager& manager, IFrameView& view, POINT point)
{
    manager.EndCurrentUnlessHit(point, views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::InvalidateLinkedValues(CMeasurementManager& manager)
{
    manager.InvalidateLinkedValues();
}

void MeasurementManagerFrameServices::UpdateCursorState(CMeasurementManager& manager, IFrameView& view)
{
    manager.UpdateCursorState(views::BaseViewOf(&view), true);
}

void MeasurementManagerFrameServices::RelinkMeasurements(CMeasurementManager& manager)
{
    manager.RelinkMeasurements();
}

void MeasurementManagerFrameServices::ClearViewMeasurements(CMeasurementManager& manager, IFrameView& view)
{
    manager.ClearViewImageMeasurements(views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::ClearSeriesMeasurements(CMeasurementManager& manager,
                                                              const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // A null series clears nothing; it does not stand for all series.
    if (series)
        manager.ClearSeriesMeasurements(series.get());
}

void MeasurementManagerFrameServices::ClearStudyMeasurements(CMeasurementManager& manager,
                                                             const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    // Holds the study through the whole clearing, even if the series lets go of it meanwhile.
    utility::intrusive_ptr<odm::IStudy> held;
    if (const Study_C* study = StudyOf(series, held))
        manager.ClearStudyMeasurements(study);
}

void MeasurementManagerFrameServices::ClearAllMeasurements(CMeasurementManager& manager)
{
    manager.ClearAllMeasurements();
}

bool MeasurementManagerFrameServices::ToggleActiveLock(CMeasurementManager& manager, IFrameView& view)
{
    return manager.ToggleSelectedLock(views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::UnlockAll(CMeasurementManager& manager)
{
    manager.UnlockAll();
}

void MeasurementManagerFrameServices::KeepActiveSettings(CMeasurementManager& manager, IFrameView& view, bool all)
{
    manager.ApplySettingsToOthers(views::BaseViewOf(&view), all);
}

void MeasurementManagerFrameServices::ApplyCalibration(CMeasurementManager& manager, IFrameView& view, bool wholeSeries)
{
    manager.ApplyCalibration(wholeSeries, views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::AddCTRToView(CMeasurementManager& manager, IFrameView& view)
{
    // The frame refreshes its bars and redraws the view whatever the answer.
    static_cast<void>(manager.AddCTRMeasurement(views::BaseViewOf(&view)));
}

void MeasurementManagerFrameServices::ResetToolForView(CMeasurementManager& manager, IFrameView& view)
{
    manager.ResetToolForView(views::BaseViewOf(&view));
}

void MeasurementManagerFrameServices::SetMeasurementType(CMeasurementManager& manager, int type)
{
    // Sets what GetCurrentTool reads. The type belongs to the manager as a whole, so no view is
    // passed.
    manager.SetMeasurementType(type);
}
