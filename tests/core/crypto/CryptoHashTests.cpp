/*
 * Drives the hash and keyed-hash handles through create, key, update, digest read and free.
 * Expected values come from the openssl command run on the same input, from known digests written
 * as hex, or from a second handle that must agree or differ. HashHandle ties a handle's life to a
 * scope and turns a failed digest read into an empty vector, so the failure shows as a mismatch.
 * Tests of refused calls read the last-error code straight after the call, before another failure
 * can replace it.
 */
#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoLib.h"

#include "CryptoTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using cryptotest::Bytes;

namespace {

// Owns one hash handle for a test.
class HashHandle {
public:
    // ASSERT_TRUE contains a return and cannot be used in a constructor, so a failed create is
    // only recorded here and the test body still runs.
    explicit HashHandle(int id) { EXPECT_TRUE(CryptoHashCreate(id, &m_handle)) << id; }
    ~HashHandle()
    {
        // Freeing a null handle reports failure, so the check keeps a failed create from being
        // counted twice.
        if (m_handle) {
            EXPECT_TRUE(CryptoHashFree(m_handle));
        }
    }
    // A copy would free the same handle a second time.
    HashHandle(const HashHandle&) = delete;
    HashHandle& operator=(const HashHandle&) = delete;
    CryptoHash* get() const { return m_handle; }

    bool Key(const Bytes& key) { return CryptoHashSetParam(m_handle, kCryptoHashParamKey, key.data(), std::uint32_t(key.size())); }
    bool Update(const Bytes& data) { return CryptoHashUpdate(m_handle, data.data(), std::uint32_t(data.size())); }
    Bytes Digest()
    {
        // 64 bytes hold the longest digests used here, SHA-512 and SHA3-512. The size goes in as
        // capacity and comes back as the digest length, for example 20 for SHA-1, and the resize
        // trims the rest.
        Bytes out(64);
        std::uint32_t size = 64;
        if (!CryptoHashGetParam(m_handle, kCryptoHashParamDigest, out.data(), &size))
            return {};
        out.resize(size);
        return out;
    }

private:
    CryptoHash* m_handle = nullptr;
};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// When keyed is set, openSslName is the digest inside the HMAC rather than the whole algorithm.
struct OracleCase {
    int id;
    const char* openSslName;
    bool keyed;
};

// Both MD5 HMAC ids map to the same openssl run. kCryptoHmacSha1Legacy has no row because its
// result is not an HMAC, as a later test checks.
constexpr OracleCase kOracleCases[] = {
    {kCryptoHashMd5, "md5", false},           {kCryptoHashSha1, "sha1", false},
    {kCryptoHashMd5Sha1, "md5-sha1", false},  {kCryptoHashSha2_256, "sha256", false},
    {kCryptoHashSha2_512, "sha512", false},   {kCryptoHashSha3_256, "sha3-256", false},
    {kCryptoHashSha3_512, "sha3-512", false}, {kCryptoHmacMd5Legacy, "md5", true},
    {kCryptoHmacMd5, "md5", true},            {kCryptoHmacSha1, "sha1", true},
    {kCryptoHmacMd5Sha1, "md5-sha1", true},   {kCryptoHmacSha2_256, "sha256", true},
    {kCryptoHmacSha2_512, "sha512", true},    {kCryptoHmacSha3_256, "sha3-256", true},
    {kCryptoHmacSha3_512, "sha3-512", true},
};

// Inputs of several sizes around the block boundaries, and keys shorter and longer than a
// block, against the openssl command.
TEST(CryptoHash, AgreesWithTheOpenSslCommand)
{
    // With 64-byte blocks, 55 is the longest message whose padding still fits one block: 55 + 1
    // marker byte + 8 length bytes = 64. 136 is the block size of SHA3-256.
    const std::size_t sizes[] = {0, 1, 55, 64, 65, 136, 1000, 4099};
    // 200 exceeds the largest block among these digests, 136 bytes, so that key is too long for
    // every keyed row.
    const std::size_t keySizes[] = {3, 64, 200};
    for (const OracleCase& c : kOracleCases) {
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            const Bytes data = cryptotest::Pattern(sizes[i], std::uint32_t(c.id * 100 + i));
            // The index cycles through the key sizes: data sizes 0, 64 and 1000 get the 3-byte
            // key, 1, 65 and 4099 the 64-byte key, 55 and 136 the 200-byte key.
            const Bytes key = cryptotest::Pattern(keySizes[i % 3], std::uint32_t(i + 7));
            SCOPED_TRACE(std::string(c.openSslName) + (c.keyed ? " hmac" : "") + " size " + std::to_string(sizes[i]));
            std::vector<std::string> arguments = {"dgst", std::string("-") + c.openSslName, "-binary"};
            if (c.keyed) {
                // Hex lets the key hold any byte; a raw zero byte would end the command-line
                // argument early.
                arguments.insert(arguments.end(), {"-mac", "HMAC", "-macopt", "hexkey:" + cryptotest::ToHex(key)});
            }
            const Bytes expected = cryptotest::RunOpenSsl(arguments, data);
            HashHandle h(c.id);
            if (c.keyed) {
                ASSERT_TRUE(h.Key(key));
            }
            // Split the data across two updates to exercise the running state.
            const std::size_t half = data.size() / 3;
            // The first part is a third of the data: 1000 bytes split into 333 and 667. For sizes
            // 0 and 1 it is empty, so a zero-length update must not disturb the state.
            ASSERT_TRUE(CryptoHashUpdate(h.get(), data.data(), std::uint32_t(half)));
            ASSERT_TRUE(CryptoHashUpdate(h.get(), data.data() + half, std::uint32_t(data.size() - half)));
            EXPECT_EQ(cryptotest::ToHex(h.Digest()), cryptotest::ToHex(expected));
        }
    }
}

