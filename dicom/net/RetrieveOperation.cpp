/*
 * Runs one C-GET or C-MOVE on an open association, from sending the request to the final response.
 * A single receive loop handles both: objects arriving within a C-GET are checked, filed and
 * answered one at a time, and responses update the progress until one is not pending. Cancelling
 * is cooperative: the flag is polled between waits and between PDUs, and C-CANCEL goes out at most
 * once. Every ending is written into one shared outcome, which also says whether the association
 * must be dropped or can serve another request.
 */
#include "dicom/net/RetrieveOperation.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/StatusDetail.h"
#include "dicom/net/IncomingObject.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/cond.h"
#include "dcmtk/dcmnet/dimse.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace zodcm::net {

namespace {

using Clock = std::chrono::steady_clock;

enum class Method { Get, Move };

const char* NameOf(Method method)
{
    return method == Method::Get ? "C-GET" : "C-MOVE";
}

const char* LevelName(RetrieveLevel level)
{
    return level == RetrieveLevel::Study ? "study" : level == RetrieveLevel::Series ? "series" : "images";
}

bool IsPending(std::uint16_t status)
{
    // Either value keeps the receive loop going; any other status, success or failure, is final.
    return status == STATUS_MOVE_Pending_SubOperationsAreContinuing || status == 0xFF01;
}

// A response's counts, where it gives them.
template <typename Response>
void TakeCounts(const Response& response, unsigned remaining, unsigned completed, unsigned failed, unsigned warning,
                RetrieveProgress& progress)
{
    // The option bits say which counts the response carries. One that is absent leaves the last
    // known value, so progress does not fall back to zero when a device omits it. The bits are
    // parameters because C-GET and C-MOVE define their own.
    if (response.opts & remaining)
        progress.remaining = response.NumberOfRemainingSubOperations;
    if (response.opts & completed)
        progress.completed = response.NumberOfCompletedSubOperations;
    if (response.opts & failed)
        progress.failed = response.NumberOfFailedSubOperations;
    if (response.opts & warning)
        progress.warning = response.NumberOfWarningSubOperations;
}

// One request and its answers, used for a single Run. It keeps references to the request and the
// options, so both must outlive it.
class Exchange {
public:
    Exchange(T_ASC_Association& association, Method method, const RetrieveRequest& request, zodcm::Services* services,
             const RetrieveOptions& options)
        : m_association(association), m_method(method), m_request(request), m_services(services), m_options(options)
    {
    }

    RetrieveOutcome Run()
    {
        const char* model = m_method == Method::Get ? UID_GETStudyRootQueryRetrieveInformationModel
                                                    : UID_MOVEStudyRootQueryRetrieveInformationModel;
        m_context = ASC_findAcceptedPresentationContextID(&m_association, model);
        // Presentation context IDs are odd numbers from 1, so 0 can only mean that none was
        // accepted. Nothing has been sent yet, so the association is kept.
        if (m_context == 0)
            return Fail(std::string("the device accepts no Study Root ") +
                            (m_method == Method::Get ? "C-GET" : "C-MOVE"),
                        false);
        DcmDataset identifier;
        std::string refusal;
        if (!MakeRetrieveIdentifier(m_request, identifier, refusal))
            return Fail(refusal, false);
        // The last look at the flag before anything is sent: from here no C-CANCEL is needed and
        // the association stays usable.
        if (IsCancelRequested()) {
            m_outcome.end = RetrieveOutcome::End::Cancelled;
            m_outcome.reason = m_options.deviceName + ": the retrieval was cancelled";
            return m_outcome;
        }
        // Part of the message may already be on the wire when sending fails, so the association
        // cannot be used again.
        if (!SendRequest(identifier))
            return Fail("the request cannot be sent", true);
        eventlog::TheLogger().Print(eventlog::kLevelTrace, "DICOM: %s of %s %s from %s\n", NameOf(m_method),
                                    LevelName(m_request.level), m_request.studyInstanceUID.c_str(),
                                    m_options.deviceName.c_str());
        return Receive();
    }

private:
    bool IsCancelRequested() const { return m_options.cancel != nullptr && m_options.cancel->load(); }

