#include "studies/NonImageImport.h"

#include "dicom/SopClassUids.h"
#include "objectmodel/OnDemandLoader.h"
#include "studies/CDICOMServices.h"
#include "studies/GlobalState.h"
#include "studies/NonImageSopClasses.h"
#include "studies/OnDemandPriority.h"
#include "studies/OpenStudies.h"
#include "studies/SignedManifest.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <map>
#include <mutex>
#include <utility>

namespace NonImageImport {
namespace {

using LocalStudies::OnDemandLoadStatus;

// The loads queued for key object selections that wait for their data. A request lives only as
// long as its handle, so the handle stays here until the load has ended.
std::mutex g_pendingLock; // Guards g_pending.
std::map<LocalStudies::IDicomObject*, OnDemandLoad::RequestHandle> g_pending;

bool RegisterSelection(Study_C& study, const ObjectPtr& object)
{
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    KeyObjectRegistry* registry = state ? state->GetKeyObjectRegistry() : nullptr;
    if (registry == nullptr)
        return false;
    const utility::intrusive_ptr<kos::ObjectSelection> selection = registry->MakeSelection(object);
    if (!selection)
        return false;
    return registry->RegisterSelection(selection, study, OpenStudies());
}

// Runs on the loader's worker once the selection's load has ended.
void SelectionLoaded(const StudyPtr& study, const ObjectPtr& object)
{
    OnDemandLoad::RequestHandle handle;
    {
        std::lock_guard guard(g_pendingLock);
        const auto found = g_pending.find(object.get());
        if (found != g_pending.end()) {
            handle = std::move(found->second);
            g_pending.erase(found);
        }
    }
    if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Loaded)
        RegisterSelection(*study, object);
    // The handle goes last: the loader holds the callback that runs here while it calls it.
}

}

Outcome Route(const StudyPtr& study, const ObjectPtr& object, const ObjectFacts& facts, DcmItem& data)
{
    Outcome outcome;
    const ObjectPtr existing = study->FindObject(facts.sopInstanceUid);
    if (IsReportSOPClass(facts.sopClassUid)) {
        study->AddObject(object, true);
        outcome.taken = HandleReport(*study, object, facts, facts.storeStudyState == 2);
        return outcome;
    }
    const bool selection = IsKeyObjectSelectionSOPClass(facts.sopClassUid);
    const bool waveform = IsWaveformSOPClass(facts.sopClassUid);
    const bool presentationState = CDICOMServices::IsPresentationStateSOPClass(facts.sopClassUid);
    if (existing) {
        // Only a record that still waits for its data is filled by the new object.
        if (existing->GetOnDemandLoadStatus() != OnDemandLoadStatus::Waiting)
            return outcome;
        bool handled = false;
        if (selection) {
            if (sig::IsSignedManifest(facts.sopClassUid, data)) {
                outcome.answer = false;
                return outcome;
            }
            handled = HandleKeyObject(study, object);
        } else if (waveform) {
            handled = HandleWaveform(*study, object, facts);
        } else if (presentationState) {
            handled = HandlePresentationState(*study, object);
        } else {
            return outcome;
        }
        if (!handled) {
            outcome.answer = false;
            return outcome;
        }
        study->AddObject(object, true);
        outcome.taken = true;
        return outcome;
    }
    if (selection)
        outcome.taken = !sig::IsSignedManifest(facts.sopClassUid, data) && HandleKeyObject(study, object);
    else if (waveform)
        outcome.taken = HandleWaveform(*study, object, facts);
    else if (presentationState)
        outcome.taken = HandlePresentationState(*study, object);
    // Every non-image object of a requested series is recorded, taken or not.
    study->AddObject(object, true);
    return outcome;
}

bool HandleReport(Study_C& study, const ObjectPtr& object, const ObjectFacts& facts, bool known)
{
    IReportsContainer& reports = study.GetReports();
    if (!known && reports.ContainsReport(facts.sopInstanceUid))
        return true;
    const utility::intrusive_ptr<IReport> report = reports.MakeReport(ReportKindOf(facts.sopClassUid));
    if (!report || !report->Load(object))
        return false;
    reports.AddReport(report, true);
    return true;
}

bool HandleKeyObject(const StudyPtr& study, const ObjectPtr& object)
{
    switch (object->GetOnDemandLoadStatus()) {
    case OnDemandLoadStatus::Loaded:
        return RegisterSelection(*study, object);
    case OnDemandLoadStatus::Waiting: {
        std::lock_guard guard(g_pendingLock);
        if (g_pending.contains(object.get()))
            return false;
        OnDemandLoad::RequestHandle handle = OnDemandLoad::LoadObject(
            object, [study, object] { SelectionLoaded(study, object); },
            OnDemandLoad::PriorityTop);
        if (!handle.IsEmpty())
            g_pending.emplace(object.get(), std::move(handle));
        return false;
    }
    default:
        return false;
    }
}

bool HandleWaveform(Study_C& study, const ObjectPtr& object, const ObjectFacts& facts)
{
    IWaveformContainer& waveforms = study.GetWaveforms();
    if (const utility::intrusive_ptr<IWaveform> held = waveforms.FindWaveForm(facts.sopInstanceUid)) {
        const ObjectPtr heldObject = held->GetDicomObject();
        const bool heldWaits = heldObject && heldObject->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting;
        // A held waveform with its data stays unless the new object brings all of its own.
        if (!heldWaits && object->GetOnDemandLoadStatus() != OnDemandLoadStatus::Loaded)
            return false;
    }
    const utility::intrusive_ptr<IWaveform> waveform = waveforms.MakeWaveForm(object);
    if (!waveform || !waveform->Load())
        return false;
    return waveforms.AddWaveForm(waveform);
}

bool HandlePresentationState(Study_C& study, const ObjectPtr& object)
{
    return study.GetPresentationStates().AddPresentationState(object);
}

std::size_t PendingSelectionLoads()
{
    std::lock_guard guard(g_pendingLock);
    return g_pending.size();
}

}

bool CDICOMServices::IsPresentationStateSOPClass(std::string_view sopClassUid) noexcept
{
    return IsPresentationStateSopClass(sopClassUid);
}
