/*
 * Checks signatures against OpenSSL in both directions and against a published Ed25519 vector,
 * then briefly tests the key-exchange parameters. A handle is driven through parameters: key parts
 * first, then an operation or digest word, then the message through updates or as a ready digest.
 * Reading the signature parameter yields a signature, while setting it supplies one to check, with
 * the verdict read from the result parameter. Ed25519 takes that signature before the message, RSA
 * and DSA after it. SignatureHandle owns the handle and turns failed reads into an empty vector or
 * -2.
 */
#include "core/crypto/CryptoKeyExchange.h"
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSignature.h"

#include "CryptoTestSupport.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>

#include <string>

using cryptotest::Bytes;

namespace {

class SignatureHandle {
public:
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed create is
    // recorded and the test continues.
    explicit SignatureHandle(int type) { EXPECT_TRUE(CryptoSignatureCreate(type, &m_handle)); }
    ~SignatureHandle()
    {
        // Freeing null reports failure, so a failed create is not reported again here.
        if (m_handle) {
            EXPECT_TRUE(CryptoSignatureFree(m_handle));
        }
    }
    // Two owners of one handle would free it twice.
    SignatureHandle(const SignatureHandle&) = delete;
    SignatureHandle& operator=(const SignatureHandle&) = delete;
    CRYPTO_SIGNATURE* get() const { return m_handle; }

    bool SetInteger(int id, std::int32_t v) { return CryptoSignatureSetParam(m_handle, id, &v, 4); }
    bool SetBytes(int id, const Bytes& b) { return CryptoSignatureSetParam(m_handle, id, b.data(), std::uint32_t(b.size())); }
    bool Update(const Bytes& b) { return CryptoSignatureUpdate(m_handle, b.data(), std::uint32_t(b.size())); }
    Bytes Get(int id)
    {
        // Large enough for the values read in these tests, such as the 128-byte RSA signature. The
        // call replaces the capacity with the real length, and the resize cuts the vector to it.
        Bytes out(1024);
        std::uint32_t size = 1024;
        if (!CryptoSignatureGetParam(m_handle, id, out.data(), &size))
            return {};
        out.resize(size);
        return out;
    }
    // 1 means the signature matched and 0 that it did not; both are successful reads. -2 means the
    // read itself was refused, with the reason in the last-error slot.
    std::int32_t Result()
    {
        std::int32_t r = -2;
        std::uint32_t size = 4;
        return CryptoSignatureGetParam(m_handle, kCryptoSignatureParamResult, &r, &size) ? r : -2;
    }

private:
    CRYPTO_SIGNATURE* m_handle = nullptr;
};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// RFC 8032 section 7.1, TEST 1: the empty message.
TEST(CryptoSignature, Ed25519SignsTheEmptyMessageAsRfc8032)
{
    const Bytes secret = cryptotest::FromHex("9d68b2611d09c6f951f6cec145ff2f35cd9047342d34e1508eb9f3485dc22c1f");
    const Bytes publicKey = cryptotest::FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    const std::string expected =
        "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b";
    SignatureHandle signer(kCryptoSignatureEd25519);
    ASSERT_TRUE(signer.SetBytes(kCryptoSignatureParamPublicKey, publicKey));
    ASSERT_TRUE(signer.SetBytes(kCryptoSignatureParamPrivateKey, secret));
    // The refusal comes from the missing operation and not from the null pointer: the same call
    // succeeds once the operation is set.
    EXPECT_FALSE(CryptoSignatureUpdate(signer.get(), nullptr, 0));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "no operation chosen";
    // Operation 0 signs and 1 verifies, as the verifier below uses it.
    ASSERT_TRUE(signer.SetInteger(kCryptoSignatureParamOperation, 0));
    // Even an empty message is handed over with an update before the signature is read.
    ASSERT_TRUE(CryptoSignatureUpdate(signer.get(), nullptr, 0));
    const Bytes signature = signer.Get(kCryptoSignatureParamSignature);
    EXPECT_EQ(cryptotest::ToHex(signature), expected);

    SignatureHandle verifier(kCryptoSignatureEd25519);
    // Verifying needs only the public key; no private key is set on this handle.
    ASSERT_TRUE(verifier.SetBytes(kCryptoSignatureParamPublicKey, publicKey));
    ASSERT_TRUE(verifier.SetInteger(kCryptoSignatureParamOperation, 1));
    EXPECT_EQ(verifier.Result(), -2);
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "no verification yet";
    Bytes tampered = signature;
    // Flips a single bit, which is enough to make the signature wrong while its length stays
    // valid.
    tampered[5] ^= 0x10;
    ASSERT_TRUE(verifier.SetBytes(kCryptoSignatureParamSignature, tampered));
    ASSERT_TRUE(CryptoSignatureUpdate(verifier.get(), nullptr, 0));
    EXPECT_EQ(verifier.Result(), 0);
    // The same handle is used again: a new signature and a new update replace the earlier verdict
    // of 0.
    ASSERT_TRUE(verifier.SetBytes(kCryptoSignatureParamSignature, signature));
    ASSERT_TRUE(CryptoSignatureUpdate(verifier.get(), nullptr, 0));
    EXPECT_EQ(verifier.Result(), 1);
}

TEST(CryptoSignature, ReservedAndUnknownTypesAreUnsupported)
{
    for (int type : {0, 5, 8, 22, 23, 25, 26}) {
        SCOPED_TRACE(type);
        // Declared inside the loop so that each type starts from a non-null pointer and the null
        // check shows that this create wrote it.
        CRYPTO_SIGNATURE* h = reinterpret_cast<CRYPTO_SIGNATURE*>(1);
        EXPECT_FALSE(CryptoSignatureCreate(type, &h));
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_UNSUPPORTED);
    }
}

