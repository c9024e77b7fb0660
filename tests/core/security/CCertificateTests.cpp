/*
 * Builds tagged certificates in memory, loads them through CCertificate::Verify and checks the
 * result codes and the values read back. Header, SignatureItem and Certificate assemble the parts,
 * and the real signatures come from OpenSSL, computed over the encoded header item. Loading and
 * signature checking are separate steps: a certificate whose signature is broken still loads, and
 * VerifySignature then judges it against one key. The signature is looked up by the key's
 * identifier, which is why the same two identifiers recur in the header, the signature items and
 * the fixture's keys.
 */
#include "core/security/CCertificate.h"

#include "core/security/Keys.h"
#include "tests/core/records/TaggedDataWriter.h"
#include "tests/core/security/SecurityTestKeys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using recordstest::TdbItem;
using securitytest::Bytes;

const Bytes kDsaId = {0xD5, 0xA1};
const Bytes kRsaId = {0x25, 0xA1};

// Element 1 is the version, 2 the type, 3 the unique identifier and 10 the public keys. Inside a
// key item, 1 is the key type (0 for DSA, 1 for RSA), 2 the identifier and 3 the key data. The
// tests make bad headers by replacing or erasing elements by number, so renumbering here changes
// what they test.
TdbItem Header(std::int32_t version = 1)
{
    TdbItem header;
    header.Int32(1, version).Text(2, "QV-TYPE").Text(3, "UNIQUE-1");
    header.Sequence(10, {TdbItem().Int32(1, 0).Data(2, kDsaId).Data(3, securitytest::DsaKey().publicData),
                         TdbItem().Int32(1, 1).Data(2, kRsaId).Data(3, securitytest::RsaKey().publicData)});
    return header;
}

// The signed bytes: the header sequence's items, prefix included.
Bytes SignedBytes(const TdbItem& header)
{
    return recordstest::EncodeItemWithPrefix(header);
}

// The kind goes with the digest: the fixture pairs 0 with SHA1 and 1 with MD5.
TdbItem SignatureItem(std::int32_t kind, const Bytes& signer, const Bytes& value)
{
    return TdbItem().Int32(1, kind).Data(2, signer).Data(3, value);
}

// Both elements have to be sequences, and the first has to hold exactly one header.
// ResultCodesAsListed builds the forms that break this by hand, because this helper cannot produce
// them.
Bytes Certificate(const TdbItem& header, std::vector<TdbItem> signatures)
{
    return TdbItem().Sequence(1, {header}).Sequence(2, std::move(signatures)).Encode();
}

template <typename Key>
Key MakePublic(const Bytes& id, const Bytes& data)
{
    Key key;
    key.SetKeyId(id.data(), static_cast<std::uint32_t>(id.size()));
    key.SetKeyData(data.data(), static_cast<std::uint32_t>(data.size()));
    return key;
}

int Load(Security::CCertificate& certificate, const Bytes& bytes)
{
    return certificate.Verify(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The DSA signature sits at index 0 and the RSA signature at index 1; the test that damages the
// RSA value relies on that order.
class CCertificateSigned : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The signatures cover m_header as it is at this point. A test that edits m_header
        // afterwards has to sign again, or both signatures turn bad.
        const Bytes signedBytes = SignedBytes(m_header);
        m_signatures = {SignatureItem(0, kDsaId, securitytest::Sign(securitytest::DsaKey(), "SHA1", signedBytes)),
                        SignatureItem(1, kRsaId, securitytest::Sign(securitytest::RsaKey(), "MD5", signedBytes))};
    }
    TdbItem m_header = Header();
    std::vector<TdbItem> m_signatures;
    Security::CDSAPublicKey m_dsa = MakePublic<Security::CDSAPublicKey>(kDsaId, securitytest::DsaKey().publicData);
    Security::CRSAPublicKey m_rsa = MakePublic<Security::CRSAPublicKey>(kRsaId, securitytest::RsaKey().publicData);
};

