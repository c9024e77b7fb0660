/*
 * Runs the writer tool to protect a secret, then reads the printed value back through Profile,
 * once by way of the registry as wide text, and checks that altered values are refused. The other
 * tests write small configuration files under qvtest::PrivateHome() and pass their paths to the
 * getters for the entropy and the external tool key. They tell three outcomes apart: a usable
 * entry, a missing one that falls back to the built-in value, and a malformed one that gives no
 * value at all. The last part checks the data folder's path and permissions.
 */
#include "settings/ProtectedValues.h"
#include "settings/Profile.h"

#include "tests/platform/registry/RegistryTestSupport.h"
#include "tests/settings/SettingsTestSupport.h"
#include "tests/settings/ProtectWithTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

using qvtest::ProtectWithTool;

// Stored in the settings and read back as the device reader does: a wide text narrowed.
std::string StoreAndReadBack(const std::string& value)
{
    // Copies one character to one wide character without decoding UTF-8. That suits a protected
    // value, which is plain ASCII: a tag followed by Base64.
    const std::wstring wide(value.begin(), value.end());
    EXPECT_TRUE(Profile::WriteRegistryString(L"DICOM\\RemoteDevices\\{X}", L"Password", wide.c_str()));
    const std::wstring read = Profile::ReadRegistryString(L"DICOM\\RemoteDevices\\{X}", L"Password");
    return std::string(read.begin(), read.end());
}

TEST(ProtectedValues, AValueProtectedWithTheToolReadsBackInTheProgram)
{
    const std::string stored = ProtectWithTool("string", "s3cret \xC3\xA9");
    // ProtectWithTool returns an empty text when the tool fails, and substr(0, 8) of that is empty
    // too, so a failed run stops the test here. It also makes the later stored.substr(8) valid.
    ASSERT_EQ(stored.substr(0, 8), "fiD0nEla");
    // Starts non-empty, so a read that appended to the output instead of replacing it would show.
    std::string secret = "left over";
    ASSERT_TRUE(Profile::UnprotectString(StoreAndReadBack(stored), secret));
    EXPECT_EQ(secret, "s3cret \xC3\xA9");

    const std::string json = R"({"cert":"MIIB","pkey":"MIIE"})";
    const std::string certificate = ProtectWithTool("certificate", json);
    ASSERT_EQ(certificate.substr(0, 8), "eAtUh33C");
    std::string document;
    ASSERT_TRUE(Profile::UnprotectCertificate(certificate, document));
    EXPECT_EQ(document, json);
    // A tag of the other kind, or a string under the certificate's tag, is refused.
    EXPECT_FALSE(Profile::UnprotectString(certificate, secret));
    // Swaps only the tag: the body is still the one made for a string, so the kind must be bound
    // to more than the first eight characters.
    EXPECT_FALSE(Profile::UnprotectCertificate("eAtUh33C" + stored.substr(8), document));

    // An empty secret is a valid value. The output is empty after a refusal as well, so only the
    // return value tells the two apart.
    const std::string empty = ProtectWithTool("string", "");
    EXPECT_TRUE(Profile::UnprotectString(empty, secret));
    EXPECT_TRUE(secret.empty());
}

