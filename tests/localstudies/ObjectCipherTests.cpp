#include "localstudies/ObjectCipher.h"

#include "localstudies/AttachedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using LocalStudies::ObjectCipher;

// Any range decrypts on its own: the key stream of a byte depends only on its file offset,
// whether the range is small (one shared handle) or large (several threads).
TEST(ObjectCipher, AnyRangeDecryptsOnItsOwnAtItsFileOffset)
{
    ObjectCipher cipher;
    ASSERT_TRUE(cipher.SetKeyText(ObjectCipher::MakeKeyText()));
    const std::size_t size = 3 * ObjectCipher::kParallelThreshold + 37;
    std::vector<std::uint8_t> plain(size);
    std::iota(plain.begin(), plain.end(), std::uint8_t{0});
    std::vector<std::uint8_t> encrypted = plain;
    ASSERT_TRUE(cipher.Apply(encrypted.data(), encrypted.size(), 0));
    EXPECT_NE(encrypted, plain);

    struct Case {
        std::size_t offset;
        std::size_t length;
    };
    const Case cases[] = {{0, 1}, {5, 11}, {15, 2}, {16, 16}, {1000, 4097}, {7, ObjectCipher::kParallelThreshold + 9},
                          {0, size}, {size - 3, 3}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> part(encrypted.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                       encrypted.begin() + static_cast<std::ptrdiff_t>(c.offset + c.length));
        ASSERT_TRUE(cipher.Apply(part.data(), part.size(), c.offset));
        EXPECT_TRUE(std::equal(part.begin(), part.end(), plain.begin() + static_cast<std::ptrdiff_t>(c.offset)))
            << "offset " << c.offset << " length " << c.length;
    }
}

// A parse reads a few bytes at a time, forwards and now and then back; each short read takes its
// key stream from the stretch made for an earlier one or makes a new stretch where it lies.
TEST(ObjectCipher, ShortReadsForwardsAndBackMatchOneLongRead)
{
    ObjectCipher cipher;
    ASSERT_TRUE(cipher.SetKeyText(ObjectCipher::MakeKeyText()));
    const std::size_t size = 10007;
    std::vector<std::uint8_t> plain(size);
    std::iota(plain.begin(), plain.end(), std::uint8_t{3});
    std::vector<std::uint8_t> encrypted = plain;
    ASSERT_TRUE(cipher.Apply(encrypted.data(), encrypted.size(), 0));
    for (const std::size_t step : {std::size_t{3}, std::size_t{16}, std::size_t{4099}}) {
        std::vector<std::uint8_t> forwards = encrypted;
        for (std::size_t at = 0; at < size; at += step)
            ASSERT_TRUE(cipher.Apply(forwards.data() + at, std::min(step, size - at), at));
        EXPECT_EQ(forwards, plain) << "forwards by " << step;
        std::vector<std::uint8_t> backwards = encrypted;
        for (std::size_t end = size; end > 0;) {
            const std::size_t at = end > step ? end - step : 0;
            ASSERT_TRUE(cipher.Apply(backwards.data() + at, end - at, at));
            end = at;
        }
        EXPECT_EQ(backwards, plain) << "backwards by " << step;
    }
    // A new key forgets the stream of the old one.
    ASSERT_TRUE(cipher.SetKeyText(ObjectCipher::MakeKeyText()));
    std::vector<std::uint8_t> other = encrypted;
    ASSERT_TRUE(cipher.Apply(other.data(), 8, 0));
    EXPECT_FALSE(std::equal(other.begin(), other.begin() + 8, plain.begin()));
}

TEST(ObjectCipher, KeysAreTheObjectsOwnAndRefuseMalformedText)
{
    const std::string first = ObjectCipher::MakeKeyText();
    const std::string second = ObjectCipher::MakeKeyText();
    EXPECT_EQ(first.size(), ObjectCipher::kKeyTextLength);
    EXPECT_NE(first, second);
    ObjectCipher a, b;
    ASSERT_TRUE(a.SetKeyText(first));
    ASSERT_TRUE(b.SetKeyText(second));
    std::vector<std::uint8_t> x(64, 0), y(64, 0);
    ASSERT_TRUE(a.Apply(x.data(), x.size(), 0));
    ASSERT_TRUE(b.Apply(y.data(), y.size(), 0));
    EXPECT_NE(x, y);

    ObjectCipher bad;
    for (const std::string& text : {std::string(), first.substr(1), first + "0", std::string(48, 'g')})
        EXPECT_FALSE(bad.SetKeyText(text)) << text;
    std::uint8_t byte = 0;
    EXPECT_FALSE(bad.Apply(&byte, 1, 0)) << "no key, no bytes";
}

TEST(AttachedData, CursorsRoundTripAndOneDamagedCursorDropsThemAll)
{
    using DicomServices::DicomDataCursor;
    LocalStudies::AttachedData::Cursors cursors;
    for (std::uint64_t offset : {1024ull, 0x100000000ull}) {
        utility::intrusive_ptr<DicomDataCursor> cursor(new DicomDataCursor);
        cursor->m_tag = {0x7FE0, 0x0010};
        cursor->m_fragments.push_back({offset, 512});
        cursor->m_unit = 2;
        cursors.push_back(cursor);
    }
    const std::vector<std::uint8_t> data = LocalStudies::AttachedData::EncodeCursors(cursors);
    LocalStudies::AttachedData::Cursors read;
    ASSERT_TRUE(LocalStudies::AttachedData::DecodeCursors(data, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]->Fragment(0).offset, 0x100000000ull);
    EXPECT_EQ(read[0]->m_unit, 2u);

    // The second cursor's length word claims more than the chunk holds; a chunk length past
    // the end; a cursor shorter than its smallest form.
    std::vector<std::vector<std::uint8_t>> damaged(3, data);
    damaged[0][8 + 4 + 13] = 0xFF;
    damaged[1][4] = 0xFF;
    damaged[2][8] = 5;
    for (const auto& bytes : damaged) {
        EXPECT_FALSE(LocalStudies::AttachedData::DecodeCursors(bytes, read));
        EXPECT_TRUE(read.empty());
    }
    EXPECT_TRUE(LocalStudies::AttachedData::DecodeCursors({}, read)) << "no chunk, no cursors";
}

}  // namespace
