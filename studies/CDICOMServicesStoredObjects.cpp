// Listed objects of a study brought from the local store one by one: imported on a small work
// queue of their own, or, for objects whose data is fetched later, shown by placeholders.
#include "studies/CDICOMServices.h"

#include "dicom/MappedUIDKey_C.h"
#include "dicom/STUDY.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "localstudies/Study.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/StringTable.h"
#include "platform/threads/Threads.h"
#include "studies/CEventHandler.h"
#include "studies/GlobalState.h"
#include "studies/ImportSupport.h"
#include "studies/OpenStudies.h"
#include "studies/RequestedSeries.h"
#include "studies/RetrievedLocations.h"
#include "studies/SeriesOfOpenStudy.h"
#include "studies/StoredObjects.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudiesSourceRegistry.h"
#include "studies/Study_C.h"

#include <charconv>
#include <cwchar>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

namespace {

constexpr int kListedObjectsCapacity = 3;
constexpr int kListedObjectsWorkers = 1;

// A decimal text as the store keeps it; `fallback` when it holds none.
std::int32_t DecimalOf(const std::string& text, std::int32_t fallback)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return fallback;
    const char* begin = text.data() + first;
    const char* end = text.data() + text.size();
    if (*begin == '+')
        ++begin;
    std::int32_t value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() ? value : fallback;
}

std::wstring ProgressText(std::uint32_t number, std::uint32_t total)
{
    if (total == 0)
        return LoadStringText(IDS_LOADING_IMAGES_);
    const std::wstring format = LoadStringText(IDS_LOADING_IMG_X_X);
    wchar_t buffer[256] = {};
    const int written = std::swprintf(buffer, std::size(buffer), format.c_str(), int(number), int(total));
    return written > 0 ? std::wstring(buffer, std::size_t(written)) : format;
}
}

struct CDICOMServices::ImportJob {
    CDICOMServices* services = nullptr;
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
};

void CDICOMServices::ImportObjectJob(void* argument)
{
    std::unique_ptr<ImportJob> job(static_cast<ImportJob*>(argument));
    job->services->ImportObject(std::move(job->object), false, false);
}

bool FindStoredObject(const std::string& studyInstanceUid, const std::string& sopInstanceUid,
                      utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    object = nullptr;
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    const utility::intrusive_ptr<LocalStudies::Studies> store = state ? state->GetLocalStudies() : nullptr;
    utility::intrusive_ptr<LocalStudies::Study> study;
    if (!store || !store->FindStudy(studyInstanceUid, study) || !study)
        return false;
    return FindStoredObjectInStudy(study, sopInstanceUid, object);
}

bool FindStoredObjectRecord(const std::string& studyInstanceUid, const std::string& sopInstanceUid,
                            LocalStudies::StudyFolder::ObjectEntry& entry,
                            const utility::intrusive_ptr<LocalStudies::Studies>& store)
{
    utility::intrusive_ptr<LocalStudies::Studies> studies = store;
    if (!studies) {
        const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
        studies = state ? state->GetLocalStudies() : nullptr;
    }
    return studies && studies->FindObjectRecord(studyInstanceUid, sopInstanceUid, entry);
}

bool FindStoredObjectInStudy(const utility::intrusive_ptr<LocalStudies::Study>& study,
                             const std::string& sopInstanceUid,
                             utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    object = nullptr;
    if (!study)
        return false;
    LocalStudies::StudyFolder::ObjectEntry record;
    if (!study->FindObjectRecord(sopInstanceUid, record))
        return false;
    std::optional<std::string> location;
    if (!record.accessUri.empty()) {
        // The origin pair of the object's source.
        std::string guid;
        std::string path;
        if (!record.origin.empty()) {
            if (record.origin.front() == '{' && record.origin.back() == '}') {
                guid = record.origin;
                path = record.originPath;
            } else {
                path = record.origin;
            }
        }
        if (!guid.empty() || !path.empty()) {
            location = RetrievedLocations::Find({guid, path, study->GetStudyInstanceUID(), record.accessUri});
            if (!location) {
                const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
                const utility::intrusive_ptr<LocalStudies::Studies> store =
                    state ? state->GetLocalStudies() : nullptr;
                if (!store || !store->UpdateStudyObjects(study->GetStudyInstanceUID(), record.origin,
                                                         record.originPath, {sopInstanceUid}))
                    return false;
            }
        }
    }
    const utility::intrusive_ptr<LocalStudies::DicomObject> found = study->GetObject(sopInstanceUid);
    if (!found)
        return false;
    if (location)
        found->SetLocationText(*location);
    object = found;
    return true;
}