TEST(ProtectedValues, TamperedOrMalformedValuesAreRefused)
{
    const std::string stored = ProtectWithTool("string", "password");
    ASSERT_FALSE(stored.empty());
    std::string secret;
    struct Case {
        const char* what;
        std::string text;
    };
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it through --config.
    std::ofstream(qvtest::PrivateHome() / "other.conf") << "StringEntropy=00112233445566778899aabbccddeeff\n";
    std::string tampered = stored;
    // Index 20 is the thirteenth character after the eight of the tag. Swapping in 'A', or 'B'
    // where it was 'A', changes the value but keeps to the Base64 alphabet.
    tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
    // "AAAAA" is one group of four and one character over; that one carries 6 bits, too few for a
    // byte, so no valid encoding has this length.
    const Case cases[] = {
        {"one Base64 character changed", tampered},
        {"shorter than the tag", "fiD0nEl"},
        {"no body", "fiD0nEla"},
        {"length modulo 4 is 1", stored.substr(0, 8) + "AAAAA"},
        {"white space in the body", stored.substr(0, 12) + " " + stored.substr(12)},
        {"protected under another entropy", ProtectWithTool("string", "password", "--config '" + (qvtest::PrivateHome() / "other.conf").string() + "'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Profile::UnprotectString(c.text, secret));
        EXPECT_TRUE(secret.empty());
    }
    // Padding is optional.
    std::string unpadded = stored;
    while (unpadded.back() == '=')
        unpadded.pop_back();
    EXPECT_TRUE(Profile::UnprotectString(unpadded, secret));
    EXPECT_EQ(secret, "password");
}

TEST(ProtectedValues, EntropyComesFromTheInstallationFileOrItsDefault)
{
    const std::filesystem::path file = qvtest::PrivateHome() / "entropy.conf";
    // Sixteen bytes are written as 32 hex digits, so the last pair, 0F, is the byte at index 15.
    // The malformed certificate line stands first and must not spoil the string line after it.
    std::ofstream(file) << "CertificateEntropy=zz\nStringEntropy=000102030405060708090A0B0C0D0E0F\n";
    const auto strings = Profile::GetProtectionEntropy(Profile::ProtectedKind::String, file);
    ASSERT_TRUE(strings.has_value());
    EXPECT_EQ((*strings)[15], 0x0F);
    // An entry that is present but malformed gives no value; the default is only for a missing
    // one, as the read of none.conf shows.
    EXPECT_FALSE(Profile::GetProtectionEntropy(Profile::ProtectedKind::Certificate, file).has_value());
    const auto defaults = Profile::GetProtectionEntropy(Profile::ProtectedKind::Certificate, qvtest::PrivateHome() / "none.conf");
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ((*defaults)[0], 0x5B);
    EXPECT_EQ((*defaults)[15], 0x61);
}

TEST(ProtectedValues, TheDataFolderIsMadeForTheUserAlone)
{
    const std::wstring folder = Profile::GetDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'/');
    const std::string narrow(folder.begin(), folder.end());
    EXPECT_NE(narrow.find("Morvask Software/Quenry Vada/"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(narrow.c_str(), &info), 0);
    // The mask drops the file type bits; 0700 leaves read, write and search to the owner and
    // nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}

TEST(ProtectedValues, TheExternalToolKeyIsSixteenPrintableCharactersOrUnusable)
{
    const std::filesystem::path file = qvtest::PrivateHome() / "tool-key.conf";
    struct Case {
        const char* what;
        const char* contents; // null: no file
        const char* key;      // null: unusable
        const char* vector;
    };
    // The non-ASCII and the control character cases are both 16 bytes long, so it is their content
    // and not their length that refuses them. One bad line makes the whole result unusable: with
    // 17 characters for the vector, the key's built-in value is not returned either. The CRLF case
    // shows that the line end is cut off while a leading space is kept.
    const Case cases[] = {
        {"no file: the built-in values", nullptr, "wqer%ptybvlo&h31", "71!46ghrm{xu]tw8"},
        {"other lines only", "StringEntropy=7c41e09a3b5df268a1c47e0b95d3f126\n", "wqer%ptybvlo&h31", "71!46ghrm{xu]tw8"},
        {"both set, CRLF", "ExternalToolKey=0123456789abcdef\r\nExternalToolVector= !\"#$%&'()*+,-./\r\n", "0123456789abcdef", " !\"#$%&'()*+,-./"},
        {"the key alone", "ExternalToolKey=0123456789abcdef\n", "0123456789abcdef", "71!46ghrm{xu]tw8"},
        {"15 characters", "ExternalToolKey=0123456789abcde\n", nullptr, nullptr},
        {"17 characters", "ExternalToolVector=0123456789abcdefg\n", nullptr, nullptr},
        {"not ASCII", "ExternalToolKey=0123456789abcd\xC3\xA9\n", nullptr, nullptr},
        {"a control character", "ExternalToolKey=0123456789abcde\t\n", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case or an earlier run left, since a case without contents
        // needs the file to be absent.
        std::filesystem::remove(file);
        if (c.contents != nullptr)
            std::ofstream(file, std::ios::binary) << c.contents;
        const std::optional<Profile::ExternalToolCipherKey> key = Profile::GetExternalToolCipherKey(file);
        // Has to be an ASSERT: past it, a present key means that c.key is not null and can be
        // compared as text below.
        ASSERT_EQ(key.has_value(), c.key != nullptr);
        if (!key)
            continue;
        EXPECT_EQ(std::string(key->key.begin(), key->key.end()), c.key);
        EXPECT_EQ(std::string(key->vector.begin(), key->vector.end()), c.vector);
    }
    std::filesystem::remove(file);
}
