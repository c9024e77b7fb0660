#include "dicom/net/StorageReceiver.h"

#include "core/diagnostics/LogFile.h"
#include "core/diagnostics/QuietNetworkLog.h"
#include "dicom/DcmTCPConnectionEx.h"
#include "dicom/Services.h"
#include "dicom/StoredObjectInterfaces.h"
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/IncomingObject.h"
#include "dicom/net/ReadableTransferSyntaxes.h"
#include "dicom/net/ReceiverTransport.h"
#include "dicom/net/TlsTransport.h"
#include "settings/NetworkSettings.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/dul.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace zodcm::net {

namespace {

constexpr std::uint16_t kStatusSuccess = STATUS_Success;
constexpr std::uint16_t kStatusOutOfResources = STATUS_STORE_Refused_OutOfResources; // 0xA700

eventlog::logger& Log()
{
    return eventlog::TheLogger();
}

// What the receiver tells C-MOVE callers about itself.
std::mutex g_availabilityLock; // Guards g_listening and g_unavailableReason.
bool g_listening = false;
std::string g_unavailableReason = "the program's receiver is not started";

void SetAvailability(bool listening, const std::string& reason)
{
    std::lock_guard guard(g_availabilityLock);
    g_listening = listening;
    g_unavailableReason = reason;
}

const char* PortName(ReceiverPort port)
{
    return port == ReceiverPort::Tls ? "TLS" : "plain";
}

// A listening socket on the address and port; -1 with `error` set when none can be made.
int OpenListeningSocket(const std::string& bindAddress, std::uint32_t port, std::string& error)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | (bindAddress.empty() ? 0 : AI_NUMERICHOST);
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int failed =
            ::getaddrinfo(bindAddress.empty() ? nullptr : bindAddress.c_str(), service.c_str(), &hints, &found);
        failed != 0) {
        error = "the address \"" + EscapeForLog(bindAddress) + "\" cannot be used: " + ::gai_strerror(failed);
        return -1;
    }
    // Every address: the IPv6 wildcard takes IPv4 peers too where the system allows it.
    std::vector<const addrinfo*> candidates;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
        candidates.push_back(entry);
    std::stable_sort(candidates.begin(), candidates.end(), [](const addrinfo* a, const addrinfo* b) {
        return a->ai_family == AF_INET6 && b->ai_family != AF_INET6;
    });
    int listening = -1;
    for (const addrinfo* entry : candidates) {
        const int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
        if (fd < 0) {
            error = std::strerror(errno);
            continue;
        }
        const int on = 1;
        const int off = 0;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (entry->ai_family == AF_INET6 && bindAddress.empty())
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        if (::bind(fd, entry->ai_addr, entry->ai_addrlen) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            error = std::strerror(errno);
            ::close(fd);
            continue;
        }
        listening = fd;
        break;
    }
    ::freeaddrinfo(found);
    return listening;
}

std::string PeerAddressOf(T_ASC_Association& association)
{
    const DcmNativeSocketType socket = DcmTCPConnectionEx::SocketOf(DcmTCPConnectionEx::ConnectionOf(&association));
    if (socket < 0)
        return {};
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    char text[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) !=
        0)
        return {};
    return text;
}

T_ASC_RejectParameters RejectionFor(ReceiverRefusal refusal)
{
    switch (refusal) {
    case ReceiverRefusal::CalledAeTitle:
        return {ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER, ASC_REASON_SU_CALLEDAETITLENOTRECOGNIZED};
    case ReceiverRefusal::CallingAeTitle:
        return {ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER, ASC_REASON_SU_CALLINGAETITLENOTRECOGNIZED};
    case ReceiverRefusal::Limit:
        return {ASC_RESULT_REJECTEDTRANSIENT, ASC_SOURCE_SERVICEPROVIDER_PRESENTATION_RELATED,
                ASC_REASON_SP_PRES_LOCALLIMITEXCEEDED};
    case ReceiverRefusal::Address:
    case ReceiverRefusal::Port:
    case ReceiverRefusal::None:
        break;
    }
    return {ASC_RESULT_REJECTEDPERMANENT, ASC_SOURCE_SERVICEUSER, ASC_REASON_SU_NOREASON};
}