bool CDICOMServices::LoadStudyObjects(const std::string& studyInstanceUid,
                                      const std::vector<std::string>& sopInstanceUids,
                                      std::shared_ptr<zodcm::StudiesSource> owner)
{
    // A list may name an instance more than once, as when two files of it were found. The store
    // keeps one record and hands out one object per instance, and the study keeps one object per
    // instance: each is imported once. A second import would read the object's one data set
    // while the first still reads it, and its image, refused by the series, would take the
    // study's object with it when it goes.
    std::vector<std::string> listed;
    listed.reserve(sopInstanceUids.size());
    {
        std::set<std::string_view> seen;
        for (const std::string& uid : sopInstanceUids)
            if (seen.insert(uid).second)
                listed.push_back(uid);
    }
    const std::vector<std::string> wholeStudy;
    RegisterJobTexts(studyInstanceUid, wholeStudy);
    zodcm::StudiesSource localSource;
    if (StudiesSourceRegistry::FindSource(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies), localSource,
                                          false))
        SetCurrentSource(localSource);
    const bool onDemand = StudiesSourceRegistry::LoadsImagesOnDemand(localSource.key);
    m_objectTotal.store(static_cast<std::uint32_t>(listed.size()));
    m_objectNumber.store(1);
    if (m_progressSink != nullptr) {
        m_progressSink->SetRange(0, static_cast<std::uint32_t>(listed.size()), 1);
        m_progressSink->ResetPosition();
        m_progressSink->SetStatusText(ProgressText(m_objectNumber.load(), m_objectTotal.load()).c_str());
    }

    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    const utility::intrusive_ptr<LocalStudies::Studies> store = state ? state->GetLocalStudies() : nullptr;
    // The stored study is opened once for the whole list: opening reads its objects database.
    utility::intrusive_ptr<LocalStudies::Study> storedStudy;
    if (store && (!store->FindStudy(studyInstanceUid, storedStudy) || !storedStudy))
        storedStudy = nullptr;
    {
        CWorkQueue queue(kListedObjectsCapacity, kListedObjectsWorkers, THREAD_PRIORITY_NORMAL);
        bool previousDocument = false;
        for (const std::string& uid : listed) {
            if (m_progressSink != nullptr && !m_progressSink->ShouldContinue())
                break;
            utility::intrusive_ptr<LocalStudies::IDicomObject> object;
            if (storedStudy ? !FindStoredObjectInStudy(storedStudy, uid, object)
                            : !FindStoredObject(studyInstanceUid, uid, object))
                continue;
            std::int32_t storeState = object->GetStoreStudyState();
            if (storeState == 1 || storeState == 3) {
                if (!owner) {
                    // Without an owner the object is only marked; the program fetches it when
                    // it is shown.
                    if (storedStudy)
                        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
                    continue;
                }
                object->SetSource(owner);
            }
            storeState = object->GetStoreStudyState();
            if (storeState == 3) {
                AddPlaceholder(store, storedStudy, object, onDemand);
                continue;
            }
            if (!object->LoadDataset(false))
                continue;
            const bool document = IsDocumentSopClass(object->GetSOPClassUID());
            if (document != previousDocument) {
                // Documents and images are never imported at the same time.
                queue.WaitUntilIdle();
                previousDocument = document;
            }
            auto* job = new ImportJob{this, std::move(object)};
            queue.AddJob(&ImportObjectJob, job, CWorkQueue::WhenFull::RunOldestJob);
        }
        queue.WaitUntilIdle();
    }
    UnregisterRequest(studyInstanceUid, nullptr);
    return true;
}

void CDICOMServices::AddPlaceholder(const utility::intrusive_ptr<LocalStudies::Studies>& store,
                                    const utility::intrusive_ptr<LocalStudies::Study>& storedStudy,
                                    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, bool onDemand)
{
    if (!store || !storedStudy)
        return;
    const std::string& studyInstanceUid = storedStudy->GetStudyInstanceUID();
    LocalStudies::StudyFolder::SeriesEntry seriesRecord;
    if (!storedStudy->FindSeriesRecord(object->GetSeriesInstanceUID(), seriesRecord))
        return;
    STUDY studyRecord;
    if (!store->FindStudyRecord(studyInstanceUid, studyRecord))
        return;
    const utility::intrusive_ptr<Study_C> study = OpenStudies().OpenStudy(studyRecord, onDemand);
    if (!study)
        return;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = FindOrMakeSeriesOfOpenStudy(
        study,
        {seriesRecord.seriesInstanceUID, seriesRecord.modality,
         seriesRecord.seriesNumber.empty() ? std::nullopt : std::optional(DecimalOf(seriesRecord.seriesNumber, -1)),
         seriesRecord.seriesDate, seriesRecord.seriesTime});
    if (!series)
        return;
    LocalStudies::StudyFolder::ObjectEntry objectRecord;
    if (!storedStudy->FindObjectRecord(object->GetSOPInstanceUID(), objectRecord))
        return;
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder(
        new odm::VirtualImage_C(objectRecord.sopClassUID, objectRecord.sopInstanceUID,
                                DecimalOf(objectRecord.instanceNumber, -1), series, nullptr, object));
    series->AddVirtualImage(placeholder);
}
