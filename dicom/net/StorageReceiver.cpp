#include "dicom/net/StorageReceiver.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/DcmTCPConnectionEx.h"
#include "dicom/ProgramIdentity.h"
#include "dicom/Services.h"
#include "dicom/StoredObjectInterfaces.h"
#include "dicom/net/AwaitedObjects.h"
#include "dicom/net/ReadableTransferSyntaxes.h"
#include "dicom/net/TlsTransport.h"
#include "dicom/net/WellFormedUid.h"
#include "settings/NetworkSettings.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcostrma.h"
#include "dcmtk/dcmdata/dcostrmb.h"
#include "dcmtk/dcmdata/dctk.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/dul.h"
#include "dcmtk/oflog/oflog.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace zodcm::net {

namespace {

constexpr std::uint16_t kStatusSuccess = STATUS_Success;
constexpr std::uint16_t kStatusMismatch = STATUS_STORE_Error_DataSetDoesNotMatchSOPClass; // 0xA900
constexpr std::uint16_t kStatusOutOfResources = STATUS_STORE_Refused_OutOfResources;      // 0xA700
constexpr std::uint16_t kStatusCannotUnderstand = STATUS_STORE_Error_CannotUnderstand;    // 0xC000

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

// With the network exchanges logged ("/logdimse"), the toolkit writes a received association
// request byte for byte, and a sender's user identity (its password) is part of it. While the
// listener reads a request, the network logger is held at its information level; the request
// is described by the receiver's own lines instead. Other threads' exchanges logged meanwhile
// lose their detail for that while.
class QuietRequestDump {
public:
    QuietRequestDump() : m_logger(OFLog::getLogger("dcmtk.dcmnet"))
    {
        m_previous = m_logger.getLogLevel();
        m_quieted = m_logger.isEnabledFor(OFLogger::DEBUG_LOG_LEVEL);
        if (m_quieted)
            m_logger.setLogLevel(OFLogger::INFO_LOG_LEVEL);
    }
    ~QuietRequestDump()
    {
        if (m_quieted)
            m_logger.setLogLevel(m_previous);
    }
    QuietRequestDump(const QuietRequestDump&) = delete;
    QuietRequestDump& operator=(const QuietRequestDump&) = delete;

private:
    OFLogger m_logger;
    dcmtk::log4cplus::LogLevel m_previous = 0;
    bool m_quieted = false;
};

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

// The file's preamble and meta header for an object received in `transferSyntax`.
bool MetaHeaderBytes(const std::string& sopClass, const std::string& sopInstance, const std::string& transferSyntax,
                     const std::string& sourceAeTitle, std::vector<char>& bytes)
{
    DcmFileFormat file;
    DcmDataset* dataset = file.getDataset();
    DcmMetaInfo* meta = file.getMetaInfo();
    if (dataset->putAndInsertString(DCM_SOPClassUID, sopClass.c_str()).bad() ||
        dataset->putAndInsertString(DCM_SOPInstanceUID, sopInstance.c_str()).bad() ||
        meta->putAndInsertString(DCM_SourceApplicationEntityTitle, sourceAeTitle.c_str()).bad())
        return false;
    const E_TransferSyntax syntax = DcmXfer(transferSyntax.c_str()).getXfer();
    if (file.validateMetaInfo(syntax, EWM_fileformat).bad() || !ProgramIdentity::WriteTo(*meta))
        return false;
    bytes.resize(4096);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    meta->transferInit();
    const OFCondition written = meta->write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    meta->transferEnd();
    if (written.bad())
        return false;
    void* start = nullptr;
    offile_off_t length = 0;
    stream.flushBuffer(start, length);
    bytes.resize(static_cast<std::size_t>(length));
    return true;
}

// Where the toolkit puts a data set's bytes as they arrive, a PDU at a time: into the object's
// file, counted against the size limit. Past the limit nothing more is written and the
// connection stops reading, so that the receive ends and the association can be aborted; the
// bytes are always taken, as the toolkit expects of a consumer.
class ObjectConsumer : public DcmConsumer {
public:
    ObjectConsumer(LocalStudies::IObjectWriter& writer, std::uint64_t limit, std::uint64_t already,
                   T_ASC_Association& association)
        : m_writer(writer), m_limit(limit), m_written(already), m_association(association)
    {
    }

