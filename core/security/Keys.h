#pragma once
// Public, private and exchange keys held as identifier plus key data, and the crypto handles
// made from them. Key data is a run of fields, each a 4-byte little-endian length and that many
// bytes of a big-endian number, which must use up the data exactly.
#include "core/security/Forward.h"

#include <cstdint>
#include <memory>

class CRYPTO_SIGNATURE;
struct CryptoCipher;
struct CryptoKeyExchange;

namespace Security {

struct CipherRelease {
    void operator()(CryptoCipher* handle) const noexcept;
};
struct SignatureRelease {
    void operator()(CRYPTO_SIGNATURE* handle) const noexcept;
};
struct KeyExchangeRelease {
    void operator()(CryptoKeyExchange* handle) const noexcept;
};
// Handles owned by the caller; null when the key data is malformed or the library refused it.
using CipherHandle = std::unique_ptr<CryptoCipher, CipherRelease>;
using SignatureHandle = std::unique_ptr<CRYPTO_SIGNATURE, SignatureRelease>;
using KeyExchangeHandle = std::unique_ptr<CryptoKeyExchange, KeyExchangeRelease>;

class CKey {
public:
    virtual ~CKey();
    void SetKeyId(const std::uint8_t* bytes, std::uint32_t length);
    void SetKeyData(const std::uint8_t* bytes, std::uint32_t length, std::int32_t flags = 0);
    const ByteBlob& GetKeyId() const { return m_keyId; }
    const ByteBlob& GetKeyData() const { return m_keyData; }
    std::int32_t GetKeyFlags() const { return m_keyFlags; }

private:
    ByteBlob m_keyId;
    std::int32_t m_keyFlags = 0;
    ByteBlob m_keyData;
};

class CPublicKey : public CKey {
public:
    virtual CipherHandle CreateCipher() const = 0;
    virtual SignatureHandle CreateSignature() const = 0;
};

// Key data: n, e.
class CRSAPublicKey : public CPublicKey {
public:
    CipherHandle CreateCipher() const override;
    SignatureHandle CreateSignature() const override;
};

// Key data: p, q, g, y. DSA does not encrypt.
class CDSAPublicKey : public CPublicKey {
public:
    CipherHandle CreateCipher() const override;
    SignatureHandle CreateSignature() const override;
};

// Private keys take their key data with each operation instead of the stored blob.
class CPrivateKey : public CKey {
public:
    virtual CipherHandle CreateCipher(const std::uint8_t* keyData, std::uint32_t length) const = 0;
    virtual SignatureHandle CreateSignature(const std::uint8_t* keyData, std::uint32_t length) const = 0;
};

// Key data: n, e, d, p, q, dP, dQ, qInv; all eight length words present, a component that is
// not stored has length 0.
class CRSAPrivateKey : public CPrivateKey {
public:
    CipherHandle CreateCipher(const std::uint8_t* keyData, std::uint32_t length) const override;
    SignatureHandle CreateSignature(const std::uint8_t* keyData, std::uint32_t length) const override;
};

// Key data: p, q, g, x, y.
class CDSAPrivateKey : public CPrivateKey {
public:
    CipherHandle CreateCipher(const std::uint8_t* keyData, std::uint32_t length) const override;
    SignatureHandle CreateSignature(const std::uint8_t* keyData, std::uint32_t length) const override;
};

class CExchangeKey : public CKey {
public:
    virtual KeyExchangeHandle CreateKeyExchange() const = 0;
};

// Key data: prime, generator.
class CDHExchangeKey : public CExchangeKey {
public:
    KeyExchangeHandle CreateKeyExchange() const override;
};

}