    // Between PDUs and before each wait: a cancel sends C-CANCEL once, and the final response
    // is awaited from then on within the DIMSE timeout.
    void CheckCancel()
    {
        if (m_cancelSent || !IsCancelRequested())
            return;
        // Set before the send, so that even a failed C-CANCEL is not tried again on the next poll.
        // From here on the outcome is reported as cancelled, except when an object passes the size
        // limit.
        m_cancelSent = true;
        m_cancelDeadline = Clock::now() + std::chrono::seconds(m_options.dimseTimeoutSeconds);
        const OFCondition sent = DIMSE_sendCancelRequest(&m_association, m_context, m_messageId);
        eventlog::TheLogger().Print(eventlog::kLevelTrace, "DICOM: %s from %s cancelled: C-CANCEL %s\n",
                                    NameOf(m_method), m_options.deviceName.c_str(), sent.good() ? "sent" : "not sent");
    }

    bool SendRequest(DcmDataset& identifier)
    {
        // A C-MOVE uses the caller's message ID when that is not 0; otherwise the association's
        // counter supplies the next one. The ID is kept because C-CANCEL must name it and every
        // response must refer to it.
        m_messageId = m_method == Method::Move && m_options.moveMessageId != 0 ? m_options.moveMessageId
                                                                               : m_association.nextMsgID++;
        T_DIMSE_Message message{};
        if (m_method == Method::Get) {
            message.CommandField = DIMSE_C_GET_RQ;
            T_DIMSE_C_GetRQ& get = message.msg.CGetRQ;
            get.MessageID = m_messageId;
            OFStandard::strlcpy(get.AffectedSOPClassUID, UID_GETStudyRootQueryRetrieveInformationModel,
                                sizeof get.AffectedSOPClassUID);
            get.Priority = DIMSE_PRIORITY_MEDIUM;
            // Announces that the identifier follows the command; the send below passes both
            // together.
            get.DataSetType = DIMSE_DATASET_PRESENT;
        } else {
            message.CommandField = DIMSE_C_MOVE_RQ;
            T_DIMSE_C_MoveRQ& move = message.msg.CMoveRQ;
            move.MessageID = m_messageId;
            OFStandard::strlcpy(move.AffectedSOPClassUID, UID_MOVEStudyRootQueryRetrieveInformationModel,
                                sizeof move.AffectedSOPClassUID);
            move.Priority = DIMSE_PRIORITY_MEDIUM;
            move.DataSetType = DIMSE_DATASET_PRESENT;
            OFStandard::strlcpy(move.MoveDestination, m_options.moveDestination.c_str(), sizeof move.MoveDestination);
        }
        return DIMSE_sendMessageUsingMemoryData(&m_association, m_context, &message, nullptr, &identifier, nullptr,
                                                nullptr)
            .good();
    }

