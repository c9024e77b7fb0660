/*
 * Holds the manager's lifetime, its clearing on behalf of the application state, and the adding
 * and removing of stored measurements. The public removals differ only in their criterion:
 * RemoveMatching takes the matches out of the store, updates the value ratio and then sends the
 * notifications. The edit record is separate from the store, so the clearing methods drop the edit
 * first and then remove what is stored. Handlers are connected in StartHandlers and disconnected
 * in the destructor.
 */
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"

#include <utility>

// The handler ignores which study is closing: with no view given, EndCurrentMeasurement ends the
// edit whichever view owns it. It does not run until StartHandlers connects it.
CMeasurementManager::CMeasurementManager()
    : m_beforeCloseStudy([this](const std::string&) { EndCurrentMeasurement(); }),
      m_toolType(frames::NONE),
      m_editState(m_lock)
{
}

CMeasurementManager::~CMeasurementManager()
{
    // The measurements go with their notifications while the store still exists; then no
    // handler of the manager may run any more.
    ClearAllMeasurements();
    UnsubscribeAll();
}

CMeasurementManager* CMeasurementManager::FromState()
{
    Global_C* global = Global_C::Existing();
    if (global == nullptr)
        return nullptr;
    // Also null when the state's member is some other implementation of the interface, so callers
    // must test the result.
    return dynamic_cast<CMeasurementManager*>(global->GetMeasurements());
}

std::int32_t CMeasurementManager::ViewKeyOf(const CBaseView* view)
{
    // 0 doubles as the record's mark for no edit, so a null view never matches an edit.
    return view != nullptr ? view->GetSerialNumber() : 0;
}

void CMeasurementManager::Notify(std::uint32_t code)
{
    NotificationManagerHolder::Get().Send(code);
}

// --- The state's member ------------------------------------------------------------------------------

void CMeasurementManager::StartHandlers()
{
    Connect(m_beforeCloseStudy, Global_C::Instance().BeforeCloseStudy);
}

void CMeasurementManager::ClearAll()
{
    ClearAllMeasurements();
}

void CMeasurementManager::ClearStudy(const std::string& studyInstanceUid, bool /*closing*/)
{
    // The study may already be out of the open studies: it is known by its UID, through the
    // series of the edit and the study that owns each measurement.
    ClearEditOnSeries([&](const odm::SeriesBase_C& series) {
        // A series without a study does not match, and its edit is kept.
        const utility::intrusive_ptr<odm::IStudy> study = series.GetStudy();
        return study && study->GetStudyInstanceUID() == studyInstanceUid;
    });
    RemoveMatching(
        [&](const CMeasurement& measurement) {
            const utility::intrusive_ptr<Study_C>& owner = measurement.GetOwner();
            return owner && owner->GetStudyInstanceUID() == studyInstanceUid;
        },
        Measurement::Matches::All);
}

// Each pass of the closing loop takes out one measurement and sends its own notifications. With
// three matches the loop body runs three times and a fourth search, finding nothing, ends it.
void CMeasurementManager::ClearSeries(const odm::Series* series)
{
    if (series == nullptr)
        return;
    // The series is being destroyed: it is only compared, with the series each group holds.
    const auto isDying = [series](const odm::SeriesBase_C& held) {
        return static_cast<const odm::Series*>(&held) == series;
    };
    ClearEditOnSeries(isDying);
    // Every group is tested, not just the first: a measurement with groups on series A and B goes
    // when either of them is destroyed.
    const auto onSeries = [&isDying](const CMeasurement& measurement) {
        for (std::int32_t group = 0; group < measurement.GetGroupCount(); ++group) {
            const utility::intrusive_ptr<odm::SeriesBase_C> held = measurement.GetGroupSeries(group);
            if (held && isDying(*held))
                return true;
        }
        return false;
    };
    // One measurement per pass, as the series command clears them.
    while (RemoveMatching(onSeries, Measurement::Matches::FirstOnly)) {
    }
}

void CMeasurementManager::ForEachLinkedMeasurement(CBaseView* view)
{
    m_container.ForEach([view](CMeasurement& measurement) { measurement.OnLinkedViewUpdate(view, 0); },
                        Measurement::Linked());
}

void CMeasurementManager::UpdateDensityProfiles(CBaseView* view)
{
    m_container.ForEach(
        [view](CMeasurement& measurement) {
            if (auto* profile = dynamic_cast<CMeasurementDensityProfile*>(&measurement))
                profile->RefreshView(view, 0);
        },
        Measurement::Linked());
}

