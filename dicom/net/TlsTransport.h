#pragma once
// The TLS transport of an association the program requests: the non-downgrading BCP 195
// profile (TLS 1.2 and later), the peer's chain verified against the PEM files of
// "TLSTrustedCertificates" and its names against the device's host, and the client certificate
// loaded from memory (never written to a file): the device's own, the program's
// "TLSCertificate" with "UseDefaultCertificate", none with "UseTLSWithoutCertificate".
#include "dicom/StudiesSourceConfig.h"
#include "dicom/net/NetworkResult.h"

struct T_ASC_Network;

namespace zodcm::net {

// Puts a TLS layer made for the device on the network, which owns it from then on. Fails, with
// nothing installed, when the trusted folder is unset or holds no certificate, or the client
// certificate cannot be read or does not match its key.
[[nodiscard]] NetworkResult InstallTlsTransport(T_ASC_Network& network, const StudiesSourceConfig& device);

// The receiver's side: a TLS layer on its network with the program's "TLSCertificate" as the
// server certificate and the same profile; every peer must show a certificate whose chain the
// trusted folder verifies. Fails, with nothing installed, as above.
[[nodiscard]] NetworkResult InstallTlsAcceptorTransport(T_ASC_Network& network);
}
