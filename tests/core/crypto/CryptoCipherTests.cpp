/*
 * Checks the cipher interface against independent results: AES against the openssl command and a
 * key stream built by hand, RSA against a key and a verification from the OpenSSL library.
 * CipherHandle owns one cipher for a scope and turns its size-in, size-out calls into byte
 * vectors; tests of sizes and errors call the C functions directly on the handle it lends.
 * Settings come before data: the mode, the key length, the key, then an IV where the mode uses
 * one. A refused call is followed by a look at the last error, before another call can change it.
 */
#include "core/crypto/Aes.h"
#include "core/crypto/CryptoCipher.h"
#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoLib.h"

#include "CryptoTestSupport.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>

#include <string>

using cryptotest::Bytes;

namespace {

// Owns one cipher and frees it at the end of the scope. Copying is deleted because two owners
// would free the same handle.
class CipherHandle {
public:
    // A failed creation is recorded without ending the test, since a constructor cannot use the
    // ASSERT macros. The destructor skips a handle that is still null.
    explicit CipherHandle(int type) { EXPECT_TRUE(CryptoCipherCreate(type, &m_handle)); }
    ~CipherHandle()
    {
        if (m_handle) {
            EXPECT_TRUE(CryptoCipherFree(m_handle));
        }
    }
    CipherHandle(const CipherHandle&) = delete;
    CipherHandle& operator=(const CipherHandle&) = delete;
    CryptoCipher* get() const { return m_handle; }

