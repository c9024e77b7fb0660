/*
 * Turns key data into crypto handles. The Create methods pass a handle type and an ordered list of
 * field rules to MakeSignature or MakeRsaCipher, or create the key exchange directly; ApplyFields
 * then walks the data with FieldReader and sets one parameter per rule. The order of the rules is
 * the layout of the key data, so reordering a list changes which number lands in which parameter.
 * DSA keys give no cipher.
 */
#include "core/security/Keys.h"

#include "core/crypto/CryptoCipher.h"
#include "core/crypto/CryptoKeyExchange.h"
#include "core/crypto/CryptoSignature.h"

#include <initializer_list>

namespace Security {

void CipherRelease::operator()(CryptoCipher* handle) const noexcept
{
    CryptoCipherFree(handle);
}
void SignatureRelease::operator()(CRYPTO_SIGNATURE* handle) const noexcept
{
    CryptoSignatureFree(handle);
}
void KeyExchangeRelease::operator()(CryptoKeyExchange* handle) const noexcept
{
    CryptoKeyExchangeFree(handle);
}

namespace {

// The signature handle's further RSA private components, after n, e and d.
constexpr int kSignatureParamRsaP = 9;
constexpr int kSignatureParamRsaQ = 10;
constexpr int kSignatureParamRsaDp = 11;
constexpr int kSignatureParamRsaDq = 12;
constexpr int kSignatureParamRsaQinv = 13;

// Steps through the length-prefixed fields of key data, never past its end.
class FieldReader {
public:
    // Null data counts as empty, so the first Next fails instead of reading. The bytes are not
    // copied and must outlive the reader.
    FieldReader(const std::uint8_t* data, std::uint32_t length) : m_data(data), m_remaining(data == nullptr ? 0 : length) {}

