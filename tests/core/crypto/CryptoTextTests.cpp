#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& data, Base64Form form)
{
    std::uint32_t size = 0;
    EXPECT_TRUE(CryptoBinToBase64(data.data(), std::uint32_t(data.size()), nullptr, &size, form));
    std::string text(size, '\0');
    EXPECT_TRUE(CryptoBinToBase64(data.data(), std::uint32_t(data.size()), text.data(), &size, form));
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool Decode(const char* text, Base64Form form, std::string& out)
{
    std::uint32_t size = 0;
    if (!CryptoBase64ToBin(text, nullptr, &size, form))
        return false;
    out.assign(size, '\0');
    return CryptoBase64ToBin(text, out.data(), &size, form);
}

// RFC 4648 section 10.
TEST(CryptoText, StandardBase64MatchesRfc4648)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Encode(plain, Base64Form::Standard), text);
        std::string back;
        ASSERT_TRUE(Decode(text, Base64Form::Standard, back));
        EXPECT_EQ(back, plain);
    }
    std::string back;
    ASSERT_TRUE(Decode("Zg", Base64Form::Standard, back)) << "padding may be left out";
    EXPECT_EQ(back, "f");
}

TEST(CryptoText, CompactBase64UsesItsOwnAlphabetAndBitOrder)
{
    const std::pair<const char*, const char*> cases[] = {{"abc", "hJ2Y"}, {"ab", "hJG"}, {"a", "hB"}};
    for (const auto& [plain, text] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Encode(plain, Base64Form::Compact), text);
        std::string back;
        ASSERT_TRUE(Decode(text, Base64Form::Compact, back));
        EXPECT_EQ(back, plain);
    }
    // 0xFF 0xFF 0xFF: every 6-bit group is 63, which the compact form writes as '*'.
    EXPECT_EQ(Encode("\xff\xff\xff", Base64Form::Compact), "****");
    std::string back;
    EXPECT_TRUE(Decode("*", Base64Form::Compact, back) == false) << "length 1 is never valid";
    EXPECT_FALSE(Decode("ab/A", Base64Form::Compact, back));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
    EXPECT_FALSE(Decode("hB==", Base64Form::Compact, back)) << "the compact form has no padding";
    EXPECT_FALSE(Decode("abcde", Base64Form::Compact, back));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
}

TEST(CryptoText, MalformedStandardBase64IsRefused)
{
    const char* cases[] = {"Zg=a", "Zm9v\nYmFy", "Zm9v*", "Z"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string back;
        EXPECT_FALSE(Decode(text, Base64Form::Standard, back));
        EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
    }
}

TEST(CryptoText, HexRoundTripsAndRefusesBadText)
{
    std::uint32_t size = 0;
    ASSERT_TRUE(CryptoBinToHex("", 0, nullptr, &size));
    EXPECT_EQ(size, 1u);
    char text[8] = "x";
    ASSERT_TRUE(CryptoBinToHex("", 0, text, &size));
    EXPECT_STREQ(text, "");

    const std::uint8_t bytes[] = {0x00, 0x0a, 0xff, 0x7e};
    char hex[9];
    size = sizeof hex;
    ASSERT_TRUE(CryptoBinToHex(bytes, 4, hex, &size));
    EXPECT_STREQ(hex, "000aff7e");

    std::uint8_t out[2] = {};
    size = sizeof out;
    ASSERT_TRUE(CryptoHexToBin("0aFF", out, &size));
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(out[0], 0x0a);
    EXPECT_EQ(out[1], 0xff);

    for (const char* bad : {"0g", "abc"}) {
        SCOPED_TRACE(bad);
        size = sizeof out;
        EXPECT_FALSE(CryptoHexToBin(bad, out, &size));
        EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA);
    }
}

TEST(CryptoText, CapacityWithoutRoomForTheTerminatorIsTooSmall)
{
    const std::uint8_t bytes[3] = {1, 2, 3};
    char text[16];
    std::uint32_t size = 4; // "AQID" without its NUL
    EXPECT_FALSE(CryptoBinToBase64(bytes, 3, text, &size, Base64Form::Standard));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 5u);
    size = 6;
    EXPECT_FALSE(CryptoBinToHex(bytes, 3, text, &size));
    EXPECT_EQ(size, 7u);
    EXPECT_TRUE(CryptoBinToHex(bytes, 3, text, &size));
    EXPECT_STREQ(text, "010203");
}

}