    // The value goes by address with its width, 4 bytes; AesRefusesBadLengthsAndMissingState shows
    // that widths of 2 and 8 are refused for the key length.
    bool SetInteger(int id, std::int32_t value) { return CryptoCipherSetParam(m_handle, id, &value, 4); }
    bool SetBytes(int id, const Bytes& b) { return CryptoCipherSetParam(m_handle, id, b.data(), std::uint32_t(b.size())); }
    // AES handle with mode, key and (for CBC and CTR) IV.
    bool SetUpAes(int mode, const Bytes& key, const Bytes& iv)
    {
        // The && chain fixes the order and stops at the first refusal. The key length must precede
        // the key: a 16-byte key is refused once the length is set to 32. An empty IV is skipped,
        // which is how ECB is set up.
        return SetInteger(kCryptoCipherParamMode, mode) && SetInteger(kCryptoCipherParamKeyLength, std::int32_t(key.size())) &&
               SetBytes(kCryptoCipherParamKey, key) && (iv.empty() || SetBytes(kCryptoCipherParamIv, iv));
    }
    Bytes Encrypt(const Bytes& in)
    {
        Bytes out(in.size() + 256);
        // The capacity is rounded down to whole blocks, because AES refuses one such as 40. An
        // input of 20 bytes gives a buffer of 276 and a stated capacity of 272.
        std::uint32_t size = std::uint32_t(out.size() / 16 * 16);
        // The size carries the capacity in and the number of bytes written out. A failure yields
        // an empty vector, which a comparison with non-empty expected bytes reports.
        if (!CryptoCipherEncrypt(m_handle, nullptr, in.data(), std::uint32_t(in.size()), out.data(), &size))
            return {};
        out.resize(size);
        return out;
    }
    Bytes Decrypt(const Bytes& in)
    {
        Bytes out(in.size() + 256);
        // Same whole-block capacity rule as in Encrypt.
        std::uint32_t size = std::uint32_t(out.size() / 16 * 16);
        if (!CryptoCipherDecrypt(m_handle, nullptr, in.data(), std::uint32_t(in.size()), out.data(), &size))
            return {};
        out.resize(size);
        return out;
    }

private:
    CryptoCipher* m_handle = nullptr;
};

// ECB and CBC of every key size against `openssl enc -nopad` on inputs of several sizes;
// decryption must give the input back.
TEST(CryptoCipher, AesEcbAndCbcAgreeWithTheOpenSslCommand)
{
    // Whole blocks only, from 1 to 256 of them, because neither side pads here.
    const std::size_t sizes[] = {16, 48, 160, 4096};
    for (int keyBytes : {16, 24, 32}) {
        for (int mode : {kCryptoModeEcb, kCryptoModeCbc}) {
            for (std::size_t size : sizes) {
                const std::string name = std::string("aes-") + std::to_string(keyBytes * 8) + (mode == kCryptoModeEcb ? "-ecb" : "-cbc");
                SCOPED_TRACE(name + " " + std::to_string(size));
                const Bytes key = cryptotest::Pattern(std::size_t(keyBytes), std::uint32_t(size + keyBytes));
                const Bytes iv = mode == kCryptoModeEcb ? Bytes{} : cryptotest::Pattern(16, std::uint32_t(size));
                const Bytes plain = cryptotest::Pattern(size, std::uint32_t(size * 3 + mode));
                std::vector<std::string> arguments = {"enc", "-" + name, "-nopad", "-K", cryptotest::ToHex(key)};
                if (!iv.empty())
                    arguments.insert(arguments.end(), {"-iv", cryptotest::ToHex(iv)});
                const Bytes expected = cryptotest::RunOpenSsl(arguments, plain);

                CipherHandle encryptor(kCryptoCipherAes);
                ASSERT_TRUE(encryptor.SetUpAes(mode, key, iv));
                // Compared as hex so that a mismatch prints readably.
                EXPECT_EQ(cryptotest::ToHex(encryptor.Encrypt(plain)), cryptotest::ToHex(expected));
                // A second handle starts from the original IV, whatever state encrypting left in
                // the first.
                CipherHandle decryptor(kCryptoCipherAes);
                ASSERT_TRUE(decryptor.SetUpAes(mode, key, iv));
                // The input is the openssl output rather than the encryptor's, so an error shared
                // by both directions cannot cancel itself out.
                EXPECT_EQ(decryptor.Decrypt(expected), plain);
            }
        }
    }
}

// The counter runs as a 128-bit little-endian integer, so CTR equals the XOR with ECB of
// those counter blocks, built here by hand (including a carry across the first word).
TEST(CryptoCipher, AesCtrIsEcbOfLittleEndianCounterBlocks)
{
    for (int keyBytes : {16, 24, 32}) {
        SCOPED_TRACE(keyBytes);
        const Bytes key = cryptotest::Pattern(std::size_t(keyBytes), 9);
        Bytes iv = cryptotest::Pattern(16, 10);
        // Read as little-endian, word 0 starts at 0xFFFFFFFE. Blocks 0 and 1 use 0xFFFFFFFE and
        // 0xFFFFFFFF; block 2 has word 0 at zero and the carry in byte 4, which goes from 0x41 to
        // 0x42.
        iv[0] = 0xFE;
        iv[1] = iv[2] = iv[3] = 0xFF; // word 0 wraps after two blocks
        iv[4] = 0x41;
        const Bytes plain = cryptotest::Pattern(16 * 5, 11);
        Bytes counters;
        Bytes counter = iv;
        for (int i = 0; i < 5; ++i) {
            counters.insert(counters.end(), counter.begin(), counter.end());
            // Adds one with a rippling carry: the loop moves to the next byte only while the one
            // just incremented wrapped to zero, so the work is all in the condition.
            for (int j = 0; j < 16 && ++counter[std::size_t(j)] == 0; ++j) {
            }
        }
        // Offset 32 is the third counter block. These checks prove that the hand-made counters
        // really contain the carry before they serve as the reference.
        EXPECT_EQ(counters[32 + 0], 0x00);
        EXPECT_EQ(counters[32 + 3], 0x00);
        EXPECT_EQ(counters[32 + 4], 0x42);
        CipherHandle ecb(kCryptoCipherAes);
        ASSERT_TRUE(ecb.SetUpAes(kCryptoModeEcb, key, {}));
        const Bytes stream = ecb.Encrypt(counters);
        Bytes expected(plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i)
            expected[i] = plain[i] ^ stream[i];

        CipherHandle ctr(kCryptoCipherAes);
        ASSERT_TRUE(ctr.SetUpAes(kCryptoModeCtr, key, iv));
        EXPECT_EQ(ctr.Encrypt(plain), expected);
    }
}

TEST(CryptoCipher, AesCtrContinuesOneStreamAcrossCalls)
{
    const Bytes key = cryptotest::Pattern(16, 1), iv = cryptotest::Pattern(16, 2);
    const Bytes plain = cryptotest::Pattern(48, 3);
    CipherHandle whole(kCryptoCipherAes), split(kCryptoCipherAes);
    ASSERT_TRUE(whole.SetUpAes(kCryptoModeCtr, key, iv));
    ASSERT_TRUE(split.SetUpAes(kCryptoModeCtr, key, iv));
    const Bytes once = whole.Encrypt(plain);
    // The first call takes one block and the second the other two. Restarting the counter at the
    // IV in the second call would make the results differ from byte 16 on.
    Bytes twice = split.Encrypt(Bytes(plain.begin(), plain.begin() + 16));
    const Bytes rest = split.Encrypt(Bytes(plain.begin() + 16, plain.end()));
    twice.insert(twice.end(), rest.begin(), rest.end());
    EXPECT_EQ(once, twice);
}

TEST(CryptoCipher, AesCbcDecryptsInPlaceAndFeedsTheHash)
{
    const Bytes key = cryptotest::Pattern(32, 4), iv = cryptotest::Pattern(16, 5);
    const Bytes plain = cryptotest::Pattern(128, 6);
    CipherHandle encryptor(kCryptoCipherAes), decryptor(kCryptoCipherAes);
    ASSERT_TRUE(encryptor.SetUpAes(kCryptoModeCbc, key, iv));
    ASSERT_TRUE(decryptor.SetUpAes(kCryptoModeCbc, key, iv));
    Bytes buffer = plain;
    CryptoHash* before = nullptr;
    CryptoHash* after = nullptr;
    ASSERT_TRUE(CryptoHashCreate(kCryptoHashMd5, &before) && CryptoHashCreate(kCryptoHashMd5, &after));
    // The hash is fed the plaintext in both directions: the bytes before encryption here, the
    // bytes after decryption below. That is why both digests must equal the MD5 of the plaintext.
    ASSERT_TRUE(CryptoCipherEncryptInPlace(encryptor.get(), before, buffer.data(), std::uint32_t(buffer.size())));
    EXPECT_NE(buffer, plain);
    ASSERT_TRUE(CryptoCipherDecryptInPlace(decryptor.get(), after, buffer.data(), std::uint32_t(buffer.size())));
    EXPECT_EQ(buffer, plain);
    std::uint8_t d1[16], d2[16];
    // An MD5 digest has 16 bytes; the sizes are passed by address, as for the cipher calls.
    std::uint32_t s1 = 16, s2 = 16;
    ASSERT_TRUE(CryptoHashGetParam(before, kCryptoHashParamDigest, d1, &s1));
    ASSERT_TRUE(CryptoHashGetParam(after, kCryptoHashParamDigest, d2, &s2));
    EXPECT_EQ(Bytes(d1, d1 + 16), cryptotest::RunOpenSsl({"dgst", "-md5", "-binary"}, plain));
    EXPECT_EQ(Bytes(d1, d1 + 16), Bytes(d2, d2 + 16));
    EXPECT_TRUE(CryptoHashFree(before) && CryptoHashFree(after));
}

// The instruction path and the table path of the AES block function must agree.
TEST(CryptoCipher, AesInstructionAndTablePathsAgree)
{
    if (!AesInstructionsAvailable())
        GTEST_SKIP() << "no AES instructions on this processor";
    const Bytes key = cryptotest::Pattern(16, 12);
    // 37 blocks leave a remainder for code that takes several at a time, for example 9 groups of 4
    // and one block over.
    const Bytes plain = cryptotest::Pattern(16 * 37, 13);
    AesKeySchedule fast, table;
    ASSERT_TRUE(AesSetKey(fast, key.data(), 16));
    ASSERT_TRUE(AesSetKey(table, key.data(), 16));
    // Without this the test could compare the table path with itself.
    ASSERT_TRUE(fast.useInstructions);
    AesDisableInstructions(table);
    Bytes a(plain.size()), b(plain.size()), back(plain.size());
    AesEncryptBlocks(fast, plain.data(), a.data(), 37);
    AesEncryptBlocks(table, plain.data(), b.data(), 37);
    EXPECT_EQ(a, b);
    AesDecryptBlocks(fast, a.data(), back.data(), 37);
    EXPECT_EQ(back, plain);
    AesDecryptBlocks(table, a.data(), back.data(), 37);
    EXPECT_EQ(back, plain);
}

TEST(CryptoCipher, AesRefusesBadLengthsAndMissingState)
{
    CipherHandle c(kCryptoCipherAes);
    const Bytes key = cryptotest::Pattern(16, 1);
    std::uint8_t in[48] = {}, out[48];
    std::uint32_t size = 48;
    // The fresh handle has no key yet. The steps below build on one another's settings, and the
    // size is set again before each new case because a call may overwrite it.
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 16, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "no key";
    ASSERT_TRUE(c.SetBytes(kCryptoCipherParamKey, key));
    // Neither mode nor key length has been set, so this also pins the defaults: ECB with a 16-byte
    // key.
    EXPECT_TRUE(CryptoCipherEncrypt(c.get(), nullptr, in, 16, out, &size)) << "ECB needs no IV";
    EXPECT_EQ(size, 16u);

    size = 48;
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 20, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
    // 40 bytes would hold the 16 of output, but a capacity that is not a multiple of 16 is
    // refused.
    size = 40;
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 16, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
    size = 0;
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 16, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    // A capacity of whole blocks that is too small is a different error, and the size then reports
    // the need: 32 bytes.
    size = 16;
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 32, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 32u);
    size = 48;
    out[0] = 0x5A;
    // Empty input succeeds without touching anything: the size stays 48 rather than becoming 0,
    // and the marker byte survives.
    EXPECT_TRUE(CryptoCipherDecrypt(c.get(), nullptr, in, 0, out, &size));
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(out[0], 0x5A);

