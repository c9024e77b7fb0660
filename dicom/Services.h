#pragma once
// The callback interface through which the DICOM layer hands stored and received objects to the
// application, with the defaults of the interface itself and the load job that travels through
// the application's load queue.
#include "core/diagnostics/Forward.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <memory>
#include <string>
#include <vector>

namespace zodcm {

class Services;

// One load of a stored object. Whoever holds it owns it; EnqueueLoad takes it over and
// DoLoadImage deletes it.
struct LoadJob {
    Services* services = nullptr; // runs the job; outlives its jobs
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    std::string jobText; // UTF-8; handed to RegisterJobTexts when not empty
    std::vector<std::string> jobTexts;
    int storeFlag = 0;
    utility::intrusive_ptr<LocalStudies::IDicomObject> replacedObject; // may be none
    unsigned char importFlag = 0;
};

class Services {
public:
    // Trace lines go to `logger`, which outlives the interface; none writes nothing.
    explicit Services(eventlog::logger* logger = nullptr);
    virtual ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Turns a stored object into study, series and image records. The interface's own answer
    // imports nothing.
    virtual bool ImportObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object, bool stored, bool importFlag);
    virtual void RegisterJobTexts(const std::string& jobText, const std::vector<std::string>& jobTexts);
    // Queues DoLoadImage with the job. Takes the job when it queues it; a job left in `job` was
    // refused and stays with the caller.
    virtual bool EnqueueLoad(std::unique_ptr<LoadJob>& job) = 0;
    virtual void WaitForLoads() = 0;
    // Whether an association may accept the first transfer syntax a peer proposes.
    [[nodiscard]] virtual bool AcceptFirstTransferSyntax();
    // Builds a load job for a stored object and queues it; other objects are only released.
    virtual void LoadStoredObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                  const std::string& firstText, const std::string& secondText);
    // Callbacks of the network layer; the interface's own answers only release the object.
    virtual void SpareCallbackA(utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    virtual void SpareCallbackB(utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    virtual void SpareCallbackC(utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    // An access token received for the object; the two outputs receive what it decodes to.
    virtual void ObjectAccessReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                      const std::string& token, std::string& firstOutput, std::string& secondOutput);
    // Where the object can be fetched from.
    virtual void ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                        const std::string& firstText, const std::string& secondText);
    virtual utility::intrusive_ptr<LocalStudies::IStudies> GetLocalStudies() = 0;
    virtual utility::intrusive_ptr<LocalStudies::IDicomObject> CreateDicomObject() = 0;
    // Resets an object whose loading failed, with a trace line.
    virtual void ResetReceivedObject(utility::intrusive_ptr<LocalStudies::IDicomObject> object);

    // Runs one load job on a worker thread of the application's queue and deletes it.
    static void DoLoadImage(std::unique_ptr<LoadJob> job);

protected:
    void TraceReset(const char* function, int line);

    eventlog::logger* m_logger; // Not owned; see the constructor.
};

}