    OFBool good() const override { return !m_failed; }
    OFCondition status() const override { return m_failed ? EC_InvalidStream : EC_Normal; }
    OFBool isFlushed() const override { return OFTrue; }
    offile_off_t avail() const override { return 1 << 30; }
    void flush() override {}
    offile_off_t write(const void* buffer, offile_off_t length) override
    {
        if (m_failed || length <= 0)
            return length;
        const auto count = static_cast<std::uint64_t>(length);
        if (m_written + count > m_limit) {
            m_overLimit = true;
            m_failed = true;
            if (const DcmNativeSocketType socket =
                    DcmTCPConnectionEx::SocketOf(DcmTCPConnectionEx::ConnectionOf(&m_association));
                socket >= 0)
                ::shutdown(socket, SHUT_RD);
            return length;
        }
        if (!m_writer.Write(buffer, static_cast<std::size_t>(count), false)) {
            m_writeFailed = true;
            m_failed = true;
            return length;
        }
        m_written += count;
        return length;
    }

    bool OverLimit() const { return m_overLimit; }
    bool WriteFailed() const { return m_writeFailed; }

private:
    LocalStudies::IObjectWriter& m_writer;
    const std::uint64_t m_limit;
    std::uint64_t m_written;
    T_ASC_Association& m_association;
    bool m_failed = false;
    bool m_overLimit = false;
    bool m_writeFailed = false;
};

class ObjectStream : public DcmOutputStream {
public:
    explicit ObjectStream(DcmConsumer& consumer) : DcmOutputStream(&consumer) {}
};

std::string ElementText(DcmItem& item, const DcmTagKey& tag)
{
    const char* value = nullptr;
    Uint32 length = 0;
    DcmElement* element = nullptr;
    if (item.findAndGetElement(tag, element).bad() || element == nullptr ||
        element->getString(const_cast<char*&>(value), length).bad() || value == nullptr)
        return {};
    std::string text(value, length);
    // A UID's padding is one NUL; any other NUL stays and makes the text malformed.
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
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
    struct Listener {
        ReceiverPort port = ReceiverPort::Plain;
        T_ASC_Network* network = nullptr; // owned; its socket is the listening one
        int socket = -1;                  // the network's, closed with it
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> done{false};
        T_ASC_Association* association = nullptr; // guarded by m_workersLock; cleared before it is destroyed
    };

    Impl(Services& services, DeviceSource devices, AwaitedObjects& awaited)
        : services(services), devices(std::move(devices)), awaited(awaited)
    {
    }

    NetworkResult OpenListener(ReceiverPort port, std::uint32_t number);
    void Listen();
    void AcceptOne(Listener& listener);
    void Serve(Worker& worker, T_ASC_Association* association, StudiesSource device, ReceiverPort port);
    // Runs one C-STORE; false when the association cannot go on.
    bool Store(T_ASC_Association& association, T_ASC_PresentationContextID contextId, const T_DIMSE_C_StoreRQ& request,
               const StudiesSource& device);
    std::uint32_t CountRunning();
    void ReapFinished();

    Services& services; // outlives the receiver
    const DeviceSource devices;
    AwaitedObjects& awaited;             // outlives the receiver
    ReceiverConfiguration configuration; // set by Start before the threads run, then read only

    std::vector<Listener> listeners; // listener thread only, once it runs
    int wake = -1;                   // eventfd that ends the listener's poll
    std::thread listenerThread;

    std::mutex workersLock; // Guards workers and each Worker::association.
    std::list<Worker> workers;
};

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
    OFCondition condition = ASC_initializeNetwork(NET_ACCEPTOR, 0, configuration.timeouts.acse, &listener.network);
    if (condition.bad()) {
        ::close(own);
        return fail(condition.text());
    }
    const int toolkitSocket = static_cast<int>(DUL_networkSocket(listener.network->network));
    if (toolkitSocket < 0 || ::dup3(own, toolkitSocket, O_CLOEXEC) < 0) {
        const std::string why = std::strerror(errno);
        ::close(own);
        ASC_dropNetwork(&listener.network);
        return fail(why);
    }
    ::close(own);
    listener.socket = toolkitSocket;
    if (port == ReceiverPort::Tls) {
        if (NetworkResult installed = InstallTlsAcceptorTransport(*listener.network); !installed.Succeeded()) {
            ASC_dropNetwork(&listener.network);
            return fail(installed.reason);
        }
    } else if (!DcmTransportLayerEx::Install(*listener.network)) {
        ASC_dropNetwork(&listener.network);
        return fail("the transport cannot be set up");
    }
    listeners.push_back(listener);
    Log().Print(eventlog::kLevelNotify, "DICOM receiver: listening as %s on the %s port %s\n",
                configuration.localAeTitle.c_str(), PortName(port), where.c_str());
    return NetworkResult::Success();
}

