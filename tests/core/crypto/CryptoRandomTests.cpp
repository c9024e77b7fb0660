/*
 * Judges the random generator by its output: draws differ, byte values are spread evenly, and two
 * threads drawing at once never get the same 16-byte block. These checks are statistical, so
 * chance alone could fail them, but with negligible odds.
 */
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>
#include <vector>

namespace {

TEST(CryptoRandom, DrawsDifferAndAreNotZero)
{
    std::vector<std::uint8_t> a(100), b(100);
    CryptoSetLastError(CRYPTO_E_BAD_DATA);
    ASSERT_TRUE(CryptoGetRandomBytes(a.data(), 100));
    ASSERT_TRUE(CryptoGetRandomBytes(b.data(), 100));
    EXPECT_EQ(CryptoGetLastError(), CRYPTO_E_BAD_DATA) << "drawing leaves the slot as it is";
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](std::uint8_t x) { return x != 0; }));
    EXPECT_TRUE(CryptoGetRandomBytes(nullptr, 0));
}

// Byte frequencies of a large draw: a broken pool or counter shows as a lopsided histogram.
TEST(CryptoRandom, ByteValuesAreSpreadEvenly)
{
    std::vector<std::uint8_t> data(256 * 1024);
    ASSERT_TRUE(CryptoGetRandomBytes(data.data(), std::uint32_t(data.size())));
    std::vector<int> counts(256);
    for (std::uint8_t b : data)
        ++counts[b];
    double chiSquare = 0;
    // 262144 bytes over 256 values gives 1024 expected of each. A value seen 1056 times adds 32 *
    // 32 / 1024 = 1 to the sum.
    const double expected = double(data.size()) / 256;
    for (int c : counts)
        chiSquare += (c - expected) * (c - expected) / expected;
    // 255 degrees of freedom: above 400 has a chance far below one in a million.
    EXPECT_LT(chiSquare, 400.0);
}

TEST(CryptoRandom, ConcurrentDrawsNeverRepeatABlock)
{
    auto draw = [] {
        std::vector<std::uint8_t> bytes(16 * 2000);
        // Many small draws, 2000 per thread, give the two threads many chances to overlap inside
        // the generator.
        for (std::size_t i = 0; i < bytes.size(); i += 16)
            CryptoGetRandomBytes(bytes.data() + i, 16);
        return bytes;
    };
    auto first = std::async(std::launch::async, draw);
    auto second = std::async(std::launch::async, draw);
    ASSERT_EQ(first.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    ASSERT_EQ(second.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // One set holds the blocks of both threads, 4000 in all, so a repeat within a thread or
    // between them makes insert report false.
    std::set<std::vector<std::uint8_t>> seen;
    for (const auto& bytes : {first.get(), second.get()})
        for (std::size_t i = 0; i < bytes.size(); i += 16)
            EXPECT_TRUE(seen.insert(std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(i), bytes.begin() + std::ptrdiff_t(i + 16))).second);
}

}
