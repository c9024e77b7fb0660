#include "studies/RemoteObjectFetch.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "dicom/net/RetrieveRequest.h"
#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteRetrieve.h"
#include "studies/StoredObjects.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using zodcm::net::RetrieveOutcome;

// The devices that refused a retrieval by a list of instances: they are asked for one instance
// at a time from then on, for the rest of the process.
class ListRefusers {
public:
    static ListRefusers& Process()
    {
        static ListRefusers refusers;
        return refusers;
    }
    bool Refuses(const std::string& identity)
    {
        std::lock_guard guard(m_lock);
        return m_devices.count(identity) != 0;
    }
    void Add(const std::string& identity)
    {
        std::lock_guard guard(m_lock);
        m_devices.insert(identity);
    }

private:
    std::mutex m_lock;
    std::set<std::string> m_devices;
};

// The objects some worker is fetching now. The loader's object and image queues may hand one
// object to two workers at once (a prefetched image and its object): a second request for it
// would find the object already being written, fail, and mark it failed while the first one
// fills it. The second worker waits for the first one's fetch instead.
class FetchesInFlight {
public:
    static FetchesInFlight& Process()
    {
        static FetchesInFlight fetches;
        return fetches;
    }

    // Whether the caller now fetches the object; false while another worker does.
    bool Claim(const LocalStudies::IDicomObject* object)
    {
        std::lock_guard guard(m_lock);
        return m_objects.insert(object).second;
    }

    void Release(const std::vector<ObjectPtr>& objects)
    {
        {
            std::lock_guard guard(m_lock);
            for (const ObjectPtr& object : objects)
                m_objects.erase(object.get());
        }
        m_released.notify_all();
    }

    // Waits until no worker fetches any of the objects, or `cancelled` holds. The cancel flag of
    // the services is set from other threads without a signal of its own: it is looked at
    // between short waits.
    template <class Cancelled>
    void WaitFor(const std::vector<ObjectPtr>& objects, Cancelled cancelled)
    {
        std::unique_lock lock(m_lock);
        const auto anyInFlight = [&] {
            return std::any_of(objects.begin(), objects.end(),
                               [&](const ObjectPtr& object) { return m_objects.count(object.get()) != 0; });
        };
        while (anyInFlight() && !cancelled())
            m_released.wait_for(lock, std::chrono::milliseconds(100));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    std::set<const LocalStudies::IDicomObject*> m_objects;
};

// One request's worth: the objects of one series of one study of one device, in the order given.
struct SeriesFetch {
    std::shared_ptr<zodcm::StudiesSource> source;
    std::string studyInstanceUID;
    std::string seriesInstanceUID;
    std::vector<ObjectPtr> objects;
};

bool HasFile(LocalStudies::IDicomObject& object)
{
    std::filesystem::path path;
    return object.GetFilePath(path);
}

// Whether the object's source is one device (not a group) to fetch it from.
bool IsDeviceObject(LocalStudies::IDicomObject& object)
{
    const std::shared_ptr<zodcm::StudiesSource> source = object.GetSource();
    return source != nullptr && source->key.kind == zodcm::StudiesSourceKey::kRemoteDevice && !source->isGroup;
}

bool RetrievesByMove(const zodcm::StudiesSource& source)
{
    return source.retrieveMethod == zodcm::StudiesSourceConfig::RetrieveMethod::Move;
}

// An object a device sent by C-MOVE after the request that asked for it had ended (cancelled,
// timed out, or answered before its objects came), or while the request was being made, is
// filed by the receiver as an unasked one: the waiting object takes that record instead of
// asking the device again, which would send a copy the store refuses. The record is given the
// object's locator on the device, as a retrieved object's is. C-GET sends nothing late: its
// devices are not looked up. True when the object was taken, or found not to be the one the
// record holds (then failed, with a log line): either way the device is not asked for it.
bool TakeStoredRecord(CDICOMServices& services, LocalStudies::IDicomObject& object)
{
    auto* placeholder = dynamic_cast<LocalStudies::DicomObject*>(&object);
    const std::shared_ptr<zodcm::StudiesSource> source = object.GetSource();
    if (placeholder == nullptr || source == nullptr || !RetrievesByMove(*source))
        return false;
    const utility::intrusive_ptr<LocalStudies::Studies> store = placeholder->GetStore();
    const std::string studyUid = object.GetStudyInstanceUID();
    const std::string sopInstanceUid = object.GetSOPInstanceUID();
    LocalStudies::StudyFolder::ObjectEntry entry;
    if (!store || !FindStoredObjectRecord(studyUid, sopInstanceUid, entry, store))
        return false;
    using Taking = LocalStudies::DicomObject::RecordTaking;
    const Taking taking = placeholder->TakeStoredRecord(studyUid, store->GetStudyFolder(studyUid), entry);
    if (taking == Taking::NotTaken)
        return false;
    if (taking == Taking::Mismatched)
        return true;
    const std::string identity = source->GetIdentity();
    const std::string locator =
        zodcm::net::MakeObjectLocator(identity, studyUid, object.GetSeriesInstanceUID(), sopInstanceUid);
    object.SetStudySourceGUID(identity);
    object.SetAccessUri(locator);
    if (!store->SetObjectLocator(studyUid, sopInstanceUid, identity, locator))
        eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                    "DICOM: the location of the object %s on %s was not recorded\n",
                                    sopInstanceUid.c_str(), zodcm::net::DescribeDevice(*source).c_str());
    services.ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject>(&object), sopInstanceUid,
                                    locator);
    eventlog::TheLogger().Print(eventlog::kLevelTrace, "DICOM: the object %s is in the local studies already\n",
                                sopInstanceUid.c_str());
    return true;
}

