/*
 * Runs one C-FIND exchange and turns its course into a FindOutcome. RunFind picks the presentation
 * context, sends the request through DIMSE_findUser and waits there while the toolkit calls
 * OnAnswer for the pending responses. OnAnswer passes answers to the sink and, on a cancel or past
 * the cap, sends C-CANCEL; both functions share one FindState on RunFind's stack. Afterwards
 * RunFind weighs a broken exchange first, then a cut or cancel of its own, and last the device's
 * final status.
 */
#include "dicom/net/FindOperation.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/net/StatusDetail.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/dimse.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace zodcm::net {
namespace {

// Holds references to RunFind's arguments, so it is valid only during that call. `context` and
// `messageId` must be set before a C-CANCEL can be sent, as they tell the peer which request to
// stop.
struct FindState {
    const FindOptions& options;
    const FindAnswerSink& sink;
    T_ASC_Association& association;
    T_ASC_PresentationContextID context = 0;
    DIC_US messageId = 0;
    std::size_t answers = 0;
    bool cut = false;
    bool cancelled = false;
    bool cancelSent = false;
    OFCondition cancelCondition = EC_Normal;

    bool IsCancelled() const { return options.cancel != nullptr && options.cancel->load(); }

    void SendCancel()
    {
        if (cancelSent)
            return;
        // Set before the send, so even a failed send is not repeated, and OnAnswer drops whatever
        // still arrives.
        cancelSent = true;
        cancelCondition = DIMSE_sendCancelRequest(&association, context, messageId);
    }
};

// A C callback of the toolkit: nothing may escape it.
void OnAnswer(void* data, T_DIMSE_C_FindRQ*, int, T_DIMSE_C_FindRSP*, DcmDataset* identifiers)
{
    auto& state = *static_cast<FindState*>(data);
    try {
        if (state.cancelSent)
            return; // answers the peer sent before it saw the C-CANCEL
        // Checked ahead of the cap, so a query that meets both conditions at the same answer ends
        // as cancelled, not as cut.
        if (state.IsCancelled()) {
            state.cancelled = true;
            state.SendCancel();
            return;
        }
        // The cap acts on the first answer beyond it. With maxAnswers 5000, the 5000th answer is
        // still handed on and the 5001st triggers the cancel; a device with exactly 5000 matches
        // ends without a cut.
        if (state.options.maxAnswers != 0 && state.answers >= state.options.maxAnswers) {
            state.cut = true;
            state.SendCancel();
            return;
        }
        // Counted before the sink runs, so an answer without an identifier, or one whose sink
        // throws, also uses up a place under the cap.
        ++state.answers;
        if (identifiers != nullptr)
            state.sink(*identifiers);
    } catch (const std::exception& error) {
        eventlog::TheLogger().Print(eventlog::kLevelError, "DICOM: an answer of %s could not be taken: %s",
                                    state.options.deviceName.c_str(), error.what());
    } catch (...) {
        eventlog::TheLogger().Print(eventlog::kLevelError, "DICOM: an answer of %s could not be taken",
                                    state.options.deviceName.c_str());
    }
}
}

// Compares exact codes except for "unable to process", which covers a whole range: 0xC001 masked
// with 0xF000 gives 0xC000 and matches. A code not listed reads "failure", with its number still
// shown.
std::string DescribeFindStatus(std::uint16_t status)
{
    const char* meaning = "failure";
    if (status == STATUS_FIND_Success)
        meaning = "success";
    else if (status == STATUS_FIND_Refused_OutOfResources)
        meaning = "refused: out of resources";
    else if (status == STATUS_FIND_Refused_SOPClassNotSupported)
        meaning = "refused: SOP class not supported";
    else if (status == STATUS_FIND_Error_DataSetDoesNotMatchSOPClass)
        meaning = "identifier does not match SOP class";
    else if ((status & 0xF000) == STATUS_FIND_Failed_UnableToProcess)
        meaning = "unable to process";
    else if (status == STATUS_FIND_Cancel)
        meaning = "matching terminated due to cancel";
    // The longest meaning has 35 characters and makes a text of 44, so the buffer has room to
    // spare.
    char text[64];
    std::snprintf(text, sizeof text, "0x%04X (%s)", status, meaning);
    return text;
}

