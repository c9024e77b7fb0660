#pragma once
// The program's own certificate: a tagged data buffer holding a header (identifiers, four
// texts, two numbers, public keys), the signatures made over that header, and optionally
// private and exchange keys.
#include "core/records/CTaggedDataBuffer.h"
#include "core/security/CKeyRing.h"

#include <array>
#include <cstdint>
#include <string>

namespace Security {

// Results of CCertificate::Verify and CCertificate::VerifySignature.
inline constexpr int kCertificateOk = 0;
inline constexpr int kCertificateOutOfMemory = 1;
inline constexpr int kCertificateFormatError = 2;
inline constexpr int kCertificateUnsupportedVersion = 3;
inline constexpr int kCertificateBadSignature = 5;
inline constexpr int kCertificateNoSignature = 6;

class CCertificate {
public:
    CCertificate();
    virtual ~CCertificate();
    CCertificate(const CCertificate&) = delete;
    CCertificate& operator=(const CCertificate&) = delete;

    // Loads a copy of the bytes and reads every part. Each part empties its own ring or
    // container just before reading it; parts after a failure keep what they held.
    virtual int Verify(const std::uint8_t* bytes, std::uint32_t length);
    // Checks the signature that `key` made over the header, with the key's algorithm.
    int VerifySignature(const CPublicKey* key) const;

    const ByteBlob& GetTypeId() const { return m_typeId; }
    const ByteBlob& GetUniqueId() const { return m_uniqueId; }
    // Header elements 4 to 7, bytes without terminator; empty when absent.
    const std::string& GetText(int index) const { return m_texts.at(static_cast<std::size_t>(index)); }
    // Header elements 8 and 9; -1.0 when absent.
    double GetNumber(int index) const { return m_numbers.at(static_cast<std::size_t>(index)); }
    const CKeyRing& GetPublicKeys() const { return m_publicKeys; }
    const CKeyRing& GetPrivateKeys() const { return m_privateKeys; }
    const CKeyRing& GetExchangeKeys() const { return m_exchangeKeys; }
    const CSignaturesContainer& GetSignatures() const { return m_signatures; }

protected:
    // The loaded buffer, for header elements that derived certificates read.
    CTaggedDataBuffer& GetBuffer() { return m_buffer; }

private:
    enum class KeyKind { Public, Private, Exchange };
    int ReadHeader();
    int ReadSignatures();
    int ReadKeys(_HTDBELEMENT* sequence, KeyKind kind, CKeyRing& ring);
    int ReadOptionalKeys(std::uint32_t tag, KeyKind kind, CKeyRing& ring);

    CTaggedDataBuffer m_buffer;
    ByteBlob m_typeId;
    ByteBlob m_uniqueId;
    std::array<std::string, 4> m_texts;
    std::array<double, 2> m_numbers{-1.0, -1.0};
    CKeyRing m_publicKeys;
    CKeyRing m_privateKeys;
    CKeyRing m_exchangeKeys;
    CSignaturesContainer m_signatures;
};

}
