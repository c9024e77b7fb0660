#pragma once
// The network values of the "DICOM" section: the program's own AE title, the receiver's ports,
// address and association limit, the network timeouts, the size and answer limits, and the
// program's TLS certificate with the folder of trusted certificates.
//
// Getters never fail: a registry failure or a value out of its range gives the default, which
// is cached like a stored value until ResetCache; a setter stores into that cache first and then
// writes the store (its result says whether the write succeeded). The certificate is a secret and
// is never cached.
#include <cstdint>
#include <string>

namespace Settings {

inline constexpr char kDefaultLocalAETitle[] = "QUENRYVADA";

// "LocalAETitle": the calling AE of every association and the called AE the receiver answers
// to. An AE title holds 1 to 16 characters of the default repertoire, no backslash or control
// character, and not only spaces; anything else reads as the default, with a log line.
std::string GetLocalAETitle();
bool SetLocalAETitle(const std::string& aeTitle);

// "StoreSCPPort", "StoreSCPTLSPort": 0 (the default, also for a number above 65535) starts no
// listener.
std::uint32_t GetStoreSCPPort();
bool SetStoreSCPPort(std::uint32_t port);
std::uint32_t GetStoreSCPTLSPort();
bool SetStoreSCPTLSPort(std::uint32_t port);
// "StoreSCPBindAddress": empty (the default) listens on every address.
std::string GetStoreSCPBindAddress();
bool SetStoreSCPBindAddress(const std::string& address);
// "StoreSCPMaxAssociations": 8; 0 reads as the default.
std::uint32_t GetStoreSCPMaxAssociations();
bool SetStoreSCPMaxAssociations(std::uint32_t count);

// Seconds, 1 to 3600; outside that the default: connect 10, ACSE 30, DIMSE 60.
int GetNetworkConnectTimeout();
bool SetNetworkConnectTimeout(int seconds);
int GetNetworkAcseTimeout();
bool SetNetworkAcseTimeout(int seconds);
int GetNetworkDimseTimeout();
bool SetNetworkDimseTimeout(int seconds);

// "MaxReceivedObjectSize": mebibytes, 2048; 0 reads as the default.
std::uint32_t GetMaxReceivedObjectSize();
bool SetMaxReceivedObjectSize(std::uint32_t mebibytes);
// "MaxQueryAnswers": 5000; 0 reads as the default.
std::uint32_t GetMaxQueryAnswers();
bool SetMaxQueryAnswers(std::uint32_t count);

// "TLSCertificate": the program's own certificate, a protected value (qv_protect certificate).
// Read on every call: the JSON document into `json`, which the caller wipes; false, with `json`
// empty, when none is stored or the stored value cannot be decoded.
bool GetTLSCertificate(std::string& json);
// Stores a protected value as qv_protect printed it; an empty text removes the value.
bool SetTLSCertificate(const std::string& protectedValue);
// "TLSTrustedCertificates": a folder of PEM files; empty (the default) when unset.
std::wstring GetTLSTrustedCertificates();
bool SetTLSTrustedCertificates(const std::wstring& folder);

}