void StorageReceiver::Impl::Listen()
{
    for (;;) {
        std::vector<pollfd> watched;
        for (const Listener& listener : listeners)
            watched.push_back({listener.socket, POLLIN, 0});
        watched.push_back({wake, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            Log().Print(eventlog::kLevelError, "DICOM receiver: the listener stops: %s\n", std::strerror(errno));
            return;
        }
        if (watched.back().revents != 0)
            return;
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            if ((watched[i].revents & POLLIN) != 0)
                AcceptOne(listeners[i]);
        }
        ReapFinished();
    }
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

void StorageReceiver::Impl::AcceptOne(Listener& listener)
{
    T_ASC_Association* association = nullptr;
    const bool tls = listener.port == ReceiverPort::Tls;
    OFCondition received = EC_Normal;
    {
        const QuietRequestDump quiet;
        received = ASC_receiveAssociation(listener.network, &association, ASC_DEFAULTMAXPDU, nullptr, nullptr,
                                          tls ? OFTrue : OFFalse, DUL_NOBLOCK, configuration.timeouts.acse);
    }
    auto end = [&] {
        if (association != nullptr) {
            ASC_dropAssociation(association);
            ASC_destroyAssociation(&association);
        }
    };
    if (received.bad()) {
        Log().Print(eventlog::kLevelWarning, "DICOM receiver: an association request on the %s port failed: %s\n",
                    PortName(listener.port), received.text());
        end();
        return;
    }
    AssociationFacts facts;
    facts.calledAeTitle = association->params->DULparams.calledAPTitle;
    facts.callingAeTitle = association->params->DULparams.callingAPTitle;
    facts.peerAddress = PeerAddressOf(*association);
    facts.port = listener.port;
    facts.activeAssociations = CountRunning();
    facts.maxAssociations = configuration.maxAssociations;
    AcceptanceDecision decision = DecideAcceptance(facts, configuration.localAeTitle, devices());
    if (!decision.Accepted()) {
        T_ASC_RejectParameters rejection = RejectionFor(decision.refusal);
        Log().Print(eventlog::kLevelWarning, "DICOM receiver: refused the association of %s on the %s port\n",
                    decision.reason.c_str(), PortName(listener.port));
        (void)ASC_rejectAssociation(association, &rejection);
        end();
        return;
    }
    NegotiateContexts(*association->params, decision.device);
    if (const OFCondition acknowledged = ASC_acknowledgeAssociation(association); acknowledged.bad()) {
        Log().Print(eventlog::kLevelWarning, "DICOM receiver: the association of %s could not be acknowledged: %s\n",
                    EscapeForLog(facts.callingAeTitle).c_str(), acknowledged.text());
        end();
        return;
    }
    Log().Print(eventlog::kLevelNotify, "DICOM receiver: association of \"%s\" (%s@%s) accepted on the %s port\n",
                decision.device.description.c_str(), EscapeForLog(facts.callingAeTitle).c_str(),
                EscapeForLog(facts.peerAddress).c_str(), PortName(listener.port));
    std::lock_guard guard(workersLock);
    Worker& worker = workers.emplace_back();
    worker.association = association;
    worker.thread = std::thread([this, &worker, association, device = std::move(decision.device),
                                 port = listener.port] { Serve(worker, association, device, port); });
}

void StorageReceiver::Impl::Serve(Worker& worker, T_ASC_Association* association, StudiesSource device,
                                  ReceiverPort port)
{
    const std::string who = "\"" + device.description + "\" (" + EscapeForLog(device.aeTitle) + ")";
    bool release = false;
    bool abort = false;
    try {
        for (;;) {
            T_ASC_PresentationContextID contextId = 0;
            T_DIMSE_Message message{};
            const OFCondition received = DIMSE_receiveCommand(
                association, DIMSE_NONBLOCKING, configuration.timeouts.dimse, &contextId, &message, nullptr);
            if (received == DUL_PEERREQUESTEDRELEASE) {
                release = true;
                break;
            }
            if (received.bad()) {
                if (received != DUL_PEERABORTEDASSOCIATION)
                    Log().Print(eventlog::kLevelWarning, "DICOM receiver: the association of %s ends: %s\n",
                                who.c_str(), received.text());
                abort = received == DIMSE_NODATAAVAILABLE;
                break;
            }
            if (message.CommandField == DIMSE_C_ECHO_RQ) {
                if (DIMSE_sendEchoResponse(association, contextId, &message.msg.CEchoRQ, STATUS_Success, nullptr).bad())
                    break;
            } else if (message.CommandField == DIMSE_C_STORE_RQ) {
                if (!Store(*association, contextId, message.msg.CStoreRQ, device)) {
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
    {
        std::lock_guard guard(workersLock);
        worker.association = nullptr;
    }
    ASC_dropAssociation(association);
    ASC_destroyAssociation(&association);
    worker.done.store(true);
}

bool StorageReceiver::Impl::Store(T_ASC_Association& association, T_ASC_PresentationContextID contextId,
                                  const T_DIMSE_C_StoreRQ& request, const StudiesSource& device)
{
    const int dimseTimeout = configuration.timeouts.dimse;
    const std::string commandInstance = request.AffectedSOPInstanceUID;
    const std::string commandClass = request.AffectedSOPClassUID;
    const std::string shownInstance = EscapeForLog(commandInstance);
    T_DIMSE_C_StoreRSP response{};
    response.MessageIDBeingRespondedTo = request.MessageID;
    OFStandard::strlcpy(response.AffectedSOPClassUID, request.AffectedSOPClassUID, sizeof response.AffectedSOPClassUID);
    OFStandard::strlcpy(response.AffectedSOPInstanceUID, request.AffectedSOPInstanceUID,
                        sizeof response.AffectedSOPInstanceUID);
    response.DataSetType = DIMSE_DATASET_NULL;
    response.opts = O_STORE_AFFECTEDSOPCLASSUID | O_STORE_AFFECTEDSOPINSTANCEUID;
    auto respond = [&](std::uint16_t status, const std::string& why) {
        if (status != kStatusSuccess)
            Log().Print(eventlog::kLevelWarning, "DICOM receiver: the object %s from \"%s\" is refused (0x%04X): %s\n",
                        shownInstance.c_str(), device.description.c_str(), status, why.c_str());
        response.DimseStatus = status;
        return DIMSE_sendStoreResponse(&association, contextId, &request, &response, nullptr).good();
    };
    auto ignoreAndRespond = [&](std::uint16_t status, const std::string& why) {
        DIC_UL bytes = 0;
        DIC_UL pdvs = 0;
        if (DIMSE_ignoreDataSet(&association, DIMSE_NONBLOCKING, dimseTimeout, &bytes, &pdvs).bad())
            return false;
        return respond(status, why);
    };

    T_ASC_PresentationContext context;
    if (ASC_findAcceptedPresentationContext(association.params, contextId, &context).bad())
        return false;
    if ((request.DataSetType == DIMSE_DATASET_NULL))
        return respond(kStatusCannotUnderstand, "the request carries no data set");
    if (!IsWellFormedUid(commandInstance))
        return ignoreAndRespond(kStatusMismatch, "the affected SOP Instance UID is not a well-formed UID");
    if (commandClass != context.abstractSyntax)
        return ignoreAndRespond(kStatusMismatch, "the affected SOP class is not that of the presentation context");

    std::optional<std::uint16_t> moveMessageId;
    if ((request.opts & O_STORE_MOVEORIGINATORID) != 0)
        moveMessageId = request.MoveOriginatorID;
    AwaitedObjects::Claim claim = awaited.TakeClaim(moveMessageId, device.aeTitle, commandInstance);
    utility::intrusive_ptr<LocalStudies::IDicomObject> object = claim ? claim.target : nullptr;
    if (!object)
        object = services.CreateDicomObject();
    auto* writer = object->GetWriter();
    const std::string transferSyntax = context.acceptedTransferSyntax;
    std::vector<char> header;
    if (writer == nullptr || !writer->Create({}, {}, transferSyntax, 0, writer->EncryptsNewObjects())) {
        if (claim)
            awaited.GiveBack(claim, commandInstance);
        return ignoreAndRespond(kStatusOutOfResources, "the local studies are closed");
    }
    // From here on the object's file exists: every way out that does not file it resets it, and
    // the last reference removes the file.
    auto discard = [&] {
        services.ResetReceivedObject(object);
        object.reset();
        if (claim) {
            claim.target.reset();
            awaited.GiveBack(claim, commandInstance);
        }
    };
    if (!MetaHeaderBytes(commandClass, commandInstance, transferSyntax, device.aeTitle, header) ||
        !writer->Write(header.data(), header.size(), false)) {
        discard();
        return ignoreAndRespond(kStatusOutOfResources, "the object file cannot be written");
    }

    ObjectConsumer consumer(*writer, configuration.maxObjectBytes, header.size(), association);
    ObjectStream stream(consumer);
    T_ASC_PresentationContextID dataContextId = contextId;
    const OFCondition received = DIMSE_receiveDataSetInFile(&association, DIMSE_NONBLOCKING, dimseTimeout,
                                                            &dataContextId, &stream, nullptr, nullptr);
    if (consumer.OverLimit()) {
        discard();
        Log().Print(eventlog::kLevelWarning,
                    "DICOM receiver: the object %s from \"%s\" is larger than %llu MiB (MaxReceivedObjectSize); the "
                    "association is aborted\n",
                    shownInstance.c_str(), device.description.c_str(),
                    static_cast<unsigned long long>(configuration.maxObjectBytes >> 20));
        return false;
    }
    if (received.bad() || dataContextId != contextId) {
        discard();
        Log().Print(eventlog::kLevelWarning,
                    "DICOM receiver: the transfer of the object %s from \"%s\" broke off: %s\n", shownInstance.c_str(),
                    device.description.c_str(), received.text());
        return false;
    }
    if (consumer.WriteFailed() || !writer->Write(nullptr, 0, true)) {
        discard();
        return respond(kStatusOutOfResources, "the object file cannot be written (the disk may be full)");
    }

    std::string unreadable;
    if (!object->LoadDatasetFor(unreadable)) {
        discard();
        return respond(kStatusCannotUnderstand, "the data set cannot be read");
    }
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(false);
    DcmDataset* data = dataset ? dataset->GetDcmDataset() : nullptr;
    if (data == nullptr) {
        discard();
        return respond(kStatusCannotUnderstand, "the data set cannot be read");
    }
    const std::string dataInstance = ElementText(*data, DCM_SOPInstanceUID);
    const std::string dataClass = ElementText(*data, DCM_SOPClassUID);
    if (dataInstance != commandInstance || dataClass != commandClass) {
        discard();
        return respond(kStatusMismatch, "the data set names another instance or class than the request");
    }

    if (claim) {
        if (!claim.arrival || !claim.arrival(commandInstance, object)) {
            discard();
            return respond(kStatusOutOfResources, "the awaiting retrieval did not take the object");
        }
        return respond(kStatusSuccess, {});
    }
    const utility::intrusive_ptr<LocalStudies::IStudies> store = services.GetLocalStudies();
    if (!store || !store->AddObject(object, LocalStudies::IStudies::kAddFromLoadJob, 0)) {
        discard();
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
    if (impl.wake < 0) {
        result = {NetworkFailure::Failed, std::string("the receiver cannot start: ") + std::strerror(errno)};
        for (Impl::Listener& listener : impl.listeners)
            ASC_dropNetwork(&listener.network);
        impl.listeners.clear();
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
    {
        // Associations still running are cut; each thread then ends on its failed read.
        std::lock_guard guard(impl.workersLock);
        for (Impl::Worker& worker : impl.workers)
            if (worker.association != nullptr)
                DcmTCPConnectionEx::ShutDown(DcmTCPConnectionEx::ConnectionOf(worker.association));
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
    for (Impl::Listener& listener : impl.listeners)
        ASC_dropNetwork(&listener.network);
    impl.listeners.clear();
    if (impl.wake >= 0)
        ::close(impl.wake);
    impl.wake = -1;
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
