#pragma once
// Whether the receiver takes an association a peer asks for, and if not why: the called AE must
// be the program's ("LocalAETitle"); the calling AE that of a registered device (not a group)
// allowed to send ("StoreSCP"); the peer's address one of those the device's host resolves to;
// a TLS device only on the TLS port and any other only on the plain one; and no more
// associations at once than allowed. The first rule broken decides the refusal.
#include "dicom/StudiesSource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zodcm::net {

enum class ReceiverPort { Plain, Tls };

enum class ReceiverRefusal {
    None,
    CalledAeTitle,  // permanent, service user, reason 7
    CallingAeTitle, // permanent, service user, reason 3 (unknown, a group, or not allowed to send)
    Address,        // permanent, service user, reason 1: the peer is not where its device is
    Port,           // permanent, service user, reason 1: a TLS device on the plain port or the reverse
    Limit,          // transient, service provider (presentation), reason 2
};

struct AssociationFacts {
    std::string calledAeTitle;
    std::string callingAeTitle;
    std::string peerAddress; // numeric, as the socket gives it
    ReceiverPort port = ReceiverPort::Plain;
    std::uint32_t activeAssociations = 0; // the ones already running
    std::uint32_t maxAssociations = 1;
};

struct AcceptanceDecision {
    ReceiverRefusal refusal = ReceiverRefusal::None;
    std::string reason;   // for the log; the peer's texts in it are escaped
    StudiesSource device; // the device taken, when accepted

    bool Accepted() const { return refusal == ReceiverRefusal::None; }
};

// The numeric addresses a host name or address literal resolves to.
using AddressResolver = std::function<std::vector<std::string>(const std::string& host)>;
std::vector<std::string> ResolveHostAddresses(const std::string& host);

AcceptanceDecision DecideAcceptance(const AssociationFacts& facts, const std::string& localAeTitle,
                                    const std::vector<StudiesSource>& devices,
                                    const AddressResolver& resolve = ResolveHostAddresses);

// A text from a peer made safe for one log line: printable ASCII stays, anything else (and the
// backslash) becomes \xNN.
std::string EscapeForLog(const std::string& text);

// The devices of the settings in the user's order, as read now.
std::vector<StudiesSource> ReadRegisteredDevices();

}
