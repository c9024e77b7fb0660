/*
 * Opens DICOM associations to remote devices and checks with a C-ECHO whether a device answers.
 * OpenAssociation hands a new association to a CDICOMServices object, which holds it from then on;
 * Echo does this with a services object of its own and turns the outcome into a readable reason.
 */
#include "studies/RemoteDevices.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StudiesSource.h"
#include "studies/CDICOMServices.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"

#include <memory>

using zodcm::net::NetworkFailure;
using zodcm::net::NetworkResult;

NetworkResult RemoteDevices::OpenAssociation(CDICOMServices& services, const zodcm::StudiesSource& source,
                                             const std::vector<zodcm::net::PresentationContextRequest>& contexts)
{
    return OpenAssociation(services, source, contexts, zodcm::net::AssociationTimeouts::FromSettings());
}

NetworkResult RemoteDevices::OpenAssociation(CDICOMServices& services, const zodcm::StudiesSource& source,
                                             const std::vector<zodcm::net::PresentationContextRequest>& contexts,
                                             const zodcm::net::AssociationTimeouts& timeouts)
{
    // The former association goes first, so after a failed request the services object does not
    // hold the old one either.
    services.ReleaseAssociation(true);
    zodcm::net::RequestedAssociation requested;
    NetworkResult result = zodcm::net::RequestAssociation(source, contexts, timeouts, requested);
    if (!result.Succeeded())
        return result;
    T_ASC_Network* network = nullptr;
    T_ASC_Association* association = nullptr;
    // Takes both pointers out of `requested`, so that the services object becomes their one holder
    // in the next call.
    requested.Release(network, association);
    services.AttachAssociation(network, association, nullptr, {});
    services.SetCurrentSource(source);
    return result;
}

RemoteDevices::EchoResult RemoteDevices::Echo(const zodcm::StudiesSource& source)
{
    EchoResult echo;
    // Read once, so that opening the association and waiting for the answer work with the same
    // settings.
    const zodcm::net::AssociationTimeouts timeouts = zodcm::net::AssociationTimeouts::FromSettings();
    CDICOMServices services(nullptr, nullptr);
    echo.result = OpenAssociation(
        services, source,
        {{UID_VerificationSOPClass, {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax}}},
        timeouts);
    if (!echo.result.Succeeded())
        return echo;
    T_ASC_Association* association = services.GetAssociation();
    DIC_US status = 0;
    DcmDataset* detail = nullptr;
    // The timeout only takes effect in non-blocking mode; a blocking call would wait for the
    // answer without limit. The message ID is advanced so that each request on the association has
    // its own.
    const OFCondition condition =
        DIMSE_echoUser(association, association->nextMsgID++, DIMSE_NONBLOCKING, timeouts.dimse, &status, &detail);
    // The caller owns the status detail; when the peer sent none the pointer is still null and the
    // delete does nothing.
    delete detail;
    const std::string who = "\"" + source.description + "\" (" + zodcm::net::DescribePeer(source) + ")";
    if (condition.bad()) {
        // DCMTK reports an expired wait with this condition; every other failure is filed as an
        // abort by the peer.
        const bool timedOut = condition == DIMSE_NODATAAVAILABLE;
        echo.result = {timedOut ? NetworkFailure::DimseTimeout : NetworkFailure::PeerAborted,
                       timedOut
                           ? who + " did not answer the verification within " + std::to_string(timeouts.dimse) + " s"
                           : who + ": the verification failed: " + condition.text()};
        // A peer that does not answer would not answer a release either.
        services.ReleaseAssociation(true);
    } else {
        echo.status = status;
        // The peer did answer, so even a non-zero status ends with a normal release below. The
        // status is written as four hex digits: 0x122 appears as 0x0122.
        if (status != 0)
            echo.result = {NetworkFailure::Failed, who + " answered the verification with status 0x" + [&] {
                               char hex[8];
                               std::snprintf(hex, sizeof hex, "%04X", status);
                               return std::string(hex);
                           }()};
        services.ReleaseAssociation(false);
    }
    eventlog::TheLogger().Print(eventlog::kLevelTrace, "DICOM: verification of %s: %s\n", who.c_str(),
                                echo.Succeeded() ? "success" : echo.result.reason.c_str());
    return echo;
}