    ASSERT_TRUE(c.SetInteger(kCryptoCipherParamMode, kCryptoModeCbc));
    size = 48;
    EXPECT_FALSE(CryptoCipherEncrypt(c.get(), nullptr, in, 16, out, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "CBC without IV";

    EXPECT_FALSE(c.SetInteger(kCryptoCipherParamKeyLength, 20));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    // 16 is a valid key length, so only the width of the integer can be the reason for refusal
    // here and with the 8-byte one.
    std::int16_t shortInteger = 16;
    EXPECT_FALSE(CryptoCipherSetParam(c.get(), kCryptoCipherParamKeyLength, &shortInteger, 2));
    std::int64_t longInteger = 16;
    EXPECT_FALSE(CryptoCipherSetParam(c.get(), kCryptoCipherParamKeyLength, &longInteger, 8));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    ASSERT_TRUE(c.SetInteger(kCryptoCipherParamKeyLength, 32));
    EXPECT_FALSE(c.SetBytes(kCryptoCipherParamKey, key));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
}

// Raw RSA against a key made by OpenSSL: each direction undoes the other.
class RsaCipher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1024 bits make a modulus of 128 bytes, the output size used in the tests. The cast
        // matters: the argument is variadic and OpenSSL reads it as size_t.
        m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(1024));
        ASSERT_NE(m_key, nullptr);
        for (const char* name : {OSSL_PKEY_PARAM_RSA_N, OSSL_PKEY_PARAM_RSA_E, OSSL_PKEY_PARAM_RSA_D}) {
            BIGNUM* number = nullptr;
            ASSERT_EQ(EVP_PKEY_get_bn_param(m_key, name, &number), 1);
            // The components are big-endian without leading zero bytes, so their lengths differ.
            Bytes bytes(std::size_t(BN_num_bytes(number)));
            BN_bn2bin(number, bytes.data());
            BN_free(number);
            // The order N, E, D is what Load relies on by index.
            m_components.push_back(bytes);
        }
    }
    // Runs even when SetUp fails; EVP_PKEY_free accepts null.
    void TearDown() override { EVP_PKEY_free(m_key); }

    // Both modes get all three components, so the mode alone selects the direction. The return
    // type is void because the ASSERT macros need it.
    void Load(CipherHandle& c, int mode)
    {
        ASSERT_TRUE(c.SetInteger(kCryptoCipherParamMode, mode));
        ASSERT_TRUE(c.SetBytes(kCryptoCipherParamRsaN, m_components[0]));
        ASSERT_TRUE(c.SetBytes(kCryptoCipherParamRsaE, m_components[1]));
        ASSERT_TRUE(c.SetBytes(kCryptoCipherParamRsaD, m_components[2]));
    }

    EVP_PKEY* m_key = nullptr;
    std::vector<Bytes> m_components;
};

