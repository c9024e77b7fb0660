/*
 * Runs a listener on its own thread that serves one association at a time. Serve negotiates the
 * contexts and owns the accepted association, ServeAssociation reads commands from it, and each
 * C-GET or C-MOVE request goes to Retrieve, which sends the objects and the responses. The open
 * flag in Association links them: whoever sees the connection end clears it, and the loops and the
 * cleanup go by it. The test's thread shares only the atomic counters and, under m_lock, the
 * request list, with m_changed waking its waits. Start must come first, since it picks the port
 * and starts the thread.
 */
#include "tests/studies/net/ScriptedRetrieveScp.h"

#include "tests/studies/net/NetPeers.h"
#include "tests/studies/net/RawPdvs.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmdata/dcxfer.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/cond.h"
#include "dcmtk/dcmnet/dimse.h"

#include <algorithm>
#include <memory>
#include <string>

namespace netpeers {

namespace {

// Cuts a multi-valued attribute at its backslashes and drops empty values. For "1.2\1.3" the first
// round takes positions 0 to 3 and goes on at 4; the second finds no further backslash, so the end
// is the size, 7, and start becomes 8, which ends the loop. An empty text gives no values, which
// Retrieve reads as "no instances named".
std::vector<std::string> SplitValues(const OFString& text)
{
    std::vector<std::string> values;
    std::string all(text.c_str());
    std::size_t start = 0;
    while (start <= all.size() && !all.empty()) {
        const std::size_t end = std::min(all.find('\\', start), all.size());
        if (end > start)
            values.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return values;
}

// The counts a retrieval's responses carry.
struct Counts {
    Uint16 remaining = 0;
    Uint16 completed = 0;
    Uint16 failed = 0;
    // Stays 0 here: a store counts either as completed or as failed.
    Uint16 warning = 0;
};

// The fields a C-GET and a C-MOVE response share (the toolkit gives each a struct of its own).
template <class Response>
void FillRetrieveResponse(Response& response, const char* sopClass, Uint16 respondsTo, Uint16 status,
                          T_DIMSE_DataSetType dataSet, const Counts& counts, unsigned int options)
{
    response.MessageIDBeingRespondedTo = respondsTo;
    OFStandard::strlcpy(response.AffectedSOPClassUID, sopClass, sizeof response.AffectedSOPClassUID);
    response.DimseStatus = status;
    response.DataSetType = dataSet;
    response.NumberOfRemainingSubOperations = counts.remaining;
    response.NumberOfCompletedSubOperations = counts.completed;
    response.NumberOfFailedSubOperations = counts.failed;
    response.NumberOfWarningSubOperations = counts.warning;
    // The option bits tell the toolkit which of the optional fields are present, so a count
    // without its bit would not reach the requester.
    response.opts = options;
}

// A C-GET or C-MOVE response with its counts, the identifier (Failed SOP Instance UID List)
// and the status detail when given.
bool SendResponse(T_ASC_Association& association, T_ASC_PresentationContextID context, bool move, Uint16 respondsTo,
                  Uint16 status, const Counts& counts, DcmDataset* identifier, DcmDataset* detail)
{
    T_DIMSE_Message message{};
    // The command announces whether a data set follows, so this has to agree with the identifier
    // handed over below.
    const T_DIMSE_DataSetType dataSet = identifier != nullptr ? DIMSE_DATASET_PRESENT : DIMSE_DATASET_NULL;
    if (move) {
        message.CommandField = DIMSE_C_MOVE_RSP;
        FillRetrieveResponse(
            message.msg.CMoveRSP, UID_MOVEStudyRootQueryRetrieveInformationModel, respondsTo, status, dataSet, counts,
            O_MOVE_AFFECTEDSOPCLASSUID | O_MOVE_NUMBEROFREMAININGSUBOPERATIONS | O_MOVE_NUMBEROFCOMPLETEDSUBOPERATIONS |
                O_MOVE_NUMBEROFFAILEDSUBOPERATIONS | O_MOVE_NUMBEROFWARNINGSUBOPERATIONS);
    } else {
        message.CommandField = DIMSE_C_GET_RSP;
        FillRetrieveResponse(
            message.msg.CGetRSP, UID_GETStudyRootQueryRetrieveInformationModel, respondsTo, status, dataSet, counts,
            O_GET_AFFECTEDSOPCLASSUID | O_GET_NUMBEROFREMAININGSUBOPERATIONS | O_GET_NUMBEROFCOMPLETEDSUBOPERATIONS |
                O_GET_NUMBEROFFAILEDSUBOPERATIONS | O_GET_NUMBEROFWARNINGSUBOPERATIONS);
    }
    return DIMSE_sendMessageUsingMemoryData(&association, context, &message, detail, identifier, nullptr, nullptr)
        .good();
}

// The bytes of a C-STORE request's command, built by hand so that its data set may follow in
// pieces.
bool EncodeStoreCommand(const std::string& sopClass, const std::string& sopInstance, Uint16 messageId,
                        std::vector<char>& bytes)
{
    DcmDataset command;
    // 0x0001 is C-STORE-RQ and priority 0x0000 is medium. A data set type other than 0x0101 says
    // that a data set follows, so the receiver goes on waiting for one after this command.
    if (command.putAndInsertString(DCM_AffectedSOPClassUID, sopClass.c_str()).bad() ||
        command.putAndInsertUint16(DCM_CommandField, 0x0001).bad() ||
        command.putAndInsertUint16(DCM_MessageID, messageId).bad() ||
        command.putAndInsertUint16(DCM_Priority, 0x0000).bad() ||
        command.putAndInsertUint16(DCM_CommandDataSetType, 0x0000).bad() ||
        command.putAndInsertString(DCM_AffectedSOPInstanceUID, sopInstance.c_str()).bad())
        return false;
    // The group length counts the bytes after its own element, so it is taken before that element
    // is inserted. Commands are in implicit little endian whatever transfer syntax the context
    // agreed on.
    const Uint32 groupLength = command.getLength(EXS_LittleEndianImplicit);
    return command.putAndInsertUint32(DCM_CommandGroupLength, groupLength).good() &&
           EncodeDataSet(command, EXS_LittleEndianImplicit, bytes);
}

}

// One association and what is left to do with it: the accepted one, which Serve destroys, or the
// one Retrieve opens to a move destination and destroys itself.
struct ScriptedRetrieveScp::Association {
    T_ASC_Association* association = nullptr;
    // True while the association can still be used. Once it is false nothing more is sent on it,
    // and the cleanup neither aborts nor releases it.
    bool open = false;
    // Numbers the C-STORE requests this side sends on the association, apart from the requester's
    // own message IDs.
    Uint16 nextMessageId = 1;
};

// The script is set before the thread exists and not changed afterwards, so the peer's thread
// reads it without a lock.
ScriptedRetrieveScp::ScriptedRetrieveScp(Script script) : m_script(std::move(script)) {}

ScriptedRetrieveScp::~ScriptedRetrieveScp()
{
    // Set before the connection below, so that the loop finds it when it wakes. A peer that was
    // never started has no joinable thread and skips both steps.
    m_stop = true;
    // A connection that closes at once ends the listener's wait for the next association now,
    // not at the end of its one-second poll.
    if (m_thread.joinable() && m_port > 0)
        (void)Accepts(m_port);
    if (m_thread.joinable())
        m_thread.join();
}

bool ScriptedRetrieveScp::Start()
{
    // Written before the thread starts, which makes it visible to Serve without a lock.
    m_port = FreePort();
    if (m_port <= 0)
        return false;
    m_thread = std::thread([this] { Serve(); });
    // Serve opens the port on its own thread, so without this wait a test could connect before
    // anything listens.
    return WaitUntilAccepting(m_port);
}

std::vector<std::size_t> ScriptedRetrieveScp::Requests() const
{
    // Hands out a copy, so the caller can compare it while the peer's thread records further
    // requests.
    std::lock_guard guard(m_lock);
    return m_requests;
}

bool ScriptedRetrieveScp::WaitForLateMoves(int count)
{
    std::unique_lock hold(m_lock);
    // The predicate is tested before the first sleep, so moves that came before the call count
    // too. When the patience runs out the result is false.
    return m_changed.wait_for(hold, kPeerPatience, [&] { return m_lateMoves.load() >= count; });
}

void ScriptedRetrieveScp::Notify()
{
    {
        // m_lateMoves changes outside the mutex. A waiter holds the lock from testing its
        // predicate until it sleeps, so passing through the lock here keeps the notification from
        // falling between the two and being lost.
        const std::lock_guard guard(m_lock);
    }
    m_changed.notify_all();
}

void ScriptedRetrieveScp::Serve()
{
    T_ASC_Network* network = nullptr;
    // Without a listener the thread ends here; the failure shows only through the wait in Start.
    if (ASC_initializeNetwork(NET_ACCEPTOR, m_port, kTimeout, &network).bad())
        return;
    while (!m_stop) {
        // Waits a second at most, so that m_stop is looked at regularly even when nobody connects.
        if (!ASC_associationWaiting(network, 1))
            continue;
        Association served;
        const OFCondition received = ASC_receiveAssociation(network, &served.association, ASC_DEFAULTMAXPDU, nullptr,
                                                            nullptr, OFFalse, DUL_NOBLOCK, kTimeout);
        if (received.good()) {
            T_ASC_Parameters* parameters = served.association->params;
            const int count = ASC_countPresentationContexts(parameters);
            for (int index = 0; index < count; ++index) {
                T_ASC_PresentationContext context{};
                if (ASC_getPresentationContext(parameters, index, &context).bad())
                    continue;
                // Explicit little endian wins wherever it stands in the proposal; implicit is
                // taken only while nothing else is chosen. Implicit followed by explicit gives
                // explicit, and a context offering neither is not accepted. The pointer leads into
                // the local context, so it has to be used within the same round.
                const char* syntax = nullptr;
                for (int proposed = 0; proposed < context.transferSyntaxCount; ++proposed) {
                    const std::string offered = context.proposedTransferSyntaxes[proposed];
                    if (offered == UID_LittleEndianExplicitTransferSyntax ||
                        (syntax == nullptr && offered == UID_LittleEndianImplicitTransferSyntax))
                        syntax = context.proposedTransferSyntaxes[proposed];
                }
                // Any abstract syntax is accepted, with the role the requester proposed. A C-GET
                // needs that role: the requester acts as SCP for the storage classes, which lets
                // this side send C-STORE requests over the same association.
                if (syntax != nullptr)
                    (void)ASC_acceptPresentationContext(parameters, context.presentationContextID, syntax,
                                                        context.proposedRole);
            }
            served.open = ASC_acknowledgeAssociation(served.association).good();
            if (served.open)
                ServeAssociation(served);
        }
        // Receiving can fail and still leave an association behind, so the cleanup goes by the
        // pointer and not by the result. It is still open here after an unexpected command or a
        // stop, and only then is it aborted; it is dropped before its memory is freed.
        if (served.association != nullptr) {
            if (served.open)
                (void)ASC_abortAssociation(served.association);
            (void)ASC_dropSCPAssociation(served.association, 1);
            (void)ASC_destroyAssociation(&served.association);
        }
    }
    (void)ASC_dropNetwork(&network);
}

void ScriptedRetrieveScp::ServeAssociation(Association& served)
{
    while (served.open && !m_stop) {
        T_ASC_PresentationContextID context = 0;
        T_DIMSE_Message message{};
        const OFCondition condition =
            DIMSE_receiveCommand(served.association, DIMSE_NONBLOCKING, 1, &context, &message, nullptr);
        // Nothing came within the second; going round again checks m_stop.
        if (condition == DIMSE_NODATAAVAILABLE)
            continue;
        if (condition == DUL_PEERREQUESTEDRELEASE) {
            ++m_releases;
            (void)ASC_acknowledgeRelease(served.association);
            // The release ended the association in an orderly way, so Serve must not abort it
            // afterwards.
            served.open = false;
            return;
        }
        if (condition.bad()) {
            served.open = false;
            return;
        }
        // A cancel read here belongs to no running retrieval, for instance one that crossed the
        // final response. It is counted and gets no answer.
        if (message.CommandField == DIMSE_C_CANCEL_RQ) {
            ++m_cancels;
            continue;
        }
        const bool move = message.CommandField == DIMSE_C_MOVE_RQ;
        if (!move && message.CommandField != DIMSE_C_GET_RQ)
            return; // anything else ends the association (aborted by the caller)
        const Uint16 messageId = move ? message.msg.CMoveRQ.MessageID : message.msg.CGetRQ.MessageID;
        DcmDataset* identifier = nullptr;
        // The identifier has to be read off the association before anything else, as it follows
        // the command there; left unread, it would stand in the way of the next command.
        T_ASC_PresentationContextID dataContext = context;
        if (DIMSE_receiveDataSetInMemory(served.association, DIMSE_NONBLOCKING, kTimeout, &dataContext, &identifier,
                                         nullptr, nullptr)
                .bad()) {
            served.open = false;
            return;
        }
        // The data set received in memory is the caller's to delete; the owner does so on leaving
        // this round, after Retrieve is done.
        const std::unique_ptr<DcmDataset> identifierOwner(identifier);
        OFString list;
        std::vector<std::string> instances;
        // A request without instance UIDs, as at study or series level, leaves the list empty: it
        // is recorded as 0, and Retrieve sends every object of the script.
        if (identifier->findAndGetOFStringArray(DCM_SOPInstanceUID, list).good())
            instances = SplitValues(list);
        {
            // The lock is given up before the hook runs, so the hook may call Requests() and finds
            // this request already in it.
            std::lock_guard guard(m_lock);
            m_requests.push_back(instances.size());
        }
        Notify();
        if (m_script.onRequest)
            m_script.onRequest();
        Retrieve(served, move, context, messageId, instances);
    }
}

void ScriptedRetrieveScp::AwaitEnd(Association& served)
{
    // Goes on reading so that the requester's release or disconnect is noticed. Cancels read here
    // are not added to m_cancels.
    while (served.open && !m_stop) {
        T_ASC_PresentationContextID context = 0;
        T_DIMSE_Message message{};
        const OFCondition condition =
            DIMSE_receiveCommand(served.association, DIMSE_NONBLOCKING, 1, &context, &message, nullptr);
        if (condition == DIMSE_NODATAAVAILABLE || condition.good())
            continue; // a further C-CANCEL goes unanswered as well
        if (condition == DUL_PEERREQUESTEDRELEASE) {
            ++m_releases;
            (void)ASC_acknowledgeRelease(served.association);
        }
        served.open = false;
    }
}

// Answers one request. The files are chosen first, then the association they travel on, then each
// is sent and its store response awaited before the next; the final response goes last, or first
// when the script moves the objects after it.
void ScriptedRetrieveScp::Retrieve(Association& served, bool move, int contextId, Uint16 messageId,
                                   const std::vector<std::string>& instances)
{
    const auto context = static_cast<T_ASC_PresentationContextID>(contextId);
    Counts counts;
    // Answered with all counts at 0, since no sub-operation was begun. The association stays open,
    // so the requester can ask again for single instances on it.
    if (m_script.refusesLists && instances.size() > 1) {
        (void)SendResponse(*served.association, context, move, messageId, STATUS_GET_Failed_UnableToProcess, counts,
                           nullptr, nullptr);
        return;
    }
    std::vector<std::unique_ptr<DcmFileFormat>> files;
    for (const std::filesystem::path& path : m_script.objects) {
        auto file = std::make_unique<DcmFileFormat>();
        OFString uid;
        // A file that cannot be read or has no instance UID is left out and not counted.
        if (file->loadFile(path.c_str()).bad() || file->getDataset()->findAndGetOFString(DCM_SOPInstanceUID, uid).bad())
            continue;
        // The order is the script's, not the request's: with objects A, B and C, a request naming
        // C and A gets A, then C.
        if (instances.empty() || std::find(instances.begin(), instances.end(), uid.c_str()) != instances.end())
            files.push_back(std::move(file));
    }

    // The association the objects go over: the request's own (C-GET) or one to the destination.
    Association moving;
    T_ASC_Network* moveNetwork = nullptr;
    // Lets one loop below serve both kinds of retrieval. For a C-GET target and served are the
    // same association, so closing one closes the other.
    Association* target = &served;
    if (move) {
        target = &moving;
        T_ASC_Parameters* parameters = nullptr;
        if (ASC_initializeNetwork(NET_REQUESTOR, 0, kTimeout, &moveNetwork).good() &&
            ASC_createAssociationParameters(&parameters, ASC_DEFAULTMAXPDU).good()) {
            ASC_setAPTitles(parameters, kAeTitle, m_script.moveDestinationAeTitle.c_str(), nullptr);
            ASC_setPresentationAddresses(parameters, "localhost",
                                         ("127.0.0.1:" + std::to_string(m_script.moveDestinationPort)).c_str());
            const char* syntaxes[] = {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax};
            // Each storage class gets one context however many files have it. Context IDs must be
            // odd, so three classes get 1, 3 and 5.
            std::vector<std::string> classes;
            for (const auto& file : files) {
                OFString sopClass;
                if (file->getDataset()->findAndGetOFString(DCM_SOPClassUID, sopClass).good() &&
                    std::find(classes.begin(), classes.end(), sopClass.c_str()) == classes.end())
                    classes.emplace_back(sopClass.c_str());
            }
            for (std::size_t index = 0; index < classes.size(); ++index)
                ASC_addPresentationContext(parameters, static_cast<T_ASC_PresentationContextID>(1 + 2 * index),
                                           classes[index].c_str(), syntaxes, 2);
            // A destination that accepts the association but none of its contexts could take no
            // object, so it counts as not open and the loop below sends nothing.
            moving.open = ASC_requestAssociation(moveNetwork, parameters, &moving.association).good() &&
                          ASC_countAcceptedPresentationContexts(parameters) > 0;
            // An association takes over its parameters and frees them when destroyed; only when
            // none was made do they have to be freed here.
            if (moving.association == nullptr)
                ASC_destroyAssociationParameters(&parameters);
        }
    }

    bool cancelled = false;
    bool stalled = false;
    // Captures by reference, so it sends the counts and the cancel as they stand when called. It
    // adds the script's failed instances to the count, so it must run once per retrieval; the
    // conditions at its two calls exclude each other.
    const auto finalResponse = [&] {
        Uint16 status = m_script.finalStatus;
        // A cancel that was honoured overrides the script's status, even if it arrived with the
        // last object.
        if (cancelled)
            status = STATUS_GET_Cancel_SubOperationsTerminatedDueToCancelIndication;
        DcmDataset failedList;
        const bool withList = !m_script.failedInstances.empty();
        if (withList) {
            std::string joined;
            // Joined by backslashes, the separator of DICOM values: two UIDs 1.2 and 1.3 become
            // "1.2\1.3".
            for (const std::string& uid : m_script.failedInstances)
                joined += (joined.empty() ? "" : "\\") + uid;
            failedList.putAndInsertString(DCM_FailedSOPInstanceUIDList, joined.c_str());
        }
        DcmDataset detail;
        const bool withComment = !m_script.errorComment.empty();
        if (withComment)
            detail.putAndInsertString(DCM_ErrorComment, m_script.errorComment.c_str());
        counts.remaining = 0;
        // The listed instances were never tried, so they come on top of the stores that failed.
        // Two objects stored and one UID listed gives 2 completed and 1 failed.
        counts.failed = static_cast<Uint16>(counts.failed + m_script.failedInstances.size());
        (void)SendResponse(*served.association, context, move, messageId, status, counts,
                           withList ? &failedList : nullptr, withComment ? &detail : nullptr);
    };
    // Sent before any object, so it reports none completed and none remaining.
    if (move && m_script.movesAfterFinal)
        finalResponse();

    counts.remaining = static_cast<Uint16>(files.size());
    for (std::size_t index = 0; index < files.size() && target->open && !m_stop; ++index) {
        DcmDataset& data = *files[index]->getDataset();
        OFString sopClass;
        OFString sopInstance;
        data.findAndGetOFString(DCM_SOPClassUID, sopClass);
        data.findAndGetOFString(DCM_SOPInstanceUID, sopInstance);
        // Gives 0 when the receiver accepted no context for this class; valid IDs are odd, so 0 is
        // free to mean that.
        const T_ASC_PresentationContextID storeContext =
            ASC_findAcceptedPresentationContextID(target->association, sopClass.c_str());
        const Uint16 storeId = target->nextMessageId++;
        // The index starts at 0, so cutAfter 1 lets the first object through and cuts the second,
        // and -1 matches none.
        if (static_cast<int>(index) == m_script.cutAfter) {
            // Half of the object, then the connection goes.
            T_ASC_PresentationContext accepted{};
            std::vector<char> command;
            std::vector<char> bytes;
            // The data set has to be in the transfer syntax agreed for the context. The command
            // goes out whole, so the receiver has begun taking the object when the connection
            // closes; of 1000 bytes it gets 500. If any step fails, the connection is closed all
            // the same.
            if (ASC_findAcceptedPresentationContext(target->association->params, storeContext, &accepted).good() &&
                EncodeStoreCommand(sopClass.c_str(), sopInstance.c_str(), storeId, command) &&
                EncodeDataSet(data, DcmXfer(accepted.acceptedTransferSyntax).getXfer(), bytes) &&
                SendPdvs(*target->association, storeContext, PdvKind::Command, command.data(), command.size()))
                (void)SendPdvs(*target->association, storeContext, PdvKind::DataSet, bytes.data(), bytes.size() / 2,
                               false);
            (void)ASC_closeTransportConnection(target->association);
            target->open = false;
            // In a C-GET the cut took the requester's association too, so no final response
            // follows. In a C-MOVE only the destination's is gone, and the requester still gets
            // one.
            served.open = served.open && target != &served;
            break;
        }
        T_DIMSE_Message request{};
        request.CommandField = DIMSE_C_STORE_RQ;
        T_DIMSE_C_StoreRQ& store = request.msg.CStoreRQ;
        store.MessageID = storeId;
        OFStandard::strlcpy(store.AffectedSOPClassUID, sopClass.c_str(), sizeof store.AffectedSOPClassUID);
        OFStandard::strlcpy(store.AffectedSOPInstanceUID, sopInstance.c_str(), sizeof store.AffectedSOPInstanceUID);
        store.DataSetType = DIMSE_DATASET_PRESENT;
        store.Priority = DIMSE_PRIORITY_MEDIUM;
        if (move) {
            // The originator is the AE that asked for the move.
            OFStandard::strlcpy(store.MoveOriginatorApplicationEntityTitle,
                                served.association->params->DULparams.callingAPTitle,
                                sizeof store.MoveOriginatorApplicationEntityTitle);
            store.MoveOriginatorID = messageId;
            store.opts = O_STORE_MOVEORIGINATORAETITLE | O_STORE_MOVEORIGINATORID;
        }
        if (storeContext == 0 || DIMSE_sendMessageUsingMemoryData(target->association, storeContext, &request, nullptr,
                                                                  &data, nullptr, nullptr)
                                     .bad()) {
            // A class without a context or a send that failed costs only this object. The next is
            // tried at once, with no pending response in between.
            ++counts.failed;
            --counts.remaining;
            continue;
        }
        // The store's response; a C-CANCEL of the retrieval may come first.
        bool stored = false;
        // Reads until the store response comes or the connection fails; other commands are read
        // past. A cancel read here does not interrupt the object under way, which is still
        // answered and counted.
        for (;;) {
            T_ASC_PresentationContextID responseContext = 0;
            T_DIMSE_Message response{};
            DcmDataset* detail = nullptr;
            const OFCondition condition = DIMSE_receiveCommand(target->association, DIMSE_NONBLOCKING, kTimeout,
                                                               &responseContext, &response, &detail);
            delete detail;
            // Running out of kTimeout counts as a failure too: the association is given up, not
            // waited on further.
            if (condition.bad()) {
                target->open = false;
                served.open = served.open && target != &served;
                break;
            }
            if (response.CommandField == DIMSE_C_CANCEL_RQ) {
                ++m_cancels;
                cancelled = m_script.honoursCancel;
                stalled = m_script.fallsSilentOnCancel;
                continue;
            }
            if (response.CommandField == DIMSE_C_STORE_RSP) {
                // Any status but success counts as failed, warnings included.
                stored = response.msg.CStoreRSP.DimseStatus == STATUS_Success;
                if (stored)
                    ++counts.completed;
                else
                    ++counts.failed;
                --counts.remaining;
                break;
            }
        }
        // A C-CANCEL that came on the request's association while the objects went elsewhere.
        if (move && served.open) {
            T_ASC_PresentationContextID other = 0;
            T_DIMSE_Message pending{};
            // With a timeout of 0 this only looks whether something has arrived, so the objects
            // are not held up.
            const OFCondition seen =
                DIMSE_receiveCommand(served.association, DIMSE_NONBLOCKING, 0, &other, &pending, nullptr);
            if (seen.good() && pending.CommandField == DIMSE_C_CANCEL_RQ) {
                ++m_cancels;
                cancelled = m_script.honoursCancel;
                stalled = m_script.fallsSilentOnCancel;
            } else if (seen == DUL_PEERREQUESTEDRELEASE) {
                // A requester that no longer waits (the objects come after the final response).
                ++m_releases;
                (void)ASC_acknowledgeRelease(served.association);
                served.open = false;
            } else if (seen.bad() && seen != DIMSE_NODATAAVAILABLE) {
                served.open = false;
            }
        }
        // Going on from here passes over the checks below, so the remaining objects still go out
        // after the requester has released its association. The notification wakes
        // WaitForLateMoves.
        if (move && m_script.movesAfterFinal) {
            // Only an object the destination took counts as moved.
            if (stored)
                ++m_lateMoves;
            Notify();
            continue;
        }
        // Tested before the cancel, so falling silent wins when the script sets both. AwaitEnd
        // closes the association unless the peer is being stopped, and so no final response
        // follows.
        if (stalled) {
            AwaitEnd(served);
            break;
        }
        if (!served.open)
            break;
        if (cancelled)
            break;
        // The last object gets no pending response, as the final one reports it. Five objects that
        // all arrive give four, with 4, 3, 2 and 1 remaining.
        if (counts.remaining > 0)
            (void)SendResponse(*served.association, context, move, messageId, STATUS_Pending, counts, nullptr, nullptr);
    }
    // A destination that was lost or accepted nothing is not released, but its association is
    // still freed, and before the network it was made on.
    if (moving.association != nullptr) {
        if (moving.open)
            (void)ASC_releaseAssociation(moving.association);
        (void)ASC_destroyAssociation(&moving.association);
    }
    if (moveNetwork != nullptr)
        (void)ASC_dropNetwork(&moveNetwork);
    // Left out when the requester is gone or had its final response before the objects.
    if (served.open && !(move && m_script.movesAfterFinal))
        finalResponse();
}

}
