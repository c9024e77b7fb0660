/*
 * Checks the palette lookups for 8-bit and 16-bit samples: what they write, what they leave alone
 * and which status they return. Successful lookups are compared with the table entry of each
 * source sample, while the bytes between the rows must keep their fill value. Rejected calls must
 * leave the target as it was. Steps are passed in bytes, so the 16-bit and 32-bit planes multiply
 * their pitch by the sample size.
 */
#include "platform/imaging/PaletteLookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 5 x 3 region in rows padded to 8 samples; the padding must stay untouched.
constexpr int kWidth = 5;
constexpr int kHeight = 3;
constexpr int kPitch = 8;

TEST(PaletteLookup, EachSampleIndexesTheTableAndPaddingStays)
{
    std::vector<Ipp8u> table8(256);
    // The reversed table keeps a plain copy of the source from passing. The largest sample, 40 * 2
    // + 7 * 4 = 108, must come out as 147.
    for (int i = 0; i < 256; ++i)
        table8[static_cast<std::size_t>(i)] = static_cast<Ipp8u>(255 - i);
    std::vector<Ipp8u> source8(kPitch * kHeight, 0);
    std::vector<Ipp8u> target8(kPitch * kHeight, 0xAA);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source8[static_cast<std::size_t>(y * kPitch + x)] = static_cast<Ipp8u>(40 * y + 7 * x);
    ASSERT_EQ(ippiLUTPalette_8u_C1R(source8.data(), kPitch, target8.data(), kPitch, {kWidth, kHeight}, table8.data(), 8),
              ippStsNoErr);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kPitch; ++x)
            EXPECT_EQ(target8[static_cast<std::size_t>(y * kPitch + x)], x < kWidth ? 255 - (40 * y + 7 * x) : 0xAA);

    std::vector<Ipp32u> table32(65536);
    std::vector<Ipp8u> table16to8(65536);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        // Entries use more than 16 bits: index 65535 gives 0x0102FFFD. An entry cut to 16 bits on
        // its way to the target would fail the comparison.
        table32[i] = i * 3 + 0x01000000u;
        table16to8[i] = static_cast<Ipp8u>(i >> 8);
    }
    std::vector<Ipp16u> source16(kPitch * kHeight, 0);
    // Indices run from 65535 down to 28933, so many lie above 32767 and would turn negative if a
    // sample were read as signed.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source16[static_cast<std::size_t>(y * kPitch + x)] = static_cast<Ipp16u>(65535 - 9000 * x - 301 * y);
    std::vector<Ipp32u> target32(kPitch * kHeight, 7);
    std::vector<Ipp8u> target16to8(kPitch * kHeight, 7);
    ASSERT_EQ(ippiLUTPalette_16u32u_C1R(source16.data(), kPitch * 2, target32.data(), kPitch * 4, {kWidth, kHeight},
                                        table32.data(), 16),
              ippStsNoErr);
    ASSERT_EQ(ippiLUTPalette_16u8u_C1R(source16.data(), kPitch * 2, target16to8.data(), kPitch, {kWidth, kHeight},
                                       table16to8.data(), 16),
              ippStsNoErr);
    // The source padding is 0, whose entries are 0x01000000 and 0. Neither equals the fill value
    // 7, so a lookup that runs past the width is seen in both targets.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kPitch; ++x) {
            const auto at = static_cast<std::size_t>(y * kPitch + x);
            const std::uint32_t v = source16[at];
            EXPECT_EQ(target32[at], x < kWidth ? v * 3 + 0x01000000u : 7u);
            EXPECT_EQ(target16to8[at], x < kWidth ? v >> 8 : 7u);
        }
    }
}

