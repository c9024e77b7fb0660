/*
 * Runs a DcmSCP on a thread of its own and answers each C-FIND from a fixed script. The nested
 * class handles the commands on that thread and counts queries and cancels in its owner, where the
 * test's thread waits for them on a condition variable. Start must succeed before a caller
 * connects, and the destructor ends the listening through a stop flag.
 */
#include "tests/studies/net/ScriptedFindScp.h"

#include "tests/studies/net/NetPeers.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmnet/scp.h"

namespace netpeers {

class ScriptedFindScp::Scp : public DcmSCP {
public:
    explicit Scp(ScriptedFindScp& owner) : m_owner(owner) {}

protected:
    OFCondition handleIncomingCommand(T_DIMSE_Message* message, const DcmPresentationContextInfo& context) override
    {
        // Reached by a cancel read between commands, such as one that comes after the last answer.
        // A C-CANCEL has no response of its own, so it is only counted.
        if (message->CommandField == DIMSE_C_CANCEL_RQ) {
            m_owner.Count(m_owner.m_cancels);
            return EC_Normal;
        }
        if (message->CommandField != DIMSE_C_FIND_RQ)
            return DcmSCP::handleIncomingCommand(message, context);
        T_DIMSE_C_FindRQ& request = message->msg.CFindRQ;
        DcmDataset* keys = nullptr;
        OFCondition condition = receiveFINDRequest(request, context.presentationContextID, keys);
        // The received keys belong to this handler and do not influence the answers; deleting
        // before the check covers the failure path too.
        delete keys;
        if (condition.bad())
            return condition;
        m_owner.Count(m_owner.m_queries);
        const Script& script = m_owner.m_script;
        if (script.silent) {
            // Reads on without answering, so that a C-CANCEL is seen, until the caller lets go.
            while (true) {
                T_ASC_PresentationContextID id = 0;
                T_DIMSE_Message next{};
                DcmDataset* detail = nullptr;
                // A released or aborted association, or 30 seconds without a command, makes this
                // call fail and so ends the loop.
                condition = receiveDIMSECommand(&id, &next, &detail);
                delete detail;
                if (condition.bad())
                    return condition;
                if (next.CommandField == DIMSE_C_CANCEL_RQ)
                    m_owner.Count(m_owner.m_cancels);
            }
        }
        // With answers at 2, the caller gets UIDs ending in .1 and .2, then the final status; with
        // 0, only the final status.
        for (int index = 1; index <= script.answers; ++index) {
            DcmDataset answer;
            answer.putAndInsertString(DCM_QueryRetrieveLevel, "STUDY");
            answer.putAndInsertString(DCM_StudyInstanceUID,
                                      ("1.2.826.0.1.3680043.10.1." + std::to_string(index)).c_str());
            answer.putAndInsertString(DCM_PatientName, ("SCRIPT^" + std::to_string(index)).c_str());
            condition = sendFINDResponse(context.presentationContextID, request.MessageID,
                                         request.AffectedSOPClassUID, &answer, STATUS_FIND_Pending_MatchesAreContinuing);
            if (condition.bad())
                return condition;
        }
        DcmDataset detail;
        const bool withComment = !script.errorComment.empty();
        if (withComment)
            detail.putAndInsertString(DCM_ErrorComment, script.errorComment.c_str());
        return sendFINDResponse(context.presentationContextID, request.MessageID, request.AffectedSOPClassUID, nullptr,
                                script.finalStatus, withComment ? &detail : nullptr);
    }

    // The flag is looked at only between associations, so an open one must end before listen
    // returns.
    OFBool stopAfterConnectionTimeout() override { return m_owner.m_stop.load(); }
    OFBool stopAfterCurrentAssociation() override { return m_owner.m_stop.load(); }

private:
    ScriptedFindScp& m_owner;
};

ScriptedFindScp::ScriptedFindScp(Script script) : m_script(std::move(script)) {}

void ScriptedFindScp::Count(std::atomic<int>& counter)
{
    {
        // Counting under the waiters' lock keeps a change from falling between a waiter's check
        // and its sleep, where the notification would be lost.
        const std::lock_guard<std::mutex> hold(m_seenLock);
        ++counter;
    }
    m_seen.notify_all();
}

bool ScriptedFindScp::WaitFor(const std::atomic<int>& counter, int count)
{
    std::unique_lock<std::mutex> hold(m_seenLock);
    return m_seen.wait_for(hold, kPeerPatience, [&] { return counter.load() >= count; });
}

bool ScriptedFindScp::WaitForQueries(int count)
{
    return WaitFor(m_queries, count);
}

bool ScriptedFindScp::WaitForCancels(int count)
{
    return WaitFor(m_cancels, count);
}

ScriptedFindScp::~ScriptedFindScp()
{
    m_stop = true;
    // No thread exists when Start was not called or found no port.
    if (m_thread.joinable())
        m_thread.join();
}

bool ScriptedFindScp::Start()
{
    m_port = FreePort();
    if (m_port <= 0)
        return false;
    m_scp = std::make_unique<Scp>(*this);
    m_scp->setPort(static_cast<Uint16>(m_port));
    m_scp->setAETitle(kAeTitle);
    m_scp->setConnectionBlockingMode(DUL_NOBLOCK);
    // Together with the non-blocking mode this makes listen wake each second to check the stop
    // flag.
    m_scp->setConnectionTimeout(1);
    m_scp->setDIMSEBlockingMode(DIMSE_NONBLOCKING);
    m_scp->setDIMSETimeout(30);
    OFList<OFString> syntaxes;
    syntaxes.emplace_back(UID_LittleEndianExplicitTransferSyntax);
    syntaxes.emplace_back(UID_LittleEndianImplicitTransferSyntax);
    m_scp->addPresentationContext(UID_FINDStudyRootQueryRetrieveInformationModel, syntaxes);
    m_scp->addPresentationContext(UID_VerificationSOPClass, syntaxes);
    m_thread = std::thread([this] { m_scp->listen(); });
    return WaitUntilAccepting(m_port);
}

}
