#pragma once
// Protected values: credentials and client certificates kept in the settings as an 8-character
// kind tag followed by Base64 of a blob protected for the current user (platform/crypto) with
// an entropy fixed per kind. The program only reads them; tools/protect writes them.
//
// The two entropies are installation configuration, kept apart from the settings that users
// edit: "protection.conf" beside the program, lines "StringEntropy=<32 hex digits>" and
// "CertificateEntropy=<32 hex digits>"; a kind missing from the file (or no file) takes its
// built-in default. A malformed line makes that kind unusable rather than silently defaulted.
//
// The same file holds the key and initialisation vector of the external tools' stored logins:
// "ExternalToolKey=<16 printable ASCII characters>" and "ExternalToolVector=<16 ...>", each
// with its built-in default when missing. While the defaults stay in place, anyone who can read
// the settings and knows them can read those logins.
//
// Values protected on another system (another user's key, or the Windows data protection)
// cannot be read here: they are refused like any other value that fails to unprotect.
//
// Also the program's data folder: $XDG_DATA_HOME/Morvask Software/<product name>/, made for
// the user alone (0700).
#include "platform/base/Types.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Profile {

enum class ProtectedKind { String, Certificate };

// "fiD0nEla" and "eAtUh33C".
const char* ProtectedKindTag(ProtectedKind kind);

// The installation's 16-byte entropy of `kind` read from `configuration`; none when the file
// holds a malformed value for it.
std::optional<std::vector<BYTE>> GetProtectionEntropy(ProtectedKind kind, const std::filesystem::path& configuration);
// The AES-128 key and CBC vector of the external tools' stored logins read from
// `configuration`; none when either line is malformed (the stored logins are then unusable).
struct ExternalToolCipherKey {
    std::array<BYTE, 16> key{};
    std::array<BYTE, 16> vector{};
};
std::optional<ExternalToolCipherKey> GetExternalToolCipherKey(const std::filesystem::path& configuration);
// "protection.conf" beside the running program.
std::filesystem::path ProtectionConfigurationFile();

// Standard Base64 with optional "=" padding and no white space; false for anything else.
bool DecodeProtectedBase64(const std::string& text, std::vector<BYTE>& bytes);

// The secret's bytes; `secret` is emptied first. False for a wrong tag, bad Base64, a blob of
// another user or entropy, or a changed blob.
bool UnprotectString(const std::string& stored, std::string& secret);
// The certificate's JSON document ("cert", "chain", "pkey"), for the TLS certificate class to
// load; false as above.
bool UnprotectCertificate(const std::string& stored, std::string& json);

// The data folder with its trailing "/", created on demand for the user alone; empty on
// failure.
std::wstring GetDataFolder();

}
