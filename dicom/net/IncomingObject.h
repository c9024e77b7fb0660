#pragma once
// One object a peer sends by C-STORE on an association, taken in as it arrives: the request's
// UIDs checked, a stored object (a new one through the services, or the one the caller names)
// written a PDU at a time (the program's file meta header, then the data set exactly as it
// came), its size bounded, and its identity read back and compared with the request's once it
// is whole. Filing it is the caller's: a retrieval files it with its locator
// (FileRetrievedObject), the receiver files and imports it or hands it to the retrieval that
// awaits it.
//
// Nothing of a broken, refused or oversized object stays: its file is removed at once
// (DiscardReceivedObject), so that an object the store keeps waiting (a placeholder's) can take
// its bytes again, and it is reset through the services.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>

class DcmDataset;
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
    // Asked once the request's UIDs are found well formed, for the object the bytes go into (one
    // the store awaits, not written yet); empty, or null from it: a new object of the services.
    std::function<utility::intrusive_ptr<LocalStudies::IDicomObject>(const std::string& sopInstanceUID)> target;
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
// after the command. Refusals: a request without a data set (0xC000, nothing read); a
// malformed affected SOP Instance or Class UID, or a class other than the context's (0xA900);
// no object can be made or written (0xA700); the whole object cannot be read (0xC000); it holds
// another instance or class than the request names (0xA900).
// `command` is the command set as it came, when the caller has it: its own affected SOP Instance
// UID must be the request's, which holds neither a NUL nor a 65th character.
IncomingObject ReceiveIncomingObject(T_ASC_Association& association, std::uint8_t contextId,
                                     const T_DIMSE_C_StoreRQ& request, zodcm::Services& services,
                                     const IncomingObjectLimits& limits, DcmDataset* command = nullptr);

// Gives up an object a receive does not hand over (refused, broken off, not filed): the file
// written into it removed, the object as before its writing began, then reset through the
// services (ResetReceivedObject). Nothing for a null object.
void DiscardReceivedObject(zodcm::Services& services, const utility::intrusive_ptr<LocalStudies::IDicomObject>& object);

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
