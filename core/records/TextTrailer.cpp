#include "core/records/TextTrailer.h"

#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoText.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kChecksumBegin = "\n#----CHECKSUM BEGIN----\n";
constexpr std::string_view kChecksumEnd = "\n#-----CHECKSUM END-----\n";
constexpr std::string_view kSignatureBegin = "\n#----SIGNATURE BEGIN----\n";
constexpr std::string_view kSignatureEnd = "\n#-----SIGNATURE END-----\n";

struct HashHeader {
    std::string_view text;
    std::int32_t kind;
};
constexpr HashHeader kHashHeaders[] = {
    {"# Hash:MD5\n#\n# ", kTrailerChecksumMd5},
    {"# Hash:SHA1\n#\n# ", kTrailerChecksumSha1},
    {"# Hash:MD5+SHA1\n#\n# ", kTrailerChecksumMd5Sha1},
};
constexpr std::string_view kSignatureHeaders[] = {"# Signature:RSA\n#\n# ", "# Signature:DSA\n#\n# "};

struct HashRelease {
    void operator()(CryptoHash* hash) const noexcept { CryptoHashFree(hash); }
};
using HashHandle = std::unique_ptr<CryptoHash, HashRelease>;

// Appends the digest of `content` under `algorithm` to `digest`.
bool AppendDigest(int algorithm, std::string_view content, std::vector<std::uint8_t>& digest)
{
    CryptoHash* raw = nullptr;
    if (!CryptoHashCreate(algorithm, &raw))
        return false;
    HashHandle hash(raw);
    // The hash takes 32-bit lengths; feed longer texts in pieces.
    constexpr std::size_t kPiece = 1u << 30;
    for (std::size_t at = 0; at < content.size(); at += kPiece) {
        const std::size_t piece = std::min(kPiece, content.size() - at);
        if (!CryptoHashUpdate(hash.get(), content.data() + at, static_cast<std::uint32_t>(piece)))
            return false;
    }
    std::uint8_t buffer[64];
    std::uint32_t size = sizeof buffer;
    if (!CryptoHashGetParam(hash.get(), kCryptoHashParamDigest, buffer, &size))
        return false;
    digest.insert(digest.end(), buffer, buffer + size);
    return true;
}

// Decodes one field of the compact Base64 form; false when it is not valid.
bool DecodeCompact(std::string_view text, std::vector<std::uint8_t>& out)
{
    const std::string terminated(text);
    std::uint32_t size = 0;
    if (!CryptoBase64ToBin(terminated.c_str(), nullptr, &size, Base64Form::Compact))
        return false;
    out.assign(size, 0);
    if (size == 0)
        return true;
    if (!CryptoBase64ToBin(terminated.c_str(), out.data(), &size, Base64Form::Compact))
        return false;
    out.resize(size);
    return true;
}

}

std::int32_t CheckTextTrailer(std::string_view text, const TextSignatureVerifier& verifier)
{
    try {
        bool checksumVerified = false;
        std::int32_t checksumKind = 0;
        std::vector<std::uint8_t> digest;
        std::size_t signatureAt = std::string_view::npos;

        const std::size_t begin = text.rfind(kChecksumBegin);
        if (begin != std::string_view::npos) {
            std::string_view rest = text.substr(begin + kChecksumBegin.size());
            const HashHeader* header = nullptr;
            for (const HashHeader& candidate : kHashHeaders)
                if (rest.starts_with(candidate.text))
                    header = &candidate;
            if (header == nullptr)
                return kTrailerBadHashHeader;
            rest.remove_prefix(header->text.size());
            checksumKind = header->kind;

            const std::string_view content = text.substr(0, begin);
            if (header->kind != kTrailerChecksumSha1 && !AppendDigest(kCryptoHashMd5, content, digest))
                return kTrailerOutOfMemory;
            if (header->kind != kTrailerChecksumMd5 && !AppendDigest(kCryptoHashSha1, content, digest))
                return kTrailerOutOfMemory;

            std::uint32_t hexSize = 0;
            CryptoBinToHex(digest.data(), static_cast<std::uint32_t>(digest.size()), nullptr, &hexSize);
            std::string hex(hexSize, '\0');
            if (hexSize == 0 || !CryptoBinToHex(digest.data(), static_cast<std::uint32_t>(digest.size()), hex.data(), &hexSize))
                return kTrailerOutOfMemory;
            hex.resize(hexSize > 0 ? hexSize - 1 : 0);
            hex += kChecksumEnd;
            if (!rest.starts_with(hex))
                return kTrailerBadChecksum;
            rest.remove_prefix(hex.size());
            if (!rest.empty() && !rest.starts_with(kSignatureBegin))
                return kTrailerBadChecksum;
            checksumVerified = true;
            if (!rest.empty())
                signatureAt = text.size() - rest.size();
        }

        if (signatureAt == std::string_view::npos)
            signatureAt = text.rfind(kSignatureBegin);
        if (signatureAt == std::string_view::npos || !verifier)
            return checksumVerified ? kTrailerChecksumVerified : kTrailerNoChecksum;

        if (!checksumVerified)
            return kTrailerBadSignatureSection;
        std::string_view rest = text.substr(signatureAt + kSignatureBegin.size());
        bool knownKind = false;
        for (const std::string_view header : kSignatureHeaders)
            if (rest.starts_with(header)) {
                rest.remove_prefix(header.size());
                knownKind = true;
                break;
            }
        if (!knownKind)
            return kTrailerBadSignatureKind;
        if (!rest.starts_with('['))
            return kTrailerBadSignatureSection;
        rest.remove_prefix(1);
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return kTrailerBadSignatureSection;
        const std::size_t lineEnd = rest.find('\n', close + 1);
        if (lineEnd == std::string_view::npos)
            return kTrailerBadSignatureSection;
        std::vector<std::uint8_t> field;
        std::vector<std::uint8_t> signature;
        if (!DecodeCompact(rest.substr(0, close), field) ||
            !DecodeCompact(rest.substr(close + 1, lineEnd - close - 1), signature))
            return kTrailerBadSignatureSection;
        if (rest.substr(lineEnd) != kSignatureEnd)
            return kTrailerBadSignatureSection;

        const std::uint8_t* digestBytes = digest.data();
        std::uint32_t digestLength = static_cast<std::uint32_t>(digest.size());
        std::int32_t one = 1;
        const std::uint8_t* fieldBytes = field.data();
        std::uint32_t fieldLength = static_cast<std::uint32_t>(field.size());
        const std::uint8_t* signatureBytes = signature.data();
        std::uint32_t signatureLength = static_cast<std::uint32_t>(signature.size());
        const std::int32_t verdict = verifier(checksumKind, digestBytes, digestLength, one, fieldBytes, fieldLength,
                                              signatureBytes, signatureLength);
        if (verdict < 0)
            return verdict;
        return kTrailerSignatureVerified;
    } catch (const std::bad_alloc&) {
        return kTrailerOutOfMemory;
    }
}
