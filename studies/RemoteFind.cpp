/*
 * Runs one C-FIND query and gathers its answers as study, series or instance records. Run checks
 * the source and settles which association to use, while RunOn works on one the caller supplies.
 * Both build the keys with MakeKeys first and go on to RunWithKeys only when that succeeds. The
 * Result passes through these steps by reference and carries either the reason for a failure or
 * the outcome with the records.
 */
#include "studies/RemoteFind.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "dicom/net/DeviceName.h"
#include "dicom/net/FindAnswerReader.h"
#include "dicom/net/FindKeys.h"
#include "settings/NetworkSettings.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteDevices.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"

#include <string>
#include <utility>

using zodcm::net::FindOutcome;

namespace {

RemoteFind::Result Refused(const std::string& reason)
{
    RemoteFind::Result result;
    result.outcome.end = FindOutcome::End::Failed;
    result.outcome.reason = reason;
    eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: query refused: %s", reason.c_str());
    return result;
}

}

// On false, result has been replaced by a failed one, already logged, which the caller returns as
// it is.
bool RemoteFind::MakeKeys(const zodcm::StudiesSource& source, const zodcm::net::FindRequest& request,
                          const std::string& deviceName, DcmDataset& keys, Result& result)
{
    std::string reason;
    if (zodcm::net::MakeFindKeys(request, source.characterSet, keys, reason))
        return true;
    result = Refused(deviceName + ": " + reason + "; nothing was sent");
    return false;
}

void RemoteFind::RunWithKeys(T_ASC_Association& association, const zodcm::StudiesSource& source,
                             const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options,
                             DcmDataset& keys, Result& result)
{
    using zodcm::net::QueryLevel;
    zodcm::net::FindAnswerReader reader(source.characterSet, STUDY::Key{source.key.kind, source.key.serial},
                                        options.deviceName);
    // The callback appends records while RunFind is still running, and outcome is assigned only
    // when it returns. Records read before a cancel or failure therefore stay in the lists.
    result.outcome = zodcm::net::RunFind(association, keys, options, [&](DcmDataset& answer) {
        switch (request.level) {
        case QueryLevel::Study:
            // An answer the reader cannot read is skipped without ending the query: three answers
            // with one unreadable give two studies.
            if (STUDY record; reader.ReadStudy(answer, record))
                result.studies.push_back(std::move(record));
            break;
        case QueryLevel::Series:
            if (SERIES record; reader.ReadSeries(answer, record))
                result.series.push_back(std::move(record));
            break;
        case QueryLevel::Image:
            if (INSTANCE record; reader.ReadInstance(answer, record))
                result.instances.push_back(std::move(record));
            break;
        }
    });
}

// Unlike Run, this checks neither the kind of source nor its query setting, and timeout, cap and
// cancel flag are whatever the caller put in options.
RemoteFind::Result RemoteFind::RunOn(T_ASC_Association& association, const zodcm::StudiesSource& source,
                                     const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options)
{
    Result result;
    DcmDataset keys;
    if (MakeKeys(source, request, options.deviceName, keys, result))
        RunWithKeys(association, source, request, options, keys, result);
    return result;
}

RemoteFind::Result RemoteFind::Run(CDICOMServices& services, const zodcm::StudiesSource& source,
                                   const zodcm::net::FindRequest& request)
{
    const std::string deviceName = zodcm::net::DescribeDevice(source);
    if (source.key.kind != zodcm::StudiesSourceKey::kRemoteDevice || source.isGroup)
        return Refused(deviceName + ": not a device that can be queried");
    if (!source.queryRetrieveSCU)
        return Refused(deviceName + ": the device is not set to be queried (QueryRetrieveSCU)");

    Result result;
    DcmDataset keys;
    // Built before any association is touched, so a refused text opens no connection and leaves a
    // held association as it was.
    if (!MakeKeys(source, request, deviceName, keys, result))
        return result;

    zodcm::net::FindOptions options;
    options.deviceName = deviceName;
    options.dimseTimeoutSeconds = Settings::GetNetworkDimseTimeout();
    options.maxAnswers = Settings::GetMaxQueryAnswers();
    options.cancel = &services.GetCancelFlag();
    if (services.IsCancelled()) {
        result.outcome.end = FindOutcome::End::Cancelled;
        result.outcome.reason = deviceName + ": the query was cancelled";
        return result;
    }

    // A held association to the device serves when it took a query context; the services'
    // association belongs to the thread that uses them, so it stays valid throughout.
    T_ASC_Association* association = services.GetAssociation();
    // The null test must come first, as the later tests use the association. Context ID 0 means
    // the device accepted no context for this query model.
    const bool reuse = association != nullptr && services.GetCurrentSource().key == source.key
                    && ASC_findAcceptedPresentationContextID(association, UID_FINDStudyRootQueryRetrieveInformationModel) != 0;
    if (!reuse) {
        const zodcm::net::NetworkResult opened = RemoteDevices::OpenAssociation(
            services, source,
            {{UID_FINDStudyRootQueryRetrieveInformationModel,
              {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax}}});
        if (!opened.Succeeded()) {
            // A cancel during opening also comes back as an unsuccessful result, so the flag
            // decides which end is reported.
            result.outcome.end = services.IsCancelled() ? FindOutcome::End::Cancelled : FindOutcome::End::Failed;
            result.outcome.reason = opened.reason;
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: query failed: %s", opened.reason.c_str());
            return result;
        }
        // Opening drops a held association, so the pointer read earlier must not be used again.
        association = services.GetAssociation();
    }

    RunWithKeys(*association, source, request, options, keys, result);
    // An unusable association is dropped even if it was reused. Otherwise one opened here is
    // released, and a reused one stays with the services.
    if (result.outcome.dropAssociation)
        services.ReleaseAssociation(true);
    else if (!reuse)
        services.ReleaseAssociation(false);
    return result;
}