    RetrieveOutcome Receive()
    {
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(m_options.dimseTimeoutSeconds);
        for (;;) {
            CheckCancel();
            // Each command that arrives moves the ordinary deadline on, but the cancel deadline
            // stays fixed, so a device that keeps sending cannot put off the end. With a 60 s
            // timeout and a cancel at second 10, a response at second 50 moves the first to 110,
            // yet the wait still ends at 70.
            const Clock::time_point until = m_cancelSent ? std::min(deadline, m_cancelDeadline) : deadline;
            // Cut down to whole seconds, so a step of one second below cannot run past the
            // deadline.
            const auto left = std::chrono::duration_cast<std::chrono::seconds>(until - Clock::now()).count();
            if (left <= 0)
                return TimedOut();
            // Waits in one-second steps, so that a cancel is seen while the device is silent.
            T_ASC_PresentationContextID contextId = 0;
            T_DIMSE_Message message{};
            DcmDataset* detail = nullptr;
            DcmDataset* command = nullptr;
            const OFCondition condition =
                DIMSE_receiveCommand(&m_association, DIMSE_NONBLOCKING, static_cast<int>(std::min<long long>(left, 1)),
                                     &contextId, &message, &detail, &command);
            // Owned before any test of the result, so both are freed on every way out of the pass.
            // The command must live through TakeObject, and the detail through Finish.
            const std::unique_ptr<DcmDataset> detailOwner(detail);
            const std::unique_ptr<DcmDataset> commandOwner(command);
            // A silent second also counts as a bad condition, so it has to be told apart before
            // the general test, or every pause would end the retrieval.
            if (condition == DIMSE_NODATAAVAILABLE)
                continue;
            if (condition.bad())
                return Broke(std::string("the association broke off: ") + condition.text());
            deadline = Clock::now() + std::chrono::seconds(m_options.dimseTimeoutSeconds);
            // Objects are taken here only for a C-GET. During a C-MOVE a C-STORE on this
            // association falls through to the unexpected message below.
            if (message.CommandField == DIMSE_C_STORE_RQ && m_method == Method::Get) {
                // On false the outcome has already been filled in by Fail or Broke, so it is
                // returned as it stands.
                if (!TakeObject(contextId, message.msg.CStoreRQ, command))
                    return m_outcome;
                continue;
            }
            // The response must be of the method's own kind: a C-MOVE response to a C-GET ends the
            // exchange.
            const bool isResponse = (m_method == Method::Get && message.CommandField == DIMSE_C_GET_RSP) ||
                                    (m_method == Method::Move && message.CommandField == DIMSE_C_MOVE_RSP);
            if (!isResponse)
                return Broke("the device sent an unexpected message");
            if (!TakeResponse(message, contextId))
                return m_outcome;
            if (m_finished)
                return Finish(detail);
        }
    }

    // One C-STORE of a C-GET. False when the association cannot go on.
    bool TakeObject(T_ASC_PresentationContextID contextId, const T_DIMSE_C_StoreRQ& store, DcmDataset* command)
    {
        IncomingObjectLimits limits;
        limits.maxObjectBytes = m_options.maxObjectBytes;
        limits.dimseTimeoutSeconds = m_options.dimseTimeoutSeconds;
        // The program asked for this association, so the called title is the device's, which is
        // the sender of the objects.
        limits.sourceAeTitle = m_association.params->DULparams.calledAPTitle;
        // Lets a C-CANCEL go out in the middle of a large object; the object itself is still read
        // to its end.
        limits.betweenPdus = [this] { CheckCancel(); };
        // An object a placeholder waits for is written into that placeholder.
        limits.target =
            [this](const std::string& sopInstanceUID) -> utility::intrusive_ptr<LocalStudies::IDicomObject> {
            const auto target = m_options.targets.find(sopInstanceUID);
            // Null for an instance nobody waits for, which makes the receive create a new object.
            return target != m_options.targets.end() ? target->second : nullptr;
        };
        IncomingObject incoming = ReceiveIncomingObject(m_association, contextId, store, *m_services, limits, command);
        if (incoming.end == IncomingObject::End::TooLarge) {
            // The rest of the data set is still unread, so no next command could be found in the
            // stream. The object therefore gets no response, and the association ends here.
            ASC_abortAssociation(&m_association);
            Fail(incoming.sopInstanceUID + ": " + incoming.reason + "; the association was aborted", true);
            return false;
        }
        if (incoming.end == IncomingObject::End::Broken) {
            Broke(incoming.reason);
            return false;
        }
        std::uint16_t status = incoming.status;
        if (incoming.end == IncomingObject::End::Written) {
            std::string refusal;
            // Checked before filing, against the identity read back from the written object, so
            // that a device cannot add objects nobody asked for to the store.
            if (!IsAsked(incoming.object, refusal)) {
                status = STATUS_STORE_Error_DataSetDoesNotMatchSOPClass;
                incoming.reason = refusal;
            } else if (!FileRetrievedObject(*m_services, incoming.object, m_options.deviceIdentifier, refusal)) {
                status = STATUS_STORE_Refused_OutOfResources;
                incoming.reason = refusal;
            }
            // Not filed: nothing of it stays, and a placeholder's object can be fetched again.
            if (status != 0)
                DiscardReceivedObject(*m_services, incoming.object);
            incoming.object = nullptr;
        }
        // Zero is left only for an object that was written, asked for and filed. Any other status
        // is sent to the device and counted as refused, which later keeps the retrieval from being
        // called complete.
        if (status == 0) {
            ++m_outcome.progress.stored;
            m_outcome.storedInstances.push_back(incoming.sopInstanceUID);
        } else {
            ++m_outcome.refused;
            eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: an object from %s was not stored: %s: %s\n",
                                        m_options.deviceName.c_str(),
                                        incoming.sopInstanceUID.empty() ? "(malformed UID)"
                                                                        : incoming.sopInstanceUID.c_str(),
                                        incoming.reason.c_str());
        }
        // Sent only after filing, so success tells the device the object is really stored. If the
        // response cannot be sent, the object stays filed and counted although the retrieval ends.
        if (!SendStoreResponse(m_association, contextId, store, status)) {
            Broke("the response to an object cannot be sent");
            return false;
        }
        Report();
        return true;
    }