// RSA and DSA keys made by OpenSSL; our signatures must verify with OpenSSL and OpenSSL's
// with ours.
class NumberKeySignature : public ::testing::Test {
protected:
    // Reads one number of an OpenSSL key as big-endian bytes, the form the signature parameters
    // take. The length is minimal, without leading zeros: a 1024-bit modulus gives 128 bytes.
    static Bytes Component(EVP_PKEY* key, const char* name)
    {
        // Starting from null makes OpenSSL allocate the number, which is why it is freed below.
        BIGNUM* number = nullptr;
        EXPECT_EQ(EVP_PKEY_get_bn_param(key, name, &number), 1) << name;
        Bytes bytes(std::size_t(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return bytes;
    }

    // OpenSSL hashes the message itself, so this checks the library's digest as well as its
    // signature. Only a return of 1 counts: a mismatch and an error both give false, and a failed
    // init skips the verify step.
    static bool OpenSslVerifies(EVP_PKEY* key, const char* digest, const Bytes& message, const Bytes& signature)
    {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        const bool ok = EVP_DigestVerifyInit_ex(context, nullptr, digest, nullptr, nullptr, key, nullptr) == 1 &&
                        EVP_DigestVerify(context, signature.data(), signature.size(), message.data(), message.size()) == 1;
        EVP_MD_CTX_free(context);
        return ok;
    }
};

TEST_F(NumberKeySignature, RsaSignaturesInteroperateWithOpenSsl)
{
    // The key length is read as a variadic argument of type size_t, so the cast is required; a
    // plain int would have the wrong type.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024));
    ASSERT_NE(key, nullptr);
    const Bytes message = cryptotest::Pattern(300, 5);
    // Pairs a digest word with the OpenSSL name of the same hash. They must match because PKCS#1
    // v1.5 puts the hash's identifier inside the signature.
    struct Case { std::int32_t word; const char* digest; };
    for (const Case& c : {Case{2, "SHA1"}, Case{4, "SHA2-256"}, Case{5, "SHA2-512"}, Case{6, "SHA3-256"}}) {
        SCOPED_TRACE(c.digest);
        SignatureHandle s(kCryptoSignatureRsa);
        ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaN, Component(key, OSSL_PKEY_PARAM_RSA_N)));
        ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaE, Component(key, OSSL_PKEY_PARAM_RSA_E)));
        ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaD, Component(key, OSSL_PKEY_PARAM_RSA_D)));
        ASSERT_TRUE(s.SetInteger(kCryptoSignatureParamDigestWord, c.word));
        // The 300 bytes go in as 100 and 200, while OpenSSL verifies them in one pass, so the
        // running digest must not depend on the split.
        ASSERT_TRUE(s.Update(Bytes(message.begin(), message.begin() + 100)));
        ASSERT_TRUE(s.Update(Bytes(message.begin() + 100, message.end())));
        const Bytes signature = s.Get(kCryptoSignatureParamSignature);
        ASSERT_EQ(signature.size(), 128u);
        EXPECT_TRUE(OpenSslVerifies(key, c.digest, message, signature));
        EXPECT_EQ(s.Get(kCryptoSignatureParamSignature), signature) << "read again";

        // The same message signed on a fresh digest gives the same bytes (PKCS#1 v1.5).
        ASSERT_TRUE(s.SetInteger(kCryptoSignatureParamDigestWord, c.word));
        ASSERT_TRUE(s.Update(message));
        EXPECT_EQ(s.Get(kCryptoSignatureParamSignature), signature);

        Bytes flipped = signature;
        flipped[60] ^= 0x01;
        // No update comes before the result is read: the handle still holds the message digest
        // from signing and checks whichever signature was set last.
        ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamSignature, flipped));
        EXPECT_EQ(s.Result(), 0) << "a wrong signature is an answer, not an error";
        ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamSignature, signature));
        EXPECT_EQ(s.Result(), 1);
    }
    EVP_PKEY_free(key);
}

