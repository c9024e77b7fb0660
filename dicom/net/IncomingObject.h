#pragma once
// One object a peer sends by C-STORE on an association, taken in as it arrives: the request's
// UIDs checked, a new stored object made through the services and written a PDU at a time (the
// program's file meta header, then the data set exactly as it came), its size bounded, and its
// identity read back once it is whole. Filing it is the caller's: a retrieval files it with its
// locator (FileRetrievedObject), the receiver files and imports it.
//
// Nothing of a broken, refused or oversized object stays: the unfiled object takes its staging
// file with it when it goes.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>

struct T_ASC_Association;
struct T_DIMSE_C_StoreRQ;

namespace zodcm {
class Services;
}

namespace zodcm::net {

struct IncomingObjectLimits {
    std::uint64_t maxObjectBytes = 2048ull << 20; // of the data set; past it the object is TooLarge
    int dimseTimeoutSeconds = 60;                 // the longest wait for each PDU
    std::string sourceAeTitle;                    // the sender's AE title, for the file meta header
    // Called before each PDU is read, on the receiving thread: where a retrieval reads its cancel
    // flag. May be empty.
    std::function<void()> betweenPdus;
};

struct IncomingObject {
    enum class End {
        Written,  // whole and closed in `object`, its identity read; not filed
        Refused,  // read to its end but not kept; `status` answers the C-STORE
        TooLarge, // the data set passed the limit: the association is to be aborted
        Broken,   // the connection broke or timed out, or the PDVs were not this object's
    };
    End end = End::Broken;
    std::uint16_t status = 0; // the C-STORE response's status (0x0000 when Written)
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    std::string sopInstanceUID; // the request's, once it is known to be well formed
    std::string reason;         // why it was not Written; no secret, no file path
};

// Receives the data set of `request`, which came on the context `contextId`; call it right
// after the command. Refusals: a malformed affected SOP Instance or Class UID, or a class other
// than the context's (0xA900); no object can be made or written (0xA700); the whole object
// cannot be read or does not hold the instance and class announced (0xC000). With `target` the
// bytes go into that object (not written yet) instead of a new one.
IncomingObject ReceiveIncomingObject(T_ASC_Association& association, std::uint8_t contextId,
                                     const T_DIMSE_C_StoreRQ& request, zodcm::Services& services,
                                     const IncomingObjectLimits& limits,
                                     utility::intrusive_ptr<LocalStudies::IDicomObject> target = nullptr);

// Answers the C-STORE with `status`. False when the response cannot be sent.
[[nodiscard]] bool SendStoreResponse(T_ASC_Association& association, std::uint8_t contextId,
                                     const T_DIMSE_C_StoreRQ& request, std::uint16_t status);

// Files a retrieved object through the services: its source GUID the device identifier, its
// access URI the locator "<device identifier>/<study>/<series>/<instance UID>", filed by the
// store (kind 1), then handed to ObjectAccessReceived (no token) and ObjectLocationReceived
// (SOP Instance UID, locator). An object still waiting for its bytes (a placeholder's) is whole
// now and filed as loaded. False, with the reason, when the store refuses it.
[[nodiscard]] bool FileRetrievedObject(zodcm::Services& services,
                                       const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                       const std::string& deviceIdentifier, std::string& reason);

}