TEST_F(CCertificateSigned, LoadsAndVerifiesSignaturesOfEitherAlgorithm)
{
    Security::CCertificate certificate;
    ASSERT_EQ(Load(certificate, Certificate(m_header, m_signatures)), Security::kCertificateOk);
    EXPECT_EQ(certificate.GetTypeId(), Bytes({'Q', 'V', '-', 'T', 'Y', 'P', 'E'}));
    // Header leaves out the optional texts and numbers. They read back as an empty string and -1.0
    // and do not make loading fail.
    EXPECT_EQ(certificate.GetText(0), "");
    EXPECT_EQ(certificate.GetNumber(0), -1.0);
    EXPECT_EQ(certificate.GetNumber(1), -1.0);
    EXPECT_EQ(certificate.GetPublicKeys().GetKeys().size(), 2u);
    EXPECT_EQ(certificate.VerifySignature(&m_dsa), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(&m_rsa), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(nullptr), Security::kCertificateNoSignature);
    // The same RSA key data under another identifier finds no signature: the identifier selects
    // the signature, not the key material.
    const auto stranger = MakePublic<Security::CRSAPublicKey>({9}, securitytest::RsaKey().publicData);
    EXPECT_EQ(certificate.VerifySignature(&stranger), Security::kCertificateNoSignature);
}

TEST_F(CCertificateSigned, AChangedHeaderByteBreaksTheSignatureAndOtherValuesDoNot)
{
    Bytes bytes = Certificate(m_header, m_signatures);
    // Change a byte of the unique identifier inside the header.
    const Bytes unique = {'U', 'N', 'I', 'Q', 'U', 'E', '-', '1'};
    const auto at = std::search(bytes.begin(), bytes.end(), unique.begin(), unique.end());
    ASSERT_NE(at, bytes.end());
    Bytes changedHeader = bytes;
    // The first byte goes from 'U' (0x55) to 'T' (0x54). No length changes, so the certificate
    // still loads and only the signatures can reveal the change.
    changedHeader[static_cast<std::size_t>(at - bytes.begin())] ^= 1;
    Security::CCertificate certificate;
    ASSERT_EQ(Load(certificate, changedHeader), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(&m_dsa), Security::kCertificateBadSignature);
    EXPECT_EQ(certificate.VerifySignature(&m_rsa), Security::kCertificateBadSignature);

    // Damage the RSA signature's value: the DSA signature still verifies.
    std::vector<TdbItem> signatures = m_signatures;
    // Element 3 is the signature value. A 1024-bit RSA key gives 128 bytes, so index 10 exists,
    // and flipping one bit keeps the length: the expected result is a bad signature, not a format
    // error.
    Bytes rsaValue = signatures[1].elements[3].data;
    rsaValue[10] ^= 0x40;
    signatures[1].Data(3, rsaValue);
    ASSERT_EQ(Load(certificate, Certificate(m_header, signatures)), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(&m_dsa), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(&m_rsa), Security::kCertificateBadSignature);
}

// A digest that does not fit the key gives a format error, which is distinct from the
// bad-signature code for a value that fails to verify.
TEST_F(CCertificateSigned, TheKeyDecidesTheAlgorithm)
{
    // An MD5 signature under the DSA key's identifier: the DSA handle refuses digest word 1.
    std::vector<TdbItem> signatures = {SignatureItem(1, kDsaId, Bytes(40, 1))};
    Security::CCertificate certificate;
    ASSERT_EQ(Load(certificate, Certificate(m_header, signatures)), Security::kCertificateOk);
    EXPECT_EQ(certificate.VerifySignature(&m_dsa), Security::kCertificateFormatError);
}

