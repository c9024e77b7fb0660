#include "studies/RemoteRetrieve.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "dicom/net/RetrieveOperation.h"
#include "dicom/net/StorageContexts.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteDevices.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"

#include <string>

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

}

RetrieveOutcome RemoteRetrieve::Run(CDICOMServices& services, const zodcm::StudiesSource& source,
                                    const zodcm::net::RetrieveRequest& request, Opened opened,
                                    std::function<void(const zodcm::net::RetrieveProgress&)> onProgress)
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

    const RetrieveOutcome outcome = RetrievesByGet(source)
                                        ? zodcm::net::RunGet(*association, request, services, options)
                                        : zodcm::net::RunMove(*association, request, options);
    if (outcome.dropAssociation)
        services.ReleaseAssociation(true);
    else if (!reuse && opened == Opened::End)
        services.ReleaseAssociation(false);
    return outcome;
}
