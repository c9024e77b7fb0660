#include "core/crypto/CryptoKeyExchange.h"

#include "core/crypto/CryptoKeys.h"
#include "core/crypto/CryptoLib.h"

#include <openssl/bn.h>
#include <openssl/evp.h>

#include <cstring>
#include <new>

namespace {
constexpr std::uint32_t kKeyExchangeTag = 0x4B455958; // 'KEYX'
}

struct CryptoKeyExchange {
    std::uint32_t tag;
    std::uint32_t type;
    EVP_PKEY* key;        // cached; no operation of the library fills it
    BIGNUM* prime;
    BIGNUM* generator;
    BIGNUM* cachedNumber; // cached; no operation of the library fills it
    BIGNUM* extra;
};

namespace {

bool IsKeyExchange(const CryptoKeyExchange* handle)
{
    if (!handle)
        return false;
    std::uint32_t tag;
    std::memcpy(&tag, handle, sizeof tag);
    return tag == kKeyExchangeTag;
}

void DropCached(CryptoKeyExchange& k, bool key)
{
    if (key) {
        EVP_PKEY_free(k.key);
        k.key = nullptr;
    }
    BN_clear_free(k.cachedNumber);
    k.cachedNumber = nullptr;
}

} // namespace

bool CryptoKeyExchangeCreate(int type, CryptoKeyExchange** handle)
{
    if (!handle)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    *handle = nullptr;
    if (type != kCryptoKeyExchangeDh)
        return CryptoFail(CRYPTO_E_UNSUPPORTED);
    auto* k = new (std::nothrow) CryptoKeyExchange{};
    if (!k)
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    k->tag = kKeyExchangeTag;
    k->type = std::uint32_t(type);
    *handle = k;
    CryptoSetLastError(CRYPTO_OK);
    return true;
}

bool CryptoKeyExchangeFree(CryptoKeyExchange* handle)
{
    if (!IsKeyExchange(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    DropCached(*handle, true);
    BN_clear_free(handle->prime);
    BN_clear_free(handle->generator);
    BN_clear_free(handle->extra);
    handle->tag = 0;
    handle->type = 0;
    delete handle;
    CryptoSetLastError(CRYPTO_OK);
    return true;
}

bool CryptoKeyExchangeSetParam(CryptoKeyExchange* handle, int id, const void* value, std::uint32_t length)
{
    if (!IsKeyExchange(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    if (!value && length > 0)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    BIGNUM** target = nullptr;
    switch (id) {
    case kCryptoKeyExchangeParamPrime: target = &handle->prime; break;
    case kCryptoKeyExchangeParamGenerator: target = &handle->generator; break;
    case kCryptoKeyExchangeParamExtra: target = &handle->extra; break;
    default: return CryptoFail(CRYPTO_E_BAD_PARAM);
    }
    if (!CryptoSetNumber(target, value, length))
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    DropCached(*handle, id != kCryptoKeyExchangeParamExtra);
    CryptoSetLastError(CRYPTO_OK);
    return true;
}
