#pragma once
// The trailer that may end a text read by IniFile: a checksum section holding a digest of
// everything before it, optionally followed by a signature section whose check is handed to a
// caller-supplied verifier.
#include <cstdint>
#include <functional>
#include <string_view>

// Checksum kinds as passed to the verifier.
inline constexpr std::int32_t kTrailerChecksumMd5 = 1;
inline constexpr std::int32_t kTrailerChecksumSha1 = 2;
inline constexpr std::int32_t kTrailerChecksumMd5Sha1 = 3;

// Outcomes of a passed check.
inline constexpr std::int32_t kTrailerNoChecksum = 0;
inline constexpr std::int32_t kTrailerChecksumVerified = 2;
inline constexpr std::int32_t kTrailerSignatureVerified = 3;

// Failures (the top bit is set).
inline constexpr std::int32_t kTrailerOutOfMemory = static_cast<std::int32_t>(0x80000003u);
inline constexpr std::int32_t kTrailerBadHashHeader = static_cast<std::int32_t>(0x80000009u);
inline constexpr std::int32_t kTrailerBadChecksum = static_cast<std::int32_t>(0x8000000Au);
inline constexpr std::int32_t kTrailerBadSignatureKind = static_cast<std::int32_t>(0x8000000Bu);
inline constexpr std::int32_t kTrailerBadSignatureSection = static_cast<std::int32_t>(0x8000000Cu);

// Called with: the checksum kind, the digest bytes and their count (16, 20 or 36), the number
// 1, the decoded first field and its length, the decoded signature value and its length. A
// negative result rejects the signature and becomes the check's result.
using TextSignatureVerifier =
    std::function<std::int32_t(std::int32_t& checksumKind, const std::uint8_t*& digest, std::uint32_t& digestLength,
                               std::int32_t& one, const std::uint8_t*& field, std::uint32_t& fieldLength,
                               const std::uint8_t*& signature, std::uint32_t& signatureLength)>;

// One of the three outcomes above, or a failure code, or the verifier's negative result.
std::int32_t CheckTextTrailer(std::string_view text, const TextSignatureVerifier& verifier);