// 16-bit samples are looked up several at a time with the rest one by one: rows of widths below,
// at and around a multiple of that (and a row's padding, where another row starts) each give the
// entry of every sample, in its own place.
TEST(PaletteLookup, SixteenBitRowsOfEveryWidthIndexTheTable)
{
    std::vector<Ipp8u> table(65536);
    // The product wraps at 32 bits and its top byte is kept, which scatters neighbouring entries:
    // index 1 gives 158 and index 2 gives 60. A sample looked up one place off is therefore likely
    // to show.
    for (std::uint32_t i = 0; i < 65536; ++i)
        table[i] = static_cast<Ipp8u>((i * 2654435761u) >> 24);
    for (const int width : {1, 7, 8, 9, 16, 23, 508}) {
        SCOPED_TRACE(width);
        const int pitch = width + 3;
        constexpr int kRows = 3;
        std::vector<Ipp16u> source(static_cast<std::size_t>(pitch * kRows));
        // The padding is filled as well, so an overrun finds real samples to look up. The factor
        // is odd, so the samples stay distinct modulo 65536, even for the 511 * 3 = 1533 of the
        // widest case.
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<Ipp16u>(i * 40503u + 17u);
        std::vector<Ipp8u> target(static_cast<std::size_t>(pitch * kRows), 0x5A);
        ASSERT_EQ(ippiLUTPalette_16u8u_C1R(source.data(), pitch * 2, target.data(), pitch, {width, kRows},
                                           table.data(), 16),
                  ippStsNoErr);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < pitch; ++x) {
                const auto at = static_cast<std::size_t>(y * pitch + x);
                // ASSERT stops at the first wrong sample, and the trace adds the width to its x
                // and y.
                ASSERT_EQ(target[at], x < width ? table[source[at]] : Ipp8u{0x5A}) << x << ", " << y;
            }
    }
}

TEST(PaletteLookup, OnlyTheSignificantBitsIndex)
{
    const Ipp8u table[16] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150};
    const Ipp8u source[4] = {0x03, 0x13, 0xFF, 0xF0};
    Ipp8u target[4] = {};
    // With 4 bits only the low half of a byte counts: 0x13 acts as 3 and gives 30, 0xFF as 15 and
    // gives 150. The table has just 16 entries, so an unmasked index would read past its end.
    ASSERT_EQ(ippiLUTPalette_8u_C1R(source, 4, target, 4, {4, 1}, table, 4), ippStsNoErr);
    EXPECT_EQ(target[0], 30);
    EXPECT_EQ(target[1], 30);
    EXPECT_EQ(target[2], 150);
    EXPECT_EQ(target[3], 0);
}

TEST(PaletteLookup, BadArgumentsWriteNothing)
{
    const Ipp8u table[256] = {};
    const Ipp8u source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        const Ipp8u* source;
        int sourceStep;
        int targetStep;
        IppiSize size;
        const Ipp8u* table;
        int bits;
        IppStatus status;
    };
    // Each row spoils one argument of an otherwise valid 4 x 2 call, so the status can be tied to
    // that argument. A step of 3 is one byte short of a row of four 8-bit samples.
    const Case cases[] = {
        {"null source", nullptr, 4, 4, {4, 2}, table, 8, ippStsNullPtrErr},
        {"null table", source, 4, 4, {4, 2}, nullptr, 8, ippStsNullPtrErr},
        {"empty width", source, 4, 4, {0, 2}, table, 8, ippStsSizeErr},
        {"negative height", source, 4, 4, {4, -1}, table, 8, ippStsSizeErr},
        {"source step below a row", source, 3, 4, {4, 2}, table, 8, ippStsStepErr},
        {"target step below a row", source, 4, 3, {4, 2}, table, 8, ippStsStepErr},
        {"no bits", source, 4, 4, {4, 2}, table, 0, ippStsOutOfRangeErr},
        {"nine bits of an 8-bit sample", source, 4, 4, {4, 2}, table, 9, ippStsOutOfRangeErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ipp8u target[8];
        // The table holds only zeros, so a lookup carried out despite the bad argument would
        // replace 0x5A with 0.
        std::memset(target, 0x5A, sizeof target);
        EXPECT_EQ(ippiLUTPalette_8u_C1R(c.source, c.sourceStep, target, c.targetStep, c.size, c.table, c.bits), c.status);
        for (const Ipp8u t : target)
            EXPECT_EQ(t, 0x5A);
    }
    std::vector<Ipp32u> table32(65536);
    const Ipp16u source16[2] = {1, 2};
    Ipp32u target32[2] = {9, 9};
    // The limit follows the sample size: 16 bits are accepted for 16-bit samples in the tests
    // above, and 17 are refused.
    EXPECT_EQ(ippiLUTPalette_16u32u_C1R(source16, 4, target32, 8, {2, 1}, table32.data(), 17), ippStsOutOfRangeErr);
    EXPECT_EQ(target32[0], 9u);
}

}
