#include "core/security/CCertificate.h"

#include "core/crypto/CryptoSignature.h"
#include "core/security/CSignature.h"
#include "core/security/Keys.h"

#include <cstring>
#include <new>

namespace Security {

namespace {

constexpr std::uint32_t kTopHeader = 1;
constexpr std::uint32_t kTopSignatures = 2;
constexpr std::uint32_t kTopPrivateKeys = 3;
constexpr std::uint32_t kTopExchangeKeys = 4;

constexpr std::uint32_t kHeaderVersion = 1;
constexpr std::uint32_t kHeaderTypeId = 2;
constexpr std::uint32_t kHeaderUniqueId = 3;
constexpr std::uint32_t kHeaderFirstText = 4;
constexpr std::uint32_t kHeaderFirstNumber = 8;
constexpr std::uint32_t kHeaderPublicKeys = 10;

constexpr std::int32_t kFormatVersion = 1;

struct SignatureKind {
    std::int32_t type;
    std::int32_t digestWord;
};
// Indexed by the kind stored in a signature item.
constexpr SignatureKind kSignatureKinds[] = {
    {kCryptoSignatureDsa, 2}, // SHA1
    {kCryptoSignatureRsa, 1}, // MD5
    {kCryptoSignatureRsa, 2}, // SHA1
    {kCryptoSignatureRsa, 3}, // MD5-SHA1
};

struct ElementView {
    int kind = -1;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
};

// The element's kind and data, or nothing when the tag is absent.
bool Look(const CTaggedDataBuffer& buffer, _HTDBITEM* item, std::uint32_t tag, ElementView& view)
{
    _HTDBELEMENT* element = buffer.FindElement(item, tag);
    return element != nullptr && buffer.GetElementInfo(element, &view.kind, nullptr, &view.length, &view.data);
}

bool ReadData(const CTaggedDataBuffer& buffer, _HTDBITEM* item, std::uint32_t tag, ElementView& view)
{
    return Look(buffer, item, tag, view) && view.kind == kTdbDataElement;
}

bool ReadInt32(const CTaggedDataBuffer& buffer, _HTDBITEM* item, std::uint32_t tag, std::int32_t& value)
{
    ElementView view;
    if (!ReadData(buffer, item, tag, view) || view.length != 4)
        return false;
    std::memcpy(&value, view.data, 4);
    return true;
}

}

CCertificate::CCertificate() = default;
CCertificate::~CCertificate() = default;

int CCertificate::Verify(const std::uint8_t* bytes, std::uint32_t length)
{
    try {
        if (!m_buffer.Load(bytes, length, true))
            return kCertificateFormatError;
        if (const int code = ReadHeader(); code != kCertificateOk)
            return code;
        if (const int code = ReadSignatures(); code != kCertificateOk)
            return code;
        if (const int code = ReadOptionalKeys(kTopPrivateKeys, KeyKind::Private, m_privateKeys); code != kCertificateOk)
            return code;
        return ReadOptionalKeys(kTopExchangeKeys, KeyKind::Exchange, m_exchangeKeys);
    } catch (const std::bad_alloc&) {
        return kCertificateOutOfMemory;
    }
}

int CCertificate::ReadHeader()
{
    _HTDBELEMENT* headerSequence = m_buffer.FindElement(nullptr, kTopHeader);
    if (m_buffer.GetItemCount(headerSequence) != 1)
        return kCertificateFormatError;
    _HTDBITEM* header = m_buffer.GetItem(headerSequence, 0);

    ElementView view;
    if (!ReadData(m_buffer, header, kHeaderVersion, view) || view.length != 4)
        return kCertificateFormatError;
    std::int32_t version = 0;
    std::memcpy(&version, view.data, 4);
    if (version != kFormatVersion)
        return kCertificateUnsupportedVersion;

    if (!ReadData(m_buffer, header, kHeaderTypeId, view))
        return kCertificateFormatError;
    m_typeId.assign(view.data, view.data + view.length);
    if (!ReadData(m_buffer, header, kHeaderUniqueId, view))
        return kCertificateFormatError;
    m_uniqueId.assign(view.data, view.data + view.length);

    for (std::uint32_t i = 0; i < m_texts.size(); ++i) {
        m_texts[i].clear();
        if (!Look(m_buffer, header, kHeaderFirstText + i, view))
            continue;
        if (view.kind != kTdbDataElement)
            return kCertificateFormatError;
        m_texts[i].assign(reinterpret_cast<const char*>(view.data), view.length);
    }
    for (std::uint32_t i = 0; i < m_numbers.size(); ++i) {
        m_numbers[i] = -1.0;
        if (!Look(m_buffer, header, kHeaderFirstNumber + i, view))
            continue;
        if (view.kind != kTdbDataElement || view.length != 8)
            return kCertificateFormatError;
        std::memcpy(&m_numbers[i], view.data, 8);
    }

    _HTDBELEMENT* keys = m_buffer.FindElement(header, kHeaderPublicKeys);
    if (m_buffer.GetItemCount(keys) < 0)
        return kCertificateFormatError;
    m_publicKeys.Clear();
    return ReadKeys(keys, KeyKind::Public, m_publicKeys);
}

int CCertificate::ReadKeys(_HTDBELEMENT* sequence, KeyKind kind, CKeyRing& ring)
{
    const int count = m_buffer.GetItemCount(sequence);
    for (int i = 0; i < count; ++i) {
        _HTDBITEM* item = m_buffer.GetItem(sequence, static_cast<std::uint32_t>(i));
        std::int32_t keyType = 0;
        ElementView keyId;
        ElementView keyData;
        if (!ReadInt32(m_buffer, item, 1, keyType) || !ReadData(m_buffer, item, 2, keyId) ||
            !ReadData(m_buffer, item, 3, keyData))
            return kCertificateFormatError;
        std::int32_t flags = 0;
        std::unique_ptr<CKey> key;
        switch (kind) {
        case KeyKind::Public:
            if (keyType == 0)
                key = std::make_unique<CDSAPublicKey>();
            else if (keyType == 1)
                key = std::make_unique<CRSAPublicKey>();
            break;
        case KeyKind::Private:
            if (m_buffer.FindElement(item, 4) != nullptr && !ReadInt32(m_buffer, item, 4, flags))
                return kCertificateFormatError;
            if (keyType == 0)
                key = std::make_unique<CDSAPrivateKey>();
            else if (keyType == 1)
                key = std::make_unique<CRSAPrivateKey>();
            break;
        case KeyKind::Exchange:
            if (keyType == 0)
                key = std::make_unique<CDHExchangeKey>();
            break;
        }
        if (!key)
            return kCertificateFormatError;
        key->SetKeyId(keyId.data, keyId.length);
        key->SetKeyData(keyData.data, keyData.length, flags);
        if (ring.AddKey(key) != kKeyRingOk)
            return kCertificateFormatError;
    }
    return kCertificateOk;
}

int CCertificate::ReadSignatures()
{
    _HTDBELEMENT* sequence = m_buffer.FindElement(nullptr, kTopSignatures);
    const int count = m_buffer.GetItemCount(sequence);
    if (count < 0)
        return kCertificateFormatError;
    m_signatures.Clear();
    for (int i = 0; i < count; ++i) {
        _HTDBITEM* item = m_buffer.GetItem(sequence, static_cast<std::uint32_t>(i));
        std::int32_t kind = 0;
        ElementView signer;
        ElementView value;
        if (!ReadInt32(m_buffer, item, 1, kind) || kind < 0 || kind >= static_cast<std::int32_t>(std::size(kSignatureKinds)) ||
            !ReadData(m_buffer, item, 2, signer) || !ReadData(m_buffer, item, 3, value))
            return kCertificateFormatError;
        auto signature = std::make_unique<CSignature>();
        signature->SetType(kSignatureKinds[kind].type, kSignatureKinds[kind].digestWord);
        signature->SetKeyId(signer.data, signer.length);
        signature->SetValue(value.data, value.length);
        if (m_signatures.AddSignature(signature) != kKeyRingOk)
            return kCertificateFormatError;
    }
    return kCertificateOk;
}

int CCertificate::ReadOptionalKeys(std::uint32_t tag, KeyKind kind, CKeyRing& ring)
{
    _HTDBELEMENT* sequence = m_buffer.FindElement(nullptr, tag);
    if (sequence == nullptr)
        return kCertificateOk;
    if (m_buffer.GetItemCount(sequence) < 0)
        return kCertificateFormatError;
    ring.Clear();
    return ReadKeys(sequence, kind, ring);
}

int CCertificate::VerifySignature(const CPublicKey* key) const
{
    if (key == nullptr)
        return kCertificateNoSignature;
    CSignature* signature = nullptr;
    if (m_signatures.FindSignature(key->GetKeyId(), signature) != kKeyRingOk)
        return kCertificateNoSignature;

    // What is signed: the header sequence's items exactly as stored, prefix included.
    const std::uint8_t* signedBytes = nullptr;
    std::uint32_t signedLength = 0;
    int kind = -1;
    if (!m_buffer.GetElementInfo(m_buffer.FindElement(nullptr, kTopHeader), &kind, nullptr, &signedLength, &signedBytes))
        return kCertificateFormatError;

    SignatureHandle handle = key->CreateSignature();
    if (!handle)
        return kCertificateFormatError;
    const std::int32_t digestWord = signature->GetDigestWord();
    const ByteBlob& value = signature->GetValue();
    std::int32_t result = 0;
    std::uint32_t resultSize = sizeof result;
    if (!CryptoSignatureSetParam(handle.get(), kCryptoSignatureParamDigestWord, &digestWord, sizeof digestWord) ||
        !CryptoSignatureUpdate(handle.get(), signedBytes, signedLength) ||
        !CryptoSignatureSetParam(handle.get(), kCryptoSignatureParamSignature, value.data(),
                                 static_cast<std::uint32_t>(value.size())) ||
        !CryptoSignatureGetParam(handle.get(), kCryptoSignatureParamResult, &result, &resultSize))
        return kCertificateFormatError;
    return result == 1 ? kCertificateOk : kCertificateBadSignature;
}

}
