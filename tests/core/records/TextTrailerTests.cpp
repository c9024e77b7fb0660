#include "core/records/IniFile.h"
#include "core/records/TextTrailer.h"

#include "tests/core/records/TaggedDataWriter.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Digests and hex from OpenSSL directly, as an oracle beside the program's crypto library.
std::string HexDigest(const EVP_MD* md, const std::string& content)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(content.data(), content.size(), digest, &size, md, nullptr);
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

std::string WithChecksum(const std::string& content, const std::string& kind)
{
    std::string digest;
    if (kind == "MD5")
        digest = HexDigest(EVP_md5(), content);
    else if (kind == "SHA1")
        digest = HexDigest(EVP_sha1(), content);
    else
        digest = HexDigest(EVP_md5(), content) + HexDigest(EVP_sha1(), content);
    return content + "\n#----CHECKSUM BEGIN----\n# Hash:" + kind + "\n#\n# " + digest + "\n#-----CHECKSUM END-----\n";
}

// "AQID" style compact Base64 fields are checked only for validity by the trailer; an empty
// field decodes to nothing.
std::string SignatureSection(const std::string& kind, const std::string& field, const std::string& value)
{
    return "\n#----SIGNATURE BEGIN----\n# Signature:" + kind + "\n#\n# [" + field + "]" + value +
           "\n#-----SIGNATURE END-----\n";
}

std::int32_t Code(std::uint32_t code)
{
    return static_cast<std::int32_t>(code);
}

struct VerifierLog {
    int calls = 0;
    std::int32_t kind = 0;
    std::uint32_t digestLength = 0;
    std::int32_t one = 0;
    std::string digestHex;
};

TextSignatureVerifier MakeVerifier(VerifierLog& log, std::int32_t result)
{
    return [&log, result](std::int32_t& kind, const std::uint8_t*& digest, std::uint32_t& digestLength, std::int32_t& one,
                          const std::uint8_t*&, std::uint32_t&, const std::uint8_t*&, std::uint32_t&) {
        ++log.calls;
        log.kind = kind;
        log.digestLength = digestLength;
        log.one = one;
        char two[3];
        for (std::uint32_t i = 0; i < digestLength; ++i) {
            std::snprintf(two, sizeof two, "%02x", digest[i]);
            log.digestHex += two;
        }
        return result;
    };
}

const std::string kContent = "studyInstanceUID = 1.2.3\n[Objects]\nname = \"a # b\"";