FindOutcome RunFind(T_ASC_Association& association, DcmDataset& keys, const FindOptions& options,
                    const FindAnswerSink& sink)
{
    FindOutcome outcome;
    // `drop` tells whether the association is lost with the query. Status and answer count already
    // stored in the outcome are kept.
    auto fail = [&](const std::string& reason, bool drop) {
        outcome.end = FindOutcome::End::Failed;
        outcome.reason = options.deviceName + ": " + reason;
        outcome.dropAssociation = drop;
        eventlog::TheLogger().Print(eventlog::kLevelWarning, "DICOM: query failed: %s", outcome.reason.c_str());
        return outcome;
    };

    FindState state{options, sink, association};
    state.context = ASC_findAcceptedPresentationContextID(&association, UID_FINDStudyRootQueryRetrieveInformationModel);
    // Nothing has been sent yet, here or at the cancel check below, so the association stays
    // usable.
    if (state.context == 0)
        return fail("the device accepts no Study Root query", false);
    if (state.IsCancelled()) {
        outcome.end = FindOutcome::End::Cancelled;
        outcome.reason = options.deviceName + ": the query was cancelled";
        return outcome;
    }

    T_DIMSE_C_FindRQ request{};
    // Taking the association's counter and advancing it gives the next request another ID. The
    // state keeps a copy because C-CANCEL names the request by it.
    state.messageId = association.nextMsgID++;
    request.MessageID = state.messageId;
    OFStandard::strlcpy(request.AffectedSOPClassUID, UID_FINDStudyRootQueryRetrieveInformationModel,
                        sizeof request.AffectedSOPClassUID);
    request.DataSetType = DIMSE_DATASET_PRESENT;
    request.Priority = DIMSE_PRIORITY_MEDIUM;

    T_DIMSE_C_FindRSP response{};
    DcmDataset* detail = nullptr;
    int responseCount = 0;
    // Non-blocking mode is what makes the timeout count; a blocking call would wait for a silent
    // peer without limit. The condition tells whether the exchange itself worked, while the
    // device's verdict is in `response`.
    const OFCondition condition =
        DIMSE_findUser(&association, state.context, &request, &keys, responseCount, &OnAnswer, &state,
                       DIMSE_NONBLOCKING, options.dimseTimeoutSeconds, &response, &detail);
    // The status detail belongs to the caller, so it is owned before the first return below; the
    // raw pointer stays valid for ErrorCommentOf.
    const std::unique_ptr<DcmDataset> detailOwner(detail);
    outcome.answers = state.answers;

    if (condition.bad()) {
        // The flag is read again because it may have been raised while no answer came, when
        // OnAnswer had no chance to see it.
        if (state.cancelled || state.IsCancelled()) {
            outcome.end = FindOutcome::End::Cancelled;
            outcome.reason = options.deviceName + ": the query was cancelled";
            outcome.dropAssociation = true;
            return outcome;
        }
        if (condition == DIMSE_NODATAAVAILABLE) {
            // The peer may still be matching: ask it to stop before the association goes.
            state.SendCancel();
            return fail("no response within " + std::to_string(options.dimseTimeoutSeconds) + " s", true);
        }
        return fail(std::string("the query broke off: ") + condition.text(), true);
    }

    outcome.status = response.DimseStatus;
    // Tested before the status, because a device stopped by C-CANCEL may finish with the cancel
    // status 0xFE00, which would otherwise count as a failure.
    if (state.cut) {
        outcome.end = FindOutcome::End::Cut;
        outcome.reason = options.deviceName + ": more than " + std::to_string(options.maxAnswers) +
                         " answers; the first " + std::to_string(options.maxAnswers) + " are kept";
        eventlog::TheLogger().Print(eventlog::kLevelNotify, "DICOM: query cut: %s", outcome.reason.c_str());
        return outcome;
    }
    // Looks at what OnAnswer recorded, not at the flag: a cancel raised after the last answer
    // leaves a finished query complete.
    if (state.cancelled) {
        outcome.end = FindOutcome::End::Cancelled;
        outcome.reason = options.deviceName + ": the query was cancelled";
        return outcome;
    }
    if (response.DimseStatus == STATUS_FIND_Success) {
        outcome.end = FindOutcome::End::Complete;
        return outcome;
    }
    std::string reason = "C-FIND failed with status " + DescribeFindStatus(response.DimseStatus);
    const std::string comment = ErrorCommentOf(detail);
    if (!comment.empty())
        reason += ": " + comment;
    // The device replied in good order, so the association can serve further requests.
    return fail(reason, false);
}

}
