/*
 * Checks how key classes turn length-prefixed key data into signature and cipher handles, and how
 * the key ring stores keys by identifier. Key data from SecurityTestKeys is used whole, cut or
 * rebuilt field by field, and a handle must come out only when the fields fill the data exactly.
 * Public keys hold their data and create handles from it, while private keys are given the data in
 * each create call. The last test touches the process-wide key ring, which keeps its key after the
 * test ends.
 */
#include "core/security/CKeyRing.h"
#include "core/security/CSignature.h"
#include "core/security/Keys.h"

#include "core/crypto/CryptoSignature.h"
#include "tests/core/security/SecurityTestKeys.h"

#include <gtest/gtest.h>

namespace {

using securitytest::Bytes;
using securitytest::Field;
using securitytest::Join;

// Returns the concrete type so that tests can call its own methods. For AddKey, store the result
// in a std::unique_ptr<Security::CKey> first, because AddKey empties the caller's pointer when it
// succeeds.
template <typename Key>
std::unique_ptr<Key> MakeKey(const Bytes& id, const Bytes& data)
{
    auto key = std::make_unique<Key>();
    key->SetKeyId(id.data(), static_cast<std::uint32_t>(id.size()));
    key->SetKeyData(data.data(), static_cast<std::uint32_t>(data.size()));
    return key;
}

TEST(Keys, MalformedKeyDataMakesNoHandle)
{
    const Bytes good = securitytest::RsaKey().publicData;
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes overlong = good;
    // The second length word (e) announces one byte more than remains.
    const std::size_t nLength = good[0] | good[1] << 8;
    overlong[4 + nLength] = static_cast<std::uint8_t>(overlong[4 + nLength] + 1);
    // Ends two bytes into e's four-byte length word, at 134 bytes in all.
    const Bytes cutWord(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(4 + nLength + 2));
    struct Case { const char* name; Bytes data; bool made; };
    const Case cases[] = {
        {"well formed", good, true},
        {"extra trailing byte", trailing, false},
        {"second length beyond the data", overlong, false},
        {"length word cut short", cutWord, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = MakeKey<Security::CRSAPublicKey>({1}, c.data);
        // Both kinds of handle must agree on whether the data is usable.
        EXPECT_EQ(key->CreateSignature() != nullptr, c.made);
        EXPECT_EQ(key->CreateCipher() != nullptr, c.made);
    }
}

// A private key must work from n, e and d alone; the other five fields stay present but have
// length zero.
TEST(Keys, RsaPrivateKeyWithoutOptionalComponentsSignsWithNED)
{
    const Bytes& full = securitytest::RsaKey().privateData;
    // Take n, e and d, then five empty fields.
    std::vector<Bytes> fields;
    std::size_t at = 0;
    // Each step reads a little-endian length, copies that many bytes and moves on by 4 + n, so at
    // always points to a length word.
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t n = full[at] | full[at + 1] << 8 | full[at + 2] << 16 | static_cast<std::uint32_t>(full[at + 3]) << 24;
        fields.push_back(Bytes(full.begin() + static_cast<std::ptrdiff_t>(at + 4), full.begin() + static_cast<std::ptrdiff_t>(at + 4 + n)));
        at += 4 + n;
    }
    std::vector<Bytes> encoded;
    for (const Bytes& f : fields)
        encoded.push_back(Field(f));
    // An empty field is still four zero bytes. Leaving the fields out altogether would be a
    // different layout from the one tested here.
    for (int i = 0; i < 5; ++i)
        encoded.push_back(Field({}));
    const Bytes data = Join(encoded);
    Security::CRSAPrivateKey key;
    Security::SignatureHandle handle = key.CreateSignature(data.data(), static_cast<std::uint32_t>(data.size()));
    ASSERT_NE(handle, nullptr);
    // The handle signs; OpenSSL's signature over the same message is the oracle.
    const std::int32_t sha1 = 2;
    const Bytes message = {'h', 'e', 'a', 'd', 'e', 'r'};
    ASSERT_TRUE(CryptoSignatureSetParam(handle.get(), kCryptoSignatureParamDigestWord, &sha1, 4));
    ASSERT_TRUE(CryptoSignatureUpdate(handle.get(), message.data(), static_cast<std::uint32_t>(message.size())));
    Bytes signature(256);
    // Goes in as the buffer's capacity and comes back as the signature's length, so the resize
    // below has to precede the comparison.
    std::uint32_t size = static_cast<std::uint32_t>(signature.size());
    ASSERT_TRUE(CryptoSignatureGetParam(handle.get(), kCryptoSignatureParamSignature, signature.data(), &size));
    signature.resize(size);
    EXPECT_EQ(signature, securitytest::Sign(securitytest::RsaKey(), "SHA1", message)); // PKCS#1 v1.5 is deterministic
    EXPECT_NE(key.CreateCipher(data.data(), static_cast<std::uint32_t>(data.size())), nullptr);
}

// The null cipher comes from the algorithm and not from bad data: the same bytes do make a
// signature handle.
TEST(Keys, DsaKeysDoNotEncrypt)
{
    const auto publicKey = MakeKey<Security::CDSAPublicKey>({1}, securitytest::DsaKey().publicData);
    EXPECT_EQ(publicKey->CreateCipher(), nullptr);
    EXPECT_NE(publicKey->CreateSignature(), nullptr);
    const Bytes& privateData = securitytest::DsaKey().privateData;
    Security::CDSAPrivateKey privateKey;
    EXPECT_EQ(privateKey.CreateCipher(privateData.data(), static_cast<std::uint32_t>(privateData.size())), nullptr);
    EXPECT_NE(privateKey.CreateSignature(privateData.data(), static_cast<std::uint32_t>(privateData.size())), nullptr);
}

TEST(KeyRing, IdentifiersAreOrderedBytewiseWithPrefixesFirst)
{
    const Security::ByteBlob empty;
    const Security::ByteBlob one = {0x01};
    const Security::ByteBlob oneZero = {0x01, 0x00};
    EXPECT_TRUE(empty < one);
    EXPECT_TRUE(one < oneZero);
    EXPECT_TRUE(empty < oneZero);
    Security::CKeyRing ring;
    // Added in descending order, so the lookups cannot depend on insertion order. The empty
    // identifier counts as a key of its own, and the ring accepts keys without data.
    for (const Security::ByteBlob& id : {oneZero, one, empty}) {
        std::unique_ptr<Security::CKey> key = MakeKey<Security::CRSAPublicKey>(id, {});
        EXPECT_EQ(ring.AddKey(key), Security::kKeyRingOk);
    }
    EXPECT_EQ(ring.GetKeys().size(), 3u);
    Security::CKey* found = nullptr;
    ASSERT_EQ(ring.FindKey(oneZero, found), Security::kKeyRingOk);
    EXPECT_EQ(found->GetKeyId(), oneZero);
    EXPECT_EQ(ring.FindKey({0x02}, found), Security::kKeyRingNotFound);
}

TEST(KeyRing, ADuplicateIdentifierIsRefusedAndTheFirstKeyStays)
{
    Security::CKeyRing ring;
    // Same identifier but different data, so the data found later tells which of the two keys
    // stayed.
    std::unique_ptr<Security::CKey> first = MakeKey<Security::CRSAPublicKey>({7}, {1});
    std::unique_ptr<Security::CKey> second = MakeKey<Security::CRSAPublicKey>({7}, {2});
    EXPECT_EQ(ring.AddKey(first), Security::kKeyRingOk);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(ring.AddKey(second), Security::kKeyRingDuplicate);
    ASSERT_NE(second, nullptr); // the caller keeps it
    Security::CKey* found = nullptr;
    ASSERT_EQ(ring.FindKey({7}, found), Security::kKeyRingOk);
    EXPECT_EQ(found->GetKeyData(), Bytes{1});
    ring.Clear();
    EXPECT_EQ(ring.FindKey({7}, found), Security::kKeyRingNotFound);

    Security::CSignaturesContainer signatures;
    auto a = std::make_unique<Security::CSignature>();
    // The temporary Bytes lives only until the end of this statement, so its pointer is valid only
    // during the call.
    a->SetKeyId(Bytes{7}.data(), 1);
    auto b = std::make_unique<Security::CSignature>();
    b->SetKeyId(Bytes{7}.data(), 1);
    EXPECT_EQ(signatures.AddSignature(a), Security::kKeyRingOk);
    EXPECT_EQ(signatures.AddSignature(b), Security::kKeyRingDuplicate);
    EXPECT_NE(b, nullptr);
}

TEST(KeyRing, TheGlobalRingIsSeededWithTheBuiltInDsaKey)
{
    const Security::ByteBlob& data = Security::GetBuiltInKeyData();
    // An assertion that stops the test, because the loop below indexes the data without checking
    // bounds. The total is four length words plus the fields: 16 + 512 + 20 + 512 + 512 = 1572.
    ASSERT_EQ(data.size(), 1572u);
    // Four fields of 512, 20, 512 and 512 bytes.
    std::size_t at = 0;
    for (const std::uint32_t expected : {512u, 20u, 512u, 512u}) {
        const std::uint32_t n = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
        EXPECT_EQ(n, expected);
        at += 4 + n;
    }
    EXPECT_EQ(at, data.size());
    EXPECT_EQ(Security::GetBuiltInKeyId().size(), 20u);

    ASSERT_TRUE(Security::SeedGlobalKeyRing());
    Security::CKey* found = nullptr;
    ASSERT_EQ(Security::GetGlobalKeyRing().FindKey(Security::GetBuiltInKeyId(), found), Security::kKeyRingOk);
    auto* key = dynamic_cast<Security::CDSAPublicKey*>(found);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKeyData(), data);
    // Seeding again leaves the one key in place.
    EXPECT_TRUE(Security::SeedGlobalKeyRing());
    // Holds only while nothing else in the process adds to the global ring; a test that does so
    // must remove its key again.
    EXPECT_EQ(Security::GetGlobalKeyRing().GetKeys().size(), 1u);
}

}