TEST_F(NumberKeySignature, RsaParameterRules)
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024));
    ASSERT_NE(key, nullptr);
    SignatureHandle s(kCryptoSignatureRsa);
    const Bytes n = Component(key, OSSL_PKEY_PARAM_RSA_N);
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaN, n));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaE, Component(key, OSSL_PKEY_PARAM_RSA_E)));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamRsaD, Component(key, OSSL_PKEY_PARAM_RSA_D)));

    Bytes buffer(128);
    // One byte short of the modulus. The refused read sets size to 128, which the next call uses
    // as its capacity.
    std::uint32_t size = 127;
    EXPECT_FALSE(CryptoSignatureGetParam(s.get(), kCryptoSignatureParamRsaN, buffer.data(), &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 128u);
    ASSERT_TRUE(CryptoSignatureGetParam(s.get(), kCryptoSignatureParamRsaN, buffer.data(), &size));
    EXPECT_EQ(buffer, n);

    EXPECT_EQ(s.Result(), -2);
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "no signature yet";

    // A two-byte integer is refused, while the eight-byte one below is accepted. The accepted
    // value 2 selects SHA-1, which fixes the digest length for the steps that follow.
    EXPECT_FALSE(CryptoSignatureSetParam(s.get(), kCryptoSignatureParamDigestWord, "\x02\x00", 2));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    const std::int64_t wide = 2;
    EXPECT_TRUE(CryptoSignatureSetParam(s.get(), kCryptoSignatureParamDigestWord, &wide, 8));

    const Bytes message = Text("abc");
    const Bytes digest = cryptotest::FromHex("a9993e364706816aba3e25717850c26c9cd0d89d"); // SHA1("abc")
    // SHA-1 digests are 20 bytes, so this 19-byte one is refused and nothing is signed from it.
    EXPECT_FALSE(s.SetBytes(kCryptoSignatureParamDigest, Bytes(digest.begin(), digest.end() - 1)));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    // A ready digest stands in for the updates. OpenSSL hashes "abc" itself, so verification
    // succeeds only if the library signs these bytes without hashing them again.
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDigest, digest));
    EXPECT_TRUE(OpenSslVerifies(key, "SHA1", message, s.Get(kCryptoSignatureParamSignature)));
    EVP_PKEY_free(key);
}