TEST(TextTrailer, ChecksumsOfEveryKindVerify)
{
    for (const char* kind : {"MD5", "SHA1", "MD5+SHA1"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(CheckTextTrailer(WithChecksum(kContent, kind), {}), kTrailerChecksumVerified);
    }
}

TEST(TextTrailer, ResultsAndFailuresAsListed)
{
    const std::string good = WithChecksum(kContent, "MD5");
    std::string upper = good;
    const std::size_t digestAt = upper.find("# Hash:MD5\n#\n# ") + 15;
    for (std::size_t i = digestAt; i < digestAt + 32; ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    ASSERT_NE(upper, good); // the digest holds at least one letter
    std::string crlf = good;
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.replace(at, 1, "\r\n");
    std::string changed = good;
    changed[3] ^= 1;
    const std::string older = WithChecksum("old", "SHA1");
    struct Case { const char* name; std::string text; std::int32_t expected; };
    const Case cases[] = {
        {"no trailer", kContent, kTrailerNoChecksum},
        {"no trailer, signature section only", kContent + SignatureSection("RSA", "AQ", "AQ"), kTrailerNoChecksum},
        {"carriage returns hide the markers", crlf, kTrailerNoChecksum},
        {"content byte changed", changed, kTrailerBadChecksum},
        {"line feed added to the content", WithChecksum(kContent, "MD5").insert(kContent.size(), "\n"), kTrailerBadChecksum},
        {"digest in upper case", upper, kTrailerBadChecksum},
        {"extra line feed after the end", good + "\n", kTrailerBadChecksum},
        {"other digest named", kContent + "\n#----CHECKSUM BEGIN----\n# Hash:SHA256\n#\n# 00\n#-----CHECKSUM END-----\n", kTrailerBadHashHeader},
        {"two sections, the last counts", WithChecksum(older, "MD5"), kTrailerChecksumVerified},
        {"signature unchecked without a verifier", good + SignatureSection("RSA", "AQ", "AQ"), kTrailerChecksumVerified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckTextTrailer(c.text, {}), c.expected);
    }
}

TEST(TextTrailer, SignaturesGoToTheVerifier)
{
    const std::string good = WithChecksum(kContent, "MD5+SHA1");
    struct Case { const char* name; std::string text; std::int32_t verdict; std::int32_t expected; int calls; };
    const Case cases[] = {
        {"accepted", good + SignatureSection("DSA", "AQ", "AQID"), 0, kTrailerSignatureVerified, 1},
        {"rejected with -1", good + SignatureSection("RSA", "AQ", "AQID"), -1, -1, 1},
        {"no signature section", good, 0, kTrailerChecksumVerified, 0},
        {"no checksum", kContent + SignatureSection("RSA", "AQ", "AQ"), 0, Code(0x8000000C), 0},
        {"unknown signature kind", good + SignatureSection("ECDSA", "AQ", "AQ"), 0, Code(0x8000000B), 0},
        {"end marker missing", good + "\n#----SIGNATURE BEGIN----\n# Signature:RSA\n#\n# [AQ]AQ\n", 0, Code(0x8000000C), 0},
        {"no bracket", good + "\n#----SIGNATURE BEGIN----\n# Signature:RSA\n#\n# AQ]AQ\n#-----SIGNATURE END-----\n", 0, Code(0x8000000C), 0},
        {"invalid field", good + SignatureSection("RSA", "A!", "AQ"), 0, Code(0x8000000C), 0},
        {"text after the end", good + SignatureSection("RSA", "AQ", "AQ") + "x", 0, Code(0x8000000C), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerifierLog log;
        EXPECT_EQ(CheckTextTrailer(c.text, MakeVerifier(log, c.verdict)), c.expected);
        EXPECT_EQ(log.calls, c.calls);
        if (c.calls > 0) {
            EXPECT_EQ(log.kind, kTrailerChecksumMd5Sha1);
            EXPECT_EQ(log.digestLength, 36u);
            EXPECT_EQ(log.one, 1);
            EXPECT_EQ(log.digestHex, HexDigest(EVP_md5(), kContent) + HexDigest(EVP_sha1(), kContent));
        }
    }
}

TEST(TextTrailer, IniParseReportsTheTrailerAndAddsNothingOnFailure)
{
    IniFile ini;
    EXPECT_EQ(ini.Parse(WithChecksum(kContent, "SHA1"), {}), kTrailerChecksumVerified);
    const char* value = nullptr;
    EXPECT_EQ(ini.GetValue(nullptr, "studyInstanceUID", nullptr, &value, nullptr, nullptr), 0);
    EXPECT_STREQ(value, "1.2.3");

    IniFile damaged;
    std::string text = WithChecksum(kContent, "SHA1");
    text[0] = 'S';
    EXPECT_EQ(damaged.Parse(text, {}), kTrailerBadChecksum);
    EXPECT_EQ(damaged.GetValue(nullptr, "studyInstanceUID", nullptr, nullptr, nullptr, nullptr), kIniNotFound);

    VerifierLog log;
    IniFile signedText;
    EXPECT_EQ(signedText.Parse(WithChecksum(kContent, "MD5") + SignatureSection("RSA", "AQ", "AQ"), MakeVerifier(log, 0)),
              kTrailerSignatureVerified);
}

TEST(TextTrailer, DamagedTrailersNeverReadPastTheText)
{
    const std::string checksummed = WithChecksum(kContent, "MD5+SHA1");
    const std::string valid = checksummed + SignatureSection("RSA", "AQID", "BAUG");
    const recordstest::Bytes bytes(valid.begin(), valid.end());
    VerifierLog log;
    const TextSignatureVerifier verifier = MakeVerifier(log, 0);
    std::map<std::int32_t, int> results;
    const auto load = [&](const recordstest::Bytes& variant) {
        const std::string text(variant.begin(), variant.end());
        const std::int32_t result = CheckTextTrailer(text, verifier);
        ++results[result];
        return result == kTrailerSignatureVerified;
    };
    ASSERT_TRUE(load(bytes));
    EXPECT_EQ(log.calls, 1);

    const recordstest::SweepOutcome outcome = recordstest::SweepDamagedVariants(bytes, 0x5EED0177u, 2000, load);
    // No shorter text passes for the signed one. The one cut that drops exactly the signature
    // section leaves the checksummed text, which verifies as that and no more.
    EXPECT_EQ(outcome.acceptedCuts, std::vector<std::size_t>{});
    EXPECT_EQ(CheckTextTrailer(valid.substr(0, checksummed.size()), verifier), kTrailerChecksumVerified);
    // A changed signature byte that stays Base64 goes to the verifier, which takes it here; a
    // changed content byte fails the checksum.
    EXPECT_GT(outcome.acceptedFlips, 0);
    EXPECT_GT(outcome.refusedFlips, 0);
    EXPECT_GT(results[kTrailerBadChecksum], 0);
}

}