TEST_F(RsaCipher, EachDirectionUndoesTheOther)
{
    const Bytes message = cryptotest::Pattern(40, 21);
    for (const auto& [first, second] : {std::pair{kCryptoModeRsaPublic, kCryptoModeRsaPrivate},
                                        std::pair{kCryptoModeRsaPrivate, kCryptoModeRsaPublic}}) {
        SCOPED_TRACE(first);
        CipherHandle a(kCryptoCipherRsa), b(kCryptoCipherRsa);
        Load(a, first);
        Load(b, second);
        Bytes out(128);
        // One byte short of the modulus. The refused call writes 128 into the size, which then
        // serves as the capacity of the next call.
        std::uint32_t size = 127;
        EXPECT_FALSE(CryptoCipherEncrypt(a.get(), nullptr, message.data(), 40, out.data(), &size));
        EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BUFFER_TOO_SMALL);
        EXPECT_EQ(size, 128u);
        ASSERT_TRUE(CryptoCipherEncrypt(a.get(), nullptr, message.data(), 40, out.data(), &size));
        ASSERT_EQ(size, 128u);
        Bytes back(128);
        std::uint32_t backSize = 128;
        ASSERT_TRUE(CryptoCipherDecrypt(b.get(), nullptr, out.data(), size, back.data(), &backSize));
        // Decrypting strips the padding, so the size shrinks from 128 to the 40 bytes of the
        // message.
        back.resize(backSize);
        EXPECT_EQ(back, message);
    }
}

TEST_F(RsaCipher, PrivateOperationIsTheOpenSslSignatureOfRawData)
{
    // PKCS#1 v1.5 type-1 padding of the raw input: what `openssl pkeyutl -sign` gives without
    // a digest, checked through OpenSSL's own verify-recover.
    const Bytes message = cryptotest::Pattern(20, 22);
    CipherHandle c(kCryptoCipherRsa);
    Load(c, kCryptoModeRsaPrivate);
    Bytes out(128);
    std::uint32_t size = 128;
    ASSERT_TRUE(CryptoCipherEncrypt(c.get(), nullptr, message.data(), 20, out.data(), &size));
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, m_key, nullptr);
    ASSERT_EQ(EVP_PKEY_verify_recover_init(context), 1);
    Bytes recovered(128);
    size_t recoveredSize = recovered.size();
    // With no digest set, OpenSSL removes the padding and returns the signed bytes as they are.
    // The size goes in as 128 and comes back as 20.
    ASSERT_EQ(EVP_PKEY_verify_recover(context, recovered.data(), &recoveredSize, out.data(), size), 1);
    EVP_PKEY_CTX_free(context);
    recovered.resize(recoveredSize);
    EXPECT_EQ(recovered, message);
}

}