TEST(CCertificate, ResultCodesAsListed)
{
    const double three = 3.0;
    Bytes threeBytes(8);
    std::memcpy(threeBytes.data(), &three, 8);
    TdbItem wideVersion = Header();
    // Eight bytes where the version takes four is a format error, while a well-formed version 2
    // gets the unsupported-version code.
    wideVersion.Data(1, Bytes(8, 0));
    TdbItem duplicateKeys = Header();
    // The two items share the identifier {1} but differ in data, so the identifier alone makes
    // them duplicates.
    duplicateKeys.Sequence(10, {TdbItem().Int32(1, 1).Data(2, {1}).Data(3, {1}), TdbItem().Int32(1, 1).Data(2, {1}).Data(3, {2})});
    TdbItem unknownKeyType = Header();
    unknownKeyType.Sequence(10, {TdbItem().Int32(1, 2).Data(2, {1}).Data(3, {1})});
    TdbItem noKeys = Header();
    noKeys.elements.erase(10);
    TdbItem shortNumber = Header();
    shortNumber.Data(8, Bytes(4, 0));
    TdbItem keysAsData = Header();
    keysAsData.Data(10, {1});
    struct Case { const char* name; Bytes bytes; int expected; };
    // Each case departs from a loadable certificate in one respect. "empty signatures" is that
    // baseline: it shows that the failures of the header cases are not caused by the empty
    // signature list.
    const Case cases[] = {
        {"version 2", Certificate(Header(2), {}), Security::kCertificateUnsupportedVersion},
        {"version of 8 bytes", Certificate(wideVersion, {}), Security::kCertificateFormatError},
        {"two header items", TdbItem().Sequence(1, {Header(), Header()}).Sequence(2, {}).Encode(), Security::kCertificateFormatError},
        {"no signatures element", TdbItem().Sequence(1, {Header()}).Encode(), Security::kCertificateFormatError},
        {"signatures as data", TdbItem().Sequence(1, {Header()}).Data(2, {1}).Encode(), Security::kCertificateFormatError},
        {"empty signatures", Certificate(Header(), {}), Security::kCertificateOk},
        {"two signatures by one signer", Certificate(Header(), {SignatureItem(0, {5}, {1}), SignatureItem(2, {5}, {2})}), Security::kCertificateFormatError},
        {"unknown signature kind", Certificate(Header(), {SignatureItem(4, {5}, {1})}), Security::kCertificateFormatError},
        {"two public keys with one identifier", Certificate(duplicateKeys, {}), Security::kCertificateFormatError},
        {"unknown key type", Certificate(unknownKeyType, {}), Security::kCertificateFormatError},
        {"no public keys", Certificate(noKeys, {}), Security::kCertificateFormatError},
        {"public keys as data", Certificate(keysAsData, {}), Security::kCertificateFormatError},
        {"number of 4 bytes", Certificate(shortNumber, {}), Security::kCertificateFormatError},
        {"not a tagged buffer", Bytes{0x03, 0x01}, Security::kCertificateFormatError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Security::CCertificate certificate;
        EXPECT_EQ(Load(certificate, c.bytes), c.expected);
    }

    // Texts, numbers, and private and exchange keys when present.
    TdbItem full = Header();
    // Texts start at element 4 and numbers at element 8, so element 7 is GetText(3) and element 9
    // is GetNumber(1). Element 8 stays absent to show that one number can be missing while the
    // next is read.
    full.Text(4, "Morvask").Text(7, "last").Data(9, threeBytes);
    const Bytes bytes = TdbItem()
                            .Sequence(1, {full})
                            .Sequence(2, {})
                            .Sequence(3, {TdbItem().Int32(1, 1).Data(2, {3}).Data(3, securitytest::RsaKey().privateData).Int32(4, 5)})
                            .Sequence(4, {TdbItem().Int32(1, 0).Data(2, {4}).Data(3, securitytest::Join({securitytest::Field({23}), securitytest::Field({5})}))})
                            .Encode();
    Security::CCertificate certificate;
    ASSERT_EQ(Load(certificate, bytes), Security::kCertificateOk);
    EXPECT_EQ(certificate.GetText(0), "Morvask");
    EXPECT_EQ(certificate.GetText(3), "last");
    EXPECT_EQ(certificate.GetNumber(0), -1.0);
    EXPECT_EQ(certificate.GetNumber(1), 3.0);
    // FindKey hands out a plain pointer to a key the ring still owns, so it must not be deleted or
    // used after the certificate is gone.
    Security::CKey* key = nullptr;
    ASSERT_EQ(certificate.GetPrivateKeys().FindKey({3}, key), Security::kKeyRingOk);
    EXPECT_EQ(key->GetKeyFlags(), 5);
    ASSERT_EQ(certificate.GetExchangeKeys().FindKey({4}, key), Security::kKeyRingOk);
    EXPECT_NE(dynamic_cast<Security::CDHExchangeKey*>(key), nullptr);
}

TEST_F(CCertificateSigned, DamagedCertificatesAreRejectedOrReadWithinTheirBounds)
{
    const Bytes valid = Certificate(m_header, m_signatures);
    int loaded = 0;
    recordstest::ForEachDamagedVariant(valid, 0x5EED0180u, 1500, [&](const Bytes& variant) {
        Security::CCertificate certificate;
        // The code from VerifySignature is ignored, since damage may lead to any of them; the call
        // is there to exercise the reading of damaged data.
        if (Load(certificate, variant) == Security::kCertificateOk) {
            ++loaded;
            certificate.VerifySignature(&m_rsa);
        }
    });
    // Without this the test would also pass if every variant failed to load and VerifySignature
    // was never reached.
    EXPECT_GT(loaded, 0);
}

}