RetrieveOutcome Retrieve(CDICOMServices& services, const SeriesFetch& fetch, const std::vector<ObjectPtr>& objects)
{
    zodcm::net::RetrieveRequest request;
    request.level = zodcm::net::RetrieveLevel::Image;
    request.studyInstanceUID = fetch.studyInstanceUID;
    request.seriesInstanceUID = fetch.seriesInstanceUID;
    std::set<std::string> classes;
    for (const ObjectPtr& object : objects) {
        request.sopInstanceUIDs.push_back(object->GetSOPInstanceUID());
        if (const std::string sopClass = object->GetSOPClassUID(); !sopClass.empty() && classes.insert(sopClass).second)
            request.sopClassUIDs.push_back(sopClass);
    }
    return RemoteRetrieve::Run(services, *fetch.source, request, RemoteRetrieve::Opened::Keep, {}, [&objects] {
        std::map<std::string, ObjectPtr> targets;
        for (const ObjectPtr& object : objects)
            targets.emplace(object->GetSOPInstanceUID(), object);
        return targets;
    }());
}

// Whether a failed list request is worth asking again one instance at a time: the device
// answered, sent nothing and was not cancelled.
bool RefusedTheList(const RetrieveOutcome& outcome, std::size_t asked)
{
    return asked > 1 && outcome.end == RetrieveOutcome::End::Failed && outcome.status != 0 &&
           outcome.storedInstances.empty() && !outcome.dropAssociation;
}

void FetchSeries(CDICOMServices& services, SeriesFetch fetch)
{
    fetch.objects.erase(std::remove_if(fetch.objects.begin(), fetch.objects.end(),
                                       [&](const ObjectPtr& object) { return TakeStoredRecord(services, *object); }),
                        fetch.objects.end());
    if (fetch.objects.empty())
        return;

    // The worker's association goes to one device at a time.
    const zodcm::StudiesSource current = services.GetCurrentSource();
    if (services.GetAssociation() != nullptr && current.key != fetch.source->key)
        services.ReleaseAssociation(false);

    const std::string identity = fetch.source->GetIdentity();
    std::string reason;
    if (!ListRefusers::Process().Refuses(identity)) {
        const RetrieveOutcome outcome = Retrieve(services, fetch, fetch.objects);
        reason = outcome.reason;
        if (RefusedTheList(outcome, fetch.objects.size())) {
            ListRefusers::Process().Add(identity);
            eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                        "DICOM: %s refused a retrieval of %zu instances; asking one at a time\n",
                                        zodcm::net::DescribeDevice(*fetch.source).c_str(), fetch.objects.size());
        }
    }
    if (ListRefusers::Process().Refuses(identity)) {
        for (const ObjectPtr& object : fetch.objects) {
            if (services.IsCancelled())
                break;
            if (!HasFile(*object))
                reason = Retrieve(services, fetch, {object}).reason;
        }
    }
    if (services.IsCancelled())
        return; // what was not fetched stays waiting: a later request asks for it again
    for (const ObjectPtr& object : fetch.objects) {
        // The device may have sent it after its request ended, or while it was being made, to
        // the receiver, which filed it as an unasked one.
        if (HasFile(*object) || TakeStoredRecord(services, *object))
            continue;
        eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: the object %s was not fetched from %s: %s\n",
                                    object->GetSOPInstanceUID().c_str(),
                                    zodcm::net::DescribeDevice(*fetch.source).c_str(),
                                    reason.empty() ? "the device did not send it" : reason.c_str());
        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    }
}

}

bool RemoteObjectFetch::AwaitsFetch(LocalStudies::IDicomObject& object)
{
    return object.GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Waiting && IsDeviceObject(object) &&
           !HasFile(object);
}

void RemoteObjectFetch::Fetch(CDICOMServices* services, const std::vector<ObjectPtr>& objects)
{
    if (services == nullptr)
        return;
    std::vector<SeriesFetch> fetches;
    std::set<const LocalStudies::IDicomObject*> seen;
    // Held by this call (the pointers stay valid while it holds them), and those another
    // worker fetches now.
    std::vector<ObjectPtr> claimed;
    std::vector<ObjectPtr> elsewhere;
    for (const ObjectPtr& object : objects) {
        if (object == nullptr || !seen.insert(object.get()).second)
            continue;
        // One failed because its device sent it only after its request had ended is whole in
        // the store by now.
        if (object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Failed && IsDeviceObject(*object) &&
            !HasFile(*object)) {
            (void)TakeStoredRecord(*services, *object);
            continue;
        }
        if (!AwaitsFetch(*object))
            continue;
        if (!FetchesInFlight::Process().Claim(object.get())) {
            elsewhere.push_back(object);
            continue;
        }
        claimed.push_back(object);
        const std::shared_ptr<zodcm::StudiesSource> source = object->GetSource();
        const std::string study = object->GetStudyInstanceUID();
        const std::string series = object->GetSeriesInstanceUID();
        auto found = std::find_if(fetches.begin(), fetches.end(), [&](const SeriesFetch& fetch) {
            return fetch.source->key == source->key && fetch.studyInstanceUID == study &&
                   fetch.seriesInstanceUID == series;
        });
        if (found == fetches.end())
            found = fetches.insert(fetches.end(), SeriesFetch{source, study, series, {}});
        found->objects.push_back(object);
    }
    for (const SeriesFetch& fetch : fetches) {
        if (services->IsCancelled())
            break;
        FetchSeries(*services, fetch);
    }
    // Released before waiting for the others: two workers never wait for each other's claims.
    FetchesInFlight::Process().Release(claimed);
    if (!elsewhere.empty())
        FetchesInFlight::Process().WaitFor(elsewhere, [services] { return services->IsCancelled(); });
}