    // Whether the object belongs to what was asked for: the study, the series below study
    // level, one of the instances at image level.
    bool IsAsked(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::string& refusal) const
    {
        if (object->GetStudyInstanceUID() != m_request.studyInstanceUID) {
            refusal = "the object belongs to another study than the one asked for";
            return false;
        }
        // A study request takes objects of any series, so the series is compared only below that
        // level.
        if (m_request.level != RetrieveLevel::Study && object->GetSeriesInstanceUID() != m_request.seriesInstanceUID) {
            refusal = "the object belongs to another series than the one asked for";
            return false;
        }
        if (m_request.level == RetrieveLevel::Image) {
            const std::string instance = object->GetSOPInstanceUID();
            // The list is searched once for each object received at image level.
            if (std::find(m_request.sopInstanceUIDs.begin(), m_request.sopInstanceUIDs.end(), instance) ==
                m_request.sopInstanceUIDs.end()) {
                refusal = "the object is not one of the instances asked for";
                return false;
            }
        }
        return true;
    }

    // A C-GET or C-MOVE response: its counts, and for the final one its status and failed list.
    bool TakeResponse(T_DIMSE_Message& message, T_ASC_PresentationContextID contextId)
    {
        std::uint16_t status = 0;
        T_DIMSE_DataSetType dataSetType = DIMSE_DATASET_NULL;
        DIC_US respondsTo = 0;
        if (m_method == Method::Get) {
            const T_DIMSE_C_GetRSP& get = message.msg.CGetRSP;
            status = get.DimseStatus;
            dataSetType = get.DataSetType;
            respondsTo = get.MessageIDBeingRespondedTo;
            TakeCounts(get, O_GET_NUMBEROFREMAININGSUBOPERATIONS, O_GET_NUMBEROFCOMPLETEDSUBOPERATIONS,
                       O_GET_NUMBEROFFAILEDSUBOPERATIONS, O_GET_NUMBEROFWARNINGSUBOPERATIONS, m_outcome.progress);
        } else {
            const T_DIMSE_C_MoveRSP& move = message.msg.CMoveRSP;
            status = move.DimseStatus;
            dataSetType = move.DataSetType;
            respondsTo = move.MessageIDBeingRespondedTo;
            TakeCounts(move, O_MOVE_NUMBEROFREMAININGSUBOPERATIONS, O_MOVE_NUMBEROFCOMPLETEDSUBOPERATIONS,
                       O_MOVE_NUMBEROFFAILEDSUBOPERATIONS, O_MOVE_NUMBEROFWARNINGSUBOPERATIONS, m_outcome.progress);
        }
        // The data set is read before the message ID is checked and whatever the status, because
        // its PDVs would otherwise be taken for the next command.
        if (dataSetType != DIMSE_DATASET_NULL) {
            // The response's identifier: the Failed SOP Instance UID List.
            DcmDataset* identifier = nullptr;
            T_ASC_PresentationContextID dataContext = contextId;
            const OFCondition read =
                DIMSE_receiveDataSetInMemory(&m_association, DIMSE_NONBLOCKING, m_options.dimseTimeoutSeconds,
                                             &dataContext, &identifier, nullptr, nullptr);
            // Takes over the data set even when the read failed, so a partly received one is freed
            // as well.
            const std::unique_ptr<DcmDataset> identifierOwner(identifier);
            if (read.bad()) {
                Broke(std::string("the response's identifier broke off: ") + read.text());
                return false;
            }
            OFString list;
            // The values come joined by backslashes, which is the form SplitFailed expects. A
            // response without the list leaves the one gathered earlier.
            if (identifier != nullptr && identifier->findAndGetOFStringArray(DCM_FailedSOPInstanceUIDList, list).good())
                SplitFailed(std::string(list.c_str()));
        }
        // A response to another message ID means the two sides no longer agree on the exchange, so
        // the association is given up and not searched for the right answer.
        if (respondsTo != m_messageId) {
            Broke("the device answered another request");
            return false;
        }
        Report();
        // Pending responses only report progress; the first other status lets the loop call
        // Finish.
        if (!IsPending(status)) {
            m_finished = true;
            m_outcome.status = status;
        }
        return true;
    }