    // Returns the next field as a pointer into the data. For the bytes 03 00 00 00 01 00 01 the
    // length is 3, the field is 01 00 01 and nothing remains. After false the reader may already
    // stand past a length word, so the caller must stop.
    bool Next(const std::uint8_t*& field, std::uint32_t& length)
    {
        if (m_remaining < 4)
            return false;
        // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does
        // not shift into a sign bit.
        length = std::uint32_t{m_data[0]} | std::uint32_t{m_data[1]} << 8 | std::uint32_t{m_data[2]} << 16 |
                 std::uint32_t{m_data[3]} << 24;
        m_data += 4;
        m_remaining -= 4;
        // Compared with what remains rather than added to the pointer, so a length such as
        // 0xFFFFFFFF cannot wrap around.
        if (length > m_remaining)
            return false;
        field = m_data;
        m_data += length;
        m_remaining -= length;
        return true;
    }
    bool AtEnd() const { return m_remaining == 0; }

private:
    const std::uint8_t* m_data;
    std::uint32_t m_remaining;
};

// One field of the key data and the parameter it sets; `optional` fields of length 0 are
// skipped.
struct FieldRule {
    int parameter;
    bool optional;
};

// Handle and setter are template parameters so that one walk serves signature, cipher and key
// exchange handles. On false, earlier parameters may already be set, so callers discard the
// handle.
template <typename Handle, typename SetParam>
bool ApplyFields(Handle* handle, const std::uint8_t* data, std::uint32_t length, std::initializer_list<FieldRule> rules,
                 SetParam setParam)
{
    FieldReader reader(data, length);
    for (const FieldRule& rule : rules) {
        const std::uint8_t* field = nullptr;
        std::uint32_t fieldLength = 0;
        if (!reader.Next(field, fieldLength))
            return false;
        // The length word was consumed all the same, so the next rule meets the next field. A
        // required field of length 0 still goes to setParam, which decides.
        if (rule.optional && fieldLength == 0)
            continue;
        if (!setParam(handle, rule.parameter, field, fieldLength))
            return false;
    }
    // Leftover bytes mean the data does not fit the rules, for example an RSA private blob given
    // to the two public key rules.
    return reader.AtEnd();
}

SignatureHandle MakeSignature(int type, const std::uint8_t* data, std::uint32_t length, std::initializer_list<FieldRule> rules)
{
    CRYPTO_SIGNATURE* raw = nullptr;
    if (!CryptoSignatureCreate(type, &raw))
        return nullptr;
    // Owns the raw handle from here on, so the early return below releases it.
    SignatureHandle handle(raw);
    if (!ApplyFields(raw, data, length, rules, CryptoSignatureSetParam))
        return nullptr;
    return handle;
}

CipherHandle MakeRsaCipher(bool publicMode, const std::uint8_t* data, std::uint32_t length,
                           std::initializer_list<FieldRule> rules)
{
    CryptoCipher* raw = nullptr;
    if (!CryptoCipherCreate(kCryptoCipherRsa, &raw))
        return nullptr;
    CipherHandle handle(raw);
    // The mode is set before the key fields; a private cipher keeps the one it was created with.
    if (publicMode) {
        const std::int32_t mode = kCryptoModeRsaPublic;
        if (!CryptoCipherSetParam(raw, kCryptoCipherParamMode, &mode, sizeof mode))
            return nullptr;
    }
    if (!ApplyFields(raw, data, length, rules, CryptoCipherSetParam))
        return nullptr;
    return handle;
}

}

CKey::~CKey() = default;

void CKey::SetKeyId(const std::uint8_t* bytes, std::uint32_t length)
{
    // The bytes must not point into m_keyId itself, since assign forbids a range from its own
    // vector.
    m_keyId.assign(bytes, bytes + (bytes == nullptr ? 0 : length));
}

void CKey::SetKeyData(const std::uint8_t* bytes, std::uint32_t length, std::int32_t flags)
{
    m_keyData.assign(bytes, bytes + (bytes == nullptr ? 0 : length));
    m_keyFlags = flags;
}

CipherHandle CRSAPublicKey::CreateCipher() const
{
    const ByteBlob& data = GetKeyData();
    return MakeRsaCipher(true, data.data(), static_cast<std::uint32_t>(data.size()),
                         {{kCryptoCipherParamRsaN, false}, {kCryptoCipherParamRsaE, false}});
}

SignatureHandle CRSAPublicKey::CreateSignature() const
{
    const ByteBlob& data = GetKeyData();
    return MakeSignature(kCryptoSignatureRsa, data.data(), static_cast<std::uint32_t>(data.size()),
                         {{kCryptoSignatureParamRsaN, false}, {kCryptoSignatureParamRsaE, false}});
}

CipherHandle CDSAPublicKey::CreateCipher() const
{
    // Callers must expect null here even when the key data is well formed.
    return nullptr;
}

SignatureHandle CDSAPublicKey::CreateSignature() const
{
    const ByteBlob& data = GetKeyData();
    return MakeSignature(kCryptoSignatureDsa, data.data(), static_cast<std::uint32_t>(data.size()),
                         {{kCryptoSignatureParamDsaP, false},
                          {kCryptoSignatureParamDsaQ, false},
                          {kCryptoSignatureParamDsaG, false},
                          {kCryptoSignatureParamDsaY, false}});
}

CipherHandle CRSAPrivateKey::CreateCipher(const std::uint8_t* keyData, std::uint32_t length) const
{
    return MakeRsaCipher(false, keyData, length,
                         {{kCryptoCipherParamRsaN, false},
                          {kCryptoCipherParamRsaE, false},
                          {kCryptoCipherParamRsaD, false},
                          {kCryptoCipherParamRsaP, true},
                          {kCryptoCipherParamRsaQ, true},
                          {kCryptoCipherParamRsaDp, true},
                          {kCryptoCipherParamRsaDq, true},
                          {kCryptoCipherParamRsaQinv, true}});
}

// Unlike in CreateCipher, an empty d is skipped here rather than handed to the library.
SignatureHandle CRSAPrivateKey::CreateSignature(const std::uint8_t* keyData, std::uint32_t length) const
{
    return MakeSignature(kCryptoSignatureRsa, keyData, length,
                         {{kCryptoSignatureParamRsaN, false},
                          {kCryptoSignatureParamRsaE, false},
                          {kCryptoSignatureParamRsaD, true},
                          {kSignatureParamRsaP, true},
                          {kSignatureParamRsaQ, true},
                          {kSignatureParamRsaDp, true},
                          {kSignatureParamRsaDq, true},
                          {kSignatureParamRsaQinv, true}});
}

CipherHandle CDSAPrivateKey::CreateCipher(const std::uint8_t*, std::uint32_t) const
{
    return nullptr;
}

SignatureHandle CDSAPrivateKey::CreateSignature(const std::uint8_t* keyData, std::uint32_t length) const
{
    return MakeSignature(kCryptoSignatureDsa, keyData, length,
                         {{kCryptoSignatureParamDsaP, false},
                          {kCryptoSignatureParamDsaQ, false},
                          {kCryptoSignatureParamDsaG, false},
                          {kCryptoSignatureParamDsaX, false},
                          {kCryptoSignatureParamDsaY, false}});
}

KeyExchangeHandle CDHExchangeKey::CreateKeyExchange() const
{
    CryptoKeyExchange* raw = nullptr;
    if (!CryptoKeyExchangeCreate(kCryptoKeyExchangeDh, &raw))
        return nullptr;
    KeyExchangeHandle handle(raw);
    const ByteBlob& data = GetKeyData();
    // Only the prime and generator are set here; both fields must be present, with nothing after
    // them.
    if (!ApplyFields(raw, data.data(), static_cast<std::uint32_t>(data.size()),
                     {{kCryptoKeyExchangeParamPrime, false}, {kCryptoKeyExchangeParamGenerator, false}},
                     CryptoKeyExchangeSetParam))
        return nullptr;
    return handle;
}

}