// An unkeyed handle gives a digest without any update, while a keyed one refuses. The second read
// must return the same bytes, so reading may not disturb the finished result.
TEST(CryptoHash, DigestOfNothingAndRepeatedReads)
{
    HashHandle h(kCryptoHashMd5);
    const Bytes empty = h.Digest();
    EXPECT_EQ(cryptotest::ToHex(empty), "d41d8cd98f00b204e9800998ecf8427e"); // RFC 1321
    EXPECT_EQ(h.Digest(), empty);
}

TEST(CryptoHash, UpdateAfterReadStartsANewDigest)
{
    HashHandle h(kCryptoHashSha1);
    ASSERT_TRUE(h.Update(Text("ab")));
    EXPECT_EQ(cryptotest::ToHex(h.Digest()), "da23614e02469a0d7c7bd1bdab5c9c474b1904dc"); // SHA1("ab")
    // The read above closed the first message. Had the state carried on, this digest would be that
    // of "abc".
    ASSERT_TRUE(h.Update(Text("c")));
    EXPECT_EQ(cryptotest::ToHex(h.Digest()), "84a516841ba77a5b4648de2cd0dfcb30ea46dbb4"); // SHA1("c")
}

// RFC 4231 test case 2 ("Jefe"), and a second message with the same key on the same handle.
TEST(CryptoHash, KeyedHandleRestartsWithTheSameKey)
{
    HashHandle h(kCryptoHmacSha2_256);
    ASSERT_TRUE(h.Key(Text("Jefe")));
    Bytes out(32);
    std::uint32_t size = 32;
    // Called directly because Digest() would hide the refusal behind an empty vector.
    EXPECT_FALSE(CryptoHashGetParam(h.get(), kCryptoHashParamDigest, out.data(), &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_STATE) << "no MAC before any data";
    ASSERT_TRUE(h.Update(Text("what do ya want for nothing?")));
    const std::string rfc4231 = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
    EXPECT_EQ(cryptotest::ToHex(h.Digest()), rfc4231);
    // Key() is not called again, so the key has to outlive the digest read.
    ASSERT_TRUE(h.Update(Text("what do ya want for nothing?")));
    EXPECT_EQ(cryptotest::ToHex(h.Digest()), rfc4231);
}

TEST(CryptoHash, EmptyMessageMacAfterZeroByteUpdate)
{
    HashHandle h(kCryptoHmacSha2_256);
    ASSERT_TRUE(h.Key(Text("key")));
    // A zero-length update counts as data: it takes the keyed handle out of the state in which a
    // digest read is refused, and the null pointer is accepted with it.
    ASSERT_TRUE(CryptoHashUpdate(h.get(), nullptr, 0));
    const Bytes expected = cryptotest::RunOpenSsl({"dgst", "-sha256", "-binary", "-mac", "HMAC", "-macopt", "key:key"}, {});
    EXPECT_EQ(h.Digest(), expected);
}

// HMAC replaces a key longer than the digest's block with its hash. SHA-256 has 64-byte blocks, so
// 65 bytes is the shortest key this applies to, and the 32-byte digest used directly as the key
// must give the same result.
TEST(CryptoHash, LongKeyEqualsItsDigestAsKey)
{
    const Bytes longKey = cryptotest::Pattern(65, 3);
    HashHandle keyDigest(kCryptoHashSha2_256);
    ASSERT_TRUE(keyDigest.Update(longKey));
    const Bytes folded = keyDigest.Digest();
    const Bytes message = Text("message");
    HashHandle a(kCryptoHmacSha2_256), b(kCryptoHmacSha2_256);
    ASSERT_TRUE(a.Key(longKey) && a.Update(message));
    ASSERT_TRUE(b.Key(folded) && b.Update(message));
    EXPECT_EQ(a.Digest(), b.Digest());
}

TEST(CryptoHash, LegacyKeyedSha1DiffersFromHmacWhileBothMd5IdsAgree)
{
    const Bytes key = Text("key"), message = Text("The quick brown fox");
    HashHandle legacy(kCryptoHmacSha1Legacy), hmac(kCryptoHmacSha1);
    ASSERT_TRUE(legacy.Key(key) && legacy.Update(message));
    ASSERT_TRUE(hmac.Key(key) && hmac.Update(message));
    const Bytes legacyMac = legacy.Digest();
    // Without the size check, a failed read would give an empty vector and still satisfy the
    // inequality below.
    EXPECT_EQ(legacyMac.size(), 20u);
    EXPECT_NE(legacyMac, hmac.Digest());

    HashHandle md5a(kCryptoHmacMd5Legacy), md5b(kCryptoHmacMd5);
    ASSERT_TRUE(md5a.Key(key) && md5a.Update(message));
    ASSERT_TRUE(md5b.Key(key) && md5b.Update(message));
    EXPECT_EQ(md5a.Digest(), md5b.Digest());
}

TEST(CryptoHash, ParameterRules)
{
    HashHandle h(kCryptoHashSha2_256);
    EXPECT_FALSE(CryptoHashSetParam(h.get(), kCryptoHashParamKey, "k", 1));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);
    std::uint8_t buffer[8];
    std::uint32_t size = sizeof buffer;
    EXPECT_FALSE(CryptoHashGetParam(h.get(), kCryptoHashParamKey, buffer, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_PARAM);

    // The fill makes untouched bytes visible. The call reports 4 bytes, yet all 8 are compared, so
    // the unused tail of the buffer must come back as zeros.
    std::fill(std::begin(buffer), std::end(buffer), 0xAA);
    size = sizeof buffer;
    ASSERT_TRUE(CryptoHashGetParam(h.get(), kCryptoHashParamAlgorithm, buffer, &size));
    EXPECT_EQ(size, 4u);
    // This is the integer 13 with its lowest byte first, followed by the cleared tail.
    const std::uint8_t expected[8] = {13, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(buffer), std::end(buffer), expected));

    std::uint8_t digest[32];
    // One byte short of a SHA-256 digest. The refused call writes the needed 32 into size, which
    // then serves as the capacity for the successful read below.
    size = 31;
    EXPECT_FALSE(CryptoHashGetParam(h.get(), kCryptoHashParamDigest, digest, &size));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 32u);
    EXPECT_TRUE(CryptoHashGetParam(h.get(), kCryptoHashParamDigest, digest, &size));

    // Starts non-null so that the null check shows the refused create wrote to the pointer.
    CryptoHash* none = reinterpret_cast<CryptoHash*>(1);
    for (int id : {0, 3, 6, 7, 8, 21}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(CryptoHashCreate(id, &none));
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_UNSUPPORTED);
    }
}

}