// --- Adding and removing --------------------------------------------------------------------------

void CMeasurementManager::AddMeasurement(MeasurementPtr measurement)
{
    if (!measurement)
        return;
    // The store changes before the notification goes out, so a receiver that reads the list finds
    // the new measurement. The pointer is moved from and must not be used afterwards.
    m_container.Add(std::move(measurement));
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementListChanged));
}

// The common path of all removals. However many measurements one call takes out, it sends one pair
// of notifications, and none when nothing matched.
template <class Criterion>
bool CMeasurementManager::RemoveMatching(Criterion&& criterion, Measurement::Matches matches)
{
    // Released at the end, outside the store's mutex; one nobody else holds is destroyed then.
    MeasurementList removed;
    if (!m_container.RemoveIf(std::forward<Criterion>(criterion), removed, matches))
        return false;

    // This comes after the removal, so the candidates are looked for among the measurements that
    // remain. While VALUE_RATIO is the tool, the ratio starts again if enough are left and
    // otherwise drops its incomplete state.
    measurements::ValueRatioServices& valueRatio = measurements::GetValueRatioServices();
    if (m_toolType.load() == frames::VALUE_RATIO) {
        if (valueRatio.HasValueRatioCandidates(*this))
            valueRatio.Restart();
        else
            valueRatio.ResetIncomplete();
    }
    // Done whatever the tool is, since a ratio may still refer to a removed region. The list still
    // holds a reference to each measurement, so all of them are alive during these calls.
    for (const MeasurementPtr& measurement : removed)
        valueRatio.OnRegionRemoved(*measurement);

    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementListChanged));
    return true;
}

bool CMeasurementManager::RemoveMeasurementsOnImage(const odm::Image* image, std::int32_t frame,
                                                    Measurement::Matches matches)
{
    // One visible point is enough: a measurement that lies only partly on the image is removed
    // whole.
    return RemoveMatching(
        [image, frame](CMeasurement& measurement) { return measurement.GetVisiblePointsOnImage(image, frame, 0) >= 1; },
        matches);
}

bool CMeasurementManager::RemoveMeasurementsOfContext(std::int32_t contextId, Measurement::Matches matches)
{
    return RemoveMatching(
        [contextId](const CMeasurement& measurement) { return measurement.GetTransversalId() == contextId; }, matches);
}

bool CMeasurementManager::RemoveMeasurementsOfStudy(const Study_C* study, Measurement::Matches matches)
{
    // Compares the study object, where ClearStudy compares the UID. A null study therefore matches
    // the measurements that have no owner.
    return RemoveMatching([study](const CMeasurement& measurement) { return measurement.GetOwner().get() == study; },
                          matches);
}

bool CMeasurementManager::RemoveMeasurement(const CMeasurement* measurement, Measurement::Matches matches)
{
    // Matches by address, so a clone with the same UID does not count. The pointer is never
    // dereferenced here, and null matches nothing.
    return RemoveMatching([measurement](const CMeasurement& stored) { return &stored == measurement; }, matches);
}

bool CMeasurementManager::RemoveAllMeasurements(Measurement::Matches matches)
{
    return RemoveMatching([](const CMeasurement&) { return true; }, matches);
}

bool CMeasurementManager::RemoveMeasurementsOnSection(const ISection* section, Measurement::Matches matches)
{
    return RemoveMatching(
        [section](CMeasurement& measurement) { return measurement.GetVisiblePointsOnSection(section, 0.0, 0) >= 1; },
        matches);
}

bool CMeasurementManager::RemoveMeasurementsReferencing(const odm::SeriesBase_C* series, Measurement::Matches matches)
{
    return RemoveMatching([series](CMeasurement& measurement) { return measurement.IsOnSeries(series); }, matches);
}

void CMeasurementManager::ClearAllMeasurements()
{
    // Clear has released the manager's lock by the time the removal takes the store's mutex, which
    // keeps to the permitted lock order.
    const bool editDropped = m_editState.Clear();
    // The removal is the left operand, so it runs even without an edit. It sends
    // MeasurementsChanged itself when it removes something: an edit plus three stored measurements
    // gives that code once, an edit with an empty store gives it from here, and neither gives
    // none.
    if (!RemoveAllMeasurements(Measurement::Matches::All) && editDropped)
        Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
}

