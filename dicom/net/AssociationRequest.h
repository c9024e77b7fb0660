#pragma once
// Requests an association with a remote device: the network with the ACSE timeout, the program's
// transport (plain, or TLS by TlsTransport), the program's implementation identity, the calling
// AE "LocalAETitle", the user identity (over TLS only) and the presentation contexts asked for.
// The association it makes is owned by a RequestedAssociation until the caller hands both
// pointers to the services object that holds it from then on.
#include "dicom/StudiesSourceConfig.h"
#include "dicom/net/NetworkResult.h"

#include <string>
#include <vector>

struct T_ASC_Association;
struct T_ASC_Network;

namespace zodcm::net {

// Seconds, from the settings unless a caller sets them.
struct AssociationTimeouts {
    int connect = 10;
    int acse = 30;
    int dimse = 60;
    static AssociationTimeouts FromSettings();
};

struct PresentationContextRequest {
    std::string abstractSyntax;
    std::vector<std::string> transferSyntaxes; // in order of preference
    bool storageScpRole = false;               // the program receives objects of this class on the association (C-GET)
};

// An association (and its network) not yet held by a services object. Dropped and destroyed
// with the object unless handed over by Release.
class RequestedAssociation {
public:
    RequestedAssociation() = default;
    ~RequestedAssociation();
    RequestedAssociation(const RequestedAssociation&) = delete;
    RequestedAssociation& operator=(const RequestedAssociation&) = delete;

    T_ASC_Network* Network() const { return m_network; }
    T_ASC_Association* Association() const { return m_association; }
    // Gives up both; the caller owns them from then on.
    void Release(T_ASC_Network*& network, T_ASC_Association*& association);
    // Drops and destroys what it holds.
    void Reset();

private:
    friend NetworkResult RequestAssociation(const StudiesSourceConfig&, const std::vector<PresentationContextRequest>&,
                                            const AssociationTimeouts&, RequestedAssociation&);
    T_ASC_Network* m_network = nullptr;
    T_ASC_Association* m_association = nullptr;
};

// Requests the association; on success `out` holds it with at least one of the contexts
// accepted. A device with a user name or password on a plain connection fails before anything is
// sent, as does TLS without what it needs (TlsTransport); no failure falls back to plain.
[[nodiscard]] NetworkResult RequestAssociation(const StudiesSourceConfig& device,
                                               const std::vector<PresentationContextRequest>& contexts,
                                               const AssociationTimeouts& timeouts, RequestedAssociation& out);

// "AE@host:port" of the device, for log lines and reasons.
std::string DescribePeer(const StudiesSourceConfig& device);

}
