#pragma once
// One C-FIND (Study Root) over an open association: sends the identifier, hands each pending
// answer to a sink, stops the peer with C-CANCEL past the cap or on the services' cancel, and
// tells how the query ended.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class DcmDataset;
struct T_ASC_Association;

namespace zodcm::net {

struct FindOptions {
    std::string deviceName;                    // names the device in reasons and log lines
    int dimseTimeoutSeconds = 60;              // the longest wait for each response
    std::size_t maxAnswers = 5000;             // answers kept; past them C-CANCEL (0: no cap)
    const std::atomic<bool>* cancel = nullptr; // polled between answers; may be null
};

struct FindOutcome {
    enum class End {
        Complete,  // the final response was a success
        Cut,       // more than maxAnswers: the first maxAnswers were kept, the rest cancelled
        Cancelled, // the cancel flag stopped the query
        Failed,    // a failure status, no answer in time, or the association broke
    };
    End end = End::Failed;
    std::uint16_t status = 0;     // the final response's status; 0 when none came
    std::size_t answers = 0;      // answers handed to the sink
    std::string reason;           // why it is not Complete, naming the device and the status
    bool dropAssociation = false; // the association is unusable: drop it, do not release it
};

// Called with each answer kept, on the calling thread. It must not keep the reference.
using FindAnswerSink = std::function<void(DcmDataset& answer)>;

// `keys` is the identifier (MakeFindKeys). A failure, a cut and a cancel write a log line with
// the reason.
FindOutcome RunFind(T_ASC_Association& association, DcmDataset& keys, const FindOptions& options,
                    const FindAnswerSink& sink);

// The text of a C-FIND status: "0xA700 (out of resources)".
std::string DescribeFindStatus(std::uint16_t status);

}