// Accepts the verification and storage contexts in a syntax the import reads: with the
// device's "AcceptFirstTranferSyntax" the first such one the peer proposed, else the program's
// first choice among them. Everything else is refused.
void NegotiateContexts(T_ASC_Parameters& parameters, const StudiesSource& device)
{
    const int count = ASC_countPresentationContexts(&parameters);
    for (int i = 0; i < count; ++i) {
        T_ASC_PresentationContext context;
        if (ASC_getPresentationContext(&parameters, i, &context).bad())
            continue;
        const std::string abstractSyntax = context.abstractSyntax;
        const bool allowed =
            abstractSyntax == UID_VerificationSOPClass || dcmIsaStorageSOPClassUID(abstractSyntax.c_str(), ESSC_All);
        if (!allowed) {
            (void)ASC_refusePresentationContext(&parameters, context.presentationContextID,
                                                ASC_P_ABSTRACTSYNTAXNOTSUPPORTED);
            continue;
        }
        std::optional<std::string> chosen;
        if (device.acceptFirstTranferSyntax) {
            for (int s = 0; s < context.transferSyntaxCount && !chosen; ++s)
                if (IsReadableTransferSyntax(context.proposedTransferSyntaxes[s]))
                    chosen = context.proposedTransferSyntaxes[s];
        } else {
            for (const std::string& syntax : ReadableTransferSyntaxes()) {
                for (int s = 0; s < context.transferSyntaxCount && !chosen; ++s)
                    if (syntax == context.proposedTransferSyntaxes[s])
                        chosen = syntax;
                if (chosen)
                    break;
            }
        }
        if (chosen)
            (void)ASC_acceptPresentationContext(&parameters, context.presentationContextID, chosen->c_str());
        else
            (void)ASC_refusePresentationContext(&parameters, context.presentationContextID,
                                                ASC_P_TRANSFERSYNTAXESNOTSUPPORTED);
    }
}
}

// -------------------------------------------------------------------------------------------

ReceiverConfiguration ReceiverConfiguration::FromSettings()
{
    ReceiverConfiguration configuration;
    configuration.plainPort = Settings::GetStoreSCPPort();
    configuration.tlsPort = Settings::GetStoreSCPTLSPort();
    configuration.bindAddress = Settings::GetStoreSCPBindAddress();
    configuration.maxAssociations = Settings::GetStoreSCPMaxAssociations();
    configuration.localAeTitle = Settings::GetLocalAETitle();
    configuration.timeouts = AssociationTimeouts::FromSettings();
    configuration.maxObjectBytes = static_cast<std::uint64_t>(Settings::GetMaxReceivedObjectSize()) << 20;
    return configuration;
}

struct StorageReceiver::Impl {
    static constexpr std::size_t kMostListeners = 2; // plain and TLS

    // Drops a listening network with its socket.
    struct NetworkDrop {
        void operator()(T_ASC_Network* network) const { ASC_dropNetwork(&network); }
    };
    struct Listener {
        ReceiverPort port = ReceiverPort::Plain;
        std::unique_ptr<T_ASC_Network, NetworkDrop> network; // its socket is the listening one
        int socket = -1;                                     // the network's, closed with it
    };
    // One association from the peer's connection on: its request is read, judged and, once
    // accepted, served on the worker's own thread.
    struct Worker final : ConnectionWatch {
        Worker(Impl& impl, std::size_t listener) : impl(impl), listener(listener) {}
        void ConnectionMade(DcmTransportConnection& made) override;
        void ConnectionGone(DcmTransportConnection& gone) override;

        Impl& impl;
        const std::size_t listener; // index into Impl::listeners
        std::thread thread;
        std::atomic<bool> done{false};
        bool handedOver = false;                      // the worker's thread only
        DcmTransportConnection* connection = nullptr; // guarded by workersLock; cleared as it goes
    };

    Impl(Services& services, DeviceSource devices, AwaitedObjects& awaited)
        : services(services), devices(std::move(devices)), awaited(awaited)
    {
    }

    NetworkResult OpenListener(ReceiverPort port, std::uint32_t number);
    void Listen();
    void StartWorker(std::size_t listener);
    // Tells the listener that the worker's listening socket may be watched again: its
    // connection was taken, or it found none. Once per worker.
    void HandOver(Worker& worker);
    void Receive(Worker& worker);
    void Serve(T_ASC_Association* association, const StudiesSource& device, ReceiverPort port);
    // Runs one C-STORE; false when the association cannot go on.
    bool Store(T_ASC_Association& association, T_ASC_PresentationContextID contextId, const T_DIMSE_C_StoreRQ& request,
               DcmDataset* command, const StudiesSource& device);
    std::uint32_t CountRunning();
    void ReapFinished();

