#pragma once
// The outcome of a network operation with a remote device: what kind of failure it was, so that
// callers can tell a rejection, a refused connection and each timeout apart, and a reason for
// the user and the log naming the device. Reasons never hold a secret.
#include <string>

namespace zodcm::net {

enum class NetworkFailure {
    None,
    PasswordNeedsTls,  // a device with a password on a plain connection: nothing was sent
    TlsConfiguration,  // no trusted folder, an unreadable certificate or key: nothing was sent
    TlsHandshake,      // the peer's chain or name did not verify, or it refused ours
    ConnectionRefused, // nothing listens on the device's port
    ConnectTimeout,    // the connection was not made within the connect timeout
    AcseTimeout,       // the peer did not answer the association request (or the release)
    DimseTimeout,      // the peer did not answer a request within the DIMSE timeout
    Rejected,          // A-ASSOCIATE-RJ
    NoAcceptedContext, // accepted, but none of the needed presentation contexts
    PeerAborted,       // A-ABORT or the connection closed
    Cancelled,         // the services' cancel
    Failed,            // anything else; the toolkit's text is in the reason
};

struct NetworkResult {
    NetworkFailure failure = NetworkFailure::None;
    std::string reason; // empty on success

    bool Succeeded() const { return failure == NetworkFailure::None; }
    static NetworkResult Success() { return {}; }
};

}