TEST_F(NumberKeySignature, DsaSignsOnlySha1AndInteroperates)
{
    // DSA keys take two stages: first the group numbers p, q and g, then a key pair generated from
    // them.
    EVP_PKEY_CTX* paramContext = EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr);
    ASSERT_EQ(EVP_PKEY_paramgen_init(paramContext), 1);
    ASSERT_EQ(EVP_PKEY_CTX_set_dsa_paramgen_bits(paramContext, 1024), 1);
    // A 160-bit q matches the 20 bytes of a SHA-1 digest.
    ASSERT_EQ(EVP_PKEY_CTX_set_dsa_paramgen_q_bits(paramContext, 160), 1);
    EVP_PKEY* params = nullptr;
    ASSERT_EQ(EVP_PKEY_paramgen(paramContext, &params), 1);
    EVP_PKEY_CTX* keyContext = EVP_PKEY_CTX_new_from_pkey(nullptr, params, nullptr);
    ASSERT_EQ(EVP_PKEY_keygen_init(keyContext), 1);
    EVP_PKEY* key = nullptr;
    ASSERT_EQ(EVP_PKEY_keygen(keyContext, &key), 1);

    SignatureHandle s(kCryptoSignatureDsa);
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDsaP, Component(key, OSSL_PKEY_PARAM_FFC_P)));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDsaQ, Component(key, OSSL_PKEY_PARAM_FFC_Q)));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDsaG, Component(key, OSSL_PKEY_PARAM_FFC_G)));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDsaX, Component(key, OSSL_PKEY_PARAM_PRIV_KEY)));
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamDsaY, Component(key, OSSL_PKEY_PARAM_PUB_KEY)));
    // Word 4, which selects SHA2-256 for RSA above, is refused for a DSA handle; the handle then
    // still accepts word 2.
    EXPECT_FALSE(s.SetInteger(kCryptoSignatureParamDigestWord, 4));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    ASSERT_TRUE(s.SetInteger(kCryptoSignatureParamDigestWord, 2));
    const Bytes message = cryptotest::Pattern(77, 8);
    ASSERT_TRUE(s.Update(message));
    const Bytes signature = s.Get(kCryptoSignatureParamSignature);
    // An empty vector means the read failed, so the test stops here instead of passing it to
    // OpenSSL.
    ASSERT_FALSE(signature.empty());
    // OpenSSL expects a DER sequence of r and s, so the library's output must have that encoding.
    EXPECT_TRUE(OpenSslVerifies(key, "SHA1", message, signature));

    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestSignInit_ex(md, nullptr, "SHA1", nullptr, nullptr, key, nullptr), 1);
    size_t length = 0;
    // With a null buffer the call only gives an upper bound for the length. The second call writes
    // the real one, which can be smaller because DER integers vary in length, hence the resize.
    ASSERT_EQ(EVP_DigestSign(md, nullptr, &length, message.data(), message.size()), 1);
    Bytes theirs(length);
    ASSERT_EQ(EVP_DigestSign(md, theirs.data(), &length, message.data(), message.size()), 1);
    theirs.resize(length);
    EVP_MD_CTX_free(md);
    // The handle still holds the digest of the same message from its own signing, so the signature
    // from OpenSSL can be checked without another update.
    ASSERT_TRUE(s.SetBytes(kCryptoSignatureParamSignature, theirs));
    EXPECT_EQ(s.Result(), 1);

    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(keyContext);
    EVP_PKEY_free(params);
    EVP_PKEY_CTX_free(paramContext);
}

TEST(CryptoKeyExchange, HoldsGroupNumbers)
{
    // The kind is valid here, so the refusal is about the null output pointer; the next create has
    // a valid pointer and an unsupported kind.
    EXPECT_FALSE(CryptoKeyExchangeCreate(kCryptoKeyExchangeDh, nullptr));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    CryptoKeyExchange* k = nullptr;
    EXPECT_FALSE(CryptoKeyExchangeCreate(7, &k));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_UNSUPPORTED);
    ASSERT_TRUE(CryptoKeyExchangeCreate(kCryptoKeyExchangeDh, &k));
    const std::uint8_t prime[] = {0xff, 0xff, 0xff, 0xfb};
    EXPECT_TRUE(CryptoKeyExchangeSetParam(k, kCryptoKeyExchangeParamPrime, prime, 4));
    // The length of 1 leaves out the terminating zero of the string literal.
    EXPECT_TRUE(CryptoKeyExchangeSetParam(k, kCryptoKeyExchangeParamGenerator, "\x02", 1));
    // The bytes were accepted as a prime above, so only the parameter id 5 can cause this refusal.
    EXPECT_FALSE(CryptoKeyExchangeSetParam(k, 5, prime, 4));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    EXPECT_TRUE(CryptoKeyExchangeFree(k));
}

}
