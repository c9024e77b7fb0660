/*
 * Generates one RSA and one DSA key with OpenSSL, encodes their numbers in the program's key data
 * format and signs messages with them. Number extracts a parameter, Field puts a length in front
 * of it and Join strings the fields together. The keys are made on first use and shared by all
 * tests in the process, so their values differ from run to run and no test can expect fixed bytes.
 * Failures in key generation or signing throw std::runtime_error.
 */
#include "tests/core/security/SecurityTestKeys.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace securitytest {

namespace {

// Gives the big-endian bytes without leading zeros, so a field can now and then be a byte shorter
// than its nominal size. OpenSSL allocates the BIGNUM because bn starts as null, and it is freed
// here.
Bytes Number(EVP_PKEY* pkey, const char* name)
{
    BIGNUM* bn = nullptr;
    if (EVP_PKEY_get_bn_param(pkey, name, &bn) != 1)
        throw std::runtime_error(std::string("missing key parameter ") + name);
    Bytes out(static_cast<std::size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, out.data());
    BN_free(bn);
    return out;
}

TestKey MakeRsa()
{
    TestKey key;
    EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(1024));
    if (pkey == nullptr)
        throw std::runtime_error("RSA key generation failed");
    key.pkey = pkey;
    const Bytes n = Number(pkey, OSSL_PKEY_PARAM_RSA_N);
    const Bytes e = Number(pkey, OSSL_PKEY_PARAM_RSA_E);
    key.publicData = Join({Field(n), Field(e)});
    key.privateData = Join({Field(n), Field(e), Field(Number(pkey, OSSL_PKEY_PARAM_RSA_D)),
                            Field(Number(pkey, OSSL_PKEY_PARAM_RSA_FACTOR1)), Field(Number(pkey, OSSL_PKEY_PARAM_RSA_FACTOR2)),
                            Field(Number(pkey, OSSL_PKEY_PARAM_RSA_EXPONENT1)), Field(Number(pkey, OSSL_PKEY_PARAM_RSA_EXPONENT2)),
                            Field(Number(pkey, OSSL_PKEY_PARAM_RSA_COEFFICIENT1))});
    return key;
}

// DSA needs two stages: the domain parameters p, q and g are generated first, then a key pair on
// top of them. In the private data x comes before y, so y is the last field in both encodings.
TestKey MakeDsa()
{
    TestKey key;
    EVP_PKEY_CTX* paramContext = EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr);
    EVP_PKEY* params = nullptr;
    if (paramContext == nullptr || EVP_PKEY_paramgen_init(paramContext) != 1 ||
        EVP_PKEY_CTX_set_dsa_paramgen_bits(paramContext, 1024) != 1 ||
        EVP_PKEY_CTX_set_dsa_paramgen_q_bits(paramContext, 160) != 1 || EVP_PKEY_paramgen(paramContext, &params) != 1)
        throw std::runtime_error("DSA parameter generation failed");
    EVP_PKEY_CTX_free(paramContext);
    EVP_PKEY_CTX* keyContext = EVP_PKEY_CTX_new_from_pkey(nullptr, params, nullptr);
    EVP_PKEY* pkey = nullptr;
    if (keyContext == nullptr || EVP_PKEY_keygen_init(keyContext) != 1 || EVP_PKEY_keygen(keyContext, &pkey) != 1)
        throw std::runtime_error("DSA key generation failed");
    EVP_PKEY_CTX_free(keyContext);
    EVP_PKEY_free(params);
    key.pkey = pkey;
    const Bytes p = Number(pkey, OSSL_PKEY_PARAM_FFC_P);
    const Bytes q = Number(pkey, OSSL_PKEY_PARAM_FFC_Q);
    const Bytes g = Number(pkey, OSSL_PKEY_PARAM_FFC_G);
    const Bytes y = Number(pkey, OSSL_PKEY_PARAM_PUB_KEY);
    key.publicData = Join({Field(p), Field(q), Field(g), Field(y)});
    key.privateData = Join({Field(p), Field(q), Field(g), Field(Number(pkey, OSSL_PKEY_PARAM_PRIV_KEY)), Field(y)});
    return key;
}

}

// The length is four bytes, lowest first: 300 bytes (0x12C) gives 2C 01 00 00. The number after it
// stays big-endian.
Bytes Field(const Bytes& number)
{
    Bytes out;
    const auto n = static_cast<std::uint32_t>(number.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    out.insert(out.end(), number.begin(), number.end());
    return out;
}

Bytes Join(const std::vector<Bytes>& fields)
{
    Bytes out;
    for (const Bytes& f : fields)
        out.insert(out.end(), f.begin(), f.end());
    return out;
}

// The static is initialised once, even with several threads, so later calls skip the slow
// generation and return the same key.
const TestKey& RsaKey()
{
    static const TestKey key = MakeRsa();
    return key;
}

const TestKey& DsaKey()
{
    static const TestKey key = MakeDsa();
    return key;
}

Bytes Sign(const TestKey& key, const std::string& digest, const Bytes& message)
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    Bytes signature;
    size_t length = 0;
    // The call with a null buffer only asks for the maximum length; nothing is signed yet.
    if (EVP_DigestSignInit_ex(context, nullptr, digest.c_str(), nullptr, nullptr, static_cast<EVP_PKEY*>(key.pkey), nullptr) != 1 ||
        EVP_DigestSign(context, nullptr, &length, message.data(), message.size()) != 1)
        throw std::runtime_error("signing failed");
    signature.resize(length);
    if (EVP_DigestSign(context, signature.data(), &length, message.data(), message.size()) != 1)
        throw std::runtime_error("signing failed");
    // A DSA signature is DER-encoded and may be shorter than that maximum, so the vector is cut to
    // the length actually written. DSA signatures also differ on each call, so they can be
    // verified but not compared.
    signature.resize(length);
    EVP_MD_CTX_free(context);
    return signature;
}

}
