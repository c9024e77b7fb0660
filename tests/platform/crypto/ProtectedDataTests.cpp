/*
 * Protects small byte strings and reads them back, checking that a blob opens only unchanged and
 * with the entropy it was made with. The tests share one key file under XDG_DATA_HOME, so the one
 * that loosens the file's mode must put it back before it ends.
 */
#include "platform/crypto/ProtectedData.h"

#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Runs during static initialisation, before any test body.
const bool kEnvironment = qvtest::PrepareRegistryEnvironment(nullptr);

std::filesystem::path KeyFile()
{
    return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Morvask Software" / "protection.key";
}

const std::vector<BYTE> kEntropy = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

TEST(ProtectedData, RoundTripsAndRefusesEveryChangedByteAndAnotherEntropy)
{
    ASSERT_TRUE(kEnvironment);
    const std::vector<BYTE> secret = {'p', 'a', 's', 's'};
    std::vector<BYTE> blob;
    std::string error;
    ASSERT_TRUE(platform::ProtectData(secret, kEntropy, blob, error)) << error;
    std::vector<BYTE> plain;
    ASSERT_TRUE(platform::UnprotectData(blob, kEntropy, plain));
    EXPECT_EQ(plain, secret);

    for (std::size_t i = 0; i < blob.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<BYTE> changed = blob;
        // Flips one bit in one byte per round, so no part of the blob may go unchecked.
        changed[i] ^= 0x01;
        EXPECT_FALSE(platform::UnprotectData(changed, kEntropy, plain));
    }
    std::vector<BYTE> otherEntropy = kEntropy;
    otherEntropy[15] ^= 0x80;
    EXPECT_FALSE(platform::UnprotectData(blob, otherEntropy, plain));
    blob.pop_back();
    EXPECT_FALSE(platform::UnprotectData(blob, kEntropy, plain));
    // plain held the secret after the first call, so a refused blob must also have emptied the
    // output.
    EXPECT_TRUE(plain.empty());
}

TEST(ProtectedData, EmptySecretsRoundTripAndTwoBlobsOfOneSecretDiffer)
{
    std::vector<BYTE> first;
    std::vector<BYTE> second;
    std::string error;
    ASSERT_TRUE(platform::ProtectData({}, kEntropy, first, error)) << error;
    ASSERT_TRUE(platform::ProtectData({}, kEntropy, second, error)) << error;
    EXPECT_NE(first, second); // a fresh nonce each time
    // Starts non-empty to prove that a successful empty result replaces old content.
    std::vector<BYTE> plain = {9};
    EXPECT_TRUE(platform::UnprotectData(first, kEntropy, plain));
    EXPECT_TRUE(plain.empty());
}

TEST(ProtectedData, TheKeyIsTheUsersAloneAndAKeyOthersCanReadIsRefused)
{
    std::vector<BYTE> blob;
    std::string error;
    // The key file must exist after this call, since its mode is read next.
    ASSERT_TRUE(platform::ProtectData({'x'}, kEntropy, blob, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(KeyFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(KeyFile().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(KeyFile().c_str(), 0644), 0);
    std::vector<BYTE> plain;
    // Read permission for group and others stops both directions, not only the making of new
    // blobs.
    EXPECT_FALSE(platform::UnprotectData(blob, kEntropy, plain));
    EXPECT_FALSE(platform::ProtectData({'x'}, kEntropy, blob, error));
    ASSERT_EQ(::chmod(KeyFile().c_str(), 0600), 0);
    EXPECT_TRUE(platform::ProtectData({'x'}, kEntropy, blob, error));
}

}
