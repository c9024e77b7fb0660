#pragma once
// What one retrieval (C-GET or C-MOVE, Study Root) asks a device, how it is run, and how it
// ended: the counts of its sub-operations, the objects stored, the instances the device could not
// send, and a reason naming the device and the status.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class DcmDataset;

namespace zodcm::net {

enum class RetrieveLevel { Study, Series, Image };

struct RetrieveRequest {
    RetrieveLevel level = RetrieveLevel::Study;
    std::string studyInstanceUID; // required
    // Series and image level: the series (required).
    std::string seriesInstanceUID;
    // Image level: the instances of that series, one request for all of them (required).
    std::vector<std::string> sopInstanceUIDs;
    // The storage classes a listing named: C-GET proposes contexts for exactly these; empty, the
    // toolkit's common ones.
    std::vector<std::string> sopClassUIDs;
};

// The counts the device reports, moving as responses arrive; -1 when the device left one out.
struct RetrieveProgress {
    std::int32_t remaining = -1;
    std::int32_t completed = -1;
    std::int32_t failed = -1;
    std::int32_t warning = -1;
    std::size_t stored = 0; // objects this side wrote and filed (C-GET)
};

struct RetrieveOptions {
    std::string deviceName;                       // names the device in reasons and log lines
    std::string deviceIdentifier;                 // the first part of each object's locator and its source GUID
    int dimseTimeoutSeconds = 60;                 // the longest wait for each response, and for the last after C-CANCEL
    std::uint64_t maxObjectBytes = 2048ull << 20; // a larger object aborts the association
    const std::atomic<bool>* cancel = nullptr;    // read between PDUs; may be null
    std::string moveDestination;                  // C-MOVE: the program's AE title ("LocalAETitle")
    // Called on the retrieving thread after each response and each stored object.
    std::function<void(const RetrieveProgress&)> onProgress;
    // The objects arriving instances are written into, by SOP Instance UID: placeholders' objects
    // of the store not written yet. An instance without one gets a new object.
    std::map<std::string, utility::intrusive_ptr<LocalStudies::IDicomObject>> targets;
    // C-MOVE: the request's message ID, which the receiver pairs arrivals by; 0 takes the
    // association's next.
    std::uint16_t moveMessageId = 0;
};

struct RetrieveOutcome {
    enum class End {
        Complete,  // the final status was a success
        Partial,   // the device ended with failed sub-operations (0xB000) or some objects were refused here
        Cancelled, // the cancel flag stopped it
        Failed,    // a failure status, no answer in time, an object too large, or the association broke
    };
    End end = End::Failed;
    std::uint16_t status = 0; // the final response's status; 0 when none came
    RetrieveProgress progress;
    std::vector<std::string> storedInstances; // SOP Instance UIDs filed here, in arrival order
    std::vector<std::string> failedInstances; // the final response's Failed SOP Instance UID List
    std::size_t refused = 0;                  // objects that arrived but were not filed
    std::string reason;                       // why it is not Complete, naming the device and the status
    bool dropAssociation = false;             // the association is unusable: drop it, do not release it
};

// The identifier of the request: the level and its UIDs. False, with the reason, when a UID the
// level needs is missing or malformed.
[[nodiscard]] bool MakeRetrieveIdentifier(const RetrieveRequest& request, DcmDataset& identifier, std::string& reason);

// The text of a C-GET or C-MOVE status: "0xA702 (refused: out of resources, unable to perform
// sub-operations)".
std::string DescribeRetrieveStatus(std::uint16_t status);

// "<device identifier>/<study>/<series>/<instance UID>": where a retrieved object came from.
std::string MakeObjectLocator(const std::string& deviceIdentifier, const std::string& studyInstanceUID,
                              const std::string& seriesInstanceUID, const std::string& sopInstanceUID);

}
