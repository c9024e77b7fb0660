#include "core/crypto/CryptoKeys.h"

#include "core/crypto/CryptoLib.h"
#include "core/crypto/PkeyContext.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <memory>

namespace {

struct ParamBuilderRelease {
    void operator()(OSSL_PARAM_BLD* b) const noexcept { OSSL_PARAM_BLD_free(b); }
};
struct ParamsRelease {
    void operator()(OSSL_PARAM* p) const noexcept { OSSL_PARAM_free(p); }
};

using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, ParamBuilderRelease>;
using Params = std::unique_ptr<OSSL_PARAM, ParamsRelease>;

// `fromDataCode` is the code of a refused EVP_PKEY_fromdata; everything before it is a
// back-end failure.
EVP_PKEY* FromData(const char* name, OSSL_PARAM_BLD* builder, int selection, int fromDataCode, int& code)
{
    Params params(OSSL_PARAM_BLD_to_param(builder));
    PkeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, name, nullptr));
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) {
        code = CRYPTO_E_BACKEND;
        return nullptr;
    }
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(context.get(), &key, selection, params.get()) != 1) {
        code = fromDataCode;
        return nullptr;
    }
    return key;
}

} // namespace

EVP_PKEY* CryptoBuildRsaKey(const BIGNUM* const c[8], int& code)
{
    code = CRYPTO_E_BACKEND;
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return nullptr;
    OSSL_PARAM_BLD* b = builder.get();
    bool ok = true;
    if (c[0] && c[1]) {
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_N, c[0]) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_E, c[1]);
    }
    if (c[2])
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_D, c[2]);
    if (c[3] && c[4])
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_FACTOR1, c[3]) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_FACTOR2, c[4]);
    if (c[5] && c[6] && c[7])
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_EXPONENT1, c[5]) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_EXPONENT2, c[6]) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, c[7]);
    if (!ok)
        return nullptr;
    const int selection = (c[0] && c[1] && c[2]) ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    return FromData("RSA", b, selection, CRYPTO_E_BACKEND, code);
}

EVP_PKEY* CryptoBuildDsaKey(const BIGNUM* p, const BIGNUM* q, const BIGNUM* g, const BIGNUM* y,
                            const BIGNUM* x, int& code)
{
    code = CRYPTO_E_BACKEND;
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return nullptr;
    OSSL_PARAM_BLD* b = builder.get();
    bool ok = true;
    if (p && q && g)
        ok = OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_FFC_P, p) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_FFC_Q, q) &&
             OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_FFC_G, g);
    if (y)
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_PUB_KEY, y);
    if (x)
        ok = ok && OSSL_PARAM_BLD_push_BN(b, OSSL_PKEY_PARAM_PRIV_KEY, x);
    if (!ok)
        return nullptr;
    return FromData("DSA", b, (y && x) ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, CRYPTO_E_BACKEND, code);
}

EVP_PKEY* CryptoBuildEdKey(const char* name, const std::uint8_t* publicKey, std::uint32_t publicLength,
                           const std::uint8_t* privateKey, std::uint32_t privateLength, int& code)
{
    code = CRYPTO_E_BACKEND;
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder)
        return nullptr;
    OSSL_PARAM_BLD* b = builder.get();
    bool ok = true;
    if (publicLength > 0)
        ok = OSSL_PARAM_BLD_push_octet_string(b, OSSL_PKEY_PARAM_PUB_KEY, publicKey, publicLength);
    if (privateLength > 0)
        ok = ok && OSSL_PARAM_BLD_push_octet_string(b, OSSL_PKEY_PARAM_PRIV_KEY, privateKey, privateLength);
    if (!ok)
        return nullptr;
    const int selection = (publicLength > 0 && privateLength > 0) ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    return FromData(name, b, selection, CRYPTO_E_BAD_DATA, code);
}

bool CryptoSetNumber(BIGNUM** number, const void* bytes, std::uint32_t length)
{
    BIGNUM* value = BN_bin2bn(static_cast<const unsigned char*>(bytes), int(length), nullptr);
    if (!value)
        return false;
    BN_clear_free(*number);
    *number = value;
    return true;
}
