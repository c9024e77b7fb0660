#pragma once
// Associations with remote devices for a services object: the one opener every operation uses
// (timeouts from the settings, the program's identity and AE title, plain or TLS, the services'
// current source set to the device, log lines at start and end), and the verification of a
// device (C-ECHO).
#include "dicom/net/AssociationRequest.h"
#include "dicom/net/NetworkResult.h"

#include <cstdint>
#include <vector>

class CDICOMServices;

namespace zodcm {
class StudiesSource;
}

class RemoteDevices {
public:
    struct EchoResult {
        zodcm::net::NetworkResult result;
        std::uint16_t status = 0; // the C-ECHO response's status when one came
        bool Succeeded() const { return result.Succeeded() && status == 0; }
    };

    // Opens an association with the device and hands it to the services, which hold it from
    // then on (a held one is dropped first); the services' current source becomes the device.
    // Nothing is attached on failure. Timeouts come from the settings unless given.
    [[nodiscard]] static zodcm::net::NetworkResult OpenAssociation(
        CDICOMServices& services, const zodcm::StudiesSource& source,
        const std::vector<zodcm::net::PresentationContextRequest>& contexts);
    [[nodiscard]] static zodcm::net::NetworkResult OpenAssociation(
        CDICOMServices& services, const zodcm::StudiesSource& source,
        const std::vector<zodcm::net::PresentationContextRequest>& contexts,
        const zodcm::net::AssociationTimeouts& timeouts);

    // C-ECHO on an association of its own, released afterwards. The result tells a rejection, a
    // refused connection and each timeout apart; the reason names the device.
    static EchoResult Echo(const zodcm::StudiesSource& source);
};