    void SplitFailed(const std::string& list)
    {
        // Replaces the list, so the last response that carries one counts and repeated lists do
        // not add up.
        m_outcome.failedInstances.clear();
        std::size_t start = 0;
        while (start <= list.size()) {
            // Without a further backslash the search gives npos, and the minimum turns that into
            // the end of the text. For "1.2\1.3 \" the parts are "1.2", "1.3 " and an empty one;
            // the padding is removed, the empty part is skipped, and two UIDs remain.
            const std::size_t end = std::min(list.find('\\', start), list.size());
            std::string uid = list.substr(start, end - start);
            while (!uid.empty() && (uid.back() == ' ' || uid.back() == '\0'))
                uid.pop_back();
            if (!uid.empty())
                m_outcome.failedInstances.push_back(std::move(uid));
            start = end + 1;
        }
    }

    void Report()
    {
        // Runs on the retrieving thread after each answered object and each accepted response, so
        // a slow callback delays the exchange.
        if (m_options.onProgress)
            m_options.onProgress(m_outcome.progress);
    }

    RetrieveOutcome Finish(DcmDataset* detail)
    {
        const std::uint16_t status = m_outcome.status;
        const std::string described =
            std::string(NameOf(m_method)) + " ended with status " + DescribeRetrieveStatus(status);
        // A sent cancel decides the end whatever the final status is, even when the device had
        // finished before it saw the cancel. The device has closed the exchange with a final
        // response, so the association is not dropped.
        if (m_cancelSent) {
            m_outcome.end = RetrieveOutcome::End::Cancelled;
            m_outcome.reason = m_options.deviceName + ": the retrieval was cancelled (" + described + ")";
        } else if (status == STATUS_Success && m_outcome.refused == 0) {
            // Needs both sides to agree: the device reports success and no object was turned away
            // here.
            m_outcome.end = RetrieveOutcome::End::Complete;
        } else if (status == STATUS_Success || status == STATUS_MOVE_Warning_SubOperationsCompleteOneOrMoreFailures) {
            // Also covers a device that reports success although this side refused something. With
            // status success and 2 refused, the reason ends in "2 not stored here". Only a C-GET
            // can count refusals, since objects of a C-MOVE do not pass through this exchange.
            m_outcome.end = RetrieveOutcome::End::Partial;
            m_outcome.reason = m_options.deviceName + ": " + described;
            if (m_outcome.progress.failed > 0)
                m_outcome.reason += ", " + std::to_string(m_outcome.progress.failed) + " failed";
            // The failed count is the device's and the refused count is this side's. A device may
            // count an object refused here as failed, so the two must not be added up.
            if (m_outcome.refused > 0)
                m_outcome.reason += ", " + std::to_string(m_outcome.refused) + " not stored here";
        } else {
            std::string reason = described;
            if (status == STATUS_MOVE_Refused_MoveDestinationUnknown)
                reason += ": the device does not know the program's AE title \"" + m_options.moveDestination +
                          "\" (\"LocalAETitle\")";
            const std::string comment = ErrorCommentOf(detail);
            if (!comment.empty())
                reason += ": " + comment;
            // Still a proper final response, so the association is kept. Fail writes the log line
            // itself, and returning here avoids a second one.
            return Fail(reason, false);
        }
        LogEnd();
        return m_outcome;
    }

