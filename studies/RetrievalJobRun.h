#pragma once
// One run of a retrieval job on the runner's thread, with the runner's services: the listing for
// on-demand loading (type 1), which leaves placeholders for the objects the store lacks; for
// type 2 the instances listed first when the device answers at image level, then the retrieval
// requests, the job's results and counts moving as objects arrive, and the verdict of the run.
// Its timers go through the queue manager's timer list: the operation timer (kind 2) over the
// connection and the association, the reply timer (kind 1) at the DIMSE timeout, renewed at each
// response. The caller sets the job's state from the verdict.
#include "core/events/intrusive_ptr.h"
#include "studies/CJob.h"
#include "studies/JobTimerList.h"

#include <cstdint>
#include <string>

class CDICOMServices;
class CQueueManager;

namespace LocalStudies {
class IDicomObject;
}
class DeviceRetrieval;

class RetrievalJobRun {
public:
    enum class Verdict {
        Completed,   // every object asked for is in the store
        Failed,      // a refusal, a failure status, or objects that did not come
        Interrupted, // the device did not answer or the connection went
        Cancelled,   // the services' cancel flag stopped it
    };

    struct Timeouts {
        std::uint32_t operationMilliseconds = 40000; // connect and association
        std::uint32_t replyMilliseconds = 60000;     // each response (DIMSE)
        // From "NetworkConnectTimeout", "NetworkAcseTimeout" and "NetworkDimseTimeout".
        static Timeouts FromSettings();
    };

    // The runner's services receive each filed object (ObjectLocationReceived) and hand it on
    // here through Arrived.
    RetrievalJobRun(CQueueManager& manager, DeviceRetrieval& retrieval, CDICOMServices& services,
                    utility::intrusive_ptr<CJob> job, JobTimerList::Operation& operation, Timeouts timeouts);

    Verdict Run();
    // An object was filed in the store; it counts when it is of the job's study (and chosen
    // series). Called on the run's thread, or on a receiver thread for a C-MOVE.
    void Arrived(const std::string& sopInstanceUid, LocalStudies::IDicomObject* object = nullptr);
    const std::string& Reason() const { return m_reason; }

private:
    struct Listed;
    bool List(Listed& listed);
    Verdict ListForOnDemand();
    Verdict Retrieve(const Listed* listed);
    void FailOutstanding(const std::vector<std::string>& sopInstanceUids);
    void OnProgress(bool first, std::int32_t expected);

    CQueueManager& m_manager;
    DeviceRetrieval& m_retrieval;
    CDICOMServices& m_services;
    utility::intrusive_ptr<CJob> m_job;
    utility::intrusive_ptr<JobTimerList::Operation> m_operation;
    Timeouts m_timeouts;
    std::string m_reason;
};
