/*
 * Compares the local store's list of a study's objects with the study model and brings in what the
 * model lacks. LoadFromLocalStore refreshes the study's attributes, has ListMissingObjects sort
 * the missing objects into two lists, loads the ordinary ones through CDICOMServices and hands the
 * others to AttachPrivateObjects. FinishLoad repeats that pass before the post-load passes, the
 * registered reader and the seen mark, so that these work on the complete study. The job keeps
 * only the study pointer; the store is fetched anew for each step, and without one the steps that
 * need it are skipped.
 */
#include "registration/CLoadStudy.h"

#include "dicom/STUDY.h"
#include "localstudies/Studies.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "registration/AssociatedObjectsReader.h"
#include "studies/CDICOMServices.h"
#include "studies/CEventHandler.h"
#include "studies/GlobalState.h"
#include "studies/ImportSupport.h"
#include "studies/StoredObjects.h"
#include "studies/Study_C.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Compared as whole strings, so a UID that merely begins with one of these does not count.
constexpr std::array<std::string_view, 3> kPrivateObjectClasses = {
    "1.3.6.1.4.1.32473.1.10",        // private annotations and regions
    "1.3.6.1.4.1.32473.9.1.10",      // private registrations
    "1.2.840.10008.5.1.4.1.1.481.3", // RT Structure Set
};

// Null when there is no global state or the state has no store, so callers test the result before
// using it.
utility::intrusive_ptr<LocalStudies::Studies> LocalStore()
{
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    return state ? state->GetLocalStudies() : nullptr;
}

}

CLoadStudy::CLoadStudy(StudyPtr study) : m_study(std::move(study)) {}

bool CLoadStudy::IsPrivateObjectClass(const std::string& sopClassUid)
{
    for (std::string_view privateClass : kPrivateObjectClasses)
        if (sopClassUid == privateClass)
            return true;
    return false;
}

bool CLoadStudy::LoadFromLocalStore(IMainFrame* /*mainFrame*/, CEventHandler& progress,
                                    std::shared_ptr<zodcm::StudiesSource> source)
{
    if (!progress.ShouldContinue())
        return true;
    progress.ResetPosition();
    progress.SetStatusText(LoadStringText(IDS_IMP_LOADING_STUDY_INFO_).c_str());

    const std::string uid = m_study->GetStudyInstanceUID();
    const utility::intrusive_ptr<LocalStudies::Studies> store = LocalStore();
    // Without a store the attributes stay as they are and both lists below come back empty, which
    // makes the result true.
    if (store) {
        STUDY record;
        if (store->FindStudyRecord(uid, record))
            m_study->SetAttributes(record);
        store->SetStudyRevision(uid);
    }

    std::vector<std::string> ordinary;
    std::vector<std::string> privateObjects;
    ListMissingObjects(ordinary, privateObjects);
    // Stays true when only private objects are missing: attaching them does not enter the result.
    bool loaded = true;
    if (!ordinary.empty()) {
        CDICOMServices services(nullptr, &progress);
        loaded = services.LoadStudyObjects(uid, ordinary, source);
    }
    // Runs after a failed load of the ordinary objects too, since the two lists do not depend on
    // each other.
    AttachPrivateObjects(privateObjects, source);
    return loaded;
}

void CLoadStudy::FinishLoad(IMainFrame* mainFrame, CEventHandler& progress, std::shared_ptr<zodcm::StudiesSource> source)
{
    if (!progress.ShouldContinue())
        return;
    // Brings in what reached the store since the earlier load. Objects already in the study are
    // left out by ListMissingObjects, so nothing is added twice.
    LoadFromLocalStore(mainFrame, progress, source);

    // The study's post-load passes: derived images whose source images arrived, the presentation
    // states, and the links of its series to its mammography CAD reports.
    m_study->UpdateDerivedImageStates();
    m_study->ApplyPresentationStates();
    m_study->AttachSeriesToReports();

    // The local shared pointer keeps the reader alive during the call even if another one is
    // registered meanwhile.
    if (const std::shared_ptr<AssociatedObjectsReader> reader = AssociatedObjectsReader::Get())
        reader->ReadAssociatedObjects(*this, mainFrame, progress, source);

    if (const utility::intrusive_ptr<LocalStudies::Studies> store = LocalStore())
        store->MarkStudySeen(m_study->GetStudyInstanceUID());
    progress.SetStatusText(LoadStringText(IDS_STDLD_UPLOAD_DONE).c_str());
}

void CLoadStudy::ListMissingObjects(std::vector<std::string>& ordinary, std::vector<std::string>& privateObjects)
{
    ordinary.clear();
    privateObjects.clear();
    const utility::intrusive_ptr<LocalStudies::Studies> store = LocalStore();
    if (!store)
        return;
    // An empty request stands for the whole study, so null is passed as the filter instead of an
    // empty list.
    const std::vector<std::string> series = m_study->GetRequestedUIDs();
    std::vector<LocalStudies::Studies::ListedObject> objects;
    if (!store->ListStudyObjects(objects, m_study->GetStudyInstanceUID(), series.empty() ? nullptr : &series))
        return;
    // Reports first, so that they are in the study before the images that they describe.
    for (const bool reports : {true, false}) {
        for (const LocalStudies::Studies::ListedObject& object : objects) {
            // Each pass takes one kind and keeps the listing's order: image A, report B, image C
            // come out as B, A, C.
            if (IsReportClass(object.sopClassUID) != reports)
                continue;
            if (m_study->FindObject(object.sopInstanceUID))
                continue;
            if (IsPrivateObjectClass(object.sopClassUID))
                privateObjects.push_back(object.sopInstanceUID);
            else
                ordinary.push_back(object.sopInstanceUID);
        }
    }
}

void CLoadStudy::AttachPrivateObjects(const std::vector<std::string>& privateObjects,
                                      const std::shared_ptr<zodcm::StudiesSource>& source)
{
    const std::string studyUid = m_study->GetStudyInstanceUID();
    for (const std::string& uid : privateObjects) {
        utility::intrusive_ptr<LocalStudies::IDicomObject> object;
        // An object that cannot be found is passed over and the others are still attached.
        if (!FindStoredObject(studyUid, uid, object) || !object)
            continue;
        if (source && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Waiting)
            object->SetSource(source);
        m_study->AddObject(object, true);
    }
}

void RegisterLoadStudy()
{
    // The study pointer is moved through the maker into the job, and the caller sees only the
    // IStudyLoadJob interface.
    IStudyLoadJob::RegisterMaker([](IStudyLoadJob::StudyPtr study) -> std::unique_ptr<IStudyLoadJob> {
        return std::make_unique<CLoadStudy>(std::move(study));
    });
}