    Services& services; // outlives the receiver
    const DeviceSource devices;
    AwaitedObjects& awaited;             // outlives the receiver
    ReceiverConfiguration configuration; // set by Start before the threads run, then read only

    std::vector<Listener> listeners; // set before the threads run, then read only until Stop joined them
    // Whether a worker is taking the connection waiting on a listener's socket: the listener
    // leaves the socket alone meanwhile, so that one connection starts one worker.
    std::array<std::atomic<bool>, kMostListeners> takingConnection{};
    int wake = -1;  // eventfd that ends the listener's poll
    int rearm = -1; // eventfd by which workers tell the listener that a socket may be watched again
    std::thread listenerThread;

    std::mutex workersLock; // Guards workers and each Worker::connection.
    std::list<Worker> workers;
};

void StorageReceiver::Impl::Worker::ConnectionMade(DcmTransportConnection& made)
{
    {
        std::lock_guard guard(impl.workersLock);
        connection = &made;
    }
    // No read of the request may wait past the association timeout, the TLS handshake's
    // neither; Receive lifts the bound once the request is in.
    const DcmNativeSocketType socket = DcmTCPConnectionEx::SocketOf(&made);
    if (socket >= 0) {
        const timeval bound{impl.configuration.timeouts.acse, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    }
    impl.HandOver(*this);
}

void StorageReceiver::Impl::Worker::ConnectionGone(DcmTransportConnection& gone)
{
    std::lock_guard guard(impl.workersLock);
    if (connection == &gone)
        connection = nullptr;
}

NetworkResult StorageReceiver::Impl::OpenListener(ReceiverPort port, std::uint32_t number)
{
    const std::string where = (configuration.bindAddress.empty() ? std::string("*") : configuration.bindAddress) + ":" +
                              std::to_string(number);
    auto fail = [&](const std::string& why) {
        NetworkResult result{NetworkFailure::Failed, "the receiver cannot listen on the " +
                                                         std::string(PortName(port)) + " port " + where + ": " + why};
        Log().Print(eventlog::kLevelError, "DICOM receiver: %s\n", result.reason.c_str());
        return result;
    };
    std::string error;
    const int own = OpenListeningSocket(configuration.bindAddress, number, error);
    if (own < 0)
        return fail(error);
    Listener listener;
    listener.port = port;
    // The toolkit binds a listener of its own (on a port the system picks); ours takes its
    // place, so that the bind address holds.
    T_ASC_Network* made = nullptr;
    OFCondition condition = ASC_initializeNetwork(NET_ACCEPTOR, 0, configuration.timeouts.acse, &made);
    listener.network.reset(made);
    if (condition.bad()) {
        ::close(own);
        return fail(condition.text());
    }
    const int toolkitSocket = static_cast<int>(DUL_networkSocket(listener.network->network));
    if (toolkitSocket < 0 || ::dup3(own, toolkitSocket, O_CLOEXEC) < 0) {
        const std::string why = std::strerror(errno);
        ::close(own);
        return fail(why);
    }
    ::close(own);
    listener.socket = toolkitSocket;
    // Accepted connections are non-blocking to take: a worker that finds the connection gone
    // ends at once instead of waiting for the next one.
    ::fcntl(toolkitSocket, F_SETFL, ::fcntl(toolkitSocket, F_GETFL) | O_NONBLOCK);
    std::unique_ptr<DcmTransportLayer> layer;
    if (port == ReceiverPort::Tls) {
        if (NetworkResult tls = MakeTlsAcceptorTransport(layer); !tls.Succeeded()) {
            return fail(tls.reason);
        }
    } else {
        layer = std::make_unique<DcmTransportLayerEx>();
    }
    if (!InstallWatchedTransport(*listener.network, std::move(layer)))
        return fail("the transport cannot be set up");
    listeners.push_back(std::move(listener));
    Log().Print(eventlog::kLevelNotify, "DICOM receiver: listening as %s on the %s port %s\n",
                configuration.localAeTitle.c_str(), PortName(port), where.c_str());
    return NetworkResult::Success();
}

void StorageReceiver::Impl::Listen()
{
    for (;;) {
        std::vector<pollfd> watched;
        std::vector<std::size_t> watchedListeners;
        for (std::size_t i = 0; i < listeners.size(); ++i)
            if (!takingConnection[i].load()) {
                watched.push_back({listeners[i].socket, POLLIN, 0});
                watchedListeners.push_back(i);
            }
        watched.push_back({rearm, POLLIN, 0});
        watched.push_back({wake, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Log().Print(eventlog::kLevelError, "DICOM receiver: the listener stops: %s\n", std::strerror(errno));
            return;
        }
        if (watched.back().revents != 0)
            return;
        if (watched[watched.size() - 2].revents != 0) {
            std::uint64_t count = 0;
            if (::read(rearm, &count, sizeof count) < 0 && errno != EAGAIN)
                Log().Print(eventlog::kLevelError, "DICOM receiver: %s\n", std::strerror(errno));
        }
        for (std::size_t k = 0; k < watchedListeners.size(); ++k)
            if ((watched[k].revents & POLLIN) != 0) {
                takingConnection[watchedListeners[k]].store(true);
                StartWorker(watchedListeners[k]);
            }
        ReapFinished();
    }
}

void StorageReceiver::Impl::StartWorker(std::size_t listener)
{
    std::lock_guard guard(workersLock);
    Worker& worker = workers.emplace_back(*this, listener);
    worker.thread = std::thread([this, &worker] { Receive(worker); });
}

void StorageReceiver::Impl::HandOver(Worker& worker)
{
    if (worker.handedOver)
        return;
    worker.handedOver = true;
    takingConnection[worker.listener].store(false);
    const std::uint64_t one = 1;
    if (::write(rearm, &one, sizeof one) < 0)
        Log().Print(eventlog::kLevelError, "DICOM receiver: the listener cannot be told to go on: %s\n",
                    std::strerror(errno));
}

std::uint32_t StorageReceiver::Impl::CountRunning()
{
    std::lock_guard guard(workersLock);
    return static_cast<std::uint32_t>(
        std::count_if(workers.begin(), workers.end(), [](const Worker& worker) { return !worker.done.load(); }));
}

void StorageReceiver::Impl::ReapFinished()
{
    std::list<Worker> finished;
    {
        std::lock_guard guard(workersLock);
        for (auto it = workers.begin(); it != workers.end();) {
            const auto next = std::next(it);
            if (it->done.load())
                finished.splice(finished.end(), workers, it);
            it = next;
        }
    }
    for (Worker& worker : finished)
        if (worker.thread.joinable())
            worker.thread.join();
}

void StorageReceiver::Impl::Receive(Worker& worker)
{
    const Listener& listener = listeners[worker.listener];
    const bool tls = listener.port == ReceiverPort::Tls;
    T_ASC_Association* association = nullptr;
    {
        const WatchConnections watching(worker);
        OFCondition received = EC_Normal;
        {
            // With the network exchanges logged ("/logdimse") the toolkit writes a received
            // request byte for byte, and a sender's user identity (its password) is part of it:
            // the receiver's own lines describe the request instead.
            const eventlog::QuietNetworkLog quiet;
            received = ASC_receiveAssociation(listener.network.get(), &association, ASC_DEFAULTMAXPDU, nullptr, nullptr,
                                              tls ? OFTrue : OFFalse, DUL_NOBLOCK, configuration.timeouts.acse);
        }
        HandOver(worker);
        if (const DcmNativeSocketType socket =
                DcmTCPConnectionEx::SocketOf(DcmTCPConnectionEx::ConnectionOf(association));
            socket >= 0) {
            const timeval unbounded{0, 0};
            ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &unbounded, sizeof unbounded);
        }
        auto end = [&] {
            if (association != nullptr) {
                ASC_dropAssociation(association);
                ASC_destroyAssociation(&association);
            }
        };
        if (received.bad()) {
            // Another worker may have taken the connection this one was started for.
            if (received != DUL_NOASSOCIATIONREQUEST)
                Log().Print(eventlog::kLevelWarning,
                            "DICOM receiver: an association request on the %s port failed: %s\n",
                            PortName(listener.port), received.text());
            end();
            worker.done.store(true);
            return;
        }
        AssociationFacts facts;
        facts.calledAeTitle = association->params->DULparams.calledAPTitle;
        facts.callingAeTitle = association->params->DULparams.callingAPTitle;
        facts.peerAddress = PeerAddressOf(*association);
        facts.port = listener.port;
        facts.activeAssociations = CountRunning() - 1; // the others, whether still read or served
        facts.maxAssociations = configuration.maxAssociations;
        AcceptanceDecision decision = DecideAcceptance(facts, configuration.localAeTitle, devices());
        if (!decision.Accepted()) {
            T_ASC_RejectParameters rejection = RejectionFor(decision.refusal);
            Log().Print(eventlog::kLevelWarning, "DICOM receiver: refused the association of %s on the %s port\n",
                        decision.reason.c_str(), PortName(listener.port));
            (void)ASC_rejectAssociation(association, &rejection);
        } else {
            NegotiateContexts(*association->params, decision.device);
            if (const OFCondition acknowledged = ASC_acknowledgeAssociation(association); acknowledged.bad()) {
                Log().Print(eventlog::kLevelWarning,
                            "DICOM receiver: the association of %s could not be acknowledged: %s\n",
                            EscapeForLog(facts.callingAeTitle).c_str(), acknowledged.text());
            } else {
                Log().Print(eventlog::kLevelNotify,
                            "DICOM receiver: association of \"%s\" (%s@%s) accepted on the %s port\n",
                            decision.device.description.c_str(), EscapeForLog(facts.callingAeTitle).c_str(),
                            EscapeForLog(facts.peerAddress).c_str(), PortName(listener.port));
                Serve(association, decision.device, listener.port);
            }
        }
        end();
    }
    worker.done.store(true);
}

void StorageReceiver::Impl::Serve(T_ASC_Association* association, const StudiesSource& device, ReceiverPort port)
{
    const std::string who = "\"" + device.description + "\" (" + EscapeForLog(device.aeTitle) + ")";
    bool release = false;
    bool abort = false;
    try {
        for (;;) {
            T_ASC_PresentationContextID contextId = 0;
            T_DIMSE_Message message{};
            DcmDataset* command = nullptr;
            const OFCondition received = DIMSE_receiveCommand(
                association, DIMSE_NONBLOCKING, configuration.timeouts.dimse, &contextId, &message, nullptr, &command);
            const std::unique_ptr<DcmDataset> commandOwner(command);
            if (received == DUL_PEERREQUESTEDRELEASE) {
                release = true;
                break;
            }
            if (received.bad()) {
                if (received.module() == OFM_dcmnet && received.code() == DIMSEC_PARSEFAILED)
                    Log().Print(eventlog::kLevelWarning,
                                "DICOM receiver: %s sent a command that cannot be read (%s); aborted\n", who.c_str(),
                                received.text());
                else if (received != DUL_PEERABORTEDASSOCIATION)
                    Log().Print(eventlog::kLevelWarning, "DICOM receiver: the association of %s ends: %s\n",
                                who.c_str(), received.text());
                abort = received != DUL_PEERABORTEDASSOCIATION;
                break;
            }
            if (message.CommandField == DIMSE_C_ECHO_RQ) {
                if (DIMSE_sendEchoResponse(association, contextId, &message.msg.CEchoRQ, STATUS_Success, nullptr).bad())
                    break;
            } else if (message.CommandField == DIMSE_C_STORE_RQ) {
                if (!Store(*association, contextId, message.msg.CStoreRQ, command, device)) {
                    abort = true;
                    break;
                }
            } else {
                Log().Print(eventlog::kLevelWarning,
                            "DICOM receiver: %s sent a request other than C-ECHO or C-STORE; aborted\n", who.c_str());
                abort = true;
                break;
            }
        }
    } catch (const std::exception& error) {
        Log().Print(eventlog::kLevelError, "DICOM receiver: the association of %s failed: %s\n", who.c_str(),
                    error.what());
        abort = true;
    } catch (...) {
        Log().Print(eventlog::kLevelError, "DICOM receiver: the association of %s failed\n", who.c_str());
        abort = true;
    }
    if (release)
        (void)ASC_acknowledgeRelease(association);
    else if (abort)
        (void)ASC_abortAssociation(association);
    Log().Print(eventlog::kLevelTrace, "DICOM receiver: association of %s on the %s port ended\n", who.c_str(),
                PortName(port));
}

bool StorageReceiver::Impl::Store(T_ASC_Association& association, T_ASC_PresentationContextID contextId,
                                  const T_DIMSE_C_StoreRQ& request, DcmDataset* command, const StudiesSource& device)
{
    const std::string shownInstance = EscapeForLog(request.AffectedSOPInstanceUID);
    std::optional<std::uint16_t> moveMessageId;
    if ((request.opts & O_STORE_MOVEORIGINATORID) != 0)
        moveMessageId = request.MoveOriginatorID;
    // A retrieval by C-MOVE may await the object: its bytes then go into the object it names.
    AwaitedObjects::Claim claim;
    IncomingObjectLimits limits;
    limits.maxObjectBytes = configuration.maxObjectBytes;
    limits.dimseTimeoutSeconds = configuration.timeouts.dimse;
    limits.sourceAeTitle = device.aeTitle;
    limits.target = [&](const std::string& sopInstanceUID) {
        claim = awaited.TakeClaim(moveMessageId, device.aeTitle, sopInstanceUID);
        return claim.target;
    };
    IncomingObject incoming = ReceiveIncomingObject(association, contextId, request, services, limits, command);
    // A claim not kept goes back for a resend, with its target: what was written into it is
    // discarded, and it takes the resend's bytes.
    auto giveBack = [&] {
        if (!claim)
            return;
        awaited.GiveBack(claim, incoming.sopInstanceUID);
        claim = {};
    };
    auto respond = [&](std::uint16_t status, const std::string& why) {
        if (status != kStatusSuccess)
            Log().Print(eventlog::kLevelWarning, "DICOM receiver: the object %s from \"%s\" is refused (0x%04X): %s\n",
                        shownInstance.c_str(), device.description.c_str(), status, why.c_str());
        return SendStoreResponse(association, contextId, request, status);
    };
    switch (incoming.end) {
    case IncomingObject::End::TooLarge:
        giveBack();
        Log().Print(eventlog::kLevelWarning,
                    "DICOM receiver: the object %s from \"%s\" is larger than %llu MiB (MaxReceivedObjectSize); the "
                    "association is aborted\n",
                    shownInstance.c_str(), device.description.c_str(),
                    static_cast<unsigned long long>(configuration.maxObjectBytes >> 20));
        return false;
    case IncomingObject::End::Broken:
        giveBack();
        Log().Print(eventlog::kLevelWarning,
                    "DICOM receiver: the transfer of the object %s from \"%s\" broke off: %s\n", shownInstance.c_str(),
                    device.description.c_str(), incoming.reason.c_str());
        return false;
    case IncomingObject::End::Refused:
        giveBack();
        return respond(incoming.status, incoming.reason);
    case IncomingObject::End::Written:
        break;
    }

    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = std::move(incoming.object);
    if (claim) {
        switch (awaited.Deliver(claim, incoming.sopInstanceUID, object)) {
        case AwaitedObjects::Delivery::Taken:
            return respond(kStatusSuccess, {});
        case AwaitedObjects::Delivery::Refused:
            DiscardReceivedObject(services, object);
            giveBack();
            return respond(kStatusOutOfResources, "the awaiting retrieval did not take the object");
        case AwaitedObjects::Delivery::Withdrawn:
            // Its request ended while it came: filed as any object the device sends, unless
            // its bytes went into the object that awaited them (a placeholder's). That one is
            // whole now and is the device's retrieved copy: filed as the mover would have filed
            // it (loaded, with its locator), or its readers would wait for it for ever.
            if (claim.target != nullptr && claim.target.get() == object.get()) {
                std::string reason;
                if (!FileRetrievedObject(services, object, device.GetIdentity(), reason)) {
                    DiscardReceivedObject(services, object);
                    return respond(kStatusOutOfResources, reason);
                }
                return respond(kStatusSuccess, {});
            }
            break;
        }
    }
    const utility::intrusive_ptr<LocalStudies::IStudies> store = services.GetLocalStudies();
    if (!store || !store->AddObject(object, LocalStudies::IStudies::kAddFromLoadJob, 0)) {
        DiscardReceivedObject(services, object);
        return respond(kStatusOutOfResources, "the local studies did not take the object");
    }
    auto job = std::make_unique<LoadJob>();
    job->services = &services;
    job->object = object;
    if (!services.EnqueueLoad(job))
        Log().Print(eventlog::kLevelWarning, "DICOM receiver: the object %s is stored but its import was not queued\n",
                    shownInstance.c_str());
    return respond(kStatusSuccess, {});
}

// -------------------------------------------------------------------------------------------

StorageReceiver::StorageReceiver(Services& services, DeviceSource devices)
    : StorageReceiver(services, std::move(devices), AwaitedObjects::Process())
{
}

StorageReceiver::StorageReceiver(Services& services, DeviceSource devices, AwaitedObjects& awaited)
    : m_impl(std::make_unique<Impl>(services, std::move(devices), awaited))
{
}

StorageReceiver::~StorageReceiver()
{
    Stop();
}

NetworkResult StorageReceiver::Start(const ReceiverConfiguration& configuration)
{
    Stop();
    Impl& impl = *m_impl;
    impl.configuration = configuration;
    // The peer's address is read from the socket; a reverse lookup would only cost time.
    dcmDisableGethostbyaddr.set(OFTrue);
    NetworkResult result = NetworkResult::Success();
    if (configuration.plainPort == 0 && configuration.tlsPort == 0) {
        SetAvailability(false, "the program's receiver has no port (StoreSCPPort)");
        return result;
    }
    if (configuration.plainPort != 0)
        if (NetworkResult opened = impl.OpenListener(ReceiverPort::Plain, configuration.plainPort); !opened.Succeeded())
            result = opened;
    if (configuration.tlsPort != 0)
        if (NetworkResult opened = impl.OpenListener(ReceiverPort::Tls, configuration.tlsPort); !opened.Succeeded())
            if (result.Succeeded())
                result = opened;
    if (impl.listeners.empty()) {
        SetAvailability(false, result.reason);
        return result;
    }
    impl.wake = ::eventfd(0, EFD_CLOEXEC);
    impl.rearm = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (impl.wake < 0 || impl.rearm < 0) {
        result = {NetworkFailure::Failed, std::string("the receiver cannot start: ") + std::strerror(errno)};
        impl.listeners.clear();
        for (int* descriptor : {&impl.wake, &impl.rearm}) {
            if (*descriptor >= 0)
                ::close(*descriptor);
            *descriptor = -1;
        }
        SetAvailability(false, result.reason);
        return result;
    }
    impl.listenerThread = std::thread([&impl] { impl.Listen(); });
    SetAvailability(true, result.reason);
    return result;
}

void StorageReceiver::Stop()
{
    Impl& impl = *m_impl;
    if (impl.listenerThread.joinable()) {
        const std::uint64_t one = 1;
        if (::write(impl.wake, &one, sizeof one) < 0)
            Log().Print(eventlog::kLevelError, "DICOM receiver: the listener cannot be told to stop: %s\n",
                        std::strerror(errno));
        impl.listenerThread.join();
    }
    // A worker still waiting on a listening socket finds it shut; associations still running,
    // their requests read or not, are cut; each thread then ends on its failed read.
    for (const Impl::Listener& listener : impl.listeners)
        ::shutdown(listener.socket, SHUT_RDWR);
    {
        std::lock_guard guard(impl.workersLock);
        for (Impl::Worker& worker : impl.workers)
            DcmTCPConnectionEx::ShutDown(worker.connection);
    }
    std::list<Impl::Worker> all;
    {
        std::lock_guard guard(impl.workersLock);
        all.splice(all.end(), impl.workers);
    }
    for (Impl::Worker& worker : all)
        if (worker.thread.joinable())
            worker.thread.join();
    const bool wasListening = !impl.listeners.empty();
    impl.listeners.clear();
    for (int* descriptor : {&impl.wake, &impl.rearm}) {
        if (*descriptor >= 0)
            ::close(*descriptor);
        *descriptor = -1;
    }
    for (std::atomic<bool>& taking : impl.takingConnection)
        taking.store(false);
    if (wasListening) {
        SetAvailability(false, "the program's receiver is stopped");
        Log().Print(eventlog::kLevelNotify, "DICOM receiver: stopped\n");
    }
}

bool StorageReceiver::IsListening(ReceiverPort port) const
{
    const auto& listeners = m_impl->listeners;
    return m_impl->listenerThread.joinable() &&
           std::any_of(listeners.begin(), listeners.end(),
                       [port](const Impl::Listener& listener) { return listener.port == port; });
}

bool StorageReceiver::IsReceiving(std::string& reason)
{
    std::lock_guard guard(g_availabilityLock);
    reason = g_listening ? std::string() : g_unavailableReason;
    return g_listening;
}

}
