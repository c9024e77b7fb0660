/*
 * Turns a device's settings into an open association, or into a NetworkResult that tells why there
 * is none. RequestAssociation checks its input, creates the toolkit's network, installs the
 * transport on it, fills in the parameters and sends the request; the order matters, since each
 * step builds on the one before. Network and association go straight into the caller's
 * RequestedAssociation, so one Reset cleans up after a failure at any stage. The parameters are
 * freed by hand until an association owns them. Classify sorts the failures of the request itself.
 */
#include "dicom/net/AssociationRequest.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/DcmTCPConnectionEx.h"
#include "dicom/ProgramIdentity.h"
#include "dicom/net/TlsTransport.h"
#include "settings/NetworkSettings.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/cond.h"
#include "dcmtk/dcmnet/dul.h"

#include <string_view>

namespace zodcm::net {

namespace {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string Describe(const StudiesSourceConfig& device)
{
    return "\"" + device.description + "\" (" + DescribePeer(device) + ")";
}

// Tells the toolkit's failures of a request apart. The toolkit reports a failed connect only by
// its text, which carries the system's message.
NetworkResult Classify(const OFCondition& condition, const StudiesSourceConfig& device, T_ASC_Parameters* parameters,
                       const AssociationTimeouts& timeouts)
{
    // The order of the tests below decides the answer: exact condition codes that have a meaning
    // of their own come first, then the message text, then the broader TLS and closed-connection
    // cases.
    const std::string text = condition.text();
    const std::string who = Describe(device);
    if (condition == DUL_ASSOCIATIONREJECTED) {
        T_ASC_RejectParameters rejection{};
        OFString printed;
        // The rejection's result, source and reason are stored in the parameters, so these must
        // still exist here. Without them the message ends after the colon.
        if (parameters != nullptr && ASC_getRejectParameters(parameters, &rejection).good())
            ASC_printRejectParameters(printed, &rejection);
        return {NetworkFailure::Rejected, who + " rejected the association: " + std::string(printed.c_str())};
    }
    // Tested before the timeout texts, so that a peer which accepted the connection but stayed
    // silent is reported with the ACSE limit and not with the connect limit.
    if (condition == DUL_READTIMEOUT)
        return {NetworkFailure::AcseTimeout,
                who + " did not answer the association request within " + std::to_string(timeouts.acse) + " s"};
    if (Contains(text, "Connection refused"))
        return {NetworkFailure::ConnectionRefused, who + " refused the connection: nothing listens on its port"};
    if (Contains(text, "timed out") || Contains(text, "Timeout") || Contains(text, "timeout"))
        return {NetworkFailure::ConnectTimeout,
                who + " could not be reached within " + std::to_string(timeouts.connect) + " s"};
    // With TLS 1.3 a peer that refuses our certificate says so after the handshake seemed done,
    // by closing the connection as the request goes out.
    if (device.useTLS &&
        (Contains(text, "TLS") || Contains(text, "SSL") || Contains(text, "certificate") ||
         Contains(text, "TCP I/O Error") || condition == DUL_PEERABORTEDASSOCIATION || condition == DUL_NETWORKCLOSED))
        return {NetworkFailure::TlsHandshake, who + ": the TLS handshake failed (" + text + ")"};
    // Reached by these two conditions on a plain connection only; with TLS the test above has
    // already taken them as a failed handshake.
    if (condition == DUL_PEERABORTEDASSOCIATION || condition == DUL_NETWORKCLOSED)
        return {NetworkFailure::PeerAborted, who + " closed the connection: " + text};
    return {NetworkFailure::Failed, who + ": " + text};
}

}

// The values are matched by position, so their order has to follow the fields of the struct:
// connect, acse, dimse.
AssociationTimeouts AssociationTimeouts::FromSettings()
{
    return {Settings::GetNetworkConnectTimeout(), Settings::GetNetworkAcseTimeout(),
            Settings::GetNetworkDimseTimeout()};
}

RequestedAssociation::~RequestedAssociation()
{
    Reset();
}

// Whatever the two arguments pointed to before is overwritten, not freed. With the members
// cleared, the destructor finds nothing left to drop.
void RequestedAssociation::Release(T_ASC_Network*& network, T_ASC_Association*& association)
{
    network = m_network;
    association = m_association;
    m_network = nullptr;
    m_association = nullptr;
}

// The association goes first because it was made on the network. Both pointers end up null, so a
// second call, or the destructor after it, does nothing.
void RequestedAssociation::Reset()
{
    if (m_association != nullptr) {
        ASC_dropAssociation(m_association);
        ASC_destroyAssociation(&m_association);
    }
    if (m_network != nullptr)
        ASC_dropNetwork(&m_network);
    m_association = nullptr;
    m_network = nullptr;
}

std::string DescribePeer(const StudiesSourceConfig& device)
{
    return device.aeTitle + "@" + device.hostname + ":" + std::to_string(device.port);
}

NetworkResult RequestAssociation(const StudiesSourceConfig& device,
                                 const std::vector<PresentationContextRequest>& contexts,
                                 const AssociationTimeouts& timeouts, RequestedAssociation& out)
{
    // An association left in `out` by an earlier call is dropped even when this request then fails
    // its first checks.
    out.Reset();
    eventlog::logger& log = eventlog::TheLogger();
    const std::string who = Describe(device);
    log.Print(eventlog::kLevelTrace, "DICOM: association request to %s over %s\n", who.c_str(),
              device.useTLS ? "TLS" : "plain TCP");
    // Common exit for failures: it empties `out`, logs the reason and passes the result on. It
    // does not know about `parameters`, so a path that still owns them has to destroy them before
    // calling it.
    auto fail = [&](NetworkResult result) {
        out.Reset();
        log.Print(eventlog::kLevelWarning, "DICOM: association to %s failed: %s\n", who.c_str(), result.reason.c_str());
        return result;
    };
    // The user identity travels in clear text on a plain connection: it is never sent there.
    if (!device.useTLS && (!device.userName.empty() || !device.userPassword.empty()))
        return fail({NetworkFailure::PasswordNeedsTls, who + ": a password needs TLS; nothing was sent"});
    if (device.hostname.empty() || device.port <= 0 || device.port > 65535 || device.aeTitle.empty())
        return fail({NetworkFailure::Failed, who + ": the device has no host, port or AE title"});
    if (contexts.empty())
        return fail({NetworkFailure::Failed, who + ": no presentation context to propose"});

    // Port 0, since a requestor does not listen. The ACSE timeout is fixed here, with the network,
    // and not passed again with the request.
    OFCondition condition = ASC_initializeNetwork(NET_REQUESTOR, 0, timeouts.acse, &out.m_network);
    if (condition.bad())
        return fail({NetworkFailure::Failed, who + ": " + condition.text()});
    // The transport has to be in place before the request, which opens the connection through it.
    // A failure ends the call here, so a device set to TLS is never contacted over plain TCP.
    if (device.useTLS) {
        if (NetworkResult installed = InstallTlsTransport(*out.m_network, device); !installed.Succeeded())
            return fail({installed.failure, who + ": " + installed.reason + "; nothing was sent"});
    } else if (!DcmTransportLayerEx::Install(*out.m_network)) {
        return fail({NetworkFailure::Failed, who + ": the transport cannot be set up"});
    }

    T_ASC_Parameters* parameters = nullptr;
    condition = ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU);
    if (condition.bad())
        return fail({NetworkFailure::Failed, who + ": " + condition.text()});
    ProgramIdentity::WriteTo(*parameters);
    const std::string localAe = Settings::GetLocalAETitle();
    const std::string peer = device.hostname + ":" + std::to_string(device.port);
    // From here to the user identity each step runs only while `condition` is good. The first
    // failure therefore survives to the single check after the last step, where the parameters are
    // freed once.
    condition = ASC_setAPTitles(parameters, localAe.c_str(), device.aeTitle.c_str(), nullptr);
    if (condition.good())
        condition = ASC_setPresentationAddresses(parameters, "localhost", peer.c_str());
    if (condition.good())
        condition = ASC_setTransportLayerType(parameters, device.useTLS ? OFTrue : OFFalse);
    int identifier = 1; // odd, at most 255: 128 contexts
    // Identifiers run 1, 3, 5 and so on. The 128th context gets 255; a 129th would need 257, so
    // the loop ends there and the rest of the list is not proposed.
    for (const PresentationContextRequest& context : contexts) {
        if (condition.bad() || identifier > 255)
            break;
        // Holds pointers into the strings of `context`, not copies; they stay valid because the
        // list is used up within this turn of the loop.
        std::vector<const char*> syntaxes;
        for (const std::string& syntax : context.transferSyntaxes)
            syntaxes.push_back(syntax.c_str());
        condition = ASC_addPresentationContext(parameters, static_cast<T_ASC_PresentationContextID>(identifier),
                                               context.abstractSyntax.c_str(), syntaxes.data(),
                                               static_cast<int>(syntaxes.size()),
                                               context.storageScpRole ? ASC_SC_ROLE_SCP : ASC_SC_ROLE_DEFAULT);
        identifier += 2;
    }
    // The identity is sent with a password or as a user name alone, depending on what the device
    // has; without a user name none is proposed. The closing OFFalse asks for no confirmation from
    // the peer.
    if (condition.good() && !device.userName.empty())
        condition = device.userPassword.empty() ? ASC_setIdentRQUserOnly(parameters, device.userName.c_str(), OFFalse)
                                                : ASC_setIdentRQUserPassword(parameters, device.userName.c_str(),
                                                                             device.userPassword.c_str(), OFFalse);
    if (condition.bad()) {
        ASC_destroyAssociationParameters(&parameters);
        return fail({NetworkFailure::Failed, who + ": " + condition.text()});
    }

    // The connect limit is a global of the toolkit and not an argument of the request, so it must
    // be set before the call below.
    dcmConnectionTimeout.set(timeouts.connect);
    condition = ASC_requestAssociation(out.m_network, parameters, &out.m_association);
    if (condition.bad()) {
        // Must come before the parameters are destroyed, because it reads the peer's rejection out
        // of them.
        NetworkResult result = Classify(condition, device, parameters, timeouts);
        // A rejected or failed request may leave the association made, which owns the parameters.
        if (out.m_association == nullptr)
            ASC_destroyAssociationParameters(&parameters);
        return fail(std::move(result));
    }
    // A peer can accept the association and still refuse each context in it, so a good condition
    // alone does not mean that the association is usable.
    if (ASC_countAcceptedPresentationContexts(out.m_association->params) == 0) {
        // Nothing can be asked on it: end it properly, then report.
        ASC_releaseAssociation(out.m_association);
        return fail({NetworkFailure::NoAcceptedContext, who + " accepted none of the proposed presentation contexts"});
    }
    log.Print(eventlog::kLevelTrace, "DICOM: association to %s accepted\n", who.c_str());
    return NetworkResult::Success();
}

}
