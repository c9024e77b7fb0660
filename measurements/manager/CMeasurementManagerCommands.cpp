// The tool selection and the clearing and whole-store commands of the measurement manager.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"
#include "views/image/CImageView.h"

#include <mutex>
#include <utility>
#include <vector>

using Measurement::Matches;

CMeasurementManager::MeasurementPtr CMeasurementManager::GetEditedSelection() const
{
    std::lock_guard guard(m_editState.GetLock());
    if (!m_editState.selected)
        return nullptr;
    return m_editState.workingCopy ? m_editState.workingCopy : m_editState.selected;
}

void CMeasurementManager::ClearEditOnSeries(const std::function<bool(const odm::SeriesBase_C& series)>& test)
{
    const MeasurementPtr edited = GetEditedSelection();
    if (!edited)
        return;
    // A working copy is in no store and takes no lock; the selected measurement is the store's.
    const utility::intrusive_ptr<odm::SeriesBase_C> series = Measurement::WithMeasurementLocked(
        *edited, [](const CMeasurement& measurement) { return measurement.GetGroupSeries(0); });
    if (series && test(*series))
        m_editState.Clear();
}

// --- Tool selection ---------------------------------------------------------------------------------

void CMeasurementManager::SetMeasurementType(std::int32_t type)
{
    // Dropping the tool keeps what is being made or changed: only another tool ends it.
    if (type != frames::NONE)
        EndCurrentMeasurement();
    m_toolType.store(type);

    measurements::ValueRatioServices& valueRatio = measurements::GetValueRatioServices();
    if (type == frames::VALUE_RATIO) {
        // A finished ratio is shown in its regions' labels, which the restart empties.
        const bool wasComplete = valueRatio.AreBothRegionsComplete();
        valueRatio.Restart();
        if (wasComplete)
            Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    } else {
        valueRatio.ResetIncomplete();
    }
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementToolChanged));
}

// --- Deleting and clearing --------------------------------------------------------------------------

void CMeasurementManager::DeleteMeasurement(CMeasurement* measurement)
{
    if (measurement == nullptr)
        return;
    bool edited = false;
    {
        std::lock_guard guard(m_editState.GetLock());
        edited = m_editState.workingCopy.get() == measurement || m_editState.selected.get() == measurement;
    }
    // The edit lets go first, so that nothing refers to the measurement once the store drops it.
    if (edited)
        m_editState.Clear();
    RemoveMeasurement(measurement, Matches::All);
}

void CMeasurementManager::ClearSeriesMeasurements(const odm::SeriesBase_C* series)
{
    if (series == nullptr)
        return;
    ClearEditOnSeries([series](const odm::SeriesBase_C& held) { return &held == series; });
    // One measurement per pass, each announced on its own, until a pass finds none.
    while (RemoveMeasurementsReferencing(series, Matches::FirstOnly)) {
    }
}

void CMeasurementManager::ClearStudyMeasurements(const Study_C* study)
{
    if (study == nullptr)
        return;
    const odm::IStudy* asked = study;
    ClearEditOnSeries([asked](const odm::SeriesBase_C& held) { return held.GetStudy().get() == asked; });
    RemoveMeasurementsOfStudy(study, Matches::All);
}

void CMeasurementManager::ClearImageMeasurements(const odm::Image* image, std::int32_t frame)
{
    m_editState.Clear();
    while (RemoveMeasurementsOnImage(image, frame, Matches::FirstOnly)) {
    }
}

void CMeasurementManager::ClearSectionMeasurements(const ISection* section)
{
    m_editState.Clear();
    while (RemoveMeasurementsOnSection(section, Matches::FirstOnly)) {
    }
}

void CMeasurementManager::ClearContextMeasurements(std::int32_t contextId)
{
    // Measurements made outside a view context all carry 0: they are never cleared as a context.
    if (contextId <= 0)
        return;
    m_editState.Clear();
    RemoveMeasurementsOfContext(contextId, Matches::All);
}

void CMeasurementManager::ClearViewImageMeasurements(CBaseView* view)
{
    if (view == nullptr)
        return;
    if (dynamic_cast<CBitmapView*>(view) != nullptr) {
        if (const std::int32_t contextId = view->GetTransversalId(); contextId > 0)
            ClearContextMeasurements(contextId);
    }
    if (const auto* imageView = dynamic_cast<const CImageView*>(view)) {
        if (const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage())
            ClearImageMeasurements(image.get(), imageView->GetCurrentFrame());
    }
    if (const ISection* section = measurements::GetSectionServices().GetSectionOfView(*view))
        ClearSectionMeasurements(section);
}

// --- Whole-store commands ---------------------------------------------------------------------------

void CMeasurementManager::UnlockAll()
{
    // What the edit lets go of is released after the walk, outside both locks.
    std::vector<MeasurementPtr> released;
    // An unlocked measurement is left as the very object it is: whoever holds it still holds the
    // stored one.
    m_container.ReplaceEach([&](const CMeasurement& measurement) -> MeasurementPtr {
        MeasurementPtr copy = MakeUnlockedCopy(measurement);
        if (!copy)
            return nullptr;
        // The edit follows its selected measurement to the clone that takes its place, or it would
        // go on with an object no longer stored. The store's mutex is held; the manager's lock is
        // taken inside it.
        std::lock_guard guard(m_editState.GetLock());
        if (m_editState.selected.get() == &measurement)
            released.push_back(std::exchange(m_editState.selected, copy));
        return copy;
    });
}

void CMeasurementManager::InvalidateLinkedValues()
{
    // Without a view nothing is computed now; the label is marked, so each view that draws the
    // measurement next gives it its values in the new units.
    m_container.ForEach([](CMeasurement& measurement) { measurement.RecomputeValues(nullptr, 0); },
                        Measurement::Linked());
}

// --- The graph windows of density profiles ------------------------------------------------------------

void CMeasurementManager::ToggleProfileWindow(CBaseView* view)
{
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    if (!edit.selected)
        return;
    // The window is toggled on the stored profile. After a press its working copy holds the
    // view's window: the edit ends first, so that the window is back with the stored profile and
    // the toggle closes it rather than opening a second one for the view.
    EndCurrentMeasurement(view);
    Measurement::WithMeasurementLocked(*edit.selected, [&](CMeasurement& measurement) {
        auto* profile = dynamic_cast<CMeasurementDensityProfile*>(&measurement);
        if (profile == nullptr)
            return;
        if (profile->HasProfileForView(view))
            profile->CloseGraphWindows(view);
        else
            (void)profile->OpenGraphWindow(view, edit.hitState);
    });
}

void CMeasurementManager::OnViewDoubleClick(CMeasurement& measurement, CBaseView* view)
{
    if (dynamic_cast<CMeasurementDensityProfile*>(&measurement) == nullptr)
        return;
    const std::int32_t hitState = m_editState.HitStateOf(measurement);
    Measurement::WithMeasurementLocked(measurement, [&](CMeasurement& held) {
        auto& profile = static_cast<CMeasurementDensityProfile&>(held);
        if (!profile.HasProfileForView(view))
            (void)profile.OpenGraphWindow(view, hitState);
        if (CMeasurementDensityProfileWnd* window = profile.FindGraphWindow(view))
            window->BringWindowToTop();
    });
}