    RetrieveOutcome TimedOut()
    {
        if (m_cancelSent) {
            m_outcome.end = RetrieveOutcome::End::Cancelled;
            m_outcome.reason = m_options.deviceName +
                               ": the retrieval was cancelled; the device did not end it within " +
                               std::to_string(m_options.dimseTimeoutSeconds) + " s";
            // The final response may still arrive and would be read as the answer to a later
            // request, so the association cannot be used again.
            m_outcome.dropAssociation = true;
            LogEnd();
            return m_outcome;
        }
        // The device may still be working: ask it to stop before the association goes.
        DIMSE_sendCancelRequest(&m_association, m_context, m_messageId);
        // The result of the C-CANCEL above is ignored, because the association is dropped in
        // either case.
        return Fail("no response within " + std::to_string(m_options.dimseTimeoutSeconds) + " s", true);
    }

    // The connection broke or the device spoke out of turn: what was stored stays, the rest is
    // not there, and the association is dropped. A cut the cancel asked for is a cancel.
    RetrieveOutcome Broke(const std::string& reason)
    {
        // The flag is read as well as the sent mark, because the connection may be cut right after
        // the flag is set and before any poll has sent C-CANCEL.
        if (m_cancelSent || IsCancelRequested()) {
            m_outcome.end = RetrieveOutcome::End::Cancelled;
            m_outcome.reason = m_options.deviceName + ": the retrieval was cancelled (" + reason + ")";
            m_outcome.dropAssociation = true;
            LogEnd();
            return m_outcome;
        }
        return Fail(reason, true);
    }

    RetrieveOutcome Fail(const std::string& reason, bool drop)
    {
        m_outcome.end = RetrieveOutcome::End::Failed;
        m_outcome.reason = m_options.deviceName + ": " + reason;
        // Once asked for, dropping stays asked for; a later call with false cannot take it back.
        m_outcome.dropAssociation = m_outcome.dropAssociation || drop;
        LogEnd();
        return m_outcome;
    }

    void LogEnd() const
    {
        // Only a complete retrieval is logged at trace level. Partial, cancelled and failed ones
        // are warnings and carry the reason in place of the word "complete".
        const bool complete = m_outcome.end == RetrieveOutcome::End::Complete;
        eventlog::TheLogger().Print(complete ? eventlog::kLevelTrace : eventlog::kLevelWarning,
                                    "DICOM: %s from %s: %s; %zu stored, %d completed, %d failed\n", NameOf(m_method),
                                    m_options.deviceName.c_str(), complete ? "complete" : m_outcome.reason.c_str(),
                                    m_outcome.progress.stored, m_outcome.progress.completed, m_outcome.progress.failed);
    }

    T_ASC_Association& m_association;
    const Method m_method;
    const RetrieveRequest& m_request;
    zodcm::Services* m_services; // C-GET only; outlives the exchange
    const RetrieveOptions& m_options;
    T_ASC_PresentationContextID m_context = 0;
    DIC_US m_messageId = 0;
    bool m_cancelSent = false;
    bool m_finished = false;
    // Holds a meaningful time only once the cancel has been sent; the receive loop does not look
    // at it before that.
    Clock::time_point m_cancelDeadline{};
    // Filled in as the exchange goes on and returned as a copy, so the counts and instance lists
    // gathered before a failure still reach the caller.
    RetrieveOutcome m_outcome;
};

}

RetrieveOutcome RunGet(T_ASC_Association& association, const RetrieveRequest& request, zodcm::Services& services,
                       const RetrieveOptions& options)
{
    // Blocks the calling thread until the exchange ends. The temporary lives only for this
    // statement, so the references it holds stay valid throughout.
    return Exchange(association, Method::Get, request, &services, options).Run();
}

RetrieveOutcome RunMove(T_ASC_Association& association, const RetrieveRequest& request, const RetrieveOptions& options)
{
    // The null services are never dereferenced, because the only code that uses them runs for a
    // C-GET.
    return Exchange(association, Method::Move, request, nullptr, options).Run();
}

}
