#include "studies/RemoteRetrieve.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/DeviceName.h"
#include "dicom/net/IncomingObject.h"
#include "dicom/net/RetrieveOperation.h"
#include "dicom/net/StorageContexts.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteDevices.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

using zodcm::net::RetrieveOutcome;

namespace {

RetrieveOutcome RefusedRetrieval(const std::string& reason)
{
    RetrieveOutcome outcome;
    outcome.end = RetrieveOutcome::End::Failed;
    outcome.reason = reason;
    eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: retrieval refused: %s\n", reason.c_str());
    return outcome;
}

bool RetrievesByGet(const zodcm::StudiesSource& source)
{
    return source.retrieveMethod != zodcm::StudiesSourceConfig::RetrieveMethod::Move;
}

// Whether the held association serves the retrieval: to the same device, with the method's
// context and, for C-GET, a storage context for each class the request names.
bool ServesRetrieval(T_ASC_Association* association, CDICOMServices& services, const zodcm::StudiesSource& source,
                     const zodcm::net::RetrieveRequest& request)
{
    if (association == nullptr || services.GetCurrentSource().key != source.key)
        return false;
    const bool get = RetrievesByGet(source);
    if (ASC_findAcceptedPresentationContextID(association, get ? UID_GETStudyRootQueryRetrieveInformationModel
                                                               : UID_MOVEStudyRootQueryRetrieveInformationModel) == 0)
        return false;
    if (get)
        for (const std::string& sopClass : request.sopClassUIDs)
            if (ASC_findAcceptedPresentationContextID(association, sopClass.c_str()) == 0)
                return false;
    return true;
}

// A C-MOVE awaits its objects at the receiver: those of the given targets go into them, the
// other instances it names into new objects, and a request naming none (a study or a series)
// takes whatever the device sends for it. The receiver hands each awaited arrival over (paired
// by the request's message ID, else by the device's AE title and the UID), and it is filed here
// as a retrieved object of the device, whose services hear of it as it comes. Entries not
// claimed when the request ended are withdrawn, so that a late arrival is filed by the receiver
// as any other.
RetrieveOutcome MoveIntoTargets(T_ASC_Association& association, CDICOMServices& services,
                                const zodcm::StudiesSource& source, const zodcm::net::RetrieveRequest& request,
                                zodcm::net::RetrieveOptions options)
{
    struct Filed {
        std::mutex lock;
        std::vector<std::string> instances;
    };
    auto filed = std::make_shared<Filed>();
    std::vector<zodcm::net::AwaitedObjects::Awaited> awaited;
    for (const auto& [uid, target] : options.targets)
        awaited.push_back({uid, target});
    if (options.targets.empty())
        for (const std::string& uid : request.sopInstanceUIDs)
            awaited.push_back({uid, nullptr});
    const bool anyInstance = awaited.empty();
    options.moveMessageId = zodcm::net::AwaitedObjects::NextMoveMessageId();
    zodcm::net::AwaitedObjects& registry = zodcm::net::AwaitedObjects::Process();
    const std::string deviceIdentifier = options.deviceIdentifier;
    const std::string deviceName = options.deviceName;
    const auto ticket = registry.Await(
        options.moveMessageId, source.aeTitle, std::move(awaited),
        [&services, filed, deviceIdentifier,
         deviceName](const std::string& uid, const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) {
            std::string reason;
            if (!zodcm::net::FileRetrievedObject(services, object, deviceIdentifier, reason)) {
                eventlog::TheLogger().Print(eventlog::kLevelWarning,
                                            "DICOM: an object from %s was not stored: %s: %s\n", deviceName.c_str(),
                                            uid.c_str(), reason.c_str());
                return false;
            }
            std::lock_guard guard(filed->lock);
            filed->instances.push_back(uid);
            return true;
        },
        anyInstance);
    RetrieveOutcome outcome = zodcm::net::RunMove(association, request, options);
    registry.Withdraw(ticket);
    std::lock_guard guard(filed->lock);
    for (const std::string& uid : filed->instances)
        if (std::find(outcome.storedInstances.begin(), outcome.storedInstances.end(), uid) ==
            outcome.storedInstances.end())
            outcome.storedInstances.push_back(uid);
    outcome.progress.stored = outcome.storedInstances.size();
    return outcome;
}
}

RetrieveOutcome RemoteRetrieve::Run(CDICOMServices& services, const zodcm::StudiesSource& source,
                                    const zodcm::net::RetrieveRequest& request, Opened opened,
                                    std::function<void(const zodcm::net::RetrieveProgress&)> onProgress,
                                    Targets targets)
{
    const std::string deviceName = zodcm::net::DescribeDevice(source);
    if (source.key.kind != zodcm::StudiesSourceKey::kRemoteDevice || source.isGroup)
        return RefusedRetrieval(deviceName + ": not a device to retrieve from");
    if (!source.queryRetrieveSCU)
        return RefusedRetrieval(deviceName + ": the device is not set to be retrieved from (QueryRetrieveSCU)");
    {
        DcmDataset identifier;
        std::string reason;
        if (!zodcm::net::MakeRetrieveIdentifier(request, identifier, reason))
            return RefusedRetrieval(deviceName + ": " + reason);
    }
    if (services.IsCancelled()) {
        RetrieveOutcome outcome;
        outcome.end = RetrieveOutcome::End::Cancelled;
        outcome.reason = deviceName + ": the retrieval was cancelled";
        return outcome;
    }

    zodcm::net::RetrieveOptions options;
    options.deviceName = deviceName;
    options.deviceIdentifier = source.GetIdentity();
    options.dimseTimeoutSeconds = Settings::GetNetworkDimseTimeout();
    options.maxObjectBytes = static_cast<std::uint64_t>(Settings::GetMaxReceivedObjectSize()) << 20;
    options.cancel = &services.GetCancelFlag();
    options.moveDestination = Settings::GetLocalAETitle();
    options.onProgress = std::move(onProgress);
    options.targets = std::move(targets);

    // The services' association belongs to the thread that uses them: it stays valid here.
    T_ASC_Association* association = services.GetAssociation();
    const bool reuse = ServesRetrieval(association, services, source, request);
    if (!reuse) {
        const bool get = RetrievesByGet(source);
        const zodcm::net::NetworkResult result = RemoteDevices::OpenAssociation(
            services, source, get ? zodcm::net::GetContexts(request.sopClassUIDs) : zodcm::net::MoveContexts());
        if (!result.Succeeded()) {
            RetrieveOutcome outcome;
            outcome.end = services.IsCancelled() ? RetrieveOutcome::End::Cancelled : RetrieveOutcome::End::Failed;
            outcome.reason = result.reason;
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: retrieval failed: %s\n",
                                        result.reason.c_str());
            return outcome;
        }
        association = services.GetAssociation();
    }

    RetrieveOutcome outcome;
    if (RetrievesByGet(source)) {
        outcome = zodcm::net::RunGet(*association, request, services, options);
    } else {
        outcome = MoveIntoTargets(*association, services, source, request, options);
    }
    if (outcome.dropAssociation)
        services.ReleaseAssociation(true);
    else if (!reuse && opened == Opened::End)
        services.ReleaseAssociation(false);
    return outcome;
}
